/*
 * Turns a named moment into one rendered photo and, on demand, into a shared PNG. A request either
 * shoots at once or leaves a countdown that late_update runs down; both ways end in shot(), which
 * first undoes the previous staging, then lets photo_staging arrange the scene, and renders while
 * the camera root is briefly on. The request state is just mode and shot_delay, so a new request
 * overwrites the old one. share_photo works from the pixels left in RT and therefore needs an
 * earlier successful shot.
 */
#include "game/vehicles/photocam.h"

// Index: requests / the shot / sharing

#include <vector>

#include "engine/core/file.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/texture2d.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/services/services.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/vehicles/photo.h"
#include "game/vehicles/photo_staging.h"

namespace game {
namespace {

using eng::vec3;

// The fog's tint when the zone looks are not filled in: a pale sky.
constexpr eng::color kFallbackFogColor{0.62f, 0.78f, 0.9f, 1};

void set_layer(eng::object* o, int layer) {
  if (o) o->layer = layer;
}

// The zone index is checked against both ends of the theme list, since it may be negative or past
// the end: with 4 themes, index 4 or -1 gives the fallback colour.
eng::color zone_fog_color() {
  const levels* lv = S::LVLS.try_get();
  if (!lv || lv->cur_zone_Ground_Mat < 0 ||
      lv->cur_zone_Ground_Mat >= static_cast<int>(lv->zone_theme.size()))
    return kFallbackFogColor;
  return lv->zone_theme[static_cast<std::size_t>(lv->cur_zone_Ground_Mat)].back_water_top;
}

eng::object* hero_vehicle() {
  const player* pl = S::PL.try_get();
  return pl ? pl->HeroBikeT.try_get() : nullptr;
}

}  // namespace

// ---- requests ----

void photocam::prepare_shot(std::string_view new_mode) {
  // The fallen crown is taken through its card: a later request while that photo is due or its card is up
  // would replace it, and the crown would wait for ever.
  if (mode == "crown" && new_mode != "crown" && crown_card_held()) return;
  // Cleared before the name is checked, so an unknown mode also cancels a photo that was still
  // counting down instead of letting it fire under the new name.
  shot_delay = 0;
  mode = std::string(new_mode);
  if (!photo_staging::is_mode(mode)) {
    eng::log::warning("photocam: unknown photo mode '" + mode + "'; no photo");
    return;
  }
  shot_delay = photo_staging::draw_delay(mode);
  // Returns before the immediate shot, so this mode depends on a delay above 0: late_update passes
  // over a delay of 0 or less.
  if (mode == "on_start") return;
  if (shot_delay <= 0) shot();
}

// Covers both halves of the wait: the countdown before the photo and the card shown after it. The
// card is looked up as shot() does, through the shared photocam if there is one, otherwise through
// this one. Since mode keeps its value after the card closes, prepare_shot needs this test as well
// as the name.
bool photocam::crown_card_held() const {
  if (shot_delay > 0) return true;
  const photocam* pc = S::PC.try_get();
  const photo* card = (pc ? pc : this)->P.try_get();
  return card && card->show;
}

void photocam::late_update() {
  // Switched off first on each pass, so clearing debug_mod ends the preview on the next call and
  // nothing else has to turn the camera off.
  if (eng::object* r = cam_root.try_get()) r->set_active(false);
  // The one developer key every player has.
  if (eng::input::get_key_down(eng::key_code::left_alt)) prepare_shot("");
  // The outer test lets the countdown cross zero only once: 0.01 left with a 0.016 frame gives
  // -0.006, one shot, and no further entry. The result of shot() is not looked at, so a shot that
  // fails is not tried again.
  if (shot_delay > 0) {
    shot_delay -= eng::time::delta_time();
    if (shot_delay <= 0) shot();
  }
  // Runs after the countdown because shot() leaves the root off; the preview then switches it back
  // on in the same frame.
  if (debug_mod) {
    eng::object* r = cam_root.try_get();
    eng::object* hero = hero_vehicle();
    if (r && hero) {
      r->set_active(true);
      r->transform.set_position(hero->transform.position() + vec3(0, 1, 0));
    }
  }
}

// ---- the shot ----

void photocam::clear_cam_cullings() {
  if (pool* po = S::POOL.try_get())
    if (eng::particle_system* d = po->bike_dirt.try_get()) d->game_object().layer = 0;
  if (eng::camera* c = cam.try_get()) c->orthographic = false;
  for (eng::object* t : eng::scene::find_all_with_tag("wheel_trail")) t->layer = 0;
  if (eng::object* r = reflect.try_get()) r->set_active(true);
  if (eng::object* b = border.try_get()) b->set_active(true);
  const levels* lv = S::LVLS.try_get();
  // Without levels the zone counts as not icy. On ice both real road pieces go to the hidden layer
  // and the ice road is switched on, so the photo shows one road, not two.
  const bool ice = lv && lv->cur_zone_type == levels::zones_types::ice;
  const int road_layer = ice ? photo_hidden_layer : 0;
  set_layer(real_road.try_get(), road_layer);
  set_layer(real_road_back.try_get(), road_layer);
  if (eng::object* i = ice_road.try_get()) i->set_active(ice);
}

bool photocam::shot() {
  eng::object* hero = hero_vehicle();
  eng::object* root = cam_root.try_get();
  if (!hero || !root) return false;
  vec3 fog_pos = hero->transform.position();
  // Must come before the staging: run afterwards, it would undo the layers, lens and switches the
  // new mode has just set.
  clear_cam_cullings();
  const bool staged = photo_staging::stage(*this, mode, fog_pos);
  const vec3 p = root->transform.position();
  // Keeps the camera at least 0.5 up, so a staged height of 0.2 becomes 0.5 while x and z stay.
  if (p.y < 0.5f) root->transform.set_position(vec3(p.x, 0.5f, p.z));
  if (!staged) return false;

  if (eng::object* b = background.try_get()) {
    b->transform.set_euler_angles(vec3(0));
    if (eng::object* rig = S::cam_root.try_get()) b->transform.set_position(rig->transform.position());
  }
  if (eng::object* f = fog.try_get()) {
    f->transform.set_position(fog_pos);
    // The fog takes the camera's rotation so that it faces the lens, which is why it is set after
    // the staging has placed the root.
    f->transform.set_rotation(root->transform.rotation());
  }
  if (eng::mesh_renderer* fr = fog_mr.try_get()) {
    static const int tint_id = eng::shader::property_to_id("_TintColor");
    const eng::color c = zone_fog_color();
    // Only red, green and blue come from the zone; its own alpha is replaced by 0.03 before the
    // halving, which keeps the fog faint whatever the zone's colour holds.
    fr->material().set_color(tint_id, eng::color{c.r, c.g, c.b, 0.03f} * 0.5f);
  }
  if (eng::object* sp = speed_prts.try_get()) {
    sp->transform.set_position(root->transform.position());
    sp->transform.set_euler_angles(vec3(0));
  }

  // The root is on just for this explicit render call, which draws into the photo at once instead
  // of waiting for the frame's normal rendering.
  root->set_active(true);
  if (eng::camera* c = cam.try_get()) c->render();
  root->set_active(false);
  have_photo = true;

  // Only these two modes raise the card by themselves; after other modes the photo just stays in
  // RT with have_photo set.
  if (mode == "crown" || mode == "race_win") {
    photocam* pc = S::PC.try_get();
    if (photo* card = (pc ? pc : this)->P.try_get()) card->show_photo(vec3(-210, -130, 0), 170);
  }
  return true;
}

// ---- sharing ----

std::string photocam::photo_path() {
  return eng::application::persistent_data_path() + "/" + photo_file_name;
}

bool photocam::share_photo() {
  if (!RT || !have_photo) {
    eng::log::warning("photocam: there is no photo to share yet");
    return false;
  }
  const int w = RT->width(), h = RT->height();
  // The texture is kept between shares and resized only when RT's size has changed, because the
  // read below copies a full w by h area.
  if (!screenShot) screenShot = std::make_shared<eng::texture2d>(w, h);
  if (screenShot->width() != w || screenShot->height() != h) screenShot->resize(w, h);
  // read_pixels takes from the active render target, so RT is made active just for the read and
  // the earlier target is put back before the result is tested, on failure too.
  eng::render_texture* was = eng::render_texture::active();
  eng::render_texture::set_active(RT.get());
  const bool read = screenShot->read_pixels(0, 0, w, h);
  eng::render_texture::set_active(was);
  if (!read) {
    eng::log::warning("photocam: the photo could not be read back; nothing shared");
    return false;
  }
  // A photo is opaque, whatever the blended parts left in the target's alpha.
  std::vector<std::uint8_t> px = screenShot->raw_data();
  // Steps through four-byte pixels with alpha last, touching bytes 3, 7, 11 and so on.
  for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  screenShot->set_raw_data(px);
  screenShot->apply();

  const std::vector<std::uint8_t> png = screenShot->encode_to_png();
  const std::string path = photo_path();
  // A failed write keeps the older file: sharing it would hand over a photo the player did not choose.
  if (png.empty() || !eng::file::write_atomic(path, png.data(), png.size())) {
    eng::log::warning("photocam: cannot write the photo to " + path + "; nothing shared");
    return false;
  }
  // In the editor the PNG is written and can be inspected, but the share sheet is not opened, so
  // the call reports false.
  if (eng::application::platform() == eng::runtime_platform::windows_editor) return false;
  eng::services::share().share_image(path, share_subject, share_text);
  eng::log::info("Share Image: " + path);
  return true;
}

}  // namespace game
