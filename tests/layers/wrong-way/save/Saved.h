#pragma once
#include "core/Names.h"
