/*
 * Runs a text field on top of scene objects: it takes text from the keyboard, prints it in clear
 * or masked, and blinks a cursor. The real text lives as the raw text of the scene's text
 * component, while UpdateText prints what the user sees, so the two may differ. StartEditing opens
 * the keyboard, OnTextChanged stores each new text, and Update returns true when the keyboard has
 * gone, upon which the caller is to end the editing with StopEditing. The panels, the pen and the
 * placeholder follow the editing state and whether the text is empty.
 */
#include "Ostrel/Widgets/TextField.h"

#include "WidgetUtil.h"

#include "Ostrel/Names.h"
#include "core/CLocalizationParameters.h"
#include "core/CLocalizationSystem.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneObjectText.h"
#include "core/CTextInputIos.h"
#include "core/CTimer.h"
#include "core/CUtf8StringHelper.h"
#include "core/CVector.h"

#include <cstring>
#include <string>

namespace Ostrel
{
using Widgets::Show;

namespace
{
// Passes null on, so lookups can be chained for fields that lack a panel or a text object.
CSceneObject* Child(CSceneObject* object, const CStringId& name)
{
    return object != nullptr ? object->Find(name) : nullptr;
}

CSceneObjectText* TextOf(CSceneObject* object)
{
    return object != nullptr ? object->GetComponent<CSceneObjectText>() : nullptr;
}

// The bytes of the character that starts at text: its lead byte and the continuation bytes after
// it, stopping at the end of the text (so a cut or invalid sequence is taken as it stands).
int CharacterBytes(const char* text)
{
    // Starts at 1 because the lead byte is taken unseen, so text must not point at the terminator.
    // For the bytes C3 B1 the second matches 10xxxxxx and the result is 2.
    int length = 1;
    while (text[length] != '\0' && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
    {
        ++length;
    }
    return length;
}
} // namespace

CTextField::CTextField(CSceneObject* textObject, CSceneObject* inactivePanel, CSceneObject* editingPanel,
                       CSceneObject* errorPanel, CLocalizationSystem* localization, CAppTextInput* textInput,
                       CFonts* fonts, STextInputProperties::EAutoCapitalizationType capitalization,
                       int maxLength, STextInputProperties::EKeyboardType keyboardType)
    : mInactivePanel(inactivePanel), mEditingPanel(editingPanel), mErrorPanel(errorPanel),
      mTextObject(textObject), mLocalization(localization), mTextInput(textInput), mFonts(fonts),
      mCapitalization(capitalization), mMaxLength(maxLength), mKeyboardType(keyboardType)
{
    mPlaceholder.Set("");
    // The text that the scene gives the component through its key becomes the placeholder, and the
    // field itself starts empty.
    if (CSceneObjectText* text = Text())
    {
        if (!text->GetKeyId().IsEmpty() && mLocalization != nullptr)
        {
            CVector<char> localised;
            localised.Resize(128);
            if (mLocalization->GetString(localised, text->GetKeyId(), CLocalizationParameters()))
            {
                // Ends the string within the buffer whatever was written to it.
                localised[localised.GetSize() - 1] = '\0';
                mPlaceholder.Set(localised.GetData());
            }
        }
        text->SetRawText("");
    }
    Show(Child(mTextObject, SceneObjectNames::PlaceholderField), false);
    Show(mErrorPanel, false);
    mCursor = Child(mTextObject, SceneObjectNames::Cursor);
    Show(mCursor, false);
    UpdatePanels(false);
}

CSceneObjectText* CTextField::Text() const
{
    return TextOf(mTextObject);
}

// The pointer comes from the component, so copy the text before changing it, as the methods below
// do. Without a text component the result is an empty string.
const char* CTextField::GetText() const
{
    const CSceneObjectText* text = Text();
    return text != nullptr ? text->GetRawText() : "";
}

const char* CTextField::GetDisplayText() const
{
    const CSceneObjectText* text = Text();
    return text != nullptr ? text->GetPrintedText() : "";
}

void CTextField::SetLogicalText(const char* text)
{
    if (CSceneObjectText* component = Text())
    {
        // Copied first: the text may be the component's own.
        const std::string copy = text != nullptr ? text : "";
        component->SetRawText(copy.c_str());
    }
}

void CTextField::SetPlaceholder(const char* text)
{
    mPlaceholder.Set(text != nullptr ? text : "");
    CSceneObject* field = Child(mTextObject, SceneObjectNames::PlaceholderField);
    if (CSceneObjectText* component = TextOf(field))
    {
        const std::string raw = component->GetRawText();
        component->Print(component->GetKeyId(), raw.c_str(), GetPlaceholder());
    }
    UpdateText();
}

// Prints the raw text again after a change of text, masking or editing state; the raw text itself
// is passed through unchanged.
void CTextField::UpdateText()
{
    CSceneObjectText* component = Text();
    if (component == nullptr)
    {
        return;
    }
    component->GetProperties().mColor.a = 1.0f;
    const std::string logical = component->GetRawText();
    const int characters = CUtf8StringHelper::CountNumCharacters(logical.c_str());
    Show(Child(mTextObject, SceneObjectNames::PlaceholderField), characters == 0);
    if (!mMasked)
    {
        component->Print(component->GetKeyId(), logical.c_str(), logical.c_str());
        return;
    }
    char display[kMaskedDisplayBytes];
    // One star per character, not per byte, with one byte kept for the terminator.
    const int shown = characters < kMaskedDisplayBytes - 1 ? characters : kMaskedDisplayBytes - 1;
    int length = 0;
    if (mMaskAll || !mEditing)
    {
        std::memset(display, '*', static_cast<size_t>(shown));
        length = shown;
    }
    else if (shown > 0)
    {
        // While typing, the newest character stays readable: three characters ending in a two-byte
        // one give two stars and those two bytes, so length becomes 4.
        std::memset(display, '*', static_cast<size_t>(shown - 1));
        length = shown - 1;
        const int position = CUtf8StringHelper::GetCharPosition(logical.c_str(), shown - 1);
        if (position >= 0)
        {
            const int bytes = CharacterBytes(logical.c_str() + position);
            // The last character in clear only when it fits whole.
            if (length + bytes <= kMaskedDisplayBytes - 1)
            {
                std::memcpy(display + length, logical.c_str() + position, static_cast<size_t>(bytes));
                length += bytes;
            }
        }
    }
    display[length] = '\0';
    component->Print(component->GetKeyId(), logical.c_str(), display);
}

void CTextField::OnTextChanged(const char* text)
{
    if (text == nullptr)
    {
        return;
    }
    // Compared before SetLogicalText replaces the old text. Going from 3 characters to 4 leaves
    // the new one readable; deleting, or replacing with the same number, masks everything.
    mMaskAll =
        CUtf8StringHelper::CountNumCharacters(GetText()) >= CUtf8StringHelper::CountNumCharacters(text);
    SetLogicalText(text);
    UpdateText();
    // The cursor starts a fresh visible phase, which also gives a readable last character its full
    // time before Update masks it.
    mCursorPhase = 0;
    mBlinkMs = 0;
}

void CTextField::StartEditing(const char* initialText)
{
    mEditing = true;
    mKeyboardSeen = false;
    // Text that was already there must not show its last character when the field is opened.
    mMaskAll = true;
    // Copied up front, as the pointer may be the component's own text, which is set again below.
    const std::string text = initialText != nullptr ? initialText : GetText();
    if (mTextInput != nullptr)
    {
        STextInputProperties properties;
        properties.maxLength = mMaxLength;
        properties.autoCapitalization = mCapitalization;
        properties.autoHideOnSubmit = false;
        properties.keyboardType = mKeyboardType;
        properties.filterEmoji = false;
        mTextInput->EnableTextInput(text.c_str(), properties);
    }
    SetLogicalText(text.c_str());
    UpdateText();
    Show(mInactivePanel, false);
    Show(mEditingPanel, true);
}

void CTextField::StopEditing()
{
    // Cleared before UpdateText, which then masks the last character too.
    mEditing = false;
    if (mTextInput != nullptr)
    {
        mTextInput->DisableTextInput();
    }
    UpdateText();
    UpdatePanels(false);
}

// Returns true when the keyboard was up during this editing and is now gone, for example because
// the user closed it. The state is not changed here, so it keeps returning true until the caller
// acts.
bool CTextField::Update(const CTimer& timer)
{
    if (mEditing)
    {
        mBlinkMs += Widgets::WholeMilliseconds(timer);
        if (mBlinkMs > kBlinkMs)
        {
            // Phase 0 shows the cursor and phase 1 hides it. The first switch to hidden after
            // typing also masks the character that was still readable.
            if (mCursorPhase == 0)
            {
                Show(mCursor, false);
                mCursorPhase = 1;
                mBlinkMs = 0;
                if (!mMaskAll)
                {
                    mMaskAll = true;
                    UpdateText();
                }
            }
            else
            {
                Show(mCursor, true);
                mCursorPhase = 0;
                mBlinkMs = 0;
            }
        }
        const bool visible = mTextInput != nullptr && mTextInput->IsKeyboardVisible();
        // The keyboard may take some frames to appear; until it has been seen once, its absence
        // does not count as closing.
        if (!mKeyboardSeen)
        {
            mKeyboardSeen = visible;
        }
        else if (!visible)
        {
            return true;
        }
    }
    else if (mCursorPhase != 1)
    {
        mCursorPhase = 1;
        mBlinkMs = 0;
    }
    if (mCursor != nullptr)
    {
        if (mCursorPhase == 1)
        {
            Show(mCursor, false);
        }
        else
        {
            CTransformation& transformation = mCursor->GetTransformation();
            Math::CVector3f position = transformation.GetTranslation();
            const CSceneObjectText* text = Text();
            // Read again in every frame, as the printed text, and with it the cursor's place, may
            // have changed since the last one.
            position.x = text != nullptr ? text->GetPrintResult() : 0.0f;
            transformation.SetTranslation(position);
            mCursor->MarkChanged();
            Show(mCursor, true);
        }
    }
    return false;
}

// The pen gives way to the error panel and comes back with it gone, whatever the text. Each call
// with true plays the blink again.
void CTextField::SetErrorPanelVisibility(bool visible)
{
    Show(Child(mInactivePanel, SceneObjectNames::Pen), !visible);
    Show(mErrorPanel, visible);
    if (visible && mErrorPanel != nullptr)
    {
        CSceneObjectAnimations::Play(mErrorPanel, AnimationNames::BlinkTwice, 0.0f);
    }
}

// The field goes by the name of the object two levels above the inactive panel; if either level is
// missing, the result is a default CStringId.
CStringId CTextField::GetName() const
{
    const CSceneObject* parent = mInactivePanel != nullptr ? mInactivePanel->GetParent() : nullptr;
    const CSceneObject* root = parent != nullptr ? parent->GetParent() : nullptr;
    return root != nullptr ? root->GetName() : CStringId();
}

void CTextField::UpdatePanels(bool editing)
{
    Show(mInactivePanel, !editing);
    Show(mEditingPanel, editing);
    if (!editing)
    {
        // The pen invites input only while the field is empty.
        Show(Child(mInactivePanel, SceneObjectNames::Pen), *GetText() == '\0');
    }
}

// Moves the field to newly built scene objects, keeping its text and editing state. The old text
// object must still exist, because the text is read from its component before the pointers change.
void CTextField::ResetSceneObjects(CSceneObject* textObject, CSceneObject* inactivePanel,
                                   CSceneObject* editingPanel, CSceneObject* errorPanel)
{
    const CSceneObjectText* old = Text();
    const std::string text = old != nullptr ? old->GetRawText() : "";
    mTextObject = textObject;
    mInactivePanel = inactivePanel;
    mEditingPanel = editingPanel;
    mErrorPanel = errorPanel;
    SetLogicalText(text.c_str());
    mCursor = Child(mTextObject, SceneObjectNames::Cursor);
    Show(mCursor, false);
    Show(Child(mInactivePanel, SceneObjectNames::Pen), true);
    Show(mErrorPanel, false);
    // Runs after SetLogicalText, since the pen depends on the text now held by the new component.
    UpdatePanels(mEditing);
    UpdateText();
}
} // namespace Ostrel
