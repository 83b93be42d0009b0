#pragma once
// Bullet's heap, pooled. Bullet frees and makes tree nodes whenever a moving collider leaves its fattened
// box (its broadphase keeps a single spare node), so a steady ride went to malloc several times a second.
// Small blocks go back to a free list per size class and are handed out again; large ones go to malloc.
// The lists keep what they were given until the program ends: their size is the peak of small blocks
// Bullet ever held at once.
#include <cstddef>

namespace eng::bullet_memory {

// Routes Bullet's allocations through the pool. Runs once, at the physics library's static start, before
// Bullet has allocated anything (a block made elsewhere must never reach the pool's free).
void install();
// Whether Bullet's blocks go through the pool (not in sanitizer builds).
bool pooling();

// Blocks handed out and not yet given back, and blocks waiting on the free lists (tests).
std::size_t blocks_in_use();
std::size_t blocks_pooled();

}  // namespace eng::bullet_memory
