// Compiles content/sounds/sounds.cpp into the audio tests (see sounds_test.cpp).
#include "content/sounds/sounds.cpp"
