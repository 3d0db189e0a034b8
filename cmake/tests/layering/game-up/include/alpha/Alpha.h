/*
 * Declares Alpha and includes Beta's header, so alpha depends on beta.
 */
#pragma once

#include "beta/Beta.h"

int Alpha();
