#pragma once
// The guide character's face. What stands here is the mood the menu asks for; the face clip is
// completed with the guide character.
#include "engine/scene/component.h"

namespace game {

class NUI_kiwi : public eng::component {
 public:
  enum class _Atype { simple = 0, shock = 1, smile = 2, passion = 3, ooy = 4 };

  int Canim = 0;                  // the mood being shown
  _Atype Atype = _Atype::simple;  // the mood asked for
};

}  // namespace game
