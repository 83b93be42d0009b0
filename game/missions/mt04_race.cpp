#include "game/missions/mt04_race.h"
