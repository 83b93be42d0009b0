#include "game/vehicles/bike.h"
