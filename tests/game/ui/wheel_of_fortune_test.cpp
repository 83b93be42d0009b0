// The wheel of fortune on the released scene: the sector of an angle, the run start it holds back and
// gives afterwards with its prize, the start flag cleared at the stop tap, the analytics word of a miss on
// the first spin only, and the badges' wobble.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/services/fake_services.h"
#include "engine/settings/settings.h"
#include "game/core/get_string.h"
#include "game/core/tovik.h"
#include "game/missions/mt00_tavern.h"
#include "game/road/pool.h"
#include "game/ui/NUI_elements.h"
#include "game/ui/NUI_menu.h"
#include "game/ui/NUI_wheel_ico.h"
#include "game/ui/NUI_wheel_of_fortune.h"
#include "game/ui/analytic.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"
#include "menu_fixture.h"

namespace {

using game::NUI_wheel_of_fortune;
using prize = NUI_wheel_of_fortune::prize;

// Takes the wheel of fortune from a run's start to its prize. wheel_scene stores an earned start
// before entering the menu; leaving the tavern then brings up the wheel and holds the run back.
// The first tap spins, a tap once the stop prompt is half up sets shot to 1, and shot becomes 2
// when the wheel rests; after a pulse the run begins with its prize. The sector arithmetic is
// checked through plain static calls, and the badges on a small scene of their own.
std::string ev(const char* suffix) { return eng::application::version() + suffix; }

// A returning player who owns the roulette, with a wheel start earned. The run is started by the test.
struct wheel_scene : ui_test::menu_scene {
  // The flag is set and saved before to_menu, so the menu is reached with the earned start already
  // in place. wof_seen says whether the wheel was spun before, which decides here whether a miss
  // is reported.
  explicit wheel_scene(bool wof_seen = false) {
    pl().help.wof = wof_seen;
    pl().crown_UPG[3].status = true;  // "04upd_roulette"
    lv().start_from_wheel_of_fortune = true;
    sl().save_start_from();
    to_menu();
  }
  game::NUI_elements& nel() const { return *nui().elements.wheel_of_fortune[0]; }
  NUI_wheel_of_fortune& wheel() const { return *nel().game_object().get_component<NUI_wheel_of_fortune>(); }
  // Out of the tavern onto the wheel, until it takes touches.
  bool to_wheel() {
    pl().leave_tavern();
    return runner.step_until([&] { return nel().game_object().active_in_hierarchy() && nel().phase > 0.99f; },
                             120);
  }
  // Spun up until the stop prompt is half shown.
  bool spun() {
    tap();
    return runner.step_until([&] { return wheel().TAP->status && wheel().TAP->phase > 0.5f; }, 120);
  }
  // The pool also keeps hearts that are switched off, so only active ones are counted, and empty
  // slots are skipped. A life is proved by the count rising by one, not by its value.
  int hearts_out() const {
    int n = 0;
    for (const auto& h : game::S::POOL->heart_lifes)
      if (h && h->active_self()) ++n;
    return n;
  }
  bool in_tavern() const { return game::levels::kind_of<game::mt00_tavern>(lv().current_mission) != nullptr; }
};

TEST(WheelOfFortune, TheSectorOfAnAngleAndItsPrize) {
  // The rows fit sectors 60 degrees wide, shifted by half of one: (angle + 30) / 60 rounded down.
  // So 29.9 gives 0, 90 gives 2 and 330 gives 6. Sector 6 is the half before a full turn and
  // sector 0 the half after it; they form one field on the wheel and must have the same prize.
  struct row {
    float angle;
    int sector;
    prize p;
  };
  for (const row r : {row{0, 0, prize::life}, row{29.9f, 0, prize::life}, row{30, 1, prize::miss},
                      row{89.9f, 1, prize::miss}, row{90, 2, prize::gun}, row{150, 3, prize::miss},
                      row{210, 4, prize::megabomb}, row{270, 5, prize::miss}, row{329.9f, 5, prize::miss},
                      row{330, 6, prize::life}, row{359.9f, 6, prize::life}}) {
    EXPECT_EQ(NUI_wheel_of_fortune::sector_of(r.angle), r.sector) << r.angle;
    EXPECT_EQ(NUI_wheel_of_fortune::prize_of(r.sector), r.p) << r.angle;
  }
  EXPECT_EQ(NUI_wheel_of_fortune::result_word(prize::miss), "-miss-");
}

TEST(WheelOfFortune, ARunThatEarnedItStartsOnTheWheelWithTheHeroHeld) {
  wheel_scene w;
  ASSERT_TRUE(w.to_wheel());
  EXPECT_TRUE(game::NUI_menu::list_shown(w.nui().elements.wheel_of_fortune));
  EXPECT_FALSE(w.pl().controlable);
  EXPECT_TRUE(w.in_tavern()) << "the run's first mission waits for the wheel";
  const float a = w.wheel().ang;
  // Sector middles lie at whole multiples of 60: sector 1 runs from 30 to 90, with its middle at
  // 60.
  EXPECT_NEAR(std::fmod(a, 60.0f), 0, 1e-3f) << "the pointer starts on a sector's middle: " << a;
  EXPECT_LT(w.wheel().speed, 0);
  EXPECT_FALSE(w.wheel().TAP->status) << "the stop prompt waits for the spin";
  ASSERT_FALSE(w.nui().plane_girl_text->ID.empty());
  EXPECT_EQ(w.nui().plane_girl_text->ID.front(), "kiwi_wof_start");

  // Waiting, and a touch before the prompt is half up, stop nothing.
  w.runner.step_seconds(1);
  EXPECT_EQ(w.wheel().ang, a);
  w.tap();
  EXPECT_GT(w.wheel().speed, 0);
  EXPECT_EQ(w.nui().plane_girl_text->ID.front(), "kiwi_wof_shot");
  w.tap();
  EXPECT_EQ(w.wheel().shot, 0) << "the second touch came before the prompt";
  EXPECT_EQ(eng::settings::get_int("start_from_wheel_of_fortune"), 1)
      << "a run broken off now offers it again";
}

TEST(WheelOfFortune, TheStopTapClearsTheFlagAndTheStopGivesThePrizeAndTheRun) {
  // The word is null only for a miss by a player who has spun before; a prize is reported either
  // way.
  struct row {
    int sector;
    bool wof_seen;
    const char* word;  // the analytics result, or nullptr when none is sent
  };
  for (const row r : {row{0, false, "life"}, row{6, true, "life"}, row{2, false, "gun"},
                      row{4, true, "megabomb"}, row{1, false, "-miss-"}, row{5, true, nullptr}}) {
    SCOPED_TRACE(r.sector);
    wheel_scene w(r.wof_seen);
    ASSERT_TRUE(w.to_wheel());
    ASSERT_TRUE(w.spun());
    // Emptied just before the stop tap, so that an event found later belongs to this spin and a
    // null result really means none was sent.
    eng::fake_services::analytics().clear();
    w.tap();
    ASSERT_EQ(w.wheel().shot, 1);
    EXPECT_FALSE(w.lv().start_from_wheel_of_fortune);
    EXPECT_EQ(eng::settings::get_int("start_from_wheel_of_fortune"), 0) << "stored at the stop tap";
    EXPECT_EQ(w.wheel().new_i, NUI_wheel_of_fortune::sector_of(w.wheel().ang))
        << "the sector under the pointer";
    // The test cannot choose where the pointer stops, so the sector is overwritten. This has to
    // happen after the stop tap, which sets new_i, and before the prize is given, or the row would
    // be checked against another sector's prize.
    w.wheel().new_i = r.sector;
    const int hearts = w.hearts_out();

    ASSERT_TRUE(w.runner.step_until([&] { return w.wheel().shot == 2; }, 120));
    EXPECT_TRUE(w.pl().help.wof);
    EXPECT_EQ(eng::settings::get_int("wof"), 1);
    EXPECT_FALSE(w.pl().controlable) << "the run waits for the pulse";
    ASSERT_TRUE(w.runner.step_until([&] { return w.pl().controlable; }, 120));

    EXPECT_FALSE(w.nel().status);
    EXPECT_FALSE(w.in_tavern()) << "the run's first mission started";
    EXPECT_TRUE(game::NUI_menu::list_shown(w.nui().elements.game));
    const game::bike* v = w.pl().Hero_bike.try_get();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->movement_enable);
    EXPECT_EQ(v->movement_angle, -45);
    const prize p = NUI_wheel_of_fortune::prize_of(r.sector);
    EXPECT_EQ(w.hearts_out(), hearts + (p == prize::life ? 1 : 0));
    EXPECT_EQ(w.pl().Hero_biker->enable_gun, p == prize::gun);
    EXPECT_EQ(w.pl().upgrades.cur_megabomb, p == prize::megabomb);
    const auto* sent = eng::fake_services::analytics().last(ev("_wheel_of_fortune"));
    if (r.word) {
      ASSERT_NE(sent, nullptr);
      EXPECT_EQ(sent->param("result"), r.word);
    } else {
      EXPECT_EQ(sent, nullptr) << "a miss after the first spin sends nothing";
    }
  }
}

TEST(WheelOfFortune, ARunOfFiftyWithTheRouletteEarnsTheNextStartsWheel) {
  wheel_scene w;
  w.lv().start_from_wheel_of_fortune = false;
  w.pl().set_upgrades();
  w.pl().leave_tavern();
  w.runner.step(5);
  // Shows that this run began without a wheel, so the one seen at the end was earned by it.
  ASSERT_FALSE(game::NUI_menu::list_shown(w.nui().elements.wheel_of_fortune));
  w.pl().current_score = game::tovik::cod(60);
  w.nui().open_dead_screen();
  ASSERT_TRUE(w.runner.step_until([&] { return w.lv().start_from_wheel_of_fortune; }, 60 * 20));
  EXPECT_EQ(eng::settings::get_int("start_from_wheel_of_fortune"), 1);
  w.lv().goto_tavern();
  w.runner.step(5);
  ASSERT_TRUE(w.to_wheel()) << "the next start is the wheel";
}

TEST(WheelOfFortune, TheBadgeSwingsOnceOnTheRunEndScreenAndSwaysOnTheMenu) {
  eng::test_runner runner;
  eng::object* t1 = nullptr;
  eng::object* t2 = nullptr;
  game::NUI_wheel_ico* dead = nullptr;
  game::NUI_wheel_ico* menu = nullptr;
  runner.build([&] {
    t1 = eng::scene::create_object("t1");
    t2 = eng::scene::create_object("t2");
    dead = eng::scene::create_object("dead_badge")->add_component<game::NUI_wheel_ico>();
    dead->dead_screen = true;
    // Each badge lacks one of its two targets: the missing one must be skipped while the other
    // still turns.
    dead->T1 = t1;  // T2 missing
    menu = eng::scene::create_object("menu_badge")->add_component<game::NUI_wheel_ico>();
    menu->T2 = t2;  // T1 missing
    // The curve is a straight line from 0 at 0 to 2 at 2, so it returns the phase itself and
    // angles can be checked as multiples of it: at phase 0.5 t1 stands at 120 * 0.5 = 60 degrees.
    for (auto* w : {dead, menu}) w->rot = eng::anim_curve({{0, 0, 0, 1}, {2, 2, 1, 0}});
  });
  EXPECT_EQ(dead->phase, 0);
  EXPECT_EQ(menu->phase, 0.65f);
  runner.step_seconds(0.25f);
  EXPECT_NEAR(dead->phase, 0.5f, 0.02f);
  EXPECT_NEAR(t1->transform.local_euler_angles().z, 120 * dead->phase, 0.5f);
  EXPECT_NEAR(t1->transform.local_euler_angles().y, 180, 0.01f);
  EXPECT_NEAR(t2->transform.local_euler_angles().z, 60 * menu->phase, 0.5f);
  runner.step_seconds(1);
  // A quarter second brought 0.5, so the swing ends after about half a second, and the phase must
  // then hold at exactly 1.
  EXPECT_EQ(dead->phase, 1) << "a single swing";
  runner.step_seconds(14.5f);
  EXPECT_LT(menu->phase, 0.7f) << "the menu's sway wraps after 16 s: " << menu->phase;
}

}  // namespace
