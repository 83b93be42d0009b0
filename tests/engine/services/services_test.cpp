// The registry and the delivery of posted callbacks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/services/fake_services.h"
#include "engine/services/services.h"
#include "engine/test/test_runner.h"

namespace eng {
namespace {

// Posting only queues; a delivery runs what was waiting when it began, in the order posted. The
// first one here runs 1 and 2, and the 3 posted from inside callback 1 falls to the second.
TEST(Services, PostedCallbacksRunAtTheNextDeliveryAndNeverInsideThePost) {
  test_runner runner;
  std::vector<int> ran;
  services::post([&] {
    ran.push_back(1);
    // What a callback posts waits for the delivery after this one.
    services::post([&] { ran.push_back(3); });
  });
  services::post([&] { ran.push_back(2); });
  EXPECT_TRUE(ran.empty());
  services::deliver_posted();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  services::deliver_posted();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  services::post(nullptr);  // ignored, not a crash at delivery
  services::deliver_posted();
}

// A component that notes, in its update, what the services had delivered by then.
struct delivery_watch : component {
  // Read by update without a null check, so it must be set before the first frame; the test does
  // that inside build.
  int* delivered = nullptr;
  std::vector<int> seen;
  void update() override { seen.push_back(*delivered); }
};

TEST(Services, TheFrameDeliversBeforeUpdates) {
  test_runner runner;
  int delivered = 0;
  delivery_watch* w = nullptr;
  runner.build([&] {
    w = scene::create_object("watch")->add_component<delivery_watch>();
    w->delivered = &delivered;
  });
  // A step with nothing posted gives the 0 to compare with. The callback posted after it is
  // delivered in the second step, ahead of that step's update.
  runner.step();
  services::post([&] { ++delivered; });
  runner.step();
  ASSERT_EQ(w->seen.size(), 2u);
  EXPECT_EQ(w->seen[0], 0);
  EXPECT_EQ(w->seen[1], 1);  // the same frame's update already sees the answer
}

TEST(Services, ReplacingTheServicesDropsTheirPendingAnswers) {
  test_runner runner;
  int ran = 0;
  services::post([&] { ++ran; });
  // Putting services in force empties the queue, even when fakes replace fakes as here.
  services::use_fakes();
  services::deliver_posted();
  EXPECT_EQ(ran, 0);

  // A callback that replaces the services stops the rest of its batch: they answer for services now gone.
  services::post([&] {
    ++ran;
    services::use_fakes();
  });
  // Adds 10 so that the total tells the cases apart: 1 when the batch stops after the swap, 11 if
  // it ran on.
  services::post([&] { ran += 10; });
  services::deliver_posted();
  EXPECT_EQ(ran, 1);
}

TEST(Services, ANewTestRunnerStartsWithFreshFakesAndNothingPosted) {
  int ran = 0;
  {
    // The block ends this runner with desktop services in force and a callback still pending. The
    // counter is declared outside, so it outlives both runners and would show the callback if it
    // were carried over.
    test_runner first;
    services::use_desktop();
    services::post([&] { ++ran; });
  }
  test_runner second;
  // dynamic_cast on a pointer gives null for an unrelated type, so a non-null result proves which
  // kind is in force.
  EXPECT_NE(dynamic_cast<fake_adverts*>(&services::adverts()), nullptr);
  EXPECT_NE(dynamic_cast<fake_links*>(&services::links()), nullptr);
  second.step(2);
  EXPECT_EQ(ran, 0);
}

TEST(Services, MissingServicesFallBackToFakes) {
  test_runner runner;
  services::set(nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_NE(dynamic_cast<fake_adverts*>(&services::adverts()), nullptr);
  EXPECT_NE(dynamic_cast<fake_games_platform*>(&services::games_platform()), nullptr);
  EXPECT_NE(dynamic_cast<fake_analytics*>(&services::analytics()), nullptr);
  EXPECT_NE(dynamic_cast<fake_share*>(&services::share()), nullptr);
  EXPECT_NE(dynamic_cast<fake_links*>(&services::links()), nullptr);
}

TEST(FakeServices, AdvertsAnswerAsScriptedAndRecordWhatWasAsked) {
  test_runner runner;
  // This is the concrete fake with its scripting calls; services::adverts() reaches the same
  // object through the registry.
  auto& ads = fake_services::adverts();
  ads.initialize("game-1", true);
  EXPECT_TRUE(ads.is_initialized());
  EXPECT_EQ(ads.game_id(), "game-1");
  EXPECT_FALSE(ads.is_ready("rewardedVideo"));  // not ready until the test says so
  ads.set_ready("rewardedVideo", true);
  EXPECT_TRUE(ads.is_ready("rewardedVideo"));
  // Counts is_ready calls per placement, whatever they answered: one false and one true make 2.
  EXPECT_EQ(ads.ready_checks("rewardedVideo"), 2);
  EXPECT_EQ(ads.ready_checks("interstitialVideo"), 0);

  // Applies to a single show. The second falls back to finished and the placement that was never
  // set ready fails, yet all three are recorded and answered in the order asked.
  ads.set_next_result(ad_result::skipped);
  std::vector<ad_result> got;
  auto note = [&](ad_result r) { got.push_back(r); };
  services::adverts().show("rewardedVideo", note);
  services::adverts().show("rewardedVideo", note);      // nothing queued: finished
  services::adverts().show("interstitialVideo", note);  // not ready: failed
  EXPECT_TRUE(services::adverts().is_showing());
  EXPECT_TRUE(services::blocks_input());
  EXPECT_TRUE(got.empty());
  runner.step();
  EXPECT_EQ(got, (std::vector<ad_result>{ad_result::skipped, ad_result::finished, ad_result::failed}));
  EXPECT_FALSE(services::adverts().is_showing());
  ASSERT_EQ(ads.shows().size(), 3u);
  EXPECT_EQ(ads.shows()[2].placement, "interstitialVideo");
  EXPECT_EQ(ads.shows()[2].result, ad_result::failed);
}

TEST(FakeServices, GamesPlatformAcceptsScoresOnlyWhenSignedIn) {
  test_runner runner;
  auto& gp = fake_services::games_platform();
  std::vector<bool> answers;
  auto note = [&](bool ok) { answers.push_back(ok); };
  gp.report_score(10, "best", note);
  gp.sign_in(note);
  EXPECT_FALSE(gp.is_signed_in());  // signed in with the answer, not before
  runner.step();
  EXPECT_TRUE(gp.is_signed_in());
  gp.report_score(30, "best", note);
  gp.report_score(20, "best", note);
  // Makes reports fail although the player is signed in: 99 is answered false and does not become
  // the best, which stays 30 because 20 was accepted but lower.
  gp.set_report_result(false);
  gp.report_score(99, "best", note);
  services::games_platform().show_leaderboard("best");
  runner.step();
  EXPECT_EQ(answers, (std::vector<bool>{false, true, true, true, false}));
  long long best = 0;
  ASSERT_TRUE(gp.best_score("best", best));
  EXPECT_EQ(best, 30);
  // All four reports are recorded, including the refused ones, 10 and 99.
  EXPECT_EQ(gp.scores().size(), 4u);
  EXPECT_EQ(gp.boards_shown(), (std::vector<std::string>{"best"}));

  gp.set_sign_in_result(false);
  // The player is still signed in from above, so without this the check that a refused sign-in
  // leaves them signed out would not hold by itself.
  gp.sign_out();
  gp.sign_in(note);
  runner.step();
  EXPECT_FALSE(gp.is_signed_in());
  EXPECT_EQ(answers.back(), false);
}

TEST(FakeServices, AnalyticsShareAndLinksRecordTheirCalls) {
  test_runner runner;
  services::analytics().custom_event("0.1.0_fin_race", {{"result", "win"}});
  services::analytics().custom_event("0.1.0_privacy_start");
  auto& an = fake_services::analytics();
  EXPECT_EQ(an.count("0.1.0_fin_race"), 1);
  // last returns null for an event that was not sent, so the test stops here before using the
  // pointer. A missing parameter, by contrast, reads as an empty string.
  ASSERT_NE(an.last("0.1.0_fin_race"), nullptr);
  EXPECT_EQ(an.last("0.1.0_fin_race")->param("result"), "win");
  EXPECT_EQ(an.last("0.1.0_fin_race")->param("missing"), "");
  EXPECT_EQ(an.last("nothing"), nullptr);

  services::share().share_image("/no/such/screen_1.png", "My Result!", "#tag");
  ASSERT_EQ(fake_services::share().shares().size(), 1u);
  EXPECT_EQ(fake_services::share().shares()[0].subject, "My Result!");
  EXPECT_FALSE(fake_services::share().shares()[0].image_existed);

  EXPECT_TRUE(services::links().open("https://example.org/page"));
  fake_services::links().set_result(false);
  EXPECT_FALSE(services::links().open("https://example.org/other"));
  // A link whose opening was refused is recorded too.
  EXPECT_EQ(fake_services::links().opened().size(), 2u);
}

TEST(FakeServices, DrivingAFakeWhileDesktopServicesAreInForceSaysSo) {
  test_runner runner;
  services::use_desktop();
  // Keeps the expected error off the output while log_capture still counts it. The echo is put
  // back before the checks.
  log::set_echo(false);
  log_capture cap;
  fake_services::analytics().custom_event("x");
  log::set_echo(true);
  EXPECT_EQ(cap.count(log_level::error), 1);
  EXPECT_EQ(fake_services::analytics().count("x"), 1);
}

}  // namespace
}  // namespace eng
