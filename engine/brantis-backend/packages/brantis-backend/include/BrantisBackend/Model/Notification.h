#pragma once

#include "core/CString.h"

namespace BrantisBackend::Model
{
enum ENotificationType : int
{
    ENotificationType_Lives = 1,
    ENotificationType_Collaboration = 2,
};

// A local notification: its kind, the delay from when it is first scheduled, and once fixed the
// absolute firing time (seconds since 1970 on the device clock; -1 while not fixed).
struct Notification
{
    ENotificationType notificationType = ENotificationType_Lives;
    int internalType = 0;
    int secondsFromNow = 0;
    long long timeInSeconds = -1;
    CString title;
    CString body;
};
} // namespace BrantisBackend::Model
