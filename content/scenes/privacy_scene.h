#pragma once
// The consent scene "privacy_screen", the first scene of the application: the privacy notice with its
// accept and read-more controls, faded in from white; once accepted it passes on to the splash "logo".
namespace content {

void build_privacy_scene();
void register_privacy_scene();

}  // namespace content
