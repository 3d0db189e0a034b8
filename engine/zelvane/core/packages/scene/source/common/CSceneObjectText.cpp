/*
 * Holds the strings, key and font properties of a scene object's text and prints them through a
 * font fetched from CFonts. Print stores its input before printing, so Reprint can repeat it
 * later. While the font is volatile the text is registered with CFonts, and mVolatile mirrors that
 * registration for the destructor and for UnsetFonts.
 */
#include "core/CSceneObjectText.h"

#include "core/CFonts.h"
#include "core/CMaterial.h"
#include "core/CSceneObject.h"
#include "core/IFont.h"
#include "core/ZvStdLib.h"

#include <new>

void CSceneObjectText::CStringContainer::Set(const char* text)
{
    Set(text, text != nullptr ? zvStrLen(text) : 0);
}

// Null text or a negative length stores an empty string. The buffer is reused whenever it is large
// enough and never shrinks.
void CSceneObjectText::CStringContainer::Set(const char* text, int length)
{
    if (text == nullptr || length < 0)
    {
        length = 0;
    }
    // The capacity includes the terminating zero: with a capacity of 4, three characters fit,
    // while four need a new buffer of 5.
    if (mString.mText != nullptr && mCapacity >= length + 1)
    {
        // The text may lie inside the buffer itself.
        if (length > 0)
        {
            zvMemMove(mString.mText, text, static_cast<unsigned long>(length));
        }
        mString.mText[length] = 0;
        return;
    }
    // The old buffer is released only after the new one is filled, so a failed allocation leaves
    // the previous text in place.
    char* buffer = new (std::nothrow) char[static_cast<unsigned long>(length) + 1];
    if (buffer == nullptr)
    {
        return;
    }
    if (length > 0)
    {
        zvMemCpy(buffer, text, static_cast<unsigned long>(length));
    }
    buffer[length] = 0;
    delete[] mString.mText;
    mString.mText = buffer;
    mCapacity = length + 1;
}

CSceneObjectText::CSceneObjectText(CFonts* fonts, CSceneObject* object, const SFontTextProperties& properties)
    : mProperties(properties), mFonts(fonts), mObject(object)
{
}

CSceneObjectText::~CSceneObjectText()
{
    // Only a registered text is sure its registry is still there: the registry tells those it holds
    // when it goes, not the others.
    if (mFonts != nullptr && mVolatile)
    {
        mFonts->RemoveVolatileText(this);
    }
}

void CSceneObjectText::SetKey(const char* key)
{
    if (key == nullptr)
    {
        mKey.Set(nullptr);
        mKeyId = CStringId();
        return;
    }
    const int length = zvStrLen(key);
    mKey.Set(key, length < MAX_KEY_LENGTH ? length : MAX_KEY_LENGTH);
    // Built from the stored, possibly shortened key, so keys that differ only after MAX_KEY_LENGTH
    // characters share one id.
    mKeyId = CStringId(mKey.GetText());
}

void CSceneObjectText::Print(const CStringId& key, const char* rawText, const char* text)
{
    if (mFonts == nullptr)
    {
        return;
    }
    // Has to come before the printing, since a change of volatility clears the material's
    // textures.
    HandleVolatilityInFont();
    mPrintedText.Set(text);
    mRawText.Set(rawText);
    mKeyId = key;
    IFont* font = mFonts->GetFont(mProperties.mFontId);
    // Without a font the texts and the key id are already stored, so a later Reprint can still
    // show them.
    if (font == nullptr)
    {
        return;
    }
    mPrintResult = font->Print(mObject, mPrintedText.GetText(), mProperties);
}

// Prints the stored text with the current properties. It leaves the volatile registration as it
// is.
void CSceneObjectText::Reprint()
{
    if (mFonts == nullptr || mObject == nullptr)
    {
        return;
    }
    if (IFont* font = mFonts->GetFont(mProperties.mFontId))
    {
        mPrintResult = font->Print(mObject, mPrintedText.GetText(), mProperties);
    }
}

void CSceneObjectText::HandleVolatilityInFont()
{
    if (mFonts == nullptr)
    {
        return;
    }
    const bool isVolatile = mFonts->IsFontVolatile(mProperties.mFontId);
    // Registers or unregisters only on a change, so repeated prints do not add the text twice.
    if (isVolatile == mVolatile)
    {
        return;
    }
    if (isVolatile)
    {
        mFonts->AddVolatileText(this);
    }
    else
    {
        mFonts->RemoveVolatileText(this);
    }
    if (mObject != nullptr)
    {
        const CMaterial* material = mObject->GetMaterial(0);
        // The read-only material is examined first, so GetMaterialToChange is called only when
        // there are textures to clear.
        if (material != nullptr && !material->mTextures.IsEmpty())
        {
            if (CMaterial* own = mObject->GetMaterialToChange(0))
            {
                own->mTextures.Clear();
            }
        }
    }
    mVolatile = isVolatile;
}

// Ignores any registry but its own. Clearing both members keeps the destructor from calling a
// registry that is gone, and later prints return early.
void CSceneObjectText::UnsetFonts(CFonts* fonts)
{
    if (fonts == mFonts)
    {
        mFonts = nullptr;
        mVolatile = false;
    }
}

// Derived from the maximum size and the alignment, not from the printed text. For 200 by 50, right
// and bottom give x from -200 to 0 and y from -50 to 0; centred both ways gives -100 to 100 and
// -25 to 25. An unlisted alignment leaves that axis at zero extent.
MathInternal::SRectangleTemplate<float, Math::CVector2f> CSceneObjectText::GetBoundingBox() const
{
    const float w = static_cast<float>(mProperties.mMaxWidth);
    const float h = static_cast<float>(mProperties.mMaxHeight);
    float x0 = 0.0f;
    float x1 = 0.0f;
    switch (mProperties.mAlignment)
    {
    case SFontTextProperties::EAlignment_Left:
        x1 = w;
        break;
    case SFontTextProperties::EAlignment_Right:
        x0 = -w;
        break;
    case SFontTextProperties::EAlignment_Center:
        x0 = -w / 2.0f;
        x1 = w / 2.0f;
        break;
    default:
        break;
    }
    float y0 = 0.0f;
    float y1 = 0.0f;
    switch (mProperties.mVerticalAlignment)
    {
    case ETextVerticalAlignment_Top:
        y1 = h;
        break;
    case ETextVerticalAlignment_Bottom:
        y0 = -h;
        break;
    case ETextVerticalAlignment_Center:
    case ETextVerticalAlignment_VisualCenter:
        y0 = -h / 2.0f;
        y1 = h / 2.0f;
        break;
    default:
        break;
    }
    return MathInternal::SRectangleTemplate<float, Math::CVector2f>(x0, y0, x1, y1);
}
