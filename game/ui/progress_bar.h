#pragma once
// The heroism bar of the run-end screen: the game's long-term progress. When
// its panel comes in it stores a new best score (and reports it), adds the
// run's score to the heroism total and then, on the unscaled clock, counts the
// bar up; a full bar raises the heroism level, gives an extra life at the next
// start and, while a shop rider is within the crowns owned, a race against a
// new rider. It shows the bonus badges, offers an advert for more progress, and
// turns the tap at the end into the way back to the tavern or into the new
// rider's challenge.
//
// Index: fields / switch-on / frame stages / advert progress
#include <string>

#include "engine/anim/anim_curve.h"
#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class mesh_renderer;
class object;
class ui_text;
}  // namespace eng

namespace game {

class NUI_dead_screen;
class NUI_elements;

class progress_bar : public eng::component {
 public:
  // ---- fields ----
  bool bonus_sound = false;              // a badge came: the bonus sound plays at the next
                                         // final-stage frame
  int csound = -100;                     // last tick of the count-up sound
  float csoundF = -1;                    // the tick's cooldown (unscaled seconds)
  bool reward = false;                   // the advert progress was granted: the gain text stays as it was
  float lvlUP_pause_F = 0;               // level-up clock: 0 none, else 0.01 .. 1
  eng::anim_curve lerp_curve;            // scene: easing of the count-up and the advert preview, 0..1
  eng::anim_curve progress_scale_curve;  // scene: the level-up's scale pulse, 0..1
  eng::ref<NUI_elements> PARENT;         // scene: the panel carrying the bar; works only while fully shown
  eng::ref<NUI_dead_screen> NUIds;       // scene: the run-end screen
  eng::ref<eng::object> op_preview;      // the new rider's preview, made at the tap
  float lerp = 0;                        // stage clock: 0..1 counting, 1..1.15 waiting, then 1.5
  float lerp_add_progress = 0;           // clock of the advert's preview on the mask bar
  float lerp_score = 0;                  // the total the bar shows
  float lerp_speed = 1.5f;
  float new_skin_speed = 1;
  float old_score = 0;
  float new_score = 50;
  int add_score = 0;      // the run's score taken at switch-on
  float max_score = 300;  // the current heroism step's target: the bar's full length
  eng::ref<eng::mesh_renderer> MR, MR_mask;
  eng::ref<eng::ui_text> counter;  // "+gain", and the best-score word after a new best
  bool skins_enable = false;       // the first rider not owned costs no more crowns than owned
  bool new_max = false;            // this run set a new best score
  // scene: the bar object's rest scale, which the level-up pulse multiplies
  eng::vec3 pulse_scale{400, 250, 400};

  // ---- switch-on ----
  void on_enable() override;
  // Takes the run's score into the heroism total (with the player state and its
  // hero only).
  void reset_PB();
  // The fill: the bar's texture offset (-10 x shown / target, 0.5), the mask's
  // (-10 x shown / target, 0).
  void set_visual();

  // ---- frame stages ----
  void update() override;

  // ---- advert progress ----
  // The finished progress advert's reward, run through the player's deferred
  // slot. When the shop's advert button is up the advert was the shop's;
  // otherwise the bar counts on from what it shows.
  void progress_reward();

  // Count-up speed for a gain: 5 below 25, 4 below 50, 3 below 100, 2 below
  // 200, else 1.
  static float count_speed(float gain);
  // What the progress advert brings the shown total to: score4add more, within
  // 0..target, and the whole target once that would leave less than 50 to go.
  static float advert_target(float shown, float score4add, float target);
  // The new rival's preview in the run-end screen's frame (dead[3]): what stood there is removed and a copy
  // of the rider's shop preview stands under the frame's first child, turned 309 degrees, outline off.
  static eng::object* place_rival_preview(int npc);

 private:
  void count_up();
  void level_up_step();
  void final_stage();
  void tap_at_end();
  void show_new_opponent();
  float step_score4add() const;
};

}  // namespace game
