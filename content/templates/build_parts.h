#pragma once
// Small builders every template file uses, so each look file writes only its own shapes.

#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/road/pool.h"

namespace content::build_parts {

// A pooled object waits at the pool's parking place until a spawner wakes it.
inline eng::object* make(const std::string& name, eng::object* parent, bool on) {
  eng::object* o = eng::scene::create_object(name, parent);
  o->transform.set_position(game::pool::park_road);
  o->set_active(on);
  return o;
}

inline eng::mesh_renderer* look(eng::object& o, std::shared_ptr<eng::mesh> m,
                                std::shared_ptr<eng::material> mat) {
  auto* r = o.add_component<eng::mesh_renderer>();
  r->set_mesh(std::move(m));
  r->set_shared_material(std::move(mat));
  return r;
}

}  // namespace content::build_parts
