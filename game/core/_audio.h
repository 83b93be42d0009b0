#pragma once
// The game's sound player: one-shots on the pool's ring of audio sources, the music rotation with its
// fade-out, the drift loop whose level follows the hero's slide, the rising pitch of skeleton kills, the
// rescue melody, and the rate limits (one explosion sound a frame, limiters for starts, splashes and
// crash walls). Every clip is scene data, held in named groups that callers pick from.
//
// Frame steps: update runs the music, the drift level, the combo timer, the limiters and the start-up
// hold, in that order; late_update (after every update) sets the drift source's level and pitch and plays
// the frame's one explosion sound.
//
// Index: clip groups / music state / fields / one-shots / other operations / frame steps
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class audio_clip;
class audio_source;
}  // namespace eng

namespace game {

class bike;

class _audio : public eng::component {
 public:
  using clip = std::shared_ptr<const eng::audio_clip>;

  // ---- clip groups (scene set); an empty slot plays nothing ----
  struct BIKE_group {
    clip start, speed_up, speed_down, turn_moto, jump, landing, plane_takeoff, plane_landing, oil;
    clip drift_ground, drift_water, drift_air;
    eng::ref<eng::audio_source> drift_loop;  // the one looping drift sound
  };
  struct FX_group {
    clip bang, mega_bang, shot, lava_hole, throwing, hero_crash, plane_shot, water_splash, shot_missing,
        wall_crash, wall_flame, ricochet;
  };
  struct SPECIAL_group {
    clip kill_skelet, kill_skelet_combo, forgitive_gladness, take_princess, ice_up, take_airbox, sand_backet,
        sand_castle, meteor_falling, CPflag, fish, gun_load, bomb_load, hit_wood, hit_ice, shield_restart;
  };
  struct KING_group {
    clip king_step, falling_crown_sword, angry, laught, sword, sword_up;
  };
  struct GUI_group {
    clip GUI_btn, GUI_btn_select, open_new_crown, take_crown, crown_plus, progressor;
  };
  struct RACE_group {
    clip prepare_signal, prepare_signal_last, crowd_glad, crowd_sad, crowd_start;
  };
  struct TRAIN_group {
    clip unscrew, start_drill, stop_drill, stop_fire;
  };
  struct PLANE_group {
    clip ene_shot, ene_hit, bomb_hit, ene_bomb_drop, take_all_girls;
  };
  struct LAVA_group {
    clip start, end, fall_in_lava;
  };
  struct WOF_group {
    clip start, click, hit_success, hit_null;
  };
  struct KIWI_group {
    clip talk, show;
  };
  struct GIRL_PLANE_group {
    clip plane;
  };

  // ---- music state ----
  struct MUSIC_state {
    eng::ref<eng::audio_source> musicSource;  // scene
    std::vector<clip> all_music;              // scene: 0-4 the rotation, 3 the tavern's, 5 the race's
    std::vector<clip> music_loop;             // the rotation, built before the first frame
    int current_music_loop = 0;
    bool play = false;      // music wanted
    bool culldown = false;  // fade-out requested
  };

  // ---- fields ----
  std::vector<int> princess_song;  // scene: a note plays at pitch 1 + 0.1 x step
  int bang_count = 0;              // explosions this frame: +1 ordinary, +3 a megabomb's
  // Rate limiters, 0..1: a caller plays only at exactly 0 and then sets 1.
  float bike_start_cull_down = 0;
  float splash_cull_down = 0;
  float wall_crash_cull_down = 0;
  float plane_drop_bomb_timer = 0;
  float drift_loop_volume = 0;
  int cur_princess = 0;
  float global_volume = 1;    // scene
  float music_volume = 0.5f;  // scene
  float volume_hold_timer = 0;
  float skeleton_combo_timer = 0;
  float skeleton_combo_speed = 1;

  KIWI_group KIWI;
  WOF_group WOF;
  LAVA_group LAVA;
  FX_group FX;
  SPECIAL_group SPECIAL;
  KING_group KING;
  GIRL_PLANE_group GIRL_PLANE;
  RACE_group RACE;
  BIKE_group BIKE;
  GUI_group GUI;
  TRAIN_group TRAIN;
  PLANE_group PLANE;
  MUSIC_state MUSIC;

  // ---- one-shots: silent until the start-up hold has passed, and while sound is off ----
  void play(const clip& c);
  void play_rnd(const clip& c);  // pitch drawn in [0.9, 1.1]
  void play_speed(const clip& c, float pitch);
  void play_volume(const clip& c, float volume);
  void play_volume_rnd(const clip& c, float volume);
  void play_volume_speed(const clip& c, float volume, float pitch);
  // A rate-limited sound (vehicle start, splash, crash wall): plays only while its limiter
  // (bike_start_cull_down, splash_cull_down or wall_crash_cull_down) is exactly 0, which it then sets to 1.
  void play_limited(float& limiter, const clip& c);

  // ---- other operations ----
  // Not gated by the sound setting: the music setting mutes the music source itself.
  void play_music(const clip& c, bool loop);
  void next_cur_music();
  void click_GUI_btn();
  void click_GUI_btn_select();
  void kill_skeleton();
  void take_princess();
  // Every frame while the flight's bombs fall.
  void plane_drop_bomb();
  // Picks the drift clip for the hero's vehicle kind and starts the loop.
  void switch_drift_loop();

  // ---- frame steps ----
  void start() override;
  void update() override;
  void late_update() override;

 private:
  bool can_play() const;
  void play_on_ring(const clip& c, float volume, float pitch);
  void music_step();
  void drift_step();
  // The vehicle the drift clip was last chosen for; a new hero vehicle picks its clip again.
  eng::ref<bike> drift_for_;
};

}  // namespace game
