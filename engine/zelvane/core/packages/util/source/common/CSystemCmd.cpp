#include "core/CSystemCmd.h"

// Deliberately empty: handing text to a shell would let whatever builds the command run anything.
void CSystemCmd::Run(const char*, int) {}
