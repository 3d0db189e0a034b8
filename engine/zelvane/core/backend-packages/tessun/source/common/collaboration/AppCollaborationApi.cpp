/*
 * Converts collaboration containers and their slots to and from JSON, and sends the two backend
 * calls that fetch containers by id and hand local ones over. Both calls carry a single argument
 * that is itself an array, so the array is nested one level inside the message parameters. A
 * fetched result is turned into typed containers before the caller's listener sees it. Reading
 * resets a record first, so malformed input gives an empty record and nothing left over from an
 * earlier reading.
 */
#include "tessun/collaboration/AppCollaborationApi.h"

#include "common/ManagerUtil.h"

namespace Tessun
{
using Morvane::ITrackingLog;
namespace Api = Morvane::Api;

namespace
{
bool IsObject(const Json::CJsonNode* node)
{
    return node != nullptr && node->IsType(Json::CJsonNode::TYPE_OBJECT);
}

} // namespace

void AppCollaborationSlotDto::FromJsonObject(const Json::CJsonNode* object)
{
    // Reset before the check, so a node that is missing or not an object reads as an empty slot.
    mFilled = false;
    mFriendId = 0;
    if (!IsObject(object))
    {
        return;
    }
    Api::ReadMember(object, "filled", mFilled);
    Api::ReadMember(object, "friendId", mFriendId);
}

void AppCollaborationSlotDto::AddToJsonNode(Json::CJsonNode& object) const
{
    object.AddObjectValue("filled", mFilled);
    object.AddObjectValue("friendId", mFriendId);
}

void AppCollaborationContainerDto::FromJsonObject(const Json::CJsonNode* object)
{
    mId = 0;
    // Slots are appended below, so without this a container read twice would hold both sets.
    mSlots.Clear();
    if (!IsObject(object))
    {
        return;
    }
    Api::ReadMember(object, "id", mId);
    const Json::CJsonNode* slots = object->GetObjectValue("slots");
    // A container without "slots" is accepted and keeps its id with no slots at all.
    if (slots == nullptr)
    {
        return;
    }
    for (const Json::CJsonNode* element : slots->GetArrayElements())
    {
        AppCollaborationSlotDto slot;
        slot.FromJsonObject(element);
        // An element that is not an object is still added, as an empty slot, which keeps the
        // number of slots and the positions of those after it.
        mSlots.PushBack(slot);
    }
}

// Mirrors FromJsonObject. The same form goes to the backend and into the manager's files, for
// example {"id": 4, "slots": [{"filled": true, "friendId": 7}]}, so changing a key affects both.
void AppCollaborationContainerDto::AddToJsonNode(Json::CJsonNode& object) const
{
    object.AddObjectValue("id", mId);
    Json::CJsonNode* slots = object.AddObjectValue("slots", Json::CJsonNode::TYPE_ARRAY);
    for (const AppCollaborationSlotDto& slot : mSlots)
    {
        slot.AddToJsonNode(*slots->AddArrayValue(Json::CJsonNode::TYPE_OBJECT));
    }
}

AppCollaborationApiGetCollaborationContainersJsonResponseListener::
    AppCollaborationApiGetCollaborationContainersJsonResponseListener()
    : CFunctionResponseListener(
          [](IAppCollaborationApiGetCollaborationContainersResponseListener& listener, int id,
             const Json::CJsonNode& result)
          {
              // The whole list is built before the listener is called, and it ends with this
              // handler; a listener has to copy what it wants to keep.
              CVector<AppCollaborationContainerDto> containers;
              for (const Json::CJsonNode* element : result.GetArrayElements())
              {
                  AppCollaborationContainerDto container;
                  container.FromJsonObject(element);
                  containers.PushBack(container);
              }
              listener.onGetCollaborationContainersSuccess(id, containers);
          },
          [](IAppCollaborationApiGetCollaborationContainersResponseListener& listener, int id,
             const Morvane::SRpcError& error) { listener.onGetCollaborationContainersFailed(id, error); })
{
}

// The two JSON listeners are shared by all requests of this object. Answers are told apart by the
// request id, which the manager records for each send.
AppCollaborationApi::AppCollaborationApi(const Morvane::SApiInitData& init)
    : mInit(init), mGetListener(new AppCollaborationApiGetCollaborationContainersJsonResponseListener()),
      mSynchronizeListener(new AppCollaborationApiSynchronizeCollaborationContainersJsonResponseListener())
{
}

AppCollaborationApi::~AppCollaborationApi()
{
    // One Forget for each listener the constructor made, with the init data the requests were sent
    // with.
    Api::Forget(mInit, mGetListener);
    Api::Forget(mInit, mSynchronizeListener);
}

// Short form with a listener that must exist and EPriority_0; the long form takes a pointer and a
// priority.
int AppCollaborationApi::getCollaborationContainers(
    const Morvane::SRpcData& rpc, const CVector<int>& ids,
    IAppCollaborationApiGetCollaborationContainersResponseListener& listener)
{
    return getCollaborationContainers(rpc, ids, ITrackingLog::EPriority_0, &listener);
}

int AppCollaborationApi::getCollaborationContainers(
    const Morvane::SRpcData& rpc, const CVector<int>& ids, ITrackingLog::EPriority priority,
    IAppCollaborationApiGetCollaborationContainersResponseListener* listener)
{
    static const char* const kNames[] = {"containerIds"};
    Api::CMessage message("AppCollaborationApi.getCollaborationContainers", *mInit.mIdGenerator);
    // The ids go into an array of their own, because each entry at the top level of the parameters
    // is one argument. Ids 3 and 8 give [[3, 8]], and no ids give [[]], still one argument to go
    // with the one name.
    Json::CJsonNode* array = message.Params().AddArrayValue(Json::CJsonNode::TYPE_ARRAY);
    for (int id : ids)
    {
        array->AddArrayValue(id);
    }
    return Util::SendWith(mInit, rpc, message, kNames, 1, priority, mGetListener, listener);
}

int AppCollaborationApi::synchronizeCollaborationContainers(
    const Morvane::SRpcData& rpc, const CVector<AppCollaborationContainerDto>& containers,
    IAppCollaborationApiSynchronizeCollaborationContainersResponseListener& listener)
{
    return synchronizeCollaborationContainers(rpc, containers, ITrackingLog::EPriority_0, &listener);
}

// Sends complete containers, empty slots included, and not just the latest fill. Each record
// therefore shows the backend all slots as the sender had them.
int AppCollaborationApi::synchronizeCollaborationContainers(
    const Morvane::SRpcData& rpc, const CVector<AppCollaborationContainerDto>& containers,
    ITrackingLog::EPriority priority,
    IAppCollaborationApiSynchronizeCollaborationContainersResponseListener* listener)
{
    static const char* const kNames[] = {"containers"};
    Api::CMessage message("AppCollaborationApi.synchronizeCollaborationContainers", *mInit.mIdGenerator);
    // Nested like the ids above: two containers become one argument holding two objects, which is
    // why the name count stays 1.
    Json::CJsonNode* array = message.Params().AddArrayValue(Json::CJsonNode::TYPE_ARRAY);
    for (const AppCollaborationContainerDto& container : containers)
    {
        container.AddToJsonNode(*array->AddArrayValue(Json::CJsonNode::TYPE_OBJECT));
    }
    return Util::SendWith(mInit, rpc, message, kNames, 1, priority, mSynchronizeListener, listener);
}
} // namespace Tessun
