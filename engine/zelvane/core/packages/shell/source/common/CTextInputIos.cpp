#include "core/CTextInputIos.h"

#include "Framework/Platform/ISystem.h"
#include "core/CUtf8StringHelper.h"

#include <string>

namespace
{
TextFieldDelegate* sFocused = nullptr;
TextFieldDelegate::KeyboardListener sKeyboardListener = nullptr;

// Byte offset of the character at index, the text's end for index == the character count; -1
// past that.
int ByteOffset(const char* text, int index)
{
    const int characters = CUtf8StringHelper::CountNumCharacters(text);
    if (index < 0 || index > characters)
    {
        return -1;
    }
    if (index == characters)
    {
        return static_cast<int>(std::char_traits<char>::length(text));
    }
    return CUtf8StringHelper::GetCharPosition(text, index);
}
} // namespace

bool IsAllowedTextCharacter(unsigned int code)
{
    return (code >= 0x20 && code <= 0x7E) || (code >= 0x80 && code <= 0xFF) || (code >= 0x2000 && code <= 0x201F) ||
           (code >= 0x2E80 && code <= 0xA4CF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFFEF);
}

TextFieldDelegate::TextFieldDelegate(IIosTextInputCallback& owner) : mOwner(owner)
{
    mText.Set("");
}

TextFieldDelegate::~TextFieldDelegate()
{
    Unfocus();
}

void TextFieldDelegate::Configure(const char* text, const STextInputProperties& properties)
{
    if (text != nullptr)
    {
        mText.Set(text);
    }
    mProperties = properties;
}

void TextFieldDelegate::Focus()
{
    if (sFocused != nullptr && sFocused != this)
    {
        sFocused->Unfocus();
    }
    sFocused = this;
    if (!mKeyboardShowing)
    {
        mKeyboardShowing = true;
        if (sKeyboardListener != nullptr)
        {
            sKeyboardListener(true);
        }
    }
}

void TextFieldDelegate::Unfocus()
{
    if (sFocused == this)
    {
        sFocused = nullptr;
    }
    if (mKeyboardShowing)
    {
        mKeyboardShowing = false;
        if (sKeyboardListener != nullptr)
        {
            sKeyboardListener(false);
        }
    }
}

bool TextFieldDelegate::ReplaceCharacters(int start, int count, const char* replacement)
{
    const char* text = GetText();
    const char* inserted = replacement != nullptr ? replacement : "";
    const int from = ByteOffset(text, start);
    const int to = count < 0 ? -1 : ByteOffset(text, start + count);
    if (from < 0 || to < 0)
    {
        return false;
    }
    if (mProperties.filterEmoji && *inserted != '\0' &&
        !IsAllowedTextCharacter(CUtf8StringHelper::GetCharCode(inserted).first))
    {
        return false;
    }
    const int length = CUtf8StringHelper::CountNumCharacters(text) + CUtf8StringHelper::CountNumCharacters(inserted) - count;
    // An edit that would make the text longer than the maximum is refused; the field keeps its
    // text. A maximum of 0 or less sets no limit.
    if (mProperties.maxLength > 0 && length > mProperties.maxLength)
    {
        return false;
    }
    std::string edited(text, static_cast<size_t>(from));
    edited.append(inserted).append(text + to);
    mText.Set(edited.c_str());
    mOwner.OnTextInputChange(GetText());
    return true;
}

bool TextFieldDelegate::InsertText(const char* text)
{
    return ReplaceCharacters(CUtf8StringHelper::CountNumCharacters(GetText()), 0, text);
}

bool TextFieldDelegate::DeleteBackward()
{
    const int characters = CUtf8StringHelper::CountNumCharacters(GetText());
    return characters > 0 && ReplaceCharacters(characters - 1, 1, "");
}

void TextFieldDelegate::ReturnKey()
{
    mOwner.OnTextSubmit();
}

TextFieldDelegate* TextFieldDelegate::GetFocused()
{
    return sFocused;
}

void TextFieldDelegate::SetKeyboardListener(KeyboardListener listener)
{
    sKeyboardListener = listener;
}

CTextInputIos::CTextInputIos(ITextInputCallback* callback)
    : mCallback(callback), mDelegate(std::make_unique<TextFieldDelegate>(*this))
{
}

CTextInputIos::~CTextInputIos() = default;

void CTextInputIos::Init()
{
    if (mDelegate == nullptr)
    {
        mDelegate = std::make_unique<TextFieldDelegate>(*this);
    }
}

void CTextInputIos::Release()
{
    mDelegate.reset();
}

void CTextInputIos::ProcessInput()
{
    if (mTextChanged)
    {
        mTextChanged = false;
        if (mCallback != nullptr)
        {
            mCallback->OnTextChanged(mText.GetText() != nullptr ? mText.GetText() : "");
        }
    }
    if (mSubmitted)
    {
        if (mDelegate != nullptr && mDelegate->GetProperties().autoHideOnSubmit)
        {
            Disable();
        }
        if (mCallback != nullptr)
        {
            mCallback->OnTextSubmit();
        }
        mSubmitted = false;
    }
}

bool CTextInputIos::IsKeyboardVisible()
{
    return mDelegate != nullptr && mDelegate->IsKeyboardShowing();
}

void CTextInputIos::Enable(const char* text, const STextInputProperties& properties)
{
    mText.Set(text != nullptr ? text : "");
    mTextChanged = true;
    if (mDelegate != nullptr)
    {
        mDelegate->Configure(text, properties);
        mDelegate->Focus();
    }
}

void CTextInputIos::Disable()
{
    if (mDelegate != nullptr)
    {
        mDelegate->Unfocus();
    }
}

void CTextInputIos::OnTextInputChange(const char* text)
{
    mText.Set(text);
    mTextChanged = true;
}

void CTextInputIos::OnTextSubmit()
{
    mSubmitted = true;
}

CAppTextInput::CAppTextInput(IAppTextCallback* callback, ISystem* system) : mCallback(callback), mSystem(system)
{
    if (mSystem != nullptr)
    {
        mTextInput = mSystem->CreateTextInput(this);
    }
    if (mTextInput != nullptr)
    {
        mTextInput->Init();
    }
}

CAppTextInput::~CAppTextInput()
{
    if (mTextInput != nullptr)
    {
        mTextInput->Release();
        mSystem->ReleaseTextInput(mTextInput);
    }
}

void CAppTextInput::Update()
{
    if (mTextInput != nullptr)
    {
        mTextInput->ProcessInput();
    }
}

void CAppTextInput::EnableTextInput(const char* text, const STextInputProperties& properties)
{
    if (mTextInput != nullptr)
    {
        mTextInput->Enable(text, properties);
    }
}

void CAppTextInput::DisableTextInput()
{
    if (mTextInput != nullptr)
    {
        mTextInput->Disable();
    }
}

bool CAppTextInput::IsKeyboardVisible() const
{
    return mTextInput != nullptr && mTextInput->IsKeyboardVisible();
}

void CAppTextInput::OnTextChanged(const char* text)
{
    if (mCallback != nullptr)
    {
        mCallback->OnTextChanged(text);
    }
}

void CAppTextInput::OnTextSubmit()
{
    if (mCallback != nullptr)
    {
        mCallback->OnTextSubmit();
    }
}
