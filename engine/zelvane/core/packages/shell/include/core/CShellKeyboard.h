#pragma once

#include "platform/CHostEvents.h"

// The shell's keyboard: while a text entry shows its keyboard the host's text input is on, and the
// host's typing reaches the focused entry, character by character, with the editing keys (delete
// the last character, submit, put the keyboard away). The shell's own event handling hands its
// typing here; Pump serves a host that runs no shell (tests typing into a text entry).
class CShellKeyboard
{
public:
    // Takes the keyboard's show and hide reports and starts with the host's text input off.
    CShellKeyboard();
    ~CShellKeyboard();

    CShellKeyboard(const CShellKeyboard&) = delete;
    CShellKeyboard& operator=(const CShellKeyboard&) = delete;

    void OnHostText(const char* text);
    void OnHostTextKey(EHostTextKey key);

    // Hands the typing among the host's pending events to the focused entry; every other event
    // is dropped. False once quitting was asked for.
    bool Pump();
};
