/*
 * Sets up the photo camera for a named moment. stage checks the mode and the objects it needs,
 * wraps them in a stager, and hands over to stage_pair when kPairs has the mode and to
 * stage_single otherwise. A false result means no picture, but the camera may already have moved
 * and effects may already be hidden by then. Much of the framing is random, with the draws made in
 * a fixed statement order.
 */
#include "game/vehicles/photo_staging.h"

// Index: delays / camera moves / single-subject modes / two-subject modes / stage

#include <cmath>
#include <string>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/missions/mission.h"
#include "game/missions/mt09_general.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/my_camera.h"
#include "game/vehicles/photocam.h"

namespace game {
namespace {

using eng::vec3;

// ---- delays ----

struct mode_delay {
  std::string_view mode;
  float from, to;  // a uniform draw in [from, to]; equal ends: that value
};

// Doubles as the list of known modes: is_mode looks only here, so a mode staged further down also
// needs a row, even with a zero delay. The empty name is a mode of its own.
constexpr mode_delay kDelays[] = {
    {"", 0, 0},
    {"on_start", 0.75f, 0.75f},
    {"crown", 1.3f, 1.3f},
    {"bonus", 0.2f, 0.5f},
    {"plane", 0.2f, 0.5f},
    {"duel_gunshot", 0.1f, 0.5f},
    {"duel_hit_op", 0.1f, 1},
    {"bike_jump", 0.05f, 0.25f},
    {"train_side", 0.3f, 1},
    {"train_cabin", 0.1f, 1.5f},
    {"lava_start", 3, 3},
    {"general", 2, 3},
    {"race", 0.2f, 0.5f},
    {"race_win", 0.1f, 0.1f},
};

const mode_delay* find_mode(std::string_view mode) {
  for (const mode_delay& d : kDelays)
    if (d.mode == mode) return &d;
  return nullptr;
}

float rnd(float a, float b) { return eng::random::range(a, b); }
// -1 or +1 from one integer draw of 0 or 1.
float random_sign() { return static_cast<float>(eng::random::range_inclusive(0, 1) * 2 - 1); }
bool coin() { return eng::random::range_inclusive(0, 1) == 1; }

// Draws are sequenced one statement each: the order of a call's arguments is not fixed in C++.
vec3 jitter() {
  const float x = rnd(-0.75f, 0.75f);
  const float y = rnd(-0.5f, 0.25f);
  const float z = rnd(-0.75f, 0.75f);
  return vec3(x, y, z);
}

// ---- camera moves ----

struct stager {
  // Holds references to the objects of one stage call and must not outlive them. cam may be null,
  // in which case the lens calls do nothing.
  photocam& pc;
  eng::object& hero;
  eng::transform& root;
  eng::camera* cam;

  vec3 H() const { return hero.transform.position(); }

  float camera_ang() const {
    const my_camera* c = S::cam_root_s.try_get();
    return c ? c->camera_ang : 0.0f;
  }

  void fov(float n) const {
    if (!cam) return;
    cam->orthographic = false;
    cam->field_of_view = n;
  }
  void ortho() const {
    if (!cam) return;
    cam->orthographic = true;
    cam->field_of_view = 4;
  }

  // Hides by layer alone, so the effect keeps running; the previous layer is neither saved nor put
  // back here. hide_trails works the same way.
  static void hide_dirt() {
    if (pool* po = S::POOL.try_get())
      if (eng::particle_system* d = po->bike_dirt.try_get())
        d->game_object().layer = photocam::photo_hidden_layer;
  }
  static void hide_trails() {
    for (eng::object* t : eng::scene::find_all_with_tag("wheel_trail"))
      t->layer = photocam::photo_hidden_layer;
  }

  void place(vec3 p, vec3 euler) const {
    root.set_position(p);
    root.set_euler_angles(euler);
  }
  // These three moves follow the root's own axes, so the rotation has to be set first. raise and
  // turn work in world space whatever the rotation.
  void move_back(float d) const { root.translate(vec3(0, 0, -d)); }
  void move_forward(float d) const { root.translate(vec3(0, 0, d)); }
  void move_right(float d) const { root.translate(vec3(d, 0, 0)); }
  void raise(float d) const { root.set_position(root.position() + vec3(0, d, 0)); }
  void look_at(vec3 q) const { root.look_at(q, vec3(0, 1, 0)); }
  void turn(float k) const { root.rotate(vec3(0, 1, 0), k, eng::space::world); }

  // The plain view: just above the hero, looking the main camera's way give or take 20 degrees.
  void default_view() const {
    fov(50);
    const vec3 p = H() + vec3(0, 1, 0) + jitter();
    const float yaw = camera_ang() + rnd(-20, 20) + 90;
    place(p, vec3(0, yaw, 0));
  }
};

// ---- single-subject modes ----

bool stage_single(const stager& s, std::string_view mode, vec3& fog) {
  // Pair modes do not reach this chain, because stage looks them up first. Of the branches here
  // only bike_jump can give up.
  if (mode.empty()) {
    s.default_view();
  } else if (mode == "on_start") {
    s.fov(40);
    stager::hide_trails();
    const float yaw = 180 + rnd(-45, 45);
    s.place(s.H() + vec3(-0.5f, 1, 0), vec3(0, yaw, 0));
  } else if (mode == "crown" || mode == "race_win") {
    s.ortho();
    // Crown has one fixed heading, while race_win picks either side by a coin toss. The position
    // takes only x from the hero, so the framing ignores the hero's height and place across the
    // road.
    const float yaw = mode == "crown" ? -90.0f : (coin() ? 180.0f : 0.0f);
    s.place(vec3(s.H().x + 0.25f, 1, 0), vec3(40, yaw, 0));
    // With a parallel projection distance does not change the size of anything, so backing off 100
    // only keeps near objects from being cut by the camera.
    s.move_back(100);
    fog = vec3(0, 1000, 1000);  // out of the picture
  } else if (mode == "plane") {
    s.fov(50);
    // Switched off outright instead of moved to the hidden layer, and not switched on again here.
    if (eng::object* r = s.pc.reflect.try_get()) r->set_active(false);
    if (eng::object* b = s.pc.border.try_get()) b->set_active(false);
    const float back = rnd(2, 3);
    const vec3 p = s.H() + vec3(-back, 3, 0) + jitter();
    const float yaw = s.camera_ang() + rnd(-20, 20) + 90;
    s.place(p, vec3(30, yaw, 0));
    fog = s.H() + vec3(10, 0, 0);
  } else if (mode == "bonus") {
    s.fov(60);
    stager::hide_dirt();
    const bike* v = S::PL.try_get() ? S::PL.try_get()->Hero_bike.try_get() : nullptr;
    const float heading = v ? v->movement_angle : 0.0f;
    // Looking straight down, yaw only spins the picture, so adding the vehicle's heading keeps its
    // direction of travel constant in the frame. A quarter of the hero's z holds the camera near
    // the middle: a hero at z 4 gives a camera at z 1.
    s.place(vec3(s.H().x - 2, 10, s.H().z * 0.25f), vec3(90, heading + 90, 0));
  } else if (mode == "general") {
    const pool* po = S::POOL.try_get();
    const mt09_general* g = po ? po->general.try_get() : nullptr;
    if (g && g->game_object().transform.position().x < s.H().x - 10) {
      // The giant is well behind: a high view from ahead, looking back at both.
      s.fov(60);
      stager::hide_dirt();
      s.place(vec3(s.H().x + 12, 6, 0), vec3(50, -90, 0));
    } else {
      s.default_view();
    }
  } else if (mode == "lava_start") {
    s.fov(60);
    stager::hide_dirt();
    const float yaw = rnd(0, 360) + 90;
    s.place(s.H() + vec3(0, 10, 0), vec3(90, yaw, 0));
  } else if (mode == "train_side") {
    s.fov(50);
    const vec3 p = s.H() + vec3(0, 2, 0) + jitter();
    const float pitch = rnd(20, 25);
    const float yaw = s.camera_ang() + rnd(-10, 10) + 90;
    s.place(p, vec3(pitch, yaw, rnd(-10, 10)));
    s.move_back(1);
  } else if (mode == "bike_jump") {
    s.fov(50);
    const float dx = rnd(-0.75f, 0.75f);
    const float dz = rnd(-0.75f, 0.75f);
    const float pitch = rnd(-20, 20);
    const float yaw = coin() ? 320.0f : 220.0f;
    s.place(s.H() + vec3(dx, 0.5f, dz), vec3(pitch, yaw, -10));
    const levels* lv = S::LVLS.try_get();
    const bool river = lv && lv->cur_zone_type == levels::zones_types::river;
    // The camera stands 0.5 above the hero, so the hero must be at least 0.5 up over a river and
    // 1.5 elsewhere. A hero at 1.2 puts the camera at 1.7, which passes on the river and fails on
    // other zones. Above 7 the jump is refused everywhere.
    if (s.root.position().y < (river ? 1.0f : 2.0f)) return false;
    if (s.H().y > 7) return false;
  }
  return true;
}

// ---- two-subject modes ----

struct pair_rule {
  std::string_view mode;
  float fov, lift;
  bool hide_dirt, hide_trails;
  bool aim_either;  // the hero or Q with equal chance; otherwise always Q
  float yaw_step, side_step;
};

// A row here sends the mode to stage_pair, but only if kDelays lists it too, since stage checks
// is_mode first.
constexpr pair_rule kPairs[] = {
    {"race", 50, 0.4f, true, true, true, 25, 1},
    {"duel_hit_op", 35, 0.1f, true, true, true, 15, 0.75f},
    {"duel_gunshot", 35, 0.1f, true, true, false, 20, 0.75f},
    {"train_cabin", 50, 0.1f, false, true, false, 35, 1},
};

const pair_rule* find_pair(std::string_view mode) {
  for (const pair_rule& r : kPairs)
    if (r.mode == mode) return &r;
  return nullptr;
}

// The second subject, from the running mission; false when the mode cannot have one (no duel, its
// rival's vehicle gone, no train car). A race or duel rival that is missing stands in the water, below
// the road, so the height rule gives up on it.
bool second_subject(std::string_view mode, vec3& q) {
  const levels* lv = S::LVLS.try_get();
  const mission* m = lv ? levels::kind_of<mission>(lv->current_mission) : nullptr;
  if (const eng::object* o = m ? m->photo_subject(mode) : nullptr) {
    q = o->transform.position();
    return true;
  }
  q = vec3(0, -10, 0);
  return mode == "race" || mode == "duel_hit_op";
}

bool stage_pair(const stager& s, const pair_rule& rule, vec3& fog) {
  vec3 q;
  if (!second_subject(rule.mode, q)) return false;
  // Only these two modes can receive the position below the road, so only they need the height and
  // width test. With a half width of 6, a rival is accepted while its distance from the centre
  // line is under 7.
  const bool gone_check = rule.mode == "race" || rule.mode == "duel_hit_op";
  if (gone_check) {
    const levels* lv = S::LVLS.try_get();
    const float half_width = lv ? lv->water_border_new : 6.0f;
    // Gone, sunk or off the road.
    if (q.y <= -0.1f || std::abs(q.z) - 1 >= half_width) return false;
  }
  if (rule.hide_dirt) stager::hide_dirt();
  if (rule.hide_trails) stager::hide_trails();
  s.fov(rule.fov);
  // When the rule fixes the aim on Q, the coin is not tossed and no random number is used up.
  const bool aim_hero = rule.aim_either && coin();
  const float sign = random_sign();

  const vec3 h = s.H();
  const vec3 d = h - q;
  // Starts at the lifted midpoint, aims, turns and then backs off by half the separation, which
  // brings the camera beside the subject it is not aimed at. For a race with subjects 10 apart,
  // backing off 5 after a 25 degree turn ends about 2.2 from that subject, before the side step.
  s.root.set_position((h + q) * 0.5f + vec3(0, rule.lift, 0));
  s.look_at(aim_hero ? h : q);
  // fog arrives as the hero's position, which already suits a shot aimed at Q. Aiming at the hero
  // swaps it, so in both cases it sits at the subject nearer the camera.
  if (aim_hero) fog = q;
  // The turn and the later side step share one sign, so the two outcomes are mirrored versions of
  // the same framing.
  s.turn(sign * rule.yaw_step);
  s.move_back(glm::length(d) * 0.5f);
  if (rule.mode == "duel_hit_op" && aim_hero) s.move_forward(rnd(-0.5f, 0.5f));
  if (rule.mode == "train_cabin") s.move_forward(1);
  s.move_right(sign * rule.side_step);
  const bool raise =
      rule.mode == "duel_gunshot" || rule.mode == "train_cabin" || (rule.mode == "duel_hit_op" && !aim_hero);
  // Comes on top of the rule's lift of 0.1, so these shots sit 0.5 above the line between the
  // subjects before the camera's other moves are counted.
  if (raise) s.raise(0.4f);
  // Either rider above 2 spoils a race picture. The test comes last, so the camera has been placed
  // by the time it refuses.
  if (rule.mode == "race" && (s.H().y > 2 || q.y > 2)) return false;
  return true;
}

}  // namespace

// ---- stage ----

bool photo_staging::is_mode(std::string_view mode) { return find_mode(mode) != nullptr; }

float photo_staging::draw_delay(std::string_view mode) {
  const mode_delay* d = find_mode(mode);
  if (!d) return 0;
  // Equal ends return the value without a draw, so fixed delays leave the random sequence
  // untouched.
  return d->from < d->to ? rnd(d->from, d->to) : d->from;
}

bool photo_staging::stage(photocam& pc, std::string_view mode, vec3& fog) {
  const player* pl = S::PL.try_get();
  eng::object* hero = pl ? pl->HeroBikeT.try_get() : nullptr;
  eng::object* root = pc.cam_root.try_get();
  // These checks come before anything is changed, so a missing hero, a missing camera root or an
  // unknown mode leaves the scene as it was.
  if (!hero || !root || !is_mode(mode)) return false;
  const stager s{pc, *hero, root->transform, pc.cam.try_get()};
  if (const pair_rule* r = find_pair(mode)) return stage_pair(s, *r, fog);
  return stage_single(s, mode, fog);
}

}  // namespace game
