#include "game/ui/NUI_skin_promo.h"
