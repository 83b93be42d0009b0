#pragma once
// The sound player. What stands here is the clip group the game core already plays from; the sources,
// the music rotation, the rate limiters and the explosion count are completed with audio.
#include <memory>

#include "engine/scene/component.h"

namespace eng {
class audio_clip;
}

namespace game {

class _audio : public eng::component {
 public:
  using clip = std::shared_ptr<eng::audio_clip>;

  struct _GUI {
    clip crown_plus;
    clip GUI_btn;
  };
  struct _KIWI {
    clip show;
  };

  _GUI GUI;
  _KIWI KIWI;

  // Plays a clip once; a missing clip is skipped.
  void play(const clip& c);
};

}  // namespace game
