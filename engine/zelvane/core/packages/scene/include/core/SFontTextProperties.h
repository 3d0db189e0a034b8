#pragma once

#include "core/CColorf.h"
#include "core/CStringId.h"
#include "core/CVector2f.h"
#include "core/CVector3f.h"

enum ETextVerticalAlignment : int
{
    ETextVerticalAlignment_Top = 0,
    ETextVerticalAlignment_Center = 1,
    ETextVerticalAlignment_Bottom = 2,
    // Centred on the printed glyphs' own vertical extent.
    ETextVerticalAlignment_VisualCenter = 3
};

// How one text is laid out and coloured: the style record copied into every text component and
// every named style.
struct SFontTextProperties
{
    enum EAlignment : int
    {
        EAlignment_Left = 0,
        EAlignment_Center = 1,
        EAlignment_Right = 2
    };
    enum EOverflowBehaviour : int
    {
        EOverflowBehaviour_None = 0,
        // Shrink the text until it fits mMaxWidth and mMaxHeight.
        EOverflowBehaviour_Fit = 1
    };

    // The defaults of a named style; a text element starts from these with left alignment.
    static SFontTextProperties StyleDefaults() { return SFontTextProperties(); }
    static SFontTextProperties TextElementDefaults()
    {
        SFontTextProperties properties;
        properties.mAlignment = EAlignment_Left;
        return properties;
    }

    CStringId mFontId;
    int mAlignment = EAlignment_Center;
    ETextVerticalAlignment mVerticalAlignment = ETextVerticalAlignment_Top;
    // Pixels for rasterised fonts; a multiplier of the glyph metrics for bitmap fonts.
    Math::CVector2f mSize{20.0f, 20.0f};
    Math::CVector2f mPivot{0.0f, 0.0f};
    Math::CVector3f mShadowOffset{2.0f, 2.0f, 0.0f};
    // Below 1: no line width limit.
    int mMaxWidth = -1;
    // Negative: no height limit.
    int mMaxHeight = -1;
    CColorf mColor = CColorf::White;
    CColorf mShadowColor = CColorf::Black;
    CColorf mGradientColor = CColorf::White;
    CColorf mOutlineColor = CColorf::White;
    bool mUseVertexColors = true;
    bool mShadowEnabled = false;
    bool mGradientEnabled = false;
    bool mOutlineEnabled = false;
    int mOverflowBehaviour = EOverflowBehaviour_None;
    bool mCanBreakWords = true;
    bool mAllowWordWrapping = true;
};
