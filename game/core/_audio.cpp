#include "game/core/_audio.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"

// Index: links / one-shots / other operations / frame steps
namespace game {
namespace {

using eng::mathf;

// ---- links ----
bool ready(const eng::audio_source* s) { return s && s->is_active_and_enabled(); }

}  // namespace

// ---- one-shots ----

bool _audio::can_play() const {
  if (!(global_volume > 0) || !(volume_hold_timer > 1)) return false;
  const player* pl = S::PL.try_get();
  return pl && pl->enable_sound;
}

void _audio::play_on_ring(const clip& c, float volume, float pitch) {
  // An empty slot is a sound the scene chose not to have: nothing to say about it every time it is asked.
  if (!c) return;
  pool* po = S::POOL.try_get();
  eng::audio_source* src = po ? po->GetAudioSource() : nullptr;
  if (!ready(src)) return;
  // The ring's oldest source is taken whatever it plays: a new clip cuts the old one off.
  src->set_clip(c);
  src->loop = false;
  src->set_pitch(pitch);
  src->set_volume(volume);
  src->play();
}

void _audio::play(const clip& c) {
  if (can_play()) play_on_ring(c, 1, 1);
}

void _audio::play_limited(float& limiter, const clip& c) {
  if (limiter != 0) return;
  limiter = 1;
  play(c);
}

void _audio::play_rnd(const clip& c) {
  // The pitch is drawn only for a sound that plays, so muting the game leaves the random sequence alone.
  if (can_play() && c) play_on_ring(c, 1, eng::random::range(0.9f, 1.1f));
}

void _audio::play_speed(const clip& c, float pitch) {
  if (can_play()) play_on_ring(c, 1, pitch);
}

void _audio::play_volume(const clip& c, float volume) {
  if (can_play()) play_on_ring(c, volume, 1);
}

void _audio::play_volume_rnd(const clip& c, float volume) {
  if (can_play() && c) play_on_ring(c, volume, eng::random::range(0.9f, 1.1f));
}

void _audio::play_volume_speed(const clip& c, float volume, float pitch) {
  if (can_play()) play_on_ring(c, volume, pitch);
}

// ---- other operations ----

void _audio::play_music(const clip& c, bool loop) {
  eng::audio_source* ms = MUSIC.musicSource.try_get();
  if (!ms) return;
  if (!c) {
    eng::log::warning("audio: a music track is missing; the music stays as it is");
    return;
  }
  ms->set_clip(c);
  if (ready(ms)) ms->play();
  MUSIC.play = true;
  ms->loop = loop;
}

void _audio::next_cur_music() {
  ++MUSIC.current_music_loop;
  if (MUSIC.current_music_loop >= static_cast<int>(MUSIC.music_loop.size())) MUSIC.current_music_loop = 0;
}

void _audio::click_GUI_btn() {
  if (_audio* au = S::AU.try_get()) au->play(au->GUI.GUI_btn);
}

void _audio::click_GUI_btn_select() {
  if (_audio* au = S::AU.try_get()) au->play(au->GUI.GUI_btn_select);
}

void _audio::kill_skeleton() {
  skeleton_combo_timer = 1;
  skeleton_combo_speed += 0.12f;
  if (skeleton_combo_speed > 1.55f) {
    tovik::add_cur_score("skull_combo");
    play_rnd(SPECIAL.kill_skelet_combo);
    skeleton_combo_timer = 0;
    skeleton_combo_speed = 1;
  } else {
    play_speed(SPECIAL.kill_skelet, skeleton_combo_speed);
  }
}

void _audio::take_princess() {
  const int n = static_cast<int>(princess_song.size());
  // An index written from outside past the melody's end starts it over instead of reading beyond it.
  if (cur_princess < 0 || cur_princess >= n) cur_princess = 0;
  const int step = n > 0 ? princess_song[static_cast<std::size_t>(cur_princess)] : 0;
  play_speed(SPECIAL.take_princess, 1 + 0.1f * static_cast<float>(step));
  ++cur_princess;
  if (cur_princess >= n) cur_princess = 0;
}

void _audio::plane_drop_bomb() {
  plane_drop_bomb_timer -= eng::time::delta_time();
  if (plane_drop_bomb_timer < 0) {
    play_rnd(PLANE.ene_bomb_drop);
    plane_drop_bomb_timer = eng::random::range(0.1f, 0.2f);
  }
}

void _audio::switch_drift_loop() {
  player* pl = S::PL.try_get();
  bike* hb = pl ? pl->Hero_bike.try_get() : nullptr;
  if (!hb) return;
  drift_for_ = hb;
  eng::audio_source* src = BIKE.drift_loop.try_get();
  if (!src) return;
  const clip& c = hb->Ttype == bike::_Ttype::water ? BIKE.drift_water
                  : hb->Ttype == bike::_Ttype::air ? BIKE.drift_air
                                                   : BIKE.drift_ground;
  if (!c) return;
  src->set_clip(c);
  src->loop = true;
  if (ready(src)) src->play();
}

// ---- frame steps ----

void _audio::start() {
  // The rotation: 0 first, then 1, 2 and 3 in an order drawn once per start, then 4.
  const auto& all = MUSIC.all_music;
  MUSIC.music_loop.clear();
  if (all.size() >= 5) {
    // The shuffle works on clips it may not change; they are handed to it and back as they are.
    std::vector<std::shared_ptr<eng::audio_clip>> middle;
    for (int i = 1; i <= 3; ++i) middle.push_back(std::const_pointer_cast<eng::audio_clip>(all[i]));
    MUSIC.music_loop.push_back(all[0]);
    for (auto& c : tovik::ShuffleAcList(middle)) MUSIC.music_loop.push_back(std::move(c));
    MUSIC.music_loop.push_back(all[4]);
  } else if (MUSIC.musicSource) {
    eng::log::warning("audio: the rotation needs five music tracks, the scene has " +
                      std::to_string(all.size()) + "; playing them in order");
    MUSIC.music_loop = all;
  }
  MUSIC.current_music_loop = 0;
}

void _audio::music_step() {
  eng::audio_source* ms = MUSIC.musicSource.try_get();
  if (!ms) return;
  if (MUSIC.culldown || !MUSIC.play) {
    // Real time, so a fade takes one second also while paused or in slow motion.
    ms->set_volume(mathf::clamp01(ms->volume() - eng::time::unscaled_delta_time()));
    if (ms->volume() == 0) {
      MUSIC.culldown = false;
      ms->stop();
    }
    return;
  }
  ms->set_volume(music_volume);
  if (ms->is_playing() || MUSIC.music_loop.empty()) return;
  // A rotation track that ended moves the rotation on; the very first start and the first start after a
  // looping track (tavern or race) begin with the rotation's current track.
  if (ms->clip() && !ms->loop) next_cur_music();
  play_music(MUSIC.music_loop[static_cast<std::size_t>(MUSIC.current_music_loop)], false);
}

void _audio::drift_step() {
  player* pl = S::PL.try_get();
  bike* hb = pl ? pl->Hero_bike.try_get() : nullptr;
  // A hero made or given a new vehicle without telling the sound player still gets its drift clip.
  if (hb && drift_for_.try_get() != hb) switch_drift_loop();
  float target = 0;
  if (hb && pl->enable_sound && !hb->crashed() && hb->drift_hold > 0 && !hb->auto_drift) {
    const bool touches = bike::has_hit(hb->hit_B) || bike::has_hit(hb->hit_F);
    switch (hb->Ttype) {
      case bike::_Ttype::ground:
        target = touches ? 1.0f : 0.0f;
        break;
      case bike::_Ttype::water:
        target = hb->transform().position().y < -0.15f && !touches ? 1.0f : 0.0f;
        break;
      case bike::_Ttype::air:
        target = 1;
        break;
    }
  }
  drift_loop_volume = mathf::lerp(drift_loop_volume, target, eng::time::delta_time() * 10);
}

void _audio::update() {
  music_step();
  drift_step();

  const float dt = eng::time::delta_time();
  if (skeleton_combo_timer > 0)
    skeleton_combo_timer -= dt;
  else
    skeleton_combo_speed = 1;

  bike_start_cull_down = mathf::clamp01(bike_start_cull_down - dt);
  splash_cull_down = mathf::clamp01(splash_cull_down - 15 * dt);
  wall_crash_cull_down = mathf::clamp01(wall_crash_cull_down - 15 * dt);

  // Per frame, not per second: one-shots stay silent until this step has run twice.
  if (volume_hold_timer < 1) volume_hold_timer += 0.6f;
}

void _audio::late_update() {
  if (eng::audio_source* d = BIKE.drift_loop.try_get()) {
    d->set_volume(drift_loop_volume * 0.6f);
    d->set_pitch(eng::time::time_scale());
  }
  if (bang_count >= 1) {
    play_rnd(bang_count >= 3 ? FX.mega_bang : FX.bang);
    bang_count = 0;
  }
}

}  // namespace game
