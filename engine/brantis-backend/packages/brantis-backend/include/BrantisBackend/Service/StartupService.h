/*
 * Gathers the core user id, install id and sign-in source behind one read-only interface, asking
 * the matching provider on each call and caching nothing, so a changed id shows at the next call.
 */
#pragma once

#include "morvane/CCoreUserId.h"
#include "morvane/ClientInfo.h"

namespace BrantisBackend::Service
{
class IStartupService
{
public:
    virtual ~IStartupService() = default;
    virtual Morvane::CCoreUserId GetCoreUserId() const = 0;
    virtual const char* GetInstallId() const = 0;
    virtual Morvane::SignInSource GetSignInSourceId() const = 0;
};

// The three ids of the running installation, as their providers have them now.
class StartupService : public IStartupService
{
public:
    StartupService(const Morvane::ICoreUserIdProvider& coreUserId,
                   const Morvane::IInstallIdProvider& installId,
                   const Morvane::ISignInSourceProvider& signInSource)
        : mCoreUserId(coreUserId), mInstallId(installId), mSignInSource(signInSource)
    {
    }

    Morvane::CCoreUserId GetCoreUserId() const override { return mCoreUserId.GetCoreUserId(); }
    // Hands on the provider's own pointer without copying the text, so how long it stays valid
    // depends on the provider.
    const char* GetInstallId() const override { return mInstallId.GetInstallId(); }
    Morvane::SignInSource GetSignInSourceId() const override { return mSignInSource.GetSignInSource(); }

private:
    // None of the providers is owned; all three must outlive the service.
    const Morvane::ICoreUserIdProvider& mCoreUserId;
    const Morvane::IInstallIdProvider& mInstallId;
    const Morvane::ISignInSourceProvider& mSignInSource;
};
} // namespace BrantisBackend::Service
