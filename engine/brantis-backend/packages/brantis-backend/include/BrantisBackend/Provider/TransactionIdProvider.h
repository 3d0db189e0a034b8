#pragma once

#include "core/CString.h"
#include "morvane/ClientInfo.h"
#include "morvane/TimeProvider.h"
#include "morvane/TransactionIdProvider.h"

namespace BrantisBackend::Provider
{
// The install id followed by the seconds since 1970 of the moment the id was made; the same id
// until it is cleared.
class TransactionIdProvider : public Morvane::ITransactionIdProvider
{
public:
    TransactionIdProvider(const Morvane::IInstallIdProvider& installIds, const Morvane::ITimeProvider& time)
        : mInstallIds(installIds), mTime(time)
    {
    }

    const char* GetTransactionId() override;
    void ClearTransactionId() { mId = static_cast<const char*>(nullptr); }

private:
    CString mId;
    const Morvane::IInstallIdProvider& mInstallIds;
    const Morvane::ITimeProvider& mTime;
};
} // namespace BrantisBackend::Provider
