// Compiles content/sounds/music_maker.cpp into the audio tests (see sounds_test.cpp).
#include "content/sounds/music_maker.cpp"
