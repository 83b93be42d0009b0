/*
 * Moves each supporter by a simple fall: on_enable puts them on the ground and calm, and every
 * update adds speed to height, then gravity to speed. New jumps start only while supporters_glad
 * is set, which the race does on a win.
 */
#include "game/missions/mt04_tribuna.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace game {

namespace {

void show_frame(const mt04_tribuna::_supporters& s, bool cheering) {
  if (eng::mesh_renderer* r = s.Mr.try_get())
    r->material().set_texture_offset("_MainTex", eng::vec2(cheering ? 0.166666f : 0.0f, 0));
}

}  // namespace

void mt04_tribuna::on_enable() {
  supporters_glad = false;
  for (_supporters& s : supporters) {
    s.Sp = 0;
    if (eng::object* o = s.Tr.try_get())
      o->transform.set_local_position(eng::vec3(o->transform.local_position().x, 0, 0));
    show_frame(s, false);
  }
}

void mt04_tribuna::update() { step(eng::time::delta_time()); }

void mt04_tribuna::step(float dt) {
  for (_supporters& s : supporters) {
    eng::object* o = s.Tr.try_get();
    if (!o || !o->active_self()) continue;
    eng::vec3 p = o->transform.local_position() + eng::vec3(0, s.Sp, 0) * dt;
    s.Sp -= 50 * dt;
    if (p.y < 0) {
      s.Sp = 0;
      p = eng::vec3(p.x, 0, 0);
      // A landed supporter has a one in five chance to leave at speed 8, which against 50 carries
      // it about 0.64 high.
      if (supporters_glad && eng::random::range_inclusive(0, 4) == 0) s.Sp = 8;
    }
    o->transform.set_local_position(p);
    show_frame(s, p.y > 0);
  }
}

}  // namespace game
