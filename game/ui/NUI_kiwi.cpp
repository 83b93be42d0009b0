#include "game/ui/NUI_kiwi.h"
