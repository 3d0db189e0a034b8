#pragma once

// The device contract lives with the core library, so that the backend client below the component
// engine can read the device too.
#include "core/IDevice.h"
