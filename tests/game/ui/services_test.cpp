// The outside services as the game uses them: rewarded adverts and their deferred rewards, analytics held
// until the privacy notice is accepted, the leaderboard, the consent screen and the menu's promotion icon.
#include <gtest/gtest.h>

#include <string>

#include "../core/core_fixture.h"
#include "engine/platform/application.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/services/fake_services.h"
#include "engine/services/services.h"
#include "engine/settings/settings.h"
#include "engine/test/test_runner.h"
#include "engine/ui/ui_image.h"
#include "game/core/tovik.h"
#include "game/road/pool.h"
#include "game/ui/Leaderboards.h"
#include "game/ui/ads_conrtoller.h"
#include "game/ui/analytic.h"
#include "game/ui/menu_promo.h"
#include "game/ui/privacy_screen.h"

namespace {

// Event names begin with the application's version, so the tests build them the same way and do
// not change when the version does.
std::string ev(const char* suffix) { return eng::application::version() + suffix; }

// The main scene on a store whose privacy notice is accepted, so events leave at once.
struct accepted_scene : core_test::main_scene {
  // Held events outlive a scene, so leftovers of an earlier test are dropped first. The acceptance
  // must be stored before start(), or the events of the first frames would be held back and
  // counted late.
  accepted_scene() {
    game::analytic::clear_held();
    eng::settings::set_string(game::analytic::privacy_key, "accepted");
    start();
  }
  game::ads_conrtoller& ads() const { return *game::S::ADS; }
  // A blocker that does not exist counts as not blocking, so the result is false for both a
  // missing and an inactive one.
  bool blocked() const {
    eng::object* b = game::S::POOL->temp_block_screen.try_get();
    return b && b->active_self();
  }
};

TEST(Adverts, NothingReadyAtThePressOnlyMakesTheGuideSay) {
  accepted_scene w;
  // No advert has been made ready, so the call ends at its first check: nothing is shown, no
  // blocker goes up and no offer becomes current. The two frames below would let a deferred reward
  // come out if one had been queued.
  w.ads().ShowRewarded("extra_life");
  EXPECT_TRUE(eng::fake_services::adverts().shows().empty());
  EXPECT_FALSE(w.blocked());
  w.runner.step(2);
  EXPECT_EQ(eng::fake_services::analytics().count(ev("_ad_rewarded")), 0);
  EXPECT_EQ(w.ads().cur_rewarded(), nullptr) << "no offer was started";
}

TEST(Adverts, EachResultWordLeadsToItsOffersEvents) {
  struct row {
    eng::ad_result answer;
    bool rewarded;
  };
  // Skipped and failed are expected to lead to the same outcome: no reward and no event. Only the
  // finished answer sets fin_reward and sends the event with its reason.
  for (const row r : {row{eng::ad_result::finished, true}, row{eng::ad_result::skipped, false},
                      row{eng::ad_result::failed, false}}) {
    accepted_scene w;
    eng::fake_services::adverts().set_ready("rewardedVideo", true);
    eng::fake_services::adverts().set_next_result(r.answer);
    w.ads().ShowRewarded("extra_life");
    ASSERT_EQ(eng::fake_services::adverts().shows().size(), 1u);
    if (game::S::POOL->temp_block_screen.try_get()) {
      EXPECT_TRUE(w.blocked()) << "blocked while it plays";
    }
    w.runner.step(1);  // the answer arrives; the reward waits for the player's next update
    EXPECT_FALSE(w.blocked());
    EXPECT_EQ(w.ads().fin_reward, r.rewarded);
    // The reward runs in a later update and not when the answer arrives, so the event is counted
    // only after these frames.
    w.runner.step(2);
    EXPECT_EQ(eng::fake_services::analytics().count(ev("_ad_rewarded")), r.rewarded ? 1 : 0);
    if (r.rewarded)
      EXPECT_EQ(eng::fake_services::analytics().last(ev("_ad_rewarded"))->param("reason"), "extralife");
    else
      EXPECT_FALSE(w.pl().extra_life) << "a refused heart re-arms the offer";
  }
}

TEST(Adverts, TwoResultsBeforeTheNextFrameRunOnlyTheLast) {
  for (const bool finished_last : {true, false}) {
    accepted_scene w;
    eng::fake_services::adverts().set_ready("rewardedVideo", true);
    eng::fake_services::adverts().set_next_result(eng::ad_result::skipped);
    // A real showing is needed first, because it makes extra_life the current offer that the two
    // results below belong to.
    w.ads().ShowRewarded("extra_life");
    eng::services::deliver_posted();  // the service's own answer, out of the way
    // The two words come in either order, with no frame between them. Skipped then Finished gives
    // one event, Finished then Skipped gives none, so the later result replaces the waiting one
    // instead of joining it.
    w.ads().ad_fin(finished_last ? "Skipped" : "Finished");
    w.ads().ad_fin(finished_last ? "Finished" : "Skipped");
    EXPECT_EQ(eng::fake_services::analytics().count(ev("_ad_rewarded")), 0) << "nothing runs at once";
    w.runner.step(2);
    EXPECT_EQ(eng::fake_services::analytics().count(ev("_ad_rewarded")), finished_last ? 1 : 0);
  }
}

TEST(Adverts, ReadyAtThePressButGoneAtTheShowingCountsAsFailed) {
  accepted_scene w;
  // An offer of the test's own, so both outcomes can be counted directly. Its listeners must be
  // added before push_back, which stores a copy that later changes to this variable would not
  // reach.
  game::ads_conrtoller::_rewardeds probe;
  probe.name = "probe";
  int finished = 0, skipped = 0;
  probe.if_finished.add_listener([&] { ++finished; });
  probe.other_events.if_skipped.add_listener([&] { ++skipped; });
  w.ads().rewardeds.push_back(probe);
  eng::fake_services::adverts().set_ready("rewardedVideo", true);
  // The start event fires after the press has found an advert ready and before it is shown.
  // Withdrawing the advert in that gap is what brings about the case under test.
  w.ads().RewardedStartEvent.add_listener(
      [] { eng::fake_services::adverts().set_ready("rewardedVideo", false); });
  w.ads().ShowRewarded("probe");
  EXPECT_TRUE(eng::fake_services::adverts().shows().empty()) << "no advert is played";
  EXPECT_EQ(skipped, 1) << "answered at once";
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(w.ads().result);
  EXPECT_FALSE(w.blocked());
  // An unknown offer name finds no offer to answer, so the count of skipped results stays at 1.
  w.ads().ShowRewarded("no_such_offer");
  EXPECT_EQ(skipped, 1);
}

// Changed: as written the consent screen's own events went out before the player had accepted anything.
TEST(Analytics, NothingLeavesBeforeThePrivacyNoticeIsAcceptedAndHeldEventsFollowInOrder) {
  eng::test_runner runner;
  game::analytic::clear_held();
  eng::object* o = eng::scene::create_object("privacy");
  auto* ps = o->add_component<game::privacy_screen>();
  ps->read_more_link = "https://example.invalid/privacy";
  // The screen's first frame produces its start event. Together with the read-more and race events
  // below this makes the three that are held.
  runner.step(1);
  ps->open_read_more();
  game::analytic::fin_race("win");
  EXPECT_TRUE(eng::fake_services::analytics().events().empty());
  EXPECT_EQ(game::analytic::held_count(), 3u);
  ASSERT_EQ(eng::fake_services::links().opened().size(), 1u) << "the policy page itself opens at once";
  // Pressing the button stores the acceptance and lets the held events out in the order they were
  // made. The accept event comes last, which makes four.
  ps->press_skip();
  EXPECT_EQ(eng::settings::get_string("privacy_police"), "accepted");
  const auto& e = eng::fake_services::analytics().events();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].name, ev("_privacy_start"));
  EXPECT_EQ(e[1].name, ev("_privacy_read_more"));
  EXPECT_EQ(e[2].name, ev("_fin_race"));
  EXPECT_EQ(e[2].param("result"), "win");
  EXPECT_EQ(e[3].name, ev("_privacy_accept"));
  game::analytic::wheel_of_fortune("life");
  EXPECT_EQ(eng::fake_services::analytics().count(ev("_wheel_of_fortune")), 1) << "from now on at once";
  EXPECT_EQ(game::analytic::held_count(), 0u);
}

TEST(Analytics, TheConsentScreenFadesInThenPassesOnOnceAccepted) {
  eng::test_runner runner;
  game::analytic::clear_held();
  eng::object* o = eng::scene::create_object("privacy");
  auto* ps = o->add_component<game::privacy_screen>();
  eng::object* f = eng::scene::create_object("fader", o);
  ps->fader = f->add_component<eng::ui_image>();
  // The cover fades in about 0.67 s. At 0.3 s it is still there, and the next step takes the total
  // to 0.8 s, when it must be gone.
  runner.step_seconds(0.3f);
  EXPECT_GT(ps->phase, 0.3f);
  EXPECT_TRUE(f->active_self());
  runner.step_seconds(0.5f);
  EXPECT_FALSE(f->active_self()) << "uncovered after about 0.67 s";
  ps->press_skip();
  runner.step(2);
  EXPECT_TRUE(f->active_self()) << "fading out";
}

TEST(Leaderboard, OffDoesNothingOnReportsTheBestOnceAfterSignIn) {
  eng::fake_services::games_platform();
  game::analytic::clear_held();
  core_test::main_scene w;
  w.build();
  // The best score is set before the first frame, because it is reported as soon as the sign-in is
  // handled. It is kept encoded, and the board must receive the plain 321.
  w.pl().max_score = game::tovik::cod(321);
  w.runner.step(2);
  game::Leaderboards& lb = *game::S::LB;
  ASSERT_TRUE(lb.log_in) << "signed in before the first frame";
  ASSERT_EQ(eng::fake_services::games_platform().scores().size(), 1u) << "the stored best, once";
  EXPECT_EQ(eng::fake_services::games_platform().scores()[0].score, 321);
  lb.login();  // already signed in: no second report
  w.runner.step(1);
  EXPECT_EQ(eng::fake_services::games_platform().scores().size(), 1u);
  // With the switch off, both reporting and opening the boards do nothing, even though the player
  // is still signed in.
  lb.GC_on = false;
  lb.ReportMaxScore();
  lb.open_leaderboards();
  EXPECT_EQ(eng::fake_services::games_platform().scores().size(), 1u) << "off: nothing is reported";
  EXPECT_TRUE(eng::fake_services::games_platform().boards_shown().empty());
}

// Changed: an entry without a link used to open an empty address, and an empty list was indexed into.
TEST(MenuPromo, AnEmptyListShowsNothingAndAnEntryWithoutALinkOpensNothing) {
  eng::test_runner runner;
  game::analytic::clear_held();
  eng::settings::set_string(game::analytic::privacy_key, "accepted");
  eng::object* o = eng::scene::create_object("menu_promo");
  // The object is inactive while the component and its picture are put in place, so the promotion
  // is set up only on activation, with the picture already assigned. The off and on steps further
  // down make it look at the changed list again.
  o->set_active(false);
  auto* mp = o->add_component<game::menu_promo>();
  eng::object* icon = eng::scene::create_object("icon", o);
  mp->IMG = icon->add_component<eng::ui_image>();
  o->set_active(true);
  EXPECT_FALSE(icon->active_self());
  mp->open_link();
  EXPECT_TRUE(eng::fake_services::links().opened().empty());

  o->set_active(false);
  mp->promo_ico.push_back({"no_link", {}, "", ""});
  o->set_active(true);
  EXPECT_EQ(mp->name, "no_link");
  EXPECT_FALSE(icon->active_self()) << "an entry without pictures shows none";
  mp->open_link();
  EXPECT_TRUE(eng::fake_services::links().opened().empty());
  // The press is still reported under the entry's name, although there was no link to open.
  EXPECT_EQ(eng::fake_services::analytics().last(ev("_dont_miss"))->param("object"), "no_link");

  o->set_active(false);
  // This entry has one of its two links filled and the other empty. The filled one is opened, so
  // an empty link alone does not silence an entry.
  mp->promo_ico = {{"ios_only", {}, "https://example.invalid/other", ""}};
  o->set_active(true);
  mp->open_link();
  ASSERT_EQ(eng::fake_services::links().opened().size(), 1u);
  EXPECT_EQ(eng::fake_services::links().opened()[0], "https://example.invalid/other");
}

}  // namespace
