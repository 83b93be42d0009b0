#pragma once
// The riders: a low-poly body on the bone hierarchy the rider component looks up, its keyframed clips, a
// blob shadow and a look of its own for every rider of the shop. A rider's origin is at its feet (seated:
// at the seat object, which lies at road level under the vehicle), facing +x; every part of one rider draws
// with one material of its own, so the vehicle's invulnerability tint reaches the whole body.
#include <span>
#include <string_view>

#include "engine/core/types.h"
#include "engine/scene/prefab.h"

namespace eng {
class object;
}

namespace content {

enum class headgear { helmet, cap, horns, tricorn, great_helm, kabuto, skull };

struct rider_look {
  std::string_view skin;  // the shop template's name
  eng::color skin_tone;
  eng::color shirt;
  eng::color trousers;
  eng::color boots;
  eng::color gear;  // the colour of the headgear
  headgear hat;
  float size = 1;  // the body's scale
};

// One look per shop rider, in the shop's order ("skin_rookie" ... "skin_skeleton").
std::span<const rider_look> rider_looks();
// The look of a shop template's name; the first look for an unknown name.
const rider_look& rider_look_for(std::string_view skin);

// Builds a whole rider on root: the rider component, the bones and body, the animation with every clip the
// rider plays, and the blob shadow.
void build_rider(eng::object& root, const rider_look& look);
// The same with the look chosen by the name of the template being built (root's name).
void build_rider_by_name(eng::object& root);

// A plain rider template, for rivals and tests.
const eng::prefab& default_rider();
// The duel's rival.
const eng::prefab& duel_rival();

// The names of the clips every rider carries.
std::span<const std::string_view> rider_clip_names();

}  // namespace content
