/*
 * Swaps a sign-in button and a forgot-password button depending on whether a text field is empty,
 * and adds helpers that blank a string and test for a working connection. Set supplies the
 * controls, Reset returns the pair to the empty-field look, and repeated Update calls compare the
 * field with signInShown, so visibility and fades change when the field turns from empty to filled
 * or back.
 */
#include "Ostrel/SignInFlows.h"

#include "Ostrel/Names.h"
#include "Ostrel/SceneObjectUtil.h"

#include "FlowLookup.h"

#include "core/CReachability.h"
#include "core/CSceneObjectAnimations.h"

namespace Ostrel
{
namespace SignInUtil
{
// The zeros go through a volatile pointer because plain writes to a buffer about to be dropped may
// be optimised away.
void Wipe(CString& text)
{
    if (text.mText != nullptr)
    {
        volatile char* bytes = text.mText;
        for (int i = 0; bytes[i] != 0; ++i)
        {
            bytes[i] = 0;
        }
    }
    text.Set(nullptr);
}

bool IsOnline(const SSystems* systems)
{
    return systems->socialAdapter != nullptr && systems->socialAdapter->IsConnected() &&
           Network::CReachability::IsInternetReachable();
}
} // namespace SignInUtil

void CSignInControls::Set(CComponentTextField* newField, CComponentButton* newSignIn, CComponentButton* newForgot)
{
    field = newField;
    signIn = newSignIn;
    forgotPassword = newForgot;
}

// Shows the empty-field look at once, with no fades; a filled field swaps the buttons again on the
// next Update.
void CSignInControls::Reset()
{
    if (signIn != nullptr)
    {
        ShowSceneObject(signIn->GetSceneObject(), false);
    }
    if (forgotPassword != nullptr)
    {
        ShowSceneObject(forgotPassword->GetSceneObject(), true);
        forgotPassword->SetEnabled(true);
    }
    signInShown = false;
}

void CSignInControls::Update()
{
    if (field == nullptr)
    {
        return;
    }
    const bool hasText = !FlowLookup::Empty(field->GetText());
    if (hasText)
    {
        if (!signInShown)
        {
            if (signIn != nullptr)
            {
                ShowSceneObject(signIn->GetSceneObject(), true);
                CSceneObjectAnimations::PlayForChildren(signIn->GetSceneObject(), AnimationNames::OnFadeIn, 0.0f);
            }
            if (forgotPassword != nullptr)
            {
                ShowSceneObject(forgotPassword->GetSceneObject(), false);
                forgotPassword->SetEnabled(false);
            }
            signInShown = true;
        }
        // Runs on each update with text, not just on the swap, because the text can turn valid or
        // invalid without becoming empty in between.
        FlowLookup::SetState(signIn, field->HasValidText() ? CComponentButton::ESaveButtonState_Enabled
                                                          : CComponentButton::ESaveButtonState_Disabled);
    }
    else if (signInShown)
    {
        if (signIn != nullptr)
        {
            ShowSceneObject(signIn->GetSceneObject(), false);
            CSceneObjectAnimations::PlayForChildren(signIn->GetSceneObject(), AnimationNames::OnFadeOut, 0.0f);
        }
        if (forgotPassword != nullptr)
        {
            ShowSceneObject(forgotPassword->GetSceneObject(), true);
            forgotPassword->SetEnabled(true);
        }
        signInShown = false;
    }
}
} // namespace Ostrel
