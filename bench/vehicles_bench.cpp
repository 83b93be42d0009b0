// The ground step of 20 vehicles on a long road, one frame per iteration (two downward rays each, with
// their riders' seating and shadow steps), and the heap allocations such a frame makes (expected 0), with
// the vehicle effects on: boost pads on the road, an oil slick, dirt, and tyre trails that a short skid
// lets go every few frames and that come back from the pool. The same for 20 boats on open water (two rays
// each and the nine wake rings) and for 20 planes (no rays; a hard turn's wing trail is the one thing made,
// on the frames a turn starts).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/frame_allocs.h"
#include "content/templates/vehicles/rider_templates.h"
#include "content/templates/vehicles/vehicle_effects.h"
#include "content/templates/vehicles/vehicle_templates.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"
#include "game/core/S.h"
#include "game/core/instance_content.h"
#include "game/road/pool.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"

namespace {

void BM_GroundStepTwentyVehicles(benchmark::State& state) {
  eng::test_runner t;
  t.build([] {
    // 40 road pieces of 15 with a low wall every few pieces along one edge.
    for (int i = 0; i < 40; ++i) {
      eng::object* piece = eng::scene::create_object("road");
      piece->transform.set_position({7.5f + 15.0f * static_cast<float>(i), -0.5f, 0});
      piece->add_component<eng::box_collider>()->set_size({15, 1, 12});
      if (i % 3 == 0) {
        eng::object* w = eng::scene::create_object("wall");
        w->transform.set_position({15.0f * static_cast<float>(i) + 5, 0.15f, 5.5f});
        w->add_component<eng::box_collider>()->set_size({2, 0.3f, 1});
      }
    }
    auto* ic = eng::scene::create_object("instance_content")->add_component<game::instance_content>();
    content::fill_vehicle_templates(*ic);
    game::S::IC = ic;
    auto* po = eng::scene::create_object("pool")->add_component<game::pool>();
    content::vehicle_effect_sizes n;
    n.wheel_trails = 120;  // 20 vehicles, two wheels, riding and fading
    content::build_vehicle_effects(*po, n);
    game::S::POOL = po;
  });
  t.step(1);  // the pool's first frame clears it
  game::pool& po = *game::S::POOL;
  if (!po.obstacles.empty() && !po.obstacles[0].GO.empty()) {
    eng::object* slick = po.obstacles[0].GO.front().get();
    slick->transform.set_position({60, 0, 0});
    game::pool::off_on(slick);
  }
  std::vector<game::bike*> bikes;
  for (int i = 0; i < 20; ++i) {
    const float z = -4.0f + 0.4f * static_cast<float>(i);
    eng::object* v = eng::instantiate(*content::vehicle_templates().bike, {static_cast<float>(i % 5), 0, z});
    eng::object* r = eng::instantiate(content::default_rider(), {0, 0, 0});
    auto* rb = r->get_component<game::biker>();
    rb->bike = v;
    rb->biker_do = game::biker::_biker_do::ride_bike;
    rb->biker2bike();
    auto* b = v->get_component<game::bike>();
    b->movement_enable = true;
    b->movement_angle = i % 2 ? 45.0f : -45.0f;
    b->god = true;  // rivals ride over walls as they do on the road
    bikes.push_back(b);
  }
  int frame = 0;
  auto ride = [&] {
    // Steer them back and forth across the road as the rivals' steering does.
    if (++frame % 40 == 0)
      for (game::bike* b : bikes) b->movement_angle = -b->movement_angle;
    // A short skid on one vehicle in turn: its trails go to fade and new ones come from the pool after.
    if (frame % 7 == 0) bikes[static_cast<std::size_t>(frame / 7) % bikes.size()]->instability_timer = 0.1f;
    // A pad laid in one vehicle's way in turn, a speed pad and a slow one by turns (the pool's ring).
    if (frame % 25 == 0) {
      const eng::vec3 p =
          bikes[static_cast<std::size_t>(frame / 25) % bikes.size()]->game_object().transform.position();
      po.add_short_boost({p.x + 1.5f, 0, p.z}, frame % 50 == 0);
    }
    t.step(1);
  };
  // Up to speed, and long enough for every pooled trail to have been taken once and every buffer made.
  for (int i = 0; i < 900; ++i) ride();

  bench::frame_allocs allocs;
  for (auto _ : state) allocs.frame(ride);
  allocs.report(state);
}
BENCHMARK(BM_GroundStepTwentyVehicles)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Twenty vehicles of one template in an empty world, seated and steered across every 40 frames.
void twenty_riding(benchmark::State& state, const eng::prefab& tpl, float y) {
  eng::test_runner t;
  t.build([] {
    auto* ic = eng::scene::create_object("instance_content")->add_component<game::instance_content>();
    content::fill_vehicle_templates(*ic);
    game::S::IC = ic;
  });
  std::vector<game::bike*> vehicles;
  for (int i = 0; i < 20; ++i) {
    const float z = -4.0f + 0.4f * static_cast<float>(i);
    eng::object* v = eng::instantiate(tpl, {static_cast<float>(i % 5), y, z});
    eng::object* r = eng::instantiate(content::default_rider(), {0, 0, 0});
    auto* rb = r->get_component<game::biker>();
    rb->bike = v;
    rb->biker_do = game::biker::_biker_do::ride_bike;
    rb->biker2bike();
    auto* b = v->get_component<game::bike>();
    b->movement_enable = true;
    b->movement_angle = i % 2 ? 45.0f : -45.0f;
    b->god = true;
    vehicles.push_back(b);
  }
  t.step(60);

  bench::frame_allocs allocs;
  int frame = 0;
  for (auto _ : state) {
    if (++frame % 40 == 0)
      for (game::bike* b : vehicles) b->movement_angle = -b->movement_angle;
    allocs.frame([&] { t.step(1); });
  }
  allocs.report(state);
}

void BM_WaterStepTwentyBoats(benchmark::State& state) {
  twenty_riding(state, *content::vehicle_templates().boat, -0.3f);
}
BENCHMARK(BM_WaterStepTwentyBoats)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_AirStepTwentyPlanes(benchmark::State& state) {
  twenty_riding(state, *content::vehicle_templates().plane, 6);
}
BENCHMARK(BM_AirStepTwentyPlanes)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
