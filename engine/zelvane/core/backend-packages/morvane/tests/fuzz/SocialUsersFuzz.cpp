// The social users: the stored current user ("currentuser.dat.<network>") and friends
// ("appfriends.dat.<network>") and the social-user client's answers as the JSON-RPC sender hands
// them over. Input: two length bytes and the current user, two length bytes and the friends, then
// the answer. The manager reads both files (one that is no JSON document, or no list of users, is
// set aside), refreshes in full and asks for users; the friends file it writes reads back whole
// in a manager started afresh.
#include "ApiAnswers.h"
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/CJsonParser.h"
#include "core/Log.h"
#include "morvane/CAppSocialUserManager.h"
#include "morvane/CVelkConnectionManager.h"
#include "morvane/StateFiles.h"
#include "morvane/VelkConnectors.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}

class CNetwork : public Morvane::ISignInNetworkProvider, public Morvane::ISocialNetworkFriendsProvider
{
public:
    Morvane::SignInNetwork GetSignInNetwork() const override { return Morvane::SignInNetwork_Facebook; }
    bool GetExternalCurrentUser(Social::ICurrentUserListener::SCurrentUserData&) override { return false; }
    void GetExternalFriends(CVector<Social::IFriendsListener::SFriendData>&) override {}
};

std::vector<std::string> Friends(const Morvane::CAppSocialUserManager& manager)
{
    CVector<Morvane::CUserId> ids;
    manager.GetAllFriends(ids);
    std::vector<std::string> out;
    for (const Morvane::CUserId& id : ids)
    {
        const Morvane::CAppSocialUser* user = manager.GetFriendById(id);
        if (user == nullptr)
            __builtin_trap(); // a listed friend that cannot be found
        out.push_back(std::to_string(user->mCoreUserId) + "/" + user->mExternalUserId.GetText() + "/" +
                      user->mName.GetText());
    }
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Log::SetSink(&Quiet, nullptr), true);
    (void)quiet;
    const uint8_t* current = nullptr;
    const uint8_t* rest = nullptr;
    const uint8_t* friends = nullptr;
    const uint8_t* answer = nullptr;
    size_t currentSize = 0, restSize = 0, friendsSize = 0, answerSize = 0;
    if (size > 1u << 17 || !OfflineHost::Split(data, size, current, currentSize, rest, restSize) ||
        !OfflineHost::Split(rest, restSize, friends, friendsSize, answer, answerSize))
        return 0;
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    ApiAnswers::CAnsweringSender sender;
    host.init.mSender = &sender;
    host.rpc.mSessionKey = "key-1001";
    host.identity.mUser = 1001;
    const std::string currentName = std::string(Morvane::CAppSocialUserManager::mCurrentUserFileName) + ".0";
    const std::string friendsName = std::string(Morvane::CAppSocialUserManager::mFriendsFileName) + ".0";
    host.Place(currentName.c_str(), current, currentSize, host.identity.mUser);
    host.Place(friendsName.c_str(), friends, friendsSize, host.identity.mUser);
    const std::string currentText = host.Text(currentName.c_str(), host.identity.mUser);
    const std::string friendsText = host.Text(friendsName.c_str(), host.identity.mUser);
    Json::CJsonParser parser;
    const bool currentSound =
        currentText.empty() || Morvane::StateFiles::ParseJson(currentText.c_str(), static_cast<int>(currentText.size()), parser) != nullptr;
    CVector<Morvane::CAppSocialUser> parsed;
    const bool friendsSound = friendsText.empty() || Morvane::CSocialUserSerializer::DeserializeUsers(friendsText.c_str(), parsed);

    CNetwork network;
    Morvane::CVoidSocialUserManagerListener listener;
    Morvane::CDefaultAppSocialUserManagerSettings settings;
    Morvane::CAppSocialUserManager manager(host.rpc, host.init, host.persistence, host.identity, network, listener,
                                           nullptr, network, &settings);
    manager.Update();
    if (currentSound == !host.Text((currentName + ".damaged").c_str(), host.identity.mUser).empty() ||
        friendsSound == !host.Text((friendsName + ".damaged").c_str(), host.identity.mUser).empty())
        __builtin_trap(); // a damaged file was not set aside, or a sound one was
    (void)Friends(manager);
    manager.Refresh(Morvane::IAppSocialUserManager::ERefreshType_Full);
    CVector<Morvane::CCoreUserId> ids;
    ids.PushBack(5);
    ids.PushBack(1001);
    manager.RequestUsers(ids);
    for (int round = 0; round < 3; ++round)
    {
        manager.Update();
        sender.AnswerAll(answer, answerSize);
    }
    manager.Update();
    (void)Friends(manager);
    // The friends file the answers left reads back whole: every user it holds is a friend again.
    const std::string saved = host.Text(friendsName.c_str(), host.identity.mUser);
    CVector<Morvane::CAppSocialUser> stored;
    if (!saved.empty() && saved != friendsText && !Morvane::CSocialUserSerializer::DeserializeUsers(saved.c_str(), stored))
        __builtin_trap(); // the manager wrote a list it cannot read
    Morvane::CAppSocialUserManager again(host.rpc, host.init, host.persistence, host.identity, network, listener,
                                         nullptr, network, &settings);
    again.Update();
    size_t listed = 0; // a user of no friend type is in no list
    for (const Morvane::CAppSocialUser& user : stored)
        listed += user.mFriendType != Morvane::CAppSocialUser::EFriendType_None ? 1 : 0;
    if (saved != friendsText && Friends(again).size() != listed)
        __builtin_trap(); // what was saved is not what is read back
    return 0;
}
