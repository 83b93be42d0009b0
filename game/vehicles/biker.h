#pragma once
// The rider: the hero, every rival and any rider that stands without a vehicle. A rider is seated when it
// is a child of its vehicle's seat `hero_place`; the vehicle moves it then. The rider object also carries
// its keyframe animation and, as its descendants, the bone hierarchy below (paths from the rider object):
//   root/spine/head, root/spine/item_s, root/spine/spine_l/lh1/lh2/item_l, root/spine/spine_r/rh1/rh2/item_r
//
// Every frame: standing, riding clips, crash body, target tag, walk, burning. After all updates: the
// seating step, the head size, the shadow.
//
// Index: kinds and records / fields / operations / frame steps / internals
#include <string_view>

#include "engine/core/types.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class object;
class prefab;
class renderer;
class animation;
}  // namespace eng

namespace game {

class bike;

class biker : public eng::component {
 public:
  // ---- kinds and records ----
  enum class _biker_do { stay = 0, ride_bike = 1, go_to = 2, crash = 3 };

  // This rider's own vehicles; an empty entry means the common one of the template registry.
  struct _special_transport {
    const eng::prefab* ground = nullptr;
    const eng::prefab* water = nullptr;
    const eng::prefab* air = nullptr;
  };

  // Bone slots; all but `root` are looked up by path before the first frame.
  struct _prt {
    eng::ref<eng::object> item_l;
    eng::ref<eng::object> item_r;
    eng::ref<eng::object> item_s;
    eng::ref<eng::object> head;
    eng::ref<eng::object> hend_l;
    eng::ref<eng::object> hend_r;
    eng::ref<eng::object> root;  // set on the template; the shadow follows it
  };

  // ---- fields, in their declared order ----
  float b_scale = 1;
  eng::ref<eng::object> shadow;
  _special_transport special_transport;
  _biker_do biker_do = _biker_do::stay;
  bool opp_fire = false;
  eng::ref<eng::object> bike;  // the vehicle object, set by whoever makes the vehicle
  eng::ref<eng::object> weapon;
  bool enable_gun = false;
  bool old_enable_gun = false;
  const eng::prefab* gun_source = nullptr;
  eng::vec3 weapon_pos{0.0f};
  eng::vec3 weapon_ang{0.0f};
  eng::ref<eng::object> gun_target;
  eng::vec3 gun_target_pos{0.0f};
  float new_target_timer = 0;
  float attack_range = 7.5f;
  float attack_timer = 0.1f;
  float l_gun_lerp = 0;
  float r_gun_lerp = 0;
  eng::vec3 go_to_pos{0.0f};
  float biker_crash_timer = 0;
  eng::ref<eng::object> phus_ball;
  float burning = 0;
  _prt prt;
  // The rider's mesh: all of the rider's parts draw with its material, so tinting it tints the rider.
  eng::ref<eng::renderer> MeshR;

  // ---- operations ----
  void biker2bike();
  // The gun.
  void weapon_to_item(eng::object* item);
  void drop_weapon();
  void fire(eng::object* ene);

  // ---- frame steps ----
  void control_stay();
  void control_ride_clips();
  void control_crash();
  void control_tag();
  void control_go_to();
  void control_ride_bike();
  void control_shadow();
  void temp_check_bike_close();
  void control_weapon();

  void start() override;
  void update() override;
  void late_update() override;
  void on_destroy() override;

  // ---- internals ----
  eng::animation* anim() const;
  bool seated() const;
  game::bike* vehicle() const;

 private:
  void cross_fade(std::string_view clip, float fade);
  // The shot's tracer from the gun to P, pulled toward the viewer so it draws over the road.
  void gun_tracer(eng::vec3 P);
};

}  // namespace game
