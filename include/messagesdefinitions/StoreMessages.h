#pragma once

#include "core/CString.h"
#include "morvane/GuiTracking.h"

// Purchases asked of the store entity, its answers and the shop's price labels.
namespace Game::Messages::Store
{
// A game product package bought with gold; the screen and element are kept for the gold shop's
// tracking if gold runs short.
struct PurchaseBooster
{
    int productPackage = 0;
    Morvane::EGui gui = Morvane::EGui(1);
    Morvane::EGuiElement element = Morvane::EGuiElement(0);
};

// The store entity buys game product package slots + 3 * index + 7.
struct PurchaseCollaborationUnlock
{
    int slots = 1; // 1 to 3
    int collaborationIndex = 0;
    Morvane::EGui gui = Morvane::EGui(1);
    Morvane::EGuiElement element = Morvane::EGuiElement(0);

    int GetProductPackage() const { return slots + 3 * collaborationIndex + 7; }
};

// A gold package index 0 to 9, bought for real money.
struct PurchaseGold
{
    int packageIndex = 0;
};

struct PurchaseLifeRefill
{
    Morvane::EGui gui = Morvane::EGui(1);
    Morvane::EGuiElement element = Morvane::EGuiElement(0);
};

struct VirtualPurchaseSuccess
{
    int productPackage = 0;
};

struct VirtualPurchaseFail
{
    int productPackage = 0;
};

// Prices in hundredths (the button shows the whole part); a discount is shown when the second price
// is non-zero and differs from the first.
struct SetupButtonPrice
{
    unsigned int price = 0;
    unsigned int secondPrice = 0;
    CString titleKey;
    CString discountTitleKey;
};

// The discount percent of each gold-shop box 1 to 5; 0 hides the label.
struct UpdateGoldShopDiscounts
{
    int discounts[5] = {};
};

// Labels exist for the package indices 0 to 4.
struct EraseDiscountLabels
{
    int packageIndex = 0;
};

struct StoreConectionError
{
};
} // namespace Game::Messages::Store
