#pragma once
// A template: a named builder of an object tree. Instantiating it builds a new tree whose root is named
// "<name>(Clone)"; its prototype is one read-only copy built once, inactive, outside the scene.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/types.h"

namespace eng {

class object;

class prefab {
 public:
  using builder = std::function<void(object& root)>;
  prefab() = default;
  prefab(std::string name, builder build) : name_(std::move(name)), build_(std::move(build)) {}
  ~prefab();
  prefab(const prefab&) = delete;
  prefab& operator=(const prefab&) = delete;

  const std::string& name() const { return name_; }
  bool valid() const { return static_cast<bool>(build_); }
  // Built on first use; never updated, never found, survives scene loads.
  object& prototype() const;
  const builder& build_fn() const { return build_; }

 private:
  std::string name_;
  builder build_;
  mutable object* prototype_ = nullptr;
};

// Builds a new tree from the template. Its awakes and on_enables run after the whole tree exists with its
// root posed and parented. Returns nullptr (with a log line) for an empty template.
object* instantiate(const prefab& p, vec3 position = vec3(0), quat rotation = quat(1, 0, 0, 0),
                    object* parent = nullptr);
// Keeps the template's own root pose, under parent (local pose as the builder set it).
object* instantiate(const prefab& p, object* parent);
// The template an instance's root was built from, by its name: the name without the copy suffix (a name
// without one is given back as it is).
std::string_view template_name(std::string_view object_name);

}  // namespace eng
