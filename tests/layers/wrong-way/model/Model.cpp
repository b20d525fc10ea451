#include "core/Names.h"
#include "save/Saved.h"
