/*
 * Lets backend code read its settings without knowing where they are kept or how they are loaded.
 * The getters are const, take no arguments and answer plain int, bool or const char* values, so
 * nothing can be changed or selected through this interface. They are pure virtual: adding one
 * here stops every concrete provider from being instantiated until it implements the new getter.
 */
#pragma once

namespace BrantisBackend
{
// Read-only access to the backend's settings; every value has a default. Text getters answer
// pointers that stay valid as long as the provider lives.
class IConfigProvider
{
public:
    // Virtual so that deleting a provider through an IConfigProvider pointer runs the derived
    // destructor.
    virtual ~IConfigProvider() = default;

    virtual const char* GetHost() const = 0;
    virtual int GetPort() const = 0;
    virtual const char* GetPage() const = 0;
    virtual int GetSimultaneousRequests() const = 0;
    virtual bool IsSecure() const = 0;
    // Durations are whole seconds in an int, as the Seconds suffix says, so a caller that works in
    // milliseconds has to convert: 30 here is 30000 there.
    virtual int GetTimeOutSeconds() const = 0;
    virtual int GetConnectionAttempts() const = 0;
    virtual bool GetCompressData() const = 0;
    virtual const char* GetCDNHost() const = 0;
    virtual int GetCDNPort() const = 0;
    virtual const char* GetCDNPage() const = 0;
    virtual int GetMaxLives() const = 0;
    virtual int GetRegenerationIntervalSeconds() const = 0;
    virtual bool IsImmortal() const = 0;
    virtual bool IsLifeNotificationActivateDefault() const = 0;
    virtual const char* GetLifeNotificationTitle() const = 0;
    virtual const char* GetLifeNotificationBody() const = 0;
    virtual int GetIntervalBetweenSentLivesSeconds() const = 0;
    virtual int GetAutomaticUnlockTimeoutSeconds() const = 0;
    virtual bool IsCollaborationNotificationActivateDefault() const = 0;
    virtual const char* GetCollaborationNotificationTitle() const = 0;
    virtual const char* GetCollaborationNotificationBody() const = 0;
    virtual int GetStorePreparationTimeoutSeconds() const = 0;
    virtual int GetMaximumNumberOfMessagesToShow() const = 0;
    virtual bool IsOstrelActivateDefault() const = 0;
    virtual const char* GetAppId() const = 0;
    // Offered for completeness; nothing reads it, and it is never logged or stored.
    virtual const char* GetAppSecret() const = 0;
    virtual const char* GetFacebookReadPermissions() const = 0;
    virtual int GetGameId() const = 0;
    virtual int GetReconnectionIntervalSeconds() const = 0;
    virtual int GetReconnectionInitialDelaySeconds() const = 0;
    virtual int GetForcedReconnectionIntervalSeconds() const = 0;
    virtual int GetCrossPromoRequestIntervalSeconds() const = 0;
    // The QA and LIVE hosts are two separate getters without a selector, so the caller decides
    // which of them applies.
    virtual const char* GetCrossPromoImageServerHostnameQA() const = 0;
    virtual const char* GetCrossPromoImageServerHostnameLIVE() const = 0;
    virtual const char* GetLevelDataRemotePath() const = 0;
    virtual const char* GetLevelDataHeadersFilename() const = 0;
    virtual bool IsLevelsUpdateAllowed() const = 0;
    virtual const char* GetDefaultLevelsVersion() const = 0;
    virtual int GetLevelDataRefreshIntervalSeconds() const = 0;
    virtual bool IsLevelDataRuntimeUnzipEnabled() const = 0;
};
} // namespace BrantisBackend
