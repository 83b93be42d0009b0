/*
 * Poses a second object as the mirror image of a source object. start finds the copy, gives it
 * meshes and a material where needed, and late_update then reposes it from the source's current
 * transform, decides whether it shows and pushes it away along the view. The steps in late_update
 * depend on their order, because the root's scale is changed around the copy's world placement to
 * produce the mirroring.
 */
#include "game/vehicles/npc_reflect.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/S.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/my_camera.h"

namespace game {

using eng::vec3;
using zt = levels::zones_types;

// Scales the whole offset from the camera, so the point stays on its line of sight. With depth 50
// and push 150, grow is 200 / 50 = 4 and the new depth is 200.
vec3 npc_reflect::pushed(vec3 p, vec3 cam, vec3 forward, float push, float& grow) {
  const float depth = glm::dot(p - cam, forward);
  // At or behind the camera plane the ratio would divide by zero or turn negative, so the point is
  // only shifted and keeps its size.
  if (depth <= 0) {
    grow = 1;
    return p + forward * push;
  }
  grow = (depth + push) / depth;
  return cam + (p - cam) * grow;
}

// Restores the defaults before applying zone exceptions, so leaving the river brings offset back
// to 0.2. It never sets enabled to true, which is why the air zone's switch-off lasts.
void npc_reflect::zone_setup() {
  offset = vec3(0, 0.2f, 0);
  Y_clip = 0;
  const levels* lv = S::LVLS.try_get();
  LZT = lv ? lv->cur_zone_type : zt::forest;
  if (LZT == zt::river) offset = vec3(0, 0.5f, 0);
  if (LZT == zt::air) enabled = false;
}

void npc_reflect::copy_meshes(eng::object& copy) {
  const eng::object* o = obj.try_get();
  if (!o) return;
  const eng::transform& ot = o->transform;
  const vec3 os = ot.lossy_scale();
  for (const eng::mesh_renderer* r : o->get_components_in_children<eng::mesh_renderer>(true)) {
    if (!r->shared_mesh()) continue;
    const eng::transform& rt = r->game_object().transform;
    eng::object* part = eng::scene::create_object("part", &copy);
    // Parts hang directly under the copy whatever their depth in the source, so each pose is taken
    // relative to the source's root. A zero source scale on an axis falls back to 1 below instead
    // of dividing by zero.
    part->transform.set_local_position(ot.inverse_transform_point(rt.position()));
    part->transform.set_local_rotation(glm::inverse(ot.rotation()) * rt.rotation());
    const vec3 rs = rt.lossy_scale();
    part->transform.set_local_scale(
        vec3(os.x != 0 ? rs.x / os.x : 1, os.y != 0 ? rs.y / os.y : 1, os.z != 0 ? rs.z / os.z : 1));
    part->add_component<eng::mesh_renderer>()->set_mesh(r->shared_mesh());
  }
}

void npc_reflect::start() {
  eng::transform& t = transform();
  if (t.child_count() > 0) reflect = &t.child(0)->game_object();
  zone_setup();
  eng::object* copy = reflect.try_get();
  // Must precede the material loop, which would otherwise miss the parts made here.
  if (copy && !copy->get_component_in_children<eng::mesh_renderer>(true)) copy_meshes(*copy);
  if (const levels* lv = S::LVLS.try_get(); copy && lv && lv->reflect_material)
    for (eng::mesh_renderer* r : copy->get_components_in_children<eng::mesh_renderer>(true))
      r->set_shared_material(lv->reflect_material);
  if (eng::object* o = obj.try_get()) BR = o->get_component<biker>();
}

void npc_reflect::late_update() {
  eng::object* copy = reflect.try_get();
  eng::object* o = obj.try_get();
  if (!o) {
    eng::destroy(&game_object());
    return;
  }
  if (!copy) return;
  const eng::object* src = scale_source.try_get();
  const float a = src ? src->transform.lossy_scale().x : 1.0f;
  if (biker* br = BR.try_get(); br && !B)
    if (bike* v = br->vehicle()) B = v;
  if (const bike* v = B.try_get(); v && v->Ttype == bike::_Ttype::air) enabled = false;
  if (const levels* lv = S::LVLS.try_get(); lv && lv->cur_zone_type != LZT) zone_setup();

  eng::transform& root = transform();
  eng::transform& c = copy->transform;
  // The world pose is set while the root's scale is positive; flipping the root's y afterwards
  // negates the copy's height. A source at y 1 with offset 0.2 is placed at 1.2 and ends at -1.2.
  root.set_position(vec3(o->transform.position().x, 0, 0));
  root.set_local_scale(vec3(a));
  // Clears the growth factor left by the previous frame.
  c.set_local_scale(vec3(1));
  c.set_position(o->transform.position() + offset);
  c.set_rotation(o->transform.rotation());
  root.set_local_scale(vec3(a, -a, a));
  const vec3 mirrored = c.position();
  // Off, then on again when it shows: switched only when that changes, so a shown copy costs no
  // switching every frame.
  const bool show = Y_clip > mirrored.y && enabled;
  if (copy->active_self() != show) copy->set_active(show);

  const my_camera* rig = S::cam_root_s.try_get();
  const vec3 back = rig ? rig->wiev_vec : vec3(0, 0, -1);
  const eng::object* lens = S::cam_go.try_get();
  if (!lens) {
    c.set_position(mirrored - view_push * back);
    return;
  }
  float grow = 1;
  const vec3 at = pushed(mirrored, lens->transform.position(), -back, view_push, grow);
  c.set_local_scale(vec3(grow));
  c.set_position(at);
}

}  // namespace game
