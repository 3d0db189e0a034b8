// The push relay over arbitrary bytes read as a notification payload: a notification that arrives
// at launch, before the push service listens, is kept and delivered once the service is enabled;
// one that comes later goes straight through, the same way. The bytes are also the device token's
// description, of which the service keeps the hexadecimal digits.
#include "core/AppDelegate.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/CPushNotificationSystem.h"
#include "core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}

class CListener : public IPushNotificationSystemCallback
{
public:
    void OnDeviceIdRegistered(const char* deviceId) override
    {
        ++mTokens;
        if (deviceId == nullptr || std::strpbrk(deviceId, "<> ") != nullptr)
        {
            __builtin_trap();
        }
    }
    void OnPushNotificationReceived(const SPushNotification& notification) override
    {
        ++mNotifications;
        // A notification has its alert text or its payload.
        if (notification.mMessage.mText == nullptr && notification.mPayload.mText == nullptr)
        {
            __builtin_trap();
        }
    }

    int mTokens = 0;
    int mNotifications = 0;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = (Log::SetSink(&Quiet, nullptr), true);
    (void)quiet;
    if (size > 1u << 16)
    {
        return 0;
    }
    Json::CJsonParser parser;
    Json::CJsonReader::Read(parser, data, static_cast<int>(size));
    const Json::CJsonNode* payload = parser.GetRoot();

    AppDelegate& delegate = AppDelegate::Get();
    delegate.Reset();
    delegate.LaunchedFromPushNotification(payload);
    CListener listener;
    {
        CPushNotificationSystem system(&listener);
        system.EnableForPush(SPushConfig());
        const int kept = listener.mNotifications;
        delegate.dispatchPushNotifications(payload);
        if (kept > 1 || listener.mNotifications != 2 * kept)
        {
            __builtin_trap();
        }
        const std::string token(reinterpret_cast<const char*>(data), size);
        const int tokens = listener.mTokens;
        delegate.didRegisterForRemoteNotificationsWithDeviceToken(token.c_str());
        if (listener.mTokens != tokens + 1 || system.GetDeviceId() == nullptr)
        {
            __builtin_trap();
        }
    }
    delegate.dispatchPushNotifications(payload); // kept again, nobody listens
    delegate.Reset();
    return 0;
}
