#pragma once

// The tutorial gate lives with the tutorial, below every package that asks it.
#include "tutorial/ITutorialGate.h"
