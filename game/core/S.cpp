/*
 * Fills the static slots from the scene's references: awake copies without a check, while update
 * and the focus callback copy only once LVLS tests false. A slot changed elsewhere therefore keeps
 * its value as long as LVLS lives.
 */
#include "game/core/S.h"

#include "game/core/_audio.h"
#include "game/core/_save_load.h"
#include "game/core/hardness_sets.h"
#include "game/core/instance_content.h"
#include "game/core/localization.h"
#include "game/core/player.h"
#include "game/road/levels.h"
#include "game/road/pool.h"
#include "game/ui/Leaderboards.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/NUI_shop.h"
#include "game/ui/ads_conrtoller.h"
#include "game/ui/analytic.h"
#include "game/ui/zone_lable.h"
#include "game/ui/zone_progressor.h"
#include "game/vehicles/my_camera.h"
#include "game/vehicles/photocam.h"

namespace game {

// A reference left unset in the scene empties its slot here.
void S::set_all() {
  LVLS = ref_LVLS;
  PL = ref_PL;
  NUI = ref_NUI;
  SHOP = ref_SHOP;
  IC = ref_IC;
  HS = ref_HS;
  cam_root = ref_cam_root;
  cam_go = ref_cam_go;
  cam_root_s = ref_cam_root_s;
  POOL = ref_POOL;
  ZL = ref_ZL;
  AU = ref_AU;
  LOC = ref_LOC;
  PC = ref_PC;
  LB = ref_LB;
  SL = ref_SL;
  ZP = ref_ZP;
  ANAL = ref_ANAL;
  ADS = ref_ADS;
}

void S::awake() { set_all(); }

// Only LVLS is tested: the other slots are refreshed together with it.
void S::update() {
  if (!LVLS) set_all();
}

// The argument is ignored, so losing focus runs the check as well as gaining it.
void S::on_application_focus(bool) {
  if (!LVLS) set_all();
}

}  // namespace game
