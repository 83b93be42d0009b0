/*
 * Gives each sound slot of the scene's player a clip from the sound library, and sets up the
 * sources that play them. Building goes from the player component to its clip slots, then the
 * music and drift sources, and last the pool's ring. Clips are looked up by name, so many slots
 * share one clip object. The first lookup starts the library's background workers, and a slot may
 * hold a clip whose samples are still being made.
 */
#include "content/sounds/sound_groups.h"

#include <string>

#include "content/sounds/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/core/_audio.h"
#include "game/road/pool.h"

namespace content {
namespace {

// The source gets no clip here and stays silent until other code gives it one and plays it.
eng::audio_source* quiet_source(const std::string& name, eng::object* parent, bool loop) {
  eng::object* o = eng::scene::create_object(name, parent);
  auto* src = o->add_component<eng::audio_source>();
  src->play_on_awake = false;
  src->loop = loop;
  return src;
}

}  // namespace

void fill_audio_clips(game::_audio& au) {
  // A name the library doesn't know logs a warning and yields the short silent clip, so a misspelt
  // name here shows up as a missing sound and not as a null slot.
  const auto s = [](const char* name) { return sounds::get(name); };

  // Vehicles. The turn is tapped often, so it is the light swish; the slow pad a dull thud.
  au.BIKE.start = s("engine_start");
  au.BIKE.speed_up = s("whoosh");
  au.BIKE.speed_down = s("landing");
  au.BIKE.turn_moto = s("whoosh");
  au.BIKE.jump = s("jump");
  au.BIKE.landing = s("landing");
  au.BIKE.plane_takeoff = s("engine_start");
  au.BIKE.plane_landing = s("landing");
  au.BIKE.oil = s("whoosh");
  // The three drift slots take the seamless one-second loops; the other effect slots in this
  // function hold one-shots.
  au.BIKE.drift_ground = s("drift");
  au.BIKE.drift_water = s("drift");
  au.BIKE.drift_air = s("engine_loop");

  au.FX.bang = s("explosion");
  au.FX.mega_bang = s("big_explosion");
  au.FX.shot = s("shot");
  au.FX.lava_hole = s("explosion");
  au.FX.throwing = s("whoosh");
  au.FX.hero_crash = s("crash");
  au.FX.plane_shot = s("shot");
  au.FX.water_splash = s("splash");
  au.FX.shot_missing = s("button_click");  // the dry click of an empty gun
  au.FX.wall_crash = s("crash");
  au.FX.wall_flame = s("explosion");
  au.FX.ricochet = s("hit");

  // The skeleton kill is pitched up kill by kill, so a short knock; the combo and the melody ring.
  au.SPECIAL.kill_skelet = s("hit");
  au.SPECIAL.kill_skelet_combo = s("chime");
  au.SPECIAL.forgitive_gladness = s("coin");
  au.SPECIAL.take_princess = s("chime");
  au.SPECIAL.ice_up = s("hit");
  au.SPECIAL.take_airbox = s("coin");
  au.SPECIAL.sand_backet = s("hit");
  au.SPECIAL.sand_castle = s("landing");
  au.SPECIAL.meteor_falling = s("whoosh");
  au.SPECIAL.CPflag = s("chime");
  au.SPECIAL.fish = s("splash");
  au.SPECIAL.gun_load = s("button_click");
  au.SPECIAL.bomb_load = s("button_click");
  au.SPECIAL.hit_wood = s("hit");
  au.SPECIAL.hit_ice = s("hit");
  au.SPECIAL.shield_restart = s("whoosh");

  au.KING.king_step = s("landing");
  au.KING.falling_crown_sword = s("crash");
  au.KING.angry = s("crowd");
  au.KING.laught = s("crowd");
  au.KING.sword = s("whoosh");
  au.KING.sword_up = s("whoosh");

  au.GUI.GUI_btn = s("button_click");
  au.GUI.GUI_btn_select = s("button_click");
  au.GUI.open_new_crown = s("chime");
  au.GUI.take_crown = s("chime");
  au.GUI.crown_plus = s("coin");
  au.GUI.progressor = s("beep");

  // The countdown beeps, and its last step rings so that the start stands out.
  au.RACE.prepare_signal = s("beep");
  au.RACE.prepare_signal_last = s("chime");
  // These three slots and the KING group's angry and laught share one three-second cheer, so a
  // change to that recipe is heard in all five.
  au.RACE.crowd_glad = s("crowd");
  au.RACE.crowd_sad = s("crowd");
  au.RACE.crowd_start = s("crowd");

  au.TRAIN.unscrew = s("button_click");
  au.TRAIN.start_drill = s("engine_start");
  au.TRAIN.stop_drill = s("hit");
  au.TRAIN.stop_fire = s("whoosh");

  au.PLANE.ene_shot = s("shot");
  au.PLANE.ene_hit = s("hit");
  au.PLANE.bomb_hit = s("explosion");
  au.PLANE.ene_bomb_drop = s("whoosh");
  au.PLANE.take_all_girls = s("chime");

  au.LAVA.start = s("whoosh");
  au.LAVA.end = s("chime");
  au.LAVA.fall_in_lava = s("splash");

  au.WOF.start = s("whoosh");
  au.WOF.click = s("button_click");
  au.WOF.hit_success = s("chime");
  au.WOF.hit_null = s("hit");

  au.KIWI.talk = s("button_click");
  au.KIWI.show = s("whoosh");
  au.GIRL_PLANE.plane = s("whoosh");

  // Emptied first so that filling the same player again doesn't list each track twice.
  au.MUSIC.all_music.clear();
  // Position i in the list is track i of the music maker, so its tempo and bar count can be looked
  // up with the same index.
  for (int i = 0; i < sounds::music_count(); ++i) au.MUSIC.all_music.push_back(sounds::music(i));

  // Steps of 0.1 in pitch: a rising tune that settles back before it starts again.
  au.princess_song = {0, 2, 4, 5, 4, 7, 5, 9, 7, 10};
}

game::_audio* build_audio(game::pool* po) {
  eng::object* o = eng::scene::create_object("audio");
  auto* au = o->add_component<game::_audio>();
  // Filling touches only clip slots, the track list and the melody, never the sources, so it can
  // be repeated on a finished player.
  fill_audio_clips(*au);
  au->MUSIC.musicSource = quiet_source("music", o, false);
  au->BIKE.drift_loop = quiet_source("drift_loop", o, true);
  if (po) {
    // The ring is rebuilt from empty, so it ends with exactly one_shot_sources entries,
    // audio_src_0 to audio_src_15. Without a pool this step is skipped and the player is still
    // complete.
    po->audio_src.clear();
    for (int i = 0; i < one_shot_sources; ++i)
      po->audio_src.push_back(quiet_source("audio_src_" + std::to_string(i), &po->game_object(), false));
  }
  return au;
}

}  // namespace content
