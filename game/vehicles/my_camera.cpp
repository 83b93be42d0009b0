#include "game/vehicles/my_camera.h"
