#pragma once
// Small builders every template file uses, so each look file writes only its own shapes.

#include <memory>
#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture2d.h"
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

// A texture painted once by a function of the pixel's centre in uv (0..1 each way).
template <class F>
std::shared_ptr<eng::texture2d> painted(int w, int h, F colour_at) {
  auto tex = std::make_shared<eng::texture2d>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      tex->set_pixel(x, y,
                     colour_at((static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                               (static_cast<float>(y) + 0.5f) / static_cast<float>(h)));
  tex->apply();
  return tex;
}

}  // namespace content::build_parts
