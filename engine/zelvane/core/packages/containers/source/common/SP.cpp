#include "core/SP.h"

namespace SPImplementation
{
// Constant-initialised, so SPs built during static initialisation elsewhere already find it.
constinit NullReferenceCounter NullReferenceCounterObject;
} // namespace SPImplementation
