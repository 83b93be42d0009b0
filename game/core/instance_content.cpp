#include "game/core/instance_content.h"
