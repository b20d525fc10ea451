// The vocabulary reaching up into the saved game: the one wrong arrow of this tree.
#pragma once
#include "save/Saved.h"
