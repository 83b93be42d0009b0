#include "content/templates/missions/lava_looks.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/sounds/sounds.h"
#include "content/templates/build_parts.h"
#include "engine/anim/anim_clip.h"
#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture2d.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/missions/mt07_lavaGO.h"
#include "game/vehicles/cor_value.h"
#include "game/vehicles/my_prts.h"
#include "game/vehicles/my_prts_emitter.h"

namespace content {
namespace {

using eng::color;
using eng::vec2;
using eng::vec3;

constexpr float piece_width = 2.7f;  // across the road; neighbours 2.5 apart overlap a little
constexpr float flow_length = 40;    // behind the front
constexpr int pieces = 11;           // from z -12.5 to 12.5

color mix(color a, color b, float t) { return a + (b - a) * t; }

std::shared_ptr<eng::texture2d> lava_texture() {
  static const auto t = [] {
    auto tex = std::make_shared<eng::texture2d>(1, 1);
    tex->paint_when_needed(64, 64, [](eng::texture2d& s) {
      const float k = 2 * 3.14159265f / 64;
      const color crust = color::hex(0x4a1006), hot = color::hex(0xff4a00), white_hot = color::hex(0xffd850);
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
          const float fx = static_cast<float>(x) * k, fy = static_cast<float>(y) * k;
          // Whole waves over the tile, so it repeats without a seam: molten cracks in a dark crust.
          const float v = std::sin(2 * fx + std::sin(3 * fy)) + std::sin(3 * fy + 1.5f * std::sin(2 * fx)) +
                          0.5f * std::sin(5 * fx + 4 * fy);
          const float crack = 1 - std::fabs(v) / 2.5f;
          const float h = crack * crack * crack;
          color c = mix(crust, hot, std::fmin(1.0f, h * 1.6f));
          if (h > 0.7f) c = mix(c, white_hot, (h - 0.7f) / 0.3f);
          s.set_pixel(x, y, c);
        }
    });
    return tex;
  }();
  return t;
}

// The flow's height at x behind its front (x 0): it rolls over at the front down to the road.
float flow_height(float x) {
  const float d = -x;
  if (d < 1.2f) return 0.03f + 0.42f * std::sin(1.3f * d);
  return 0.42f + 0.05f * std::sin(0.9f * d);
}

// A strip of flow. Its uvs are its own (-z, x) in tiles of 5, which the piece shifts by its world place
// so that the crust stays put in the world while the front moves.
std::shared_ptr<eng::mesh> piece_mesh() {
  static const auto m = [] {
    std::vector<float> xs;
    for (float d = 0; d < 1.2f; d += 0.2f) xs.push_back(-d);
    for (float d = 1.2f; d <= flow_length; d += 2) xs.push_back(-d);
    const float zs[3] = {-piece_width / 2, 0, piece_width / 2};
    std::vector<vec3> v;
    std::vector<vec2> uv;
    for (float z : zs)
      for (auto it = xs.rbegin(); it != xs.rend(); ++it) {
        const float x = *it;
        v.emplace_back(x, flow_height(x) + (z == 0 ? 0.04f : 0.0f), z);
        uv.emplace_back(-z * 0.2f, x * 0.2f);
      }
    std::vector<std::uint32_t> idx;
    const auto row = static_cast<std::uint32_t>(xs.size());
    for (std::uint32_t i = 0; i < 2; ++i)
      for (std::uint32_t j = 0; j + 1 < row; ++j) {
        const std::uint32_t a = i * row + j;
        for (std::uint32_t k : {a, a + row, a + row + 1, a, a + row + 1, a + 1}) idx.push_back(k);
      }
    auto mesh = std::make_shared<eng::mesh>("lava_piece");
    mesh->set_vertices(v);
    mesh->set_uvs(uv);
    mesh->set_indices(idx);
    mesh->recalculate_normals();
    mesh->recalculate_bounds();
    return mesh;
  }();
  return m;
}

// A molten blob: a white-hot core in an orange skin with a soft rim.
std::shared_ptr<eng::texture2d> blob_texture() {
  static const auto t = build_parts::painted(32, 32, [](float u, float v) {
    const float d = std::hypot(u - 0.5f, v - 0.5f) * 2;
    const color c = mix(color::hex(0xffe070), color::hex(0xff5a10), std::fmin(1.0f, d * 1.3f));
    return color(c.r, c.g, c.b, std::fmax(0.0f, std::fmin(1.0f, (1 - d) * 5)));
  });
  return t;
}

// Blobs spat up from one spot of the front: a burst every 0.7 s, born close, so that the sticky pull
// draws them into clumps that stretch, wobble and fall back as one. Few: the pull looks at every pair.
void add_blobs(eng::object& lava, float z) {
  eng::object* o = eng::scene::create_object("blobs", &lava);
  o->transform.set_local_position(vec3(-0.5f, 0.45f, z));
  o->transform.set_local_euler_angles(vec3(-62, 90, 0));  // the cone opens up and ahead, at the road
  auto* ps = o->add_component<eng::particle_system>();
  ps->looping = true;
  ps->play_on_awake = true;
  ps->duration = 0.7f;
  ps->emission_rate = 0;
  ps->bursts.push_back({0, 5});
  ps->simulation_space = eng::particle_space::local;  // they ride with the front
  ps->start_lifetime = eng::min_max(1.0f, 1.3f);
  ps->start_speed = eng::min_max(3.0f, 4.2f);
  ps->start_size = eng::min_max(0.24f, 0.4f);
  ps->gravity_modifier = 1;
  ps->shape.type = eng::emitter_type::cone;
  ps->shape.radius = 0.15f;
  ps->shape.angle = 14;
  ps->color_over_lifetime =
      eng::color_gradient({{0, color::white()}, {0.7f, color::white()}, {1, color(0.6f, 0.2f, 0.1f, 0)}});
  ps->set_max_particles(10);
  auto m = std::make_shared<eng::material>("transparent");
  m->set_main_texture(blob_texture());
  ps->set_shared_material(m);
  auto* stick = o->add_component<game::my_prts>();
  stick->stickiness = 0.06f;
  stick->stickiness_range = 0.25f;
  stick->hit_range = 0.25f;
  stick->repos_vel = 0.05f;
  lava.add_component<game::my_prts_emitter>()->prt = o;
}

}  // namespace

void build_lava_glow() {
  // The molten parts of every lava breathe: a slow swell and a quicker fall, again and again.
  eng::object* o = eng::scene::create_object("lava_glow");
  o->add_component<game::cor_value>();
  eng::anim_clip clip("glow", eng::anim_wrap::loop);
  clip.set_float("", "value", eng::anim_curve({{0, 0.1f, 0, 0}, {0.9f, 1, 0, 0}, {1.6f, 0.1f, 0, 0}}));
  auto* anim = o->add_component<eng::animation>();
  anim->add_clip(std::move(clip));
  anim->default_clip = "glow";
}

std::shared_ptr<eng::material> lava_glow_material() {
  auto m = std::make_shared<eng::material>("glowing");
  m->set_float("_GlowPower", 0.9f);
  return m;
}

void build_lava(game::pool& p) {
  using build_parts::make;
  eng::object* lava = make("lava_mission_lavaGO", &p.game_object(), false);
  lava->transform.set_position(game::pool::park_near);
  auto mat = lava_glow_material();
  mat->set_texture("_MainTex", lava_texture());
  for (int i = 0; i < pieces; ++i) {
    eng::object* piece = eng::scene::create_object("lava_piece_" + std::to_string(i), lava);
    piece->transform.set_local_position(vec3(0, 0, -12.5f + 2.5f * static_cast<float>(i)));
    build_parts::look(*piece, piece_mesh(), mat);
    piece->add_component<game::mt07_lavaGO>();
  }
  // Embers over the flow's first stretch.
  eng::object* embers = eng::scene::create_object("embers", lava);
  embers->transform.set_local_position(vec3(-3, 0.5f, 0));
  auto* ps = embers->add_component<eng::particle_system>();
  ps->looping = true;
  ps->play_on_awake = true;
  ps->emission_rate = 30;
  ps->start_lifetime = eng::min_max(0.6f, 1.4f);
  ps->start_speed = eng::min_max(0.5f, 1.5f);
  ps->start_size = eng::min_max(0.08f, 0.2f);
  ps->start_color = eng::min_max_color(color::hex(0xffd060), color::hex(0xff5010));
  ps->shape.type = eng::emitter_type::box;
  ps->shape.box_size = vec3(6, 0.2f, 22);
  ps->gravity_modifier = -0.15f;
  ps->set_max_particles(80);
  ps->set_shared_material(std::make_shared<eng::material>("additive"));
  for (float z : {-6.0f, 0.5f, 7.0f}) add_blobs(*lava, z);
  // The flow's rumble: looping from the lava's switch-on, silent until the mission turns it up.
  auto* loop = lava->add_component<eng::audio_source>();
  loop->loop = true;
  loop->play_on_awake = true;
  loop->set_volume(0);
  loop->set_clip(sounds::get("lava_loop"));
  p.lava_mission_lavaGO = lava;
}

}  // namespace content
