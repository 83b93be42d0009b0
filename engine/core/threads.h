#pragma once
// Small helpers for the engine's and the game's worker threads.
namespace eng::threads {

// Lowers the calling thread's scheduling priority (Linux and Android: a nice value of 10 for this thread
// only), so background work such as sound synthesis yields to the game thread and the audio callback.
// Elsewhere it does nothing.
void lower_priority_of_this_thread();

}  // namespace eng::threads
