#pragma once

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/ProductManager.h"

namespace BrantisBackend::Model
{
// A product of the platform store with the backend package and transaction type it is reported
// with.
struct StoreProduct
{
    CString productId;
    int productPackageType = 0;
    int transactionType = 0;
};

// The backend's product packages as the store service last knew them; a copy owns its packages.
struct ProductList
{
    CVector<Morvane::CProductPackage> packages;
};
} // namespace BrantisBackend::Model
