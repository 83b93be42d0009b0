/*
 * Turns a template's builder into live object trees or into one lazily built prototype. Both run
 * the same builder: the prototype is built between begin_prototype and end_prototype, which keeps
 * it out of the scene, while a clone is built inside a build scope that holds back its hooks.
 */
#include "engine/scene/prefab.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_impl.h"

namespace eng {

prefab::~prefab() {
  if (prototype_) scene_impl::free_prototype(prototype_);
}

object& prefab::prototype() const {
  if (!prototype_) {
    scene::begin_prototype();
    // Stored before the builder runs, so a builder that asks for its own prototype gets the
    // unfinished object instead of recursing without end.
    prototype_ = scene::create_object(name_);
    prototype_->set_active(false);
    if (build_) build_(*prototype_);
    scene::end_prototype();
  }
  return *prototype_;
}

namespace {
constexpr std::string_view clone_suffix = "(Clone)";
}

std::string_view template_name(std::string_view n) {
  // One suffix comes off: "Crate(Clone)(Clone)" gives "Crate(Clone)". The result is a view into
  // the caller's characters.
  if (n.size() >= clone_suffix.size() && n.substr(n.size() - clone_suffix.size()) == clone_suffix)
    n.remove_suffix(clone_suffix.size());
  return n;
}

static object* build_clone(const prefab& p) {
  object* root = scene::create_object(p.name() + std::string(clone_suffix));
  p.build_fn()(*root);
  return root;
}

object* instantiate(const prefab& p, vec3 position, quat rotation, object* parent) {
  if (!p.valid()) {
    log::error("instantiate: empty template '" + p.name() + "'");
    return nullptr;
  }
  // Closes as the function returns, so the hooks run before the caller receives root, unless an
  // outer scope is still open.
  scene::build_scope batch;
  object* root = build_clone(p);
  if (parent) root->transform.set_parent(&parent->transform, false);
  root->transform.set_position_and_rotation(position, rotation);
  return root;
}

object* instantiate(const prefab& p, object* parent) {
  if (!p.valid()) {
    log::error("instantiate: empty template '" + p.name() + "'");
    return nullptr;
  }
  scene::build_scope batch;
  object* root = build_clone(p);
  if (parent) root->transform.set_parent(&parent->transform, false);
  return root;
}

}  // namespace eng
