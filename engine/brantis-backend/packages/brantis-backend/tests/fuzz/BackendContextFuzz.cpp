// The deployment's configuration file ("backend-context.xml") over arbitrary bytes (in the fuzz
// folder): the provider reads it and every setting is asked for, each text read to its end.
#include "testsupport/FuzzFolder.h"

#include "BrantisBackend/XmlConfigProvider.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace
{
// Counts the characters before the terminating zero, so strlen touches each byte of a setting's
// text and a memory checker can notice a text that is freed or not terminated.
size_t Length(const char* text)
{
    // A null text counts as 0, because strlen must not be given null; a setting without a text is
    // therefore accepted here.
    return text != nullptr ? std::strlen(text) : 0;
}
} // namespace

// Compares no setting with an expected value: an input fails only by crashing, hanging or tripping
// a sanitizer while the file is parsed or a getter runs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TestSupport::CFuzzFolder& folder = TestSupport::CFuzzFolder::Get();
    // The limit is 65536 bytes: an input of exactly that size still runs, one of 65537 returns
    // before anything is written.
    if (size > 1u << 16)
        return 0;
    const std::string path = folder.Write("backend-context.xml", data, size);
    // Built anew for each input and only after the file is written, so no settings carry over from
    // the previous input.
    const BrantisBackend::XmlConfigProvider provider(path.c_str(), nullptr);
    const BrantisBackend::IConfigProvider& config = provider;
    size_t texts = 0;
    texts += Length(config.GetHost());
    texts += Length(config.GetPage());
    texts += Length(config.GetCDNHost());
    texts += Length(config.GetCDNPage());
    texts += Length(config.GetLifeNotificationTitle());
    texts += Length(config.GetLifeNotificationBody());
    texts += Length(config.GetCollaborationNotificationTitle());
    texts += Length(config.GetCollaborationNotificationBody());
    texts += Length(config.GetAppId());
    texts += Length(config.GetAppSecret());
    texts += Length(config.GetFacebookReadPermissions());
    texts += Length(config.GetCrossPromoImageServerHostnameQA());
    texts += Length(config.GetCrossPromoImageServerHostnameLIVE());
    texts += Length(config.GetLevelDataRemotePath());
    texts += Length(config.GetLevelDataHeadersFilename());
    texts += Length(config.GetDefaultLevelsVersion());
    // The sum is kept in long long so that several settings near the int limit, such as 2147483647
    // + 1, do not overflow it.
    long long numbers = 0;
    numbers += config.GetPort();
    numbers += config.GetSimultaneousRequests();
    numbers += config.IsSecure();
    numbers += config.GetTimeOutSeconds();
    numbers += config.GetConnectionAttempts();
    numbers += config.GetCompressData();
    numbers += config.GetCDNPort();
    numbers += config.GetMaxLives();
    numbers += config.GetRegenerationIntervalSeconds();
    numbers += config.IsImmortal();
    numbers += config.IsLifeNotificationActivateDefault();
    numbers += config.GetIntervalBetweenSentLivesSeconds();
    numbers += config.GetAutomaticUnlockTimeoutSeconds();
    numbers += config.IsCollaborationNotificationActivateDefault();
    numbers += config.GetStorePreparationTimeoutSeconds();
    numbers += config.GetMaximumNumberOfMessagesToShow();
    numbers += config.IsOstrelActivateDefault();
    numbers += config.GetGameId();
    numbers += config.GetReconnectionIntervalSeconds();
    numbers += config.GetReconnectionInitialDelaySeconds();
    numbers += config.GetForcedReconnectionIntervalSeconds();
    numbers += config.GetCrossPromoRequestIntervalSeconds();
    numbers += config.IsLevelsUpdateAllowed();
    numbers += config.GetLevelDataRefreshIntervalSeconds();
    numbers += config.IsLevelDataRuntimeUnzipEnabled();
    // The volatile store keeps the compiler from discarding the sums and the reads behind them; a
    // negative total just wraps in the cast, which is defined for unsigned types.
    volatile size_t sink = texts + static_cast<size_t>(numbers);
    (void)sink;
    return 0;
}
