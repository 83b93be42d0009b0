#pragma once
// The zone map strip of the run-end screen: a vertical strip of mission dots and zone-part labels that
// slides from where the run started to where the next run starts, with a marker bouncing at the place.
// It is fixed when a run leaves the tavern (set_zp) and animated when its panel comes in at the run's end;
// the heroism bar waits for it to settle (phase2).
//
// Places along the strip are "depths": the line's depth marks the place within a zone part (35 at its
// start, 0 in its middle, -35 at its closing flight) and one zone part is 140 of slide. On the interface a
// depth is drawn `unit` pixels per depth upward (a negative unit puts later places higher); a dot's and a
// label's local height on the slider is read back from its rectangle the same way.
#include <array>
#include <string>

#include "engine/anim/anim_curve.h"
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class ui_image;
class ui_text;
}  // namespace eng

namespace game {

class NUI_elements;

class zone_progressor : public eng::component {
 public:
  eng::ref<NUI_elements> this_NUIE;  // the strip's own panel
  eng::ref<NUI_elements> pb_NUIE;    // a second panel that must be fully shown before the strip moves
  eng::ref<eng::object> line;
  eng::ref<eng::object> point;
  eng::ref<eng::object> slider;
  std::array<eng::ref<eng::ui_image>, 6> dot;
  std::array<eng::ref<eng::ui_text>, 6> dot_text;
  std::array<eng::ref<eng::ui_text>, 3> zone_text;
  eng::anim_curve smooth;
  eng::anim_curve point_loop;
  float unit = -2;  // scene: interface pixels per depth

  float phase = 0;
  float phase2 = 0;
  int old_part = 0;
  int new_part = 0;
  float phase_speed = 1;
  float old_line_Y = 0;
  float new_line_Y = 0;
  float point_phase = 0;
  bool point_active = false;

  // The zone part the next run starts in, counted from 1 over all zones (3 parts a zone).
  static int get_cur_part();
  // The place within it: 3 places a part (its start, its middle, its closing flight).
  static int get_cur_state();
  static float line_depth(int state);
  // The texts of a mission dot (slot i on the strip at part value N) and of a zone-part label.
  static std::string miss_N(float N, int i);
  static std::string zone_N(float N);

  // Fixes the strip at the place the run starts from.
  void set_zp();
  // One step of the slide and the drawing.
  void updaet_zp();

  void on_enable() override;
  void update() override;

 private:
  void place(eng::object* o, float x, float depth) const;
  float local_height(const eng::object& o) const;
  void put_marker(float x, eng::vec3 scale) const;
};

}  // namespace game
