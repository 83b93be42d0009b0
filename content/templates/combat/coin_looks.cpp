/*
 * Paints the skull coin sheet pixel by pixel and assembles pooled coin objects that show it.
 * skull_coin_look makes one sheet and one quad, and build_coin hangs both on each coin it builds,
 * so the look is made once and passed to every call. build_coin also hands the coin component
 * pointers to its renderer, target and death burst, so those children have to exist before it
 * returns.
 */
#include "content/templates/combat/coin_looks.h"

#include <cmath>

#include "content/templates/combat/combat_looks.h"
#include "engine/fx/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/texture2d.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/combat/coin.h"
#include "game/combat/npc_life.h"
#include "game/road/pool.h"

namespace content {
namespace {

using eng::color;

struct skull_look {
  color rim, face;
};

// Sheet rows run top first (cell 1 at the top left); the texture's row 0 is its bottom.
void draw_cell(eng::texture2d& t, int cell, const skull_look& look, bool jumping) {
  const int n = coin_cell_px;
  // Here cell counts from 0: cell 5 is column 2 of the middle row and starts at pixel (96, 48),
  // while cell 8 starts at (96, 0), the bottom right.
  const int cx0 = (cell % 3) * n, cy0 = (2 - cell / 3) * n;
  const float c = 0.5f * static_cast<float>(n);
  // A jumping skull is stretched upward and opens its jaw.
  const float sy = jumping ? 1.12f : 1.0f, sx = jumping ? 0.92f : 1.0f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Dividing by the stretch makes the shape grow along that axis: the top pixel y = 47 has v =
      // 0.98 at rest, outside the rim, but 0.87 when jumping, inside it.
      const float u = (static_cast<float>(x) + 0.5f - c) / (c * sx);
      const float v = (static_cast<float>(y) + 0.5f - c) / (c * sy);
      const float r = std::sqrt(u * u + v * v);
      color px(0, 0, 0, 0);
      if (r < 0.96f) px = look.rim;
      if (r < 0.8f) {
        // The skull: a round crown above a narrower jaw.
        const bool crown = u * u + (v - 0.12f) * (v - 0.12f) < 0.36f;
        const bool jaw = std::abs(u) < 0.34f && v < -0.1f && v > (jumping ? -0.66f : -0.52f);
        px = crown || jaw ? look.face : look.rim * 0.8f;
        // Scaling the rim colour may scale its alpha too, so the disc is made opaque again here.
        px.a = 1;
        // Taking abs(u) draws both eyes from one circle, centred 0.25 either side and about 0.13
        // in radius.
        const float eu = std::abs(u) - 0.25f, ev = v - 0.08f;
        if (crown && eu * eu + ev * ev < 0.018f) px = color(0.08f, 0.05f, 0.05f, 1);  // eyes
        if (crown && std::abs(u) < 0.06f && v < -0.04f && v > -0.14f) px = color(0.15f, 0.1f, 0.1f, 1);
        // The jaw keeps u within 0.34 of the centre, so u + 1 stays positive and fmod repeats
        // evenly across it, one gap every 0.17.
        if (jaw && v < -0.3f && (jumping ? v > -0.5f : std::abs(std::fmod(u + 1, 0.17f)) < 0.03f))
          px = color(0.1f, 0.06f, 0.06f, 1);  // teeth gaps, or the open mouth
      }
      t.set_pixel(cx0 + x, cy0 + y, px);
    }
}

}  // namespace

std::shared_ptr<eng::texture2d> skull_coin_sheet() {
  auto t = std::make_shared<eng::texture2d>(3 * coin_cell_px, 3 * coin_cell_px);
  // Point sampling keeps the pixels hard and stops neighbouring cells from blending at their
  // borders.
  t->set_filter_mode(eng::filter_mode::point);
  t->set_wrap_mode(eng::texture_wrap::clamp);
  const skull_look plain[4] = {
      {color::hex(0xd0a030), color::hex(0xf4efe0)},
      {color::hex(0xb07830), color::hex(0xe8e0c8)},
      {color::hex(0xc09048), color::hex(0xfff6e6)},
      {color::hex(0x9a8a70), color::hex(0xece6d8)},
  };
  // Each skull takes an even cell at rest and the odd one after it jumping; k = 3 fills 6 and 7,
  // which leaves 8 for the gold skull.
  for (int k = 0; k < 4; ++k) {
    draw_cell(*t, 2 * k, plain[k], false);
    draw_cell(*t, 2 * k + 1, plain[k], true);
  }
  draw_cell(*t, 8, {color::hex(0xffd21a), color::hex(0xfff08a)}, false);
  t->apply();
  return t;
}

coin_look skull_coin_look() {
  eng::mesh_builder b;
  b.add(*eng::primitives::quad(eng::vec2(1.0f)), eng::mesh_builder::trs({0, 0.5f, 0}), color::white());
  return {skull_coin_sheet(), b.build("coin_sprite")};
}

game::coin* build_coin(eng::object* parent, const coin_look& look) {
  eng::object* c = eng::scene::create_object("coin", parent);
  c->transform.set_position(game::pool::park_road);
  c->set_active(false);
  c->add_component<game::npc_life>();
  auto* co = c->add_component<game::coin>();

  // The sprite first: the coin mirrors its first child at random.
  eng::object* sprite = eng::scene::create_object("sprite", c);
  sprite->transform.set_local_scale(eng::vec3(0.8f));
  sprite->transform.set_local_position(eng::vec3(0, game::coin::rest_height, 0));
  auto* r = sprite->add_component<eng::mesh_renderer>();
  r->set_mesh(look.quad);
  // Each coin gets its own material over the shared sheet, so changing one coin's material leaves
  // the others as they are.
  auto m = std::make_shared<eng::material>("transparent");
  m->set_texture("_MainTex", look.sheet);
  r->set_shared_material(m);
  co->MeshR = r;

  eng::object* target = eng::scene::create_object("target", c);
  target->tag = game::npc_life::target_tag;
  target->transform.set_local_position(eng::vec3(0));
  co->target = target;

  // Bone chips and gold dust thrown along the blow (the coin turns this to the blow's heading).
  eng::object* parts = eng::scene::create_object("parts", c);
  parts->set_active(false);
  auto* ps = add_burst_system(*parts, color::hex(0xf0e8d0), 0.18f, 4, 0.7f, 16);
  // These settings replace the defaults of add_burst_system, so they must come after it. The
  // emission rate stays 0, which leaves the burst of 12 as the only source, within the limit of
  // 16.
  ps->play_on_awake = true;
  ps->bursts.push_back({0, 12});
  ps->shape.type = eng::emitter_type::cone;
  ps->shape.angle = 45;
  ps->shape.radius = 0.15f;
  ps->gravity_modifier = 0.8f;
  ps->start_color = eng::min_max_color(color::hex(0xf4efe0), color::hex(0xffcc30));
  ps->duration = 1;
  co->parts = parts;
  return co;
}

}  // namespace content
