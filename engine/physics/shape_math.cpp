/*
 * Solves casts and closest points in closed form by reducing each to rays against simple pieces. A
 * moving sphere becomes a ray of its centre against the shape grown by its radius: faces pushed
 * out, edges as cylinders, corners as spheres. The sweeps keep the nearest hit so far and pass it
 * as the limit to the next test, so later pieces can only match or shorten it. Directions must be
 * unit length, since the sphere test drops that term from its quadratic.
 */
#include "engine/physics/shape_math.h"

#include <cmath>

namespace eng::shape_math {
namespace {

// Compared with a squared length, so for a unit direction it means a sine of about 1e-6 to the
// axis.
constexpr float k_parallel = 1e-12f;

// Entry into an infinite cylinder of radius r around the segment p0 + u s (s in [0, len]); hits
// beyond the segment's ends are left to the end spheres.
bool ray_segment_cylinder(vec3 o, vec3 d, vec3 p0, vec3 u, float len, float r, float max_t, float& t) {
  const vec3 m = o - p0;
  // Removing the part along u leaves a ray against a circle in the plane across the axis. With dp
  // = (1,0), mp = (-3,0) and r = 1: a = 1, b = -3, c = 8, disc = 1, so entry is at t = 2.
  const vec3 dp = d - u * glm::dot(d, u);
  const vec3 mp = m - u * glm::dot(m, u);
  const float a = glm::dot(dp, dp);
  if (a < k_parallel) return false;
  const float b = glm::dot(mp, dp);
  const float c = glm::dot(mp, mp) - r * r;
  const float disc = b * b - a * c;
  if (disc < 0) return false;
  const float tt = (-b - std::sqrt(disc)) / a;
  if (tt < 0 || tt > max_t) return false;
  const float s = glm::dot(m + d * tt, u);
  if (s < 0 || s > len) return false;
  t = tt;
  return true;
}

// Inside test on the triangle's plane, edges included.
bool in_triangle(vec3 p, vec3 a, vec3 b, vec3 c, vec3 n) {
  // Each dot product is the distance inside an edge times that edge's length, so scaling by the
  // length makes this a true distance: points up to 1e-6 outside still count. This needs a unit n.
  const float eps = -1e-6f;
  return glm::dot(glm::cross(b - a, p - a), n) >= eps * glm::length(b - a) &&
         glm::dot(glm::cross(c - b, p - b), n) >= eps * glm::length(c - b) &&
         glm::dot(glm::cross(a - c, p - c), n) >= eps * glm::length(a - c);
}

}  // namespace

// ---- rays ----

bool ray_box(vec3 o, vec3 d, vec3 he, float max_t, float& t, vec3& n) {
  // The ray is inside the box where its intervals between opposite faces overlap on all three
  // axes, so the latest entry is the hit. From (-3,0,0) along +x with he = 1, x gives 2 to 4 and
  // the other axes are skipped: t = 2, normal (-1,0,0).
  float t_enter = -1e30f, t_exit = 1e30f;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      // The ray keeps this coordinate for its whole length, so starting outside the slab is a
      // miss; dividing by it could give infinity or NaN.
      if (o[i] < -he[i] || o[i] > he[i]) return false;
      continue;
    }
    float t0 = (-he[i] - o[i]) / d[i];
    float t1 = (he[i] - o[i]) / d[i];
    float s = -1;  // the face entered: -he when moving toward +
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    if (t0 > t_enter) {
      t_enter = t0;
      axis = i;
      sign = s;
    }
    t_exit = std::min(t_exit, t1);
    if (t_enter > t_exit) return false;
  }
  if (axis < 0 || t_enter < 0 || t_enter > max_t) return false;
  t = t_enter;
  n = vec3(0);
  n[axis] = sign;
  return true;
}

bool ray_sphere(vec3 o, vec3 d, vec3 c, float r, float max_t, float& t) {
  const vec3 m = o - c;
  const float b = glm::dot(m, d);
  const float cc = glm::dot(m, m) - r * r;
  // Outside and heading away, so both roots would lie behind the start.
  if (cc > 0 && b > 0) return false;
  const float disc = b * b - cc;
  if (disc < 0) return false;
  const float tt = -b - std::sqrt(disc);
  if (tt < 0 || tt > max_t) return false;
  t = tt;
  return true;
}

bool ray_triangle(vec3 o, vec3 d, vec3 a, vec3 b, vec3 c, float max_t, float& t, vec3& n) {
  const vec3 e1 = b - a, e2 = c - a;
  const vec3 fn = glm::cross(e1, e2);
  const float denom = glm::dot(d, fn);
  // A triangle without area has a zero normal and is dropped here too, before the division.
  if (!(denom < 0)) return false;  // parallel, or seen from behind
  const vec3 ao = o - a;
  // The length of fn cancels in this ratio, so normalizing can wait until the distance is
  // accepted.
  const float tt = -glm::dot(ao, fn) / denom;
  if (tt < 0 || tt > max_t) return false;
  const vec3 p = o + d * tt;
  const vec3 nn = glm::normalize(fn);
  if (!in_triangle(p, a, b, c, nn)) return false;
  t = tt;
  n = nn;
  return true;
}

// ---- sphere sweeps ----

bool sweep_box(vec3 o, float r, vec3 d, vec3 he, float max_t, float& t, vec3& point, vec3& n) {
  float best = max_t;
  bool hit = false;
  vec3 best_p(0), best_n(0);
  // Faces pushed out by r.
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) continue;
    const float s = d[i] < 0 ? 1.0f : -1.0f;  // the face the sphere can run into
    // With he = 1, r = 0.5, a start at -3 and direction +1, the plane is at -1.5, so tt = 1.5 and
    // the touch point is at -1.
    const float plane = s * (he[i] + r);
    const float tt = (plane - o[i]) / d[i];
    if (tt < 0 || tt > best) continue;
    const vec3 q = o + d * tt;
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    // Past the real face's rectangle the sphere would touch an edge or corner instead, which the
    // tests below find.
    if (std::fabs(q[j]) > he[j] || std::fabs(q[k]) > he[k]) continue;
    best = tt;
    hit = true;
    best_n = vec3(0);
    best_n[i] = s;
    best_p = q - best_n * r;
  }
  // Edges: cylinders along each of the twelve.
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    vec3 u(0);
    u[i] = 1;
    for (int sj = -1; sj <= 1; sj += 2)
      for (int sk = -1; sk <= 1; sk += 2) {
        vec3 p0(0);
        // The segment starts at the low end of the edge and runs 2 * he along axis i; the two
        // signs pick one of the four parallel edges.
        p0[i] = -he[i];
        p0[j] = static_cast<float>(sj) * he[j];
        p0[k] = static_cast<float>(sk) * he[k];
        float tt;
        if (!ray_segment_cylinder(o, d, p0, u, 2 * he[i], r, best, tt)) continue;
        const vec3 q = o + d * tt;
        vec3 on = p0;
        on[i] = q[i];
        best = tt;
        hit = true;
        best_p = on;
        best_n = glm::normalize(q - on);
      }
  }
  // Corners.
  for (int m = 0; m < 8; ++m) {
    // The low three bits of m choose the signs: m = 5 gives (+x, -y, +z).
    const vec3 corner((m & 1 ? 1 : -1) * he.x, (m & 2 ? 1 : -1) * he.y, (m & 4 ? 1 : -1) * he.z);
    float tt;
    if (!ray_sphere(o, d, corner, r, best, tt)) continue;
    best = tt;
    hit = true;
    best_p = corner;
    best_n = glm::normalize(o + d * tt - corner);
  }
  if (!hit) return false;
  t = best;
  point = best_p;
  n = best_n;
  return true;
}

bool sweep_triangle(vec3 o, float r, vec3 d, vec3 a, vec3 b, vec3 c, float max_t, float& t, vec3& point,
                    vec3& n) {
  const vec3 fn = glm::cross(b - a, c - a);
  const float fl = glm::length(fn);
  if (fl < 1e-20f) return false;
  const vec3 nn = fn / fl;
  const float d0 = glm::dot(o - a, nn);
  if (d0 <= 0) return false;
  const float dn = glm::dot(d, nn);
  // The face: the sphere meets the plane first; if that spot lies on the triangle nothing comes earlier.
  if (dn < 0 && d0 > r) {
    // The gap to the plane over the closing speed: d0 = 3, r = 1, dn = -0.5 gives 2 / 0.5 = 4.
    const float tt = (d0 - r) / -dn;
    // The triangle lies in the plane, so nothing on it can be touched sooner.
    if (tt > max_t) return false;
    const vec3 p = o + d * tt - nn * r;
    if (in_triangle(p, a, b, c, nn)) {
      t = tt;
      point = p;
      n = nn;
      return true;
    }
  }
  float best = max_t;
  bool hit = false;
  const vec3 v[3] = {a, b, c};
  for (int i = 0; i < 3; ++i) {
    const vec3 p0 = v[i], p1 = v[(i + 1) % 3];
    const float len = glm::length(p1 - p0);
    float tt;
    if (len > 0 && ray_segment_cylinder(o, d, p0, (p1 - p0) / len, len, r, best, tt)) {
      const vec3 q = o + d * tt;
      const vec3 u = (p1 - p0) / len;
      best = tt;
      hit = true;
      point = p0 + u * glm::dot(q - p0, u);
      n = glm::normalize(q - point);
    }
    // Each corner starts exactly one edge, so testing p0 alone covers all three.
    if (ray_sphere(o, d, p0, r, best, tt)) {
      best = tt;
      hit = true;
      point = p0;
      n = glm::normalize(o + d * tt - p0);
    }
  }
  if (hit) t = best;
  return hit;
}

// ---- closest points ----

vec3 closest_on_box(vec3 p, vec3 he) { return glm::clamp(p, -he, he); }

vec3 closest_on_triangle(vec3 p, vec3 a, vec3 b, vec3 c) {
  // Voronoi regions of the corners, then the edges, then the face.
  const vec3 ab = b - a, ac = c - a, ap = p - a;
  // The signs of these projections tell on which side of each corner p lies; both at or below 0
  // puts it in the region of a.
  const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const vec3 bp = p - b;
  const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  // vc is the unscaled weight of c, so vc <= 0 means p is beyond edge ab. For a = (0,0,0), b =
  // (4,0,0), c = (0,4,0), p = (1,-2,0): d1 = 4, d3 = -12, the fraction is 4 / 16 and the result
  // (1,0,0).
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Dividing by the sum makes the three weights add up to 1; that of a is implied by starting from
  // a.
  const float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace eng::shape_math
