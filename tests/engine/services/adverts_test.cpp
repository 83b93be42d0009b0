// The advert panel's rules and the desktop adverts built on it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/time.h"
#include "engine/platform/runtime.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/services/advert_panel.h"
#include "engine/services/desktop_adverts.h"
#include "engine/settings/settings.h"
#include "services_fixture.h"

namespace eng {
namespace {

// The panel tests hand the screen size and the frame time to the panel themselves, so they need no
// runner.
const vec2 kScreen{1280, 720};

// Starts from the idle pointer, so what is not set here, such as the back key, stays as none()
// leaves it. down and up mark the frame of a press and of a release.
overlay_pointer at(vec2 p, bool down, bool up) {
  overlay_pointer o = overlay_pointer::none(kScreen);
  o.position = p;
  o.down = down;
  o.up = up;
  return o;
}

TEST(AdvertPanel, AnswersFinishedWhenTheCountdownRunsOut) {
  advert_panel p;
  p.open("rewardedVideo", 5.0f, false);
  EXPECT_EQ(p.countdown_shown(), 5);
  const float dt = 1.0f / 60.0f;
  int frames = 0;
  advert_panel::outcome o = advert_panel::outcome::none;
  // The cap makes a panel that does not finish fail the test instead of hanging it.
  while (o == advert_panel::outcome::none && frames < 1000) {
    o = p.update(dt, overlay_pointer::none(kScreen));
    ++frames;
    // Frame 270 is 4.5 s in. The half second left is shown as 1, so the display rounds up.
    if (frames == 60 * 4 + 30) {
      EXPECT_EQ(p.countdown_shown(), 1);
    }
  }
  EXPECT_EQ(o, advert_panel::outcome::finished);
  // Adding 1/60 in floats can miss 5 by a hair, and that hair must not cost another frame.
  EXPECT_EQ(frames, 300);  // exactly 5 s of 1/60 s frames, not a frame more
  EXPECT_FALSE(p.is_open());
  // A closed panel answers none, so the outcome is reported once.
  EXPECT_EQ(p.update(dt, overlay_pointer::none(kScreen)), advert_panel::outcome::none);
}

TEST(AdvertPanel, TheSkipControlNeedsAPressAndAReleaseOnIt) {
  const overlay_rect skip = advert_panel::skip_rect(kScreen);
  const vec2 on = centre(skip);
  const vec2 off{kScreen.x * 0.5f, kScreen.y * 0.5f};
  // The rows below rely on this: if the middle of the screen lay on the control, their "off"
  // positions would prove nothing.
  ASSERT_FALSE(skip.contains(off));
  ASSERT_GT(skip.x, kScreen.x * 0.5f);  // top right, inside the screen
  ASSERT_LE(skip.x + skip.w, kScreen.x);
  ASSERT_LE(skip.y + skip.h, kScreen.y);
  struct row {
    const char* what;
    vec2 press, release;
    bool back;
    advert_panel::outcome expect;
  };
  const row rows[] = {
      {"press and release on skip", on, on, false, advert_panel::outcome::skipped},
      {"press off, release on skip", off, on, false, advert_panel::outcome::none},
      {"press on skip, release off", on, off, false, advert_panel::outcome::none},
      {"back key", off, off, true, advert_panel::outcome::skipped},
  };
  for (const auto& r : rows) {
    advert_panel p;
    p.open("rewardedVideo", 5.0f, false);
    // The press frame answers none in every row; what counts is the frame after it.
    advert_panel::outcome o = p.update(0.1f, at(r.press, true, false));
    EXPECT_EQ(o, advert_panel::outcome::none) << r.what;
    overlay_pointer rel = at(r.release, false, true);
    // In the back key row the pointer is off the control both times, so the key alone can cause
    // the skip.
    rel.back = r.back;
    o = p.update(0.1f, rel);
    EXPECT_EQ(o, r.expect) << r.what;
    EXPECT_EQ(p.is_open(), r.expect == advert_panel::outcome::none) << r.what;
  }
  // A release alone (the press was the one that asked for the advert) does not skip.
  advert_panel p;
  p.open("rewardedVideo", 5.0f, false);
  EXPECT_EQ(p.update(0.1f, at(on, false, true)), advert_panel::outcome::none);
  // The player's skip wins over a countdown that runs out in the same frame.
  p.update(4.8f, at(on, true, false));
  // 0.1 s and 4.8 s have passed, so 0.1 s is left and this 0.5 s frame would also end the
  // countdown.
  EXPECT_EQ(p.update(0.5f, at(on, false, true)), advert_panel::outcome::skipped);
}

class DesktopAdverts : public desktop_services_test {
 protected:
  std::vector<ad_result> results;
  // The callback appends to this fixture's list, so results holds the answers in the order they
  // arrive. It captures the fixture and must not be called after the test has ended.
  std::function<void(ad_result)> note() {
    return [this](ad_result r) { results.push_back(r); };
  }
};

TEST_F(DesktopAdverts, ReadyAfterTheLoadFinishedAfterTheCountdownThenReloads) {
  auto& ads = services::adverts();
  EXPECT_TRUE(ads.is_supported());
  EXPECT_FALSE(ads.is_ready("rewardedVideo"));  // not initialised
  ads.initialize("1234567", false);
  EXPECT_TRUE(ads.is_initialized());
  // Loading is timed from initialize: 0.1 s short of load_seconds is not enough, and the next 0.1
  // s completes it.
  runner.step_seconds(desktop_adverts::load_seconds - 0.1f);
  EXPECT_FALSE(ads.is_ready("rewardedVideo"));
  runner.step_seconds(0.1f);
  EXPECT_TRUE(ads.is_ready("rewardedVideo"));
  EXPECT_TRUE(ads.is_ready("interstitialVideo"));

  ads.show("rewardedVideo", note());
  EXPECT_TRUE(ads.is_showing());
  EXPECT_TRUE(services::blocks_input());
  EXPECT_FALSE(ads.is_ready("interstitialVideo"));  // one advert at a time
  runner.step_seconds(desktop_adverts::advert_seconds - 0.05f);
  EXPECT_TRUE(results.empty());
  runner.step_seconds(0.05f);
  ASSERT_EQ(results, (std::vector<ad_result>{ad_result::finished}));
  EXPECT_FALSE(ads.is_showing());

  // The shown placement loads its next advert; the other one stayed loaded.
  EXPECT_FALSE(ads.is_ready("rewardedVideo"));
  EXPECT_TRUE(ads.is_ready("interstitialVideo"));
  runner.step_seconds(desktop_adverts::load_seconds);
  EXPECT_TRUE(ads.is_ready("rewardedVideo"));

  ads.clear_cache();
  EXPECT_FALSE(ads.is_ready("rewardedVideo"));
  EXPECT_FALSE(ads.is_ready("interstitialVideo"));
}

TEST_F(DesktopAdverts, TheCountdownRunsOnUnscaledTimeWhileTheGameIsPaused) {
  auto& ads = services::adverts();
  ads.initialize("1234567", true);
  runner.step_seconds(desktop_adverts::load_seconds);
  // Scaled time stands still from here on, so an advert counting in it would not reach its end.
  time::set_time_scale(0);
  ads.show("rewardedVideo", note());
  runner.step_seconds(desktop_adverts::advert_seconds + 0.05f);
  EXPECT_EQ(results, (std::vector<ad_result>{ad_result::finished}));
}

// Notes, in its update, every frame in which the game would have seen a finger release.
struct tap_watch : component {
  int released_unblocked = 0;
  void update() override {
    if (input::finger_up() && !services::blocks_input()) ++released_unblocked;
  }
};

TEST_F(DesktopAdverts, TheSkipControlAnswersSkippedAndItsClickDoesNotReachTheGame) {
  tap_watch* watch = nullptr;
  runner.build([&] { watch = scene::create_object("watch")->add_component<tap_watch>(); });
  auto& ads = services::adverts();
  ads.initialize("1234567", false);
  runner.step_seconds(desktop_adverts::load_seconds);
  ads.show("rewardedVideo", note());
  runner.step(30);
  // The release that skips the advert is also a release the game could see in the same frame.
  click(centre(advert_panel::skip_rect(screen_size())));
  EXPECT_EQ(results, (std::vector<ad_result>{ad_result::skipped}));
  EXPECT_EQ(watch->released_unblocked, 0);
  EXPECT_FALSE(services::blocks_input());  // only through the frame it closed in

  // Once closed, taps reach the game again.
  click(centre(advert_panel::skip_rect(screen_size())));
  // The same spot with no advert up: the release counts once, and no second answer is added.
  EXPECT_EQ(watch->released_unblocked, 1);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(DesktopAdverts, NotReadyAnswersFailedLaterNeverInsideTheCall) {
  auto& ads = services::adverts();
  ads.show("rewardedVideo", note());  // not initialised
  ads.initialize("1234567", false);
  ads.show("rewardedVideo", note());  // still loading
  // Both requests have failed by now, but their answers wait for the next step. Code that follows
  // a show call can therefore rely on running before its callback.
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(ads.is_showing());
  runner.step();
  EXPECT_EQ(results, (std::vector<ad_result>{ad_result::failed, ad_result::failed}));

  // A second show while one is on the screen fails; the first goes on.
  runner.step_seconds(desktop_adverts::load_seconds);
  results.clear();
  ads.show("rewardedVideo", note());
  // Asked for second but answered first: this failure comes with the next step, while the first
  // advert answers when its countdown ends.
  ads.show("interstitialVideo", note());
  runner.step();
  EXPECT_EQ(results, (std::vector<ad_result>{ad_result::failed}));
  EXPECT_TRUE(ads.is_showing());
  runner.step_seconds(desktop_adverts::advert_seconds);
  EXPECT_EQ(results, (std::vector<ad_result>{ad_result::failed, ad_result::finished}));
}

TEST_F(DesktopAdverts, FailsOnPurposeFromTheEnvironmentOrTheSetting) {
  // A null env means the variable is unset, which is a different case from being set to "0".
  struct row {
    const char* what;
    const char* env;
    int setting;
    bool fails;
  };
  const row rows[] = {
      {"neither", nullptr, 0, false},
      {"environment", "1", 0, true},
      {"environment not 1", "0", 0, false},
      {"setting", nullptr, 1, true},
  };
  for (const auto& r : rows) {
    // Starts the row with desktop services again. The variable and the setting are changed after
    // this call, so they have to be looked at later than that for the row to take effect.
    services::use_desktop();
    if (r.env)
      ::setenv("BRAK_ADS_FAIL", r.env, 1);
    else
      ::unsetenv("BRAK_ADS_FAIL");
    settings::set_int(desktop_adverts::fail_setting, r.setting);
    results.clear();
    auto& ads = services::adverts();
    ads.initialize("1234567", false);
    runner.step_seconds(desktop_adverts::load_seconds);
    // A forced failure shows up twice: the placement is not ready after the full load time, and
    // show answers failed one step later. In the other rows one step is far too short for an
    // answer, so results stays empty.
    EXPECT_EQ(ads.is_ready("rewardedVideo"), !r.fails) << r.what;
    ads.show("rewardedVideo", note());
    runner.step();
    if (r.fails) {
      EXPECT_EQ(results, (std::vector<ad_result>{ad_result::failed})) << r.what;
      EXPECT_FALSE(ads.is_showing()) << r.what;
    } else {
      EXPECT_TRUE(results.empty()) << r.what;
      EXPECT_TRUE(ads.is_showing()) << r.what;
    }
  }
  ::unsetenv("BRAK_ADS_FAIL");
}

TEST_F(DesktopAdverts, DevelopmentBuildsRunInTestModeAndAnEmptyIdentifierKeepsAdvertsOff) {
  // The test mode, game identifier and panel are read from the desktop class. The cast throws if
  // another implementation is in place, which fails the test right here.
  auto& ads = dynamic_cast<desktop_adverts&>(services::adverts());
  {
    // The capture lives in this block alone, so it counts the warning for the empty identifier and
    // nothing logged later.
    log_capture cap;
    ads.initialize("", false);
    EXPECT_EQ(cap.count(log_level::warning), 1);
  }
  EXPECT_FALSE(ads.is_initialized());
  // The refused call does not stand in the way of a proper one. Test mode is passed as false, so
  // if it is on afterwards, the kind of build has turned it on.
  ads.initialize("1234567", false);
  EXPECT_EQ(ads.test_mode(), application::is_development_build());
  EXPECT_EQ(ads.game_id(), "1234567");
  runner.step_seconds(desktop_adverts::load_seconds);
  ads.show("rewardedVideo", note());
  EXPECT_EQ(ads.panel().test_mode(), ads.test_mode());
  EXPECT_EQ(ads.panel().placement(), "rewardedVideo");
}

TEST_F(DesktopAdverts, AResetWhileShowingDropsTheAnswer) {
  auto& ads = services::adverts();
  ads.initialize("1234567", false);
  runner.step_seconds(desktop_adverts::load_seconds);
  ads.show("rewardedVideo", note());
  // The advert is still up when everything is reset. The steps below last longer than it had left,
  // so an answer that survived the reset would have arrived by then.
  runtime::reset();
  services::use_fakes();
  runner.step_seconds(desktop_adverts::advert_seconds + 1);
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(services::blocks_input());
}

}  // namespace
}  // namespace eng
