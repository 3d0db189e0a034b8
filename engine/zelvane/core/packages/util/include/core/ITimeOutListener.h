#pragma once

// Told when a CTimeOut runs out.
class ITimeOutListener
{
public:
    virtual ~ITimeOutListener() = default;
    virtual void OnTimeOut() = 0;
};
