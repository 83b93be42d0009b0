#pragma once
// Exact geometry behind the casts, in a shape's own frame (origin at the shape's centre, axes along its
// rotation, lengths already scaled). Bullet finds the candidates; these give the answers, so a hit point
// lies on the surface to float precision and a normal is the true face, edge or corner normal.
//
// Every cast here assumes its start is outside the shape (the caller tests containment or overlap
// first) and reports only the entry, with 0 <= t <= max_t along a unit direction.
//
// Index: rays / sphere sweeps / closest points
#include "engine/core/types.h"

namespace eng::shape_math {

// ---- rays ----
// Box of half extents `he` centred at the origin; `n` is the face normal hit.
bool ray_box(vec3 o, vec3 d, vec3 he, float max_t, float& t, vec3& n);
bool ray_sphere(vec3 o, vec3 d, vec3 c, float r, float max_t, float& t);
// Only the front face counts: the side cross(b - a, c - a) points to.
bool ray_triangle(vec3 o, vec3 d, vec3 a, vec3 b, vec3 c, float max_t, float& t, vec3& n);

// ---- sphere sweeps (a sphere of radius r whose centre moves from o along d) ----
// `point` is where the sphere touches the shape, `n` the surface normal there (toward the sphere).
bool sweep_box(vec3 o, float r, vec3 d, vec3 he, float max_t, float& t, vec3& point, vec3& n);
// Skips triangles whose front the centre starts behind, as rays do.
bool sweep_triangle(vec3 o, float r, vec3 d, vec3 a, vec3 b, vec3 c, float max_t, float& t, vec3& point,
                    vec3& n);

// ---- closest points ----
vec3 closest_on_box(vec3 p, vec3 he);
vec3 closest_on_triangle(vec3 p, vec3 a, vec3 b, vec3 c);

}  // namespace eng::shape_math
