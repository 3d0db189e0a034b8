/*
 * Defines Alpha as the constant 1, calling no other module.
 */
#include "alpha/Alpha.h"

int Alpha()
{
    return 1;
}
