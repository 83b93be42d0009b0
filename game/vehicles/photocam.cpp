#include "game/vehicles/photocam.h"
