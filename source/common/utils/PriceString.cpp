/*
 * Turns a shop's price text such as "$1,99" into an amount, a currency text and the order in which
 * the two came. Parse gathers digits and currency characters in one pass and stores a result only
 * once the whole text proves valid. AmountOf falls back to it when a product has no positive
 * numeric price.
 */
#include "utils/PriceString.h"

#include "core/CProduct.h"

#include <string>

float PriceString::AmountOf(const CProduct& product)
{
    if (product.mPrice > 0.0f)
    {
        return product.mPrice;
    }
    PriceString price;
    return price.Parse(product.mFormattedPrice.GetText()) ? price.GetAmount() : 0.0f;
}

void PriceString::Reset()
{
    mAmount = 0.0f;
    mCurrency.Set(nullptr);
    mOrder = ORDER_NONE;
}

bool PriceString::Parse(const char* text)
{
    if (text == nullptr)
    {
        return false;
    }
    std::string number;
    std::string currency;
    bool seenDecimal = false;
    EOrder order = ORDER_NONE;
    for (const char* p = text; *p != 0; ++p)
    {
        const char c = *p;
        if (c == ' ')
        {
            continue;
        }
        if (c >= '0' && c <= '9')
        {
            number += c;
            order = order == ORDER_NONE ? ORDER_NUMBER_FIRST : order;
        }
        else if (c == '.' || c == ',')
        {
            // A second separator fails the text, so "1,234.56" is refused rather than read as
            // 1.234.
            if (seenDecimal)
            {
                Reset();
                return false;
            }
            seenDecimal = true;
            number += '.';
        }
        else
        {
            // The text is read byte by byte, so the bytes of a multi-byte sign such as "€" are
            // joined again here.
            currency += c;
            order = order == ORDER_NONE ? ORDER_CURRENCY_FIRST : order;
        }
    }
    // A lone separator is no number.
    if (number.find_first_of("0123456789") == std::string::npos || currency.empty())
    {
        Reset();
        return false;
    }
    // Read by hand, so the process locale cannot change the meaning of the '.'.
    double value = 0.0;
    double scale = 1.0;
    bool fraction = false;
    for (const char c : number)
    {
        if (c == '.')
        {
            fraction = true;
        }
        else if (fraction)
        {
            // For "1.25" this adds 2 * 0.1, then 5 * 0.01.
            scale /= 10.0;
            value += (c - '0') * scale;
        }
        else
        {
            value = value * 10.0 + (c - '0');
        }
    }
    mAmount = static_cast<float>(value);
    mCurrency.Set(currency.c_str());
    mOrder = order;
    return true;
}
