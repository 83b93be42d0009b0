#pragma once
// What every mission shares: the first mission of a sequence resets the level and sets the camera
// heading; while it runs it feeds the road one piece template at a time whenever the camera nears the
// build end; it hands over with next_mission. Each mission class adds its own goal and rules.
//
// The run director, the road loader, the respawn, the hearts and the camera never ask which mission runs:
// they call the hooks below on the mission component of `current_mission` (or `last_mission`, or a
// template still in the queue), and each mission class overrides the ones its rules touch. The plain
// mission's answer is the default, so a new mission needs its own files and one line in the mission
// templates, nothing else.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/types.h"
#include "engine/scene/component.h"

namespace eng {
class object;
class prefab;
}  // namespace eng

namespace game {

class bike;
class bomb;
class levels;

// The respawn point as it is settled stage by stage (player::crash_restart holds the order).
enum class respawn_stage { general, flight, trick, turn_piece, race, previous_trick };
struct respawn_ctx {
  float ref_x = 0;           // where the rider went down (the camera root's x for the hero)
  eng::vec3 P{0.0f};         // the point chosen so far
  bool placed = false;       // settled: the later stages are not asked
  bool from_hangar = false;  // set on the hangar floor rather than dropped in
};

// The turn connectors a mission may ask for ahead of it: a random one, or one of the list's fixed roles.
struct turn_picks {
  std::function<const eng::prefab*()> random;
  std::function<const eng::prefab*(std::size_t)> role;
};

class mission : public eng::component {
 public:
  // A scene's choice of the camera heading a mission starts a sequence with.
  enum class _start_angle { deg0 = 0, deg90 = 1, deg180 = 2, deg270 = 3, random = 4 };
  // The heading in degrees (random draws 0, 90, 180 or 270).
  static float start_angle_degrees(_start_angle a);

  // Road-piece templates this mission lays, in turn; empty uses the registry's plain piece.
  std::vector<const eng::prefab*> grounds;
  int cur_ground = 0;
  // Camera heading set when this mission starts a sequence; negative leaves the heading alone.
  float start_camera_angle = -1;
  // Whether the road is fed by update(); a mission that lays its pieces itself clears it.
  bool feed_road = true;

  void start() override;
  void update() override;

  // The next template to queue (cycles through grounds).
  virtual const eng::prefab* next_ground();
  // Hands over to the next mission.
  void finish();

  // ---- road building: asked of the running mission while a piece is laid ----
  // Step 11: the piece is laid.
  virtual void on_piece_loaded() {}
  // Step 4 of a trick piece: lay the mission's own layout on it.
  virtual void build_piece() {}
  // Step 3: the piece's wall window is set; a mission may open it its own way.
  virtual void on_walls_window(levels&) {}
  // The share of the zone's wall level laid (by default it grows with the missions finished).
  virtual float wall_share(float by_missions) const { return by_missions; }
  // The number of wall rows before the plain run's rules.
  virtual int wall_count(int n) const { return n; }
  // Whether the loader keeps loading pieces back to back after this piece.
  virtual bool keeps_fast_load() const { return false; }
  // Narrows the way line's band (hi, lo in z) for the next stretch.
  virtual void way_bounds(float& /*hi*/, float& /*lo*/) const {}

  // ---- run director: asked of the running mission and of templates still queued ----
  // The mission a run starts from (the tavern): it ends no zone part, and a race start leaves from it.
  virtual bool opens_run() const { return false; }
  // Whether the mission holds the hero until a tap anywhere (the tavern's first-run intro, the general's
  // fallen crown).
  virtual bool waits_for_tap() const { return false; }
  // A connector between missions (the turn): not counted as a mission, it spends no supply box.
  virtual bool is_connector() const { return false; }
  // Whether a bonus mission may take this one's place in the queue.
  virtual bool bonus_may_replace() const { return false; }
  // The road speed this mission wants, given the one drawn for a plain mission.
  virtual float road_speed(float drawn) const { return drawn; }
  // The road width this mission sets (levels' set_water_border and its phase).
  virtual void road_width(levels&) const {}
  // The turn connectors queued ahead of this mission for a camera heading.
  virtual void turns_before(float /*camera_ang*/, const turn_picks&, std::vector<const eng::prefab*>&) const {
  }

  // ---- road corners (the turn piece) ----
  // The world has just been re-based at a corner: whether the new road gets four speed-up pads.
  virtual bool corner_pads() const { return false; }
  // The hero has taken a corner while this mission runs.
  virtual void on_corner_taken() {}

  // ---- respawn: the stage's own rule; crash_restart keeps the order ----
  virtual void respawn(respawn_stage, respawn_ctx&) const {}
  // A rider of this mission is back on the road at P.
  virtual void on_respawned(const eng::vec3& /*P*/) {}

  // ---- hearts and the run's end ----
  // Hearts are handed out and offered during this mission.
  virtual bool hearts_on() const { return true; }
  // A wreck with no hearts left starts over, and the run's end goes back to the tavern (no run-end screen,
  // no extra-heart offer).
  virtual bool restarts_without_run_end() const { return false; }
  // The extra-heart advert is worth offering whatever the score.
  virtual bool extra_life_worth() const { return false; }

  // ---- screens ----
  // The crown screen, won during this mission, closes back into the run (the general's).
  virtual bool rides_on_after_crown() const { return false; }
  // The first-run start screen was shown: the mission's first-run intro begins (the tavern's).
  virtual void on_first_run_start() {}
  // A run that ends now has already finished its zone part (a closing flight that switched the world to
  // its destination zone); the run-end screen moves the checkpoint on.
  virtual bool run_end_finishes_zone_part() const { return false; }

  // ---- combat ----
  // A falling woman was thrown during this mission (the flight counts them).
  virtual void on_woman_dropped() {}
  // The hero caught a falling woman during this mission (the flight counts them).
  virtual void on_woman_saved() {}
  // The enemy bomber's level when it is switched on during this mission; 0 or less lets it draw its own
  // (the flight drew one for the whole mission).
  virtual int bomber_level() const { return 0; }
  // The enemy bomber has lost its last engine (the flight starts its crash).
  virtual void on_bomber_downed() {}
  // A flying bomb meets this mission's own objects: asked every frame of its flight, after the bomb's own
  // tests (the duel rival in passing, the train, the general, the lava).
  virtual void bomb_flying(bomb&) {}
  // A bomb explodes: this mission's own hit by the explosion (the duel rival).
  virtual void bomb_banged(bomb&) {}
  // A ricochet arc (a to_point bomb) in flight, asked before the bomb's own tests (the train's cabin).
  virtual void bomb_to_point(bomb&) {}
  // A wrecked rival lying on the road is crushed by the hero's vehicle running over it (the duel).
  virtual bool crushes_wrecked_rivals() const { return false; }
  // The rival is beaten: the gun-shot place closes (the duel).
  virtual bool rival_beaten() const { return false; }
  // The hero's gun fired at a rival from `from` toward P (the sight's point): the mission judges the hit
  // and moves P to where the shot ends (the duel). Elsewhere the shot ends at P.
  virtual void gun_shot(const eng::vec3& /*from*/, eng::vec3& /*P*/) {}
  // A fugitive's pursuers are all dead: it is saved (the rescue mission counts it).
  virtual void on_fugitive_saved() {}

  // ---- crash walls ----
  // The flame's pitch when a fireball breaks a wall in this mission; 0 or less plays the plain crash.
  virtual float fire_wall_pitch() const { return 0; }
  // The hero broke a wall on a fireball.
  virtual void on_fire_wall() {}

  // ---- the bot ----
  // How long a player holds the finger through a drift now, given the bot's plain hold (a lesson that
  // asks for a long drift wants more).
  virtual float drift_hold_wanted(float plain) const { return plain; }
  // Whether every turn should be held through as a drift now.
  virtual bool drift_every_turn() const { return false; }
  // What the bot should do about this mission's own hazards on the vehicle's heading dir: turn away (as
  // from a wall), keep the heading whatever the racing line wants, or leave it to the plain rules.
  enum class steer { plain, turn, keep };
  virtual steer hazard_steer(const bike& /*v*/, const eng::vec3& /*dir*/) const { return steer::plain; }
  // A point across the road the bot should ride toward now instead of the racing line (a hostage leaping
  // from the train, to be caught); false to keep the line.
  virtual bool line_aim(const eng::vec3& /*at*/, float& /*z*/) const { return false; }
  // Where a throw from `from` should go when no enemy target is in reach (the general's feet, the train's
  // current car).
  virtual bool aim_point(const eng::vec3& /*from*/, eng::vec3& /*at*/) const { return false; }

  // ---- camera ----
  // Whether the camera pulls in close to the hero at x.
  virtual bool camera_pull(float /*hero_x*/) const { return false; }
  // Whether the pulled-in camera backs off to show an aimed target during the slowed aim.
  virtual bool camera_backs_off_in_aim() const { return false; }
  // How far the camera leads the hero (lead for a plain mission).
  virtual float camera_lead(const bike* /*hero_vehicle*/, float lead) const { return lead; }

  // ---- moment photo ----
  // The second subject a two-subject photo of this mode frames beside the hero ("race", "duel_hit_op",
  // "duel_gunshot", "train_cabin"), or nullptr when the mission has none for it.
  virtual eng::object* photo_subject(std::string_view /*mode*/) const { return nullptr; }

 protected:
  // Puts one piece template on the loader's list when the camera is within reach of the build end and
  // nothing is queued; returns whether it queued one.
  bool feed();
};

}  // namespace game
