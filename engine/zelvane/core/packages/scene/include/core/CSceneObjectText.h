#pragma once

#include "core/CString.h"
#include "core/CStringId.h"
#include "core/ISceneObjectComponent.h"
#include "core/SFontTextProperties.h"
#include "core/SRectangleTemplate.h"

class CFonts;
class CSceneObject;

// The text of a scene object: its properties, the source text, the last printed text, and the
// registration with the font registry while its font is volatile.
class CSceneObjectText : public ISceneObjectComponent
{
public:
    // A text buffer that is reused while it is large enough.
    class CStringContainer
    {
    public:
        // Null makes the text empty.
        void Set(const char* text);
        void Set(const char* text, int length);
        const char* GetText() const { return mString.GetText() != nullptr ? mString.GetText() : ""; }
        // Bytes of the buffer, the terminating zero included.
        int GetCapacity() const { return mCapacity; }

    private:
        CString mString;
        int mCapacity = 0;
    };

    CSceneObjectText(CFonts* fonts, CSceneObject* object, const SFontTextProperties& properties);
    ~CSceneObjectText() override;

    CSceneObjectText(const CSceneObjectText&) = delete;
    CSceneObjectText& operator=(const CSceneObjectText&) = delete;

    // Keeps the texts and the key, then prints text with the properties' font into the object's mesh
    // (nothing without a registry; the mesh stays as it was when the registry lacks the font).
    void Print(const CStringId& key, const char* rawText, const char* text);
    // Prints the last printed text again with the current properties.
    void Reprint();
    // Registers with or leaves the registry's volatile texts as the font's volatility says; on a
    // change the object's first material loses its textures (the font sets its own when printing).
    void HandleVolatilityInFont();
    // Forgets the registry when it is this one.
    void UnsetFonts(CFonts* fonts);

    // The area the limits give the text in the object's space, by the alignments.
    MathInternal::SRectangleTemplate<float, Math::CVector2f> GetBoundingBox() const;

    void Update(float) override {}

    SFontTextProperties& GetProperties() { return mProperties; }
    const SFontTextProperties& GetProperties() const { return mProperties; }
    void SetProperties(const SFontTextProperties& properties) { mProperties = properties; }

    // The localisation key: its text (at most MAX_KEY_LENGTH bytes are kept) and id (0 = none).
    static constexpr int MAX_KEY_LENGTH = 511;
    void SetKey(const char* key);
    const char* GetKey() const { return mKey.GetText(); }
    const CStringId& GetKeyId() const { return mKeyId; }

    void SetRawText(const char* text) { mRawText.Set(text); }
    const char* GetRawText() const { return mRawText.GetText(); }
    const char* GetPrintedText() const { return mPrintedText.GetText(); }
    float GetPrintResult() const { return mPrintResult; }
    CFonts* GetFonts() const { return mFonts; }
    CSceneObject* GetSceneObject() const { return mObject; }
    bool IsRegisteredAsVolatile() const { return mVolatile; }

private:
    CStringContainer mRawText;
    CString mKey;
    CStringId mKeyId;
    SFontTextProperties mProperties;
    float mPrintResult = 0.0f;
    CFonts* mFonts;
    CSceneObject* mObject;
    CStringContainer mPrintedText;
    bool mVolatile = false;
};
