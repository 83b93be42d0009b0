/*
 * Keeps enabled lights in one list: enabling appends a light once, disabling takes it out, and
 * current() reads the front or gives nullptr when empty.
 */
#include "engine/render/light.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

std::vector<light*>& lights() {
  static std::vector<light*> v;
  return v;
}

}  // namespace

light* light::current() { return lights().empty() ? nullptr : lights().front(); }

void light::on_enable() {
  auto& v = lights();
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void light::on_disable() {
  auto& v = lights();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

}  // namespace eng
