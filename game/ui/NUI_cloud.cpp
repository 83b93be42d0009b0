/*
 * Shapes one cloud piece from the state of the element two levels up. Puffs draw a place and a
 * base scale at the start and again while that element's phase is 0, then pulse around that scale;
 * the arrow instead takes its width and angle from the fly-out. Without an element the piece is
 * left as it stands.
 */
#include "game/ui/NUI_cloud.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/NUI_elements.h"

namespace game {

using eng::vec3;
using M = eng::mathf;

namespace {

vec3 local_position(const eng::object& o) {
  if (const auto* r = o.get_component<eng::rect_transform>()) {
    const eng::vec2 p = r->anchored_position();
    return {p.x, p.y, o.transform.local_position().z};
  }
  return o.transform.local_position();
}

void set_local_position(eng::object& o, vec3 p) {
  if (auto* r = o.get_component<eng::rect_transform>()) {
    r->set_anchored_position({p.x, p.y});
    return;
  }
  o.transform.set_local_position(p);
}

}  // namespace

NUI_elements* NUI_cloud::element() const {
  const eng::transform* p = game_object().transform.parent();
  const eng::transform* g = p ? p->parent() : nullptr;
  return g ? g->game_object().get_component<NUI_elements>() : nullptr;
}

void NUI_cloud::start() {
  // A random share of a turn, so neighbouring puffs do not wobble in step.
  scoffset = eng::random::value();
  reroll();
}

void NUI_cloud::reroll() {
  eng::object& o = game_object();
  if (arrow) {
    offset = false;
  } else if (offset) {
    // Drawn one at a time, so a seed replays the same cloud.
    const float x = eng::random::range(-1.0f, 1.0f);
    const float y = eng::random::range(-1.0f, 1.0f);
    const float r = eng::random::range(0.25f, 0.5f);
    set_local_position(o, M::normalized(vec3(x, y, 0)) * r);
  }
  // Puffs further out are smaller: 1.375 at distance 0.25, 1.25 at 0.5.
  scl = 1.5f - 0.5f * M::magnitude(local_position(o));
}

void NUI_cloud::update() {
  const NUI_elements* e = element();
  if (!e) return;
  eng::transform& t = game_object().transform;
  if (arrow) {
    // Full width up to a cloud_ofs of 1/6, then narrowing to nothing at 0.5.
    t.set_local_scale(vec3(1.5f * M::clamp01(1.5f - 3 * e->cloud_ofs), 1.5f, 1));
    t.set_local_euler_angles(vec3(0, 0, std::atan2(e->offset_pos.x, e->offset_pos.y) * M::rad2deg + 90));
    return;
  }
  if (e->phase == 0) reroll();
  const float now = eng::time::now();
  // The swell term is zero at phase 0 and 1, so a fully shown puff keeps only the wobble, one
  // cycle every 2 s.
  t.set_local_scale(
      vec3(scl + 0.35f * M::sin(e->phase * 360) + 0.05f * M::sin((0.5f * now + scoffset) * 360)));
}

}  // namespace game
