#pragma once

// The backend's message service: fetching (and so deleting) the app messages waiting for the
// player, and turning a message the player sends into an encoded URL message that the social
// network or the backend delivers.

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/ResultResponseListener.h"

namespace Morvane
{
// One waiting message. Integers are read only from JSON integers (else 0); a text key that is
// absent reads as the empty text, one of another type as no text.
class MessageDto
{
public:
    long long GetId() const { return mId; }
    long long GetToUserId() const { return mToUserId; }
    long long GetFromUserId() const { return mFromUserId; }
    long long GetTime() const { return mTime; }
    const char* GetType() const { return mType.mText; }
    const char* GetData() const { return mData.mText; }
    void FromJsonObject(const Json::CJsonNode* object);

private:
    long long mId = 0;
    long long mToUserId = 0;
    long long mFromUserId = 0;
    long long mTime = 0;
    CString mType{""};
    CString mData{""};
};

// A message made ready for delivery: its id at the backend and its encoded text.
class EncodedUrlMessageDto
{
public:
    long long GetId() const { return mId; }
    const char* GetEncodedMessage() const { return mEncodedMessage.mText; }
    void FromJsonObject(const Json::CJsonNode* object);

private:
    long long mId = 0;
    CString mEncodedMessage{""};
};

ZV_MORVANE_RESULT_METHOD(MessageApi, FetchAndDeleteMessages, CVector<MessageDto>)
ZV_MORVANE_RESULT_METHOD(MessageApi, GetUrlMessageDataOncePerId2, EncodedUrlMessageDto)
ZV_MORVANE_RESULT_METHOD(MessageApi, GetUrlMessageOncePerId2, EncodedUrlMessageDto)
// Declared by the service without a call here; their methods are never sent.
ZV_MORVANE_RESULT_METHOD(MessageApi, GetUrlMessageDataOncePerId, CString)
ZV_MORVANE_RESULT_METHOD(MessageApi, GetUrlMessageOncePerId, CString)
ZV_MORVANE_RESULT_METHOD(MessageApi, GetMultiUrlMessageOncePerId, CVector<CString>)
ZV_MORVANE_RESULT_METHOD(MessageApi, GetMultiUrlMessageOncePerId2, CVector<EncodedUrlMessageDto>)
ZV_MORVANE_RESULT_METHOD(MessageApi, GetMultiUrlMessageDataOncePerId2, CVector<EncodedUrlMessageDto>)

// Each method has the two forms of the generated clients: a listener reference (priority 0), or a
// priority and a listener pointer (null: the call goes to the tracker, and 0 is returned).
class MessageApi
{
public:
    explicit MessageApi(const SApiInitData& init);
    ~MessageApi();
    MessageApi(const MessageApi&) = delete;
    MessageApi& operator=(const MessageApi&) = delete;

    int fetchAndDeleteMessages(const SRpcData& rpc, IMessageApiFetchAndDeleteMessagesResponseListener& listener);
    int fetchAndDeleteMessages(const SRpcData& rpc, ITrackingLog::EPriority priority,
                               IMessageApiFetchAndDeleteMessagesResponseListener* listener);
    int getUrlMessageDataOncePerId2(const SRpcData& rpc, const char* data, const char* messageType,
                                    const char* trackingType,
                                    IMessageApiGetUrlMessageDataOncePerId2ResponseListener& listener);
    int getUrlMessageDataOncePerId2(const SRpcData& rpc, const char* data, const char* messageType,
                                    const char* trackingType, ITrackingLog::EPriority priority,
                                    IMessageApiGetUrlMessageDataOncePerId2ResponseListener* listener);
    int getUrlMessageOncePerId2(const SRpcData& rpc, const char* messageType, const char* trackingType,
                                IMessageApiGetUrlMessageOncePerId2ResponseListener& listener);
    int getUrlMessageOncePerId2(const SRpcData& rpc, const char* messageType, const char* trackingType,
                                ITrackingLog::EPriority priority,
                                IMessageApiGetUrlMessageOncePerId2ResponseListener* listener);

private:
    SApiInitData mInit;
    MessageApiFetchAndDeleteMessagesJsonResponseListener* mFetchAndDeleteMessages;
    MessageApiGetUrlMessageDataOncePerId2JsonResponseListener* mGetUrlMessageDataOncePerId2;
    MessageApiGetUrlMessageOncePerId2JsonResponseListener* mGetUrlMessageOncePerId2;
    MessageApiGetUrlMessageDataOncePerIdJsonResponseListener* mGetUrlMessageDataOncePerId;
    MessageApiGetUrlMessageOncePerIdJsonResponseListener* mGetUrlMessageOncePerId;
    MessageApiGetMultiUrlMessageOncePerIdJsonResponseListener* mGetMultiUrlMessageOncePerId;
    MessageApiGetMultiUrlMessageOncePerId2JsonResponseListener* mGetMultiUrlMessageOncePerId2;
    MessageApiGetMultiUrlMessageDataOncePerId2JsonResponseListener* mGetMultiUrlMessageDataOncePerId2;
};
} // namespace Morvane
