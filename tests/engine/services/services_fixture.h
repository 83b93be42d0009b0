#pragma once
// A fresh engine with the desktop services in force, writing into the runner's temporary folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/file.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/services/overlay_input.h"
#include "engine/services/services.h"
#include "engine/test/test_runner.h"

namespace eng {

class desktop_services_test : public ::testing::Test {
 protected:
  void SetUp() override {
    log::set_echo(false);
    services::use_desktop();
  }
  void TearDown() override { log::set_echo(true); }

  vec2 screen_size() const {
    return {static_cast<float>(screen::width()), static_cast<float>(screen::height())};
  }
  // A click (press, then release a frame later) at p, stepping both frames.
  void click(vec2 p) {
    runner.input.finger_down(p);
    runner.step();
    runner.input.finger_up(p);
    runner.step();
  }

  test_runner runner;
};

inline std::vector<std::string> read_lines(const std::string& path) {
  std::string text;
  std::vector<std::string> out;
  if (!file::read_all(path, text)) return out;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') {
      out.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

inline vec2 centre(const overlay_rect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

}  // namespace eng
