#include "content/scenes/ride_controls.h"

#include <memory>
#include <string>

#include "engine/anim/anim_curve.h"
#include "engine/platform/host.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/S.h"
#include "game/core/autoplay_bot.h"
#include "game/core/play_area_tap.h"
#include "game/core/player.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/make_screenshot.h"
#include "game/vehicles/my_camera.h"
#include "game/vehicles/photocam.h"
#include "game/vehicles/rotate_camera_by_arrow.h"

namespace content {
namespace {

using eng::vec3;

// The rig's roll is the view's pitch: the camera rises behind the rig and looks down onto the road.
constexpr float kRigRoll = -50;
// The lens: a long one, so the road keeps its size across the screen from 200 units away.
constexpr float kFieldOfView = 3.8f;
// Overlays sit between the lens and the road, well inside the view.
constexpr float kOverlayDistance = 120;

struct overlay_look {
  const char* name;
  eng::color tint;
  float max_alpha;
  float fade_speed;
};

// By index: 0 the play view (nothing over it), 1 black (level resets fade in from it), 2 a warm tint,
// 3 a slow black for the language screen.
constexpr overlay_look kOverlays[] = {
    {"post_clear", {0, 0, 0, 0}, 0.0f, 0.5f},
    {"post_black", {0, 0, 0, 1}, 1.0f, 1.5f},
    {"post_tint", {1.0f, 0.55f, 0.25f, 1}, 0.35f, 0.8f},
    {"post_black_slow", {0, 0, 0, 1}, 1.0f, 0.5f},
};

}  // namespace

void build_camera_rig(game::S& s) {
  eng::object* root = eng::scene::create_object("cam_root");
  root->transform.set_euler_angles(vec3(0, 0, kRigRoll));
  auto* cam = root->add_component<game::my_camera>();
  // The heading turns at road corners only; the developer arrows still cut it.
  root->add_component<game::rotate_camera_by_arrow>()->autorotate = false;

  eng::object* lens = eng::scene::create_object("Main Camera", root);
  // The view the game projects through (score texts over the hero, the sky's colour per zone).
  lens->tag = "MainCamera";
  lens->transform.set_local_position(vec3(-game::my_camera::camera_distance, 0, 0));
  lens->transform.set_local_euler_angles(vec3(0, 90, 0));
  auto* c = lens->add_component<eng::camera>();
  c->field_of_view = kFieldOfView;
  c->near_clip_plane = 100;
  c->far_clip_plane = 400;
  // The photo world is the photo camera's alone.
  c->culling_mask = ~(1u << game::photocam::photo_only_layer);
  lens->add_component<game::make_screenshot>();

  auto quad = eng::primitives::quad(eng::vec2(60, 60));
  for (const overlay_look& look : kOverlays) {
    eng::object* o = eng::scene::create_object(look.name, lens);
    o->transform.set_local_position(vec3(0, 0, kOverlayDistance));
    auto* r = o->add_component<eng::mesh_renderer>();
    r->set_mesh(quad);
    auto m = std::make_shared<eng::material>("transparent");
    m->set_color("_TintColor", look.tint);
    r->set_shared_material(m);
    o->set_active(false);
    game::my_camera::_post p;
    p.GO = o;
    p.MAXalpha = look.max_alpha;
    p.fade_speed = look.fade_speed;
    cam->post.push_back(p);
  }

  // The offered heart waits above the rig, in the middle of the view.
  eng::object* anchor = eng::scene::create_object("extralife_root", root);
  anchor->transform.set_local_position(vec3(0, 1.5f, 0));
  cam->extralife_root = anchor;

  // A short jolt that settles: up and sideways, then back.
  cam->shake.y = eng::anim_curve::from_points({{0, 0}, {0.1f, 0.35f}, {0.3f, -0.2f}, {0.6f, 0.08f}, {1, 0}});
  cam->shake.z = eng::anim_curve::from_points({{0, 0}, {0.15f, -0.25f}, {0.4f, 0.15f}, {1, 0}});

  s.ref_cam_root = root;
  s.ref_cam_root_s = cam;
  s.ref_cam_go = lens;
}

bool autoplay_requested() { return eng::host::options().autoplay; }

void add_play_controls(eng::object& on, bool with_bot) {
  on.add_component<game::play_area_tap>();
  if (with_bot) on.add_component<game::autoplay_bot>()->visit_developer_panel = eng::host::options().dev;
}

}  // namespace content
