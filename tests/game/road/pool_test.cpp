// The object pool: rings advance before use and wrap, clears park and hide without destroying, "turn"
// keeps the corner being taken, and the hide operations.
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/combat/bang.h"
#include "game/combat/bomb.h"
#include "game/combat/bomb_drop_place.h"
#include "game/combat/coin.h"
#include "game/combat/npc_life.h"
#include "game/core/S.h"
#include "game/missions/mt09_general.h"
#include "game/road/gr_pointers_turn_ground.h"
#include "game/road/pool.h"

namespace game {
namespace {

// Builds a pool whose arrays are filled with hidden objects, publishes it through the statics in
// S, then calls the pool's add, clear and hide methods and reads the results off the objects. The
// fixture keeps raw pointers in lists that run parallel to the pool's own arrays, so a returned
// object can be turned back into its slot number. SetUp has to finish before the statics are used,
// and TearDown resets them because they outlive each test. Most checks read state straight after
// the call; those that depend on frames step the runner first.
class pool_fixture : public ::testing::Test {
 protected:
  eng::test_runner t;
  pool* p = nullptr;
  eng::object* root = nullptr;
  // Filled in the same order as the pool's arrays, so index i here is slot i there. They keep
  // their full length when a test shortens or empties the pool's array.
  std::vector<eng::object*> bangs, coins, walls, turns, texts, places;
  eng::object *general = nullptr, *long_boost = nullptr, *shown = nullptr, *idle = nullptr;

  // Makes n hidden children of the pool and appends them to one of its arrays. An array of plain
  // objects takes the object itself, any other takes a newly added T component. p must already be
  // set, since the children are parented to it.
  template <class T>
  std::vector<eng::object*> many(const char* name, int n, std::vector<eng::ref<T>>& into) {
    std::vector<eng::object*> out;
    for (int i = 0; i < n; ++i) {
      eng::object* o = eng::scene::create_object(name, &p->game_object());
      if constexpr (std::is_same_v<T, eng::object>)
        into.push_back(o);
      else
        into.push_back(o->add_component<T>());
      o->set_active(false);
      out.push_back(o);
    }
    return out;
  }

  void SetUp() override {
    t.build([&] {
      p = eng::scene::create_object("pool")->add_component<pool>();
      bangs = many("bang", 3, p->bangs);
      coins = many("coin", 20, p->_Coin);
      for (eng::object* c : coins) c->add_component<npc_life>();
      walls = many("crash_wall", 4, p->walls);
      turns = many("turn", 2, p->gr_turn);
      places = many("bdp", 3, p->B_drop_place);
      general = eng::scene::create_object("general");
      p->general = general->add_component<mt09_general>();
      long_boost = eng::scene::create_object("long_boost");
      p->long_boost = long_boost;
      shown = eng::scene::create_object("addscore");
      idle = eng::scene::create_object("addscore_pool");
      p->addscore = shown;
      p->addscore_pool = idle;
      for (int i = 0; i < 3; ++i) {
        // The texts start under the shown parent, so a clear or a hide has something to move to
        // the idle one.
        eng::object* txt = eng::scene::create_object("score_text", shown);
        p->addscoreT.push_back(txt);
        texts.push_back(txt);
      }
      root = eng::scene::create_object("cam_root");
    });
    S::POOL = p;
    S::cam_root = root;
  }
  void TearDown() override {
    // The statics outlive the fixture, so a pointer left here would lead the next test to this
    // test's objects.
    S::POOL = nullptr;
    S::cam_root = nullptr;
    // The random queue is shared too; values left in it would be drawn by a later test.
    eng::random::clear_queue();
  }
  // Gives -1 for an object not in the list, null included, so an unexpected result of add_bang
  // shows up as a wrong slot instead of a crash.
  int slot_of(const std::vector<eng::object*>& list, const eng::object* o) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i] == o) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(pool_fixture, RingsAdvanceBeforeUseAndWrap) {
  std::vector<int> used;
  for (int i = 0; i < 4; ++i) used.push_back(slot_of(bangs, p->add_bang(eng::vec3(i, 0, 0), true, false)));
  // The counter starts at 0 and moves before the slot is taken, so three bangs are used in the
  // order 1, 2, 0, and the fourth call comes back to 1 with x = 3.
  EXPECT_EQ(used, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_FLOAT_EQ(bangs[1]->transform.position().x, 3) << "the oldest is reused at the new point";
  EXPECT_FLOAT_EQ(bangs[1]->get_component<bang>()->timer, 1);

  // Coins wrap after slot 14 whatever the array holds: the 16th coin reuses slot 1.
  for (int i = 0; i < 16; ++i) p->add_coin(eng::vec3(static_cast<float>(i), 0, 0), i == 0);
  // Calls 0 to 13 take slots 1 to 14, call 14 wraps to slot 0, and call 15 takes slot 1 again,
  // hence x = 15 there.
  EXPECT_EQ(p->cur_coin, 1);
  EXPECT_FLOAT_EQ(coins[1]->transform.position().x, 15);
  EXPECT_FALSE(coins[15]->active_self()) << "slots past 14 are never used";

  // The bomb drop places use their slot first: the first one used is slot 0.
  p->add_bomb_drop_place(eng::vec3(5, 0, 1), 0);
  EXPECT_TRUE(places[0]->active_self());
  // The point passed in had y = 0, so this height comes from the pool.
  EXPECT_FLOAT_EQ(places[0]->transform.position().y, 0.125f);
  // The counter moves after use here, so it already points at the next slot, unlike the bang and
  // coin counters, which point at the last one used.
  EXPECT_EQ(p->cur_B_drop_place, 1);
}

TEST_F(pool_fixture, ShortAndEmptyRingsNeverReadPastTheirEnd) {
  // A scene with fewer than 15 coins wraps at its own length.
  p->_Coin.resize(5);
  for (int i = 0; i < 7; ++i) p->add_coin(eng::vec3(0), false);
  // With five coins, seven calls take slots 1, 2, 3, 4, 0, 1, 2.
  EXPECT_EQ(p->cur_coin, 2);
  p->bangs.clear();
  // An empty ring yields null and leaves its counter alone, so callers have to expect a null
  // result. Underneath, ring_next reports "no slot" as -1.
  EXPECT_EQ(p->add_bang(eng::vec3(0), false, false), nullptr);
  EXPECT_EQ(p->cur_bang, 0);
  int c = 0;
  EXPECT_EQ(pool::ring_next(c, 0), -1);
}

TEST_F(pool_fixture, ClearParksAndHidesAndDestroysNothing) {
  for (eng::object* w : walls) w->set_active(true);
  for (int i = 0; i < 3; ++i) p->add_coin(eng::vec3(3, 0, 0), false);
  general->transform.set_position(eng::vec3(20, 0, 0));
  long_boost->transform.set_position(eng::vec3(30, 0, 0));
  // The empty name clears all the kinds checked below, not just one.
  p->clear_pool("");
  for (eng::object* w : walls) {
    EXPECT_TRUE(w->active_self()) << "walls are only moved away";
    EXPECT_EQ(w->transform.position(), pool::park_road);
  }
  for (eng::object* c : coins) {
    EXPECT_FALSE(c->active_self());
    // Just three coins were woken, yet all twenty must be at the parking point: hidden coins are
    // moved as well.
    EXPECT_EQ(c->transform.position(), pool::park_road);
  }
  EXPECT_FALSE(general->active_self());
  EXPECT_EQ(general->transform.position(), pool::park_near);
  EXPECT_FALSE(long_boost->active_self());
  EXPECT_EQ(long_boost->transform.position(), pool::park_near);
  for (eng::object* txt : texts) {
    EXPECT_FALSE(txt->active_self());
    EXPECT_EQ(txt->parent_object(), idle);
  }
  // Three adds left the counter at 3, so the next coin goes to slot 4 even though the others are
  // free.
  EXPECT_EQ(p->cur_coin, 3) << "no clear resets a ring counter";
  // The one thing a clear destroys: a tyre trail a vehicle left behind without a parent.
  eng::ref<eng::object> left_trail = eng::scene::create_object("trail");
  left_trail->tag = "wheel_trail";
  eng::object* vehicle = eng::scene::create_object("vehicle");
  eng::ref<eng::object> held_trail = eng::scene::create_object("trail", vehicle);
  // Both trails have the same name and tag, so the parent is the one difference that decides which
  // survives.
  held_trail->tag = "wheel_trail";
  p->clear_pool("");
  t.step(2);
  EXPECT_FALSE(left_trail);
  EXPECT_TRUE(held_trail) << "a trail still on its vehicle stays";
  for (const auto& c : p->_Coin) EXPECT_TRUE(c) << "the pool never destroys its objects";
  for (const auto& w : p->walls) EXPECT_TRUE(w);
  for (const auto& b : p->bangs) EXPECT_TRUE(b);
  for (const auto& d : p->B_drop_place) EXPECT_TRUE(d);
  for (const auto& g : p->gr_turn) EXPECT_TRUE(g);
  for (const auto& x : p->addscoreT) EXPECT_TRUE(x);
  EXPECT_TRUE(p->general);
  EXPECT_TRUE(p->long_boost);
  // The walls were created as "crash_wall", so the new name has to come from the pool.
  for (const auto& w : p->walls) EXPECT_EQ(w.try_get()->name, "wall") << "named before the first frame";
}

TEST_F(pool_fixture, TurnClearKeepsThePieceBeingTaken) {
  // With the camera root at x = 3, the two pieces are 5 and 37 units away; the near one counts as
  // the corner being taken.
  root->transform.set_position(eng::vec3(3, 0, 0));
  turns[0]->set_active(true);
  turns[0]->transform.set_position(eng::vec3(8, 0, 0));
  turns[1]->set_active(true);
  turns[1]->transform.set_position(eng::vec3(40, 0, 0));
  p->clear_pool("turn");
  EXPECT_TRUE(turns[0]->active_self());
  EXPECT_FLOAT_EQ(turns[0]->transform.position().x, 8);
  EXPECT_FALSE(turns[1]->active_self());
  EXPECT_EQ(turns[1]->transform.position(), pool::park_road);
  // The plain clear makes no such exception, which is why it has to come after the "turn" checks.
  p->clear_pool("");
  EXPECT_FALSE(turns[0]->active_self());
}

TEST_F(pool_fixture, HideOperations) {
  // Every shown score text goes back, including those after one already moved.
  p->hide_score();
  EXPECT_EQ(shown->child_count(), 0);
  EXPECT_EQ(idle->child_count(), 3);

  // Drop places close unless they hold a bomb.
  eng::object* b = eng::scene::create_object("bomb");
  bomb* held = b->add_component<bomb>();
  for (eng::object* d : places) d->set_active(true);
  auto* holder = places[1]->get_component<bomb_drop_place>();
  holder->Bomb = held;
  holder->active = true;
  p->hide_all_bomb_drop_place();
  EXPECT_FALSE(places[0]->get_component<bomb_drop_place>()->active);
  // Nothing here had set this place active, so its false flag alone proves little. The small
  // non-zero effect_time shows that the call reached it, while the place with a bomb stays at 0.
  EXPECT_FLOAT_EQ(places[0]->get_component<bomb_drop_place>()->effect_time, 0.001f);
  EXPECT_TRUE(holder->active);
  EXPECT_FLOAT_EQ(holder->effect_time, 0);

  // Walls near a point go off at once; farther ones stay.
  for (std::size_t i = 0; i < walls.size(); ++i) {
    walls[i]->set_active(true);
    // The walls stand at x = 0, 3, 6 and 9, so a radius of 2 reaches the first one alone.
    walls[i]->transform.set_position(eng::vec3(static_cast<float>(i) * 3, 0, 0));
  }
  p->hide_walls_point(eng::vec3(0), 2);
  EXPECT_FALSE(walls[0]->active_self());
  EXPECT_TRUE(walls[1]->active_self());
}

TEST_F(pool_fixture, ExplosionKillsEnemiesOnceAndSwitchesOff) {
  eng::object* enemy = eng::scene::create_object("skeleton");
  auto* life = enemy->add_component<npc_life>();
  eng::object* target = eng::scene::create_object("target", enemy);
  // The tagged child marks the enemy for the blast, while the life that it takes sits on the
  // parent.
  target->tag = "ene_target";
  enemy->transform.set_position(eng::vec3(2, 0, 0));
  t.step();  // the pool's own first frame clears it
  p->add_bang(eng::vec3(0), false, false);
  t.step();
  EXPECT_LE(life->life, 0);
  // The enemy stands on the +x side of the blast, so a positive x means it is thrown away from the
  // centre.
  EXPECT_GT(life->death_vel.x, 0.9f);
  t.step_seconds(1.5f);
  // The first add uses slot 1. Its timer starts at 1, so 1.5 seconds is enough for it to run out.
  EXPECT_FALSE(bangs[1]->active_self());
}

}  // namespace
}  // namespace game
