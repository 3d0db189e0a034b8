/*
 * Defines Beta as Alpha plus one, reaching Alpha through Beta's header.
 */
#include "beta/Beta.h"

int Beta()
{
    return Alpha() + 1;
}
