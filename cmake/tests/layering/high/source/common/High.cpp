/*
 * Defines High as Low plus one, reaching Low through High's header.
 */
#include "high/High.h"

int High()
{
    return Low() + 1;
}
