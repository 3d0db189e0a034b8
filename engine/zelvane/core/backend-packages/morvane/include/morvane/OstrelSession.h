#pragma once

// The account network's session: the account network needs no platform login, so the session
// opens and closes at once and offers nothing else.

#include "morvane/SocialSession.h"

#include <cstring>

namespace Ostrel
{
class CSession : public Social::ISession
{
public:
    void AddSessionListener(Social::ISessionListener* listener) override
    {
        if (listener != nullptr && mListeners.Find(listener) < 0)
            mListeners.PushBack(listener);
    }
    // The last listener takes the place of the removed one.
    void RemoveSessionListener(Social::ISessionListener* listener) override
    {
        const int index = mListeners.Find(listener);
        if (index < 0)
            return;
        mListeners[index] = mListeners[mListeners.GetSize() - 1];
        mListeners.RemoveAt(mListeners.GetSize() - 1);
    }
    void SetNetWorkConnectionData(const CVector<CPair<const char*, const char*>>&) override {}
    void Open(const char*, bool) override
    {
        mState = EState_Open;
        const Social::CSessionInfo info;
        const CVector<Social::ISessionListener*> listeners = mListeners;
        for (Social::ISessionListener* listener : listeners)
            listener->OnSessionOpen(this, info);
    }
    void Close(ECloseActionUser, ECloseActionCache) override
    {
        mState = EState_Closed;
        // The listeners stay registered: a later Open tells them again.
        const CVector<Social::ISessionListener*> listeners = mListeners;
        for (Social::ISessionListener* listener : listeners)
            listener->OnSessionClose(this);
    }
    void Poll() override {}
    Social::IDialog* GetDialog() override { return nullptr; }
    Social::IPosting* GetPosting() override { return nullptr; }
    Social::ICurrentUser* GetCurrentUser() override { return nullptr; }
    Social::IFriends* GetFriends() override { return nullptr; }
    Social::IInvitableFriends* GetInvitableFriends() override { return nullptr; }
    Social::IMessagePolling* GetMessagePolling() override { return nullptr; }
    Social::IPermission* GetPermission() override { return nullptr; }
    int GetState() override { return mState; }
    const Social::IAccessInfo* GetAccessInfo() const override { return nullptr; }
    const char* GetSdkVersion() override { return nullptr; }
    const char* GetSocialNetworkDescription() override { return "Ostrel"; }
    bool HandleUrl(const char*) override { return false; }
    void HandleAppGotFocus() override {}
    void HandleAppLostFocus() override {}
    void HandleAppWillTerminate() override {}

private:
    CVector<Social::ISessionListener*> mListeners;
    int mState = EState_Created;
};

// Makes account-network sessions; the session data is not needed.
class CSocialSessionFactory
{
public:
    static Social::ISession* Create(const Social::CSessionData&) { return new CSession(); }
};

// The constructor the sign-in code finds in the session registry: account-network sessions made
// from its own copy of the session data; the account network has no sign-in return URL.
class CSocialConstructor : public Social::ISocialConstructor
{
public:
    CSocialConstructor() { mData.mNetwork = 3; mData.mAccountNetwork = true; }
    explicit CSocialConstructor(const Social::CSessionData& data) : mData(data) {}
    Social::ISession* CreateSession() override { return CSocialSessionFactory::Create(mData); }
    bool IsValidUrl(const char*) override { return false; }

private:
    Social::CSessionData mData;
};
} // namespace Ostrel
