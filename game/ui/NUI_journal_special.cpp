/*
 * Runs a looping cycle position through one of two height curves and places the finger by it. A
 * change of drift restarts the cycle, so the new gesture begins at its start.
 */
#include "game/ui/NUI_journal_special.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/ui/NUI_elements.h"

namespace game {

void NUI_journal_special::on_enable() {
  timer = 0;
  old_drift = drift;
}

void NUI_journal_special::start() {
  if (const eng::object* f = finger.try_get()) fingerpos = f->transform.local_position();
}

void NUI_journal_special::update() {
  if (drift != old_drift) {
    timer = 0;
    old_drift = drift;
  }
  const NUI_elements* e = _this.try_get();
  // One tap cycle takes 2 s, one hold cycle about 1.7 s.
  if (e && e->phase > 0.75f)
    timer = eng::mathf::repeat(timer + eng::time::unscaled_delta_time() * (drift ? 0.6f : 0.5f), 1);
  const float c = drift ? finger_drift.evaluate(timer) : finger_ride.evaluate(timer);
  // Added to the captured rest position, so the offset does not build up over the frames.
  if (eng::object* f = finger.try_get()) f->transform.set_local_position(fingerpos + eng::vec3(0, 20 * c, 0));
  if (eng::object* t = tap.try_get()) t->set_active(c < 0.1f);
}

}  // namespace game
