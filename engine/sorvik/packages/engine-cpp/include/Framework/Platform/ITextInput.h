#pragma once

#include "Framework/Platform/IInput.h"

// How a text entry behaves while the user edits it.
struct STextInputProperties
{
    enum EAutoCapitalizationType : int
    {
        EAutoCapitalizationType_None = 0,
        EAutoCapitalizationType_Words = 1,
    };
    enum EKeyboardType : int
    {
        EKeyboardType_Default = 0,
        EKeyboardType_Email = 1,
        EKeyboardType_NumberPad = 2,
    };

    int maxLength = 0; // in characters
    EAutoCapitalizationType autoCapitalization = EAutoCapitalizationType_None;
    bool autoHideOnSubmit = true;
    EKeyboardType keyboardType = EKeyboardType_Default;
    bool filterEmoji = false;
};

// An on-screen text entry. Edits and the submit key reach the callback from ProcessInput, on the
// frame after they happen.
class ITextInput : public IInput
{
public:
    virtual bool IsKeyboardVisible() = 0;
    // Starts editing with the initial text (null: empty) and shows the keyboard.
    virtual void Enable(const char* text, const STextInputProperties& properties) = 0;
    // Stops editing and hides the keyboard.
    virtual void Disable() = 0;
};

class ITextInputCallback
{
public:
    virtual ~ITextInputCallback() = default;
    virtual void OnTextChanged(const char* text) = 0;
    virtual void OnTextSubmit() = 0;
};
