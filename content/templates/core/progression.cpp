#include "content/templates/core/progression.h"

#include <array>

#include "content/templates/core/shop_riders.h"
#include "engine/scene/scene.h"

namespace content {
namespace {

// Stored keys: never rename one once a build has shipped, or players lose what they unlocked.
constexpr std::array<const char*, 6> upgrade_keys{"01upd_gun",      "02upg_megabomb",       "03upd_lifeX2",
                                                  "04upd_roulette", "05upd_shield_speedup", "06upd_lifeX3"};

// Total score that fills each heroism step, and what one progress advert adds on it. One step per rider
// bought: the first steps come within a few good runs, the last ones take a long season.
constexpr std::array<game::player::_heroism, 7> ladder{{
    {400, 100},
    {1200, 200},
    {2500, 300},
    {4500, 450},
    {7000, 600},
    {10000, 800},
    {14000, 1000},
}};

}  // namespace

void fill_player(game::player& pl, eng::object& upgrades_parent) {
  pl.skins_SHOP.clear();
  for (const shop_rider& r : shop_riders()) {
    game::player::_skin s;
    s.GO = r.rider;
    s.shop_skin_GO = r.preview;
    s.crowns = r.crowns;
    s.promo.name = r.rider->name();
    pl.skins_SHOP.push_back(s);
  }
  // The first rider comes with the game; it is the one the hero starts on.
  if (!pl.skins_SHOP.empty()) {
    pl.skins_SHOP.front().status = true;
    pl.current_skin = pl.skins_SHOP.front().GO;
  }

  pl.heroism.assign(ladder.begin(), ladder.end());

  pl.crown_UPG.clear();
  for (const char* key : upgrade_keys) {
    game::player::_crown_UPG u;
    u.GO = eng::scene::create_object(key, &upgrades_parent);
    pl.crown_UPG.push_back(u);
  }

  // The prompt to rate comes after a handful of finished runs.
  pl.rate.rate_wait_max = 5;

  // Released values: every developer aid off.
  pl.temp_hotkeys = false;
  pl.temp_infinity_lifes = false;
  pl.temp_infinity_gun = false;
  pl.temp_infinity_shield = false;
  pl.temp_x10_score = false;
  pl.temp_pause_debug = false;

  pl.enable_sound = true;
  pl.enable_music = true;

  // The landing glide: level flight, then down onto the hangar's runway. The flight keeps low, at the
  // height of what it meets in the air (the bomber, its shells, the air bombs, the falling women).
  pl.plane_landing.add_key(0.0f, 1.5f);
  pl.plane_landing.add_key(0.6f, 1.2f);
  pl.plane_landing.add_key(1.0f, 0.0f);
}

}  // namespace content
