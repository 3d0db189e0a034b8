#pragma once

// The engine's side of the open-URL contract; the interface lives with the platform's open-URL
// service, which the application owns.
#include "core/IOpenUrlSystemCallback.h"
