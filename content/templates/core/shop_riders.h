#pragma once
// The riders of the shop. Each template's name is the rider's stored key: never rename one once a
// build has shipped, or players lose the rider they bought.
#include <span>

#include "engine/scene/prefab.h"

namespace content {

struct shop_rider {
  const eng::prefab* rider;
  const eng::prefab* preview;  // the shop's standing model of the rider
  int crowns;                  // price, and crowns needed before it can be raced
};

// In the order the shop lists riders of equal price.
std::span<const shop_rider> shop_riders();

}  // namespace content
