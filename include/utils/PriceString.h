#pragma once

#include "core/CString.h"

class CProduct;

// A price as the platform store formats it for the player (a number and a currency text in either
// order) read into a number. Use the store's numeric price where the store gives one; this is for
// the text alone.
class PriceString
{
public:
    enum EOrder : int
    {
        ORDER_NONE = 0,
        ORDER_CURRENCY_FIRST = 1,
        ORDER_NUMBER_FIRST = 2,
    };

    // Reads text whatever the process locale: '.' and ',' are both the decimal separator, so
    // "0,99 €" is 0.99, and a second separator anywhere fails ("1,234.56 kr" is no price). Spaces
    // are skipped, every other byte belongs to the currency text. Success needs a number (at least
    // one digit) and a currency text; a failure leaves amount 0, no currency and no order.
    bool Parse(const char* text);

    float GetAmount() const { return mAmount; }
    const CString& GetCurrency() const { return mCurrency; }
    EOrder GetOrder() const { return mOrder; }

    // The product's price in currency units: the store's numeric price when it gave one, else its
    // formatted price read by Parse; 0 when neither is there.
    static float AmountOf(const CProduct& product);

private:
    void Reset();

    float mAmount = 0.0f;
    CString mCurrency;
    EOrder mOrder = ORDER_NONE;
};
