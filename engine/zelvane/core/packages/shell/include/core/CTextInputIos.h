#pragma once

#include "Framework/Platform/ITextInput.h"
#include "core/CString.h"

#include <memory>

class ISystem;

// What the text field tells its owner.
class IIosTextInputCallback
{
public:
    virtual void OnTextInputChange(const char* text) = 0;
    virtual void OnTextSubmit() = 0;

protected:
    ~IIosTextInputCallback() = default;
};

// Whether a character passes the emoji filter: printable ASCII, U+00A0 to U+00FF (accented Latin
// letters included), U+0080 to U+009F, U+2000 to U+201F, U+2E80 to U+A4CF, U+F900 to U+FAFF,
// U+FE30 to U+FE4F and U+FF00 to U+FFEF.
bool IsAllowedTextCharacter(unsigned int code);

// The hidden text field behind a text input: judges every proposed edit (the emoji filter on the
// first character of the replacement, the maximum length in UTF-8 characters) and reports the
// accepted text to its owner. The platform's keyboard feeds the focused field.
class TextFieldDelegate
{
public:
    explicit TextFieldDelegate(IIosTextInputCallback& owner);
    ~TextFieldDelegate();

    TextFieldDelegate(const TextFieldDelegate&) = delete;
    TextFieldDelegate& operator=(const TextFieldDelegate&) = delete;

    void Configure(const char* text, const STextInputProperties& properties);
    // Takes or gives up the keyboard focus; the keyboard shows while a field has it.
    void Focus();
    void Unfocus();
    bool IsKeyboardShowing() const { return mKeyboardShowing; }
    const char* GetText() const { return mText.GetText() != nullptr ? mText.GetText() : ""; }
    const STextInputProperties& GetProperties() const { return mProperties; }

    // Replaces count characters from character position start with the replacement; false when
    // the edit is refused (the field then keeps its text).
    bool ReplaceCharacters(int start, int count, const char* replacement);
    // The keyboard's typing: one character or a run at the end, and deleting the last character.
    bool InsertText(const char* text);
    bool DeleteBackward();
    // The return key: a submit, never passed on to the text.
    void ReturnKey();

    // The field that has the keyboard focus, or null.
    static TextFieldDelegate* GetFocused();
    // Told whenever the keyboard is shown (true) or hidden (false).
    using KeyboardListener = void (*)(bool shown);
    static void SetKeyboardListener(KeyboardListener listener);

private:
    IIosTextInputCallback& mOwner;
    CString mText;
    STextInputProperties mProperties;
    bool mKeyboardShowing = false;
};

// The text input: edits and submits from the text field reach the callback on the next
// ProcessInput, at most one changed text (the latest) per frame.
class CTextInputIos : public ITextInput, public IIosTextInputCallback
{
public:
    explicit CTextInputIos(ITextInputCallback* callback);
    ~CTextInputIos() override;

    void Init() override;
    void Release() override;
    void ProcessInput() override;
    bool IsKeyboardVisible() override;
    void Enable(const char* text, const STextInputProperties& properties) override;
    void Disable() override;

    void OnTextInputChange(const char* text) override;
    void OnTextSubmit() override;

    TextFieldDelegate* GetTextField() const { return mDelegate.get(); }

private:
    ITextInputCallback* mCallback;
    CString mText;
    bool mTextChanged = false;
    bool mSubmitted = false;
    std::unique_ptr<TextFieldDelegate> mDelegate;
};

// What the account screens hear from their text input.
class IAppTextCallback
{
public:
    virtual ~IAppTextCallback() = default;
    virtual void OnTextChanged(const char* text) = 0;
    virtual void OnTextSubmit() = 0;
};

// One text input owned through the system, forwarding its reports to the application.
class CAppTextInput : public ITextInputCallback
{
public:
    CAppTextInput(IAppTextCallback* callback, ISystem* system);
    ~CAppTextInput() override;

    CAppTextInput(const CAppTextInput&) = delete;
    CAppTextInput& operator=(const CAppTextInput&) = delete;

    void Update();
    void EnableTextInput(const char* text, const STextInputProperties& properties);
    void DisableTextInput();
    bool IsKeyboardVisible() const;

    void OnTextChanged(const char* text) override;
    void OnTextSubmit() override;

private:
    IAppTextCallback* mCallback;
    ISystem* mSystem;
    ITextInput* mTextInput = nullptr;
};
