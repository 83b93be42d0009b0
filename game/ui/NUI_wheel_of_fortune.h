#pragma once
// The wheel of fortune a run starts with once it was earned (the crown upgrade roulette and a run of 50 or
// more). A first tap spins the six-sector drum, a second tap once the prompt is up stops it, and the
// sector under the pointer at that tap gives a heart, the gun, a megabomb or nothing; then the run starts
// as a plain start does. The start flag is cleared and stored at the stop tap, so a run broken off after
// it does not offer the wheel again and one broken off before it does.
//
// Clock (`speed`): -0.5 waiting for the first tap; 0.01..1 spinning; 1..0 stopping; 0.2..1 stopped.
// Sector of an angle: int((ang + 30) / 60), so 6 (330 degrees and up) is sector 0 again.
//
// Index: fields / sectors / frame
#include <string_view>

#include "engine/anim/anim_curve.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class mesh_renderer;
class object;
}  // namespace eng

namespace game {

class NUI_elements;

class NUI_wheel_of_fortune : public eng::component {
 public:
  // ---- fields ----
  eng::ref<eng::object> baraban;    // scene: the drum, turned about its facing axis
  eng::ref<eng::object> counter;    // scene: the pointer, bumped up 0.15 at each sector passed
  eng::ref<eng::mesh_renderer> MR;  // scene: the blur over the drum, tinted black by the spin speed
  eng::ref<eng::object> root;       // scene: the whole wheel, scaled 200 at rest, pulsed on a prize
  eng::ref<eng::object> shotPRT;    // scene: the burst switched on at the stop
  eng::ref<NUI_elements> NEL;       // scene: the wheel screen; the wheel works only while it is shown
  eng::ref<NUI_elements> TAP;       // scene: the tap-to-stop prompt
  eng::anim_curve StartCur;         // scene: spin speed factor by the clock, rising 0..1
  eng::anim_curve EndCur;           // scene: the stop's overshoot and the prize pulse, 0 at 0
  float rest_scale = 200;           // scene: root's scale at rest
  float speed = 0;
  float ang = 0;  // degrees, 0..360
  int old_i = 0, new_i = 0;
  float counter_offset = 0;
  int shot = 0;  // 0 before the stop tap, 1 stopping, 2 stopped, 3 the run has started

  // ---- sectors ----
  enum class prize { life, miss, gun, megabomb };
  // The sector (0..6) under the pointer at a drum angle in [0, 360).
  static int sector_of(float angle);
  static prize prize_of(int sector);
  // The analytics word of a prize; a miss's word is "-miss-".
  static std::string_view result_word(prize p);

  // ---- frame ----
  void on_disable() override;
  void update() override;

 private:
  void switch_on();
  void spin(float dt, bool touch);
  void stop(float dt);
  void stopped(float dt);
  void start_run();
  void give_prize();
  void set_drum(float angle);
  void set_blur(float alpha);

  bool switched_on_ = false;
};

}  // namespace game
