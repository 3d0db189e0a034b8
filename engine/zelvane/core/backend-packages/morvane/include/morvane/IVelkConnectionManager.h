#pragma once

#include "morvane/CCoreUserId.h"

namespace Social
{
class ISession;
}

namespace Morvane
{
class ISocialNetworkConnectTracker;

// The network a sign-in goes through; the account network needs no social network.
enum SignInNetwork : int
{
    SignInNetwork_Facebook = 0,
    SignInNetwork_Ostrel = 3,
    SignInNetwork_None = 7,
    SignInNetwork_Kakao = 8,
    SignInNetwork_WeChat = 10,
    SignInNetwork_QQ = 11,
};

// Through which network and on which platform the player signed in; 6 is an unknown source.
enum SignInSource : int
{
    SignInSource_Unknown = 6,
};

// Signs the player in to the backend and keeps the session.
class IVelkConnectionManager
{
public:
    // Told of every state change and of the end of every connection attempt.
    class IVelkConnectionListener
    {
    public:
        enum EVelkConnectionState : int
        {
            Disconnected = 0,
            ConnectingOstrel = 1,
            ConnectedOstrel = 2,
            ConnectingOstrelFailed = 3,
            ConnectingSocialNetwork = 4,
            SocialSessionOpened = 5,
            ConnectedSocialNetwork = 6,
            SocialSignInCancelled = 7,
            SocialSignInFailed = 8,
            Disconnecting = 9,
            WrongPassword = 10,
        };

        struct SVelkConnectionResult
        {
            int mResult = 0; // 0 success, 1 cancelled, 2 wrong password, 3 failed
            SignInNetwork mSignInNetwork = SignInNetwork_Ostrel;
            CCoreUserId mCoreUserId = 0; // 0 on failure
            SignInSource mSignInSource = SignInSource_Unknown;
        };

        virtual ~IVelkConnectionListener() = default;
        virtual void OnConnectionStateChange(EVelkConnectionState state) = 0;
        virtual void OnConnectDone(SVelkConnectionResult& result) = 0;
    };

    virtual ~IVelkConnectionManager() = default;
    virtual void AddConnectionListener(IVelkConnectionListener* listener) = 0;
    virtual void RemoveConnectionListener(IVelkConnectionListener* listener) = 0;
    virtual void SetSocialNetworkConnectTracker(ISocialNetworkConnectTracker* tracker) = 0;
    virtual void RemoveSocialNetworkConnectTracker() = 0;
    virtual void Update() = 0;
    virtual void Connect(SignInNetwork network) = 0;
    virtual void Connect() = 0;
    virtual void DisconnectFromSocialNetwork() = 0;
    virtual void UnregisterFromSocialNetwork() = 0;
    virtual SignInNetwork GetSignInNetwork() const = 0;
    virtual Social::ISession* GetSession() = 0;
    virtual bool IsConnected() const = 0;
    virtual bool IsConnecting() const = 0;
    virtual void HandleUrl(const char* url) = 0;
    virtual void HandleGotFocus() = 0;
    virtual void HandleLostFocus() = 0;
    virtual void HandleWillTerminate() = 0;
};
} // namespace Morvane
