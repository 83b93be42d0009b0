/*
 * Turns a pending request into a PNG: late_update consumes the flag, and take renders into a
 * temporary target, reads the pixels back, encodes and writes them. The camera's own target and
 * the active render texture are borrowed on the way and put back before the read result is
 * examined. Failures end in a logged warning.
 */
#include "game/vehicles/make_screenshot.h"

#include <ctime>
#include <memory>
#include <vector>

#include "engine/core/file.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture2d.h"
#include "engine/scene/object.h"

namespace game {

std::string make_screenshot::ScreenShotName(int width, int height) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The stamp takes 19 characters and a terminator, so 32 bytes are enough.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  return eng::application::persistent_data_path() + "/screenshots/screen_" + std::to_string(width) + "x" +
         std::to_string(height) + "_" + stamp + ".png";
}

bool make_screenshot::take(int w, int h) {
  eng::camera* cam = game_object().get_component<eng::camera>();
  if (!cam) {
    eng::log::warning("make_screenshot: no camera on " + game_object().name + "; no screenshot");
    return false;
  }
  auto rt = std::make_shared<eng::render_texture>(w, h, 24);
  const std::shared_ptr<eng::render_texture> was_target = cam->target_texture();
  cam->set_target_texture(rt);
  cam->render();
  eng::texture2d shot(w, h);
  eng::render_texture* was_active = eng::render_texture::active();
  // The read takes its pixels from the active render texture, so the new target must be active
  // first.
  eng::render_texture::set_active(rt.get());
  const bool read = shot.read_pixels(0, 0, w, h);
  cam->set_target_texture(was_target);
  eng::render_texture::set_active(was_active);
  rt->release();
  if (!read) {
    eng::log::warning("make_screenshot: the picture could not be read back; no screenshot");
    return false;
  }
  // Written as RGB: the target's alpha means nothing in a picture.
  std::vector<std::uint8_t> px = shot.raw_data();
  // Four bytes make a pixel, so alpha sits at 3, 7, 11 and so on.
  for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  shot.set_raw_data(px);
  const std::vector<std::uint8_t> png = shot.encode_to_png();
  const std::string name = ScreenShotName(w, h);
  const std::string dir = eng::application::persistent_data_path() + "/screenshots";
  if (png.empty() || !eng::file::make_dirs(dir) || !eng::file::write_atomic(name, png.data(), png.size())) {
    eng::log::warning("make_screenshot: cannot write " + name);
    return false;
  }
  eng::log::info("Took screenshot to: " + name);
  return true;
}

void make_screenshot::late_update() {
  // The |= keeps a request made through TakeHiResShot when the key is not down.
  takeHiResShot |= eng::input::get_key_down(eng::key_code::k);
  if (!takeHiResShot) return;
  // The defaults give 4416 x 2484. The flag is cleared whatever the result, so a failed shot is
  // not retried every frame.
  take(resWidth * pow, resHeight * pow);
  takeHiResShot = false;
}

}  // namespace game
