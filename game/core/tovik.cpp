#include "game/core/tovik.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/object.h"
#include "game/core/S.h"
#include "game/core/player.h"
#include "game/vehicles/bike.h"
#include "game/vehicles/biker.h"

namespace game {
namespace {

constexpr float deg2rad = 0.017453292f;
constexpr float pi = eng::mathf::pi;

// The bounce shared by the Berp family: exponent on the sine's reach, exponent of the decay.
float bounce(float v, float reach_pow, float decay) {
  v = eng::mathf::clamp01(v);
  float s = std::sin(v * pi * (2.5f * std::pow(v, reach_pow) + 0.2f));
  return (v + s * std::pow(1.0f - v, decay)) * (1.0f + 1.2f * (1.0f - v));
}

template <class T>
std::vector<T> shuffled(const std::vector<T>& src) {
  std::vector<T> work(src);
  std::vector<T> out;
  out.reserve(src.size());
  for (std::size_t n = 0; n < src.size(); ++n) {
    int i = eng::random::range(0, static_cast<int>(work.size()));
    out.push_back(work[static_cast<std::size_t>(i)]);
    work.erase(work.begin() + i);
  }
  return out;
}

}  // namespace

float tovik::Sin(float deg) { return std::sin(deg * deg2rad); }
float tovik::Cos(float deg) { return std::cos(deg * deg2rad); }

float tovik::Sinerp(float start, float end, float v) {
  return eng::mathf::lerp(start, end, std::sin(v * pi * 0.5f));
}

float tovik::Coserp(float start, float end, float v) {
  return eng::mathf::lerp(start, end, 1.0f - std::cos(v * pi * 0.5f));
}

float tovik::Hermite(float start, float end, float v) {
  return eng::mathf::lerp(start, end, v * v * (3.0f - 2.0f * v));
}

float tovik::Berp(float start, float end, float v) { return start + (end - start) * bounce(v, 3.0f, 2.2f); }
float tovik::Berp01(float v) { return bounce(v, 1.0f, 2.2f); }
float tovik::Berp02(float v) { return bounce(v, 2.0f, 1.8f); }
float tovik::Berp03(float v) { return Berp02(eng::mathf::clamp01(1.0f - v)); }

float tovik::L_cof(float a) { return eng::mathf::clamp(a * eng::time::delta_time() * 60.0f, 0.001f, 1.0f); }

std::vector<std::shared_ptr<eng::audio_clip>> tovik::ShuffleAcList(
    const std::vector<std::shared_ptr<eng::audio_clip>>& src) {
  return shuffled(src);
}

std::vector<eng::ref<eng::object>> tovik::ShuffleGoList(const std::vector<eng::ref<eng::object>>& src) {
  return shuffled(src);
}

bool tovik::GO_in_list(const std::vector<eng::ref<eng::object>>& list, const eng::ref<eng::object>& go) {
  for (const auto& e : list)
    if (e == go) return true;
  return false;
}

eng::object* tovik::bbike(eng::object* rider) {
  if (!rider) return nullptr;
  auto* b = rider->get_component<biker>();
  return b ? b->bike.try_get() : nullptr;
}

bike* tovik::bbikeS(eng::object* rider) {
  eng::object* v = bbike(rider);
  return v ? v->get_component<bike>() : nullptr;
}

eng::object* tovik::bbiker(eng::object* vehicle) {
  if (!vehicle) return nullptr;
  auto* b = vehicle->get_component<bike>();
  if (!b || !b->hero_place) return nullptr;
  eng::object& seat = *b->hero_place;
  return seat.child_count() > 0 ? &seat.child(0)->game_object() : nullptr;
}

int tovik::get_zone_N() {
  player* pl = S::PL.try_get();
  if (!pl) return 1;
  return 3 * (decod(pl->current_zone) - 1) + decod(pl->current_zone_part);
}

}  // namespace game
