/*
 * Lets a test play the services by hand: the answers sit in public fields the test sets, and
 * requests of interest end up in counters or as text in a list. Many other overrides do nothing or
 * return null or a fixed value. Answers come only when the test acts, except from the downloader,
 * which calls its listener within the request. Accounts and listeners are held as plain pointers,
 * so they must live as long as they are registered or set.
 */
#pragma once

// Scripted stand-ins for the backend client's account manager, connection manager and social user
// manager in the account screens' tests: they count their listeners, record the requests made of
// them and let the test play their answers.

#include "morvane/CFileDownloader.h"
#include "morvane/CVelkConnectionManager.h"
#include "morvane/TimeProvider.h"
#include "morvane/OstrelAccountServices.h"

#include <string>
#include <vector>

namespace OstrelTest
{
// The getters hand out pointers into the public strings. They are never null, even for an empty
// name, but hold only until the test changes the string.
class CScriptedAccount : public Morvane::IOstrelAccount
{
public:
    explicit CScriptedAccount(Morvane::CCoreUserId id) : id(id) {}
    Morvane::CCoreUserId GetCoreUserId() const override { return id; }
    const char* GetUserName() const override { return name.c_str(); }
    const char* GetSelectableAvatarUrl() const override { return avatar.c_str(); }
    // Derived from the type, so setting type to Incomplete is all it takes to make the account
    // count as not connected.
    bool IsConnected() const override { return type != Morvane::EOstrelAccountType_Incomplete; }
    int GetAccountType() const override { return type; }
    const char* GetUserEmail() const override { return email.c_str(); }
    const char* GetUserPassword() const override { return password.c_str(); }
    const char* GetTemporalEmail() const override { return ""; }
    const char* GetTemporalPassword() const override { return ""; }
    bool HasTemporalCredentials() const override { return false; }

    Morvane::CCoreUserId id;
    std::string name;
    std::string avatar;
    // The defaults describe a complete account, so a test sets only the fields it is about.
    std::string email = "player@example.org";
    std::string password = "secret12";
    Morvane::EOstrelAccountType type = Morvane::EOstrelAccountType_Full;
};

class CScriptedAccounts : public Morvane::IOstrelAccountManager
{
public:
    // Strips the defaults from the none account; left as they are, it would carry an email and a
    // password and count as connected.
    CScriptedAccounts()
    {
        none.email.clear();
        none.password.clear();
        none.type = Morvane::EOstrelAccountType_Incomplete;
    }
    // An empty account of no core user stands for "none active".
    const Morvane::IOstrelAccount& GetActiveOstrelAccount() const override
    {
        return active != nullptr ? *active : none;
    }
    void AddListener(Morvane::IOstrelAccountManagerListener* l) override { Add(listenerList, listeners, l); }
    void RemoveListener(Morvane::IOstrelAccountManagerListener* l) override { Remove(listenerList, listeners, l); }
    void AddAccountChangeListener(Morvane::IOstrelAccountChangeListener* l) override
    {
        Add(changeList, changeListeners, l);
    }
    void RemoveAccountChangeListener(Morvane::IOstrelAccountChangeListener* l) override
    {
        Remove(changeList, changeListeners, l);
    }
    void AddAccountDetailsUpdatedListener(Morvane::IOstrelAccountDetailsUpdatedListener* l) override
    {
        Add(detailsList, detailsListeners, l);
    }
    void RemoveAccountDetailsUpdatedListener(Morvane::IOstrelAccountDetailsUpdatedListener* l) override
    {
        Remove(detailsList, detailsListeners, l);
    }
    const Morvane::IOstrelAccount* GetOstrelAccountForCoreUserId(Morvane::CCoreUserId id) const override
    {
        // Knows a single account, the one in stored, whatever the active one is. Another id, or
        // nothing stored, gives null.
        return stored != nullptr && stored->GetCoreUserId() == id ? stored : nullptr;
    }
    const Morvane::IOstrelAccount* AddOstrelAccount(const char*, const char*, const char*, Morvane::CCoreUserId,
                                                    const char*) override
    {
        return nullptr;
    }
    const Morvane::IOstrelAccount* GetOstrelAccountForEmail(const char*) const override { return nullptr; }
    bool SetActiveOstrelAccount(const Morvane::IOstrelAccount& account, Morvane::EOstrelAccountChangeAction) override
    {
        // Keeps the address of the argument, so the account has to outlive its use here. Unlike
        // ChangeAccount, this tells no listener.
        active = &account;
        return true;
    }
    void RequestSendRetreivePasswordEmail(const char* email) override
    {
        // Entries in calls start with a word for the request, followed by its arguments with
        // single spaces between, so a test can compare whole strings and their order.
        calls.push_back(std::string("reset ") + email);
    }
    void SetNewUserDetails(const Morvane::IOstrelAccount&, Morvane::CCoreUserId, const char*, const char*) override {}
    void SetEmailAndPassword(const Morvane::IOstrelAccount&, const char*, const char*) override {}
    void SetCoreUserId(const Morvane::IOstrelAccount&, Morvane::CCoreUserId) override {}
    void UpdateUserEmail(const Morvane::IOstrelAccount&, const char*) override {}
    void UpdatePassword(const Morvane::IOstrelAccount&, const char*) override {}
    void UpdateEmailAndPassword(const Morvane::IOstrelAccount&, const char*, const char*) override {}
    void ConsolidateTemporalCredentials(const Morvane::IOstrelAccount&, bool) override {}
    void IsOstrelBasicsEnabled() override {}
    void RequestSelectableAvatars() override { ++avatarRequests; }
    void MergeOstrelAccounts(const char* keepEmail, const char* keepPassword, const char* discardEmail,
                             const char* discardPassword, Morvane::SignInSource source) override
    {
        // The arguments follow in the order of the parameters, with the source as a number. None
        // of the strings may be null, as they are appended directly.
        calls.push_back(std::string("merge ") + keepEmail + " " + keepPassword + " " + discardEmail + " " +
                        discardPassword + " " + std::to_string(source));
    }
    void ValidateEmailAndPassword(const char* email, const char* password) override
    {
        calls.push_back(std::string("validate ") + email + " " + password);
    }
    void CheckAccountStatus(const char* currentEmail, const char* newEmail) override
    {
        calls.push_back(std::string("check ") + currentEmail + " " + newEmail);
    }
    void UpdateUserName(const Morvane::IOstrelAccount& account, const char* name) override
    {
        calls.push_back("name " + std::to_string(account.GetCoreUserId()) + " " + name);
    }
    void UpdateSelectableAvatarUrl(const Morvane::IOstrelAccount& account, const char* url) override
    {
        // A null url is accepted and written as "-", so clearing the avatar of account 7 reads
        // "avatar 7 -".
        calls.push_back("avatar " + std::to_string(account.GetCoreUserId()) + " " + (url != nullptr ? url : "-"));
    }

    // Makes account the active one and tells the change listeners.
    void ChangeAccount(const Morvane::IOstrelAccount& account, const Morvane::IOstrelAccount* previous)
    {
        // Set before the listeners are told, so one that asks for the active account during the
        // call gets the new one.
        active = &account;
        // Walks the list itself, so a listener must not add or remove change listeners from within
        // the call; that would invalidate the loop's iterators.
        for (auto* listener : changeList)
        {
            listener->OnOstrelAccountChanged(account, previous, Morvane::IOstrelAccountChangeListener::EOstrelAccountChangeAction_ActiveAccountChanged);
        }
    }

    CScriptedAccount none{0};
    const Morvane::IOstrelAccount* active = nullptr;
    const Morvane::IOstrelAccount* stored = nullptr;
    // The counters move together with the lists below, so a count back at zero shows that whoever
    // registered has also left.
    int listeners = 0;
    int changeListeners = 0;
    int detailsListeners = 0;
    int avatarRequests = 0;
    std::vector<std::string> calls;
    std::vector<Morvane::IOstrelAccountManagerListener*> listenerList;
    std::vector<Morvane::IOstrelAccountChangeListener*> changeList;
    std::vector<Morvane::IOstrelAccountDetailsUpdatedListener*> detailsList;

private:
    // Does not look for duplicates: a listener added twice is listed and counted twice, and needs
    // two removals.
    template <typename T> static void Add(std::vector<T*>& list, int& count, T* listener)
    {
        list.push_back(listener);
        ++count;
    }
    // Takes out the first match only. A listener that is not in the list changes neither list nor
    // count, so the count cannot fall below zero.
    template <typename T> static void Remove(std::vector<T*>& list, int& count, T* listener)
    {
        for (size_t i = 0; i < list.size(); ++i)
        {
            if (list[i] == listener)
            {
                list.erase(list.begin() + static_cast<long>(i));
                --count;
                return;
            }
        }
    }
};

// One object serves three interfaces, so a test can pass it wherever one of them is asked for. It
// counts its listeners but keeps no pointers to them, so it cannot call them back.
class CScriptedConnection : public Morvane::IVelkConnectionManager,
                            public Morvane::IConnectionState,
                            public Morvane::ISignInSourceProvider
{
public:
    void AddConnectionListener(IVelkConnectionListener*) override { ++listeners; }
    // Lowers the count without checking who leaves, so a removal too many shows as a negative
    // number.
    void RemoveConnectionListener(IVelkConnectionListener*) override { --listeners; }
    void SetSocialNetworkConnectTracker(Morvane::ISocialNetworkConnectTracker*) override {}
    void RemoveSocialNetworkConnectTracker() override {}
    void Update() override {}
    void Connect(Morvane::SignInNetwork) override {}
    void Connect() override {}
    void DisconnectFromSocialNetwork() override {}
    void UnregisterFromSocialNetwork() override {}
    Morvane::SignInNetwork GetSignInNetwork() const override { return Morvane::SignInNetwork_Ostrel; }
    Social::ISession* GetSession() override { return nullptr; }
    bool IsConnected() const override { return connected; }
    bool IsConnecting() const override { return false; }
    void HandleUrl(const char*) override {}
    void HandleGotFocus() override {}
    void HandleLostFocus() override {}
    void HandleWillTerminate() override {}
    Morvane::SignInSource GetSignInSource() const override { return source; }

    int listeners = 0;
    // Changed by the test alone; Connect and the disconnecting calls leave it as it is.
    bool connected = false;
    Morvane::SignInSource source = Morvane::SignInSource_Unknown;
};

// Offers one user and no friends: lookups return null and the list getters leave the caller's
// vector untouched.
class CScriptedSocialUsers : public Morvane::IAppSocialUserManager
{
public:
    void AddListener(Morvane::ISocialUserManagerListener*) override { ++listeners; }
    void RemoveListener(Morvane::ISocialUserManagerListener*) override { --listeners; }
    const Morvane::CAppSocialUser& GetCurrentUser() const override { return user; }
    // Only refreshes of the current user are counted. The return value is the running count, so
    // the first such call gives 1, and a call of another type returns the count unchanged.
    int Refresh(ERefreshType type) override
    {
        if (type == ERefreshType_CurrentUser)
        {
            ++refreshes;
        }
        return refreshes;
    }
    const Morvane::CAppSocialUser* GetFriendById(Morvane::CUserId) const override { return nullptr; }
    const Morvane::CAppSocialUser* GetFriendById(Morvane::CCoreUserId) const override { return nullptr; }
    const Morvane::CAppSocialUser* GetUserById(Morvane::CCoreUserId) const override { return nullptr; }
    const Morvane::CAppSocialUser* GetFriendByExternalId(const char*) const override { return nullptr; }
    void GetAppFriends(CVector<Morvane::CUserId>&) const override {}
    void GetNonAppFriends(CVector<Morvane::CUserId>&) const override {}
    void GetAllFriends(CVector<Morvane::CUserId>&) const override {}
    int RequestUsers(const CVector<Morvane::CCoreUserId>&) override { return 0; }
    void Update() override {}

    void RequestUserPicture(Morvane::CUserId, const Morvane::CPictureSize&) override {}
    void RequestUserPicture(Morvane::CUserId) override {}

    Morvane::CAppSocialUser user;
    int listeners = 0;
    int refreshes = 0;
};

// A downloader that hands every request the same file at once.
class CImmediateDownloader : public Morvane::IFileDownloader
{
public:
    void Update() override {}
    // Calls the listener before returning, so the caller gets its answer before it has the request
    // id, which is 0 each time. The listener must not be null; userData goes back to it unchanged.
    int RequestDownload(const char* url, Morvane::IFileDownloadListener* listener, long long userData) override
    {
        // Noted before the listener is told, so the list is up to date during the callback.
        requests.push_back(url);
        listener->OnFileDownloadSuccess(0, url, file.c_str(), userData);
        return 0;
    }
    // Reports nothing as cached, so a caller has to go through RequestDownload, where it is
    // recorded.
    const char* RequestFromCache(const char*) override { return nullptr; }
    std::vector<std::string> requests;
    // Has to be set before the first request. The path is passed on unchecked, so a broken file is
    // still reported as a successful download.
    std::string file;
};

// A clock that moves only when read: each query of the seconds is one later than the last,
// starting at 1001, while the milliseconds stay at 0.
class CTicking : public Morvane::ITimeProvider
{
public:
    long long GetMs() const override { return 0; }
    long long GetSecsSince1970() const override { return ++mSecs; }
    // Mutable because the const getter advances it.
    mutable long long mSecs = 1000;
};
} // namespace OstrelTest
