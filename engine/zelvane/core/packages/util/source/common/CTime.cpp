/*
 * Forwards each call to CTimePlatform. Init sets the zero point that GetSecs and GetMs count from.
 */
#include "core/CTime.h"

#include "core/CTimePlatform.h"

void CTime::Init()
{
    CTimePlatform::Init();
}

double CTime::GetSecs()
{
    return CTimePlatform::GetSecs();
}

long long CTime::GetMs()
{
    return CTimePlatform::GetMs();
}

long long CTime::GetSecsSince1970()
{
    return CTimePlatform::GetSecsSince1970();
}

bool CTime::GetTimeZone(CString& out)
{
    return CTimePlatform::GetTimeZone(out);
}
