/*
 * Declares Beta and passes Alpha's declaration on to its includers.
 */
#pragma once

#include "alpha/Alpha.h"

int Beta();
