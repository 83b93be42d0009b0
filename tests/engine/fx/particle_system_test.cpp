// Particle systems in running frames: emission, world and local space, reading and rewriting particles,
// time scale 0, cycles and bursts, restarting on re-activation, and the quads they are drawn with.
#include "engine/fx/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"
#include "engine/test/test_runner.h"

namespace eng {
namespace {

// The frame length the expected values are worked out with: a particle at speed 4 moves 4/60,
// about 0.067, per step.
constexpr float dt = 1.0f / 60.0f;

// Lets a test run its own code inside a frame, in update on the emitter's object, where gameplay
// would read and rewrite particles.
class hook : public component {
 public:
  std::function<void()> on_update;
  void update() override {
    // Calling an empty std::function throws, and most fixtures never set one.
    if (on_update) on_update();
  }
};

void expect_near(vec3 a, vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// A quiet emitter (no rate, no bursts) at `pos` under a turned parent.
struct fixture {
  object* parent = nullptr;
  object* obj = nullptr;
  particle_system* ps = nullptr;
  hook* hooks = nullptr;
};

// Builds the rig inside the runner's build call. `setup` runs after the quiet defaults, so a test
// overrides just what it needs, and before the first step, so no frame runs with the defaults
// alone. The fixture holds plain pointers and frees nothing; use it only while the runner lives.
fixture make(test_runner& t, vec3 pos = vec3(3, 1, -2),
             const std::function<void(particle_system&)>& setup = {}) {
  fixture f;
  t.build([&] {
    f.parent = scene::create_object("rig");
    f.parent->transform.set_position(vec3(10, 0, 0));
    f.parent->transform.set_euler_angles(vec3(0, 90, 0));  // forward becomes +x
    f.obj = scene::create_object("emitter", f.parent);
    // `pos` is a world position although the object already has a parent. Taken as local, (3, 1,
    // -2) would land at (8, 1, -3) through the turned rig, so mixing up the two spaces fails the
    // position checks.
    f.obj->transform.set_position(pos);
    f.ps = f.obj->add_component<particle_system>();
    f.ps->emission_rate = 0;
    f.ps->start_lifetime = 2;
    f.ps->start_speed = 0;
    if (setup) setup(*f.ps);
    f.hooks = f.obj->add_component<hook>();
  });
  return f;
}

TEST(ParticleSystem, EmitMakesParticlesAtTheEmittersWorldPosition) {
  test_runner t;
  fixture f = make(t, vec3(3, 1, -2), [](particle_system& ps) {
    ps.start_speed = 4;
    ps.start_size = 0.5f;
    ps.start_color = color(1, 0.5f, 0, 1);
  });
  // The particles exist as soon as emit returns. No step lies in between, so they still have their
  // full lifetime and exact start position.
  f.ps->emit(5);
  ASSERT_EQ(f.ps->particle_count(), 5);
  for (const particle& p : f.ps->particles()) {
    expect_near(p.position, vec3(3, 1, -2));
    expect_near(p.velocity, vec3(4, 0, 0));  // along the emitter's world forward
    EXPECT_EQ(p.remaining_lifetime, 2);
    EXPECT_EQ(p.start_lifetime, 2);
    EXPECT_EQ(p.size, 0.5f);
    EXPECT_EQ(p.color.g, 0.5f);
  }
  // They fly from there at the next advance.
  t.step();
  expect_near(f.ps->particles()[0].position, vec3(3 + 4 * dt, 1, -2));
  EXPECT_NEAR(f.ps->particles()[0].remaining_lifetime, 2 - dt, 1e-6f);

  // The pool is the limit; emit also works while stopped.
  f.ps->stop();
  f.ps->set_max_particles(8);
  // The request for 100 is cut to the room that is left, so the total ends at the limit of 8.
  f.ps->emit(100);
  EXPECT_EQ(f.ps->particle_count(), 8);
}

TEST(ParticleSystem, WorldParticlesStayWhereTheyWereLocalOnesFollow) {
  struct row {
    const char* name;
    particle_space space;
    vec3 after_move;  // world position of the particle after the emitter moved by (0, 5, 0)
  };
  const row rows[] = {
      {"world", particle_space::world, vec3(3, 1, -2)},
      {"local", particle_space::local, vec3(3, 6, -2)},
  };
  for (const row& w : rows) {
    SCOPED_TRACE(w.name);
    test_runner t;
    // The space is chosen before the first particle exists, because stored positions are read in
    // that space. Start speed stays 0, so the emitter's move is the only thing that can shift a
    // particle.
    fixture f = make(t, vec3(3, 1, -2), [&](particle_system& ps) { ps.simulation_space = w.space; });
    f.ps->emit(1);
    t.step();
    f.obj->transform.set_position(vec3(3, 6, -2));
    t.step(10);
    vec3 p = f.ps->particles()[0].position;
    // Local particles are stored relative to the emitter. This one sits at the local origin, and
    // the moved transform takes it to (3, 6, -2). World particles are compared as stored.
    if (w.space == particle_space::local) p = f.obj->transform.transform_point(p);
    expect_near(p, w.after_move);
    // The drawn quad sits there too.
    std::vector<billboard_vertex> quad(4);
    ASSERT_EQ(f.ps->build_billboards(vec3(1, 0, 0), vec3(0, 1, 0), quad), 1);
    // Corners 0 and 2 lie on a diagonal, so their midpoint is the quad's centre whatever the
    // particle's size.
    expect_near((quad[0].position + quad[2].position) * 0.5f, w.after_move);
  }
}

TEST(ParticleSystem, ARewrittenSpentParticleIsRemovedAtTheNextStep) {
  test_runner t;
  fixture f = make(t);
  f.ps->set_max_particles(64);
  f.ps->start_speed = min_max(1, 3);
  f.ps->shape.type = emitter_type::sphere;
  f.ps->emit(40);
  t.step();

  // Gameplay: every particle below y = 1 is spent; it is moved away and its lifetime set to 0.
  std::vector<particle> buffer(static_cast<std::size_t>(f.ps->max_particles()));
  int spent = 0, kept = 0;
  f.hooks->on_update = [&] {
    const int n = f.ps->get_particles(buffer);
    spent = kept = 0;
    for (int i = 0; i < n; ++i) {
      particle& p = buffer[static_cast<std::size_t>(i)];
      // The emitter stands at y = 1, so a sphere of random directions sends some particles below
      // this line and some above.
      if (p.position.y < 1) {
        p.position = vec3(0, -1000, 0);
        // A lifetime of 0 is only a mark in the buffer. The particle goes when the system
        // advances, after set_particles has written it back.
        p.remaining_lifetime = 0;
        ++spent;
      } else {
        p.color = color(0, 1, 0, 1);  // marked, to see the survivors are the written ones
        ++kept;
      }
    }
    f.ps->set_particles(buffer, n);
    f.hooks->on_update = nullptr;
  };
  // The hook's update comes before the system's advance in the same step, so this one step both
  // writes the marks and removes the spent particles.
  t.step();
  // The split is random; with either side empty the checks below would prove nothing.
  ASSERT_GT(spent, 0);
  ASSERT_GT(kept, 0);
  EXPECT_EQ(f.ps->particle_count(), kept);
  for (const particle& p : f.ps->particles()) {
    // A survivor was at y = 1 or higher when written, then flew one more frame at a start speed of
    // at most 3, so it can have sunk by 3/60 = 0.05.
    EXPECT_GE(p.position.y, 1 - 3 * dt);
    EXPECT_EQ(p.color.r, 0);
  }
  // The buffer was big enough: get_particles left it as it was.
  EXPECT_EQ(buffer.size(), 64u);
}

TEST(ParticleSystem, NothingAdvancesAtTimeScaleZero) {
  test_runner t;
  fixture f = make(t, vec3(0), [](particle_system& ps) {
    ps.start_speed = 2;
    ps.gravity_modifier = 1;
    ps.emission_rate = 30;
  });
  t.step(10);
  const int count = f.ps->particle_count();
  ASSERT_GT(count, 0);
  // A copy is needed: particles() gives access to the live storage, which would be compared with
  // itself after the steps.
  const std::vector<particle> before(f.ps->particles().begin(), f.ps->particles().end());
  const float clock = f.ps->time();
  time::set_time_scale(0);
  // At 30 per second these 30 frames would normally add 15 particles, so an unchanged count shows
  // that emission is frozen as well as motion. The comparisons are exact because not even rounding
  // drift is allowed.
  t.step(30);
  EXPECT_EQ(f.ps->particle_count(), count);
  EXPECT_EQ(f.ps->time(), clock);
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(f.ps->particles()[i].position, before[i].position);
    EXPECT_EQ(f.ps->particles()[i].velocity, before[i].velocity);
    EXPECT_EQ(f.ps->particles()[i].remaining_lifetime, before[i].remaining_lifetime);
  }
  time::set_time_scale(1);
  // Moving again at scale 1 shows that the pause came from the time scale and that the system had
  // not simply stopped.
  t.step();
  EXPECT_NE(f.ps->particles()[0].position, before[0].position);
}

TEST(ParticleSystem, RateBurstsCycleAndLifetime) {
  struct row {
    const char* name;
    std::function<void(particle_system&)> setup;
    float seconds;
    int count;
    // Two separate states: emitting ends with a cycle that does not loop, while playing goes on
    // until the last particle has died.
    bool playing, emitting;
  };
  const row rows[] = {
      {"rate", [](particle_system& ps) { ps.emission_rate = 12; }, 1.0f, 12, true, true},
      {"bursts at their times",
       [](particle_system& ps) {
         // At 0.75 s the bursts at 0 and 0.5 have fired, 3 + 4 = 7. The large one at 2 s would
         // stand out if it came early.
         ps.bursts = {{0, 3}, {0.5f, 4}, {2, 100}};
       },
       0.75f, 7, true, true},
      {"a looping cycle bursts again",
       [](particle_system& ps) {
         // Cycles begin at 0, 0.5 and 1.0, so 1.1 s holds three bursts of 3. The fixture's
         // lifetime of 2 s keeps all 9 alive.
         ps.duration = 0.5f;
         ps.bursts = {{0, 3}};
       },
       1.1f, 9, true, true},
      {"a cycle that does not loop stops emitting",
       [](particle_system& ps) {
         // 10 per second over a single 0.5 s cycle gives 5. They live 2 s, so at 1 s the system
         // still plays without emitting.
         ps.duration = 0.5f;
         ps.looping = false;
         ps.emission_rate = 10;
       },
       1.0f, 5, true, false},
      {"and stops playing once its last particle died",
       [](particle_system& ps) {
         // The last particle is born by 0.5 s and lives 0.25 s, so the system is empty by about
         // 0.75 s, well before the check at 1 s.
         ps.duration = 0.5f;
         ps.looping = false;
         ps.emission_rate = 10;
         ps.start_lifetime = 0.25f;
       },
       1.0f, 0, false, false},
      {"particles die after their lifetime",
       [](particle_system& ps) {
         // The five from time 0 die at 0.5 s; the two born at 0.4 s live until 0.9 s, so only they
         // are left at 0.6 s.
         ps.start_lifetime = 0.5f;
         ps.bursts = {{0, 5}, {0.4f, 2}};
       },
       0.6f, 2, true, true},
  };
  for (const row& w : rows) {
    SCOPED_TRACE(w.name);
    test_runner t;
    fixture f = make(t, vec3(0), w.setup);
    t.step_seconds(w.seconds);
    EXPECT_EQ(f.ps->particle_count(), w.count);
    EXPECT_EQ(f.ps->is_playing(), w.playing);
    EXPECT_EQ(f.ps->is_emitting(), w.emitting);
  }
}

TEST(ParticleSystem, SwitchingOnWithPlayOnAwakeRestarts) {
  test_runner t;
  fixture f = make(t, vec3(0), [](particle_system& ps) {
    ps.bursts = {{0, 4}};
    ps.start_lifetime = 10;
  });
  // 30 frames are 0.5 s: the burst has given 4 particles and the clock is well past 0, so a
  // restart will show in both.
  t.step(30);
  f.ps->emit(3);
  EXPECT_EQ(f.ps->particle_count(), 7);
  EXPECT_GT(f.ps->time(), 0.4f);
  f.obj->set_active(false);
  t.step(5);
  EXPECT_EQ(f.ps->particle_count(), 7);  // switched off: waits as it is
  f.obj->set_active(true);
  // The restart happens inside set_active: particles and clock are already reset before any step.
  // The burst at time 0 still needs the next step to fire.
  EXPECT_EQ(f.ps->particle_count(), 0);
  EXPECT_EQ(f.ps->time(), 0);
  EXPECT_TRUE(f.ps->is_playing());
  t.step();
  EXPECT_EQ(f.ps->particle_count(), 4);  // the burst fired again

  // Without play on awake it stays stopped, and keeps its particles.
  f.ps->play_on_awake = false;
  f.ps->stop();
  f.obj->set_active(false);
  f.obj->set_active(true);
  EXPECT_FALSE(f.ps->is_playing());
  EXPECT_EQ(f.ps->particle_count(), 4);
}

TEST(ParticleSystem, StartValuesGravityAndASeedThatRepeats) {
  // Every run has its own runner and emitter, so the seed is the only thing that differs between
  // runs. The particles are copied out because the runner ends with the lambda.
  auto run = [](std::uint64_t seed) {
    test_runner t;
    fixture f = make(t, vec3(0), [](particle_system& ps) {
      ps.start_lifetime = min_max(1, 2);
      ps.start_size = min_max(0.2f, 0.4f);
      ps.start_rotation = min_max(-30, 30);
      ps.start_color = min_max_color(color(1, 0, 0, 1), color(0, 0, 1, 1));
    });
    // Must come before emit, which draws the random start values.
    f.ps->set_seed(seed);
    f.ps->emit(50);
    return std::vector<particle>(f.ps->particles().begin(), f.ps->particles().end());
  };
  const auto a = run(7), b = run(7), c = run(8);
  for (const particle& p : a) {
    EXPECT_GE(p.start_lifetime, 1);
    EXPECT_LE(p.start_lifetime, 2);
    EXPECT_GE(p.size, 0.2f);
    EXPECT_LE(p.size, 0.4f);
    EXPECT_GE(p.rotation, -30);
    EXPECT_LE(p.rotation, 30);
    // One blend factor must drive all channels: a quarter of the way gives red 0.75 and blue 0.25.
    // Channels drawn separately would not add up to 1.
    EXPECT_NEAR(p.color.r + p.color.b, 1, 1e-5f);  // on the line between the two colours
  }
  // Equal seeds must agree on every particle, but for different seeds one differing size is
  // enough, since single values may coincide.
  bool same = true, differs = false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    same &= a[i].size == b[i].size && a[i].color.r == b[i].color.r;
    differs |= a[i].size != c[i].size;
  }
  EXPECT_TRUE(same);
  EXPECT_TRUE(differs);

  // Gravity scaled by the modifier: v = g * m * t, y = g * m * t² / 2 (per frame, explicit Euler).
  test_runner t;
  fixture f = make(t, vec3(0), [](particle_system& ps) { ps.gravity_modifier = 0.5f; });
  f.ps->emit(1);
  t.step(60);
  EXPECT_NEAR(f.ps->particles()[0].velocity.y, -9.81f * 0.5f, 1e-3f);
  // After 1 s the exact fall is 2.4525. Stepping by frames is off by about 4.905/120 = 0.041,
  // which the tolerance of 0.05 just covers.
  EXPECT_NEAR(f.ps->particles()[0].position.y, -9.81f * 0.5f * 0.5f, 0.05f);
}

TEST(ParticleSystem, EmitterShapesKeepTheirStartsInside) {
  struct row {
    const char* name;
    emitter_shape shape;
    std::function<bool(vec3 pos, vec3 dir)> inside;
  };
  auto shape = [](emitter_type t, float radius = 1, float thickness = 1, float angle = 25,
                  vec3 box = vec3(1)) {
    emitter_shape s;
    s.type = t;
    s.radius = radius;
    s.radius_thickness = thickness;
    s.angle = angle;
    s.box_size = box;
    return s;
  };
  // The cone's angle is measured from its axis, so a direction within 30 degrees of +z has z of at
  // least cos 30, about 0.866.
  const float cos30 = std::cos(30 * mathf::deg2rad);
  const row rows[] = {
      {"point", shape(emitter_type::point),
       [](vec3 p, vec3 d) { return p == vec3(0) && d == vec3(0, 0, 1); }},
      {"sphere", shape(emitter_type::sphere, 2), [](vec3 p, vec3) { return glm::length(p) <= 2.0001f; }},
      {"sphere surface", shape(emitter_type::sphere, 2, 0),
       [](vec3 p, vec3 d) {
         // Thickness 0 puts the start on the surface, and the direction must point straight out
         // from the centre, so the position is the direction times the radius of 2.
         return std::fabs(glm::length(p) - 2) < 1e-3f && glm::length(p - d * 2.0f) < 1e-3f;
       }},
      {"hemisphere", shape(emitter_type::hemisphere, 1),
       [](vec3 p, vec3 d) { return p.z >= 0 && d.z >= 0 && glm::length(p) <= 1.0001f; }},
      {"cone from a point", shape(emitter_type::cone, 0, 1, 30),
       [=](vec3 p, vec3 d) { return p == vec3(0) && d.z >= cos30 - 1e-4f; }},
      {"cone with a base", shape(emitter_type::cone, 1, 1, 30),
       [=](vec3 p, vec3 d) {
         return std::fabs(p.z) < 1e-6f && glm::length(p) <= 1.0001f && d.z >= cos30 - 1e-4f;
       }},
      {"box", shape(emitter_type::box, 1, 1, 0, vec3(2, 4, 6)),
       [](vec3 p, vec3) { return std::fabs(p.x) <= 1 && std::fabs(p.y) <= 2 && std::fabs(p.z) <= 3; }},
      {"circle rim", shape(emitter_type::circle, 3, 0),
       [](vec3 p, vec3) { return std::fabs(glm::length(p) - 3) < 1e-3f && p.z == 0; }},
      {"edge", shape(emitter_type::edge, 2),
       [](vec3 p, vec3) { return std::fabs(p.x) <= 2 && p.y == 0 && p.z == 0; }},
  };
  // A fixed seed makes a failure repeat. The rows share the stream, so adding or reordering rows
  // changes the samples that later ones get.
  random_stream rng(3);
  for (const row& w : rows) {
    SCOPED_TRACE(w.name);
    for (int i = 0; i < 200; ++i) {
      vec3 p, d;
      w.shape.sample(rng, p, d);
      EXPECT_NEAR(glm::length(d), 1, 1e-4f);
      ASSERT_TRUE(w.inside(p, d)) << p.x << " " << p.y << " " << p.z;
    }
  }
}

TEST(ParticleSystem, BillboardsFaceTheCameraWithTheirColourAndSizeOverLifetime) {
  test_runner t;
  fixture f = make(t, vec3(0), [](particle_system& ps) {
    ps.start_size = 2;
    ps.start_lifetime = 1;
    ps.color_over_lifetime = color_gradient::between(color(1, 1, 1, 1), color(1, 0, 0, 0));
    // The curve falls from 1 to 0.5 over the life, so at half life it gives 0.75: size 2 is drawn
    // as 1.5, which is the half extent of 0.75 used below.
    ps.size_over_lifetime = anim_curve::linear(0, 1, 1, 0.5f);
  });
  f.ps->emit(1);
  t.step(30);  // half its life
  const particle& p = f.ps->particles()[0];
  EXPECT_NEAR(f.ps->current_size(p), 2 * 0.75f, 1e-3f);
  EXPECT_NEAR(f.ps->current_color(p).g, 0.5f, 1e-3f);
  EXPECT_EQ(p.size, 2);  // the particle's own value is not compounded

  // A camera looking along +x: right is -z, up +y.
  std::vector<billboard_vertex> v(8);
  ASSERT_EQ(f.ps->build_billboards(vec3(0, 0, -1), vec3(0, 1, 0), v), 1);
  const vec3 c = p.position;
  const float h = 0.75f;
  // With right as -z, left on screen is +z, so the bottom-left corner is the centre minus right
  // and up, each times h.
  expect_near(v[0].position, c + vec3(0, -h, h), 1e-3f);  // bottom-left
  expect_near(v[1].position, c + vec3(0, h, h), 1e-3f);   // top-left
  expect_near(v[2].position, c + vec3(0, h, -h), 1e-3f);  // top-right
  expect_near(v[3].position, c + vec3(0, -h, -h), 1e-3f);
  EXPECT_EQ(v[0].uv, vec2(0, 0));
  EXPECT_EQ(v[2].uv, vec2(1, 1));
  EXPECT_NEAR(v[1].color.a, 0.5f, 1e-3f);
  // A rotated particle turns its quad clockwise on screen: 90 degrees puts the top-left corner top-right.
  f.ps->particles()[0].rotation = 90;
  f.ps->build_billboards(vec3(0, 0, -1), vec3(0, 1, 0), v);
  expect_near(v[1].position, c + vec3(0, h, -h), 1e-3f);
  // The bounds hold the particle.
  EXPECT_TRUE(f.ps->particle_bounds().contains(c));
}

// A system drawn while few particles live, then many: every quad of the drawn mesh must index its own four
// corners with the corner uvs (a count that grew after a draw once left every quad but the first
// degenerate, so a steady emitter showed one particle at most).
TEST(ParticleSystem, TheDrawnMeshHoldsEveryQuadAsTheLiveCountRisesAndFalls) {
  test_runner t;
  fixture f = make(t, vec3(0), [](particle_system& ps) {
    ps.start_lifetime = 10;
    ps.set_max_particles(32);
  });
  view_info view;
  view.right = vec3(0, 0, -1);
  view.up = vec3(0, 1, 0);
  view.forward = vec3(1, 0, 0);
  // With a lifetime of 10 s nothing dies, so the live counts are 1, 12, 12 and 32: growth after a
  // draw, an unchanged count, and a full pool.
  for (const int more : {1, 11, 0, 20}) {
    f.ps->emit(more);
    t.step(1);
    const mesh* m = f.ps->geometry(view);
    ASSERT_NE(m, nullptr);
    const std::size_t quads = f.ps->particles().size();
    // The sizes are asserted first because the loop below indexes both arrays by the live count.
    ASSERT_EQ(m->indices().size(), quads * 6);
    ASSERT_EQ(m->uvs().size(), quads * 4);
    for (std::size_t q = 0; q < quads; ++q) {
      const auto b = static_cast<std::uint32_t>(q * 4);
      // Two triangles sharing the diagonal from corner 0 to corner 2. For the third quad b is 8,
      // giving 8, 9, 10 and 8, 10, 11.
      const std::uint32_t want[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
      for (int k = 0; k < 6; ++k)
        ASSERT_EQ(m->indices()[q * 6 + k], want[k]) << "quad " << q << " of " << quads;
      EXPECT_EQ(m->uvs()[q * 4 + 2], vec2(1, 1)) << "quad " << q;
    }
  }
}

TEST(ParticleSystem, BadSettingsAreLoggedAndFallBack) {
  test_runner t;
  // Capturing starts before the system is built, so a warning given while it is set up is counted
  // too.
  log_capture cap;
  fixture f = make(t, vec3(0), [](particle_system& ps) {
    ps.duration = 0;  // too short to loop
    ps.emission_rate = 10;
  });
  t.step(10);
  EXPECT_TRUE(cap.contains("duration"));
  EXPECT_EQ(cap.count(log_level::warning), 1);  // once, not per frame
  EXPECT_GT(f.ps->particle_count(), 0);

  cap.clear();
  // A negative limit becomes 0, and a pool of 0 leaves no room for the particles already alive.
  f.ps->set_max_particles(-5);
  EXPECT_TRUE(cap.contains("max_particles"));
  EXPECT_EQ(f.ps->max_particles(), 0);
  EXPECT_EQ(f.ps->particle_count(), 0);

  f.ps->set_max_particles(10);
  std::vector<particle> buffer(4);
  cap.clear();
  // The pool has room for 10, so the buffer's 4 entries are the limit here: the count is cut to 4
  // instead of reading past the end.
  f.ps->set_particles(buffer, 9);  // more than the buffer holds
  EXPECT_EQ(cap.count(log_level::error), 1);
  EXPECT_EQ(f.ps->particle_count(), 4);
  f.ps->set_particles(buffer, -1);
  EXPECT_EQ(f.ps->particle_count(), 0);
}

}  // namespace
}  // namespace eng
