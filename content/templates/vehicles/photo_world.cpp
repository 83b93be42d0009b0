#include "content/templates/vehicles/photo_world.h"

// Index: helpers / photo camera / photo world / card

#include <cmath>
#include <memory>
#include <string>

#include "content/templates/road/road_looks.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture2d.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/vehicles/photo.h"
#include "game/vehicles/photocam.h"

namespace content {
namespace {

using eng::color;
using eng::mesh_builder;
using eng::primitives;
using eng::vec2;
using eng::vec3;

constexpr int kPhotoOnly = game::photocam::photo_only_layer;
// The card's quad at scale 1, in the photo's aspect; the card's scale is its size (384 wide at the run end,
// clear of the screen's continue control).
constexpr float kCardWidth = 2.4f;
constexpr float kCardHeight = kCardWidth * photo_height / photo_width;

// ---- helpers ----

eng::mesh_renderer* add_renderer(eng::object& o, std::shared_ptr<eng::mesh> m,
                                 std::shared_ptr<eng::material> mat) {
  auto* r = o.add_component<eng::mesh_renderer>();
  r->set_mesh(std::move(m));
  r->set_shared_material(std::move(mat));
  return r;
}

eng::object* photo_only(const char* name, eng::object* parent) {
  eng::object* o = eng::scene::create_object(name, parent);
  o->layer = kPhotoOnly;
  return o;
}

// A filled disc, or a ring of the given thickness, white on transparent.
std::shared_ptr<eng::texture2d> disc_texture(int size) {
  auto t = std::make_shared<eng::texture2d>(size, size);
  const float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      const float a = std::clamp(r - d, 0.0f, 1.0f);  // one pixel of soft edge
      t->set_pixel(x, y, color{1, 1, 1, a});
    }
  t->apply();
  return t;
}

// The usual share sign: three dots, the upper and lower right ones joined to the left one.
std::shared_ptr<eng::texture2d> share_glyph(int size) {
  auto t = std::make_shared<eng::texture2d>(size, size);
  const vec2 left(size * 0.28f, size * 0.5f), top(size * 0.72f, size * 0.76f),
      bottom(size * 0.72f, size * 0.24f);
  const float dot_r = size * 0.12f, line_w = size * 0.045f;
  auto segment_distance = [](vec2 p, vec2 a, vec2 b) {
    const vec2 ab = b - a;
    const float k = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * k));
  };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const vec2 p(x + 0.5f, y + 0.5f);
      float a = 0;
      for (vec2 c : {left, top, bottom}) a = std::max(a, std::clamp(dot_r - glm::length(p - c), 0.0f, 1.0f));
      a = std::max(a, std::clamp(line_w - segment_distance(p, left, top), 0.0f, 1.0f));
      a = std::max(a, std::clamp(line_w - segment_distance(p, left, bottom), 0.0f, 1.0f));
      t->set_pixel(x, y, color{1, 1, 1, a});
    }
  t->apply();
  return t;
}

// ---- photo camera ----

void build_camera(game::photocam& pc) {
  eng::object* root = eng::scene::create_object("photo_cam_root");
  eng::object* lens = eng::scene::create_object("photo_cam", root);
  auto* cam = lens->add_component<eng::camera>();
  cam->field_of_view = 50;
  cam->orthographic_size = 2.6f;  // the crown and race-win views: the rider and a little road around
  cam->near_clip_plane = 0.1f;
  cam->far_clip_plane = 700;
  cam->background_color = color::hex(0x9ccbe8);
  cam->culling_mask = ~(1u << game::photocam::photo_hidden_layer);
  cam->depth = -10;
  pc.RT = std::make_shared<eng::render_texture>(photo_width, photo_height, 24);
  cam->set_target_texture(pc.RT);
  root->set_active(false);
  pc.cam_root = root;
  pc.cam = cam;
}

// ---- photo world ----

// Four inward-facing walls around the backdrop's origin, sky above a pale horizon.
std::shared_ptr<eng::mesh> horizon_mesh() {
  constexpr float R = 260, H = 260, base = -30;
  mesh_builder b;
  const auto wall = primitives::quad(vec2(2 * R, H));
  for (int i = 0; i < 4; ++i) {
    const float yaw = 90.0f * i;
    const float a = glm::radians(yaw);
    // The quad faces -z; turned by yaw it faces -(sin, 0, cos), so it stands at +(sin, 0, cos) * R.
    b.add(*wall, mesh_builder::trs(vec3(std::sin(a) * R, base + H / 2, std::cos(a) * R), vec3(0, yaw, 0)));
  }
  return b.build("photo_horizon");
}

// Quads facing the photo camera, one behind the other from 6 to 96 behind the fog's origin: each tints
// what lies beyond it a little more, so the haze thickens with distance.
std::shared_ptr<eng::mesh> fog_layers_mesh() {
  mesh_builder b;
  const auto layer = primitives::quad(vec2(600, 600));
  for (int i = 0; i < 16; ++i) b.add(*layer, mesh_builder::trs(vec3(0, 0, 6.0f + 6.0f * i)));
  return b.build("photo_fog");
}

// Thin streaks along the road scattered around the camera, none within 2.5 of it.
std::shared_ptr<eng::mesh> speed_lines_mesh() {
  mesh_builder b;
  const auto streak = primitives::box(vec3(1, 0.006f, 0.006f));
  // A fixed pattern: the look, not the game's random generator.
  unsigned s = 12345;
  auto next = [&s] {
    s = s * 1103515245u + 12345u;
    return static_cast<float>((s >> 8) & 0xffff) / 65535.0f;
  };
  for (int i = 0; i < 36; ++i) {
    vec3 p(next() * 2 - 1, next() * 2 - 1, next() * 2 - 1);
    if (glm::length(p) < 1e-3f) continue;
    p = glm::normalize(p) * (2.5f + next() * 5.0f);
    b.add(*streak, mesh_builder::trs(p, vec3(0), vec3(0.6f + next() * 1.8f, 1, 1)));
  }
  return b.build("photo_speed_lines");
}

void build_world(game::photocam& pc, game::pool& po) {
  eng::object* back = photo_only("photo_background", nullptr);
  auto sky = std::make_shared<eng::material>("gradient");
  sky->set_color("_TopColor", color::hex(0x6fa8dc));
  sky->set_color("_BottomColor", color::hex(0xdcecf4));
  add_renderer(*back, horizon_mesh(), sky);
  pc.background = back;

  // Land beyond the ground strip's shoulders on both sides, and water under everything.
  eng::object* border = photo_only("photo_border", back);
  auto land = std::make_shared<eng::material>("lit");
  land->set_color(road_palette_of(0).ground * 0.85f);
  mesh_builder lb;
  const auto band = primitives::plane(vec2(560, 210));
  for (float side : {-1.0f, 1.0f}) lb.add(*band, mesh_builder::trs(vec3(0, -0.08f, side * (45 + 105))));
  add_renderer(*border, lb.build("photo_land"), land);
  pc.border = border;

  eng::object* water = photo_only("photo_reflect", back);
  auto wm = std::make_shared<eng::material>("lit");
  wm->set_color(color::hex(0x3f7f9a));
  water->transform.set_local_position(vec3(0, -0.35f, 0));
  add_renderer(*water, primitives::plane(vec2(560, 560)), wm);
  pc.reflect = water;

  eng::object* fog = photo_only("photo_fog", nullptr);
  auto fm = std::make_shared<eng::material>("transparent");
  // The fog's tint is half the zone colour at a faint alpha; this lifts it to the colour at 0.1 a layer.
  fm->set_color(color{2, 2, 2, 0.1f / 0.015f});
  pc.fog_mr = add_renderer(*fog, fog_layers_mesh(), fm);
  pc.fog = fog;

  eng::object* lines = photo_only("photo_speed_lines", nullptr);
  auto lm = std::make_shared<eng::material>("additive");
  lm->set_color(color{1, 1, 1, 0.06f});  // a hint of motion, never a scratch across the picture
  add_renderer(*lines, speed_lines_mesh(), lm);
  pc.speed_prts = lines;

  // The road the photo shows: the strip's own surface, or in the ice zone a glassy one laid over it.
  if (eng::object* strip = po.ground_root.try_get()) {
    if (eng::transform* road = strip->transform.find("road")) pc.real_road = &road->game_object();
    if (eng::transform* side = strip->transform.find("ground_side")) pc.real_road_back = &side->game_object();
    eng::object* ice = photo_only("ice_road", strip);
    auto im = std::make_shared<eng::material>("lit");
    im->set_color(color::hex(0xbfe6f5));
    ice->transform.set_local_position(vec3((strip_back + strip_front) / 2, 0.005f, 0));
    add_renderer(*ice, primitives::plane(vec2(strip_front - strip_back, 2 * road_surface_half_width)), im);
    ice->set_active(false);
    pc.ice_road = ice;
  }
}

// ---- card ----

void build_card(game::photocam& pc) {
  eng::object* root = eng::scene::create_object("photo_card");
  auto* cv = root->add_component<eng::canvas>();
  cv->set_sort_order(50);  // over the menus: the card shows on the run-end and pause screens
  auto* card = root->add_component<game::photo>();
  const eng::ref<game::photo> card_ref = card;
  const eng::ref<game::photocam> pc_ref = &pc;

  // The dimmer behind the enlarged card; a tap on it returns the card.
  eng::object* dim = eng::scene::create_object("photo_dimmer", root);
  auto* dim_img = dim->add_component<eng::ui_image>();
  dim_img->rect().stretch_to_parent();
  dim_img->set_color(color{0, 0, 0, 0});
  dim->add_component<eng::ui_button>()->on_click.add_listener([card_ref] {
    if (game::photo* c = card_ref.try_get()) c->close_photo();
  });
  dim->set_active(false);
  card->Background = dim_img;

  const auto quad = primitives::quad(vec2(kCardWidth, kCardHeight));
  eng::object* shadow = eng::scene::create_object("photo_shadow", root);
  auto sm = std::make_shared<eng::material>("transparent");
  sm->set_color(color{0, 0, 0, 0.5f});
  // A little larger than the card, so it also rims the card's edges.
  add_renderer(*shadow, primitives::quad(vec2(kCardWidth + 0.08f, kCardHeight + 0.08f)), sm);
  shadow->set_active(false);
  card->shadowT = shadow;

  eng::object* face = eng::scene::create_object("photo_quad", root);
  auto fm = std::make_shared<eng::material>("transparent");
  fm->set_main_texture(pc.RT);
  // The card's tint is half grey at full strength; doubled here, the photo shows as taken.
  fm->set_color(color{2, 2, 2, 1});
  fm->set_color("_TintColor", color{0.5f, 0.5f, 0.5f, 0});
  card->photoMR = add_renderer(*face, quad, fm);
  // The tap that enlarges the card: an invisible image over the quad, turning and scaling with it.
  auto* tap = face->add_component<eng::ui_image>();
  tap->rect().set_anchors(vec2(0.5f), vec2(0.5f));
  tap->rect().set_size(vec2(kCardWidth, kCardHeight));
  tap->set_color(color{1, 1, 1, 0});
  face->add_component<eng::ui_button>()->on_click.add_listener([card_ref] {
    if (game::photo* c = card_ref.try_get()) c->open_photo();
  });
  face->set_active(false);
  card->photoT = face;

  // The share button, right of the enlarged card.
  eng::object* btn = eng::scene::create_object("share_btn", root);
  auto* disc = btn->add_component<eng::ui_image>();
  disc->rect().set_anchors(vec2(0.5f), vec2(0.5f));
  disc->rect().set_anchored_position(vec2(680, -200));
  disc->rect().set_size(vec2(190, 190));
  disc->set_texture(disc_texture(128));
  disc->set_color(color::hex(0xf29a2e));
  btn->add_component<eng::ui_button>()->on_click.add_listener([pc_ref] {
    if (game::photocam* p = pc_ref.try_get()) p->share_photo();
  });
  eng::object* glyph = eng::scene::create_object("icon", btn);
  auto* gi = glyph->add_component<eng::ui_image>();
  gi->rect().stretch_to_parent();
  gi->set_texture(share_glyph(128));
  gi->set_raycast_target(false);
  // Left on, not wanted: the element hides itself at its start and animates in when the card opens.
  card->share_btn = btn->add_component<game::NUI_elements>();

  pc.P = card;
}

}  // namespace

void build_photo(game::photocam& pc, game::pool& po) {
  build_camera(pc);
  build_world(pc, po);
  build_card(pc);
}

}  // namespace content
