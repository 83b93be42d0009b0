#pragma once
// A developer's high-resolution screenshot: the key "k" (or TakeHiResShot) renders the camera on the same
// object once into a large target, resWidth x resHeight times pow, and writes it as a PNG under
// "screenshots" in the persistent data folder.
#include <string>

#include "engine/scene/component.h"

namespace game {

class make_screenshot : public eng::component {
 public:
  // ---- fields, in their declared order ----
  int resWidth = 2208;
  int resHeight = 1242;
  int pow = 2;  // size multiplier
  bool takeHiResShot = false;

  // Requests a screenshot at the end of this frame's updates.
  void TakeHiResShot() { takeHiResShot = true; }
  // "<persistent data>/screenshots/screen_<w>x<h>_<yyyy-MM-dd_HH-mm-ss>.png", in local time.
  static std::string ScreenShotName(int width, int height);

  void late_update() override;

 private:
  bool take(int w, int h);
};

}  // namespace game
