#include "game/vehicles/biker.h"
