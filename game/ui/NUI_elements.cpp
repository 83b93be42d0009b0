#include "game/ui/NUI_elements.h"
