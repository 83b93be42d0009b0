#pragma once
// Calls from the vehicles and riders into parts of the game that are still being completed (the sound
// groups and their limiters, the heart loss, the moment photo). Each call reaches the real operation as
// soon as its class carries it and otherwise falls back to the smallest sound behaviour, so the vehicles
// keep working while those classes grow. Delete a fallback once its class has the operation.
#include <memory>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace game::ride_links {

enum class bike_clip { start, jump, landing };

// A vehicle sound of the BIKE group; random pitch for jumps and landings. The start sound is rate-limited:
// it plays only while the limiter is 0, which it then sets to 1.
template <class A>
void bike_sound(A* au, bike_clip which) {
  if (!au) return;
  if constexpr (requires(A & a) {
                  a.BIKE.start;
                  a.BIKE.jump;
                  a.BIKE.landing;
                  a.play_rnd(a.BIKE.jump);
                  a.bike_start_cull_down;
                }) {
    switch (which) {
      case bike_clip::start:
        if (au->bike_start_cull_down != 0) return;
        au->bike_start_cull_down = 1;
        au->play(au->BIKE.start);
        break;
      case bike_clip::jump:
        au->play_rnd(au->BIKE.jump);
        break;
      case bike_clip::landing:
        au->play_rnd(au->BIKE.landing);
        break;
    }
  }
}

// The wreck sound of the FX group.
template <class A>
void crash_sound(A* au) {
  if (!au) return;
  if constexpr (requires(A & a) { a.play(a.FX.hero_crash); }) au->play(au->FX.hero_crash);
}

// The hero loses a heart. Until the player carries its own heart loss, the first heart is taken off the
// list and its object switched off.
template <class P>
void destroy_life(P* pl) {
  if (!pl) return;
  if constexpr (requires(P & p) { p.destroy_life(); }) {
    pl->destroy_life();
  } else {
    if (pl->hero_lifes.empty()) return;
    if (eng::object* h = pl->hero_lifes.front().try_get()) h->set_active(false);
    pl->hero_lifes.erase(pl->hero_lifes.begin());
  }
}

// Requests a moment photo of the given mode.
template <class C>
void prepare_shot(C* pc, std::string_view mode) {
  if (!pc) return;
  if constexpr (requires(C & c) { c.prepare_shot(mode); }) pc->prepare_shot(mode);
}

}  // namespace game::ride_links
