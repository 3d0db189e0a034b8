/*
 * Reads the backend settings from an XML file into members, once, during construction. Defaults
 * are set first, then each known section under the root is passed to its own reader, which puts
 * back that section's defaults and overwrites them with the elements present. A missing file,
 * section or element therefore leaves a usable value. Small helpers read integers, flags, texts
 * and localised texts, and they differ in how they treat an element that is present but empty. The
 * localisation system is needed only while the sections are read.
 */
#include "BrantisBackend/XmlConfigProvider.h"

#include "Common/LocalizationParameters.h"
#include "Common/String.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWLocalizationSystem.h"
#include "core/CXmlFile.h"
#include "core/CXmlNode.h"
#include "core/Log.h"

#include <cstdlib>
#include <cstring>

namespace BrantisBackend
{
namespace
{
// The element's text, at most its first 63 characters, read as a decimal integer with an
// optional sign (text that does not start with a number reads as 0); empty text or a missing
// element keeps value.
void ReadInt(const Xml::CXmlNode& section, const char* key, int& value)
{
    const Xml::CXmlNode node = section.Find(key);
    unsigned int length = 0;
    const char* text = node.GetValue(length);
    if (!node.IsValid() || text == nullptr || length == 0)
    {
        return;
    }
    // The node's text comes with a length, while strtol needs a terminated string, so the text is
    // copied first. Of 64 bytes, 63 hold text and the last is kept for the terminator: "30" copies
    // 2 characters, and a 100-character text copies 63.
    char buffer[64];
    const unsigned int copied = length < sizeof(buffer) - 1 ? length : static_cast<unsigned int>(sizeof(buffer) - 1);
    std::memcpy(buffer, text, copied);
    buffer[copied] = '\0';
    value = static_cast<int>(std::strtol(buffer, nullptr, 10));
}

// Exactly "true" or "false"; anything else keeps value.
void ReadBool(const Xml::CXmlNode& section, const char* key, bool& value)
{
    const Xml::CXmlNode node = section.Find(key);
    if (node.IsValid())
    {
        // The current value is passed in as the fallback, so the caller has to set the default
        // before calling.
        value = node.GetValueBool(value);
    }
}

// Unlike ReadInt and ReadBool, this assigns value in every case, so callers need not reset it
// first. A missing element gives the default text, while an element that is present but has no
// text gives an empty string. That lets a file blank out a setting whose default is not empty.
void ReadText(const Xml::CXmlNode& section, const char* key, CString& value, const char* defaultText)
{
    const Xml::CXmlNode node = section.Find(key);
    unsigned int length = 0;
    const char* text = node.IsValid() ? node.GetValue(length) : nullptr;
    if (!node.IsValid())
    {
        value = defaultText;
    }
    else if (text == nullptr)
    {
        value = "";
    }
    else
    {
        // The length is passed along because the text is not taken to be terminated at its end.
        value.Set(text, static_cast<int>(length));
    }
}
} // namespace

// After construction the object is complete whether or not the file could be read. A null path is
// treated as an empty one and ends with the defaults and a log line.
XmlConfigProvider::XmlConfigProvider(const char* path,
                                     Engine::Framework::ZelvaneWrapper::IZVWLocalizationSystem* localization)
    : mLocalization(localization)
{
    // Must come before the file is read: the early return below relies on it, and so does each
    // section that the file leaves out.
    SetDefaults();
    const Xml::CXmlFile file(path != nullptr ? path : "");
    const Xml::CXmlNode root(file.GetDocument());
    if (!root.IsValid())
    {
        ZV_LOG_INFO("backend", "no backend configuration in %s, using the defaults", path != nullptr ? path : "(null)");
        return;
    }
    // Sections may come in any order, and unknown names are skipped without a message. If a
    // section appears twice the last one wins completely, because its reader starts again from the
    // defaults: a port set in the first "networking" section is lost when the second has none.
    for (unsigned int i = 0; i < root.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode section = root[i];
        if (section.CompareName("networking"))
            ReadNetworking(section);
        else if (section.CompareName("life"))
            ReadLife(section);
        else if (section.CompareName("collaboration"))
            ReadCollaboration(section);
        else if (section.CompareName("store"))
            ReadStore(section);
        else if (section.CompareName("social"))
            ReadSocial(section);
        else if (section.CompareName("facebook-session"))
            ReadFacebookSession(section);
        else if (section.CompareName("tessun"))
            ReadTessun(section);
        else if (section.CompareName("connection"))
            ReadConnection(section);
        else if (section.CompareName("network-growth"))
            ReadNetworkGrowth(section);
        else if (section.CompareName("level-data"))
            ReadLevelData(section);
    }
    // The text keys have been turned into strings by now, so the pointer is not kept beyond the
    // reading.
    mLocalization = nullptr;
}

// The values for a file without the section in question. A few differ from what an empty section
// gives: the notification texts are empty here, while ReadLife and ReadCollaboration fall back to
// built-in text ids, and the game id has a default of its own for a missing section. A new setting
// needs its default here and in its section's reader.
void XmlConfigProvider::SetDefaults()
{
    mHost = "";
    mPort = kDefaultPort;
    mPage = kDefaultPage;
    mSimultaneousRequests = kDefaultSimultaneousRequests;
    mSecure = kDefaultSecure;
    mTimeOutSeconds = kDefaultTimeOutSeconds;
    mConnectionAttempts = kDefaultConnectionAttempts;
    mCompressData = kDefaultCompressData;
    mCDNHost = "";
    mCDNPort = kDefaultCDNPort;
    mCDNPage = "";
    mMaxLives = kDefaultMaxLives;
    mRegenerationIntervalSeconds = kDefaultRegenerationIntervalSeconds;
    mImmortal = kDefaultImmortal;
    mLifeNotificationActivateDefault = kDefaultLifeNotificationActivateDefault;
    mLifeNotificationTitle = "";
    mLifeNotificationBody = "";
    mIntervalBetweenSentLivesSeconds = kDefaultIntervalBetweenSentLivesSeconds;
    mAutomaticUnlockTimeoutSeconds = kDefaultAutomaticUnlockTimeoutSeconds;
    mCollaborationNotificationActivateDefault = kDefaultCollaborationNotificationActivateDefault;
    mCollaborationNotificationTitle = "";
    mCollaborationNotificationBody = "";
    mStorePreparationTimeoutSeconds = kDefaultStorePreparationTimeoutSeconds;
    mMaximumNumberOfMessagesToShow = kMaximumNumberOfMessagesToShow;
    mOstrelActivateDefault = kOstrelActivateDefault;
    mAppId = "";
    mAppSecret = "";
    mFacebookReadPermissions = kFacebookReadPermissionsDefault;
    mGameId = kDefaultGameIdWithoutSection;
    mReconnectionIntervalSeconds = kDefaultReconnectionIntervalSeconds;
    mReconnectionInitialDelaySeconds = kDefaultReconnectionInitialDelaySeconds;
    mForcedReconnectionIntervalSeconds = kDefaultForcedReconnectionIntervalSeconds;
    mCrossPromoRequestIntervalSeconds = kDefaultCrossPromoRequestIntervalSeconds;
    mCrossPromoImageServerHostnameQA = kDefaultCrossPromoImageServerHostnameQA;
    mCrossPromoImageServerHostnameLIVE = kDefaultCrossPromoImageServerHostnameLIVE;
    mLevelDataRemotePath = "";
    mLevelDataHeadersFilename = "";
    mLevelsUpdateAllowed = kDefaultLevelsUpdateAllowed;
    mDefaultLevelsVersion = "";
    mLevelDataRefreshIntervalSeconds = kDefaultLevelDataRefreshIntervalSeconds;
    mLevelDataRuntimeUnzipEnabled = kDefaultLevelDataRuntimeUnzipEnabled;
}

namespace
{
// The localised text of the key element's name, or of the built-in id when the element is missing.
CString ReadTextKey(const Xml::CXmlNode& section, const char* key, unsigned int builtInId,
                    const Engine::Framework::ZelvaneWrapper::IZVWLocalizationSystem* localization)
{
    // Without a localisation system no text can be looked up, so the result is empty for a given
    // key and for the built-in id alike.
    if (localization == nullptr)
    {
        return CString("");
    }
    const Xml::CXmlNode node = section.Find(key);
    unsigned int length = 0;
    const char* text = node.IsValid() ? node.GetValue(length) : nullptr;
    // The element holds the name of a text, not the text itself. An element that is present but
    // empty forms the id of an empty name and does not fall back to the built-in id; only a
    // missing element does that.
    const Engine::Common::StringId id =
        node.IsValid() ? Engine::Common::StringId(text != nullptr ? text : "", length) : Engine::Common::StringId(builtInId);
    return localization->GetText(id, Engine::Common::LocalizationParameters());
}
} // namespace

// The numbers and flags are reset first because ReadInt and ReadBool leave their target alone when
// the element is missing. The texts need no reset, since ReadText assigns its default itself. The
// other section readers follow the same pattern.
void XmlConfigProvider::ReadNetworking(const Xml::CXmlNode& section)
{
    mPort = kDefaultPort;
    mSimultaneousRequests = kDefaultSimultaneousRequests;
    mSecure = kDefaultSecure;
    mTimeOutSeconds = kDefaultTimeOutSeconds;
    mConnectionAttempts = kDefaultConnectionAttempts;
    mCompressData = kDefaultCompressData;
    mCDNPort = kDefaultCDNPort;
    ReadText(section, "host", mHost, "");
    ReadInt(section, "port", mPort);
    // A missing element gives kDefaultPage, but an empty one gives an empty page.
    ReadText(section, "page", mPage, kDefaultPage);
    ReadInt(section, "simultaneous-requests", mSimultaneousRequests);
    ReadBool(section, "secure", mSecure);
    ReadInt(section, "timeout-seconds", mTimeOutSeconds);
    ReadInt(section, "connection-attempts", mConnectionAttempts);
    ReadBool(section, "compress-data", mCompressData);
    ReadText(section, "cdn-host", mCDNHost, "");
    ReadInt(section, "cdn-port", mCDNPort);
    ReadText(section, "cdn-page", mCDNPage, "");
}

// Reads the limits and timing of lives and the notification that goes with them. An empty section
// is not the same as no section: it sets the title and body to the built-in localised texts, where
// SetDefaults leaves them empty.
void XmlConfigProvider::ReadLife(const Xml::CXmlNode& section)
{
    mMaxLives = kDefaultMaxLives;
    mRegenerationIntervalSeconds = kDefaultRegenerationIntervalSeconds;
    mImmortal = kDefaultImmortal;
    mLifeNotificationActivateDefault = kDefaultLifeNotificationActivateDefault;
    mIntervalBetweenSentLivesSeconds = kDefaultIntervalBetweenSentLivesSeconds;
    ReadInt(section, "max-lives", mMaxLives);
    ReadInt(section, "regeneration-interval-seconds", mRegenerationIntervalSeconds);
    ReadBool(section, "immortal", mImmortal);
    ReadBool(section, "notification-activate-default", mLifeNotificationActivateDefault);
    // Resolved now, in the language the localisation system has at construction; a later change of
    // language does not reach the stored string.
    mLifeNotificationTitle = ReadTextKey(section, "notification-title-key", kDefaultLifeNotificationTitle, mLocalization);
    mLifeNotificationBody = ReadTextKey(section, "notification-body-key", kDefaultLifeNotificationBody, mLocalization);
    ReadInt(section, "interval-between-sent-lives-seconds", mIntervalBetweenSentLivesSeconds);
}

// Works like ReadLife. The unlock timeout is in seconds, so a value of 3600 means one hour, and
// text without a leading number reads as 0 instead of keeping the default.
void XmlConfigProvider::ReadCollaboration(const Xml::CXmlNode& section)
{
    mAutomaticUnlockTimeoutSeconds = kDefaultAutomaticUnlockTimeoutSeconds;
    mCollaborationNotificationActivateDefault = kDefaultCollaborationNotificationActivateDefault;
    ReadInt(section, "unlock-timeout-seconds", mAutomaticUnlockTimeoutSeconds);
    ReadBool(section, "notification-activate-default", mCollaborationNotificationActivateDefault);
    mCollaborationNotificationTitle =
        ReadTextKey(section, "notification-title-key", kDefaultCollaborationNotificationTitle, mLocalization);
    mCollaborationNotificationBody =
        ReadTextKey(section, "notification-body-key", kDefaultCollaborationNotificationBody, mLocalization);
}

void XmlConfigProvider::ReadStore(const Xml::CXmlNode& section)
{
    mStorePreparationTimeoutSeconds = kDefaultStorePreparationTimeoutSeconds;
    ReadInt(section, "preparation-timeout-seconds", mStorePreparationTimeoutSeconds);
}

// The constants reset here are the same ones SetDefaults uses, so a section without these elements
// behaves like no section.
void XmlConfigProvider::ReadSocial(const Xml::CXmlNode& section)
{
    mMaximumNumberOfMessagesToShow = kMaximumNumberOfMessagesToShow;
    mOstrelActivateDefault = kOstrelActivateDefault;
    ReadInt(section, "maximum-messages-shown", mMaximumNumberOfMessagesToShow);
    ReadBool(section, "ostrel-activate-default", mOstrelActivateDefault);
}

// These settings are all texts, so there is nothing to reset beforehand. An empty permissions
// element requests an empty list, while a missing one brings back the default permissions.
void XmlConfigProvider::ReadFacebookSession(const Xml::CXmlNode& section)
{
    ReadText(section, "app-id", mAppId, "");
    ReadText(section, "app-secret", mAppSecret, "");
    ReadText(section, "facebook-read-permissions", mFacebookReadPermissions, kFacebookReadPermissionsDefault);
}

// A section without a "game-id" gives 0, whereas a file without the section keeps
// kDefaultGameIdWithoutSection. The two cases stay distinguishable, so the 0 must not be replaced
// by that constant.
void XmlConfigProvider::ReadTessun(const Xml::CXmlNode& section)
{
    mGameId = 0;
    ReadInt(section, "game-id", mGameId);
}

// Holds three separate times in seconds. Each is reset and read on its own, so a file can change
// one of them and keep the defaults of the others.
void XmlConfigProvider::ReadConnection(const Xml::CXmlNode& section)
{
    mReconnectionIntervalSeconds = kDefaultReconnectionIntervalSeconds;
    mReconnectionInitialDelaySeconds = kDefaultReconnectionInitialDelaySeconds;
    mForcedReconnectionIntervalSeconds = kDefaultForcedReconnectionIntervalSeconds;
    ReadInt(section, "reconnection-interval-seconds", mReconnectionIntervalSeconds);
    ReadInt(section, "reconnection-initial-delay-seconds", mReconnectionInitialDelaySeconds);
    ReadInt(section, "forced-reconnection-interval-seconds", mForcedReconnectionIntervalSeconds);
}

// The QA and live host names are both kept; choosing between them is left to whoever reads the
// configuration. The request interval is the one NetworkGrowthService takes when it is built.
void XmlConfigProvider::ReadNetworkGrowth(const Xml::CXmlNode& section)
{
    mCrossPromoRequestIntervalSeconds = kDefaultCrossPromoRequestIntervalSeconds;
    ReadInt(section, "cross-promo-request-interval-seconds", mCrossPromoRequestIntervalSeconds);
    ReadText(section, "cross-promo-image-server-hostname-qa", mCrossPromoImageServerHostnameQA,
             kDefaultCrossPromoImageServerHostnameQA);
    ReadText(section, "cross-promo-image-server-hostname-live", mCrossPromoImageServerHostnameLIVE,
             kDefaultCrossPromoImageServerHostnameLIVE);
}

// The flags and the interval fall back to constants, while the path, file name and version fall
// back to empty texts. "levels-update-allowed" must be exactly "true" or "false"; a value such as
// "1" leaves the default in place.
void XmlConfigProvider::ReadLevelData(const Xml::CXmlNode& section)
{
    mLevelsUpdateAllowed = kDefaultLevelsUpdateAllowed;
    mLevelDataRefreshIntervalSeconds = kDefaultLevelDataRefreshIntervalSeconds;
    mLevelDataRuntimeUnzipEnabled = kDefaultLevelDataRuntimeUnzipEnabled;
    ReadText(section, "remote-path", mLevelDataRemotePath, "");
    ReadText(section, "headers-filename", mLevelDataHeadersFilename, "");
    ReadBool(section, "levels-update-allowed", mLevelsUpdateAllowed);
    ReadText(section, "levels-default-version", mDefaultLevelsVersion, "");
    ReadInt(section, "refresh-interval-seconds", mLevelDataRefreshIntervalSeconds);
    ReadBool(section, "runtime-unzip-enabled", mLevelDataRuntimeUnzipEnabled);
}
} // namespace BrantisBackend
