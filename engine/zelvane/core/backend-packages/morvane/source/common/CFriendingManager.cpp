/*
 * Keeps the current user's friend requests in memory, backed by a JSON text file and refreshed
 * from the server. The constructor loads the saved list; a successful connection starts a fetch,
 * whose answer is merged into the list, announced to the listeners and then written back. Send,
 * accept and reject each start a server call that ends in a success or failure callback. A counter
 * of outstanding calls ties these together: starting a call raises it, a callback lowers it, and a
 * fetch starts only when it is zero.
 */
#include "morvane/CFriendingManager.h"

#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/StateFiles.h"

#include <cstring>

namespace Morvane
{
const char* const CFriendingManager::mFriendsRequestsFileName = "friendrequests.dat";

// One pending request for user 42 becomes an array holding one object with version 1, coreUserId
// 42 and accepted false. An empty list gives an empty array, which DeserializeFriendRequests
// accepts. That method does not read the version.
CString CFriendRequestSerializer::SerializeFriendRequests(const CVector<CFriendRequest>& requests)
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_ARRAY);
    for (const CFriendRequest& request : requests)
    {
        Json::CJsonNode* element = root.AddArrayValue(Json::CJsonNode::TYPE_OBJECT);
        element->AddObjectValue("version", 1);
        element->AddObjectValue("coreUserId", static_cast<long long>(request.GetCoreUserId()));
        element->AddObjectValue("accepted", request.IsAccepted());
    }
    return Json::CJsonEncoder::Encode(root);
}

// Appends to requests without clearing it, so the caller passes an empty vector. False means that
// the text as a whole gave no array; an element that is not an object or lacks a field is skipped
// and the result is still true.
bool CFriendRequestSerializer::DeserializeFriendRequests(const char* text, int length,
                                                         CVector<CFriendRequest>& requests)
{
    Json::CJsonParser parser;
    const Json::CJsonNode* root = StateFiles::ParseJson(text, length, parser);
    if (root == nullptr || root->GetType() != Json::CJsonNode::TYPE_ARRAY)
        return false;
    for (const Json::CJsonNode* element : root->GetArrayElements())
    {
        if (element == nullptr || element->GetType() != Json::CJsonNode::TYPE_OBJECT)
            continue;
        const Json::CJsonNode* id = element->GetObjectValue("coreUserId");
        const Json::CJsonNode* accepted = element->GetObjectValue("accepted");
        if (id == nullptr || accepted == nullptr)
            continue;
        requests.PushBack(CFriendRequest(Api::ReadInt64(*id), Api::ReadBool(*accepted)));
    }
    return true;
}

CFriendingManager::CFriendingManager(const SRpcData& rpc, SApiInitData& init, IPersistenceManager& persistence,
                                     const ICoreUserIdProvider& coreUserIdProvider)
    : mRpc(rpc), mPersistence(persistence), mCoreUserIdProvider(coreUserIdProvider), mApi(init)
{
    Load();
}

// A missing, unreadable or empty file leaves the list as it was. The text is parsed into a
// separate vector, which replaces the member only on success.
void CFriendingManager::Load()
{
    const CCoreUserId user = mCoreUserIdProvider.GetCoreUserId();
    if (!mPersistence.Exists(mFriendsRequestsFileName, user))
        return;
    CString text;
    if (!mPersistence.LoadText(mFriendsRequestsFileName, text, user) || text.GetText() == nullptr ||
        text.GetText()[0] == '\0')
        return;
    CVector<CFriendRequest> loaded;
    if (!CFriendRequestSerializer::DeserializeFriendRequests(text.GetText(),
                                                             static_cast<int>(std::strlen(text.GetText())), loaded))
    {
        // Kept beside the file for a look later; the next write replaces the file itself.
        (void)StateFiles::SetAside(mPersistence, mFriendsRequestsFileName, text, user);
        return;
    }
    mFriendRequests = loaded;
}

void CFriendingManager::Save() const
{
    const CString text = CFriendRequestSerializer::SerializeFriendRequests(mFriendRequests);
    mPersistence.SaveText(mFriendsRequestsFileName, text.GetText(), 0, mCoreUserIdProvider.GetCoreUserId());
}

void CFriendingManager::Notify(void (IFriendingManagerListener::*operation)())
{
    // A copy, so that a listener may remove itself while being told.
    const CVector<IFriendingManagerListener*> listeners = mListeners;
    for (IFriendingManagerListener* listener : listeners)
        (listener->*operation)();
}

// The call is counted before it is made, so a callback that arrives before the API returns still
// finds the counter raised.
int CFriendingManager::SendFriendRequest(CCoreUserId to)
{
    ++mCallsInFlight;
    return mApi.sendSocialFriendRequest(mRpc, to, *this);
}

int CFriendingManager::AcceptFriendRequest(CCoreUserId from)
{
    ++mCallsInFlight;
    return mApi.acceptSocialFriendRequest(mRpc, from, *this);
}

int CFriendingManager::RejectFriendRequest(CCoreUserId from)
{
    ++mCallsInFlight;
    return mApi.rejectSocialFriendRequest(mRpc, from, *this);
}

void CFriendingManager::AddListener(IFriendingManagerListener* listener)
{
    if (listener != nullptr)
        mListeners.PushBack(listener);
}

void CFriendingManager::RemoveListener(IFriendingManagerListener* listener)
{
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        if (mListeners[i] != listener)
            continue;
        // The last listener fills the gap, so the order is not kept: removing A from A, B, C
        // leaves C, B. Only the first match goes; a listener added twice must be removed twice.
        mListeners[i] = mListeners[mListeners.GetSize() - 1];
        mListeners.PopBack();
        return;
    }
}

// A refresh asked for while any call is outstanding, a send or accept included, is dropped and not
// queued.
void CFriendingManager::Refresh()
{
    if (mCallsInFlight != 0)
        return;
    mCallsInFlight = 1;
    mApi.fetchSocialFriendRequests(mRpc, *this);
}

void CFriendingManager::OnConnectDone(SVelkConnectionResult& result)
{
    if (result.mResult == 0)
        Refresh();
}

// Clears the memory only; the file stays, and the next fetch fills the list again.
void CFriendingManager::OnConnectionStateChange(EVelkConnectionState state)
{
    if (state == Disconnected || state == Disconnecting)
        mFriendRequests.Clear();
}

// Merges by user id: with user 5 pending in the list, an answer of 5 accepted and 9 pending
// updates 5 and appends 9. Entries that the answer does not mention stay.
void CFriendingManager::onFetchSocialFriendRequestsSuccess(int, const CVector<AppSocialFriendRequestDto>& requests)
{
    // Lowered before the listeners are told, so one that calls Refresh from its callback is not
    // turned away because of this finished call.
    --mCallsInFlight;
    for (const AppSocialFriendRequestDto& dto : requests)
    {
        bool known = false;
        for (CFriendRequest& request : mFriendRequests)
        {
            if (request.GetCoreUserId() == dto.GetToCoreUserId())
            {
                request.SetAccepted(dto.IsAccepted());
                known = true;
                break;
            }
        }
        if (!known)
            mFriendRequests.PushBack(CFriendRequest(dto.GetToCoreUserId(), dto.IsAccepted()));
    }
    Notify(&IFriendingManagerListener::OnFriendRequestsFetched);
    Save();
}

void CFriendingManager::onFetchSocialFriendRequestsFailed(int, const SRpcError&)
{
    --mCallsInFlight;
    Notify(&IFriendingManagerListener::OnFriendRequestsFetchFailed);
}

// The list is not changed here, nor on accept or reject; a later fetch brings the server's new
// state.
void CFriendingManager::onSendSocialFriendRequestSuccess(int)
{
    --mCallsInFlight;
    Notify(&IFriendingManagerListener::OnFriendRequestSent);
}

void CFriendingManager::onSendSocialFriendRequestFailed(int, const SRpcError&)
{
    --mCallsInFlight;
    Notify(&IFriendingManagerListener::OnFriendRequestSendFailed);
}

void CFriendingManager::onAcceptSocialFriendRequestSuccess(int)
{
    --mCallsInFlight;
    Notify(&IFriendingManagerListener::OnFriendRequestAccepted);
}

void CFriendingManager::onAcceptSocialFriendRequestFailed(int, const SRpcError&)
{
    --mCallsInFlight;
    Notify(&IFriendingManagerListener::OnFriendRequestAcceptFailed);
}

void CFriendingManager::onRejectSocialFriendRequestSuccess(int)
{
    --mCallsInFlight;
    Notify(&IFriendingManagerListener::OnFriendRequestRejected);
}

void CFriendingManager::onRejectSocialFriendRequestFailed(int, const SRpcError&)
{
    --mCallsInFlight;
    Notify(&IFriendingManagerListener::OnFriendRequestRejectFailed);
}
} // namespace Morvane
