/*
 * Builds the particle systems for blasts, flying bones and bullet holes once, as children of the
 * pool's own object, and stores a pointer to each in the pool's fields. Each blast or hole is a
 * parent object with its systems at local zero, so moving the parent places the whole effect.
 * Colour, size, speed, lifetime and particle cap go in through add_burst_system; gravity and shape
 * are set afterwards on the system it returns.
 */
#include "content/templates/combat/effect_looks.h"

#include "content/templates/combat/combat_looks.h"
#include "engine/fx/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/combat/train_bullet_hole.h"
#include "game/road/pool.h"

namespace content {
namespace {

using eng::color;

eng::object* part(const char* name, eng::object* parent) {
  eng::object* o = eng::scene::create_object(name, parent);
  o->transform.set_local_position(eng::vec3(0));
  return o;
}

}  // namespace

// Call it once per pool: a second call would replace the blast and bones pointers but append
// another set of holes to train_bullet_holes.
void build_hit_effects(game::pool& p, int bullet_holes) {
  eng::object* root = &p.game_object();

  // The decoration blast: a flash of light, small fireballs, debris and a few smoke puffs.
  eng::object* b = eng::scene::create_object("bang_decor", root);
  b->transform.set_position(game::pool::park_road);
  p.bang_decor.b_go = b;
  auto* light = add_burst_system(*part("light", b), color::hex(0xfff4c0), 2.4f, 0.2f, 0.2f, 4);
  light->gravity_modifier = 0;
  p.bang_decor.light = light;
  auto* mini = add_burst_system(*part("minibang", b), color::hex(0xffa030), 0.7f, 3, 0.45f, 24);
  // Replaces the single orange passed above with a range from yellow to red.
  mini->start_color = eng::min_max_color(color::hex(0xffe070), color::hex(0xff4010));
  mini->gravity_modifier = 0;
  p.bang_decor.minibang = mini;
  auto* debris = add_burst_system(*part("parts", b), color::hex(0x5a4a3a), 0.2f, 6, 0.8f, 20);
  debris->gravity_modifier = 1;
  p.bang_decor.parts = debris;
  auto* puffs = add_burst_system(*part("spheres", b), color::hex(0x6a625a), 1.1f, 1, 1.2f, 12);
  // Negative gravity makes the smoke drift upward.
  puffs->gravity_modifier = -0.1f;
  p.bang_decor.spheres = puffs;

  // Bones thrown up when a skeleton falls apart.
  auto* bones = add_burst_system(*eng::scene::create_object("skeleton_bones", root), color::hex(0xece6d4),
                                 0.22f, 5, 1.0f, 60);
  bones->gravity_modifier = 1;
  bones->shape.type = eng::emitter_type::hemisphere;
  p.skeleton_bones = bones;

  // A bullet hole: a spray of dirt (tinted by the zone) and four kinds of spark and chip.
  const color sparks[4] = {color::hex(0xfff0a0), color::hex(0xffc040), color::hex(0x8a8070),
                           color::hex(0xffffff)};
  // With the default count of 6 this makes 6 holes of 5 systems, 30 in all; zero adds none.
  for (int i = 0; i < bullet_holes; ++i) {
    eng::object* h = eng::scene::create_object("train_bullet_hole", root);
    h->transform.set_position(game::pool::park_road);
    h->set_active(false);
    auto* tbh = h->add_component<game::train_bullet_hole>();
    auto* dirt = add_burst_system(*part("dirt", h), color::hex(0x8a7050), 0.25f, 3, 0.6f, 10);
    dirt->gravity_modifier = 0.8f;
    // Dirt goes in first, so parts[0] is the dirt and parts[1] to parts[4] follow the order of
    // sparks.
    tbh->parts.push_back(dirt);
    for (int k = 0; k < 4; ++k) {
      auto* s = add_burst_system(*part("spark", h), sparks[k], 0.12f, 5, 0.25f, 4);
      tbh->parts.push_back(s);
    }
    p.train_bullet_holes.push_back(tbh);
  }
}

}  // namespace content
