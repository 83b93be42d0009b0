// Index: helpers / hangar / bomber / air bombs, women and bullets / sky panels / air mine
#include "content/templates/combat/flight_looks.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/templates/build_parts.h"
#include "content/templates/combat/combat_looks.h"
#include "content/templates/ui/ui_looks.h"
#include "engine/audio/audio_source.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "game/combat/air_bomb.h"
#include "game/combat/airbomb_controller.h"
#include "game/combat/bullet.h"
#include "game/combat/npc_falling_woman.h"
#include "game/combat/npc_life.h"
#include "game/combat/plane_enemy.h"
#include "game/combat/planeshot_controller.h"
#include "game/missions/angar.h"
#include "game/road/pool.h"

namespace content {
namespace {

using build_parts::make;
using eng::color;
using eng::mesh_builder;
using eng::primitives;
using eng::vec3;

eng::object* child(eng::object* parent, const std::string& name, vec3 at) {
  eng::object* o = eng::scene::create_object(name, parent);
  o->transform.set_local_position(at);
  return o;
}

// Round particles: a white disc with a darker rim, tinted by each particle's colour.
std::shared_ptr<eng::material> disc_material(const char* shader) {
  static const auto tex = disc_texture(32, color::white(), color(0.55f, 0.55f, 0.55f, 1), 3);
  auto m = std::make_shared<eng::material>(shader);
  m->set_texture("_MainTex", tex);
  return m;
}

mesh_builder flat() {
  mesh_builder b;
  b.set_flat_shading(true);
  return b;
}

// ---- hangar ----

// A hall open at both ends along x (the road runs through it), a curved roof of slats open along its ridge,
// two flag poles by the entrance and a windsock on a mast.
void build_hangar(game::pool& p, eng::object* root) {
  eng::object* h = make("angar", root, false);
  const color wall = color::hex(0x8d979e), roof = color::hex(0x6f7a84), trim = color::hex(0xd8c040),
              dark = color::hex(0x3a3f46);
  mesh_builder b = flat();
  for (float z : {-2.6f, 2.6f}) {
    b.add(*primitives::box({6, 2.2f, 0.2f}), mesh_builder::trs({0, 1.1f, z}), wall);
    b.add(*primitives::box({6.1f, 0.2f, 0.25f}), mesh_builder::trs({0, 2.25f, z}), trim);
  }
  // The ridge is left open between ribs: the camera looks down through it at the hero passing inside.
  for (int i = 0; i < 7; ++i) {
    if (i >= 2 && i <= 4) continue;
    const float a = -60 + 20 * static_cast<float>(i);
    const float s = std::sin(a * 0.01745f), c = std::cos(a * 0.01745f);
    b.add(*primitives::box({6.2f, 0.15f, 1.0f}),
          mesh_builder::trs({0, 2.2f + 1.0f * c, 2.6f * s}, {-a, 0, 0}), i % 2 == 0 ? roof : wall);
  }
  for (float x : {-3.0f, 0.0f, 3.0f})
    b.add(*primitives::box({0.12f, 0.12f, 2.8f}), mesh_builder::trs({x, 3.12f, 0}), wall);
  for (float z : {-1.2f, 1.2f})
    b.add(*primitives::box({0.1f, 0.02f, 0.15f}), mesh_builder::trs({3.2f, 0.01f, z}), trim);
  b.add(*primitives::box({8, 0.02f, 0.3f}), mesh_builder::trs({0, 0.01f, 0}), color::hex(0xf0f0e8));
  add_look(*h, b.build("angar"));
  auto* an = h->add_component<game::angar>();

  // The arrow lies on the road and slides out of the hall on a hangar turned round.
  eng::object* arrow = make("arrow", h, false);
  {
    mesh_builder a = flat();
    a.add(*primitives::box({0.9f, 0.02f, 0.3f}), mesh_builder::trs({-0.3f, 0, 0}), trim);
    a.add(*primitives::wedge({0.6f, 0.02f, 0.7f}), mesh_builder::trs({0.35f, 0, 0}, {0, 90, 0}), trim);
    add_look(*arrow, a.build("angar_arrow"));
  }
  an->arrow = arrow;

  // Flags: each cloth hangs off its pole top; the hangar turns it about the pole with the wind.
  const color flag_colors[] = {color::hex(0xd03028), color::hex(0x2a6ad0)};
  for (int i = 0; i < 2; ++i) {
    const float z = i == 0 ? 3.4f : -3.4f;
    eng::object* pole = child(h, "flag_pole", {3.4f, 0, z});
    mesh_builder pm = flat();
    pm.add(*primitives::cylinder(0.05f, 3.2f, 6), mesh_builder::trs({0, 1.6f, 0}), dark);
    add_look(*pole, pm.build());
    eng::object* flag = child(pole, "flag", {0, 3.0f, 0});
    mesh_builder fm = flat();
    fm.add(*primitives::box({0.9f, 0.55f, 0.03f}), mesh_builder::trs({0.45f, 0, 0.28f}), flag_colors[i]);
    add_look(*flag, fm.build());
    an->flags.push_back(flag);
  }
  // The windsock: a mast and three cone segments, each hung off the one before.
  eng::object* mast = child(h, "sock_mast", {-2.5f, 0, 3.6f});
  {
    mesh_builder mm = flat();
    mm.add(*primitives::cylinder(0.05f, 3.6f, 6), mesh_builder::trs({0, 1.8f, 0}), dark);
    add_look(*mast, mm.build());
  }
  eng::object* parent = child(mast, "sock_root", {0, 3.5f, 0});
  for (int i = 0; i < 3; ++i) {
    eng::object* seg = child(parent, "sock", i == 0 ? vec3(0) : vec3(0, 0.35f, 0));
    mesh_builder sm = flat();
    sm.add(*primitives::cylinder(0.17f - 0.03f * static_cast<float>(i), 0.35f, 8),
           mesh_builder::trs({0, 0.175f, 0}), i % 2 == 0 ? color::hex(0xff7a20) : color::hex(0xf4f0e6));
    add_look(*seg, sm.build());
    an->Socks.push_back({seg, vec3(0)});
    parent = seg;
  }
  an->reflect = make("angar_reflection", root, true);
  p.flight_mission_angar = an;
}

// ---- bomber ----

// Engine slots across the wing, left to right: the level shows 1 and 4, or 0, 2, 3 and 5, or all six.
constexpr float kEngineZ[6] = {-2.7f, -1.9f, -1.05f, 1.05f, 1.9f, 2.7f};

void build_bomber(game::pool& p, eng::object* root) {
  eng::object* e = make("ene_plane", root, false);
  auto* pe = e->add_component<game::plane_enemy>();
  // Child 0: the bombing run's stream of small bombs falling under the fuselage.
  eng::object* drop = child(e, "bomb_run", {-0.3f, -0.3f, 0});
  auto* dps = add_burst_system(*drop, color::hex(0x2a2a30), 0.35f, 0.5f, 1.2f, 40);
  dps->looping = true;
  dps->play_on_awake = true;
  dps->gravity_modifier = 1;
  dps->emission_rate = 0;

  const color body = color::hex(0x4a5a3a), belly = color::hex(0x8a9a78), dark = color::hex(0x262a22),
              mark = color::hex(0xc02020);
  mesh_builder b = flat();
  b.add(*primitives::capsule(0.45f, 4.2f, 10, 3), mesh_builder::trs({0, 0, 0}, {0, 0, 90}), body);
  b.add(*primitives::box({1.1f, 0.12f, 6.6f}), mesh_builder::trs({0.2f, -0.05f, 0}), body);
  b.add(*primitives::box({0.6f, 0.08f, 2.2f}), mesh_builder::trs({-1.9f, 0.1f, 0}), body);
  b.add(*primitives::box({0.6f, 0.9f, 0.08f}), mesh_builder::trs({-1.95f, 0.5f, 0}, {0, 0, -20}), body);
  b.add(*primitives::box({3.0f, 0.2f, 0.6f}), mesh_builder::trs({0, -0.35f, 0}), belly);
  b.add(*primitives::box({0.45f, 0.25f, 0.5f}), mesh_builder::trs({1.55f, 0.3f, 0}),
        color::hex(0x90c8e8, 0.8f));
  for (float z : {-2.9f, 2.9f})
    b.add(*primitives::cylinder(0.28f, 0.03f, 10), mesh_builder::trs({0.2f, 0.03f, z}), mark);
  add_look(*e, b.build("bomber"));

  for (std::size_t i = 0; i < 6; ++i) {
    game::plane_enemy::_engine& en = pe->engines[i];
    eng::object* g = child(e, "engine", {0.45f, -0.05f, kEngineZ[i]});
    g->add_component<game::npc_life>();
    mesh_builder em = flat();
    em.add(*primitives::capsule(0.17f, 0.9f, 8, 2), mesh_builder::trs({0, 0, 0}, {0, 0, 90}), belly);
    em.add(*primitives::cone(0.12f, 0.2f, 8), mesh_builder::trs({0.5f, 0, 0}, {0, 0, -90}), dark);
    add_look(*g, em.build("bomber_engine"));
    en.MR = g->get_component<eng::mesh_renderer>();
    eng::object* v = child(g, "propeller", {0.62f, 0, 0});
    v->tag = "Untagged";
    mesh_builder vm = flat();
    vm.add(*primitives::box({0.08f, 0.75f, 0.03f}), mesh_builder::trs({0, 0, 0}), dark);
    vm.add(*primitives::box({0.75f, 0.08f, 0.03f}), mesh_builder::trs({0, 0, 0}), dark);
    add_look(*v, vm.build("bomber_propeller"));
    eng::object* smoke = child(g, "smoke", {-0.2f, 0.1f, 0});
    auto* sps = add_burst_system(*smoke, color::hex(0x3a3634), 0.6f, 1.0f, 1.4f, 60);
    sps->looping = true;
    sps->play_on_awake = true;
    sps->gravity_modifier = -0.1f;
    sps->emission_rate = 0;
    en.en_GO = g;
    en.vint = v;
    en.PS = sps;
  }

  // The turret on the spine, its barrel along the turret's local y (scaled by the raise).
  eng::object* t = child(e, "turrel", {0.3f, 0.45f, 0});
  {
    mesh_builder tm = flat();
    tm.add(*primitives::sphere(0.22f, 10, 5), mesh_builder::trs({0, 0, 0}), dark);
    add_look(*t, tm.build("bomber_turret"));
  }
  eng::object* c = child(t, "canon", {0, 0, 0});
  {
    mesh_builder cm = flat();
    cm.add(*primitives::cylinder(0.05f, 0.7f, 6), mesh_builder::trs({0, 0.35f, 0}), dark);
    add_look(*c, cm.build("bomber_canon"));
  }
  // Shells: glowing balls from the turret; the bomber turns each toward the hero as it fires.
  eng::object* shells = child(e, "shells", {0.3f, 0.5f, 0});
  auto* cps = add_burst_system(*shells, color::hex(0xff5020), 0.45f, 9, 2.5f, 24);
  cps->start_speed = eng::min_max(9);
  cps->start_lifetime = eng::min_max(2.5f);
  cps->gravity_modifier = 0;
  cps->shape.type = eng::emitter_type::point;
  cps->set_shared_material(disc_material("additive"));
  auto* psc = shells->add_component<game::planeshot_controller>();
  psc->PS = cps;
  pe->turrel = t;
  pe->canon = c;
  pe->canonPS = cps;
  auto* drone = e->add_component<eng::audio_source>();
  drone->loop = true;
  drone->play_on_awake = true;
  pe->ASplaneLoop = drone;
  p.ene_plane = e;
  p.ene_plane_S = pe;
}

// ---- air bombs, women and bullets ----

void build_air_hazards(game::pool& p, eng::object* root) {
  // Air bombs hang where they are dropped, swelling as the hero flies into them.
  eng::object* ab = make("air_bombs", root, false);
  auto* aps = add_burst_system(*ab, color::hex(0x202024), 0.9f, 0, 5, 24);
  aps->start_size = eng::min_max(0.9f);
  aps->start_lifetime = eng::min_max(5);
  aps->gravity_modifier = 0;
  aps->shape.type = eng::emitter_type::point;
  aps->start_color = eng::min_max_color(color::hex(0x2a2a30), color::hex(0x50302a));
  aps->size_over_lifetime = eng::anim_curve({{0, 0.3f, 0, 0}, {0.1f, 1, 0, 0}, {1, 1, 0, 0}});
  aps->set_shared_material(disc_material("transparent"));
  ab->add_component<game::airbomb_controller>()->PS = aps;
  p.air_bombs = aps;
  p.air_mine = &air_mine_template();

  // Women fall slowly (their skirts for parachutes) from the drop point.
  eng::object* fw = make("falling_woman", root, false);
  auto* wps = add_burst_system(*fw, color::hex(0xff80b0), 0.7f, 0, 3.5f, 40);
  wps->start_size = eng::min_max(0.7f);
  wps->start_lifetime = eng::min_max(3.5f);
  wps->start_speed = eng::min_max(0);
  wps->gravity_modifier = 0.05f;
  wps->shape.type = eng::emitter_type::point;
  wps->start_color = eng::min_max_color(color::hex(0xff80b0), color::hex(0xffd080));
  wps->set_shared_material(disc_material("transparent"));
  fw->add_component<game::npc_falling_woman>()->PS = wps;
  p.falling_woman = wps;

  // The hero plane's bullets: yellow streaks along their x.
  eng::object* shot_root = make("plane_shot_root", root, true);
  shot_root->transform.set_position(vec3(0));
  mesh_builder bm = flat();
  bm.add(*primitives::box({0.5f, 0.05f, 0.05f}), mesh_builder::trs({0, 0, 0}), color::hex(0xfff080));
  const auto streak = bm.build("plane_bullet");
  for (int i = 0; i < 16; ++i) {
    eng::object* s = make("plane_bullet", shot_root, false);
    add_look(*s, streak);
    auto* bu = s->add_component<game::bullet>();
    bu->plane = true;
    // 0.75 s of flight: about 19 units, past the bomber that waits 4 to 10 ahead.
    bu->life_speed = 1;
    p.plane_shot_trail.push_back(s);
  }
  p.plane_shot_root = shot_root;
}

}  // namespace

// ---- sky panels ----

void build_sky_panels(game::pool& p, eng::object* camera_root) {
  for (int i = 0; i < 2; ++i) {
    eng::object* s = make(i == 0 ? "skyL" : "skyR", camera_root, false);
    s->transform.set_local_position(vec3(8.37f, 13.07f, i == 0 ? 15.6f : -15.6f));
    // In the rig's frame x is depth and y is up the screen: the bank hangs from its point down the side of
    // the view, so a wide screen (which shows less height than a phone's) still sees it slide in.
    mesh_builder b = flat();
    const float side = i == 0 ? 1.0f : -1.0f;
    for (int k = 0; k < 8; ++k) {
      const float y = -12 + 1.8f * static_cast<float>(k);
      const float z = side * (0.6f * static_cast<float>(k % 3) - 0.6f);
      b.add(*primitives::sphere(1.9f + 0.35f * static_cast<float>(k % 3), 10, 5),
            mesh_builder::trs({0, y, z}, {0, 0, 0}, {0.4f, 1, 1.2f}),
            k % 2 == 0 ? color::hex(0xf4f8ff) : color::hex(0xe2ecf8));
    }
    add_look(*s, b.build(i == 0 ? "sky_left" : "sky_right"));
    (i == 0 ? p.skyL : p.skyR) = s;
  }
}

void build_flight_actors(game::pool& p) {
  eng::object* root = &p.game_object();
  build_hangar(p, root);
  build_bomber(p, root);
  build_air_hazards(p, root);
}

// ---- air mine ----

const eng::prefab& air_mine_template() {
  static const eng::prefab tpl("air_mine", [](eng::object& o) {
    o.add_component<game::npc_life>()->life = 3;
    o.add_component<game::air_bomb>();
    eng::object* body = child(&o, "mine", {0, 0.5f, 0});
    body->tag = game::npc_life::target_tag;
    mesh_builder b = flat();
    b.add(*primitives::sphere(0.4f, 10, 6), mesh_builder::trs({0, 0, 0}), color::hex(0x30343a));
    for (vec3 d :
         {vec3(1, 0, 0), vec3(-1, 0, 0), vec3(0, 1, 0), vec3(0, -1, 0), vec3(0, 0, 1), vec3(0, 0, -1)})
      b.add(*primitives::cone(0.08f, 0.2f, 6), mesh_builder::trs(0.45f * d), color::hex(0xc0a030));
    add_look(*body, b.build("air_mine"));
  });
  return tpl;
}

}  // namespace content
