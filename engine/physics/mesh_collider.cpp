/*
 * Turns shared triangle data into Bullet shapes and answers ray, sweep and overlap queries against
 * the triangles themselves. make_shape builds a triangle tree, and bvh_ points at it whether the
 * base class or query_bvh_ owns it. A query fills a small callback struct, the tree hands it
 * candidate triangles, and the struct runs the exact test and keeps the nearest. Without a tree
 * every query misses.
 */
#include "engine/physics/mesh_collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/shape_math.h"
#include "engine/scene/object.h"

namespace eng {
namespace {

vec3 to_vec(const btVector3& v) { return vec3(v.x(), v.y(), v.z()); }
btVector3 to_bt(vec3 v) { return btVector3(v.x, v.y, v.z); }

// Walks the triangles Bullet's tree hands over and keeps the closest answer.
struct ray_walk : btTriangleCallback {
  vec3 o, d;
  // Starts at the cast's max distance and shrinks to each accepted hit, so it is the limit for the
  // triangles that follow.
  float best;
  shape_hit* out;
  bool hit = false;
  void processTriangle(btVector3* tri, int, int) override {
    float t;
    vec3 n;
    if (shape_math::ray_triangle(o, d, to_vec(tri[0]), to_vec(tri[1]), to_vec(tri[2]), best, t, n)) {
      best = t;
      hit = true;
      out->point = o + d * t;
      out->normal = n;
      out->distance = t;
    }
  }
};

struct sweep_walk : btTriangleCallback {
  vec3 o, d;
  float r, best;
  shape_hit* out;
  bool hit = false;
  void processTriangle(btVector3* tri, int, int) override {
    float t;
    vec3 p, n;
    if (shape_math::sweep_triangle(o, r, d, to_vec(tri[0]), to_vec(tri[1]), to_vec(tri[2]), best, t, p, n)) {
      best = t;
      hit = true;
      // The touch point comes from the triangle test, since o + d * t is only the sphere's centre
      // at impact.
      out->point = p;
      out->normal = n;
      out->distance = t;
    }
  }
};

struct overlap_walk : btTriangleCallback {
  vec3 c;
  float best_sq;
  vec3 closest{0};
  bool hit = false;
  void processTriangle(btVector3* tri, int, int) override {
    const vec3 q = shape_math::closest_on_triangle(c, to_vec(tri[0]), to_vec(tri[1]), to_vec(tri[2]));
    const vec3 dd = c - q;
    const float sq = glm::dot(dd, dd);
    // The <= lets a sphere that just touches count: radius 2 starts best_sq at 4, a triangle 2
    // away gives 4 and hits, and one 1 away then lowers it to 1.
    if (sq <= best_sq) {
      best_sq = sq;
      closest = q;
      hit = true;
    }
  }
};

}  // namespace

// Defined here because the header only forward-declares the Bullet types its unique_ptrs delete.
mesh_collider::mesh_collider() = default;
mesh_collider::~mesh_collider() = default;

void mesh_collider::set_mesh(std::shared_ptr<const mesh_data> data) {
  data_ = std::move(data);
  shape_changed();
}

void mesh_collider::set_mesh(const std::vector<vec3>& positions, const std::vector<std::uint32_t>& indices) {
  auto d = std::make_shared<mesh_data>();
  d->positions = positions;
  d->indices = indices;
  set_mesh(std::move(d));
}

std::unique_ptr<btCollisionShape> mesh_collider::make_shape(vec3 lossy_scale, bool convex) {
  // The tree reads through arrays_, so it goes first. Clearing everything up front leaves no stale
  // tree or box behind an early return.
  bvh_ = nullptr;
  query_bvh_.reset();
  arrays_.reset();
  box_ = eng::bounds();
  if (!data_) return nullptr;
  const auto& pos = data_->positions;
  const auto& idx = data_->indices;
  const char* fault = nullptr;
  if (idx.size() < 3 || pos.empty())
    fault = "has no triangles";
  else if (idx.size() % 3 != 0)
    fault = "has an index count that is not a multiple of 3";
  else
    for (std::uint32_t i : idx)
      if (i >= pos.size()) {
        fault = "has an index past its positions";
        break;
      }
  if (fault) {
    log::warning("mesh_collider on '" + game_object().name + "' " + fault + "; it collides with nothing");
    return nullptr;
  }

  // Bullet keeps these pointers instead of copying the arrays, so data_ must stay alive and
  // unchanged while the tree is in use.
  btIndexedMesh m;
  m.m_numTriangles = static_cast<int>(idx.size() / 3);
  m.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(idx.data());
  m.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
  m.m_numVertices = static_cast<int>(pos.size());
  m.m_vertexBase = reinterpret_cast<const unsigned char*>(pos.data());
  m.m_vertexStride = sizeof(vec3);
  m.m_indexType = PHY_INTEGER;
  m.m_vertexType = PHY_FLOAT;
  arrays_ = std::make_unique<btTriangleIndexVertexArray>();
  arrays_->addIndexedMesh(m, PHY_INTEGER);
  arrays_->setScaling(to_bt(lossy_scale));
  auto bvh = std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true, true);
  bvh_ = bvh.get();

  vec3 lo(1e30f), hi(-1e30f);
  // Scaling before min and max keeps the box ordered under a negative scale: x of 1 and 3 at scale
  // -2 gives -6 to -2.
  for (vec3 p : pos) {
    lo = glm::min(lo, p * lossy_scale);
    hi = glm::max(hi, p * lossy_scale);
  }
  box_ = eng::bounds::from_min_max(lo, hi);

  if (!convex) return bvh;
  // The caller gets the hull, so the tree needs an owner here; the move leaves bvh_ valid.
  query_bvh_ = std::move(bvh);
  auto hull = std::make_unique<btConvexHullShape>();
  for (vec3 p : pos) hull->addPoint(to_bt(p * lossy_scale), false);
  hull->recalcLocalAabb();
  return hull;
}

bool mesh_collider::local_ray(vec3 o, vec3 d, float max_distance, shape_hit& out) const {
  if (!bvh_) return false;
  ray_walk w;
  w.o = o;
  w.d = d;
  w.best = max_distance;
  w.out = &out;
  bvh_->performRaycast(&w, to_bt(o), to_bt(o + d * max_distance));
  return w.hit;
}

bool mesh_collider::local_sweep(vec3 o, float radius, vec3 d, float max_distance, shape_hit& out) const {
  if (!bvh_) return false;
  sweep_walk w;
  w.o = o;
  w.d = d;
  w.r = radius;
  w.best = max_distance;
  w.out = &out;
  const btVector3 e(radius, radius, radius);
  // The box of half-size radius widens the tree walk, so triangles beside the centre's path are
  // tested too.
  bvh_->performConvexcast(&w, to_bt(o), to_bt(o + d * max_distance), -e, e);
  return w.hit;
}

bool mesh_collider::local_overlap(vec3 c, float radius, vec3& closest) const {
  if (!bvh_) return false;
  overlap_walk w;
  w.c = c;
  w.best_sq = radius * radius;
  const btVector3 e(radius, radius, radius);
  bvh_->processAllTriangles(&w, to_bt(c) - e, to_bt(c) + e);
  if (w.hit) closest = w.closest;
  return w.hit;
}

}  // namespace eng
