#pragma once

namespace Morvane
{
// The backend's description of one store product: its store product id and three values that the
// store funnel tracking reports with a completed transaction.
struct SProductDefinition
{
    const char* mProductId = nullptr; // not owned
    int mProductPackageType = 0;
    int mValue1 = 0;
    int mValue2 = 0;
};
} // namespace Morvane
