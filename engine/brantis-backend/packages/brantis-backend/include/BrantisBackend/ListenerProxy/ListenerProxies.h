/*
 * Turns one incoming callback into a series of direct calls, made on the caller's stack in joining
 * order. Proxies come in pairs: an abstract interface that adds joining and leaving to a listener
 * interface, and a concrete class whose callbacks dispatch over its own list (the collaboration
 * proxy has two). No event is kept, so a listener has to join before the events it needs. The
 * lists hold bare pointers and take no lock: a listener has to leave before it is destroyed, and
 * joining, leaving and callbacks belong on one thread.
 */
#pragma once

// The fan-out proxies: each is the one listener a library object is given, and passes every call
// on, unchanged, to all the listeners that joined it (CListenerList's rules).

#include "BrantisBackend/ListenerProxy/ListenerList.h"
#include "core/IPushNotificationSystem.h"
#include "morvane/CAbSystem.h"
#include "morvane/IVelkConnectionManager.h"
#include "morvane/AppMessageManager.h"
#include "morvane/OstrelAccounts.h"
#include "morvane/ProductManager.h"
#include "morvane/SocialUserManager.h"
#include "morvane/VirtualCurrencyManager.h"
#include "tessun/Tessun.h"
#include "tessun/booster/BoosterManager.h"
#include "tessun/collaboration/CollaborationManager.h"
#include "tessun/services/MessageServices.h"
#include "tessun/starlevel/StarLevelManager.h"
#include "tessun/starlevel/UserProgression.h"

namespace BrantisBackend::ListenerProxy
{
// The product manager's refreshed package lists.
class IProductListRefreshListenerProxy : public Morvane::IProductListRefreshListener
{
public:
    // Joining is part of the interface, so wiring code can hold this type and never see the
    // concrete class. The proxy is itself a listener and could join another proxy, but it must not
    // join its own list: each dispatch starts a fresh record of the listeners called, so it would
    // call itself without end.
    virtual void AddListener(Morvane::IProductListRefreshListener* listener) = 0;
    // Has to be called before the listener is destroyed, because the list keeps the bare pointer
    // and the next dispatch would call through it. Removing null or a listener that never joined
    // changes nothing.
    virtual void RemoveListener(Morvane::IProductListRefreshListener* listener) = 0;
};

class ProductListRefreshListenerProxy : public IProductListRefreshListenerProxy
{
public:
    void OnProductListRefreshComplete(bool success) override
    {
        // Capturing by reference works because Dispatch runs the lambda before it returns and
        // never stores it. With A, B and C joined, if A removes itself during its call, the list
        // shrinks to B, C; the next search picks B as the first one not called yet, so B and C
        // still hear this refresh.
        mListeners.Dispatch([&](Morvane::IProductListRefreshListener& l) { l.OnProductListRefreshComplete(success); });
    }
    // Joining is not counted: a listener added twice is held once, and a single RemoveListener
    // takes it out. Two pieces of code that register the same object therefore share one
    // membership.
    void AddListener(Morvane::IProductListRefreshListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(Morvane::IProductListRefreshListener* listener) override { mListeners.Remove(listener); }

    // How many listeners joined; for checking the wiring.
    int GetListenerCount() const { return mListeners.GetSize(); }
private:
    // Destroying the proxy drops these pointers and leaves the listeners alive. Dispatch reads the
    // list again after each call, so a listener must not destroy the proxy from inside a callback.
    CListenerList<Morvane::IProductListRefreshListener> mListeners;
};

// The product manager's finished purchases.
class IPurchaseListenerProxy : public Morvane::IPurchaseListener
{
public:
    virtual void AddListener(Morvane::IPurchaseListener* listener) = 0;
    virtual void RemoveListener(Morvane::IPurchaseListener* listener) = 0;
};

class PurchaseListenerProxy : public IPurchaseListenerProxy
{
public:
    // Listeners get a reference to the same result, not a copy, and the proxy promises nothing
    // about it after the call; a listener that needs it later has to copy what it uses. With no
    // listener joined, the first search finds nothing and the report ends here.
    void OnPurchaseComplete(const SPurchaseResult& result) override
    {
        mListeners.Dispatch([&](Morvane::IPurchaseListener& l) { l.OnPurchaseComplete(result); });
    }
    // A listener that is present already is not appended again, so a purchase reaches it once even
    // if it was wired twice, and it keeps the place of its first joining.
    void AddListener(Morvane::IPurchaseListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(Morvane::IPurchaseListener* listener) override { mListeners.Remove(listener); }

    // How many listeners joined; for checking the wiring.
    int GetListenerCount() const { return mListeners.GetSize(); }
private:
    CListenerList<Morvane::IPurchaseListener> mListeners;
};

// Offline virtual-currency transactions. Nothing reports into it in this system (the product manager
// hands them to the virtual-currency manager directly); its listeners work without a call.
class IVirtualCurrencyOfflineTransactionHandlerProxy : public Morvane::IVirtualCurrencyOfflineTransactionHandler
{
public:
    virtual void AddListener(Morvane::IVirtualCurrencyOfflineTransactionHandler* listener) = 0;
    virtual void RemoveListener(Morvane::IVirtualCurrencyOfflineTransactionHandler* listener) = 0;
};

class VirtualCurrencyOfflineTransactionHandlerProxy : public IVirtualCurrencyOfflineTransactionHandlerProxy
{
public:
    // The delta is passed on with its sign. With two listeners joined, a delta of -50 reaches both
    // as -50; it is neither split nor summed, so two listeners that each booked it would book -100
    // between them.
    void AddSoftCurrencyOfflineDelta(int delta, const char* details, Morvane::TransactionType type,
                                     int subType) override
    {
        mListeners.Dispatch([&](Morvane::IVirtualCurrencyOfflineTransactionHandler& l)
                            { l.AddSoftCurrencyOfflineDelta(delta, details, type, subType); });
    }
    // The sub type is a TransactionSubType here but a plain int in the soft-currency call. details
    // and txnRef are neighbouring text pointers, so swapping them in the forwarding call would
    // still compile; keep the order of the signature.
    void AddHardCurrencyOfflineSpend(int amount, const char* details, const char* txnRef,
                                     Morvane::TransactionType type, Morvane::TransactionSubType subType) override
    {
        mListeners.Dispatch([&](Morvane::IVirtualCurrencyOfflineTransactionHandler& l)
                            { l.AddHardCurrencyOfflineSpend(amount, details, txnRef, type, subType); });
    }
    void AddListener(Morvane::IVirtualCurrencyOfflineTransactionHandler* listener) override
    {
        mListeners.Add(listener);
    }
    void RemoveListener(Morvane::IVirtualCurrencyOfflineTransactionHandler* listener) override
    {
        mListeners.Remove(listener);
    }

    // How many listeners joined; for checking the wiring.
    int GetListenerCount() const { return mListeners.GetSize(); }
private:
    CListenerList<Morvane::IVirtualCurrencyOfflineTransactionHandler> mListeners;
};

// The virtual-currency manager's balances and payouts.
class IVirtualCurrencyManagerListenerProxy : public Morvane::IVirtualCurrencyManagerListener
{
public:
    virtual void AddListener(Morvane::IVirtualCurrencyManagerListener* listener) = 0;
    virtual void RemoveListener(Morvane::IVirtualCurrencyManagerListener* listener) = 0;
};

class VirtualCurrencyManagerListenerProxy : public IVirtualCurrencyManagerListenerProxy
{
public:
    // Both balances are plain ints, hard currency first, so the compiler does not notice a swap. A
    // refresh with 20 hard and 500 soft has to arrive as (20, 500) at each listener.
    void OnRefreshBalanceSuccess(int hardCurrency, int softCurrency) override
    {
        mListeners.Dispatch([&](Morvane::IVirtualCurrencyManagerListener& l)
                            { l.OnRefreshBalanceSuccess(hardCurrency, softCurrency); });
    }
    // Carries no balance, and the proxy remembers none, so a listener that goes on showing a
    // balance after a failure has to keep the last one it received itself.
    void OnRefreshBalanceFailed() override
    {
        mListeners.Dispatch([&](Morvane::IVirtualCurrencyManagerListener& l) { l.OnRefreshBalanceFailed(); });
    }
    // Passes neither the amount paid out nor the resulting balance; a listener that needs the new
    // figures gets them from a later OnRefreshBalanceSuccess.
    void OnPayoutSoftCurrencyComplete() override
    {
        mListeners.Dispatch([&](Morvane::IVirtualCurrencyManagerListener& l) { l.OnPayoutSoftCurrencyComplete(); });
    }
    void AddListener(Morvane::IVirtualCurrencyManagerListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(Morvane::IVirtualCurrencyManagerListener* listener) override { mListeners.Remove(listener); }

    // How many listeners joined; for checking the wiring.
    int GetListenerCount() const { return mListeners.GetSize(); }
private:
    CListenerList<Morvane::IVirtualCurrencyManagerListener> mListeners;
};

// The app social user manager's reports.
class ISocialUserManagerListenerProxy : public Morvane::ISocialUserManagerListener
{
public:
    virtual void AddListener(Morvane::ISocialUserManagerListener* listener) = 0;
    virtual void RemoveListener(Morvane::ISocialUserManagerListener* listener) = 0;
};

// Picture callbacks exist in two forms, with and without a CPictureSize, and each is relayed in
// the form in which it came. The proxy does not translate one into the other, so a listener that
// cares about both has to handle both overloads.
class SocialUserManagerListenerProxy : public ISocialUserManagerListenerProxy
{
public:
    void OnRefreshCompleted(const SRefreshStatus& status) override
    {
        mListeners.Dispatch([&](Morvane::ISocialUserManagerListener& l) { l.OnRefreshCompleted(status); });
    }
    // The proxy does not know who asked: each joined listener gets each response, so a listener
    // that waits for its own request has to recognise it from the response.
    void OnRequestUsersCompleted(const SRequestUsersResponse& response) override
    {
        mListeners.Dispatch([&](Morvane::ISocialUserManagerListener& l)
                            { l.OnRequestUsersCompleted(response); });
    }
    void OnUserPictureAvailable(Morvane::CUserId user, const Morvane::CAppSocialUser& record) override
    {
        mListeners.Dispatch([&](Morvane::ISocialUserManagerListener& l)
                            { l.OnUserPictureAvailable(user, record); });
    }
    void OnUserPictureLoadFailed(Morvane::CUserId user, Morvane::ERequestPictureError error) override
    {
        mListeners.Dispatch([&](Morvane::ISocialUserManagerListener& l)
                            { l.OnUserPictureLoadFailed(user, error); });
    }
    // The overload is chosen by the argument list alone. Dropping size from the call in the lambda
    // would still compile and would quietly reach the listeners' two-argument overload instead.
    void OnUserPictureAvailable(Morvane::CUserId user, const Morvane::CAppSocialUser& record,
                                const Morvane::CPictureSize& size) override
    {
        mListeners.Dispatch([&](Morvane::ISocialUserManagerListener& l)
                            { l.OnUserPictureAvailable(user, record, size); });
    }
    // The size stands between user and error here, so the error stays the last argument in both
    // failure overloads.
    void OnUserPictureLoadFailed(Morvane::CUserId user, const Morvane::CPictureSize& size,
                                 Morvane::ERequestPictureError error) override
    {
        mListeners.Dispatch([&](Morvane::ISocialUserManagerListener& l)
                            { l.OnUserPictureLoadFailed(user, size, error); });
    }
    void AddListener(Morvane::ISocialUserManagerListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(Morvane::ISocialUserManagerListener* listener) override
    {
        mListeners.Remove(listener);
    }

    // How many listeners joined; for checking the wiring.
    int GetListenerCount() const { return mListeners.GetSize(); }
private:
    CListenerList<Morvane::ISocialUserManagerListener> mListeners;
};

// The connection manager's state changes and connection results.
using IVelkConnectionListener = Morvane::IVelkConnectionManager::IVelkConnectionListener;

class IVelkConnectionListenerProxy : public IVelkConnectionListener
{
public:
    virtual void AddListener(IVelkConnectionListener* listener) = 0;
    virtual void RemoveListener(IVelkConnectionListener* listener) = 0;
};

class VelkConnectionListenerProxy : public IVelkConnectionListenerProxy
{
public:
    // A listener that causes another state change from inside its call starts a nested dispatch
    // with its own record of called listeners. With A and B joined, if A answers state 1 by
    // causing state 2 at once, the order is A(1), A(2), B(2), B(1), so B hears the older state
    // last. A listener that relies on the order of states depends on the others not doing this.
    void OnConnectionStateChange(EVelkConnectionState state) override
    {
        mListeners.Dispatch([&](IVelkConnectionListener& l) { l.OnConnectionStateChange(state); });
    }
    // The result is a non-const reference, and one object goes round all listeners. What one
    // listener changes in it is seen by those that joined later and, after the dispatch, by the
    // caller, so here the joining order can affect the outcome. Taking a copy in the lambda would
    // cut off that way back.
    void OnConnectDone(SVelkConnectionResult& result) override
    {
        mListeners.Dispatch([&](IVelkConnectionListener& l) { l.OnConnectDone(result); });
    }
    void AddListener(IVelkConnectionListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(IVelkConnectionListener* listener) override { mListeners.Remove(listener); }

    // How many listeners joined; for checking the wiring.
    int GetListenerCount() const { return mListeners.GetSize(); }
private:
    CListenerList<IVelkConnectionListener> mListeners;
};

// The platform push system's device token and received notifications.
class IPushNotificationListenerProxy : public IPushNotificationSystemCallback
{
public:
    virtual void AddListener(IPushNotificationSystemCallback* listener) = 0;
    virtual void RemoveListener(IPushNotificationSystemCallback* listener) = 0;
};

class PushNotificationListenerProxy : public IPushNotificationListenerProxy
{
public:
    // The id is not stored, so a listener that joins after the registration is not told it by the
    // proxy. Listeners that need it have to join before the push system reports.
    void OnDeviceIdRegistered(const char* deviceId) override
    {
        mListeners.Dispatch([&](IPushNotificationSystemCallback& l) { l.OnDeviceIdRegistered(deviceId); });
    }
    // A notification is broadcast, not consumed: the callback returns nothing, so a listener can't
    // mark it as handled and stop it from reaching the next one. If two listeners react to the
    // same kind of notification, both reactions happen.
    void OnPushNotificationReceived(const SPushNotification& notification) override
    {
        mListeners.Dispatch([&](IPushNotificationSystemCallback& l)
                            { l.OnPushNotificationReceived(notification); });
    }
    void AddListener(IPushNotificationSystemCallback* listener) override { mListeners.Add(listener); }
    void RemoveListener(IPushNotificationSystemCallback* listener) override { mListeners.Remove(listener); }

    // How many listeners joined; for checking the wiring.
    int GetListenerCount() const { return mListeners.GetSize(); }
private:
    CListenerList<IPushNotificationSystemCallback> mListeners;
};

// The A/B test manager's end of a synchronisation.
class IAbTestManagerListenerProxy : public Morvane::IAbTestManagerListener
{
public:
    virtual void AddListener(Morvane::IAbTestManagerListener* listener) = 0;
    virtual void RemoveListener(Morvane::IAbTestManagerListener* listener) = 0;
};

class AbTestManagerListenerProxy : public IAbTestManagerListenerProxy
{
public:
    // No result comes with the call, so a listener learns only that the synchronisation ended and
    // has to read anything further from elsewhere.
    void OnSyncComplete() override
    {
        // There is no argument to pass on, so the lambda captures nothing; the bare [] makes the
        // compiler reject any accidental use of a local or a member.
        mListeners.Dispatch([](Morvane::IAbTestManagerListener& l) { l.OnSyncComplete(); });
    }
    void AddListener(Morvane::IAbTestManagerListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(Morvane::IAbTestManagerListener* listener) override { mListeners.Remove(listener); }

    // How many listeners joined; for checking the wiring.
    int GetListenerCount() const { return mListeners.GetSize(); }
private:
    CListenerList<Morvane::IAbTestManagerListener> mListeners;
};

// The user progression manager's passed users and progression answers.
class IStarLevelUserProgressionManagerListenerProxy : public Tessun::IStarLevelUserProgressionManagerListener
{
public:
    virtual void AddListener(Tessun::IStarLevelUserProgressionManagerListener* listener) = 0;
    virtual void RemoveListener(Tessun::IStarLevelUserProgressionManagerListener* listener) = 0;
};

class StarLevelUserProgressionManagerListenerProxy : public IStarLevelUserProgressionManagerListenerProxy
{
public:
    // The whole vector goes to each listener in one call, and an empty one is passed on as well,
    // so a listener must not assume a first element. All of them read the same vector, which
    // therefore has to stay unchanged until the dispatch ends.
    void OnUsersPassed(const CVector<Tessun::CUserProgression>& users) override
    {
        mListeners.Dispatch([&](Tessun::IStarLevelUserProgressionManagerListener& l)
                            { l.OnUsersPassed(users); });
    }
    // The local user's progression and the friends' come as separate arguments and are not merged
    // here, so a listener that builds one ranking has to add local to friends itself.
    void OnGetUserProgression(const Tessun::CUserProgression& local,
                              const CVector<Tessun::CUserProgression>& friends) override
    {
        mListeners.Dispatch([&](Tessun::IStarLevelUserProgressionManagerListener& l)
                            { l.OnGetUserProgression(local, friends); });
    }
    // Has no argument, so a listener with several requests under way can't tell from this call
    // which of them failed.
    void OnGetUserProgressionError() override
    {
        mListeners.Dispatch([](Tessun::IStarLevelUserProgressionManagerListener& l)
                            { l.OnGetUserProgressionError(); });
    }
    void AddListener(Tessun::IStarLevelUserProgressionManagerListener* listener) override
    {
        mListeners.Add(listener);
    }
    void RemoveListener(Tessun::IStarLevelUserProgressionManagerListener* listener) override
    {
        mListeners.Remove(listener);
    }

    // How many listeners joined; for checking the wiring.
    int GetListenerCount() const { return mListeners.GetSize(); }
private:
    CListenerList<Tessun::IStarLevelUserProgressionManagerListener> mListeners;
};

// The game-services core's connection state and version check.
class ITessunListenerProxy : public Tessun::ITessunListener
{
public:
    virtual void AddListener(Tessun::ITessunListener* listener) = 0;
    virtual void RemoveListener(Tessun::ITessunListener* listener) = 0;
};

class TessunListenerProxy : public ITessunListenerProxy
{
public:
    void OnConnectionStateChanged(Tessun::EConnectionState state) override
    {
        mListeners.Dispatch([&](Tessun::ITessunListener& l) { l.OnConnectionStateChanged(state); });
    }
    // A listener that joins between this call and OnVersionCheckFinished gets the finish without
    // the start, so its finish handling must not depend on having seen the start.
    void OnVersionCheckStarted() override
    {
        mListeners.Dispatch([](Tessun::ITessunListener& l) { l.OnVersionCheckStarted(); });
    }
    // Two neighbouring bools, the available version first and the required update second; a swap
    // would compile and change the meaning. The proxy does not check that they fit together, so
    // (false, true) is relayed just as (true, true) is.
    void OnVersionCheckFinished(bool newVersionAvailable, bool updateRequired) override
    {
        mListeners.Dispatch([&](Tessun::ITessunListener& l)
                            { l.OnVersionCheckFinished(newVersionAvailable, updateRequired); });
    }
    void AddListener(Tessun::ITessunListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(Tessun::ITessunListener* listener) override { mListeners.Remove(listener); }

    // How many listeners joined; for checking the wiring.
    int GetListenerCount() const { return mListeners.GetSize(); }
private:
    CListenerList<Tessun::ITessunListener> mListeners;
};

// The account manager's results.
class IOstrelAccountManagerListenerProxy : public Morvane::IOstrelAccountManagerListener
{
public:
    virtual void AddListener(Morvane::IOstrelAccountManagerListener* listener) = 0;
    virtual void RemoveListener(Morvane::IOstrelAccountManagerListener* listener) = 0;
};

// Results arrive as pairs of callbacks, one for success and one for failure. The proxy keeps no
// record of open requests and does not link an answer to whoever asked, so a listener that waits
// for an answer has to handle both halves of the pair, and it also hears answers to requests made
// by others.
class OstrelAccountManagerListenerProxy : public IOstrelAccountManagerListenerProxy
{
public:
    void OnUpdateUserNameSuccess(const Morvane::IOstrelAccount& account) override
    {
        mListeners.Dispatch([&](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnUpdateUserNameSuccess(account); });
    }
    // The name is passed beside the account only on failure; the success callback hands over just
    // the account, so there a listener has to take the user name from that.
    void OnUpdateUserNameFailure(const Morvane::IOstrelAccount& account, const char* name,
                                 EUpdateUserNameError error) override
    {
        mListeners.Dispatch([&](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnUpdateUserNameFailure(account, name, error); });
    }
    void OnUpdateUserEmailSuccess(const Morvane::IOstrelAccount& account) override
    {
        mListeners.Dispatch([&](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnUpdateUserEmailSuccess(account); });
    }
    void OnUpdateUserEmailFailure(const Morvane::IOstrelAccount& account, const char* email,
                                  EUpdateUserEmailError error) override
    {
        mListeners.Dispatch([&](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnUpdateUserEmailFailure(account, email, error); });
    }
    void OnUpdateSelectableAvatarSuccess(const Morvane::IOstrelAccount& account) override
    {
        mListeners.Dispatch([&](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnUpdateSelectableAvatarSuccess(account); });
    }
    void OnUpdateSelectableAvatarFailure(const Morvane::IOstrelAccount& account, const char* url,
                                         EUpdateSelectableAvatarError error) override
    {
        mListeners.Dispatch([&](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnUpdateSelectableAvatarFailure(account, url, error); });
    }
    void OnUpdatePasswordSuccess(const Morvane::IOstrelAccount& account) override
    {
        mListeners.Dispatch([&](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnUpdatePasswordSuccess(account); });
    }
    // The proxy keeps nothing of the password: the lambda refers to the parameter only while the
    // dispatch runs. Each joined listener receives the pointer, though, so joining this proxy
    // means being handed that text.
    void OnUpdatePasswordFailure(const Morvane::IOstrelAccount& account, const char* newPassword,
                                 EUpdatePasswordError error) override
    {
        mListeners.Dispatch([&](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnUpdatePasswordFailure(account, newPassword, error); });
    }
    void OnUpdateEmailAndPasswordSuccess(const Morvane::IOstrelAccount& account) override
    {
        mListeners.Dispatch([&](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnUpdateEmailAndPasswordSuccess(account); });
    }
    // email and newPassword have the same type and stand side by side, so exchanging them here
    // would compile and give listeners the password where they expect the address.
    void OnUpdateEmailAndPasswordFailure(const Morvane::IOstrelAccount& account, const char* email,
                                         const char* newPassword, EUpdateEmailAndPasswordError error) override
    {
        mListeners.Dispatch([&](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnUpdateEmailAndPasswordFailure(account, email, newPassword, error); });
    }
    // An empty list of avatars still arrives as a success. A listener has to treat "no avatars"
    // apart from OnRequestSelectableAvatarsFailure, which is a callback of its own.
    void OnRequestSelectableAvatarsSuccess(const CVector<Morvane::SOstrelAvatar>& avatars) override
    {
        mListeners.Dispatch([&](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnRequestSelectableAvatarsSuccess(avatars); });
    }
    void OnRequestSelectableAvatarsFailure() override
    {
        mListeners.Dispatch([](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnRequestSelectableAvatarsFailure(); });
    }
    // The spelling "Retreive" belongs to the listener interface. Because of override, correcting
    // it only here would not compile; the name has to change in the interface and in all its
    // listeners together.
    void OnRequestSendRetreivePasswordEmailSuccess() override
    {
        mListeners.Dispatch([](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnRequestSendRetreivePasswordEmailSuccess(); });
    }
    void OnRequestSendRetreivePasswordEmailFailure(ESendRetreivePasswordEmailError error) override
    {
        mListeners.Dispatch([&](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnRequestSendRetreivePasswordEmailFailure(error); });
    }
    void OnMergeAccountsSuccess(const char* email, Morvane::CCoreUserId coreUserId) override
    {
        mListeners.Dispatch([&](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnMergeAccountsSuccess(email, coreUserId); });
    }
    // The error comes first here, whereas the update failures above pass it last. The other two
    // arguments keep the order they have in OnMergeAccountsSuccess.
    void OnMergeAccountsFailed(EMergeAccountsError error, const char* email,
                               Morvane::CCoreUserId coreUserId) override
    {
        mListeners.Dispatch([&](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnMergeAccountsFailed(error, email, coreUserId); });
    }
    void OnValidateEmailAndPasswordSuccess(const char* userName, Morvane::CCoreUserId coreUserId) override
    {
        mListeners.Dispatch([&](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnValidateEmailAndPasswordSuccess(userName, coreUserId); });
    }
    void OnValidateEmailAndPasswordFailure(EValidateEmailAndPasswordError error) override
    {
        mListeners.Dispatch([&](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnValidateEmailAndPasswordFailure(error); });
    }
    // Success still carries a result value, so a listener has to look at result to learn the
    // outcome and not take the callback itself as the answer. Three text pointers follow in the
    // order name, picture, email, which the compiler can't check.
    void OnCheckAccountStatusSuccess(ECheckAccountStatusResult result, const char* name, const char* picture,
                                     const char* email, Morvane::CCoreUserId coreUserId) override
    {
        mListeners.Dispatch([&](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnCheckAccountStatusSuccess(result, name, picture, email, coreUserId); });
    }
    void OnCheckAccountStatusFailure(ECheckAccountStatusError error) override
    {
        mListeners.Dispatch([&](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnCheckAccountStatusFailure(error); });
    }
    // Success with enabled = false is an answer, namely that the feature is off;
    // OnIsOstrelBasicsEnabledFailure gives no value at all. A listener that treats the two alike
    // loses that difference.
    void OnIsOstrelBasicsEnabledSuccess(bool enabled) override
    {
        mListeners.Dispatch([&](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnIsOstrelBasicsEnabledSuccess(enabled); });
    }
    void OnIsOstrelBasicsEnabledFailure() override
    {
        mListeners.Dispatch([](Morvane::IOstrelAccountManagerListener& l)
                            { l.OnIsOstrelBasicsEnabledFailure(); });
    }
    void AddListener(Morvane::IOstrelAccountManagerListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(Morvane::IOstrelAccountManagerListener* listener) override
    {
        mListeners.Remove(listener);
    }

    // How many listeners joined; for checking the wiring.
    int GetListenerCount() const { return mListeners.GetSize(); }
private:
    CListenerList<Morvane::IOstrelAccountManagerListener> mListeners;
};

// Another account became active, or the active one's core user id changed.
class IOstrelAccountChangeListenerProxy : public Morvane::IOstrelAccountChangeListener
{
public:
    virtual void AddListener(Morvane::IOstrelAccountChangeListener* listener) = 0;
    virtual void RemoveListener(Morvane::IOstrelAccountChangeListener* listener) = 0;
};

class OstrelAccountChangeListenerProxy : public IOstrelAccountChangeListenerProxy
{
public:
    // The old account is a pointer where the new one is a reference. It is passed on untested, so
    // a null goes through to each listener, which has to check it before use. Both accounts are
    // the caller's objects and are not copied for the listeners.
    void OnOstrelAccountChanged(const Morvane::IOstrelAccount& newAccount,
                                const Morvane::IOstrelAccount* oldAccount,
                                EOstrelAccountChangeAction action) override
    {
        mListeners.Dispatch([&](Morvane::IOstrelAccountChangeListener& l)
                            { l.OnOstrelAccountChanged(newAccount, oldAccount, action); });
    }
    // Joins only the account changes. An object that also wants the results of account requests
    // has to join the OstrelAccountManagerListenerProxy separately, as the two proxies share no
    // list.
    void AddListener(Morvane::IOstrelAccountChangeListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(Morvane::IOstrelAccountChangeListener* listener) override
    {
        mListeners.Remove(listener);
    }

    // How many listeners joined; for checking the wiring.
    int GetListenerCount() const { return mListeners.GetSize(); }
private:
    CListenerList<Morvane::IOstrelAccountChangeListener> mListeners;
};

// The star-level manager's unlocked levels, beaten users and synchronisation events.
class IStarLevelManagerListenerProxy : public Tessun::IStarLevelManagerListener
{
public:
    virtual void AddListener(Tessun::IStarLevelManagerListener* listener) = 0;
    virtual void RemoveListener(Tessun::IStarLevelManagerListener* listener) = 0;
};

class StarLevelManagerListenerProxy : public IStarLevelManagerListenerProxy
{
public:
    void OnLevelUnlocked(const Tessun::CStarLevel& level) override
    {
        mListeners.Dispatch([&](Tessun::IStarLevelManagerListener& l) { l.OnLevelUnlocked(level); });
    }
    // One call covers one level and all users in the vector: for level 12 with three beaten users,
    // each listener is called once with three ids, not three times. An empty vector is relayed
    // too.
    void OnUsersBeaten(int levelId, const CVector<Morvane::CCoreUserId>& users) override
    {
        mListeners.Dispatch([&](Tessun::IStarLevelManagerListener& l) { l.OnUsersBeaten(levelId, users); });
    }
    // The event value is not interpreted, so a listener gets each one and has to ignore those it
    // has no use for.
    void OnStarLevelSynchronizationEvent(ESynchronizationEvent event) override
    {
        mListeners.Dispatch([&](Tessun::IStarLevelManagerListener& l)
                            { l.OnStarLevelSynchronizationEvent(event); });
    }
    // Joining order is calling order. If one listener prepares data that another reads in the same
    // callback, the first has to join earlier; leaving and joining again moves a listener to the
    // end.
    void AddListener(Tessun::IStarLevelManagerListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(Tessun::IStarLevelManagerListener* listener) override { mListeners.Remove(listener); }

    // How many listeners joined; for checking the wiring.
    int GetListenerCount() const { return mListeners.GetSize(); }
private:
    CListenerList<Tessun::IStarLevelManagerListener> mListeners;
};

// The booster manager's unlocked boosters.
class IBoosterManagerListenerProxy : public Tessun::IBoosterManagerListener
{
public:
    virtual void AddListener(Tessun::IBoosterManagerListener* listener) = 0;
    virtual void RemoveListener(Tessun::IBoosterManagerListener* listener) = 0;
};

class BoosterManagerListenerProxy : public IBoosterManagerListenerProxy
{
public:
    // The booster is lent by reference for the length of the call; a listener that wants to show
    // it later has to copy what it needs.
    void OnBoosterUnlocked(const Tessun::AppBoosterDto& booster) override
    {
        mListeners.Dispatch([&](Tessun::IBoosterManagerListener& l) { l.OnBoosterUnlocked(booster); });
    }
    void AddListener(Tessun::IBoosterManagerListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(Tessun::IBoosterManagerListener* listener) override { mListeners.Remove(listener); }

    // How many listeners joined; for checking the wiring.
    int GetListenerCount() const { return mListeners.GetSize(); }
private:
    CListenerList<Tessun::IBoosterManagerListener> mListeners;
};

// The social life service's flows.
class ILifeManagerListenerProxy : public Tessun::ILifeServiceListener
{
public:
    virtual void AddListener(Tessun::ILifeServiceListener* listener) = 0;
    virtual void RemoveListener(Tessun::ILifeServiceListener* listener) = 0;
};

class LifeManagerListenerProxy : public ILifeManagerListenerProxy
{
public:
    // Flows are not tracked here. A listener that leaves after this call never gets the matching
    // finish, so anything it opened at the start, such as a waiting state, it has to close itself
    // when leaving.
    void OnLifeServiceFlowStarted() override
    {
        mListeners.Dispatch([&](Tessun::ILifeServiceListener& l) { l.OnLifeServiceFlowStarted(); });
    }
    // Result and error travel together in one callback; there is no separate failure call, so a
    // listener has to examine them to tell how the flow ended.
    void OnLifeServiceFlowFinished(const SResult& result, Social::EErrorCode error) override
    {
        mListeners.Dispatch([&](Tessun::ILifeServiceListener& l) { l.OnLifeServiceFlowFinished(result, error); });
    }
    void AddListener(Tessun::ILifeServiceListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(Tessun::ILifeServiceListener* listener) override { mListeners.Remove(listener); }

    // How many listeners joined; for checking the wiring.
    int GetListenerCount() const { return mListeners.GetSize(); }
private:
    CListenerList<Tessun::ILifeServiceListener> mListeners;
};

// The collaboration manager's unlocks and synchronisations (its listeners) and the social
// collaboration service's flows (its flow listeners), in two lists.
class ICollaborationManagerListenerProxy : public Tessun::ICollaborationManagerListener,
                                           public Tessun::ICollaborationServiceListener
{
public:
    virtual void AddListener(Tessun::ICollaborationManagerListener* listener) = 0;
    virtual void RemoveListener(Tessun::ICollaborationManagerListener* listener) = 0;
    // Has a name of its own because an object can be both kinds of listener, as this proxy is.
    // With two overloads of AddListener, passing such an object would be ambiguous.
    virtual void AddFlowListener(Tessun::ICollaborationServiceListener* listener) = 0;
    virtual void RemoveFlowListener(Tessun::ICollaborationServiceListener* listener) = 0;
};

// One object serves two sources, since it can be given as ICollaborationManagerListener and as
// ICollaborationServiceListener. Each callback uses the list of the interface it comes from, so a
// listener that implements both has to join both lists, and leave both before it is destroyed.
class CollaborationManagerListenerProxy : public ICollaborationManagerListenerProxy
{
public:
    void OnCollaborationUnlocked(const Tessun::CCollaborationContainer& container) override
    {
        mListeners.Dispatch([&](Tessun::ICollaborationManagerListener& l) { l.OnCollaborationUnlocked(container); });
    }
    void OnCollaborationSynchronizationEvent(ESynchronizationEvent event) override
    {
        mListeners.Dispatch([&](Tessun::ICollaborationManagerListener& l)
                            { l.OnCollaborationSynchronizationEvent(event); });
    }
    // Flow callbacks go through mFlowListeners. Objects that joined with AddListener alone do not
    // hear them.
    void OnCollaborationFlowStarted() override
    {
        mFlowListeners.Dispatch([&](Tessun::ICollaborationServiceListener& l) { l.OnCollaborationFlowStarted(); });
    }
    // SResult is qualified with its interface, which keeps the name clear in a class that inherits
    // from two listener interfaces.
    void OnCollaborationFlowFinished(const Tessun::ICollaborationServiceListener::SResult& result,
                                     Social::EErrorCode error) override
    {
        mFlowListeners.Dispatch([&](Tessun::ICollaborationServiceListener& l)
                                { l.OnCollaborationFlowFinished(result, error); });
    }
    void AddListener(Tessun::ICollaborationManagerListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(Tessun::ICollaborationManagerListener* listener) override { mListeners.Remove(listener); }
    void AddFlowListener(Tessun::ICollaborationServiceListener* listener) override { mFlowListeners.Add(listener); }
    void RemoveFlowListener(Tessun::ICollaborationServiceListener* listener) override
    {
        mFlowListeners.Remove(listener);
    }

    // How many listeners joined; for checking the wiring.
    int GetListenerCount() const { return mListeners.GetSize(); }
    // Counted apart from GetListenerCount: one object that joined both lists gives 1 here and 1
    // there, so the sum of the two is not the number of distinct objects.
    int GetFlowListenerCount() const { return mFlowListeners.GetSize(); }
private:
    // The element types differ, so a listener put into the wrong list is a compile error unless it
    // implements both interfaces.
    CListenerList<Tessun::ICollaborationManagerListener> mListeners;
    CListenerList<Tessun::ICollaborationServiceListener> mFlowListeners;
};

// The app message manager's received messages.
class IMessageManagerListenerProxy : public Morvane::IMessageManagerListener
{
public:
    virtual void AddListener(Morvane::IMessageManagerListener* listener) = 0;
    virtual void RemoveListener(Morvane::IMessageManagerListener* listener) = 0;
};

class MessageManagerListenerProxy : public IMessageManagerListenerProxy
{
public:
    // Each listener gets the complete batch: three messages and two listeners make two calls with
    // three messages each. Nothing is marked as taken, so listeners that handle the same messages
    // both act on them.
    void OnMessagesReceived(const CVector<Morvane::CAppMessage>& messages) override
    {
        mListeners.Dispatch([&](Morvane::IMessageManagerListener& l) { l.OnMessagesReceived(messages); });
    }
    void AddListener(Morvane::IMessageManagerListener* listener) override { mListeners.Add(listener); }
    void RemoveListener(Morvane::IMessageManagerListener* listener) override { mListeners.Remove(listener); }

    // How many listeners joined; for checking the wiring.
    int GetListenerCount() const { return mListeners.GetSize(); }
private:
    CListenerList<Morvane::IMessageManagerListener> mListeners;
};

// Told when a level's result improved.
class ILevelUpdatedListener
{
public:
    // The lists do not own their listeners and delete none of them; the virtual destructor serves
    // an owner that deletes its listener through this type.
    virtual ~ILevelUpdatedListener() = default;
    // Pure virtual, so each listener has to implement it. The level is lent for the call and has
    // to be copied if it is kept.
    virtual void OnLevelUpdated(const Tessun::CStarLevel& level) = 0;
};

// The progression service's improved levels.
class ILevelUpdatedListenerProxy : public ILevelUpdatedListener
{
public:
    // The reporting side needs only an ILevelUpdatedListener and can't tell whether it talks to
    // one listener or to this proxy; joining and leaving matter to the wiring code alone.
    virtual void AddListener(ILevelUpdatedListener* listener) = 0;
    virtual void RemoveListener(ILevelUpdatedListener* listener) = 0;
};

class LevelUpdatedListenerProxy : public ILevelUpdatedListenerProxy
{
public:
    // Whether the level improved is decided by the caller. Nothing is compared or filtered here,
    // so two calls for the same level reach each listener twice.
    void OnLevelUpdated(const Tessun::CStarLevel& level) override
    {
        mListeners.Dispatch([&](ILevelUpdatedListener& l) { l.OnLevelUpdated(level); });
    }
    void AddListener(ILevelUpdatedListener* listener) override { mListeners.Add(listener); }
    // May be called from within OnLevelUpdated, for instance by a listener that wants a single
    // report. If it joins again during the same dispatch it is not called a second time, because
    // the record of called listeners still holds it.
    void RemoveListener(ILevelUpdatedListener* listener) override { mListeners.Remove(listener); }

    // How many listeners joined; for checking the wiring.
    int GetListenerCount() const { return mListeners.GetSize(); }
private:
    CListenerList<ILevelUpdatedListener> mListeners;
};
} // namespace BrantisBackend::ListenerProxy
