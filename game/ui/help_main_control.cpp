/*
 * Sets up the help each time it is switched on, then copies animated scales onto the visible tap
 * marks while the clip plays. Placement, text colour and the hold hint come from the level, the
 * player and the camera as they stand at switch-on, so later changes to them show only after the
 * next one.
 */
#include "game/ui/help_main_control.h"

#include "engine/anim/animation.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/road/levels.h"
#include "game/vehicles/my_camera.h"

namespace game {

void help_main_control::on_enable() {
  if (eng::animation* a = ANIM.try_get()) {
    a->play("Take 001");
    // Rewinds the clip, so each switch-on shows the help from its beginning.
    if (eng::animation_state* st = a->state("Take 001")) st->set_time(0);
  }
  if (const levels* lv = S::LVLS.try_get()) {
    const player* pl = S::PL.try_get();
    const bool taught = pl && pl->help.main_game;
    // The hold hint needs both a run that does not start from flight and a player already taught;
    // with no player it stays hidden.
    if (eng::object* h = hold_line.try_get()) h->set_active(!lv->start_from_flight && taught);
    const my_camera* cam = S::cam_root_s.try_get();
    const float yaw = cam ? cam->camera_ang : 0.0f;
    eng::color c = eng::color::black();
    const auto gm = static_cast<std::size_t>(lv->cur_zone_Ground_Mat);
    // A zone material outside the theme list keeps the black set above. A negative value also
    // fails this test, since the cast makes it very large.
    if (gm < lv->zone_theme.size()) c = lv->zone_theme[gm].shadow_color;
    c.a *= 2;
    for (const auto& r : TXT)
      if (eng::object* t = r.try_get()) {
        t->transform.set_euler_angles(eng::vec3(55, yaw + 90, 0));
        if (auto* tm = t->get_component<eng::text_mesh>()) tm->set_color(c);
      }
    // On the river the road's surface sits lower.
    const float y = lv->cur_zone_type == levels::zones_types::river ? -0.5f : 0.0f;
    game_object().transform.set_position(eng::vec3(0, y, 0));
  }
  for (const _tap& t : tap)
    if (eng::object* s = t.source.try_get()) s->transform.set_local_scale(eng::vec3(0));
}

void help_main_control::update() {
  const eng::animation* a = ANIM.try_get();
  // Once the clip stops, the marks keep the last scale copied.
  if (!a || !a->is_playing("Take 001")) return;
  for (const _tap& t : tap) {
    eng::object* s = t.source.try_get();
    const eng::object* o = t.original.try_get();
    if (s && o) s->transform.set_local_scale(o->transform.local_scale());
  }
}

}  // namespace game
