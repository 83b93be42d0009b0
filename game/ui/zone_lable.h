#pragma once
// The in-run banner: two bars (orange above, blue below) sweep in over the curve `AC`, close in the
// middle where the text shows, and part again, in about three seconds of unscaled time. It announces a
// new zone part, a checkpoint, the big missions with their level, the race start and its countdown, and
// the race's end. Every screen that opens hides it.
//
// Phase: -0.1 at a new message, growing by 0.35 per unscaled second (at most 0.075 a frame) to 1; the
// banner is drawn only while 0 < phase < 1.
#include <string>
#include <vector>

#include "engine/anim/anim_curve.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class ui_graphic;
}  // namespace eng

namespace game {

class get_string;

class zone_lable : public eng::component {
 public:
  eng::anim_curve AC;  // scene: bar travel over the phase; 0 = closed in the middle
  eng::ref<eng::object> top;
  eng::ref<eng::object> middle;
  eng::ref<eng::object> bottom;
  // Rich-text size tag put before a banner's first piece.
  std::string _size = "$<size=45>";
  eng::ref<eng::ui_graphic> topMAT, bottomMAT;  // the bars' graphics, tinted every frame
  // Every text of the banner; all receive the same key list.
  std::vector<eng::ref<get_string>> GS;
  float phase = 1;

  void awake() override;
  void update() override;

  void hide_panel();
  // "zone_lable" and the decoded current zone and part as "zone-part"; protects the hero.
  void print_zone_number();
  void print_check_point();
  void race_start();
  // T <= 0: "start_race_GO", else the number; in a race it plays the start signal.
  void race_timer(int T);
  // A won race's text; a lost one sweeps the bars with nothing between them.
  void race_final(bool win);
  void print_plane_lable();
  void print_train_lable();
  void print_duel_lable();
  void print_general_lable();

  // The key list the banner texts were last given.
  const std::vector<std::string>& keys() const { return keys_; }

 private:
  void set_string(std::vector<std::string> keys, bool protect);
  void add_level_part(std::vector<std::string>& keys, int level) const;
  bool below_last_upgrades() const;
  void parts(bool on);
  std::vector<std::string> keys_;
};

}  // namespace game
