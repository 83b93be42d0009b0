// services::use_desktop, apart from the registry so that only the game binary (and the tests that ask for
// the desktop services) links the desktop implementations and the drawing of their panels.
#include <memory>

#include "engine/services/desktop_adverts.h"
#include "engine/services/desktop_analytics.h"
#include "engine/services/desktop_games_platform.h"
#include "engine/services/desktop_links.h"
#include "engine/services/desktop_share.h"
#include "engine/services/overlay_layer.h"
#include "engine/services/services.h"

namespace eng {

void services::use_desktop() {
  set(std::make_unique<desktop_adverts>(), std::make_unique<desktop_games_platform>(),
      std::make_unique<desktop_analytics>(), std::make_unique<desktop_share>(),
      std::make_unique<desktop_links>());
  // The panels of the desktop services reach the screen through the render system's interface pass.
  overlay_layer::install();
}

}  // namespace eng
