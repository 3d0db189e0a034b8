/*
 * Gives every account-result callback declared here an empty body, so a derived listener writes
 * only the ones it needs. The class holds no state, and each call returns without reading its
 * arguments. SocialManager builds on it this way, replacing just the two callbacks at the end.
 */
#pragma once

#include "morvane/OstrelAccounts.h"

namespace BrantisBackend::ListenerProxy
{
// An account-manager listener that ignores every result; a listener that cares for a few derives
// from it and overrides those.
class CVoidOstrelAccountManagerListener : public Morvane::IOstrelAccountManagerListener
{
public:
    // The override keyword makes a signature changed in the interface a compile error here,
    // instead of leaving a callback that is silently never called.
    void OnUpdateUserNameSuccess(const Morvane::IOstrelAccount&) override {}
    void OnUpdateUserNameFailure(const Morvane::IOstrelAccount&, const char*, EUpdateUserNameError) override
    {
    }
    void OnUpdateUserEmailSuccess(const Morvane::IOstrelAccount&) override {}
    void OnUpdateUserEmailFailure(const Morvane::IOstrelAccount&, const char*, EUpdateUserEmailError) override
    {
    }
    void OnUpdateSelectableAvatarSuccess(const Morvane::IOstrelAccount&) override {}
    void OnUpdateSelectableAvatarFailure(const Morvane::IOstrelAccount&, const char*,
                                         EUpdateSelectableAvatarError) override
    {
    }
    void OnUpdatePasswordSuccess(const Morvane::IOstrelAccount&) override {}
    void OnUpdatePasswordFailure(const Morvane::IOstrelAccount&, const char*, EUpdatePasswordError) override
    {
    }
    void OnUpdateEmailAndPasswordSuccess(const Morvane::IOstrelAccount&) override {}
    // Takes two strings before the error where the single-field updates take one; an override in a
    // derived class must match that.
    void OnUpdateEmailAndPasswordFailure(const Morvane::IOstrelAccount&, const char*, const char*,
                                         EUpdateEmailAndPasswordError) override
    {
    }
    void OnRequestSelectableAvatarsSuccess(const CVector<Morvane::SOstrelAvatar>&) override {}
    void OnRequestSelectableAvatarsFailure() override {}
    void OnRequestSendRetreivePasswordEmailSuccess() override {}
    void OnRequestSendRetreivePasswordEmailFailure(ESendRetreivePasswordEmailError) override {}
    void OnMergeAccountsSuccess(const char*, Morvane::CCoreUserId) override {}
    // Ends in Failed, not Failure, and the error comes first here.
    void OnMergeAccountsFailed(EMergeAccountsError, const char*, Morvane::CCoreUserId) override {}
    void OnValidateEmailAndPasswordSuccess(const char*, Morvane::CCoreUserId) override {}
    void OnValidateEmailAndPasswordFailure(EValidateEmailAndPasswordError) override {}
    void OnCheckAccountStatusSuccess(ECheckAccountStatusResult, const char*, const char*, const char*,
                                     Morvane::CCoreUserId) override
    {
    }
    void OnCheckAccountStatusFailure(ECheckAccountStatusError) override {}
    // The flag carries the answer, so false is a successful reply too, distinct from the failure
    // callback.
    void OnIsOstrelBasicsEnabledSuccess(bool) override {}
    // Brings no reason; SocialManager also leaves it empty, so a failed query does not change its
    // mOstrelEnabled.
    void OnIsOstrelBasicsEnabledFailure() override {}
};
} // namespace BrantisBackend::ListenerProxy
