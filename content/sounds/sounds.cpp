#include "content/sounds/sounds.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <numbers>
#include <system_error>
#include <thread>

#include "content/sounds/music_maker.h"
#include "content/sounds/synth.h"
#include "engine/core/log.h"
#include "engine/core/threads.h"

// Index: the recipes (one function per clip) / the cache.
namespace content {
namespace {

using wave = synth::wave;
using osc = synth::oscillator;
using flt = synth::filter;

inline float sec(int i) { return static_cast<float>(i) / synth::rate; }

// ---- Recipes. Peaks stay at or below about 0.6 so that a few sounds at once sum without clipping.

std::shared_ptr<eng::audio_clip> button_click() {
  synth s(0.07f);
  osc tone(wave::sine);
  synth::noise n(11);
  flt tick(flt::kind::band, 1.5f);
  for (int i = 0; i < s.frames(); ++i) {
    const float t = sec(i);
    float v = 0.8f * tone.next(1200.0f + 500.0f * std::exp(-t / 0.01f)) * synth::perc(t, 0.0006f, 0.012f);
    v += 0.35f * tick.next(n.white(), 3200.0f) * synth::perc(t, 0.0003f, 0.004f);
    s.at(i) = v;
  }
  s.finish_one_shot(0.35f, 0.0005f, 0.01f);
  return s.to_clip("button_click");
}

std::shared_ptr<eng::audio_clip> coin() {
  synth s(0.55f);
  // Two notes a fourth apart, the second ringing: bright partials die faster than the fundamental.
  osc a1(wave::sine), a2(wave::sine), b1(wave::sine), b2(wave::sine), b3(wave::sine);
  const float fa = synth::midi_hz(83), fb = synth::midi_hz(88);
  for (int i = 0; i < s.frames(); ++i) {
    const float t = sec(i);
    const float ea = synth::adsr(t, 0.002f, 0.05f, 0.7f, 0.075f, 0.012f);
    float v = ea * (a1.next(fa) + 0.3f * a2.next(2 * fa));
    const float u = t - 0.07f;
    if (u >= 0) {
      v += synth::perc(u, 0.002f, 0.13f) * (b1.next(fb) + 0.3f * std::exp(-u / 0.05f) * b2.next(2 * fb) +
                                            0.12f * std::exp(-u / 0.03f) * b3.next(3 * fb));
    }
    s.at(i) = v;
  }
  s.finish_one_shot(0.42f, 0.001f, 0.04f);
  return s.to_clip("coin");
}

std::shared_ptr<eng::audio_clip> jump() {
  synth s(0.32f);
  osc body(wave::square);
  body.pulse_width = 0.35f;
  flt soften(flt::kind::low, 0.9f), air(flt::kind::band, 0.8f);
  synth::noise n(23);
  for (int i = 0; i < s.frames(); ++i) {
    const float t = sec(i);
    const float f = 230.0f * std::pow(3.0f, std::min(t / 0.2f, 1.0f));
    float v = 0.6f * soften.next(body.next(f), 2600.0f) * synth::perc(t, 0.004f, 0.11f);
    v += 0.25f * air.next(n.white(), 1800.0f) * synth::perc(t, 0.01f, 0.05f);
    s.at(i) = v;
  }
  s.finish_one_shot(0.38f, 0.002f, 0.03f);
  return s.to_clip("jump");
}

std::shared_ptr<eng::audio_clip> landing() {
  synth s(0.45f);
  osc body(wave::sine);
  flt thud(flt::kind::low, 0.7f), grit(flt::kind::band, 1.0f);
  synth::noise n(31);
  for (int i = 0; i < s.frames(); ++i) {
    const float t = sec(i);
    float v = body.next(45.0f + 85.0f * std::exp(-t / 0.04f)) * synth::perc(t, 0.002f, 0.09f);
    v += 0.9f * thud.next(n.brown(), 700.0f) * synth::perc(t, 0.001f, 0.05f);
    v += 0.25f * grit.next(n.white(), 2600.0f) * synth::perc(t, 0.001f, 0.025f);
    s.at(i) = v;
  }
  s.finish_one_shot(0.5f, 0.001f, 0.05f);
  return s.to_clip("landing");
}

std::shared_ptr<eng::audio_clip> whoosh() {
  const float len = 0.7f;
  synth s(len);
  flt band(flt::kind::band, 1.4f);
  synth::noise n(41);
  for (int i = 0; i < s.frames(); ++i) {
    const float t = sec(i);
    // The band rises to its top a little before the middle and falls away: something passing by.
    const float x = std::pow(t / len, 0.8f);
    const float fc = 350.0f * std::pow(2400.0f / 350.0f, std::sin(std::numbers::pi_v<float> * x));
    s.at(i) = band.next(n.white(), fc) * synth::hump(x * len, len);
  }
  s.finish_one_shot(0.42f, 0.002f, 0.02f);
  return s.to_clip("whoosh");
}

std::shared_ptr<eng::audio_clip> crash() {
  synth s(1.3f);
  synth::noise n(77);
  flt impact(flt::kind::low, 0.7f), crunch(flt::kind::band, 0.8f), gate(flt::kind::low, 0.7f);
  osc thump(wave::sine);
  // Bent metal: a few inharmonic partials, each ringing a little longer than the last.
  const float partials[] = {420.0f, 687.0f, 1130.0f, 1580.0f, 2240.0f, 3170.0f};
  osc metal[6] = {osc(wave::sine), osc(wave::sine), osc(wave::sine),
                  osc(wave::sine), osc(wave::sine), osc(wave::sine)};
  float freq[6];
  for (int k = 0; k < 6; ++k) freq[k] = partials[k] * (1.0f + n.range(-0.02f, 0.02f));
  float crackle = 1.0f;
  const int hold = synth::rate * 12 / 1000;
  for (int i = 0; i < s.frames(); ++i) {
    const float t = sec(i);
    if (i % hold == 0) crackle = n.range(0.2f, 1.0f);
    float v = impact.next(n.brown(), 1200.0f) * synth::perc(t, 0.001f, 0.12f);
    v += 0.6f * crunch.next(n.white(), 2200.0f) * gate.next(crackle, 50.0f) * synth::perc(t, 0.001f, 0.25f);
    for (int k = 0; k < 6; ++k)
      v += 0.07f * metal[k].next(freq[k]) * synth::perc(t, 0.001f, 0.25f + 0.08f * static_cast<float>(k));
    v += 0.8f * thump.next(40.0f + 50.0f * std::exp(-t / 0.03f)) * synth::perc(t, 0.001f, 0.1f);
    s.at(i) = v;
  }
  s.finish_one_shot(0.6f, 0.001f, 0.15f);
  return s.to_clip("crash");
}

// One blast: a low-passed roar whose top closes as it dies, a sub-bass drop and a sharp crack.
// `size` stretches it; the caller adds its parts into `s` from `start` seconds on.
void blast(synth& s, float start, float size, float level, std::uint64_t seed) {
  synth::noise n(seed);
  flt roar(flt::kind::low, 0.8f), crack(flt::kind::band, 1.0f);
  osc sub(wave::sine);
  const int from = static_cast<int>(start * synth::rate);
  for (int i = std::max(0, from); i < s.frames(); ++i) {
    const float t = sec(i - from);
    const float fc = 120.0f / size + 3800.0f * std::exp(-t / (0.25f * size));
    const float env =
        0.7f * synth::perc(t, 0.004f, 0.25f * size) + 0.3f * synth::perc(t, 0.004f, 0.9f * size);
    float v = roar.next(n.brown() + 0.3f * n.white(), fc) * env;
    v +=
        0.8f * sub.next(28.0f + 45.0f * std::exp(-t / (0.15f * size))) * synth::perc(t, 0.003f, 0.35f * size);
    v += 0.4f * crack.next(n.white(), 3000.0f) * synth::perc(t, 0.0005f, 0.02f);
    s.at(i) += level * v;
  }
}

std::shared_ptr<eng::audio_clip> explosion() {
  synth s(2.0f);
  blast(s, 0.0f, 1.0f, 1.0f, 101);
  s.finish_one_shot(0.65f, 0.001f, 0.25f);
  return s.to_clip("explosion");
}

std::shared_ptr<eng::audio_clip> big_explosion() {
  synth s(3.4f);
  blast(s, 0.0f, 1.6f, 1.0f, 202);
  blast(s, 0.14f, 1.3f, 0.7f, 203);
  // Debris crackling for a while after: sparse short ticks, thicker early.
  synth::noise n(204);
  std::vector<float> ticks(static_cast<std::size_t>(s.frames()), 0.0f);
  for (int k = 0; k < 140; ++k) {
    const float u = n.range(0.0f, 1.0f);
    const float at = 0.05f + 2.5f * u * u;
    const float amp = n.range(0.2f, 1.0f) * std::exp(-at / 1.2f);
    const int from = static_cast<int>(at * synth::rate);
    for (int j = 0; j < synth::rate / 40 && from + j < s.frames(); ++j)
      ticks[static_cast<std::size_t>(from + j)] += amp * std::exp(-sec(j) / 0.004f);
  }
  flt tick_band(flt::kind::band, 1.2f), rumble(flt::kind::low, 0.7f);
  for (int i = 0; i < s.frames(); ++i) {
    const float t = sec(i);
    float v = 0.5f * tick_band.next(n.white(), 2600.0f) * ticks[static_cast<std::size_t>(i)];
    v += 0.5f * rumble.next(n.brown(), 120.0f) * synth::perc(t, 0.05f, 1.3f);
    s.at(i) += v;
  }
  s.finish_one_shot(0.75f, 0.001f, 0.4f);
  return s.to_clip("big_explosion");
}

std::shared_ptr<eng::audio_clip> engine_start() {
  synth s(1.9f);
  synth::noise n(55);
  osc whine(wave::saw), fire(wave::saw), half(wave::square);
  flt starter(flt::kind::low, 0.7f), chug(flt::kind::low, 0.8f), body(flt::kind::low, 0.9f);
  const float crank_end = 0.5f, chug_period = 0.105f;
  for (int i = 0; i < s.frames(); ++i) {
    const float t = sec(i);
    float v = 0;
    if (t < crank_end + 0.05f) {
      // The starter motor turning the engine over: a whine and a chug per compression.
      const float fade = t < crank_end ? 1.0f : 1.0f - (t - crank_end) / 0.05f;
      v += 0.12f * fade * starter.next(whine.next(160.0f + 60.0f * t), 900.0f);
      v += 0.6f * fade * chug.next(n.white(), 500.0f) * synth::perc(std::fmod(t, chug_period), 0.004f, 0.03f);
    }
    const float u = t - crank_end;
    if (u >= 0) {
      // It catches, revs once and settles to idle.
      const float rise = std::min(u / 0.35f, 1.0f);
      const float rev = u < 0.35f ? rise * rise * (3.0f - 2.0f * rise) : std::exp(-(u - 0.35f) / 0.3f);
      const float f = 30.0f + 34.0f * rev;
      const float env = std::min(u / 0.015f, 1.0f);
      v += 0.9f * env * body.next(fire.next(f) + 0.6f * half.next(0.5f * f), 400.0f + 18.0f * f);
    }
    s.at(i) = v;
  }
  s.finish_one_shot(0.5f, 0.002f, 0.35f);
  return s.to_clip("engine_start");
}

std::shared_ptr<eng::audio_clip> engine_loop() {
  // Idle at 32 firings a second: every part repeats a whole number of times in one second, so after the
  // filters have settled one second cut out loops without a seam.
  const float warm = 0.5f;
  synth s(1.0f);
  osc fire(wave::saw), half(wave::square), wobble(wave::sine);
  flt body(flt::kind::low, 0.9f);
  const int skip = static_cast<int>(warm * synth::rate);
  for (int i = 0; i < skip + s.frames(); ++i) {
    const float lfo = 1.0f + 0.08f * wobble.next(4.0f);
    const float v = lfo * body.next(fire.next(32.0f) + 0.6f * half.next(16.0f), 900.0f);
    if (i >= skip) s.at(i - skip) = v;
  }
  s.finish_loop(0.4f);
  return s.to_clip("engine_loop");
}

std::shared_ptr<eng::audio_clip> drift() {
  // A tyre squeal: a wavering tone (periodic over the loop) over hiss (crossfaded at the seam). The two
  // are made apart because a crossfade of a signal with itself would swell.
  const float warm = 0.3f, tail = 0.1f;
  synth tone(1.0f), hiss(1.0f + tail);
  osc squeal(wave::triangle), vib(wave::sine), sway(wave::sine);
  flt ring(flt::kind::band, 2.0f), air(flt::kind::band, 3.0f);
  synth::noise n(61);
  const int skip = static_cast<int>(warm * synth::rate);
  for (int i = 0; i < skip + tone.frames(); ++i) {
    const float f = 1150.0f + 30.0f * vib.next(5.0f);
    const float x = std::tanh(2.5f * squeal.next(f)) / std::tanh(2.5f);
    const float v = ring.next(x, 1300.0f) * (1.0f + 0.15f * sway.next(3.0f));
    if (i >= skip) tone.at(i - skip) = v;
  }
  for (int i = 0; i < hiss.frames(); ++i) hiss.at(i) = air.next(n.white(), 1500.0f);
  hiss.fold_loop_tail(tail);
  hiss.normalize(1.0f);
  tone.normalize(1.0f);
  tone.mix(hiss.samples(), 0, 0.45f, true);
  tone.finish_loop(0.4f);
  return tone.to_clip("drift");
}

std::shared_ptr<eng::audio_clip> lava_loop() {
  // A deep rumble with slow bubbles popping through it; made a little long and folded at the seam.
  const float tail = 0.2f;
  synth s(2.0f + tail);
  flt body(flt::kind::low, 0.8f), pop(flt::kind::band, 4.0f);
  osc surge(wave::sine);
  synth::noise n(47);
  const float pops[] = {0.17f, 0.55f, 0.81f, 1.23f, 1.46f, 1.88f, 2.07f};
  for (int i = 0; i < s.frames(); ++i) {
    const float t = sec(i);
    float v = body.next(n.brown(), 160.0f) * (0.8f + 0.2f * surge.next(0.5f));
    float b = 0;
    for (float at : pops)
      if (t >= at && t < at + 0.12f) b += synth::perc(t - at, 0.004f, 0.05f);
    v += 0.5f * pop.next(n.white(), 260.0f + 600.0f * b) * b;
    s.at(i) = v;
  }
  s.fold_loop_tail(tail);
  s.finish_loop(0.5f);
  return s.to_clip("lava_loop");
}

std::shared_ptr<eng::audio_clip> crowd() {
  // A cheer: voices through two formants each, rising in pitch as they shout, over a bed of clapping.
  const float len = 3.0f;
  synth s(len);
  synth::noise n(71);
  for (int k = 0; k < 14; ++k) {
    const float pitch = n.range(170.0f, 330.0f);
    const float vib_hz = n.range(5.0f, 7.0f);
    const float f1 = n.range(550.0f, 850.0f), f2 = n.range(1100.0f, 1800.0f);
    const float onset = n.range(0.0f, 0.35f), off = n.range(1.6f, 2.4f);
    const float level = n.range(0.6f, 1.0f);
    osc voice(wave::saw, n.range(0.0f, 1.0f)), vib(wave::sine);
    flt fa(flt::kind::band, 4.0f), fb(flt::kind::band, 5.0f);
    const int from = static_cast<int>(onset * synth::rate);
    const int to = std::min(s.frames(), static_cast<int>((off + 0.5f) * synth::rate));
    for (int i = from; i < to; ++i) {
      const float t = sec(i) - onset;
      const float f =
          pitch * (1.0f + 0.12f * (1.0f - std::exp(-t / 0.2f))) * (1.0f + 0.02f * vib.next(vib_hz));
      const float x = voice.next(f);
      const float v = fa.next(x, f1) + 0.6f * fb.next(x, f2);
      s.at(i) += level * v * synth::adsr(t, 0.25f, 0.6f, 0.7f, off - onset, 0.5f);
    }
  }
  std::vector<float> claps(static_cast<std::size_t>(s.frames()), 0.0f);
  for (int k = 0; k < 900; ++k) {
    const int from = static_cast<int>(n.range(0.0f, len - 0.02f) * synth::rate);
    const float amp = n.range(0.3f, 1.0f);
    for (int j = 0; j < synth::rate / 100 && from + j < s.frames(); ++j)
      claps[static_cast<std::size_t>(from + j)] += amp * std::exp(-sec(j) / 0.0015f);
  }
  flt clap_band(flt::kind::band, 0.7f);
  for (int i = 0; i < s.frames(); ++i) {
    const float t = sec(i);
    s.at(i) +=
        0.35f * clap_band.next(n.white(), 2500.0f) * claps[static_cast<std::size_t>(i)] * synth::hump(t, len);
  }
  s.finish_one_shot(0.45f, 0.01f, 0.3f);
  return s.to_clip("crowd");
}

// A gunshot: a hard crack over a short low punch, with a little room after it.
std::shared_ptr<eng::audio_clip> shot() {
  synth s(0.4f);
  synth::noise n(301);
  flt crack(flt::kind::band, 0.9f), punch(flt::kind::low, 0.8f), room(flt::kind::band, 0.6f);
  for (int i = 0; i < s.frames(); ++i) {
    const float t = sec(i);
    float v = crack.next(n.white(), 2800.0f - 1500.0f * std::min(t / 0.05f, 1.0f)) *
              synth::perc(t, 0.0003f, 0.018f);
    v += 1.2f * punch.next(n.brown(), 500.0f) * synth::perc(t, 0.0005f, 0.04f);
    v += 0.15f * room.next(n.white(), 900.0f) * synth::perc(t, 0.01f, 0.12f);
    s.at(i) = v;
  }
  s.finish_one_shot(0.55f, 0.0005f, 0.05f);
  return s.to_clip("shot");
}

// Something hitting water: a low plop that falls in pitch, then a spray of bright bubbly noise.
std::shared_ptr<eng::audio_clip> splash() {
  synth s(0.9f);
  synth::noise n(311);
  osc plop(wave::sine);
  flt spray(flt::kind::band, 0.9f), hiss(flt::kind::high, 0.7f);
  for (int i = 0; i < s.frames(); ++i) {
    const float t = sec(i);
    float v = 0.7f * plop.next(110.0f + 260.0f * std::exp(-t / 0.03f)) * synth::perc(t, 0.001f, 0.06f);
    const float fc = 1400.0f + 900.0f * std::sin(2 * std::numbers::pi_v<float> * 23.0f * t);
    v += 0.8f * spray.next(n.white(), fc) * synth::perc(t, 0.02f, 0.22f);
    v += 0.2f * hiss.next(n.white(), 5000.0f) * synth::perc(t, 0.04f, 0.3f);
    s.at(i) = v;
  }
  s.finish_one_shot(0.5f, 0.002f, 0.15f);
  return s.to_clip("splash");
}

// A bell-like note (a few inharmonic partials, the high ones dying first): rescues, crowns and the
// melody played note by note, pitched by the caller.
std::shared_ptr<eng::audio_clip> chime() {
  synth s(1.1f);
  const float f = synth::midi_hz(79);
  const float ratio[] = {1.0f, 2.01f, 2.99f, 4.2f};
  const float level[] = {1.0f, 0.45f, 0.22f, 0.12f};
  const float tau[] = {0.35f, 0.2f, 0.12f, 0.07f};
  osc p[4] = {osc(wave::sine), osc(wave::sine), osc(wave::sine), osc(wave::sine)};
  for (int i = 0; i < s.frames(); ++i) {
    const float t = sec(i);
    float v = 0;
    for (int k = 0; k < 4; ++k) v += level[k] * p[k].next(f * ratio[k]) * synth::perc(t, 0.002f, tau[k]);
    s.at(i) = v;
  }
  s.finish_one_shot(0.45f, 0.001f, 0.1f);
  return s.to_clip("chime");
}

// A plain signal beep: the race countdown, the wheel's clicks, menu progress ticks.
std::shared_ptr<eng::audio_clip> beep() {
  synth s(0.22f);
  osc tone(wave::square);
  tone.pulse_width = 0.5f;
  flt soften(flt::kind::low, 0.7f);
  for (int i = 0; i < s.frames(); ++i) {
    const float t = sec(i);
    s.at(i) = soften.next(tone.next(880.0f), 3000.0f) * synth::adsr(t, 0.004f, 0.03f, 0.8f, 0.16f, 0.04f);
  }
  s.finish_one_shot(0.35f, 0.002f, 0.01f);
  return s.to_clip("beep");
}

// A dull knock on something solid (wood, ice, an enemy): a short body tone and a burst of grit.
std::shared_ptr<eng::audio_clip> hit() {
  synth s(0.3f);
  synth::noise n(321);
  osc body(wave::triangle);
  flt knock(flt::kind::band, 1.6f);
  for (int i = 0; i < s.frames(); ++i) {
    const float t = sec(i);
    float v = 0.8f * body.next(190.0f + 120.0f * std::exp(-t / 0.01f)) * synth::perc(t, 0.0008f, 0.04f);
    v += 0.7f * knock.next(n.white(), 1500.0f) * synth::perc(t, 0.0005f, 0.02f);
    s.at(i) = v;
  }
  s.finish_one_shot(0.5f, 0.0005f, 0.04f);
  return s.to_clip("hit");
}

// ---- The cache.

using maker = std::shared_ptr<eng::audio_clip> (*)();

// Every one-shot and loop with the length its recipe makes (the clip is handed out before it is made).
struct recipe {
  const char* name;
  float seconds;
  bool loop;
  maker make;
};
const recipe k_recipes[] = {
    {"engine_start", 1.9f, false, engine_start},
    {"jump", 0.32f, false, jump},
    {"landing", 0.45f, false, landing},
    {"crash", 1.3f, false, crash},
    {"explosion", 2.0f, false, explosion},
    {"big_explosion", 3.4f, false, big_explosion},
    {"coin", 0.55f, false, coin},
    {"whoosh", 0.7f, false, whoosh},
    {"button_click", 0.07f, false, button_click},
    {"crowd", 3.0f, false, crowd},
    {"drift", 1.0f, true, drift},
    {"engine_loop", 1.0f, true, engine_loop},
    {"lava_loop", 2.0f, true, lava_loop},
    {"shot", 0.4f, false, shot},
    {"splash", 0.9f, false, splash},
    {"chime", 1.1f, false, chime},
    {"beep", 0.22f, false, beep},
    {"hit", 0.3f, false, hit},
};

// The tavern's track plays from the main scene's first frame: it is made right after the one-shots.
constexpr int k_first_track = 3;

struct entry {
  std::string name;
  std::shared_ptr<const eng::audio_clip> clip;
  bool loop = false;
};

// What the workers share; held by each of them, so it outlives the library at exit.
struct job {
  std::shared_ptr<const eng::audio_clip> clip;
  maker make = nullptr;  // nullptr: music track `track`
  int track = 0;
};
struct work {
  std::vector<job> jobs;
  std::atomic<std::size_t> next{0};
  std::mutex lock;
  std::condition_variable done;
  std::size_t left = 0;
};

void run_jobs(const std::shared_ptr<work>& w) {
  for (;;) {
    const std::size_t i = w->next.fetch_add(1);
    if (i >= w->jobs.size()) return;
    const job& j = w->jobs[i];
    const std::shared_ptr<eng::audio_clip> made = j.make ? j.make() : music_maker::make(j.track);
    const float* d = made->data();
    j.clip->fill(std::vector<float>(d, d + made->samples()));
    std::lock_guard<std::mutex> g(w->lock);
    if (--w->left == 0) w->done.notify_all();
  }
}

struct library {
  std::vector<entry> clips;
  std::vector<std::string> names;
  std::shared_ptr<const eng::audio_clip> silence;
  std::shared_ptr<work> making;
  bool ready = false;
};

library& lib() {
  static library l;
  return l;
}

const entry* find(std::string_view name) {
  for (const auto& e : lib().clips)
    if (e.name == name) return &e;
  return nullptr;
}

}  // namespace

void sounds::prepare() {
  library& l = lib();
  if (l.ready) return;
  l.ready = true;
  auto w = std::make_shared<work>();
  auto add = [&](std::string name, int frames, bool loop, maker make, int track) {
    auto clip = eng::audio_clip::create_pending(name, 1, synth::rate, frames);
    l.clips.push_back({std::move(name), clip, loop});
    w->jobs.push_back({std::move(clip), make, track});
  };
  for (const recipe& r : k_recipes) add(r.name, synth::frames_for(r.seconds), r.loop, r.make, 0);
  // Music in the clips' order, made tavern first.
  for (int i = 0; i < music_maker::track_count(); ++i)
    add(music_maker::track_name(i), music_maker::frames(i), true, nullptr, i);
  const auto first = w->jobs.begin() + static_cast<std::ptrdiff_t>(std::size(k_recipes));
  std::rotate(first, first + k_first_track, first + k_first_track + 1);
  w->left = w->jobs.size();
  for (const auto& e : l.clips) l.names.push_back(e.name);
  l.silence = eng::audio_clip::create("missing", 1, synth::rate, std::vector<float>(synth::rate / 10, 0.0f));
  l.making = w;
  // Every recipe owns its state and seeds, so they are made side by side and the result does not depend
  // on the order they finish in. The workers are left to finish on their own: a run that ends first (a
  // one-frame test) does not wait for them, and they touch nothing the program's exit takes down.
  // Half the cores, at a lower priority: the game thread, the audio callback and the splash keep theirs.
  // The game thread starts one worker only; that one starts the others, so a busy machine's slow thread
  // creation is not paid on the game thread.
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  const std::size_t workers = std::min<std::size_t>(w->jobs.size(), cores / 2);
  try {
    std::thread([w, workers] {
      eng::threads::lower_priority_of_this_thread();
      for (std::size_t k = 1; k < workers; ++k) {
        try {
          std::thread([w] {
            eng::threads::lower_priority_of_this_thread();
            run_jobs(w);
          }).detach();
        } catch (const std::system_error&) {
          break;
        }
      }
      run_jobs(w);
    }).detach();
  } catch (const std::system_error&) {
    run_jobs(w);  // no thread to be had: make them here
  }
}

void sounds::wait_until_made() {
  prepare();
  const std::shared_ptr<work> w = lib().making;
  std::unique_lock<std::mutex> g(w->lock);
  w->done.wait(g, [&] { return w->left == 0; });
}

bool sounds::all_made() {
  prepare();
  const std::shared_ptr<work> w = lib().making;
  std::lock_guard<std::mutex> g(w->lock);
  return w->left == 0;
}

std::shared_ptr<const eng::audio_clip> sounds::get(std::string_view name) {
  prepare();
  if (const entry* e = find(name)) return e->clip;
  eng::log::warning("sounds: no sound named '" + std::string(name) + "'; playing silence");
  return lib().silence;
}

bool sounds::has(std::string_view name) {
  prepare();
  return find(name) != nullptr;
}

bool sounds::is_loop(std::string_view name) {
  prepare();
  const entry* e = find(name);
  return e && e->loop;
}

const std::vector<std::string>& sounds::names() {
  prepare();
  return lib().names;
}

int sounds::music_count() { return music_maker::track_count(); }

std::shared_ptr<const eng::audio_clip> sounds::music(int i) {
  const int n = music_count();
  const int k = ((i % n) + n) % n;
  return get(music_maker::track_name(k));
}

}  // namespace content
