#include "game/core/hardness_sets.h"
