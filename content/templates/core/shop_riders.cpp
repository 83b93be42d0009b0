#include "content/templates/core/shop_riders.h"

#include <array>

#include "content/templates/vehicles/rider_templates.h"
#include "engine/scene/object.h"
#include "game/vehicles/biker.h"

namespace content {
namespace {

// Each shop rider's look is chosen by its template's name.
void build_rider(eng::object& root) { build_rider_by_name(root); }

// The shop's preview of a rider: the same body standing at rest, its riding switched off and without the
// road's blob shadow, so it only shows itself on the shop's stage and the run-end screen's frame.
template <const char* Skin>
void build_preview(eng::object& root) {
  content::build_rider(root, rider_look_for(Skin));
  if (auto* b = root.get_component<game::biker>()) b->set_enabled(false);
  if (eng::transform* sh = root.transform.find("shadow")) sh->game_object().set_active(false);
}

constexpr char k_rookie[] = "skin_rookie", k_scout[] = "skin_scout", k_viking[] = "skin_viking",
               k_pirate[] = "skin_pirate", k_knight[] = "skin_knight", k_samurai[] = "skin_samurai",
               k_skeleton[] = "skin_skeleton";

const eng::prefab rookie(k_rookie, build_rider);
const eng::prefab scout(k_scout, build_rider);
const eng::prefab viking(k_viking, build_rider);
const eng::prefab pirate(k_pirate, build_rider);
const eng::prefab knight(k_knight, build_rider);
const eng::prefab samurai(k_samurai, build_rider);
const eng::prefab skeleton(k_skeleton, build_rider);

const eng::prefab rookie_p("preview_rookie", build_preview<k_rookie>);
const eng::prefab scout_p("preview_scout", build_preview<k_scout>);
const eng::prefab viking_p("preview_viking", build_preview<k_viking>);
const eng::prefab pirate_p("preview_pirate", build_preview<k_pirate>);
const eng::prefab knight_p("preview_knight", build_preview<k_knight>);
const eng::prefab samurai_p("preview_samurai", build_preview<k_samurai>);
const eng::prefab skeleton_p("preview_skeleton", build_preview<k_skeleton>);

const std::array<shop_rider, 7> riders{{
    {&rookie, &rookie_p, 0},
    {&scout, &scout_p, 1},
    {&viking, &viking_p, 2},
    {&pirate, &pirate_p, 2},
    {&knight, &knight_p, 3},
    {&samurai, &samurai_p, 4},
    {&skeleton, &skeleton_p, 5},
}};

}  // namespace

std::span<const shop_rider> shop_riders() { return riders; }

}  // namespace content
