#pragma once
// The moment photo: a second camera, switched off except in the frame of a shot, placed around the hero
// the way the requested moment asks (photo_staging), renders one frame into RT; the photo card shows it
// and share_photo hands it to the platform's share sheet as a PNG file.
//
// Layer 10 is hidden from the photo camera (the main camera draws it): a shot moves what it must not show
// there and the next shot moves it back first. Layer 11 holds the photo world (backdrop, fog, far ground,
// the ice road), which only the photo camera draws.
//
// Index: fields / requests / the shot / sharing
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class camera;
class mesh_renderer;
class render_texture;
class texture2d;
}  // namespace eng

namespace game {

class photo;

class photocam : public eng::component {
 public:
  static constexpr int photo_hidden_layer = 10;
  static constexpr int photo_only_layer = 11;
  // Written into the persistent data folder, replaced by every share.
  static constexpr const char* photo_file_name = "screen_X.png";
  static constexpr const char* share_subject = "My Result!";
  static constexpr const char* share_text = "#Brakmoor2";

  // ---- fields, in their declared order (scene-set unless a default is given) ----
  std::shared_ptr<eng::render_texture> RT;
  std::shared_ptr<eng::texture2d> screenShot;  // the photo read back by the last share
  eng::ref<photo> P;
  eng::ref<eng::object> cam_root;
  eng::ref<eng::object> background;
  eng::ref<eng::object> fog;
  eng::ref<eng::object> reflect;
  eng::ref<eng::object> border;
  eng::ref<eng::object> real_road;
  eng::ref<eng::object> real_road_back;
  eng::ref<eng::object> ice_road;
  eng::ref<eng::mesh_renderer> fog_mr;
  float shot_delay = 0;  // seconds of game time until the requested photo; 0 or less: none pending
  std::string mode;      // of the latest request
  eng::ref<eng::object> speed_prts;
  bool debug_mod = false;  // the photo camera stays on as a live preview
  eng::ref<eng::camera> cam;
  bool have_photo = false;  // a photo was rendered; the screens offer the card from then on

  // ---- requests ----
  // The latest request wins: it replaces a pending one's mode and delay. A mode without delay is shot
  // within this call, except "on_start", which always waits its delay. Mended: a "crown" photo still due,
  // or its card still up, is kept (later requests are dropped), since the crown waits for the tap on it.
  void prepare_shot(std::string_view new_mode);
  bool crown_card_held() const;

  // After every update: the countdown on game time, the Left Alt photo, the live preview.
  void late_update() override;

  // ---- the shot ----
  // Takes the photo of `mode` now; false when there is no hero vehicle or the staging gave up (nothing
  // rendered, RT keeps the previous photo, have_photo unchanged).
  bool shot();
  // Undoes what the previous shot hid (dirt and trails back to layer 0, perspective lens, reflection and
  // border on) and picks the road the zone shows.
  void clear_cam_cullings();

  // ---- sharing ----
  // Reads RT back into screenShot, writes it as PNG to photo_path() and hands that file to the share
  // sheet. Nothing is shared when the read-back or the write fails (the failure is logged), so an older
  // photo is never shared in place of this one. Returns whether it was handed over.
  bool share_photo();
  static std::string photo_path();
};

}  // namespace game
