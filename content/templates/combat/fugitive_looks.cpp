#include "content/templates/combat/fugitive_looks.h"

// Index: the figure painter / the sheets / the figures / the bomb, its place and the aim arrow

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/templates/combat/combat_looks.h"
#include "engine/core/mathf.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/texture2d.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/combat/bomb.h"
#include "game/combat/bomb_drop_place.h"
#include "game/combat/npc_life.h"
#include "game/combat/npc_scared.h"
#include "game/combat/npc_skeleton.h"
#include "game/road/levels.h"
#include "game/road/pool.h"

namespace content {
namespace {

using eng::color;
using eng::mesh_builder;
using eng::primitives;
using eng::vec2;
using eng::vec3;

// ---- the figure painter ----

// A shape in cell pixels (origin at the cell's bottom middle, y up): a capsule from a to b of radius r
// (a circle when a == b), filled with one colour and outlined in dark.
struct shape {
  vec2 a, b;
  float r;
  color fill;
};

float seg_dist(vec2 p, vec2 a, vec2 b) {
  const vec2 ab = b - a;
  const float l = ab.x * ab.x + ab.y * ab.y;
  const float t = l > 0 ? eng::mathf::clamp01(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / l) : 0.0f;
  const vec2 q = a + ab * t;
  return std::sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
}

void paint(eng::texture2d& t, int x0, int y0, const std::vector<shape>& shapes, color outline) {
  for (int y = 0; y < figure_cell_h; ++y)
    for (int x = 0; x < figure_cell_w; ++x) {
      const vec2 p(static_cast<float>(x) + 0.5f - 0.5f * figure_cell_w, static_cast<float>(y) + 0.5f);
      color px(0, 0, 0, 0);
      bool near = false;
      for (const shape& s : shapes) {
        const float d = seg_dist(p, s.a, s.b);
        if (d < s.r) px = s.fill;
        if (d < s.r + 1.6f) near = true;
      }
      if (px.a == 0 && near) px = outline;
      t.set_pixel(x0 + x, y0 + y, px);
    }
}

struct palette {
  color skin, hair, shirt, legs, boots, eyes;
  bool bones;
};

// One pose: how far the figure is turned from facing the viewer (0 facing it ... 4 turned away, 45 degrees
// a step) and the column (0-3 running, 4 standing,
// 5 jumping). The side view (row 2) faces +x of the cell.
std::vector<shape> pose(const palette& c, int row, int col) {
  const float yaw = static_cast<float>(row) * 45.0f * eng::mathf::deg2rad;
  const float side = std::sin(yaw), front = std::cos(yaw);  // side 1 at row 2; front -1 at row 4
  const bool running = col < 4, jumping = col == 5;
  const float swing = running ? std::cos(static_cast<float>(col) * 1.5708f) : 0.0f;
  const float bob = running ? (col % 2 ? 1.5f : 0.0f) : 0.0f;
  const float hip_y = 26 + bob, shoulder_y = 43 + bob, head_y = 52 + bob;
  const float body_w = c.bones ? 3.0f : 5.5f;
  const float hip_dx = 4 * std::fabs(front) + 1.0f, sh_dx = 7 * std::fabs(front) + 1.5f;
  const float lean = running ? 3 * side : 0.0f;
  std::vector<shape> s;
  // Legs: in the side view they swing along x; facing the camera the stride shows as a lifted foot.
  for (int k = 0; k < 2; ++k) {
    const float sgn = k == 0 ? 1.0f : -1.0f;
    const float sw = sgn * swing;
    const vec2 hip(sgn * hip_dx * 0.8f, hip_y);
    vec2 foot(hip.x + 11 * sw * side, 3 + (1 - side) * std::max(sw, 0.0f) * 7);
    vec2 knee((hip.x + foot.x) * 0.5f + 3 * side * std::max(sw, 0.2f), (hip.y + foot.y) * 0.5f + 1);
    if (jumping) {
      foot = vec2(sgn * (hip_dx + 3), 5);
      knee = vec2(sgn * (hip_dx + 2), 14);
    }
    const float lr = c.bones ? 1.6f : 2.8f;
    s.push_back({hip, knee, lr, c.legs});
    s.push_back({knee, foot, lr, c.legs});
    s.push_back({foot, foot + vec2(3 * side, 0), c.bones ? 1.8f : 2.6f, c.boots});
  }
  // The body, leaning into the run.
  s.push_back({vec2(lean * 0.3f, hip_y), vec2(lean, shoulder_y), body_w, c.shirt});
  if (c.bones) {
    // Ribs across the chest.
    for (int i = 0; i < 3; ++i) {
      const float y = shoulder_y - 3 - 4 * static_cast<float>(i);
      const float w = (5 - static_cast<float>(i)) * (0.4f + 0.6f * std::fabs(front));
      s.push_back({vec2(lean - w, y), vec2(lean + w, y), 1.2f, c.skin});
    }
  }
  // Arms swing against the legs; raised high in the jump for joy.
  for (int k = 0; k < 2; ++k) {
    const float sgn = k == 0 ? 1.0f : -1.0f;
    const float sw = -sgn * swing;
    const vec2 sh(lean + sgn * sh_dx * 0.8f, shoulder_y);
    vec2 hand(sh.x + 9 * sw * side + sgn * 2 * std::fabs(front),
              shoulder_y - 14 + (1 - side) * std::max(sw, 0.0f) * 5);
    vec2 elbow((sh.x + hand.x) * 0.5f + sgn * std::fabs(front) * 2, (sh.y + hand.y) * 0.5f);
    if (jumping) {
      hand = vec2(sh.x + sgn * 7, shoulder_y + 14);
      elbow = vec2(sh.x + sgn * 6, shoulder_y + 6);
    } else if (!running && !c.bones) {
      // Standing: the fugitive waves.
      if (k == 0) {
        hand = vec2(sh.x + 5, shoulder_y + 10);
        elbow = vec2(sh.x + 6, shoulder_y + 2);
      }
    }
    const float ar = c.bones ? 1.3f : 2.2f;
    s.push_back({sh, elbow, ar, k == 0 ? c.skin : c.shirt * 0.85f});
    s.push_back({elbow, hand, ar, c.skin});
    s.back().fill.a = 1;
  }
  // The head; the face shows toward the camera and to the side it runs.
  const vec2 head(lean * 1.1f, head_y);
  s.push_back({head, head, 7.0f, c.bones ? c.skin : c.hair});
  if (front > -0.5f) {
    const vec2 face = head + vec2(2.2f * side, -1.2f);
    s.push_back({face, face, front > 0.5f ? 5.8f : 5.0f, c.skin});
  }
  if (front > -0.2f) {
    const float eye_dx = 2.4f * std::max(front, 0.25f);
    for (float sgn : {-1.0f, 1.0f}) {
      if (side > 0.6f && sgn < 0) continue;
      const vec2 e = head + vec2(3.2f * side + sgn * eye_dx, 0.2f);
      s.push_back({e, e, c.bones ? 1.9f : 1.1f, c.eyes});
    }
    if (c.bones) {
      // The skull's grin.
      const vec2 m = head + vec2(3.0f * side, -4.0f);
      s.push_back({m - vec2(2, 0), m + vec2(2, 0), 0.8f, c.eyes});
    }
  }
  return s;
}

// ---- the sheets ----

// Every pose of a kind, six running frames in each of five views.
void paint_sheet(eng::texture2d& sheet, figure_kind kind) {
  const int cols = 6, rows = 5;
  const palette fugitive{color::hex(0xf0c8a0),
                         color::hex(0x5a3418),
                         color::hex(0x3a78c8),
                         color::hex(0x6a4a2a),
                         color::hex(0x302018),
                         color::hex(0x181010),
                         false};
  const palette skeleton{color::hex(0xf2eede),
                         color::hex(0xf2eede),
                         color::hex(0xe6e0cc),
                         color::hex(0xe6e0cc),
                         color::hex(0xd8d0b8),
                         color::hex(0xb01810),
                         true};
  const palette& pal = kind == figure_kind::fugitive ? fugitive : skeleton;
  const color outline = kind == figure_kind::fugitive ? color::hex(0x1a1410) : color::hex(0x2a2220);
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col)
      // The texture's row 0 is its bottom; the sheet's row 0 is its top. View 0 is a figure turned the way
      // the camera root looks (the follow camera sees its back), view 4 one running toward the camera.
      paint(sheet, col * figure_cell_w, (rows - 1 - row) * figure_cell_h, pose(pal, 4 - row, col), outline);
}

}  // namespace

std::shared_ptr<eng::texture2d> figure_sheet(figure_kind kind) {
  // One sheet a kind, shared by every pooled figure of it and painted when first drawn: the pool holds
  // dozens of figures, and painting a sheet for each held up the scene's start.
  static std::shared_ptr<eng::texture2d> made[2];
  std::shared_ptr<eng::texture2d>& t = made[kind == figure_kind::fugitive ? 0 : 1];
  if (t) return t;
  const int cols = 6, rows = 5;
  t = std::make_shared<eng::texture2d>(1, 1);
  t->set_filter_mode(eng::filter_mode::point);
  t->set_wrap_mode(eng::texture_wrap::clamp);
  t->paint_when_needed(cols * figure_cell_w, rows * figure_cell_h,
                       [kind](eng::texture2d& sheet) { paint_sheet(sheet, kind); });
  return t;
}

std::shared_ptr<eng::texture2d> hostage_sheet() {
  // Five cells a look, one row each: standing, hopping, leaping, reaching out in the air, falling.
  static std::shared_ptr<eng::texture2d> t;
  if (t) return t;
  t = std::make_shared<eng::texture2d>(1, 1);
  t->set_filter_mode(eng::filter_mode::point);
  t->set_wrap_mode(eng::texture_wrap::clamp);
  t->paint_when_needed(5 * figure_cell_w, 4 * figure_cell_h, [](eng::texture2d& sheet) {
    const palette looks[3] = {
        {color::hex(0xf0c8a0), color::hex(0xe0b040), color::hex(0xd03a5a), color::hex(0xd03a5a),
         color::hex(0x502818), color::hex(0x181010), false},
        {color::hex(0xc89870), color::hex(0x2a1a10), color::hex(0x40a060), color::hex(0x40a060),
         color::hex(0x302018), color::hex(0x181010), false},
        {color::hex(0xf4d8c0), color::hex(0xb04020), color::hex(0x7050c0), color::hex(0x7050c0),
         color::hex(0x302018), color::hex(0x181010), false},
    };
    // (view row, pose column) of each of the five cells: facing the camera, then turned toward the hero.
    const int cells[5][2] = {{0, 4}, {0, 5}, {2, 5}, {2, 1}, {2, 3}};
    for (int look = 0; look < 3; ++look)
      for (int c = 0; c < 5; ++c)
        paint(sheet, c * figure_cell_w, (3 - look) * figure_cell_h,
              pose(looks[look], cells[c][0], cells[c][1]), color::hex(0x1a1410));
  });
  return t;
}

namespace {

std::shared_ptr<eng::mesh> sprite_quad() {
  // Centred on the sprite's origin, which stands 0.52 above the figure's root: the feet touch the ground.
  mesh_builder b;
  b.add(*primitives::quad(vec2(0.78f, 1.04f)), mesh_builder::trs({0, 0, 0}), color::white());
  return b.build("figure_sprite");
}

std::shared_ptr<eng::mesh> shadow_disc() {
  mesh_builder b;
  b.add(*primitives::cylinder(0.32f, 0.01f, 14), mesh_builder::trs({0, 0.02f, 0}, {0, 0, 0}, {1, 1, 0.7f}),
        color(0, 0, 0, 1));
  return b.build("figure_shadow");
}

std::shared_ptr<eng::material> figure_material(const std::shared_ptr<eng::texture2d>& sheet, color tint) {
  auto m = std::make_shared<eng::material>("transparent");
  m->set_texture("_MainTex", sheet);
  m->set_color("_TintColor", tint);
  return m;
}

eng::object* part(const char* name, eng::object* parent, bool on = true) {
  eng::object* o = eng::scene::create_object(name, parent);
  o->transform.set_local_position(vec3(0));
  o->set_active(on);
  return o;
}

struct figure_parts {
  eng::object* root;
  eng::object* sprite;
  eng::mesh_renderer* renderer;
  eng::object* shadow;
};

figure_parts figure(const char* name, eng::object* parent, figure_kind kind) {
  static const std::shared_ptr<eng::mesh> quad = sprite_quad();
  static const std::shared_ptr<eng::mesh> disc = shadow_disc();
  eng::object* root = eng::scene::create_object(name, parent);
  root->transform.set_position(game::pool::park_road);
  root->set_active(false);
  eng::object* sprite = part("sprite", root);
  sprite->transform.set_local_position(vec3(0, game::npc_scared::stand_height, 0));
  auto* r = sprite->add_component<eng::mesh_renderer>();
  r->set_mesh(quad);
  r->set_shared_material(figure_material(figure_sheet(kind), color::white()));
  eng::object* shadow = part("shadow", root);
  add_look(*shadow, disc);
  auto m = std::make_shared<eng::material>("transparent");
  m->set_color("_TintColor", color(0, 0, 0, 0.35f));
  shadow->get_component<eng::mesh_renderer>()->set_shared_material(m);
  return {root, sprite, r, shadow};
}

}  // namespace

// ---- the figures ----

game::npc_scared* build_fugitive(eng::object* parent) {
  const figure_parts f = figure("fugitive", parent, figure_kind::fugitive);
  auto* s = f.root->add_component<game::npc_scared>();
  s->mesh = f.sprite;
  s->shadow = f.shadow;
  s->RenderM = f.renderer;
  return s;
}

game::npc_skeleton* build_skeleton(eng::object* parent) {
  const figure_parts f = figure("skeleton", parent, figure_kind::skeleton);
  auto* life = f.root->add_component<game::npc_life>();
  eng::object* target = part("target", f.root);
  target->tag = game::npc_life::target_tag;
  target->transform.set_local_position(vec3(0, 0.5f, 0));
  // The death: bones and dust thrown along the blow (the skeleton turns it to the blow's heading).
  eng::object* death = part("death", f.root, false);
  death->transform.set_local_position(vec3(0, 0.5f, 0));
  auto* ps = add_burst_system(*death, color::hex(0xf0e8d0), 0.16f, 4, 0.9f, 24);
  ps->play_on_awake = true;
  ps->bursts.push_back({0, 18});
  ps->shape.type = eng::emitter_type::cone;
  ps->shape.angle = 50;
  ps->shape.radius = 0.2f;
  ps->gravity_modifier = 0.9f;
  ps->start_color = eng::min_max_color(color::hex(0xf4efe0), color::hex(0xb0a890));
  ps->duration = 1;
  auto* s = f.root->add_component<game::npc_skeleton>();
  s->skelet = f.sprite;
  s->renderM = f.renderer;
  s->shadow = f.shadow;
  s->ene_target = target;
  s->death = death;
  s->lifeC = life;
  return s;
}

void fill_figure_materials(game::levels& lv) {
  const auto fug = figure_sheet(figure_kind::fugitive);
  const auto ske = figure_sheet(figure_kind::skeleton);
  // forest, ice, desert, river, hell, air: the figures take a little of the zone's light.
  const color tints[6] = {color(1, 1, 1, 1),     color(0.88f, 0.95f, 1.05f, 1), color(1.05f, 0.98f, 0.88f, 1),
                          color(0.92f, 1, 1, 1), color(1.1f, 0.85f, 0.78f, 1),  color(1, 1, 1, 1)};
  for (std::size_t z = 0; z < lv.zone_theme.size(); ++z) {
    const color t = tints[std::min<std::size_t>(z, 5)];
    lv.zone_theme[z].forgitive = figure_material(fug, t);
    lv.zone_theme[z].skeleton = figure_material(ske, t);
  }
}

// ---- the bomb, its place and the aim arrow ----

void build_bomb_look(eng::object& o, game::bomb& b, std::shared_ptr<eng::mesh> model) {
  eng::object* m = part("model", &o);
  add_look(*m, std::move(model));
  b.MR = m->get_component<eng::mesh_renderer>();
  // The megabomb's blast: a wide glowing shell shown as it goes off.
  eng::object* mb = part("megabang", &o, false);
  add_look(*mb, [] {
    mesh_builder bb;
    bb.add(*primitives::sphere(1.6f, 14, 8), mesh_builder::trs({0, 0.4f, 0}), color::hex(0xffb040));
    return bb.build("megabang");
  }());
  auto glow = std::make_shared<eng::material>("additive");
  glow->set_color("_TintColor", color(1, 0.6f, 0.2f, 0.6f));
  mb->get_component<eng::mesh_renderer>()->set_shared_material(glow);
  b.megabang = mb;
}

void build_drop_place_icon(game::bomb_drop_place& d) {
  eng::object* i = d.ico.try_get();
  if (!i) return;
  // A round bomb sign with its fuse, lying flat over the ring (the place turns it to face the camera).
  static const std::shared_ptr<eng::texture2d> sign = [] {
    const int n = 48;
    auto t = std::make_shared<eng::texture2d>(n, n);
    t->set_filter_mode(eng::filter_mode::bilinear);
    t->set_wrap_mode(eng::texture_wrap::clamp);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / n * 2 - 1,
                    v = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
        const float r = std::sqrt(u * u + v * v);
        color px(0, 0, 0, 0);
        if (r < 1) px = color::hex(0xffd040);
        if (r < 0.86f) px = color::hex(0xff6020);
        const float bu = u + 0.08f, bv = v + 0.1f;
        if (bu * bu + bv * bv < 0.2f) px = color::hex(0x202028);
        if (std::fabs(u - 0.28f + (v - 0.45f) * 0.5f) < 0.07f && v > 0.28f && v < 0.62f)
          px = color::hex(0xe0c080);
        if ((u - 0.4f) * (u - 0.4f) + (v - 0.66f) * (v - 0.66f) < 0.012f) px = color::hex(0xfff0a0);
        t->set_pixel(x, y, px);
      }
    t->apply();
    return t;
  }();
  mesh_builder b;
  b.add(*primitives::quad(vec2(0.9f)), mesh_builder::trs({0, 0, 0}), color::white());
  add_look(*i, b.build("drop_place_icon"));
  i->transform.set_local_position(vec3(0, 0.05f, 0));
  auto m = std::make_shared<eng::material>("transparent");
  m->set_texture("_MainTex", sign);
  i->get_component<eng::mesh_renderer>()->set_shared_material(m);
}

eng::object* build_boom_arrow(eng::object* parent) {
  eng::object* arrow = eng::scene::create_object("boom_arrow", parent);
  arrow->set_active(false);
  // The fuse shaft along +x: its texture's first column is the ember, so as the offset falls the burnt
  // part creeps out from the hero's end.
  static const std::shared_ptr<eng::texture2d> fuse = [] {
    auto t = std::make_shared<eng::texture2d>(64, 4);
    t->set_filter_mode(eng::filter_mode::point);
    t->set_wrap_mode(eng::texture_wrap::clamp);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 64; ++x) {
        color c = x == 0 ? color::hex(0xff3010) : (x / 4 % 2 ? color::hex(0xfff0c0) : color::hex(0xffd060));
        t->set_pixel(x, y, c);
      }
    t->apply();
    return t;
  }();
  eng::object* shaft = part("fuse", arrow);
  mesh_builder sb;
  sb.add(*primitives::box({2.5f, 0.06f, 0.16f}), mesh_builder::trs({1.25f, 0, 0}), color::white());
  add_look(*shaft, sb.build("boom_arrow_fuse"));
  auto fm = std::make_shared<eng::material>("transparent");
  fm->set_texture("_MainTex", fuse);
  fm->set_color("_TintColor", color(1, 1, 1, 0.9f));
  shaft->get_component<eng::mesh_renderer>()->set_shared_material(fm);
  // The head: an arrowhead with the sight's ring at its point.
  eng::object* head = part("head", arrow);
  mesh_builder hb;
  hb.set_flat_shading(true);
  hb.add(*primitives::cone(0.3f, 0.6f, 8), mesh_builder::trs({0.3f, 0, 0}, {0, 0, -90}),
         color::hex(0xff4020));
  hb.add(*primitives::torus(0.5f, 0.06f, 18, 4), mesh_builder::trs({0.9f, 0, 0}), color::hex(0xfff0a0));
  hb.add(*primitives::box({0.5f, 0.04f, 0.06f}), mesh_builder::trs({0.9f, 0, 0}), color::hex(0xfff0a0));
  hb.add(*primitives::box({0.06f, 0.04f, 0.5f}), mesh_builder::trs({0.9f, 0, 0}), color::hex(0xfff0a0));
  add_look(*head, hb.build("boom_arrow_head"));
  return arrow;
}

}  // namespace content
