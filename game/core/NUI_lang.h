#pragma once
// The language choice: a vertical list with one entry per language, each written in its own language,
// that snaps the selected language to the centre. A drag steps the selection entry by entry, a tap on an
// entry glides to it, and every settled change clicks and stores the choice. The language itself changes
// through selected_lang of localization, so the whole interface changes language while the list moves.
//
// Positions (n languages, spacing s, selected k): entry i at height s(n-1)/2 - s*i in lang_points; the
// list is centred on k when lang_points stands at s*k + s/2 - s*n/2.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class rect_transform;
class scroll_rect;
}  // namespace eng

namespace game {

class NUI_lang : public eng::component {
 public:
  eng::ref<eng::rect_transform> lang_points;  // scene: the scrolled content holding the entries
  eng::ref<eng::scroll_rect> _SR;             // scene: the scroll view the list drives
  float skin_txt_size = 60;
  float select_hold = 0;  // seconds left of a tap's glide
  bool loaded = false;

  // The screen switches this object off and on at each opening: build once, then centre.
  void on_enable() override;
  void update() override;

  // The height lang_points stands at when the given language is centred.
  float target_height(int index) const;
  // A tap on entry `index`.
  void select(int index);

 private:
  void load_lang();
  void set_lang();
  void reload_lang();
  int count() const;
};

// On each entry; select_this is bound to the entry's button.
class NUI_lang_select_this : public eng::component {
 public:
  eng::ref<NUI_lang> owner;
  void select_this();
};

}  // namespace game
