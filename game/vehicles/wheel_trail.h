#pragma once
// A tyre trail. While it rides on its wheel it never ages; once the vehicle lets it go it lives two more
// seconds (its ribbon fading) and then goes: a pooled trail back to the pool, switched off under the
// pool's holder, one made from the template is destroyed.
#include "engine/scene/component.h"

namespace game {

class wheel_trail : public eng::component {
 public:
  float timer = 2;      // seconds left once detached
  bool pooled = false;  // one of the pool's trails (set by the pool when it fills itself)

  // Riding on a wheel: neither free in the scene nor parked under the pool's holder.
  bool attached() const;

  void update() override;
};

}  // namespace game
