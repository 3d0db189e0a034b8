#pragma once

#include "core/CString.h"

// One received remote notification. Missing values are null strings.
struct SPushNotification
{
    CString mMessage;      // the alert text
    CString mTrackingType; // the payload's "tt"
    CString mPayload;      // the payload's "pl"
};
