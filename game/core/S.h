#pragma once
// The registry: the game's only globals. One S sits on an object of the main scene; its scene-set
// references are copied into the static slots at creation and again, every frame and on a focus
// change, whenever LVLS no longer refers to a live object (the main scene was loaded anew). Slots are
// weak: a slot whose object was destroyed tests false, exactly like an empty one, so every reader tests
// a slot before use.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/core/frame_order.h"

namespace eng {
class object;
}

namespace game {

class levels;
class player;
class NUI_menu;
class NUI_shop;
class instance_content;
class hardness_sets;
class pool;
class my_camera;
class zone_lable;
class _audio;
class localization;
class photocam;
class Leaderboards;
class _save_load;
class zone_progressor;
class analytic;
class ads_conrtoller;

class S : public eng::component {
 public:
  // ---- the static slots ----
  static inline eng::ref<levels> LVLS;
  static inline eng::ref<player> PL;
  static inline eng::ref<NUI_menu> NUI;
  static inline eng::ref<NUI_shop> SHOP;
  static inline eng::ref<instance_content> IC;
  static inline eng::ref<hardness_sets> HS;
  static inline eng::ref<eng::object> cam_root;
  static inline eng::ref<eng::object> cam_go;
  static inline eng::ref<my_camera> cam_root_s;
  static inline eng::ref<pool> POOL;
  static inline eng::ref<zone_lable> ZL;
  static inline eng::ref<_audio> AU;
  static inline eng::ref<localization> LOC;
  static inline eng::ref<photocam> PC;
  static inline eng::ref<Leaderboards> LB;
  static inline eng::ref<_save_load> SL;
  static inline eng::ref<zone_progressor> ZP;
  static inline eng::ref<analytic> ANAL;
  static inline eng::ref<ads_conrtoller> ADS;

  // ---- the scene's references, one per slot ----
  eng::ref<levels> ref_LVLS;
  eng::ref<player> ref_PL;
  eng::ref<NUI_menu> ref_NUI;
  eng::ref<NUI_shop> ref_SHOP;
  eng::ref<instance_content> ref_IC;
  eng::ref<hardness_sets> ref_HS;
  eng::ref<eng::object> ref_cam_root;
  eng::ref<eng::object> ref_cam_go;
  eng::ref<my_camera> ref_cam_root_s;
  eng::ref<pool> ref_POOL;
  eng::ref<zone_lable> ref_ZL;
  eng::ref<_audio> ref_AU;
  eng::ref<localization> ref_LOC;
  eng::ref<photocam> ref_PC;
  eng::ref<Leaderboards> ref_LB;
  eng::ref<_save_load> ref_SL;
  eng::ref<zone_progressor> ref_ZP;
  eng::ref<analytic> ref_ANAL;
  eng::ref<ads_conrtoller> ref_ADS;

  // Copies every scene reference into its slot.
  void set_all();

  // Everyone reads the slots, some from their own creation step: the registry fills them first.
  int execution_order() const override { return order_of(frame_order::registry); }
  void awake() override;
  void update() override;
  void on_application_focus(bool focused) override;
};

}  // namespace game
