/*
 * Puts the process-wide engine state (runtime, random, settings, services, screen) into a known
 * starting condition, then advances it frame by frame on request. The constructor and destructor
 * both reset these globals, so two runners alive at once would disturb each other. The stepping
 * methods all go through runtime::step with dt_.
 */
#include "engine/test/test_runner.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "engine/platform/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/services/services.h"
#include "engine/settings/settings.h"

namespace eng {

test_runner::test_runner(std::uint64_t seed) {
  runtime::reset();
  random::seed(seed);
  application::set_headless(true);
  application::set_open_url_enabled(false);
  application::clear_quit_request();
  char tmpl[] = "/tmp/brak-test-XXXXXX";
  // mkdtemp fills in tmpl in place and returns null on failure; data_dir_ then stays empty and the
  // destructor removes nothing.
  if (char* d = ::mkdtemp(tmpl)) data_dir_ = d;
  application::set_persistent_data_path(data_dir_);
  screen::set_size(1280, 720);
  settings::open_memory();
  services::use_fakes();  // also drops callbacks still posted by an earlier run
}

test_runner::~test_runner() {
  runtime::reset();
  services::use_fakes();
  settings::close();
  random::clear_queue();
  if (!data_dir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(data_dir_, ec);
  }
}

void test_runner::build(const std::function<void()>& builder) {
  scene::build_scope batch;
  builder();
}

bool test_runner::load(std::string_view scene_name) { return scene_manager::load_scene_now(scene_name); }

void test_runner::step(int frames) {
  for (int i = 0; i < frames; ++i) runtime::step(dt_);
}

void test_runner::step_seconds(float seconds) {
  float t = 0;
  // The small slack absorbs rounding in the summed t, which could otherwise cost an extra frame.
  while (t + 1e-6f < seconds) {
    runtime::step(dt_);
    t += dt_;
  }
}

bool test_runner::step_until(const std::function<bool()>& pred, int max_frames) {
  for (int i = 0; i < max_frames; ++i) {
    if (pred()) return true;
    runtime::step(dt_);
  }
  // The last step may have made it true; with max_frames 0 this is the only check.
  return pred();
}

}  // namespace eng
