#pragma once

#include "core/CString.h"
#include "core/SProductDefinition.h"

// One declared product as the platform store describes it. A plain value: copies own their texts.
class CProduct
{
public:
    CProduct() = default;
    explicit CProduct(const SProductDefinition& definition)
        : mProductId(definition.mProductId), mConsumable(definition.mConsumable)
    {
    }

    CString mProductId;
    CString mTitle;          // the store's localised title and description, empty until it answers
    CString mDescription;
    CString mFormattedPrice; // in the store's locale, currency sign included
    CString mCurrencyCode;   // ISO code of the price's currency
    float mPrice = 0.0f;     // in currency units, 0 until the store answers
    bool mConsumable = false;
    bool mVerified = false;  // the store's product list holds it; only then can it be bought
};
