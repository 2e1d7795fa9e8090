#pragma once

#include "app/Screens.h"

// The table of every screen class of the game, as the entry hands it down.
Screens gameScreens();
