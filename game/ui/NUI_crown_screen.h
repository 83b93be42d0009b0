#pragma once
// The crown-upgrade ladder on the crown screen: one card per crown upgrade, top to bottom; card k needs k
// crowns. At switch-on the ladder is set and brought to the next card; every card due opens in turn with
// a flip (each stored as it opens) while the close control hides. The first visit's explanation runs in
// two touches after the openings, and only then do the screen's own controls take touches again.
#include "engine/anim/anim_curve.h"
#include "engine/scene/component.h"

namespace eng {
class canvas_group;
class prefab;
class transform;
}  // namespace eng

namespace game {

class NUI_crown_screen : public eng::component {
 public:
  eng::anim_curve activation_turn = eng::anim_curve::ease_in_out(0, 0, 1, 1);
  eng::ref<eng::object> parent;  // the ladder: the cards are its children, in crown_UPG order
  // The card every upgrade is a copy of: child 0 the face that flips (its child 0 the lock, with the
  // crowns needed as text), child 2 the label.
  const eng::prefab* card = nullptr;
  // The screen's own controls: they take no touches until the first-visit explanation is done.
  eng::ref<eng::canvas_group> touches;
  bool loaded = false;
  int Y_parent = 0;     // cards up to and including the last opened one; the next card's index
  float open_new = 0;   // unscaled seconds of the running opening (1.75 each), 0 when none
  bool help = false;    // the explanation's first touch was given
  bool resume = false;  // this visit has no card due and the explanation is unfinished: start it again

  static constexpr float card_step = 115;
  static constexpr float opening = 1.75f;

  // Whether the card after the last opened one is due with these crowns.
  static bool next_due(int y_parent, int crowns, int upgrades) {
    return y_parent - 1 < crowns && y_parent < upgrades;
  }

  void on_enable() override;
  void update() override;

 private:
  void load_upds();
  void set_upds();
  void say(const char* key, bool smile);
  void set_touches(bool on);
};

}  // namespace game
