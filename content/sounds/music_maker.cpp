/*
 * Synthesizes six looping four-bar songs from note lists written in code. A song holds parts, each
 * an instrument with a gain and notes timed in beats; the builder functions fill them through the
 * pattern helpers. To make a clip, beats become seconds, each note is rendered into its own
 * buffer, the buffers are mixed into one loop-long synth, and the loop is closed last. Nothing is
 * cached: asking for a tempo or a length builds that song's note lists again. Noise seeds depend
 * only on the song's index and the order of its notes.
 */
#include "content/sounds/music_maker.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/sounds/synth.h"

// Index: instruments / pattern helpers / the six songs / rendering.
namespace content {
namespace {

using wave = synth::wave;
using osc = synth::oscillator;
using flt = synth::filter;

// A new instrument needs a case in the second switch of play, or its notes come out silent;
// without one in the first it gets the default tail of 0.1 s.
enum class instrument { bass, lead, pad, pluck, kick, snare, hat, open_hat };

// Times are in beats, so a change of tempo needs no change to the notes. The drums ignore midi and
// beats: their pitch and length are fixed in play.
struct note {
  float beat;   // from the start of the loop
  float beats;  // held for
  int midi;
  float velocity;
};

// The gain is applied when the part is mixed, on top of each note's own velocity. Notes need no
// sorting, since each carries its own start.
struct part {
  instrument inst;
  float gain;
  std::vector<note> notes;
};

// A bar is taken as four beats throughout, and notes should start before bars * 4. The public bar
// count is a constant, so a song of another length needs that changed too.
struct song {
  float bpm;
  int bars;
  std::vector<part> parts;
};

inline float sec(int i) { return static_cast<float>(i) / synth::rate; }

// ---- Instruments. Each renders one note into its own buffer (with its release) that ends at 0.

std::vector<float> play(instrument inst, int midi, float held, float velocity, std::uint64_t seed) {
  const float f = synth::midi_hz(static_cast<float>(midi));
  // The tail is the time kept after the hold for the release to die away. It has to outlast the
  // release given to adsr below: 0.06 s for the bass and 0.09 s for the lead fit in this default,
  // while the pad's 0.45 s needs the longer one.
  float tail = 0.1f;
  switch (inst) {
    case instrument::pad:
      tail = 0.5f;
      break;
    case instrument::pluck:
      tail = 0.35f;
      break;
    case instrument::kick:
      // A drum hit has no hold, so its buffer is the tail alone, however long the note says it
      // lasts.
      held = 0.0f, tail = 0.45f;
      break;
    case instrument::snare:
      held = 0.0f, tail = 0.3f;
      break;
    case instrument::hat:
      held = 0.0f, tail = 0.08f;
      break;
    case instrument::open_hat:
      held = 0.0f, tail = 0.35f;
      break;
    default:
      break;
  }
  // A buffer may run past its note's slot: a pad chord held 3.9 beats at 124 bpm lasts 1.89 s plus
  // a 0.5 s tail, while the bar is only 1.94 s long. The overlap is added up in the mix.
  std::vector<float> out(static_cast<std::size_t>((held + tail) * synth::rate), 0.0f);
  synth::noise n(seed);
  switch (inst) {
    case instrument::bass: {
      osc saw(wave::saw), sub(wave::sine);
      flt lp(flt::kind::low, 1.1f);
      for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = sec(static_cast<int>(i));
        // The filter opens from 250 Hz towards 1650 Hz at the attack and closes again within a
        // fraction of a second, so each bass note starts bright and then turns dull.
        const float cut = 250.0f + 1400.0f * synth::perc(t, 0.003f, 0.08f);
        out[i] = lp.next(0.7f * saw.next(f) + 0.5f * sub.next(f), cut) *
                 synth::adsr(t, 0.004f, 0.15f, 0.65f, held, 0.06f);
      }
      break;
    }
    case instrument::lead: {
      osc sq(wave::square), saw(wave::saw), vib(wave::sine);
      flt lp(flt::kind::low, 0.8f);
      for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = sec(static_cast<int>(i));
        // Vibrato comes in only on held notes, as a singer's would.
        const float depth = 0.004f * std::clamp((t - 0.18f) / 0.2f, 0.0f, 1.0f);
        // The depth is 0 until 0.18 s and full at 0.38 s, where the pitch swings by 0.4 percent,
        // about 7 cents. The saw below runs 0.3 percent sharp of the square, which makes the two
        // beat slowly against each other.
        const float fv = f * (1.0f + depth * vib.next(5.5f));
        out[i] = lp.next(sq.next(fv) + 0.4f * saw.next(fv * 1.003f), 2800.0f) *
                 synth::adsr(t, 0.012f, 0.2f, 0.75f, held, 0.09f);
      }
      break;
    }
    case instrument::pad: {
      // Random starting phases keep the three saws from lining up at the attack. They are detuned
      // by 0.6 percent to either side, so 440 Hz is joined by about 437.4 and 442.6, and the plain
      // sine holds the centre.
      osc a(wave::saw, n.range(0.0f, 1.0f)), b(wave::saw, n.range(0.0f, 1.0f)),
          c(wave::saw, n.range(0.0f, 1.0f));
      osc s(wave::sine);
      flt lp(flt::kind::low, 0.6f);
      for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = sec(static_cast<int>(i));
        const float x = a.next(f * 0.994f) + b.next(f) + c.next(f * 1.006f) + s.next(f);
        out[i] = 0.4f * lp.next(x, 1100.0f) * synth::adsr(t, 0.35f, 0.5f, 0.85f, held, 0.45f);
      }
      break;
    }
    case instrument::pluck: {
      // The sine an octave up fades with a time constant of 0.08 s, leaving the triangle. The
      // envelope's sustain is 0, so a pluck dies away even while it is held.
      osc tri(wave::triangle), oct(wave::sine);
      for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = sec(static_cast<int>(i));
        out[i] = (tri.next(f) + 0.3f * std::exp(-t / 0.08f) * oct.next(2.0f * f)) *
                 synth::adsr(t, 0.002f, 0.18f, 0.0f, held, 0.1f);
      }
      break;
    }
    case instrument::kick: {
      // The pitch falls from 145 Hz to 45 Hz with a time constant of 0.03 s, so it is near 82 Hz
      // after 30 ms. The filtered noise adds a click of a few milliseconds at the front.
      osc body(wave::sine);
      flt click(flt::kind::low, 0.7f);
      for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = sec(static_cast<int>(i));
        out[i] = body.next(45.0f + 100.0f * std::exp(-t / 0.03f)) * synth::perc(t, 0.001f, 0.16f) +
                 0.3f * click.next(n.white(), 3000.0f) * synth::perc(t, 0.0003f, 0.003f);
      }
      break;
    }
    case instrument::snare: {
      // The noise carries the sound; the 185 Hz body decays faster, 0.05 against 0.09 s, and gives
      // only the knock at the start.
      osc body(wave::sine);
      flt band(flt::kind::band, 0.7f);
      for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = sec(static_cast<int>(i));
        out[i] = 0.8f * band.next(n.white(), 1900.0f) * synth::perc(t, 0.001f, 0.09f) +
                 0.5f * body.next(185.0f) * synth::perc(t, 0.001f, 0.05f);
      }
      break;
    }
    case instrument::hat:
    case instrument::open_hat: {
      flt hp(flt::kind::high, 0.9f);
      // The two hats differ only in decay and tail. The open one still has about 5 percent of its
      // level when its 0.35 s tail ends, which the fade below takes to 0.
      const float tau = inst == instrument::hat ? 0.022f : 0.12f;
      for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = sec(static_cast<int>(i));
        out[i] = 0.5f * hp.next(n.white(), 7000.0f) * synth::perc(t, 0.0005f, tau);
      }
      break;
    }
  }
  // The last few milliseconds go smoothly to 0 whatever the envelope had left.
  const std::size_t fade = std::min<std::size_t>(out.size(), synth::rate / 200);
  // The walk goes backwards: i = 0 is the last sample and is multiplied by 0. The ramp is 5 ms
  // long, capped at the buffer's length so that the index cannot run below the start.
  for (std::size_t i = 0; i < fade; ++i)
    out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  // Velocity comes after the filters, so a soft note is quieter but not duller.
  for (float& s : out) s *= velocity;
  return out;
}

// ---- Pattern helpers.

using chord = std::vector<int>;

// Straight notes every `step` beats through each bar, cycling through `pattern` (offsets into the bar's
// chord; 100 + k means chord note k an octave up).
void arpeggio(part& p, const std::vector<chord>& chords, float step, const std::vector<int>& pattern,
              int octave, float held, float velocity, float swing = 0.0f) {
  // The counter is not reset at the bar line. At a step of 0.5 a bar takes eight notes, so an
  // eight-entry pattern starts afresh with each bar, while another length would drift across them.
  // The loop's small margin keeps rounding in b from adding a note on beat 4.
  int k = 0;
  for (std::size_t bar = 0; bar < chords.size(); ++bar)
    for (float b = 0; b < 4.0f - 1e-4f; b += step, ++k) {
      // Neither the pattern nor a chord may be empty, since both sizes are used as divisors.
      const int idx = pattern[static_cast<std::size_t>(k) % pattern.size()];
      const chord& c = chords[bar];
      // On the road's first chord {57, 60, 64} with octave 1, entry 100 gives 57 + 12 + 12 = 81.
      // An index past the chord's end wraps round, so 3 on a three-note chord means its first
      // note.
      const int midi =
          c[static_cast<std::size_t>(idx % 100) % c.size()] + 12 * octave + (idx >= 100 ? 12 : 0);
      // The remainder is about 0 on the beat and about one step off it, so half a step tells them
      // apart despite rounding. Off notes are softer and may come late: the tavern's swing of 0.24
      // moves beat 0.5 to 0.62.
      const bool off = std::fmod(b, 2.0f * step) > step * 0.5f;
      const float at = static_cast<float>(bar) * 4.0f + b + (off ? swing * step : 0.0f);
      p.notes.push_back({at, held, midi, velocity * (off ? 0.8f : 1.0f)});
    }
}

void each_bar(part& p, int bars, const std::vector<float>& beats, int midi, float velocity,
              float accent_every = 0) {
  for (int bar = 0; bar < bars; ++bar)
    for (float b : beats) {
      // An accent falls on multiples of accent_every and plays at full velocity, the other hits at
      // 0.65 of it. With 0.5 and sixteenths, beats 0 and 0.5 are accented and 0.25 and 0.75 are
      // not. At 0 nothing is accented, so a velocity of 1 plays as 0.65.
      const bool accent = accent_every > 0 && std::fmod(b, accent_every) < 1e-4f;
      p.notes.push_back(
          {static_cast<float>(bar) * 4.0f + b, 0.1f, midi, accent ? velocity : velocity * 0.65f});
    }
}

// Beats count from the start of the given bar and are shifted on a copy: beat 3 in bar 2 lands on
// beat 11 of the loop.
void melody(part& p, int bar, const std::vector<note>& notes) {
  for (note n : notes) {
    n.beat += static_cast<float>(bar) * 4.0f;
    p.notes.push_back(n);
  }
}

// ---- The songs.

// On the road: bright and steady, A minor, four to the floor.
song road() {
  song s{124.0f, 4, {}};
  const std::vector<chord> chords = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
  part bass{instrument::bass, 0.55f, {}}, pad{instrument::pad, 0.22f, {}}, arp{instrument::pluck, 0.22f, {}};
  part lead{instrument::lead, 0.3f, {}}, kick{instrument::kick, 0.85f, {}},
      snare{instrument::snare, 0.45f, {}};
  part hat{instrument::hat, 0.5f, {}};
  // The bass roots sit an octave below each chord's first note, 57 - 12 = 45 here, and the other
  // songs keep the same rule. They are written out by hand, so a changed chord needs its root
  // changed as well.
  const int roots[] = {45, 41, 36, 43};
  for (int bar = 0; bar < 4; ++bar) {
    for (int e = 0; e < 8; ++e)
      bass.notes.push_back(
          {bar * 4.0f + e * 0.5f, 0.45f, roots[bar] + (e % 2 ? 12 : 0), e % 2 ? 0.8f : 1.0f});
    for (int m : chords[static_cast<std::size_t>(bar)]) pad.notes.push_back({bar * 4.0f, 3.9f, m, 0.8f});
  }
  // Octave 1 lifts the pluck above the pad, which plays the same chords as written.
  arpeggio(arp, chords, 0.5f, {0, 1, 2, 100, 2, 1, 0, 1}, 1, 0.4f, 0.9f);
  melody(lead, 0, {{0, 1, 76, 1}, {1, 0.5f, 72, 0.9f}, {1.5f, 0.5f, 74, 0.9f}, {2, 1.5f, 76, 1}});
  melody(lead, 1, {{0, 0.5f, 77, 1}, {0.5f, 0.5f, 76, 0.9f}, {1, 1, 74, 0.9f}, {2, 1.5f, 72, 1}});
  melody(lead, 2,
         {{0, 0.5f, 72, 0.9f}, {0.5f, 0.5f, 74, 0.9f}, {1, 1, 76, 1}, {2, 1, 79, 1}, {3, 1, 76, 0.9f}});
  melody(lead, 3, {{0, 1.5f, 74, 1}, {1.5f, 0.5f, 71, 0.9f}, {2, 1.75f, 74, 0.9f}});
  each_bar(kick, 4, {0, 1, 2, 3}, 36, 1.0f);
  each_bar(snare, 4, {1, 3}, 38, 1.0f);
  each_bar(hat, 4, {0.5f, 1.5f, 2.5f, 3.5f}, 42, 1.0f);
  s.parts = {bass, pad, arp, lead, kick, snare, hat};
  return s;
}

// The chase: faster, E minor, a riff over driving bass and sixteenth hats.
song chase() {
  song s{140.0f, 4, {}};
  const std::vector<chord> chords = {{52, 55, 59}, {48, 52, 55}, {55, 59, 62}, {50, 54, 57}};
  part bass{instrument::bass, 0.55f, {}}, pad{instrument::pad, 0.16f, {}}, lead{instrument::lead, 0.3f, {}};
  part kick{instrument::kick, 0.85f, {}}, snare{instrument::snare, 0.5f, {}}, hat{instrument::hat, 0.4f, {}};
  part crash_hat{instrument::open_hat, 0.3f, {}};
  const int roots[] = {40, 36, 43, 38};
  // Semitones above the root for the eight half-beats of a bar: the first bar, on 40, plays 40 40
  // 52 40 40 52 40 50.
  const int shape[] = {0, 0, 12, 0, 0, 12, 0, 10};
  for (int bar = 0; bar < 4; ++bar) {
    for (int e = 0; e < 8; ++e)
      bass.notes.push_back({bar * 4.0f + e * 0.5f, 0.35f, roots[bar] + shape[e], e % 2 ? 0.75f : 1.0f});
    for (int m : chords[static_cast<std::size_t>(bar)]) pad.notes.push_back({bar * 4.0f, 3.9f, m + 12, 0.7f});
  }
  melody(lead, 0,
         {{0, 0.5f, 71, 1},
          {0.5f, 0.5f, 74, 0.9f},
          {1, 0.75f, 76, 1},
          {1.75f, 0.25f, 74, 0.8f},
          {2, 0.5f, 71, 0.9f},
          {2.5f, 0.5f, 69, 0.9f},
          {3, 1, 71, 1}});
  melody(lead, 1,
         {{0, 0.5f, 72, 1},
          {0.5f, 0.5f, 71, 0.9f},
          {1, 1, 67, 1},
          {2, 0.5f, 64, 0.9f},
          {2.5f, 0.5f, 67, 0.9f},
          {3, 1, 72, 1}});
  melody(lead, 2,
         {{0, 0.5f, 74, 1},
          {0.5f, 0.5f, 76, 0.9f},
          {1, 0.75f, 79, 1},
          {1.75f, 0.25f, 78, 0.8f},
          {2, 0.5f, 76, 0.9f},
          {2.5f, 0.5f, 74, 0.9f},
          {3, 1, 71, 1}});
  melody(lead, 3,
         {{0, 1, 74, 1}, {1, 0.5f, 78, 0.9f}, {1.5f, 0.5f, 76, 0.9f}, {2, 1, 74, 1}, {3, 1, 69, 0.9f}});
  each_bar(kick, 4, {0, 0.75f, 2, 2.5f}, 36, 1.0f);
  each_bar(snare, 4, {1, 3}, 38, 1.0f);
  std::vector<float> sixteenths;
  // Quarter steps are exact in a float, so the accent test gets a clean remainder.
  for (int i = 0; i < 16; ++i) sixteenths.push_back(static_cast<float>(i) * 0.25f);
  each_bar(hat, 4, sixteenths, 42, 1.0f, 0.5f);
  // One hit on the first beat of the loop, not of each bar, marks where the riff comes round.
  crash_hat.notes.push_back({0, 0.1f, 46, 1.0f});
  s.parts = {bass, pad, lead, kick, snare, hat, crash_hat};
  return s;
}

// The tavern: slow and warm, F major sevenths, a swung pluck and a soft tune.
song tavern() {
  song s{100.0f, 4, {}};
  // Four-note chords: F major 7, D minor 7, B flat major 7 and C 7. The fourth note lets the
  // arpeggio's entry 3 reach the seventh instead of wrapping to the root.
  const std::vector<chord> chords = {{53, 57, 60, 64}, {50, 53, 57, 60}, {46, 50, 53, 57}, {48, 52, 55, 58}};
  part bass{instrument::bass, 0.5f, {}}, pad{instrument::pad, 0.18f, {}}, arp{instrument::pluck, 0.22f, {}};
  part tune{instrument::pluck, 0.4f, {}}, kick{instrument::kick, 0.6f, {}},
      snare{instrument::snare, 0.25f, {}};
  part hat{instrument::hat, 0.25f, {}};
  const int roots[] = {41, 38, 34, 36};
  for (int bar = 0; bar < 4; ++bar) {
    bass.notes.push_back({bar * 4.0f, 1.8f, roots[bar], 1.0f});
    // The second half of the bar moves to the fifth, seven semitones up: 41 is followed by 48.
    bass.notes.push_back({bar * 4.0f + 2.0f, 1.8f, roots[bar] + 7, 0.85f});
    for (int m : chords[static_cast<std::size_t>(bar)]) pad.notes.push_back({bar * 4.0f, 3.9f, m, 0.8f});
  }
  arpeggio(arp, chords, 0.5f, {0, 2, 1, 3, 100, 3, 2, 1}, 1, 0.3f, 0.8f, 0.24f);
  melody(
      tune, 0,
      {{0, 1.5f, 72, 1}, {1.5f, 0.5f, 69, 0.8f}, {2, 0.5f, 72, 0.9f}, {2.5f, 0.5f, 74, 0.9f}, {3, 1, 76, 1}});
  melody(tune, 1, {{0, 1.5f, 77, 1}, {1.5f, 0.5f, 76, 0.8f}, {2, 2, 74, 0.9f}});
  melody(tune, 2,
         {{0, 0.5f, 74, 0.9f}, {0.5f, 0.5f, 72, 0.8f}, {1, 1, 70, 0.9f}, {2, 1, 74, 0.9f}, {3, 1, 77, 1}});
  melody(tune, 3, {{0, 2, 76, 1}, {2, 1, 72, 0.9f}, {3, 1, 67, 0.8f}});
  each_bar(kick, 4, {0, 2.5f}, 36, 1.0f);
  each_bar(snare, 4, {1, 3}, 38, 0.7f);
  each_bar(hat, 4, {0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f}, 42, 1.0f, 1.0f);
  s.parts = {bass, pad, arp, tune, kick, snare, hat};
  return s;
}

// By the sea: light and open, D major, a bouncing bass and a pluck that answers the tune.
song shore() {
  song s{112.0f, 4, {}};
  const std::vector<chord> chords = {{50, 54, 57}, {55, 59, 62}, {47, 50, 54}, {57, 61, 64}};
  part bass{instrument::bass, 0.5f, {}}, pad{instrument::pad, 0.18f, {}}, arp{instrument::pluck, 0.2f, {}};
  part lead{instrument::lead, 0.26f, {}}, kick{instrument::kick, 0.75f, {}},
      snare{instrument::snare, 0.35f, {}};
  part hat{instrument::hat, 0.4f, {}};
  const int roots[] = {38, 43, 35, 45};
  // The exact comparisons of b hold because its values come straight from the literals in the
  // list. Beat 2 takes the fifth, and only the downbeat is at full velocity.
  for (int bar = 0; bar < 4; ++bar) {
    for (float b : {0.0f, 1.5f, 2.0f, 3.5f})
      bass.notes.push_back({bar * 4.0f + b, 0.4f, roots[bar] + (b == 2.0f ? 7 : 0), b == 0.0f ? 1.0f : 0.8f});
    for (int m : chords[static_cast<std::size_t>(bar)]) pad.notes.push_back({bar * 4.0f, 3.9f, m + 12, 0.7f});
  }
  arpeggio(arp, chords, 0.5f, {0, 2, 100, 2, 1, 2, 100, 101}, 1, 0.25f, 0.8f, 0.12f);
  melody(lead, 0, {{0, 1, 74, 1}, {1, 0.5f, 76, 0.9f}, {1.5f, 0.5f, 78, 0.9f}, {2, 2, 81, 1}});
  melody(lead, 1, {{0, 1, 79, 1}, {1, 1, 78, 0.9f}, {2, 1, 76, 0.9f}, {3, 1, 74, 0.9f}});
  melody(lead, 2, {{0, 1.5f, 78, 1}, {1.5f, 0.5f, 76, 0.8f}, {2, 1, 74, 0.9f}, {3, 1, 71, 0.9f}});
  melody(lead, 3, {{0, 2, 73, 1}, {2, 1, 76, 0.9f}, {3, 1, 73, 0.8f}});
  each_bar(kick, 4, {0, 2}, 36, 1.0f);
  each_bar(snare, 4, {1, 3}, 38, 0.8f);
  each_bar(hat, 4, {0.5f, 1.5f, 2.5f, 3.5f, 3.75f}, 42, 1.0f, 0.6f);
  s.parts = {bass, pad, arp, lead, kick, snare, hat};
  return s;
}

// At night: a darker groove, G minor, a syncopated bass under long pad chords and a sparse tune.
song night() {
  song s{118.0f, 4, {}};
  const std::vector<chord> chords = {{55, 58, 62}, {51, 55, 58}, {53, 57, 60}, {50, 54, 57}};
  part bass{instrument::bass, 0.6f, {}}, pad{instrument::pad, 0.24f, {}}, lead{instrument::lead, 0.24f, {}};
  part kick{instrument::kick, 0.85f, {}}, snare{instrument::snare, 0.4f, {}}, hat{instrument::hat, 0.35f, {}};
  part open_hat{instrument::open_hat, 0.2f, {}};
  const int roots[] = {43, 39, 41, 38};
  // The hits on 0.75, 1.5 and 2.5 fall off the beat and give the groove; the one on 2.5 also jumps
  // an octave.
  for (int bar = 0; bar < 4; ++bar) {
    for (float b : {0.0f, 0.75f, 1.5f, 2.5f, 3.0f})
      bass.notes.push_back(
          {bar * 4.0f + b, 0.3f, roots[bar] + (b == 2.5f ? 12 : 0), b == 0.0f ? 1.0f : 0.75f});
    for (int m : chords[static_cast<std::size_t>(bar)]) pad.notes.push_back({bar * 4.0f, 3.9f, m, 0.8f});
  }
  melody(lead, 0, {{0.5f, 1.5f, 70, 1}, {2, 1, 69, 0.9f}, {3, 1, 67, 0.9f}});
  melody(lead, 1, {{0, 3, 70, 1}, {3, 1, 72, 0.8f}});
  melody(lead, 2, {{0.5f, 1.5f, 72, 1}, {2, 1, 74, 0.9f}, {3, 1, 72, 0.9f}});
  // The closing 66 is F sharp, the third of the D major chord under it, and pulls up to G when the
  // loop starts again.
  melody(lead, 3, {{0, 2, 69, 1}, {2, 2, 66, 0.9f}});
  each_bar(kick, 4, {0, 1.75f, 2, 3.5f}, 36, 1.0f);
  each_bar(snare, 4, {1, 3}, 38, 1.0f);
  each_bar(hat, 4, {0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f}, 42, 1.0f, 0.7f);
  each_bar(open_hat, 4, {3.5f}, 46, 1.0f);
  s.parts = {bass, pad, lead, kick, snare, hat, open_hat};
  return s;
}

// The race: the fastest, C minor, a pumping octave bass and a lead that climbs every bar.
song race() {
  song s{150.0f, 4, {}};
  const std::vector<chord> chords = {{48, 51, 55}, {44, 48, 51}, {46, 50, 53}, {43, 47, 50}};
  part bass{instrument::bass, 0.55f, {}}, pad{instrument::pad, 0.14f, {}}, lead{instrument::lead, 0.28f, {}};
  part kick{instrument::kick, 0.9f, {}}, snare{instrument::snare, 0.5f, {}}, hat{instrument::hat, 0.4f, {}};
  part crash_hat{instrument::open_hat, 0.3f, {}};
  const int roots[] = {36, 32, 34, 31};
  for (int bar = 0; bar < 4; ++bar) {
    for (int e = 0; e < 8; ++e)
      bass.notes.push_back({bar * 4.0f + e * 0.5f, 0.3f, roots[bar] + (e % 2 ? 12 : 0), e % 2 ? 0.8f : 1.0f});
    for (int m : chords[static_cast<std::size_t>(bar)]) pad.notes.push_back({bar * 4.0f, 3.9f, m + 12, 0.7f});
  }
  // Each top is three octaves above that bar's bass root, 36 + 36 = 72, so the two tables change
  // together. The first bar runs 72 75 77 79 80 79 75.
  const int tops[] = {72, 68, 70, 67};
  for (int bar = 0; bar < 4; ++bar) {
    const int t = tops[bar];
    melody(lead, bar,
           {{0, 0.5f, t, 1},
            {0.5f, 0.5f, t + 3, 0.9f},
            {1, 0.5f, t + 5, 0.9f},
            {1.5f, 0.5f, t + 7, 1},
            {2, 1, t + 8, 1},
            {3, 0.5f, t + 7, 0.9f},
            {3.5f, 0.5f, t + 3, 0.8f}});
  }
  each_bar(kick, 4, {0, 1, 2, 3}, 36, 1.0f);
  each_bar(snare, 4, {1, 3}, 38, 1.0f);
  std::vector<float> sixteenths;
  for (int i = 0; i < 16; ++i) sixteenths.push_back(static_cast<float>(i) * 0.25f);
  each_bar(hat, 4, sixteenths, 42, 1.0f, 0.5f);
  crash_hat.notes.push_back({0, 0.1f, 46, 1.0f});
  s.parts = {bass, pad, lead, kick, snare, hat, crash_hat};
  return s;
}

// The order is the game's: 0 to 4 rotate on the road, 3 is also the tavern's, 5 is the race's.
song song_for(int i) {
  switch (i) {
    case 0:
      return road();
    case 1:
      return chase();
    case 2:
      return shore();
    case 3:
      return tavern();
    case 4:
      return night();
    default:
      return race();
  }
}

// Must match song_for, where the last song is the default case. Callers clamp the index to this
// count first, so adding a song takes both a new case and a higher count.
constexpr int song_count = 6;

}  // namespace

int music_maker::track_count() { return song_count; }

// The index is not clamped here, unlike in the tempo, length and make calls; make passes one that
// already is.
std::string music_maker::track_name(int i) { return "music_" + std::to_string(i); }

// An index out of range answers for the nearest song: -1 gives the first, 9 the last.
float music_maker::beats_per_minute(int i) { return song_for(std::clamp(i, 0, song_count - 1)).bpm; }

// The same for each song, so the index is ignored. It has to agree with the bars the song builders
// set.
int music_maker::bars(int) { return 4; }

namespace {
// The race at 150 bpm lasts 4 * 4 * 0.4 = 6.4 s.
float seconds_of(const song& sg) { return static_cast<float>(sg.bars) * 4.0f * (60.0f / sg.bpm); }
}  // namespace

// Goes through the same seconds_of that make sizes its synth with, so the reported length follows
// any change of tempo or bars.
int music_maker::frames(int i) {
  return synth::frames_for(seconds_of(song_for(std::clamp(i, 0, song_count - 1))));
}

// Each call renders the whole song again and returns a new clip, so a caller that needs it more
// than once should keep it.
std::shared_ptr<eng::audio_clip> music_maker::make(int i) {
  i = std::clamp(i, 0, song_count - 1);
  const song sg = song_for(i);
  const float beat_s = 60.0f / sg.bpm;
  synth out(seconds_of(sg));
  // Each note takes the next seed, so repeated hat hits do not share one noise. The first song
  // starts at 1001 and the second at 2001, which keeps their seeds apart up to 1000 notes a song.
  std::uint64_t seed = 1000u * static_cast<std::uint64_t>(i + 1);
  for (const part& p : sg.parts)
    for (const note& n : p.notes) {
      const auto buf = play(p.inst, n.midi, n.beats * beat_s, n.velocity, ++seed);
      // The start is worked out from the beginning of the loop, not from the previous note, so
      // rounding stays within half a frame and never adds up.
      out.mix(buf, static_cast<int>(std::lround(n.beat * beat_s * synth::rate)), p.gain, true);
    }
  // Has to follow the last mix, as it works on the summed song and a note added later would miss
  // it.
  out.finish_loop(0.42f);
  return out.to_clip(track_name(i));
}

}  // namespace content
