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

    // Reads text with the decimal separator of the C library's current locale.
    bool Parse(const char* text);
    // Reads text with the given decimal separator ('.' or ','); the other one of the two separates
    // digit groups and is skipped, so "1,200" with '.' decimals is 1200. Spaces are skipped, every
    // other byte belongs to the currency text. A second decimal separator, or a group separator
    // after the decimal one, fails. Success needs a number and a currency text; a failure leaves
    // amount 0, no currency and no order.
    bool Parse(const char* text, char decimalSeparator);

    float GetAmount() const { return mAmount; }
    const CString& GetCurrency() const { return mCurrency; }
    EOrder GetOrder() const { return mOrder; }

    // '.' unless the current locale says ','.
    static char LocaleDecimalSeparator();
    // The product's price in currency units: the store's numeric price when it gave one, else its
    // formatted price read as above; 0 when neither is there.
    static float AmountOf(const CProduct& product);

private:
    void Reset();

    float mAmount = 0.0f;
    CString mCurrency;
    EOrder mOrder = ORDER_NONE;
};
