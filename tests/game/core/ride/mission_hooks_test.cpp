// A mission written only here, in the test, takes part in the respawn through its hooks: no file of the
// game names it. The respawn asks the stages in one fixed order and stops at the first that settles.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/missions/mission.h"
#include "ride_fixture.h"

namespace {

using game::respawn_stage;

// Records what the respawn asks of a mission and, when told to, settles the point. With settles
// left false it answers no stage, whatever settles_at holds.
struct probe_mission : game::mission {
  // Mutable because respawn is const and still has to log its calls.
  mutable std::vector<respawn_stage> asked;
  respawn_stage settles_at = respawn_stage::previous_trick;
  bool settles = false;
  eng::vec3 at{0.0f};
  mutable std::vector<eng::vec3> respawned_at;

  void respawn(respawn_stage stage, game::respawn_ctx& ctx) const override {
    asked.push_back(stage);
    if (settles && stage == settles_at) {
      // Settling takes both: P carries the point and placed tells the caller to stop asking.
      ctx.P = at;
      ctx.placed = true;
    }
  }
  void on_respawned(const eng::vec3& P) override { respawned_at.push_back(P); }
};

// A world with a running mission and the one before it, both probes. The pointers are borrowed
// from objects in w's scene, so they are good only while w lives.
struct hooks_world {
  ride_test::world w;
  probe_mission* current = nullptr;
  probe_mission* previous = nullptr;

  hooks_world() {
    w.build();
    w.runner.build([&] {
      // Goes over the addresses of the two members, so one body creates both probes and stores
      // each in its own field. They are disabled, yet the respawn still calls their hooks.
      for (probe_mission** slot : {&current, &previous}) {
        eng::object* o = eng::scene::create_object("probe");
        *slot = o->add_component<probe_mission>();
        (*slot)->set_enabled(false);
      }
      w.lv->current_mission = &current->game_object();
      w.lv->last_mission = &previous->game_object();
    });
    for (int x = -15; x < 60; ++x) w.lv->way_list.push_back({static_cast<float>(x), 0.0f, 0});
    w.runner.step(1);
  }
};

TEST(MissionHooks, TheRespawnAsksItsStagesInOrderAndStopsAtTheFirstThatSettles) {
  const std::vector<respawn_stage> running = {respawn_stage::general, respawn_stage::flight,
                                              respawn_stage::trick, respawn_stage::turn_piece,
                                              respawn_stage::race};
  // A new world for each stage keeps the logs apart. The expected log is the order up to and
  // including stage k: for k = 2 it is general, flight, trick.
  for (std::size_t k = 0; k < running.size(); ++k) {
    hooks_world h;
    h.current->settles = true;
    h.current->settles_at = running[k];
    h.current->at = eng::vec3(7, 0, 1);
    h.w.pl->crash_restart(h.w.hero, false);
    const std::vector<respawn_stage> expected(running.begin(), running.begin() + static_cast<long>(k) + 1);
    EXPECT_EQ(h.current->asked, expected) << "settled at stage " << k;
    EXPECT_TRUE(h.previous->asked.empty()) << "a settled point is not asked of the mission before";
    EXPECT_NEAR(h.w.hv->game_object().transform.position().x, 7, 1e-4f);
    // The mission is told once, and with the point it settled on.
    ASSERT_EQ(h.current->respawned_at.size(), 1u);
    EXPECT_NEAR(h.current->respawned_at[0].x, 7, 1e-4f);
  }
}

TEST(MissionHooks, UnsettledTheMissionBeforeIsAskedLastForItsTrick) {
  hooks_world h;
  h.w.pl->crash_restart(h.w.hero, false);
  // Five calls are the whole running order, so previous_trick is not asked of the current mission.
  // The respawn also has to finish when no stage settles.
  EXPECT_EQ(h.current->asked.size(), 5u);
  EXPECT_EQ(h.previous->asked, std::vector<respawn_stage>{respawn_stage::previous_trick});
  EXPECT_TRUE(h.previous->respawned_at.empty()) << "only the running mission restarts its own run";
}

}  // namespace
