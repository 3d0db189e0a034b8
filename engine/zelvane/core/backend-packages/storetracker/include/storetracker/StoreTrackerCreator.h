#pragma once

// The store tracker as the backend client's composition root makes it: hand CreateStoreTracker to
// the root builder's store-tracker option.

#include "morvane/CMorvaneSystems.h"

#include <memory>

namespace Morvane
{
// A store tracker over the root's services and the builder's two flags.
std::unique_ptr<IStoreTrackerHolder> CreateStoreTracker(const SStoreTrackerArgs& args);
} // namespace Morvane
