// The friend requests: the stored list ("friendrequests.dat") and the friend-request client's
// answers as the JSON-RPC sender hands them over. Input: two bytes (little-endian) giving the
// file's length, the file, then the answer. The manager reads the file (one that does not read as
// a list is set aside), fetches, sends, accepts and rejects; a manager started afresh reads the
// list the answers left.
#include "ApiAnswers.h"
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/Log.h"
#include "morvane/CFriendingManager.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}

class CListener : public Morvane::IFriendingManagerListener
{
public:
    void OnFriendRequestsFetched() override { ++heard; }
    void OnFriendRequestsFetchFailed() override { ++heard; }
    void OnFriendRequestSent() override { ++heard; }
    void OnFriendRequestSendFailed() override { ++heard; }
    void OnFriendRequestAccepted() override { ++heard; }
    void OnFriendRequestAcceptFailed() override { ++heard; }
    void OnFriendRequestRejected() override { ++heard; }
    void OnFriendRequestRejectFailed() override { ++heard; }
    int heard = 0;
};

std::vector<std::pair<long long, bool>> List(const Morvane::CFriendingManager& manager)
{
    std::vector<std::pair<long long, bool>> out;
    for (const Morvane::CFriendRequest& request : manager.GetFriendRequests())
        out.emplace_back(request.GetCoreUserId(), request.IsAccepted());
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Log::SetSink(&Quiet, nullptr), true);
    (void)quiet;
    const uint8_t* file = nullptr;
    const uint8_t* answer = nullptr;
    size_t fileSize = 0, answerSize = 0;
    if (size > 1u << 16 || !OfflineHost::Split(data, size, file, fileSize, answer, answerSize))
        return 0;
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    ApiAnswers::CAnsweringSender sender;
    host.init.mSender = &sender;
    host.rpc.mSessionKey = "key-1001";
    host.identity.mUser = 1001;
    const char* name = Morvane::CFriendingManager::mFriendsRequestsFileName;
    host.Place(name, file, fileSize, host.identity.mUser);
    const std::string text = host.Text(name, host.identity.mUser);
    CVector<Morvane::CFriendRequest> parsed;
    const bool readable = text.empty() ||
                          Morvane::CFriendRequestSerializer::DeserializeFriendRequests(text.c_str(), static_cast<int>(text.size()), parsed);
    CListener listener;
    Morvane::CFriendingManager manager(host.rpc, host.init, host.persistence, host.identity);
    manager.AddListener(&listener);
    if (readable == !host.Text((std::string(name) + ".damaged").c_str(), host.identity.mUser).empty())
        __builtin_trap(); // a damaged file was not set aside, or a sound one was
    manager.Refresh();
    manager.SendFriendRequest(77);
    if (manager.GetFriendRequests().GetSize() > 0)
    {
        manager.AcceptFriendRequest(manager.GetFriendRequests()[0].GetCoreUserId());
        manager.RejectFriendRequest(manager.GetFriendRequests()[manager.GetFriendRequests().GetSize() - 1].GetCoreUserId());
    }
    sender.AnswerAll(answer, answerSize);
    const std::vector<std::pair<long long, bool>> left = List(manager);
    manager.RemoveListener(&listener);
    const Morvane::CFriendingManager again(host.rpc, host.init, host.persistence, host.identity);
    if (List(again) != left)
        __builtin_trap(); // what was saved is not what is read back
    return 0;
}
