#include "game/road/pool.h"
