#pragma once
// Calls from the vehicles and riders into parts of the game that are still being completed (the moment
// photo). Each call reaches the real operation as soon as its class carries it and otherwise does
// nothing, so the vehicles keep working while those classes grow. Delete a link once its class has the
// operation.
#include <string_view>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace game::ride_links {

// Requests a moment photo of the given mode.
template <class C>
void prepare_shot(C* pc, std::string_view mode) {
  if (!pc) return;
  if constexpr (requires(C & c) { c.prepare_shot(mode); }) pc->prepare_shot(mode);
}

}  // namespace game::ride_links
