#include "game/missions/mt08_duel.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "game/combat/bomb.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/instance_content.h"
#include "game/core/player.h"
#include "game/core/tovik.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/NUI_menu.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "game/vehicles/photocam.h"

namespace game {

void mt08_duel::update() {
  mission::update();
  if (combat_hit_culldown > 0) {
    combat_hit_culldown -= eng::time::delta_time();
    if (combat_hit_culldown < 0) combat_hit_culldown = 0;
  }
}

void mt08_duel::add_opponent() {
  if (opponent) return;
  levels* lv = S::LVLS.try_get();
  player* pl = S::PL.try_get();
  const instance_content* ic = S::IC.try_get();
  if (!lv || !pl || !ic || !opponent_skin) return;
  const bool river = lv->cur_zone_type == levels::zones_types::river;
  const eng::prefab* vehicle_tpl = river ? ic->transport.boat : ic->transport.bike;
  if (!vehicle_tpl) return;
  const eng::vec3 at(lv->ground_build_x - 10, river ? -0.5f : 0.0f, -1);
  eng::object* rider = eng::instantiate(*opponent_skin, at);
  eng::object* vehicle = eng::instantiate(*vehicle_tpl, at);
  if (!rider || !vehicle) return;
  if (biker* b = rider->get_component<biker>()) b->bike = vehicle;
  pl->bikers.push_back(player::_bikers{rider, true, 0});
  opponent = rider;
  opponent_bikeT = vehicle;
}

void mt08_duel::road_width(levels& lv) const {
  lv.last_wb_set = 2;
  lv.set_water_border = 6;
}

eng::object* mt08_duel::photo_subject(std::string_view mode) const {
  if (mode == "duel_hit_op") return opponent.try_get();
  if (mode == "duel_gunshot") return opponent_bikeT.try_get();
  return nullptr;
}

void mt08_duel::bomb_hit(bomb& b) {
  eng::object* rider = opponent.try_get();
  bike* v = rider ? tovik::bbikeS(rider) : nullptr;
  if (!rider) return;
  --cur_life;
  if (b.megabomb && cur_life >= 1) --cur_life;
  if (_audio* au = S::AU.try_get()) au->play_rnd(au->SPECIAL.kill_skelet);
  if (pool* po = S::POOL.try_get()) po->add_minus_heart(rider->transform.position());
  if (biker* bk = rider->get_component<biker>()) bk->burning = 1;
  combat_hit_culldown = 1;
  if (v) v->speed_UP = 1;
  if (cur_life > 0) {
    tovik::add_cur_score("hit_combat");
    return;
  }
  if (NUI_menu* nui = S::NUI.try_get()) nui->slomo_timer = 1;
  if (photocam* pc = S::PC.try_get()) pc->prepare_shot("duel_hit_op");
  if (v) {
    v->god = false;
    const eng::vec3 d = v->game_object().transform.position() - b.transform().position();
    v->crash(2.0f * eng::mathf::normalized(eng::vec3(0.1f * d.x, 0.25f * d.y, d.z)) +
             0.9f * v->bike_velocity);
  }
  if (player* pl = S::PL.try_get()) pl->switch_biker_AI(rider, false);
  tovik::add_cur_score("kill_combat");
}

void mt08_duel::bomb_banged(bomb& b) {
  eng::object* rider = opponent.try_get();
  if (!rider || b.excluded(tovik::bbike(rider))) return;
  if (eng::mathf::distance(rider->transform.position(), b.transform().position()) >= b.hit_range) return;
  bomb_hit(b);
  if (pool* po = S::POOL.try_get()) po->add_bang(b.transform().position(), true, b.megabomb);
  b.check_megabomb();
  b.set_banged();
}

void mt08_duel::bomb_flying(bomb& b) {
  eng::object* rider = opponent.try_get();
  if (!rider || b.excluded(tovik::bbike(rider))) return;
  const eng::vec3 o = rider->transform.position(), p = b.transform().position();
  const float h = b.hit_range;
  if (!(eng::mathf::abs(o.z - p.z) < 1.66f * h && o.x < p.x && p.x < o.x + h)) return;
  bomb_hit(b);
  b.check_obstacles();
  if (pool* po = S::POOL.try_get()) po->add_bang(p, true, b.megabomb);
  b.check_megabomb();
  b.set_banged();
}

}  // namespace game
