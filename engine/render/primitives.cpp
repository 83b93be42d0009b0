#include "engine/render/primitives.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/mathf.h"

namespace eng {
namespace {

// Accumulates one shape. Triangles are turned to the engine's winding from the vertex normals, so each
// shape only has to say which corners belong together.
struct geo {
  std::vector<vec3> v, n;
  std::vector<vec2> uv;
  std::vector<std::uint32_t> idx;

  std::uint32_t vert(vec3 p, vec3 normal, vec2 t) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(t);
    return static_cast<std::uint32_t>(v.size() - 1);
  }
  void tri(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    vec3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
    if (glm::dot(face, face) < 1e-14f) return;  // degenerate (a pole, a cone's tip)
    if (glm::dot(face, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
    idx.push_back(a);
    idx.push_back(b);
    idx.push_back(c);
  }
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    tri(a, b, c);
    tri(a, c, d);
  }
  // Four corners of one flat face, in order around it.
  void face(vec3 a, vec3 b, vec3 c, vec3 d, vec3 normal) {
    std::uint32_t i = vert(a, normal, {0, 0});
    vert(b, normal, {0, 1});
    vert(c, normal, {1, 1});
    vert(d, normal, {1, 0});
    quad(i, i + 1, i + 2, i + 3);
  }
  std::shared_ptr<mesh> done(const char* name) {
    auto m = std::make_shared<mesh>(name);
    m->set_vertices(v);
    m->set_normals(n);
    m->set_uvs(uv);
    m->set_colors(std::vector<color>(v.size(), color::white()));
    m->set_indices(idx);
    return m;
  }

  // Revolves a profile (radius, height, normal in the radius/height plane, v) around the y axis.
  struct profile_point {
    float r, y, nr, ny, tv;
  };
  void lathe(const std::vector<profile_point>& prof, int segments) {
    const std::uint32_t base = static_cast<std::uint32_t>(v.size());
    const std::uint32_t row = static_cast<std::uint32_t>(segments + 1);
    for (const auto& p : prof)
      for (int j = 0; j <= segments; ++j) {
        float th = 2.0f * mathf::pi * static_cast<float>(j) / static_cast<float>(segments);
        float s = std::sin(th), c = std::cos(th);
        vert({p.r * s, p.y, p.r * c}, mathf::normalized(vec3(p.nr * s, p.ny, p.nr * c)),
             {static_cast<float>(j) / static_cast<float>(segments), p.tv});
      }
    for (std::size_t i = 0; i + 1 < prof.size(); ++i)
      for (std::uint32_t j = 0; j < row - 1; ++j) {
        std::uint32_t a = base + static_cast<std::uint32_t>(i) * row + j;
        std::uint32_t b = a + row;
        quad(a, b, b + 1, a + 1);
      }
  }
  // A flat disc at height y facing up (+1) or down (-1).
  void cap(float radius, float y, float facing, int segments) {
    vec3 nrm(0, facing, 0);
    std::uint32_t centre = vert({0, y, 0}, nrm, {0.5f, 0.5f});
    for (int j = 0; j <= segments; ++j) {
      float th = 2.0f * mathf::pi * static_cast<float>(j) / static_cast<float>(segments);
      vert({radius * std::sin(th), y, radius * std::cos(th)}, nrm,
           {0.5f + 0.5f * std::sin(th), 0.5f + 0.5f * std::cos(th)});
    }
    for (int j = 0; j < segments; ++j)
      tri(centre, centre + 1 + static_cast<std::uint32_t>(j), centre + 2 + static_cast<std::uint32_t>(j));
  }
};

int at_least(int v, int lo, const char* what) {
  if (v >= lo) return v;
  log::warning(std::string("primitives: ") + what + " raised to " + std::to_string(lo));
  return lo;
}

float positive(float v, const char* what) {
  if (v >= 0) return v;
  log::warning(std::string("primitives: negative ") + what + " taken as positive");
  return -v;
}

vec3 positive(vec3 v) {
  if (v.x >= 0 && v.y >= 0 && v.z >= 0) return v;
  log::warning("primitives: negative size taken as positive");
  return glm::abs(v);
}

}  // namespace

std::shared_ptr<mesh> primitives::box(vec3 size) {
  vec3 h = positive(size) * 0.5f;
  geo g;
  g.face({-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}, {0, 0, -1});
  g.face({h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, {0, 0, 1});
  g.face({-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z}, {-1, 0, 0});
  g.face({h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z}, {1, 0, 0});
  g.face({-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z}, {0, 1, 0});
  g.face({-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {0, -1, 0});
  return g.done("box");
}

std::shared_ptr<mesh> primitives::cylinder(float radius, float height, int segments) {
  radius = positive(radius, "radius");
  float hh = positive(height, "height") * 0.5f;
  segments = at_least(segments, 3, "segments");
  geo g;
  g.lathe({{radius, -hh, 1, 0, 0}, {radius, hh, 1, 0, 1}}, segments);
  g.cap(radius, hh, 1, segments);
  g.cap(radius, -hh, -1, segments);
  return g.done("cylinder");
}

std::shared_ptr<mesh> primitives::cone(float radius, float height, int segments) {
  radius = positive(radius, "radius");
  height = positive(height, "height");
  segments = at_least(segments, 3, "segments");
  float hh = height * 0.5f;
  // The side's normal leans up by the slope.
  float len = std::sqrt(radius * radius + height * height);
  float nr = len > 0 ? height / len : 1, ny = len > 0 ? radius / len : 0;
  geo g;
  g.lathe({{radius, -hh, nr, ny, 0}, {0, hh, nr, ny, 1}}, segments);
  g.cap(radius, -hh, -1, segments);
  return g.done("cone");
}

std::shared_ptr<mesh> primitives::sphere(float radius, int segments, int rings) {
  radius = positive(radius, "radius");
  segments = at_least(segments, 3, "segments");
  rings = at_least(rings, 2, "rings");
  std::vector<geo::profile_point> prof;
  for (int i = 0; i <= rings; ++i) {
    float phi = mathf::pi * static_cast<float>(i) / static_cast<float>(rings);
    float s = std::sin(phi), c = std::cos(phi);
    prof.push_back({radius * s, radius * c, s, c, 1.0f - static_cast<float>(i) / static_cast<float>(rings)});
  }
  geo g;
  g.lathe(prof, segments);
  return g.done("sphere");
}

std::shared_ptr<mesh> primitives::capsule(float radius, float height, int segments, int rings) {
  radius = positive(radius, "radius");
  height = positive(height, "height");
  segments = at_least(segments, 3, "segments");
  rings = at_least(rings, 1, "rings");
  if (height < 2 * radius) height = 2 * radius;
  const float half_mid = height * 0.5f - radius;
  std::vector<geo::profile_point> prof;
  auto ring = [&](int k, float off) {
    float phi = 0.5f * mathf::pi * static_cast<float>(k) / static_cast<float>(rings);
    float s = std::sin(phi), c = std::cos(phi);
    float y = radius * c + off;
    prof.push_back({radius * s, y, s, c, height > 0 ? (y + height * 0.5f) / height : 0});
  };
  // The top cap down to its equator, then the bottom cap from its equator: the two equators make the side.
  for (int k = 0; k <= rings; ++k) ring(k, half_mid);
  for (int k = rings; k <= 2 * rings; ++k) ring(k, -half_mid);
  geo g;
  g.lathe(prof, segments);
  return g.done("capsule");
}

std::shared_ptr<mesh> primitives::plane(vec2 size, int segments_x, int segments_z) {
  size = glm::abs(size);
  segments_x = at_least(segments_x, 1, "segments");
  segments_z = at_least(segments_z, 1, "segments");
  geo g;
  for (int i = 0; i <= segments_z; ++i)
    for (int j = 0; j <= segments_x; ++j) {
      float u = static_cast<float>(j) / static_cast<float>(segments_x);
      float t = static_cast<float>(i) / static_cast<float>(segments_z);
      g.vert({(u - 0.5f) * size.x, 0, (t - 0.5f) * size.y}, {0, 1, 0}, {u, t});
    }
  const std::uint32_t row = static_cast<std::uint32_t>(segments_x + 1);
  for (int i = 0; i < segments_z; ++i)
    for (int j = 0; j < segments_x; ++j) {
      std::uint32_t a = static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
      g.quad(a, a + row, a + row + 1, a + 1);
    }
  return g.done("plane");
}

std::shared_ptr<mesh> primitives::quad(vec2 size) {
  vec2 h = glm::abs(size) * 0.5f;
  geo g;
  std::uint32_t a = g.vert({-h.x, -h.y, 0}, {0, 0, -1}, {0, 0});
  g.vert({-h.x, h.y, 0}, {0, 0, -1}, {0, 1});
  g.vert({h.x, h.y, 0}, {0, 0, -1}, {1, 1});
  g.vert({h.x, -h.y, 0}, {0, 0, -1}, {1, 0});
  g.quad(a, a + 1, a + 2, a + 3);
  return g.done("quad");
}

std::shared_ptr<mesh> primitives::wedge(vec3 size) {
  vec3 h = positive(size) * 0.5f;
  geo g;
  // Bottom and back.
  g.face({-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {0, -1, 0});
  g.face({h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z}, {0, 0, 1});
  // The slope.
  vec3 slope = mathf::normalized(vec3(0, 2 * h.z, -2 * h.y));
  g.face({-h.x, -h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, -h.y, -h.z}, slope);
  // Two side triangles.
  for (float sx : {-1.0f, 1.0f}) {
    vec3 nrm(sx, 0, 0);
    std::uint32_t a = g.vert({sx * h.x, -h.y, -h.z}, nrm, {0, 0});
    std::uint32_t b = g.vert({sx * h.x, -h.y, h.z}, nrm, {1, 0});
    std::uint32_t c = g.vert({sx * h.x, h.y, h.z}, nrm, {1, 1});
    g.tri(a, b, c);
  }
  return g.done("wedge");
}

std::shared_ptr<mesh> primitives::torus(float radius, float tube_radius, int segments, int tube_segments) {
  radius = positive(radius, "radius");
  tube_radius = positive(tube_radius, "tube radius");
  segments = at_least(segments, 3, "segments");
  tube_segments = at_least(tube_segments, 3, "tube segments");
  std::vector<geo::profile_point> prof;
  for (int i = 0; i <= tube_segments; ++i) {
    float a = 2.0f * mathf::pi * static_cast<float>(i) / static_cast<float>(tube_segments);
    float c = std::cos(a), s = std::sin(a);
    prof.push_back({radius + tube_radius * c, tube_radius * s, c, s,
                    static_cast<float>(i) / static_cast<float>(tube_segments)});
  }
  geo g;
  g.lathe(prof, segments);
  return g.done("torus");
}

}  // namespace eng
