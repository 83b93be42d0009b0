#pragma once
// The photo card: a textured quad on the interface showing the latest moment photo. It flies in with a
// tilt, rests where its caller put it, enlarges when tapped (dimmed background, share button) and
// shrinks back, or away when hidden. All of it runs on unscaled time, so it moves during a pause.
//
// Positions are local to the card's parent in interface units; z orders the card, its shadow and the
// dimmer among the interface's 3D renderers (larger is farther).
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class mesh_renderer;
class ui_image;
}  // namespace eng

namespace game {

class NUI_elements;

class photo : public eng::component {
 public:
  // ---- fields, in their declared order (the references are scene-set) ----
  eng::ref<eng::object> photoT;
  eng::ref<eng::mesh_renderer> photoMR;  // its material shows the photo and takes "_TintColor"
  eng::ref<eng::object> shadowT;
  bool show = false;
  bool opened = false;
  float show_phase = 0;   // fly-in (shown) or shrink-out (hidden), 1 down to 0
  float start_phase = 0;  // fade-in, 1 down to 0
  float open_phase = 1;   // 1 at rest, 0 fully enlarged
  float start_size = 0;
  eng::vec3 start_pos{0};
  eng::vec3 start_euler{0};
  eng::vec3 fin_euler{0};
  eng::ref<eng::ui_image> Background;
  eng::ref<NUI_elements> share_btn;

  // Where the callers put the card (only x and y count) and its size there.
  static constexpr eng::vec3 run_end_pos{-215, 0, 0};
  static constexpr float run_end_size = 160;
  static constexpr eng::vec3 pause_pos{0, 40, 0};
  static constexpr float pause_size = 170;
  static constexpr eng::vec3 moment_pos{-210, -130, 0};  // the crown and race-win photos
  static constexpr float moment_size = 170;
  // The enlarged card.
  static constexpr float open_size = 350;
  static constexpr eng::vec3 open_pos{-60, 0, -20};

  // Restarts the fly-in from any state and forgets an enlargement.
  void show_photo(eng::vec3 pos, float size);
  // Shrinks a shown card away; a hidden one is switched off at once.
  void hide_photo();
  // The tap on the card: enlarges a shown card that is not enlarged yet (otherwise nothing).
  void open_photo();
  // Returns an enlarged card to its place (otherwise nothing).
  void close_photo();

  void update() override;

 private:
  void set_card_on(bool on);
  void play_throw();
};

}  // namespace game
