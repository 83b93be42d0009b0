#include "content/templates/core/shop_riders.h"

#include <array>

#include "content/templates/vehicles/rider_templates.h"
#include "engine/scene/object.h"

namespace content {
namespace {

// Each shop rider's look is chosen by its template's name.
void build_rider(eng::object& root) { build_rider_by_name(root); }

const eng::prefab rookie("skin_rookie", build_rider);
const eng::prefab scout("skin_scout", build_rider);
const eng::prefab viking("skin_viking", build_rider);
const eng::prefab pirate("skin_pirate", build_rider);
const eng::prefab knight("skin_knight", build_rider);
const eng::prefab samurai("skin_samurai", build_rider);
const eng::prefab skeleton("skin_skeleton", build_rider);

const std::array<shop_rider, 7> riders{{
    {&rookie, 0},
    {&scout, 1},
    {&viking, 2},
    {&pirate, 2},
    {&knight, 3},
    {&samurai, 4},
    {&skeleton, 5},
}};

}  // namespace

std::span<const shop_rider> shop_riders() { return riders; }

}  // namespace content
