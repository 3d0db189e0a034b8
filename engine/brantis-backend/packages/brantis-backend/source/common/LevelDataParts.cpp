/*
 * Supplies the parts the level data provider is built on: the download state kept as JSON, the
 * search for a newer archive on the CDN, and the funnel tracking; at the end, a service joins a
 * content refresh to the omniverse reload. The remote part requests its settings, content and
 * hosts at construction, and the completed host refresh gives the content provider its endpoint.
 * From then on each lookup turns the levels version setting into a remote path and compares the
 * file found there with the one in use.
 */
#include "BrantisBackend/Provider/LevelData/LevelDataProviderParts.h"
#include "BrantisBackend/Service/LevelDataService.h"

#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/Log.h"
#include "morvane/StateFiles.h"

#include <cstdio>
#include <string>

namespace BrantisBackend::Provider::LevelData
{
namespace
{
// Gives a string without a buffer as "", because building a std::string from a null pointer is
// undefined.
const char* Text(const CString& text)
{
    return text.mText != nullptr ? text.mText : "";
}
} // namespace

// Replaces a member only when its key is present with the expected type, so a missing or empty
// file leaves the values the object already had.
void LevelDataProviderPersistentState::Load()
{
    CString text;
    if (!mPersistence.LoadText(kStateFilename, text, 0) || text.GetSize() == 0)
    {
        return;
    }
    Json::CJsonParser parser;
    const Json::CJsonNode* root = Morvane::StateFiles::ParseJson(text.mText, text.GetSize(), parser);
    if (root == nullptr || !root->IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        ZV_LOG_WARNING("backend", "%s is damaged; it is set aside and the built-in level data is used",
                       kStateFilename);
        (void)Morvane::StateFiles::SetAside(mPersistence, kStateFilename, text, 0);
        return;
    }
    const Json::CJsonNode* version = root->GetObjectValue("version");
    // A missing or non-integer version counts as 0, which is below 2 and so makes the remote path
    // below come out empty.
    const long long fileVersion =
        version != nullptr && version->IsType(Json::CJsonNode::TYPE_INTEGER) ? version->GetInteger() : 0;
    const Json::CJsonNode* name = root->GetObjectValue("currentDownloadedFileName");
    // The file version and remote path describe the named file, so they are read only together
    // with a name. Once there is a name, a bad version becomes 0 and a bad path becomes "", so no
    // value of an earlier file is left beside the new name.
    if (name != nullptr && name->IsType(Json::CJsonNode::TYPE_STRING))
    {
        mDownloadedFilename = name->GetString();
        const Json::CJsonNode* fileVersionNode = root->GetObjectValue("currentDownloadedFileVersion");
        mDownloadedFileVersion =
            fileVersionNode != nullptr && fileVersionNode->IsType(Json::CJsonNode::TYPE_INTEGER)
                ? static_cast<int>(fileVersionNode->GetInteger())
                : 0;
        const Json::CJsonNode* path = root->GetObjectValue("currentDownloadedRemotePath");
        // A state file of version 1 yields "" here even if it holds a path; from version 2 on the
        // stored path is taken.
        mDownloadedRemotePath =
            fileVersion >= 2 && path != nullptr && path->IsType(Json::CJsonNode::TYPE_STRING)
                ? path->GetString()
                : "";
    }
    const Json::CJsonNode* enabled = root->GetObjectValue("canDownloadFromServer");
    if (enabled != nullptr && enabled->IsType(Json::CJsonNode::TYPE_BOOL))
    {
        mRemoteRefreshEnabled = enabled->GetBool();
    }
}

// Writes the full state each time. A failed write is only logged; the members keep their values,
// so the next call tries them again.
void LevelDataProviderPersistentState::Save()
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("version", kStateVersion);
    root.AddObjectValue("currentDownloadedFileName", Text(mDownloadedFilename));
    root.AddObjectValue("currentDownloadedFileVersion", mDownloadedFileVersion);
    root.AddObjectValue("currentDownloadedRemotePath", Text(mDownloadedRemotePath));
    root.AddObjectValue("canDownloadFromServer", mRemoteRefreshEnabled);
    const CString text = Json::CJsonEncoder::Encode(root);
    if (!mPersistence.SaveText(kStateFilename, text.mText, 0, 0))
    {
        ZV_LOG_WARNING("backend", "%s could not be saved", kStateFilename);
    }
}

// Accepts a format with exactly one %s, where %% stands for a plain percent sign. For example
// "levels/%s.zip" counts one and passes, "a%%b" counts none and "%s/%s" counts two, so both fail,
// and "%d" fails at once.
bool LevelDataProviderRemoteContent::IsValidRemotePathFormat(const char* format)
{
    if (format == nullptr)
    {
        return false;
    }
    int strings = 0;
    for (const char* c = format; *c != '\0'; ++c)
    {
        if (*c != '%')
        {
            continue;
        }
        // Moves to the character after the percent sign. If the format ends there, this is the
        // terminator, which takes the last branch and returns before the loop could step past the
        // end.
        ++c;
        if (*c == 's')
        {
            ++strings;
        }
        else if (*c != '%')
        {
            return false;
        }
    }
    return strings == 1;
}

// A null time selects the device clock held by this object, and port 0 selects the default for the
// secure or plain scheme. The format check looks at the raw argument, so a null format counts as
// invalid although the stored copy is empty.
LevelDataProviderRemoteContent::LevelDataProviderRemoteContent(
    IServerSettingsProvider& settings, ICDNHostsProvider& cdnHosts, Morvane::ICDNContentProvider& cdnContent,
    const Morvane::ITimeProvider* time, const char* defaultLevelsVersion, const char* remotePathFormat,
    int refreshIntervalSeconds, bool secure, int port)
    : mSettings(settings), mCdnHosts(cdnHosts), mCdnContent(cdnContent),
      mTime(time != nullptr ? *time : mDeviceClock),
      mDefaultLevelsVersion(defaultLevelsVersion != nullptr ? defaultLevelsVersion : ""),
      mRemotePathFormat(remotePathFormat != nullptr ? remotePathFormat : ""),
      mRefreshIntervalSeconds(refreshIntervalSeconds), mSecure(secure),
      mPort(port != 0 ? port : (secure ? kSecurePort : kPlainPort)),
      mFormatValid(IsValidRemotePathFormat(remotePathFormat))
{
    if (!mFormatValid)
    {
        ZV_LOG_WARNING("backend",
                       "the level-data remote path \"%s\" does not hold exactly one %%s; no level data is "
                       "downloaded",
                       Text(mRemotePathFormat));
    }
    mSettings.Refresh();
    mCdnContent.Refresh();
    mCdnHosts.Refresh(this, 0);
}

// Returns true only when out holds a file name and version to install. The remote path in out may
// be filled in even when the result is false.
bool LevelDataProviderRemoteContent::NewAvailable(const SContent& current, SContent& out)
{
    bool available = false;
    CString remotePath = current.mRemotePath;
    // Until the settings have been refreshed, the path remembered in current is looked up instead
    // of one built from the version.
    if (mSettings.IsRefreshed() && mFormatValid)
    {
        CString version;
        mSettings.GetValue(kLevelsVersionServerSettingKey, Text(mDefaultLevelsVersion), version);
        std::string path;
        const std::string format = Text(mRemotePathFormat);
        // Expands the format by hand: "levels/%s.zip" with version "12" becomes "levels/12.zip",
        // and %% becomes one percent sign. The earlier format check guarantees that only s or %
        // follows a percent sign.
        for (size_t i = 0; i < format.size(); ++i)
        {
            if (format[i] == '%' && i + 1 < format.size())
            {
                path += format[i + 1] == 's' ? std::string(Text(version)) : std::string("%");
                ++i;
            }
            else
            {
                path += format[i];
            }
        }
        remotePath = path.c_str();
        out.mRemotePath = remotePath;
    }
    if (mFormatValid && remotePath.GetSize() > 0)
    {
        Morvane::ICDNContentProvider::SContent result;
        mCdnContent.GetContent(remotePath.mText, Text(current.mFilename), result);
        const bool otherFile =
            result.mPath.GetSize() > 0 && std::string(Text(result.mPath)) != Text(current.mFilename);
        // Version 0 is never offered. With "a.zip" version 3 in use, "a.zip" version 3 is not new,
        // while "a.zip" version 4 and "b.zip" version 3 both are.
        if (result.mVersion != 0 && (otherFile || result.mVersion != current.mVersion))
        {
            out.mFilename = result.mPath;
            out.mVersion = result.mVersion;
            available = true;
        }
    }
    const long long now = mTime.GetSecsSince1970();
    // The refresh is requested after the lookup, so its results serve later calls. The comparison
    // is strict: with an interval of 60, nothing is requested at 60 seconds elapsed, but it is at
    // 61.
    if (now - mLastRefresh > mRefreshIntervalSeconds)
    {
        mLastRefresh = now;
        mSettings.Refresh();
        mCdnContent.Refresh();
    }
    return available;
}

// A failed refresh or an empty host list returns early and leaves the endpoint as it was;
// otherwise the first host of the matching list is used.
void LevelDataProviderRemoteContent::OnRefreshCompleted(bool success, long long)
{
    if (!success)
    {
        return;
    }
    CVector<CString> hosts;
    if (mSecure)
    {
        mCdnHosts.GetSecureHosts(hosts);
    }
    else
    {
        mCdnHosts.GetPlainHosts(hosts);
    }
    if (hosts.GetSize() == 0)
    {
        return;
    }
    Morvane::SRpcEndpoint endpoint;
    endpoint.mHost = hosts[0];
    // The remote paths are relative: the base URL ends with the separator.
    endpoint.mPath = "/";
    endpoint.mPort = mPort;
    mCdnContent.SetEndpoint(endpoint, mSecure);
}

LevelDataProviderTracker::LevelDataProviderTracker(Morvane::AppApi& api, const Morvane::SRpcData& rpc,
                                                   const Morvane::ISignInSourceProvider& signInSource,
                                                   const Morvane::IInstallIdProvider& installId,
                                                   const Morvane::ICoreUserIdProvider& coreUserId,
                                                   const Morvane::ITimeProvider* time)
    : mApi(api), mRpc(rpc), mSignInSource(signInSource), mInstallId(installId), mCoreUserId(coreUserId),
      mTime(time != nullptr ? *time : mDeviceClock)
{
}

// Sends every event under the same funnel name with the current identity and time; callers vary
// only the message and the interaction, and pass numbers as decimal text.
void LevelDataProviderTracker::Track(const char* message, const char* interaction)
{
    mApi.trackCustomMessage2(mRpc, static_cast<int>(mSignInSource.GetSignInSource()),
                             mInstallId.GetInstallId(), mCoreUserId.GetCoreUserId(), mTime.GetSecsSince1970(),
                             message, kFunnelName, interaction);
}

void LevelDataProviderTracker::TrackVerificationFailure(int level)
{
    Track(std::to_string(level).c_str(), kFunnelInteractionFailureVerification);
}

void LevelDataProviderTracker::TrackUpdateSuccessful()
{
    Track("", kFunnelInteractionSuccess);
}

void LevelDataProviderTracker::TrackUnzipFailure(int code)
{
    Track(std::to_string(code).c_str(), kFunnelInteractionFailureUnzip);
}
} // namespace BrantisBackend::Provider::LevelData

namespace BrantisBackend::Service
{
// Reloads the omniverse only after new content is in place. False covers both nothing new and a
// failed install. Because force is false, a provider without runtime unzip merely notes the remote
// path here and also answers false.
bool LevelDataService::Refresh()
{
    if (!mProvider.RefreshContents(false))
    {
        return false;
    }
    mOmniverse.Reload(false);
    return true;
}
} // namespace BrantisBackend::Service
