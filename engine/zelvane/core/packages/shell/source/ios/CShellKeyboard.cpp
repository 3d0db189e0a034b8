#include "core/CShellKeyboard.h"

#include "core/CTextInputIos.h"

#include <string>

namespace
{
void OnKeyboard(bool shown)
{
    if (shown)
    {
        CHostEvents::StartTextInput();
    }
    else
    {
        CHostEvents::StopTextInput();
    }
}

// The typing of the host's events; the rest is not the keyboard's.
class CTypingListener : public IHostEventListener
{
public:
    explicit CTypingListener(CShellKeyboard& keyboard) : mKeyboard(keyboard) {}
    void OnHostTouch(const SHostTouch&) override {}
    void OnHostLifecycle(EHostLifecycle) override {}
    void OnHostResize() override {}
    void OnHostText(const char* text) override { mKeyboard.OnHostText(text); }
    void OnHostTextKey(EHostTextKey key) override { mKeyboard.OnHostTextKey(key); }

private:
    CShellKeyboard& mKeyboard;
};
} // namespace

CShellKeyboard::CShellKeyboard()
{
    TextFieldDelegate::SetKeyboardListener(&OnKeyboard);
    CHostEvents::StopTextInput();
}

CShellKeyboard::~CShellKeyboard()
{
    TextFieldDelegate::SetKeyboardListener(nullptr);
}

void CShellKeyboard::OnHostText(const char* text)
{
    TextFieldDelegate* field = TextFieldDelegate::GetFocused();
    if (field == nullptr || text == nullptr)
    {
        return;
    }
    // Character by character, as typing proposes them.
    const char* next = text;
    while (*next != '\0')
    {
        const char* start = next;
        ++next;
        while ((static_cast<unsigned char>(*next) & 0xC0) == 0x80)
        {
            ++next;
        }
        field->InsertText(std::string(start, next).c_str());
    }
}

void CShellKeyboard::OnHostTextKey(EHostTextKey key)
{
    TextFieldDelegate* field = TextFieldDelegate::GetFocused();
    if (field == nullptr)
    {
        return;
    }
    switch (key)
    {
    case EHostTextKey::Backspace:
        field->DeleteBackward();
        break;
    case EHostTextKey::Return:
        field->ReturnKey();
        break;
    case EHostTextKey::Dismiss:
        field->Unfocus();
        break;
    }
}

bool CShellKeyboard::Pump()
{
    CTypingListener listener(*this);
    return CHostEvents::Pump(listener);
}
