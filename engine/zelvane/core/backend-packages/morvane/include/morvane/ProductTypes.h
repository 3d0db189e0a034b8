#pragma once

// The backend's enumerations whose numbers travel unchanged in calls and state files, and the
// name tables over them. Every lookup is a table access with no allocation; the texts live for
// the whole run.

#include "morvane/IVelkConnectionManager.h"

namespace Morvane
{
// The backend's id of a product package (what is bought); the game names the packages it sells.
enum ProductPackageType : int
{
};

// The id of a deliverable item: a currency package, a booster, a life, a collaboration slot.
// Answers carry them as 64-bit integers; they are kept in 32 bits.
enum ItemType : int
{
    ItemType_Default = 10, // the item of a product made without one
};

enum VirtualCurrency : int
{
    VirtualCurrency_Hard = 1,
    VirtualCurrency_Soft = 2
};

// What kind of change a currency or item report describes (the sub type is 0 unless a caller says
// otherwise).
enum TransactionType : int
{
    TransactionType_OfflineSoftPurchase = 101,  // a backend purchase completed offline against the soft balance
    TransactionType_BoosterUsed = 10214,
    TransactionType_ItemGranted = 10219,        // lives and boosters added, when the caller names no type
    TransactionType_SoftCurrencyPayout = 13000,
    TransactionType_SoftCurrencyOffline = 13003 // the change accumulated without a backend user
};
using TransactionSubType = long long;

// The item's name and category; the empty text for an id without a row. The rows are this
// product's (9000 to 9465) and the generic ones (10 to 130).
const char* getNameFromItemType(ItemType type);
const char* getItemCategoryNameFromItemType(ItemType type);
// The network behind a sign-in source; 7 (none) for any value outside 0 to 53.
SignInNetwork getSignInNetworkFromSignInSource(SignInSource source);
// "VHC" for hard, "VSC" for soft, else the empty text.
const char* getCurrencyCodeFromVirtualCurrency(VirtualCurrency currency);
} // namespace Morvane
