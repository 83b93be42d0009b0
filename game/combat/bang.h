#pragma once
// The pooled explosion. The pool sets megabang before switching it on (the enable-time sound count reads
// it), then decor and timer; the explosion then does its damage once and switches itself off.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
}

namespace game {

class bang : public eng::component {
 public:
  static constexpr float damage_range = 3.75f;

  bool megabang = false;
  bool decor = false;  // for show: no damage
  float timer = 0;     // 1 when placed; falls 0.75 a second, off below 0
  // The ring on the water, shown outside the air zone.
  eng::ref<eng::object> water_ring;

  void on_enable() override;
  void update() override;
};

}  // namespace game
