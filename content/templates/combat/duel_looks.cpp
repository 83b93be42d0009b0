#include "content/templates/combat/duel_looks.h"

#include <cmath>
#include <memory>

#include "content/templates/combat/combat_looks.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/combat/shot_place.h"

namespace content {

using eng::color;
using eng::mesh_builder;
using eng::primitives;
using eng::vec3;

namespace {

// A red ring with its cross hairs lying flat (the camera looks down on the road).
std::shared_ptr<eng::mesh> sight_mesh() {
  static const std::shared_ptr<eng::mesh> m = [] {
    mesh_builder b;
    const color red = color::hex(0xff2a2a), pale = color::hex(0xfff0d0);
    b.add(*primitives::torus(0.6f, 0.07f, 28, 6), mesh_builder::trs({0, 0, 0}), red);
    b.add(*primitives::torus(0.22f, 0.04f, 18, 4), mesh_builder::trs({0, 0, 0}), pale);
    b.add(*primitives::cylinder(0.06f, 0.02f, 10), mesh_builder::trs({0, 0, 0}), pale);
    for (int i = 0; i < 4; ++i) {
      const float a = 90.0f * static_cast<float>(i);
      const float c = std::cos(a * 3.14159265f / 180), s = std::sin(a * 3.14159265f / 180);
      b.add(*primitives::box({0.4f, 0.04f, 0.08f}), mesh_builder::trs({0.66f * c, 0, 0.66f * s}, {0, -a, 0}),
            red);
    }
    return b.build("shot_sight");
  }();
  return m;
}

// Unlit, so it reads the same over sunlit and shaded road.
void sight_look(eng::object& o) {
  add_look(o, sight_mesh());
  static const auto m = std::make_shared<eng::material>("unlit");
  o.get_component<eng::mesh_renderer>()->set_shared_material(m);
}

}  // namespace

eng::object* build_shot_sight(eng::object* parent) {
  eng::object* sight = eng::scene::create_object("shot_target", parent);
  sight->set_active(false);
  sight_look(*sight);
  return sight;
}

void dress_shot_place(game::shot_place& s) {
  // The sight pops out a little oversized, settles, and narrows as the aim runs out.
  s.shot_line = eng::anim_curve::from_points({{0, 0}, {0.06f, 1.35f}, {0.14f, 1}, {0.85f, 1}, {1, 0.55f}});
  // The place carries the sight's sign over its ring.
  eng::object* ico = eng::scene::create_object("ico", &s.game_object());
  sight_look(*ico);
  ico->transform.set_local_position(vec3(0, 0.05f, 0));
  ico->transform.set_local_scale(vec3(0.8f));
}

}  // namespace content
