#pragma once

#include "BrantisBackend/IConfigProvider.h"
#include "core/CString.h"

namespace Engine::Framework::ZelvaneWrapper
{
class IZVWLocalizationSystem;
}
namespace Xml
{
class CXmlNode;
}

namespace BrantisBackend
{
// The settings of "backend-context.xml", read once at construction. A missing or unparsable file
// leaves every default (with one log line naming the file); a missing section or key, or a value
// of the wrong form, leaves that value's default. A section that occurs twice is read twice.
class XmlConfigProvider : public IConfigProvider
{
public:
    static constexpr int kDefaultPort = 80;
    static constexpr const char* kDefaultPage = "rpc/ClientApi";
    static constexpr int kDefaultSimultaneousRequests = 5;
    static constexpr bool kDefaultSecure = false;
    static constexpr int kDefaultTimeOutSeconds = 10;
    static constexpr int kDefaultConnectionAttempts = 3;
    static constexpr bool kDefaultCompressData = false;
    static constexpr int kDefaultCDNPort = 80;
    static constexpr int kDefaultMaxLives = 5;
    static constexpr int kDefaultRegenerationIntervalSeconds = 1800;
    static constexpr bool kDefaultImmortal = false;
    static constexpr bool kDefaultLifeNotificationActivateDefault = false;
    static constexpr unsigned int kDefaultLifeNotificationTitle = 0x6FF36A21u;
    static constexpr unsigned int kDefaultLifeNotificationBody = 0x1BF71EA3u;
    static constexpr int kDefaultIntervalBetweenSentLivesSeconds = 86400;
    static constexpr int kDefaultAutomaticUnlockTimeoutSeconds = 432000;
    static constexpr bool kDefaultCollaborationNotificationActivateDefault = false;
    static constexpr unsigned int kDefaultCollaborationNotificationTitle = 0x6FF36A21u;
    static constexpr unsigned int kDefaultCollaborationNotificationBody = 0x1E13A672u;
    static constexpr int kDefaultStorePreparationTimeoutSeconds = 5;
    static constexpr int kMaximumNumberOfMessagesToShow = -1;
    static constexpr bool kOstrelActivateDefault = false;
    static constexpr const char* kFacebookReadPermissionsDefault = "email friends public_profile";
    static constexpr int kDefaultGameIdWithoutSection = 3;
    static constexpr int kDefaultReconnectionIntervalSeconds = 300;
    static constexpr int kDefaultReconnectionInitialDelaySeconds = 5;
    static constexpr int kDefaultForcedReconnectionIntervalSeconds = 21600;
    static constexpr int kDefaultCrossPromoRequestIntervalSeconds = 3600;
    // Deployment values: reserved names that never resolve until a deployment sets its own.
    static constexpr const char* kDefaultCrossPromoImageServerHostnameQA = "images-qa.example.invalid";
    static constexpr const char* kDefaultCrossPromoImageServerHostnameLIVE = "images.example.invalid";
    static constexpr bool kDefaultLevelsUpdateAllowed = true;
    static constexpr int kDefaultLevelDataRefreshIntervalSeconds = 300;
    static constexpr bool kDefaultLevelDataRuntimeUnzipEnabled = false;

    // localization is used only while reading (the notification texts); it may be null, which
    // leaves those texts empty.
    XmlConfigProvider(const char* path, Engine::Framework::ZelvaneWrapper::IZVWLocalizationSystem* localization);

    // Replaces the host, port and security read from the file (the endpoint set for a run).
    void UseEndpoint(const char* host, int port, bool secure)
    {
        mHost = host;
        mPort = port;
        mSecure = secure;
    }

    const char* GetHost() const override { return Text(mHost); }
    int GetPort() const override { return mPort; }
    const char* GetPage() const override { return Text(mPage); }
    int GetSimultaneousRequests() const override { return mSimultaneousRequests; }
    bool IsSecure() const override { return mSecure; }
    int GetTimeOutSeconds() const override { return mTimeOutSeconds; }
    int GetConnectionAttempts() const override { return mConnectionAttempts; }
    bool GetCompressData() const override { return mCompressData; }
    const char* GetCDNHost() const override { return Text(mCDNHost); }
    int GetCDNPort() const override { return mCDNPort; }
    const char* GetCDNPage() const override { return Text(mCDNPage); }
    int GetMaxLives() const override { return mMaxLives; }
    int GetRegenerationIntervalSeconds() const override { return mRegenerationIntervalSeconds; }
    bool IsImmortal() const override { return mImmortal; }
    bool IsLifeNotificationActivateDefault() const override { return mLifeNotificationActivateDefault; }
    const char* GetLifeNotificationTitle() const override { return Text(mLifeNotificationTitle); }
    const char* GetLifeNotificationBody() const override { return Text(mLifeNotificationBody); }
    int GetIntervalBetweenSentLivesSeconds() const override { return mIntervalBetweenSentLivesSeconds; }
    int GetAutomaticUnlockTimeoutSeconds() const override { return mAutomaticUnlockTimeoutSeconds; }
    bool IsCollaborationNotificationActivateDefault() const override
    {
        return mCollaborationNotificationActivateDefault;
    }
    const char* GetCollaborationNotificationTitle() const override { return Text(mCollaborationNotificationTitle); }
    const char* GetCollaborationNotificationBody() const override { return Text(mCollaborationNotificationBody); }
    int GetStorePreparationTimeoutSeconds() const override { return mStorePreparationTimeoutSeconds; }
    int GetMaximumNumberOfMessagesToShow() const override { return mMaximumNumberOfMessagesToShow; }
    bool IsOstrelActivateDefault() const override { return mOstrelActivateDefault; }
    const char* GetAppId() const override { return Text(mAppId); }
    const char* GetAppSecret() const override { return Text(mAppSecret); }
    const char* GetFacebookReadPermissions() const override { return Text(mFacebookReadPermissions); }
    int GetGameId() const override { return mGameId; }
    int GetReconnectionIntervalSeconds() const override { return mReconnectionIntervalSeconds; }
    int GetReconnectionInitialDelaySeconds() const override { return mReconnectionInitialDelaySeconds; }
    int GetForcedReconnectionIntervalSeconds() const override { return mForcedReconnectionIntervalSeconds; }
    int GetCrossPromoRequestIntervalSeconds() const override { return mCrossPromoRequestIntervalSeconds; }
    const char* GetCrossPromoImageServerHostnameQA() const override { return Text(mCrossPromoImageServerHostnameQA); }
    const char* GetCrossPromoImageServerHostnameLIVE() const override
    {
        return Text(mCrossPromoImageServerHostnameLIVE);
    }
    const char* GetLevelDataRemotePath() const override { return Text(mLevelDataRemotePath); }
    const char* GetLevelDataHeadersFilename() const override { return Text(mLevelDataHeadersFilename); }
    bool IsLevelsUpdateAllowed() const override { return mLevelsUpdateAllowed; }
    const char* GetDefaultLevelsVersion() const override { return Text(mDefaultLevelsVersion); }
    int GetLevelDataRefreshIntervalSeconds() const override { return mLevelDataRefreshIntervalSeconds; }
    bool IsLevelDataRuntimeUnzipEnabled() const override { return mLevelDataRuntimeUnzipEnabled; }

private:
    static const char* Text(const CString& text) { return text.mText != nullptr ? text.mText : ""; }

    void SetDefaults();
    void ReadNetworking(const Xml::CXmlNode& section);
    void ReadLife(const Xml::CXmlNode& section);
    void ReadCollaboration(const Xml::CXmlNode& section);
    void ReadStore(const Xml::CXmlNode& section);
    void ReadSocial(const Xml::CXmlNode& section);
    void ReadFacebookSession(const Xml::CXmlNode& section);
    void ReadTessun(const Xml::CXmlNode& section);
    void ReadConnection(const Xml::CXmlNode& section);
    void ReadNetworkGrowth(const Xml::CXmlNode& section);
    void ReadLevelData(const Xml::CXmlNode& section);

    Engine::Framework::ZelvaneWrapper::IZVWLocalizationSystem* mLocalization;

    CString mHost;
    int mPort;
    CString mPage;
    int mSimultaneousRequests;
    bool mSecure;
    int mTimeOutSeconds;
    int mConnectionAttempts;
    bool mCompressData;
    CString mCDNHost;
    int mCDNPort;
    CString mCDNPage;
    int mMaxLives;
    int mRegenerationIntervalSeconds;
    bool mImmortal;
    bool mLifeNotificationActivateDefault;
    CString mLifeNotificationTitle;
    CString mLifeNotificationBody;
    int mIntervalBetweenSentLivesSeconds;
    int mAutomaticUnlockTimeoutSeconds;
    bool mCollaborationNotificationActivateDefault;
    CString mCollaborationNotificationTitle;
    CString mCollaborationNotificationBody;
    int mStorePreparationTimeoutSeconds;
    int mMaximumNumberOfMessagesToShow;
    bool mOstrelActivateDefault;
    CString mAppId;
    CString mAppSecret;
    CString mFacebookReadPermissions;
    int mGameId;
    int mReconnectionIntervalSeconds;
    int mReconnectionInitialDelaySeconds;
    int mForcedReconnectionIntervalSeconds;
    int mCrossPromoRequestIntervalSeconds;
    CString mCrossPromoImageServerHostnameQA;
    CString mCrossPromoImageServerHostnameLIVE;
    CString mLevelDataRemotePath;
    CString mLevelDataHeadersFilename;
    bool mLevelsUpdateAllowed;
    CString mDefaultLevelsVersion;
    int mLevelDataRefreshIntervalSeconds;
    bool mLevelDataRuntimeUnzipEnabled;
};
} // namespace BrantisBackend
