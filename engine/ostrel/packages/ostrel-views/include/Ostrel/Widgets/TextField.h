#pragma once

// A single-line text entry drawn with scene objects and fed by the platform keyboard: placeholder,
// blinking cursor, optional password masking that shows the last typed character for a moment, and
// an error panel. The text itself is the logical text of the text object's first text component;
// what is drawn may differ from it (masking).

#include "Framework/Platform/ITextInput.h"
#include "core/CString.h"
#include "core/CStringId.h"

#include <cstdint>

class CAppTextInput;
class CFonts;
class CLocalizationSystem;
class CSceneObject;
class CSceneObjectText;
struct CTimer;

namespace Ostrel
{
class CTextField
{
public:
    // The display text of a masked field is built in a buffer of this many bytes.
    static constexpr int kMaskedDisplayBytes = 256;
    // The cursor toggles after this many milliseconds; the revealed last character hides with it.
    static constexpr std::uint64_t kBlinkMs = 500;

    // textObject holds the text with the children "PlaceholderField" and "Cursor"; the panels are
    // shown while not editing, while editing and when the text is invalid.
    CTextField(CSceneObject* textObject, CSceneObject* inactivePanel, CSceneObject* editingPanel,
               CSceneObject* errorPanel, CLocalizationSystem* localization, CAppTextInput* textInput,
               CFonts* fonts, STextInputProperties::EAutoCapitalizationType capitalization, int maxLength,
               STextInputProperties::EKeyboardType keyboardType);

    CTextField(const CTextField&) = delete;
    CTextField& operator=(const CTextField&) = delete;

    // Opens the keyboard with the text (null: the current text).
    void StartEditing(const char* initialText);
    void StopEditing();
    // The keyboard's new text; null is ignored.
    void OnTextChanged(const char* text);
    // Blinks the cursor and watches the keyboard: true when the player put the keyboard away.
    bool Update(const CTimer& timer);
    const char* GetText() const;
    void SetPlaceholder(const char* text);
    void UpdateText();
    void SetErrorPanelVisibility(bool visible);
    // The component's root object's name (the inactive panel's grandparent), or 0.
    CStringId GetName() const;
    void UpdatePanels(bool editing);
    // Takes the objects of a rebuilt scene, keeping the text.
    void ResetSceneObjects(CSceneObject* textObject, CSceneObject* inactivePanel, CSceneObject* editingPanel,
                           CSceneObject* errorPanel);

    // Password mode: the owner sets it when the field's root carries the class "Password".
    void SetMasked(bool masked) { mMasked = masked; }
    bool IsMasked() const { return mMasked; }
    bool IsEditing() const { return mEditing; }
    const char* GetPlaceholder() const
    {
        return mPlaceholder.GetText() != nullptr ? mPlaceholder.GetText() : "";
    }
    // What is drawn.
    const char* GetDisplayText() const;
    CSceneObject* GetTextObject() const { return mTextObject; }
    CSceneObject* GetCursor() const { return mCursor; }
    // Kept for the owner; the field itself prints through its text component.
    CFonts* GetFonts() const { return mFonts; }

private:
    CSceneObjectText* Text() const;
    void SetLogicalText(const char* text);

    CSceneObject* mInactivePanel;
    CSceneObject* mEditingPanel;
    CSceneObject* mErrorPanel;
    CSceneObject* mTextObject;
    CString mPlaceholder;
    CSceneObject* mCursor = nullptr;
    std::uint64_t mBlinkMs = 0;
    int mCursorPhase = 0; // 0 shown, 1 hidden
    bool mEditing = false;
    bool mMaskAll = true;
    bool mMasked = false;
    CLocalizationSystem* mLocalization;
    CAppTextInput* mTextInput;
    CFonts* mFonts;
    STextInputProperties::EAutoCapitalizationType mCapitalization;
    int mMaxLength;
    STextInputProperties::EKeyboardType mKeyboardType;
    bool mKeyboardSeen = false;
};
} // namespace Ostrel
