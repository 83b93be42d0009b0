#include "content/templates/ui/help_aids.h"

#include <memory>
#include <string>

#include "content/templates/combat/combat_looks.h"
#include "engine/anim/anim_clip.h"
#include "engine/anim/animation.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/get_string.h"
#include "game/road/pool.h"
#include "game/ui/NUI_help_arrow.h"
#include "game/ui/NUI_tap_btn.h"
#include "game/ui/help_main_control.h"

namespace content {
namespace {

using eng::color;
using eng::mesh_builder;
using eng::primitives;
using eng::vec3;

eng::object* child(const char* name, eng::object* parent, vec3 at = vec3(0)) {
  eng::object* o = eng::scene::create_object(name, parent);
  o->transform.set_local_position(at);
  return o;
}

void glow_look(eng::object& o, color tint) {
  auto m = std::make_shared<eng::material>("transparent");
  m->set_color("_TintColor", tint);
  if (auto* r = o.get_component<eng::mesh_renderer>()) r->set_shared_material(m);
}

// The arrow points along -z in its own space; the arrow's spin turns -z to straight down.
std::shared_ptr<eng::mesh> arrow_mesh() {
  mesh_builder b;
  b.set_flat_shading(true);
  const color body = color::hex(0xffc83d);
  const color rim = color::hex(0xf07a1a);
  b.add(*primitives::cone(0.45f, 0.6f, 4), mesh_builder::trs({0, 0, -0.3f}, {-90, 45, 0}, vec3(1)), rim);
  b.add(*primitives::box({0.26f, 0.26f, 0.7f}), mesh_builder::trs({0, 0, 0.35f}, vec3(0), vec3(1)), body);
  return b.build();
}

eng::object* text3d(const char* name, eng::object* parent, vec3 at, const char* key, float size) {
  eng::object* o = child(name, parent, at);
  auto* t = o->add_component<eng::text_mesh>();
  t->set_character_size(size);
  t->set_anchor(eng::text_anchor::middle_center);
  t->set_alignment(eng::text_alignment::center);
  auto* g = o->add_component<game::get_string>();
  g->ID = {key};
  return o;
}

// A ripple on the road where a tap goes: a dark dot that blinks and a ring that spreads and fades.
void tap_marker(eng::object* parent, vec3 at) {
  eng::object* m = child("tap_marker", parent, at);
  auto* tb = m->add_component<game::NUI_tap_btn>();
  eng::object* dot = child("circle", m);
  add_look(*dot, primitives::cylinder(0.22f, 0.01f, 16));
  glow_look(*dot, color(0, 0, 0, 0.35f));
  eng::object* ring = child("ring", m, {0, 0.005f, 0});
  add_look(*ring, primitives::torus(0.5f, 0.05f, 24, 4));
  glow_look(*ring, color(0, 0, 0, 0));
  tb->circle = dot;
  tb->ring = ring;
  tb->ringMR = ring->get_component<eng::mesh_renderer>();
  tb->circleAC = eng::anim_curve({{0, 0, 0, 0}, {0.15f, 1.2f, 0, 0}, {0.35f, 1, 0, 0}, {1.2f, 1, 0, 0}});
  tb->ringAC = eng::anim_curve({{0, 0.4f, 0, 0}, {1.2f, 2.2f, 0, 0}});
  tb->ringMRAC = eng::anim_curve({{0, 0, 0, 0}, {0.1f, 0.6f, 0, 0}, {1.2f, 0, 0, 0}});
}

}  // namespace

void build_world_help_aids(game::pool& p) {
  eng::object* pool_root = &p.game_object();

  // ---- the help arrow ----
  {
    eng::object* a = eng::scene::create_object("help_arrow", pool_root);
    a->transform.set_position(game::pool::park_near);
    auto* arrow = a->add_component<game::NUI_help_arrow>();
    eng::object* root = child("root", a);
    eng::object* spin = child("arrow", root);
    add_look(*spin, arrow_mesh());
    eng::object* glow = child("glow", root, {0, -0.2f, 0});
    add_look(*glow, primitives::quad({1.6f, 1.6f}));
    glow_look(*glow, color(1, 0.85f, 0.3f, 0.35f));
    arrow->root = root;
    arrow->arrow = spin;
    arrow->glow = glow;
    a->set_active(false);
    p.help_arrow = arrow;
  }

  // ---- the steering help at the tavern ----
  {
    eng::object* h = eng::scene::create_object("help_maincontrol", pool_root);
    auto* help = h->add_component<game::help_main_control>();
    // Two tap marks left and right of the start, pulsing one after the other: one tap, one turn.
    const auto mark = primitives::cylinder(0.45f, 0.02f, 20);
    auto clip = std::make_shared<eng::anim_clip>("Take 001", eng::anim_wrap::loop);
    for (int i = 0; i < 2; ++i) {
      const float z = i == 0 ? 1.6f : -1.6f;
      eng::object* src = child(i == 0 ? "tap_left" : "tap_right", h, {3.5f, 0.03f, z});
      add_look(*src, mark);
      glow_look(*src, color(1, 1, 1, 0.55f));
      const std::string path = i == 0 ? "pulse_left" : "pulse_right";
      eng::object* orig = child(path.c_str(), h);
      const float t0 = i == 0 ? 0.0f : 0.8f;
      clip->set_scale(path, {{t0, vec3(0.2f)},
                             {t0 + 0.25f, vec3(1.1f)},
                             {t0 + 0.6f, vec3(0.9f)},
                             {t0 + 0.8f, vec3(0.0f)},
                             {1.6f, vec3(0.0f)}});
      help->tap.push_back({src, orig});
      tap_marker(h, {3.5f, 0.02f, z});
    }
    clip->set_length(1.6f);
    auto* anim = h->add_component<eng::animation>();
    anim->play_automatically = false;
    anim->add_clip(clip);
    help->ANIM = anim;
    eng::object* tap_line = text3d("tap_text", h, {5.0f, 0.3f, 0}, "help_control_tap", 0.55f);
    help->TXT.push_back(tap_line);
    // The hold line hangs off the tap line, so it stands behind it (above it on screen) whatever the
    // heading the texts are turned to: 1.5 further along the ground in the texts' own tilted frame.
    eng::object* hold = text3d("hold_text", tap_line, {0, 1.23f, 0.86f}, "help_control_hold", 0.42f);
    help->TXT.push_back(hold);
    help->hold_line = hold;
    h->set_active(false);
    p.help_maincontrol = h;
  }
}

}  // namespace content
