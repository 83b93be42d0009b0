// The pool's spawners of effects, pickups and props: what each wakes, where, and the one that hurts.
#include <gtest/gtest.h>

#include "engine/fx/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_text.h"
#include "game/combat/npc_life.h"
#include "game/combat/train_bullet_hole.h"
#include "game/core/S.h"
#include "game/core/_audio.h"
#include "game/core/tovik.h"
#include "game/road/pool.h"
#include "game/road/walls_crash.h"
#include "tests/game/core/ride/ride_fixture.h"

namespace game {
namespace {

using eng::vec3;

// Wakes effects, pickups and props through the pool of a ride_test::world and checks where they
// land, how many particles they emit and whom they hurt. Particle systems made by this helper
// neither play nor emit by themselves, so a particle count shows just what the spawner asked for,
// up to 50. Each test builds its world first, then fills the pool's fields inside runner.build,
// and then calls the spawner. Tests that count on objects staying awake first step one frame,
// because the pool clears itself in its first frame.
eng::particle_system* system(const char* name) {
  auto* ps = eng::scene::create_object(name)->add_component<eng::particle_system>();
  ps->play_on_awake = false;
  ps->emission_rate = 0;
  ps->looping = false;
  ps->set_max_particles(50);
  return ps;
}

// A ride world with three hidden hit flashes and one bullet hole added to its pool. The raw
// pointers stay valid as long as the world does.
struct spawn_world : ride_test::world {
  std::vector<eng::object*> flashes;
  train_bullet_hole* hole = nullptr;
  // Call after build(), since it appends to the pool that build() creates.
  void add_effects() {
    runner.build([&] {
      for (int i = 0; i < 3; ++i) {
        eng::object* f = eng::scene::create_object("hit_flash");
        f->set_active(false);
        po->hit_obstacles.push_back(f);
        flashes.push_back(f);
      }
      eng::object* h = eng::scene::create_object("hole");
      h->set_active(false);
      hole = h->add_component<train_bullet_hole>();
      // Five parts, because the hole addresses them by index; the test reads the first and the
      // last.
      for (int k = 0; k < 5; ++k) hole->parts.push_back(system("hole_part"));
      po->train_bullet_holes.push_back(hole);
    });
  }
  // Counts the flashes switched on, whichever ring slot they came from.
  int flashes_on() const {
    int n = 0;
    for (eng::object* f : flashes) n += f->active_self() ? 1 : 0;
    return n;
  }
};

TEST(BulletHoles, OnlyAHoleWithinHalfAUnitOfARidingHeroHitsIt) {
  struct row {
    const char* name;
    float dist;
    bool god;
    bool wrecked;
    // Two hearts are given first, so 1 means the hole hit the hero and 2 means it did not.
    int hearts_after;
    int flashes;
  };
  // The limit is exclusive: 0.3 hits, exactly 0.5 does not. The last two rows are well inside it,
  // so it must be the hero's state that stops the hit.
  const row rows[] = {
      {"on the hero", 0.3f, false, false, 1, 1},
      {"at half a unit", 0.5f, false, false, 2, 0},
      {"hero carries god", 0.1f, true, false, 2, 0},
      {"hero wrecked", 0.1f, false, true, 2, 0},
  };
  for (const row& r : rows) {
    // A new world for each row, so a lost heart or a wreck does not carry over.
    spawn_world w;
    w.build();
    w.add_effects();
    w.runner.step(1);
    // Asserted rather than expected: without both hearts the count below would say nothing.
    ASSERT_TRUE(w.give_heart());
    ASSERT_TRUE(w.give_heart());
    w.lv->zone_theme.resize(2);
    w.lv->zone_theme[1].dirt_color = eng::color(0.2f, 0.4f, 0.6f, 1);
    // Selects the theme entry coloured above, whose blue of 0.6 is checked on the hole's
    // particles.
    w.lv->cur_zone_Ground_Mat = 1;
    if (r.wrecked) w.wreck_hero();
    // Set explicitly after the wreck, so that in the wrecked row god is false and cannot be what
    // protects the hero.
    w.hv->god = r.god;
    const vec3 p = w.hero->transform.position() + vec3(0, 0, r.dist);
    // The hit is settled inside this call; no frame is stepped before the checks.
    w.po->add_train_bullet_holes(p);
    // The hole appears and emits in each row, whether or not it hurts the hero.
    EXPECT_TRUE(w.hole->game_object().active_self()) << r.name;
    EXPECT_EQ(w.hole->parts[0]->particle_count(), 5) << r.name;
    EXPECT_EQ(w.hole->parts[4]->particle_count(), 1) << r.name;
    EXPECT_FLOAT_EQ(w.hole->parts[0]->start_color.min.b, 0.6f) << "the zone's dirt colour";
    EXPECT_EQ(static_cast<int>(w.pl->hero_lifes.size()), r.hearts_after) << r.name;
    EXPECT_EQ(w.flashes_on(), r.flashes) << r.name;
    if (r.flashes) {
      // The flash ring moves before use, so the first flash is slot 1. It is shifted 20 units
      // along the camera's view vector from the hole.
      EXPECT_EQ(w.flashes[1]->transform.position(), p + 20.0f * w.cam->wiev_vec)
          << "the flash marks the hole";
    }
  }
}

TEST(Spawners, TheDecorationBlastBreaksWallsCountsOneSoundAndHurtsNoEnemy) {
  spawn_world w;
  w.build();
  eng::object *near_wall = nullptr, *far_wall = nullptr;
  npc_life* enemy = nullptr;
  _audio* au = nullptr;
  w.runner.build([&] {
    near_wall = eng::scene::create_object("wall");
    near_wall->transform.set_position(vec3(10, 0, 2));
    far_wall = eng::scene::create_object("wall");
    far_wall->transform.set_position(vec3(10, 0, 4));
    // Switched off at the start, so finding one enabled later means that the blast started its
    // collapse.
    for (eng::object* o : {near_wall, far_wall}) o->add_component<walls_crash>()->set_enabled(false);
    w.po->walls = {near_wall, far_wall};
    eng::object* e = eng::scene::create_object("enemy");
    enemy = e->add_component<npc_life>();
    // Gives the enemy the tag that a harmful explosion looks for, so its survival is not just a
    // matter of being overlooked.
    eng::scene::create_object("target", e)->tag = npc_life::target_tag;
    e->transform.set_position(vec3(10, 0, 0.5f));
    au = eng::scene::create_object("audio")->add_component<_audio>();
    au->set_enabled(false);
    eng::object* b = eng::scene::create_object("bang_decor");
    w.po->bang_decor.b_go = b;
    eng::particle_system* systems[4];
    for (auto*& s : systems) {
      s = system("part");
      // The four systems hang under the blast object, so moving that one object carries them all
      // to the blast point.
      s->game_object().transform.set_parent(&b->transform, false);
    }
    w.po->bang_decor.light = systems[0];
    w.po->bang_decor.minibang = systems[1];
    w.po->bang_decor.parts = systems[2];
    w.po->bang_decor.spheres = systems[3];
  });
  S::AU = au;
  w.po->add_bang_decor(vec3(10, 0, 0));
  // The blast is at z = 0 and the walls at z = 2 and 4, so its reach ends somewhere between them.
  EXPECT_TRUE(near_wall->get_component<walls_crash>()->enabled()) << "the near wall starts its collapse";
  EXPECT_FALSE(far_wall->get_component<walls_crash>()->enabled());
  EXPECT_TRUE(far_wall->active_self());
  EXPECT_EQ(au->bang_count, 1);
  EXPECT_EQ(w.po->bang_decor.minibang->particle_count(), 8);
  EXPECT_EQ(w.po->bang_decor.light->particle_count(), 2);
  EXPECT_EQ(w.po->bang_decor.b_go->transform.position(), vec3(10, 0, 0));
  // Gives damage that would arrive in a later frame time to show; the enemy is just half a unit
  // from the centre.
  w.runner.step(2);
  EXPECT_EQ(enemy->life, 1);
  // The audio object belongs to this test's world, so the static must not keep pointing at it
  // afterwards.
  S::AU = nullptr;
}

TEST(Spawners, SinglesAndBurstsPlaceWhatTheyWake) {
  spawn_world w;
  w.build();
  eng::object* shadow = nullptr;
  eng::particle_system *air = nullptr, *women = nullptr;
  std::vector<eng::object*> pads;
  eng::object* text = nullptr;
  w.runner.build([&] {
    shadow = eng::scene::create_object("plane_shadow");
    // Must start hidden, because the spawner leaves a shadow that is already on where it is.
    shadow->set_active(false);
    w.po->plane_shadow = shadow;
    air = system("air_bombs");
    w.po->air_bombs = air;
    women = system("falling_woman");
    w.po->falling_woman = women;
    for (float x : {5.0f, 14.0f, 15.5f, 30.0f, -4.0f}) {
      eng::object* pad = eng::scene::create_object("short_boost");
      pad->transform.set_position(vec3(x, 0.1f, 0));
      w.po->short_boost.push_back(pad);
      pads.push_back(pad);
    }
    eng::object* shown = eng::scene::create_object("addscore");
    w.po->addscore = shown;
    w.po->addscore_pool = eng::scene::create_object("addscore_pool");
    // Starts under the idle parent, the reverse of the state that hide_score deals with, so the
    // move to the shown parent can be checked.
    text = eng::scene::create_object("score_text", w.po->addscore_pool.try_get());
    text->add_component<eng::ui_text>();
    text->set_active(false);
    w.po->addscoreT.push_back(text);
  });
  w.runner.step(1);

  w.po->add_plane_shadow(vec3(3, 0, 1), 90);
  ASSERT_TRUE(shadow->active_self());
  EXPECT_EQ(shadow->transform.position(), vec3(3, 0, 1) + 50.0f * w.cam->wiev_vec);
  w.po->add_plane_shadow(vec3(40, 0, 1), 0);
  EXPECT_EQ(shadow->transform.position(), vec3(3, 0, 1) + 50.0f * w.cam->wiev_vec) << "a shadow on stays";

  w.po->add_airbomb(vec3(0), 0);
  EXPECT_EQ(air->start_speed.max, 0) << "dist 0 gives no start speed";
  w.po->add_airbomb(vec3(0), 10);
  // For a dist of 10 the accepted range is half to one and a half times that distance.
  EXPECT_GE(air->start_speed.max, 5);
  EXPECT_LE(air->start_speed.max, 15);
  // One particle for each of the two calls, the one with dist 0 included.
  EXPECT_EQ(air->particle_count(), 2);

  // The statistic is stored encoded, so it is decoded before and after, and the difference is
  // compared.
  const int bad = tovik::decod(w.pl->cur_stat.bad);
  w.po->add_falling_woman(vec3(1, 5, 0));
  EXPECT_EQ(tovik::decod(w.pl->cur_stat.bad), bad + 1);
  EXPECT_TRUE(women->game_object().active_self());

  // The hero's vehicle is at x 0: pads less than 15 ahead of it, or behind it, go.
  for (eng::object* pad : pads) pad->set_active(true);  // the pool's first frame cleared them
  w.po->clear_short_boost("near_hero");
  // The pads are at 5, 14, 15.5, 30 and -4. The first two are less than 15 ahead and the last is
  // behind, so 15.5 and 30 remain.
  const bool left_on[] = {false, false, true, true, false};
  for (std::size_t i = 0; i < pads.size(); ++i) EXPECT_EQ(pads[i]->active_self(), left_on[i]) << i;
  // An empty name drops the distance test and switches off the remaining pads too.
  w.po->clear_short_boost("");
  for (eng::object* pad : pads) EXPECT_FALSE(pad->active_self());

  w.po->add_addscore("+30", 48);
  EXPECT_TRUE(text->active_self());
  // Being active is not enough: the text must also have moved out of the idle parent.
  EXPECT_EQ(text->transform.parent(), &w.po->addscore->transform);
  EXPECT_EQ(text->get_component<eng::ui_text>()->text(), "+30");
  EXPECT_EQ(text->get_component<eng::ui_text>()->font_size(), 48);
}

}  // namespace
}  // namespace game
