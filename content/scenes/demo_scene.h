#pragma once

namespace content {

// A small scene that proves the frame loop: a few spinning objects and a clock.
void register_demo_scene();

}  // namespace content
