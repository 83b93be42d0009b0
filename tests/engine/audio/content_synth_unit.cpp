// Compiles content/sounds/synth.cpp into the audio tests (see sounds_test.cpp).
#include "content/sounds/synth.cpp"
