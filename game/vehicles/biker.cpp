// Index: helpers / set-up / the frame / standing, riding clips, crash body, tag, walk / seating / shadow /
// the gun / clean-up
#include "game/vehicles/biker.h"

#include <cmath>

#include "engine/anim/animation.h"
#include "engine/anim/animation_state.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "game/combat/droped_gun.h"
#include "game/combat/npc_life.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/missions/mission.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/my_camera.h"
#include "game/vehicles/npc_reflect.h"
#include "game/vehicles/ride_physics.h"
#include "game/vehicles/shadow.h"

namespace game {

using eng::mathf;
using eng::vec3;

// ---- helpers ----
namespace {

constexpr const char* kUntagged = "Untagged";
constexpr const char* kHumanTarget = "human_target";
// A thrown body lifted back from below the road looks for any ground but the riders' balls.
constexpr int kRescueMask = ~(1 << 9);
constexpr int kLyingMask = ride_physics::default_mask & ~(1 << 9);

// Without a levels object this answers false, so callers fall back to the rules for land.
bool on_river() {
  levels* lv = S::LVLS.try_get();
  return lv && lv->cur_zone_type == levels::zones_types::river;
}

// A duel is on while the current mission, or failing that the previous one, is the duel.
bool in_duel() {
  levels* lv = S::LVLS.try_get();
  if (!lv) return false;
  for (const eng::ref<eng::object>* m : {&lv->current_mission, &lv->last_mission})
    if (const mission* ms = levels::mission_of(*m); ms && ms->crushes_wrecked_rivals()) return true;
  return false;
}

float yaw_of(const eng::transform& t) { return t.euler_angles().y; }

// Sets pitch and roll to zero as well, so a rider detached from a tilted parent stands upright
// again.
void set_yaw(eng::transform& t, float yaw) { t.set_euler_angles(vec3(0, yaw, 0)); }

// While "off_bike" plays its first 0.65 the rider is still stepping down.
bool stepping_off(eng::animation* a) {
  if (!a || !a->is_playing("off_bike")) return false;
  const eng::animation_state* s = a->state("off_bike");
  return s && s->normalized_time() < 0.65f;
}

}  // namespace

eng::animation* biker::anim() const { return get_component<eng::animation>(); }

game::bike* biker::vehicle() const {
  eng::object* v = bike.try_get();
  return v ? v->get_component<game::bike>() : nullptr;
}

// The parent must exist and be the seat itself; a rider hanging on any other object counts as not
// seated. A true result also means vehicle() is not null.
bool biker::seated() const {
  game::bike* b = vehicle();
  if (!b || !b->hero_place) return false;
  eng::object* parent = game_object().parent_object();
  return parent && parent == b->hero_place.get();
}

void biker::cross_fade(std::string_view clip, float fade) {
  if (eng::animation* a = anim()) a->cross_fade(clip, fade);
}

// ---- set-up ----

void biker::start() {
  eng::object& go = game_object();
  if (eng::animation* a = anim()) {
    for (auto [name, speed] :
         {std::pair{"run", 1.5f}, {"wake_up", 1.5f}, {"off_bike", 1.5f}, {"boat_jump", -0.5f}})
      if (eng::animation_state* s = a->state(name)) s->set_speed(speed);
  }

  // A path that is not found leaves its slot empty, which is why the later steps test each bone
  // before using it.
  auto find = [&](const char* path) -> eng::object* {
    eng::transform* t = go.transform.find(path);
    return t ? &t->game_object() : nullptr;
  };
  prt.item_s = find("root/spine/item_s");
  prt.item_l = find("root/spine/spine_l/lh1/lh2/item_l");
  prt.item_r = find("root/spine/spine_r/rh1/rh2/item_r");
  prt.hend_l = find("root/spine/spine_l/lh1");
  prt.hend_r = find("root/spine/spine_r/rh1");
  prt.head = find("root/spine/head");

  instance_content* ic = S::IC.try_get();
  // A gun already set on this rider wins; the shared one from the instance content just fills the
  // gap.
  if (!gun_source && ic) gun_source = ic->weapon.gun;

  player* pl = S::PL.try_get();
  // Of all riders, just the hero gets a gun object here. control_ride_bike relies on this: a set
  // weapon is what sends a seated rider into control_weapon.
  if (pl && pl->Hero.try_get() == &go && gun_source && gun_source->valid()) {
    weapon = eng::instantiate(*gun_source, go.transform.position());
    weapon_to_item(prt.item_s.try_get());
  }
  // The gun is created even when it is not enabled and merely hidden, so control_weapon can show
  // it later without creating another.
  if (!enable_gun)
    if (eng::object* w = weapon.try_get()) w->set_active(false);

  // The mirror copy follows the rider and removes itself once the rider is gone.
  if (ic && ic->specials.biker_reflect && ic->specials.biker_reflect->valid())
    if (eng::object* r = eng::instantiate(*ic->specials.biker_reflect, go.transform.position()))
      if (auto* nr = r->get_component<npc_reflect>()) {
        nr->obj = &go;
        nr->scale_source = &go;
      }

  if (ic && ic->npc_phys_boll && ic->npc_phys_boll->valid()) {
    phus_ball = eng::instantiate(*ic->npc_phys_boll, go.transform.position() + vec3(0, 0.15f, 0));
    phus_ball->set_active(false);
  }
}

// ---- the frame ----

void biker::update() {
  // The walk comes last among these steps, and it may change biker_do to stay or crash. The step
  // for the new state therefore first acts on the next frame.
  control_stay();
  control_ride_clips();
  control_crash();
  control_tag();
  control_go_to();
  if (burning > 0) {
    burning -= eng::time::delta_time();
    // One draw in four succeeds, so a burning rider adds an effect on about a quarter of its
    // frames.
    if (eng::random::range_inclusive(0, 3) == 0)
      if (pool* po = S::POOL.try_get()) po->add_burning(game_object().transform.position());
  }
}

void biker::late_update() {
  // Seating goes first because it can still move the rider; the shadow goes last so that it is
  // laid under the final pose.
  control_ride_bike();
  if (eng::object* head = prt.head.try_get()) {
    levels* lv = S::LVLS.try_get();
    const float s = tovik::Berp(1, 3, lv ? lv->cur_head_size : 0.0f);
    head->transform.set_local_scale(vec3(s));
  }
  control_shadow();
}

// ---- standing, riding clips, crash body, tag, walk ----

void biker::control_stay() {
  if (biker_do != _biker_do::stay) return;
  eng::animation* a = anim();
  // wake_up is left to play out; asking for stand during it would cut it short.
  if (a && !a->is_playing("wake_up")) a->cross_fade("stand");
  eng::transform& t = game_object().transform;
  if (t.local_scale().x >= 1.5f) return;  // a large display copy keeps its height
  eng::raycast_hit hit;
  // The ray runs from 1 above the feet to 1 below them. With no ground in that span the rider
  // keeps its height.
  if (ride_physics::raycast(t.position() + vec3(0, 1, 0), vec3(0, -1, 0), hit, 2)) t.set_position(hit.point);
}

void biker::control_ride_clips() {
  if (biker_do != _biker_do::ride_bike) return;
  // Only a seated rider: a request here every frame would keep the jump onto the vehicle from ever ending.
  if (!seated()) return;
  const float s = vehicle()->cur_movement_speed;
  // At speed 5 or more no clip is requested here, which leaves the choice to the seating step
  // later in the frame.
  if (s > 2.5f && s < 5) cross_fade("on_bike", 0.2f);
  if (s < 2.5f) cross_fade("on_bike_stay", 0.2f);
}

// A crashed rider is driven by its ball: physics moves the ball and the rider copies its pose. The
// ball's velocity and spin are read into v and w, changed by the branches below, and written back
// once near the end, so a new branch should edit v and w rather than the body.
void biker::control_crash() {
  eng::object* ball = phus_ball.try_get();
  if (!bike.try_get() || biker_do != _biker_do::crash) {
    if (ball && ball->active_self()) ball->set_active(false);
    return;
  }
  eng::object& go = game_object();
  eng::transform& t = go.transform;
  const float dt = eng::time::delta_time();
  player* pl = S::PL.try_get();

  // A wrecked rival run over by the hero's intact vehicle in a duel.
  if (pl && pl->Hero.try_get() != &go) {
    game::bike* hb = pl->Hero_bike.try_get();
    eng::object* hbt = pl->HeroBikeT.try_get();
    // All of these must hold: the hero still rides an intact vehicle, a duel is on, and the two
    // are less than 1 apart.
    if (hb && hbt && !hb->crashed() && in_duel() &&
        mathf::distance(t.position(), hbt->transform.position()) < 1) {
      if (pool* po = S::POOL.try_get()) {
        po->add_skeleton_bones(t.position(), 10);
        po->add_hit_obstacle(t.position());
      }
      hb->jump_up();
      hb->culldown_color = eng::color(1, 1, 1, 1);
      // Raises the remaining protection to at least 1; a longer one keeps its time.
      if (hb->god_culldown < 1) hb->god_culldown = 1;
      t.set_position(vec3(-100, 0, 0));
      tovik::add_cur_score("crushed_combat");
      if (ball) ball->set_active(false);
      go.set_active(false);
    }
  }

  if (!ball) return;
  eng::rigidbody* rb = ride_physics::body_of(*ball).try_get();
  eng::transform& bt = ball->transform;
  vec3 v = rb ? rb->velocity() : vec3(0.0f);
  vec3 w = rb ? rb->angular_velocity() : vec3(0.0f);
  eng::animation* a = anim();

  game::bike* own = vehicle();
  // A body thrown from an air vehicle comes to rest at height 0 instead of needing ground. There
  // its fall is cancelled, pitch and roll level out, and it drifts toward a speed of -1 along x.
  // With dt 0.02 an x speed of 5 becomes 5 - 6 * 0.02 = 4.88.
  if (own && own->Ttype == game::bike::_Ttype::air) {
    if (bt.position().y <= 0) {
      const float yaw = yaw_of(bt);
      bt.set_rotation(mathf::lerp(bt.rotation(), mathf::euler(0, yaw, 0), 10 * dt));
      if (eng::animation_state* s = a ? a->state("crash_falling") : nullptr) s->set_speed(0.25f);
      v = vec3(mathf::lerp(v.x, -1, dt), 0, mathf::lerp(v.z, 0, dt));
      const vec3 p = bt.position();
      ride_physics::place(rb, vec3(p.x, 0, p.z), bt.rotation());
    } else {
      v = vec3(mathf::lerp(v.x, -1, dt), v.y, mathf::lerp(v.z, 0, dt));
    }
    w = mathf::lerp(w, vec3(0.0f), dt);
  }

  // The timer fills in 0.1 s, and until then the body counts as airborne even when the ball
  // touches something. Without the delay a body thrown from road height would go straight to its
  // sliding or lying pose. The clamp returns exactly 1, so the equality test below works.
  biker_crash_timer = mathf::clamp(biker_crash_timer + 10 * dt, 0.0f, 1.0f);
  eng::raycast_hit ground;
  const bool grounded =
      eng::physics::sphere_cast(bt.position(), 0.2f, vec3(0, -1, 0), ground, 0.1f) && biker_crash_timer == 1;

  if (grounded) {
    // Half the horizontal speed, capped at 2, is both the slide clip's speed and the choice of
    // pose. Speed 3 gives 1.5 and the body slides; speed 1 gives 0.5 and it lies down. The border
    // of 0.75 is speed 1.5.
    const float c = mathf::clamp(0.5f * mathf::magnitude(vec3(v.x, 0, v.z)), 0.0f, 2.0f);
    if (eng::animation_state* s = a ? a->state("crash_sonic") : nullptr) s->set_speed(c);
    if (c > 0.75f) {
      t.set_rotation(bt.rotation());
      cross_fade("crash_sonic", 0.2f);
      t.set_position(bt.position());
      w = mathf::lerp(w, vec3(0.0f), 2.5f * dt);
    } else if (eng::collider* col = ride_physics::own_collider(*ball); col && col->enabled()) {
      eng::raycast_hit hit;
      // The probe starts on the ball's own surface: the riders' balls are left out so it never meets it.
      if (ride_physics::raycast(bt.position() + vec3(0, 0.25f, 0), vec3(0, -1, 0), hit, 1, kLyingMask)) {
        eng::object* under = hit.object.try_get();
        if (!under || under->name != "sands") {
          // This shift along the body's own up axis is just a test of which way up it lies. If it
          // ends below the ball, the body is upside down and settles at a roll of 180, otherwise
          // at 0. The next lines put it back on the ball.
          t.translate(vec3(0, 1, 0));
          const float z = t.position().y < bt.position().y ? 180.0f : 0.0f;
          t.set_position(bt.position());
          t.set_rotation(mathf::lerp(t.rotation(), mathf::euler(0, yaw_of(t), z), 10 * dt));
          t.set_position(bt.position());
          cross_fade("crash_dead", 0.2f);
          w = mathf::lerp(w, vec3(0.0f), 25 * dt);
        } else {
          // On sand the body sinks: it eases toward a point 1 below the ball, while the ball is
          // made kinematic so that it stays where it is.
          t.set_position(mathf::lerp(t.position(), bt.position() - vec3(0, 1, 0), dt));
          cross_fade("crash_falling", 0.1f);
          ride_physics::set_kinematic(rb, true);
        }
      }
    }
  } else {
    t.set_position(bt.position());
    t.set_rotation(bt.rotation());
    cross_fade("crash_falling", 0.1f);
  }
  // The sand branch may have made the body kinematic a moment ago, in which case no velocity is
  // written to it.
  if (!ride_physics::is_kinematic(rb)) {
    rb->set_velocity(v);
    rb->set_angular_velocity(w);
  }

  // Fallen out: lifted back onto ground close below, or gone into the water.
  if (t.position().y < -0.5f) {
    const vec3 p = t.position();
    eng::raycast_hit hit;
    eng::collider* col = ride_physics::own_collider(*ball);
    // The ray covers 1 above to 1 below the body. At height -0.6 it searches from 0.4 down to
    // -1.6, and a hit puts the ball 0.5 above that point.
    if (ride_physics::raycast(p + vec3(0, 1, 0), vec3(0, -1, 0), hit, 2, kRescueMask) && col &&
        col->enabled()) {
      ride_physics::place(rb, vec3(p.x, hit.point.y + 0.5f, p.z), bt.rotation());
      // Without a rigid body the ball's transform is moved directly, so the rider still copies the
      // lifted position below.
      if (!rb) bt.set_position(vec3(p.x, hit.point.y + 0.5f, p.z));
      t.set_position(bt.position());
      return;
    }
    // No ground close by: the splash is placed just under height 0, and both the ball and the
    // rider are switched off.
    if (pool* po = S::POOL.try_get()) po->add_splash(vec3(p.x, -0.25f, p.z));
    ball->set_active(false);
    go.set_active(false);
  }
}

// A seated rider moving faster than 1.5 loses the target tag; standing, walking, crashed or slow
// riders carry it. The tag is written just when it changes.
void biker::control_tag() {
  game::bike* b = vehicle();
  const bool riding = b && seated() && b->cur_movement_speed > 1.5f;
  const char* tag = riding ? kUntagged : kHumanTarget;
  if (game_object().tag != tag) game_object().tag = tag;
}

// Walks the rider to go_to_pos. A seated rider first rides on until its vehicle slows to 2 or
// less, then steps off and walks from there. Arrival turns the state to stay, and losing the
// ground turns it to crash.
void biker::control_go_to() {
  if (biker_do != _biker_do::go_to) return;
  eng::transform& t = game_object().transform;
  eng::animation* a = anim();
  game::bike* b = vehicle();
  const bool river = on_river();

  if (b && seated()) {
    if (b->cur_movement_speed > 2) {
      cross_fade(b->cur_movement_speed > 2.5f ? "on_bike" : "on_bike_stay", 0.2f);
    } else {
      // The yaw is read before detaching and set again after it, so the rider keeps its heading
      // but drops the vehicle's tilt.
      const float yaw = yaw_of(t);
      t.set_parent(nullptr, true);
      set_yaw(t, yaw);
      if (a) a->play("off_bike");
    }
  }
  eng::object* parent = game_object().parent_object();
  // A rider still on its seat stops here, as does one with a vehicle under any parent but NUI_Go.
  if (b && parent && parent->name != "NUI_Go") return;

  const vec3 p = t.position();
  const vec3 to = go_to_pos - p;
  // The models face +x at yaw 0, hence the -90: a target straight along +x gives atan2 = 90 and a
  // yaw of 0.
  const float a_deg = std::atan2(to.x, to.z) * mathf::rad2deg - 90;
  const float k = stepping_off(a) && !river ? 5.0f : 25.0f;
  // The sine of the difference gives the turn its direction and size without any wrap at 360. With
  // k = 25, being 90 degrees off turns 25 degrees this frame and 10 degrees off about 4.3.
  set_yaw(t, yaw_of(t) + mathf::sin(a_deg - yaw_of(t)) * k);

  const vec3 flat_to(to.x, 0, to.z);
  const float dist = mathf::magnitude(flat_to);
  if (dist <= 0.1f) {
    biker_do = _biker_do::stay;
    return;
  }
  const float dt = eng::time::delta_time();
  const bool big = t.local_scale().x > 1.5f;
  float step = river ? 4.0f : (stepping_off(a) ? 1.0f : 4.0f);
  if (big) step *= 2;
  // The step is capped by the remaining distance, so a long frame cannot carry the rider past the
  // target.
  vec3 np = p + mathf::normalized(flat_to) * mathf::min(step * dt, dist);

  if (river && b) {
    // The hop from the boat: from the vehicle's height to the target's with a rise of 1.25 half way. The
    // fraction is left at 0 when the boat is within 1.5 of the target (nothing to divide by).
    const vec3 bp = b->game_object().transform.position();
    const float full = mathf::magnitude(vec3(go_to_pos.x - bp.x, 0, go_to_pos.z - bp.z)) - 1.5f;
    const float f = full > 0 ? mathf::clamp((dist - 1.5f) / full, 0.0f, 25.0f) : 0.0f;
    // f is the part of the hop still to go. From a boat at height 0 to a target at height 1, f = 1
    // gives 0, f = 0.5 gives 1 + 0.5 * 1.5 = 1.75, and f = 0 gives 1.
    np.y = go_to_pos.y + f * (bp.y + 5 - 5 * f - go_to_pos.y);
    cross_fade(f >= 0.1f ? "boat_jump" : "run", f >= 0.1f ? 0.3f : 0.1f);
  } else if (!big) {
    eng::raycast_hit hit;
    if (ride_physics::raycast(np + vec3(0, 1, 0), vec3(0, -1, 0), hit, 10)) {
      np.y = hit.point.y;
    } else if (!river) {
      // With no ground within reach the walker becomes a crashed body, which control_crash takes
      // up on the next frame. On a river the height is left as it was.
      np.y += 0.025f;
      biker_do = _biker_do::crash;
    }
  }
  t.set_position(np);
  // The run clip waits until the step-down has passed 0.65 of off_bike, or until that clip is no
  // longer playing.
  if (!river && a && a->is_playing("off_bike") && !stepping_off(a)) cross_fade("run", 0.2f);
  if (!river && a && !a->is_playing("off_bike")) cross_fade("run", 0.2f);
}

// ---- seating ----

void biker::biker2bike() {
  // Makes the rider a child of the seat with a zero local pose, so from then on the vehicle
  // carries it. Without a vehicle or seat nothing changes.
  game::bike* b = vehicle();
  if (!b || !b->hero_place) return;
  eng::transform& t = game_object().transform;
  t.set_parent(&b->hero_place->transform, false);
  t.set_local_position(vec3(0.0f));
  t.set_local_euler_angles(vec3(0.0f));
  if (eng::animation* a = anim()) a->play("on_bike");
}

// Brings a ride_bike rider onto its vehicle and keeps its clip while seated. It goes through
// stages over many frames: leave a foreign parent, run to within 1 of the vehicle, jump onto the
// seat, then ride. It runs in the late step, after the frame's updates.
void biker::control_ride_bike() {
  eng::object* vo = bike.try_get();
  // Vehicles never stay a child of anything past their rider's late step.
  if (vo && vo->parent_object()) vo->transform.set_parent(nullptr, true);
  if (!vo || biker_do != _biker_do::ride_bike) return;
  game::bike* b = vo->get_component<game::bike>();
  if (!b || !b->hero_place) return;

  eng::transform& t = game_object().transform;
  eng::animation* a = anim();
  if (!seated()) {
    // A rider hanging on something other than its seat is freed first; the approach begins on the
    // next frame.
    if (game_object().parent_object()) {
      const float yaw = yaw_of(t);
      t.set_parent(nullptr, true);
      set_yaw(t, yaw);
      if (a) a->play("off_bike");
      return;
    }
    const vec3 vp = vo->transform.position();
    const float d = mathf::distance(t.position(), vp);
    if (d <= 1) {
      // Within reach with a clip that never ends (standing, running): jump now, or the rider would wait
      // for the end of a loop and never sit down. Without a jump clip it simply sits down.
      if (a && a->is_playing() && !a->is_playing("jump_on_bike") && !a->cross_fade("jump_on_bike", 0.05f))
        a->stop();
      const eng::animation_state* js = a ? a->state("jump_on_bike") : nullptr;
      // The jump clip's progress is the blend toward the seat, so the rider arrives as the clip
      // ends. Without that clip the fraction is 1 and the rider is put on the seat at once.
      const float k = js ? mathf::min(js->normalized_time(), 1.0f) : 1.0f;
      t.set_position(mathf::lerp(t.position(), b->hero_place->transform.position(), k));
      const float yaw = yaw_of(t);
      set_yaw(t, yaw + 10 * mathf::sin(yaw_of(b->hero_place->transform) - yaw));
      // The end of the jump clip is the signal to sit. The vehicle may move from here on, starting
      // upright, at speed 0 and with its current angle equal to the wanted one, so it does not
      // swing.
      if (!a || !a->is_playing()) {
        biker2bike();
        b->movement_enable = true;
        eng::collider* c = ride_physics::own_collider(*vo);
        // Happens while the vehicle is still solid, as it is when left standing. Once it is a
        // trigger with a kinematic body, physics no longer pushes it out of walls, so
        // temp_check_bike_close moves it clear by hand.
        if (c && !ride_physics::is_trigger(c)) {
          ride_physics::set_trigger(c, true);
          ride_physics::set_kinematic(b->RB.try_get(), true);
          temp_check_bike_close();
        }
        vo->transform.set_euler_angles(vec3(0, yaw_of(vo->transform), 0));
        b->cur_movement_speed = 0;
        b->cur_movement_angle = b->movement_angle;
      }
      return;
    }
    const vec3 rp = t.position();
    const float aim = std::atan2(vp.x - rp.x, vp.z - rp.z) * mathf::rad2deg - 90;
    const float s = mathf::sin(aim - yaw_of(t));
    const float k = stepping_off(a) ? (on_river() ? 25.0f : 5.0f) : 25.0f;
    set_yaw(t, yaw_of(t) + s * k);
    t.set_position(rp + mathf::normalized(vec3(vp.x - rp.x, 0, vp.z - rp.z)) * (4 * eng::time::delta_time()));
    if (!on_river()) cross_fade("run", 0.1f);
    // The jump is requested in the same frame the rider comes within 1, so the next frame usually
    // finds the jump clip already playing.
    if (mathf::distance(t.position(), vp) <= 1) cross_fade("jump_on_bike", 0.05f);
    return;
  }

  if (b->movement_enable) {
    // With a gun, control_weapon chooses the clip, because its aiming clips would be overridden by
    // on_bike below. On an air vehicle the gun step is left out.
    if (weapon) {
      if (b->Ttype != game::bike::_Ttype::air) control_weapon();
      return;
    }
    cross_fade("on_bike", 0.2f);
    return;
  }
  cross_fade(b->cur_movement_speed < 1 ? "on_bike_stay" : "on_bike", 0.25f);
}

// Keeps the vehicle 1.75 away from walls on either side along z. With a wall at z = 3, a vehicle
// at 2 is moved to 1.25. The second ray starts from the moved position, so in a gap narrower than
// 3.5 the wall on the -z side decides.
void biker::temp_check_bike_close() {
  eng::object* vo = bike.try_get();
  if (!vo) return;
  eng::transform& t = vo->transform;
  eng::raycast_hit hit;
  if (ride_physics::raycast(t.position(), vec3(0, 0, 1), hit, 1.75f))
    t.set_position(hit.point - vec3(0, 0, 1.75f));
  if (ride_physics::raycast(t.position(), vec3(0, 0, -1), hit, 1.75f))
    t.set_position(hit.point + vec3(0, 0, 1.75f));
}

// ---- shadow ----

void biker::control_shadow() {
  eng::object* sh = shadow.try_get();
  eng::object* root = prt.root.try_get();
  if (!sh || !root) return;
  eng::transform& st = sh->transform;
  const vec3 r = root->transform.position();
  if (!game::shadow::lay(st, r)) return;
  const float h = st.position().y;
  // The scale shrinks as the root sinks. Over ground at height 0 a root at 0 or higher gives the
  // full size, -0.1 gives 0.5, and -0.2 or lower hides the shadow.
  st.set_local_scale(vec3(mathf::clamp(5 * r.y + 1 - h, 0.0f, 1.0f)));
}

// ---- the gun ----

void biker::weapon_to_item(eng::object* item) {
  eng::object* w = weapon.try_get();
  if (!w || !item) return;
  w->transform.set_parent(&item->transform, false);
  w->transform.set_local_position(vec3(0.0f));
  w->transform.set_local_euler_angles(vec3(0.0f));
  if (item == prt.item_s.try_get()) {
    w->transform.set_local_position(weapon_pos);
    w->transform.set_local_euler_angles(weapon_ang);
  }
}

void biker::drop_weapon() {
  player* pl = S::PL.try_get();
  if (!pl || pl->Hero.try_get() != &game_object()) return;
  game::bike* b = vehicle();
  // The gun is lost just when the hero has no hearts left and neither god time nor a shield
  // protects it.
  if (!pl->hero_lifes.empty() || (b && b->god_culldown > 0) || pl->Hero_shield_active > 0) return;
  if (!enable_gun) {
    old_enable_gun = false;
    return;
  }
  eng::object* w = weapon.try_get();
  if (w && gun_source && gun_source->valid()) {
    // The thrown gun is a fresh copy at the held gun's pose; the held one is hidden below and kept
    // for later use.
    eng::object* copy = eng::instantiate(*gun_source, w->transform.position(), w->transform.rotation());
    if (auto* thrown = copy ? copy->get_component<droped_gun>() : nullptr) thrown->set_enabled(true);
  }
  enable_gun = false;
  // Remembers that a gun was dropped: when it is enabled again, control_weapon shows it at its
  // normal size of 1.5 instead of shrinking it from 5.
  old_enable_gun = true;
  if (w) w->set_active(false);
}

// Runs the hero's gun each frame while riding: show or hide it, choose a target, pick the hand,
// fire, then bend arms and head over the clip's pose. The order matters, since the hand chosen
// decides which arm is raised and kicks.
void biker::control_weapon() {
  eng::object* w = weapon.try_get();
  eng::animation* a = anim();
  if (!enable_gun) {
    // Acts just in the frame the gun is hidden, so the riding clip is not restarted on every later
    // frame.
    if (w && w->active_self()) {
      if (a) a->play("on_bike");
      w->set_active(false);
    }
    return;
  }
  if (!w) return;
  const float dt = eng::time::delta_time();
  eng::transform& t = game_object().transform;
  const vec3 rp = t.position();

  eng::object* tgt = gun_target.try_get();
  // A rider as target means a duel: it is kept beyond attack_range and is not shot at
  // automatically below. Its shot comes from a direct call to fire.
  opp_fire = tgt && tgt->get_component<biker>();

  if (!w->active_self()) {
    w->transform.set_local_scale(vec3(old_enable_gun ? 1.5f : 5.0f));
    w->set_active(true);
  }
  w->transform.set_local_scale(mathf::lerp(w->transform.local_scale(), vec3(1.5f), 15 * dt));

  // A new target only between shots; of the enemies behind or beside the rider the farthest wins.
  if (attack_timer == 0) {
    eng::object* old = tgt;
    if (tgt && (!tgt->active_in_hierarchy() ||
                (mathf::distance(tgt->transform.position(), rp) > attack_range && !opp_fire)))
      gun_target = tgt = nullptr;
    if (!tgt) {
      float best = 0;
      // Asked every frame while armed with nothing in sight; only this loop reads the buffer.
      static std::vector<eng::object*> targets;
      eng::scene::find_all_with_tag(npc_life::target_tag, targets);
      for (eng::object* e : targets) {
        if (!e->active_in_hierarchy()) continue;
        const vec3 ep = e->transform.position();
        const vec3 flat(ep.x - rp.x, 0, ep.z - rp.z);
        const float fl = mathf::magnitude(flat);
        // The x share of the flat direction: 1 is straight ahead, and below 0.5 means more than 60
        // degrees away from +x. An enemy at (3, 4) in x and z has 0.6 and is passed over; one at
        // (1, 4) has about 0.24 and qualifies.
        const float ahead = fl > 0 ? flat.x / fl : 0.0f;
        const float d = mathf::distance(ep, rp);
        if (ep.y < 0.75f && ahead < 0.5f && d < attack_range && d > best && d > 2) {
          tgt = e;
          best = d;
        }
      }
      gun_target = tgt;
    }
    if (!old && tgt)
      gun_target_pos = mathf::lerp(gun_target_pos, tgt->transform.position(), new_target_timer);
    // Any change of target restarts the timer. With a new target this delays the shot while the
    // aim glides over; with none it delays putting the gun away.
    if (tgt != old) new_target_timer = 0;
  }

  eng::object* item_l = prt.item_l.try_get();
  eng::object* item_r = prt.item_r.try_get();
  eng::object* item_s = prt.item_s.try_get();
  eng::object* holder = w->parent_object();
  if (tgt) {
    // The aim needs 0.2 s to settle. At 1 the aim point equals the target's position, and just
    // then may the gun fire.
    new_target_timer = mathf::clamp(new_target_timer + 5 * dt, 0.0f, 1.0f);
    gun_target_pos = mathf::lerp(gun_target_pos, tgt->transform.position(), new_target_timer);
    const vec3 tp = tgt->transform.position();
    const float Y = std::atan2(tp.x - rp.x, tp.z - rp.z) * mathf::rad2deg - 90;
    eng::object* vo = bike.try_get();
    const float s = mathf::sin(Y - (vo ? yaw_of(vo->transform) : 0.0f));
    const float c = mathf::cos(Y);
    if (holder == item_s) {
      weapon_to_item(s >= 0 ? item_r : item_l);
    } else if (holder == item_r && s < -0.75f) {
      weapon_to_item(item_l);
    } else if (holder == item_l && s > 0.25f) {
      weapon_to_item(item_r);
    }
    // Read again because weapon_to_item may just have moved the gun to another bone.
    holder = w->parent_object();
    if (holder && holder == item_l) cross_fade("on_bike_shot_l", 0.05f);
    if (holder && holder == item_r) cross_fade("on_bike_shot_r", 0.05f);
    if (!opp_fire && c < 0.5f && new_target_timer == 1 && attack_timer == 0) fire(tgt);
  } else {
    new_target_timer = mathf::clamp(new_target_timer + 3 * dt, 0.0f, 1.0f);
    // After a third of a second without a target the gun returns to item_s.
    if (new_target_timer >= 1) {
      weapon_to_item(item_s);
      if (a) a->play("on_bike");
    }
  }
  holder = w->parent_object();
  const bool in_l = holder && holder == item_l;
  const bool in_r = holder && holder == item_r;

  // Uses the stored aim point, which outlives the target, so the arms come down from the last
  // direction instead of jumping.
  const float A = std::atan2(gun_target_pos.x - rp.x, gun_target_pos.z - rp.z) * mathf::rad2deg - 90;
  if (tgt) {
    l_gun_lerp = mathf::clamp(l_gun_lerp + dt * (in_l ? 5.0f : -2.0f), 0.0f, 1.0f);
    r_gun_lerp = mathf::clamp(r_gun_lerp + dt * (in_r ? 5.0f : -2.0f), 0.0f, 1.0f);
  } else {
    l_gun_lerp = mathf::max(l_gun_lerp - 3 * dt, 0.0f);
    r_gun_lerp = mathf::max(r_gun_lerp - 3 * dt, 0.0f);
  }
  eng::object* hl = prt.hend_l.try_get();
  eng::object* hr = prt.hend_r.try_get();
  // Weight 0 leaves the arm as the clip posed it, weight 1 points it along A. The 180 about x is
  // the left arm's mirror of the right one.
  if (hl)
    hl->transform.set_rotation(
        mathf::lerp(hl->transform.rotation(), mathf::euler(180, A + 180, 0), l_gun_lerp));
  if (hr)
    hr->transform.set_rotation(
        mathf::lerp(hr->transform.rotation(), mathf::euler(0, A + 180, 0), r_gun_lerp));

  if (attack_timer > 0) {
    // The timer falls from 1 to 0 in half a second, which limits automatic fire to two shots a
    // second. At 0.7 the forearm is raised by 50 degrees; the right arm uses the opposite sign.
    attack_timer = mathf::clamp(attack_timer - 2 * dt, 0.0f, 1.0f);
    // The forearm kicks up and settles by the time the timer is down to 0.2.
    if (in_l && hl && hl->child_count() > 0) {
      eng::transform& f = *hl->child(0);
      f.set_local_euler_angles(f.local_euler_angles() +
                               vec3(0, 0, mathf::clamp(100 * (attack_timer - 0.2f), 0.0f, 90.0f)));
    } else if (in_r && hr && hr->child_count() > 0) {
      eng::transform& f = *hr->child(0);
      f.set_local_euler_angles(f.local_euler_angles() +
                               vec3(0, 0, mathf::clamp(-100 * (attack_timer - 0.2f), -90.0f, 0.0f)));
    }
    // A duel target is released once its shot has run out, so the next search can pick a common
    // enemy.
    if (opp_fire && attack_timer == 0) gun_target = nullptr;
  }

  // Tilts the head by up to 60 degrees with the aim's sideways part, scaled by how far the arms
  // are raised.
  if (eng::object* head = prt.head.try_get())
    head->transform.set_local_euler_angles(
        head->transform.local_euler_angles() -
        vec3(60 * mathf::sin(A) * std::abs(l_gun_lerp + r_gun_lerp), 0, 0));
}

void biker::fire(eng::object* ene) {
  _audio* au = S::AU.try_get();
  if (au) au->play_rnd(au->FX.shot);
  // Set before the null check, so a shot without a target still sounds and starts the pause and
  // the kick.
  attack_timer = 1;
  if (!ene) return;
  vec3 P(0.0f);
  if (!opp_fire) {
    // Three separate statements fix the order of the random draws, which C++ leaves open for
    // function arguments. Each axis strays by at most 0.2.
    const float da = eng::random::range(-1.0f, 1.0f);
    const float db = eng::random::range(-1.0f, 1.0f);
    const float dc = eng::random::range(-1.0f, 1.0f);
    P = ene->transform.position() + vec3(da, db, dc) * 0.2f;
    gun_tracer(P);
    if (au) au->play_rnd(au->SPECIAL.kill_skelet);
    npc_life::shoot(ene, game_object().transform.position());
    return;
  }
  // At a rider (the duel): along the sight the attack place swings; the running mission judges the hit.
  player* pl = S::PL.try_get();
  const my_camera* cam = S::cam_root_s.try_get();
  const vec3 back = cam ? cam->wiev_vec : vec3(0.0f);
  eng::object* st = pl ? pl->shot_target.try_get() : nullptr;
  // Moves the point 10 back along the view vector. gun_tracer later shifts the whole tracer by the
  // same amount the other way, so its far end comes to lie on the sight.
  P = (st ? st->transform.position() : ene->transform.position()) - 10.0f * back;
  const levels* lv = S::LVLS.try_get();
  if (mission* m = lv ? levels::mission_of(lv->current_mission) : nullptr)
    m->gun_shot(game_object().transform.position(), P);
  if (pool* po = S::POOL.try_get()) po->add_train_bullet_holes(P);
  gun_tracer(P);
}

// Reuses the pool's one GunTrail object, so a new shot takes over the tracer of the last. Without
// that object or a gun nothing is drawn.
void biker::gun_tracer(vec3 P) {
  pool* po = S::POOL.try_get();
  eng::object* tr = po ? po->GunTrail.try_get() : nullptr;
  eng::object* w = weapon.try_get();
  if (!tr || !w) return;
  const my_camera* cam = S::cam_root_s.try_get();
  const vec3 back = cam ? cam->wiev_vec : vec3(0.0f);
  // Switched off while it is moved, so it becomes active again at the gun and not where the last
  // shot left it.
  tr->set_active(false);
  tr->transform.set_position(w->transform.position() + vec3(0, 0.05f, 0));
  tr->set_active(true);
  tr->transform.look_at(P);
  // Direction and length are taken from the gun's real position; the shift toward the viewer comes
  // after them, so it moves the line without turning or stretching it.
  tr->transform.set_local_scale(vec3(1, 1, mathf::distance(tr->transform.position(), P)));
  tr->transform.set_position(tr->transform.position() + 10.0f * back);
}

// ---- clean-up ----

void biker::on_destroy() {
  // The ball was created as an object of its own, not as a child of the rider, so it would outlive
  // the rider if it were not destroyed here.
  if (eng::object* ball = phus_ball.try_get()) eng::scene::destroy(ball);
  tovik::AnimationCleanup(&game_object());
}

}  // namespace game
