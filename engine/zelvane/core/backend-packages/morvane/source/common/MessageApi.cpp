/*
 * Fills two message DTOs from JSON and sends message RPCs through Api::Call, routing replies
 * through listener adapters owned per RPC method. In each overload pair, the reference version
 * forwards to the pointer version with a fixed priority, and the pointer version attaches the
 * caller's listener to the adapter before it starts the call. Adapters are created once in the
 * constructor, shared by all calls of their method on the same object, and passed to Api::Forget
 * in the destructor.
 */
#include "morvane/MessageApi.h"

namespace Morvane
{
void MessageDto::FromJsonObject(const Json::CJsonNode* object)
{
    *this = MessageDto();
    // The reset above comes first so that a reused object cannot keep values of an earlier message
    // in a field that a read leaves untouched.
    Api::ReadMember(object, "id", mId);
    Api::ReadMember(object, "toUserId", mToUserId);
    Api::ReadMember(object, "fromUserId", mFromUserId);
    Api::ReadMember(object, "time", mTime);
    Api::ReadTextMember(object, "type", mType);
    Api::ReadTextMember(object, "data", mData);
}

void EncodedUrlMessageDto::FromJsonObject(const Json::CJsonNode* object)
{
    *this = EncodedUrlMessageDto();
    // Reads into freshly defaulted members, as in MessageDto, so nothing from a previous parse
    // survives.
    Api::ReadMember(object, "id", mId);
    Api::ReadTextMember(object, "encodedMessage", mEncodedMessage);
}

MessageApi::MessageApi(const SApiInitData& init)
    : mInit(init), mFetchAndDeleteMessages(new MessageApiFetchAndDeleteMessagesJsonResponseListener()),
      mGetUrlMessageDataOncePerId2(new MessageApiGetUrlMessageDataOncePerId2JsonResponseListener()),
      mGetUrlMessageOncePerId2(new MessageApiGetUrlMessageOncePerId2JsonResponseListener()),
      mGetUrlMessageDataOncePerId(new MessageApiGetUrlMessageDataOncePerIdJsonResponseListener()),
      mGetUrlMessageOncePerId(new MessageApiGetUrlMessageOncePerIdJsonResponseListener()),
      mGetMultiUrlMessageOncePerId(new MessageApiGetMultiUrlMessageOncePerIdJsonResponseListener()),
      mGetMultiUrlMessageOncePerId2(new MessageApiGetMultiUrlMessageOncePerId2JsonResponseListener()),
      mGetMultiUrlMessageDataOncePerId2(new MessageApiGetMultiUrlMessageDataOncePerId2JsonResponseListener())
{
}

// Mirrors the constructor's initialiser list: an adapter added there needs its own Forget line
// here, made while mInit is still alive.
MessageApi::~MessageApi()
{
    Api::Forget(mInit, mFetchAndDeleteMessages);
    Api::Forget(mInit, mGetUrlMessageDataOncePerId2);
    Api::Forget(mInit, mGetUrlMessageOncePerId2);
    Api::Forget(mInit, mGetUrlMessageDataOncePerId);
    Api::Forget(mInit, mGetUrlMessageOncePerId);
    Api::Forget(mInit, mGetMultiUrlMessageOncePerId);
    Api::Forget(mInit, mGetMultiUrlMessageOncePerId2);
    Api::Forget(mInit, mGetMultiUrlMessageDataOncePerId2);
}

int MessageApi::fetchAndDeleteMessages(const SRpcData& rpc, IMessageApiFetchAndDeleteMessagesResponseListener& listener)
{
    return fetchAndDeleteMessages(rpc, ITrackingLog::EPriority_0, &listener);
}

// Accepts a null listener: the call is still sent, but with no adapter to receive the reply. The
// result of Api::Call is returned unchanged.
int MessageApi::fetchAndDeleteMessages(const SRpcData& rpc, ITrackingLog::EPriority priority,
                                       IMessageApiFetchAndDeleteMessagesResponseListener* listener)
{
    // The adapter must know its listener before Api::Call is handed the adapter; with null, its
    // earlier listener is left in place.
    if (listener != nullptr)
        mFetchAndDeleteMessages->SetListener(listener);
    return Api::Call(mInit, rpc, "MessageApi.fetchAndDeleteMessages", nullptr, priority,
                     listener != nullptr ? mFetchAndDeleteMessages : nullptr);
}

int MessageApi::getUrlMessageDataOncePerId2(const SRpcData& rpc, const char* data, const char* messageType,
                                            const char* trackingType,
                                            IMessageApiGetUrlMessageDataOncePerId2ResponseListener& listener)
{
    return getUrlMessageDataOncePerId2(rpc, data, messageType, trackingType, ITrackingLog::EPriority_0, &listener);
}

int MessageApi::getUrlMessageDataOncePerId2(const SRpcData& rpc, const char* data, const char* messageType,
                                            const char* trackingType, ITrackingLog::EPriority priority,
                                            IMessageApiGetUrlMessageDataOncePerId2ResponseListener* listener)
{
    // Lists the parameter names in the same order as the values at the end of the Api::Call below;
    // change both together.
    static const char* const kNames[] = {"data", "messageType", "trackingType"};
    if (listener != nullptr)
        mGetUrlMessageDataOncePerId2->SetListener(listener);
    return Api::Call(mInit, rpc, "MessageApi.getUrlMessageDataOncePerId2", kNames, priority,
                     listener != nullptr ? mGetUrlMessageDataOncePerId2 : nullptr, data, messageType, trackingType);
}

int MessageApi::getUrlMessageOncePerId2(const SRpcData& rpc, const char* messageType, const char* trackingType,
                                        IMessageApiGetUrlMessageOncePerId2ResponseListener& listener)
{
    return getUrlMessageOncePerId2(rpc, messageType, trackingType, ITrackingLog::EPriority_0, &listener);
}

int MessageApi::getUrlMessageOncePerId2(const SRpcData& rpc, const char* messageType, const char* trackingType,
                                        ITrackingLog::EPriority priority,
                                        IMessageApiGetUrlMessageOncePerId2ResponseListener* listener)
{
    // Two names for two trailing values, messageType first; this method has no data parameter,
    // unlike getUrlMessageDataOncePerId2.
    static const char* const kNames[] = {"messageType", "trackingType"};
    if (listener != nullptr)
        mGetUrlMessageOncePerId2->SetListener(listener);
    return Api::Call(mInit, rpc, "MessageApi.getUrlMessageOncePerId2", kNames, priority,
                     listener != nullptr ? mGetUrlMessageOncePerId2 : nullptr, messageType, trackingType);
}
} // namespace Morvane
