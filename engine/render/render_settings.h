#pragma once
// The scene's lighting and fog, read by every camera pass. One directional light: the first enabled
// `light` component, else the sun set here. Values survive a scene load; an engine reset puts them back.
#include "engine/core/types.h"

namespace eng {

class render_settings {
 public:
  // Added to every lit surface (unclamped).
  static color ambient_light();
  static void set_ambient_light(color c);

  // The sun used when no light component is enabled: the direction it shines along (world) and its
  // colour times intensity.
  static vec3 sun_direction();
  static void set_sun_direction(vec3 d);
  static color sun_color();
  static void set_sun_color(color c);

  // Linear fog by distance from the camera: full colour at fog_end, none before fog_start.
  static bool fog();
  static void set_fog(bool on);
  static color fog_color();
  static void set_fog_color(color c);
  static float fog_start();
  static float fog_end();
  static void set_fog_range(float start, float end);

  // Back to the defaults: ambient 0.4 grey, sun from above-front, no fog.
  static void reset();
};

}  // namespace eng
