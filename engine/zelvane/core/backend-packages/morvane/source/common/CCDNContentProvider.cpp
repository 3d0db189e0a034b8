/*
 * Keeps a list of named contents, each with a remote path, the checksum last announced for it and
 * the cached file that now stands in for it. GetContent hands out that file or the caller's
 * fallback, and puts unknown names on the list. Refresh asks the static file manager for news; its
 * answer leads through RefreshAllContents to downloads, and each finished download updates its
 * entry in OnFileDownloadSuccess. The list survives restarts as a JSON state file, read in the
 * constructor and rewritten by SaveState.
 */
#include "morvane/CCDNContentProvider.h"

#include "core/CJsonNode.h"
#include "core/CFileUtil.h"
#include "core/CJsonParser.h"
#include "core/CStringId.h"
#include "core/Log.h"
#include "core/ZvStdLib.h"
#include "morvane/StateFiles.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace Morvane
{
namespace
{
const char* Text(const CString& text)
{
    return text.mText != nullptr ? text.mText : "";
}
} // namespace

// cacheDirectory has to be spelled just as the downloader's own directory: IsInCache compares the
// text, and a differing prefix would make LoadState forget the local files.
CCDNContentProvider::CCDNContentProvider(IStaticFileManager& staticFileManager, IFileDownloader& fileDownloader,
                                         IIdGenerator& idGenerator, const SRpcEndpoint& endpoint, const char* directory,
                                         const char* stateFilename, bool secure, const char* cacheDirectory)
    : mStaticFileManager(staticFileManager), mFileDownloader(fileDownloader), mIdGenerator(idGenerator),
      mCacheDirectory(cacheDirectory != nullptr ? cacheDirectory : "")
{
    SetEndpoint(endpoint, secure);
    if (StateFiles::Format(mStateFilePath, CFileDownloader::kMaxPathLength, "The CDN state file path", "%s%s",
                           directory != nullptr ? directory : "",
                           stateFilename != nullptr ? stateFilename : kDefaultStateFilename) &&
        StateFiles::FileExists(mStateFilePath.mText))
    {
        // Loaded ahead of Refresh, since a refresh walks mContents and would find nothing to ask
        // about in an empty list.
        LoadState();
    }
    Refresh();
}

void CCDNContentProvider::SetEndpoint(const SRpcEndpoint& endpoint, bool secure)
{
    // The path follows the port as it stands, and remote paths are later joined to the result the
    // same way, so any slash between the parts must come from the parts themselves.
    if (!StateFiles::Format(mBaseUrl, kMaxUrlLength, "The CDN base URL", "%s://%s:%d%s", secure ? "https" : "http",
                            Text(endpoint.mHost), endpoint.mPort, Text(endpoint.mPath)))
    {
        mBaseUrl = "";
    }
}

CCDNContentProvider::SContentState* CCDNContentProvider::FindState(const char* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    const unsigned int id = CStringId(name).GetId();
    for (SContentState& state : mContents)
    {
        // Two names can share an id, so the text decides in the end.
        if (CStringId(state.mRemotePath.mText).GetId() == id && zvStrCmp(Text(state.mRemotePath), name) == 0)
        {
            return &state;
        }
    }
    return nullptr;
}

const CCDNContentProvider::SContentState* CCDNContentProvider::Find(const char* name) const
{
    return const_cast<CCDNContentProvider*>(this)->FindState(name);
}

// Asking for a name is also what registers it: the first call returns the fallback with version 0,
// and a later refresh can then fetch the content. This call starts no refresh itself.
void CCDNContentProvider::GetContent(const char* name, const char* fallbackPath, SContent& out)
{
    out.mPath = fallbackPath != nullptr ? fallbackPath : "";
    out.mVersion = 0;
    if (name == nullptr)
    {
        return;
    }
    SContentState* state = FindState(name);
    if (state != nullptr)
    {
        if (state->mLocalFilename.GetSize() > 0 && StateFiles::FileExists(state->mLocalFilename.mText))
        {
            out.mPath = state->mLocalFilename;
            out.mVersion = state->mLocalVersion;
        }
        else
        {
            // The recorded file is gone. With an empty checksum the next refresh no longer claims
            // to hold that version; mLocalVersion stays, so the next download still gets a higher
            // number.
            state->mLocalChecksum = "";
            SaveState();
        }
        return;
    }
    SContentState added;
    added.mRemotePath = name;
    added.mRemoteChecksum = "";
    added.mLocalFilename = "";
    added.mLocalChecksum = "";
    mContents.push_back(added);
    SaveState();
}

void CCDNContentProvider::Refresh()
{
    if (mRefreshRunning)
    {
        return;
    }
    mRefreshRunning = true;
    // Counts requests in all, the first one included: a value of 3 allows the first request and
    // two more after failures.
    mRequestsLeft = kRefreshRetries;
    mStaticFileManager.Refresh(this, 0);
}

void CCDNContentProvider::OnRefreshCompleted(bool success, long long)
{
    if (success)
    {
        // The running flag is still set here, so a Refresh called from within a download callback
        // returns at once and does not start a second round.
        RefreshAllContents();
        mRefreshRunning = false;
        return;
    }
    if (--mRequestsLeft >= 1)
    {
        mStaticFileManager.Refresh(this, 0);
        return;
    }
    mRefreshRunning = false;
}

// Sorts each content by its reported status: 2 starts a download, 0 drops the entry after the
// walk, and other values leave it as it is. A dropped name is registered again when GetContent
// next asks for it.
void CCDNContentProvider::RefreshAllContents()
{
    std::vector<CString> unlisted;
    // Downloads may answer at once (from the cache), which changes the contents: walk by name.
    std::vector<CString> names;
    for (const SContentState& state : mContents)
    {
        names.push_back(state.mRemotePath);
    }
    for (const CString& name : names)
    {
        SContentState* state = FindState(Text(name));
        if (state == nullptr)
        {
            continue;
        }
        IStaticFileManager::SFileStatus status;
        mStaticFileManager.GetFileStatus(Text(state->mRemotePath), Text(state->mLocalChecksum), status);
        if (status.mStatus == 2)
        {
            // Set before the request goes out, because OnFileDownloadSuccess copies it to the
            // local checksum. It is also the URL's query, so a new checksum makes a new URL and a
            // cached file of the former one does not answer for it.
            state->mRemoteChecksum = status.mChecksum;
            CString url;
            if (!StateFiles::Format(url, kMaxUrlLength, "A CDN content URL", "%s%s?%s", Text(mBaseUrl),
                                    Text(state->mRemotePath), Text(state->mRemoteChecksum)))
            {
                continue;
            }
            const int downloadId = mIdGenerator.IncrementAndGet();
            // Recorded before RequestDownload, which can call back before it returns; without the
            // entry the callback would ignore its own download.
            mDownloads[downloadId] = state->mRemotePath;
            mFileDownloader.RequestDownload(url.mText, this, static_cast<long long>(downloadId));
        }
        else if (status.mStatus == 0)
        {
            unlisted.push_back(state->mRemotePath);
        }
    }
    for (const CString& name : unlisted)
    {
        // Erasing shifts the later entries, so each name is searched from the start and the loop
        // ends at its match.
        for (size_t i = 0; i < mContents.size(); ++i)
        {
            if (zvStrCmp(Text(mContents[i].mRemotePath), Text(name)) == 0)
            {
                mContents.erase(mContents.begin() + static_cast<long>(i));
                break;
            }
        }
    }
}

// Tells whether a path read from the state file may be used. With the cache folder "/c",
// "/c/0000000123_1.png" passes; "/c/12.png" is too short, and "/c/0000000123/x" fails on its
// second slash.
bool CCDNContentProvider::IsInCache(const char* path) const
{
    // "<cache folder>/<name id, 10 digits>[_slot][.ext]", nothing else.
    const std::string prefix = std::string(Text(mCacheDirectory)) + "/";
    const std::string full = path != nullptr ? path : "";
    if (mCacheDirectory.GetSize() == 0 || full.size() < prefix.size() + 10 || full.compare(0, prefix.size(), prefix) != 0)
    {
        return false;
    }
    const std::string name = full.substr(prefix.size());
    for (size_t i = 0; i < name.size(); ++i)
    {
        const char c = name[i];
        const bool digit = c >= '0' && c <= '9';
        const bool alnum = digit || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (i < 10 ? !digit : !(alnum || c == '_' || c == '.'))
        {
            return false;
        }
    }
    return name.find("..") == std::string::npos;
}

// Ids that are not in mDownloads are ignored. The content may have been dropped as unlisted while
// its download ran; then just the bookkeeping is cleared.
void CCDNContentProvider::OnFileDownloadSuccess(int, const char*, const char* localPath, long long downloadId)
{
    const auto it = mDownloads.find(static_cast<int>(downloadId));
    if (it == mDownloads.end())
    {
        return;
    }
    SContentState* state = FindState(Text(it->second));
    if (state != nullptr)
    {
        // The announced checksum names a version, not a digest of the body: every download counts.
        state->mLocalFilename = localPath;
        state->mLocalChecksum = state->mRemoteChecksum;
        state->mLocalVersion += 1;
    }
    SaveState();
    mDownloads.erase(it);
}

// The entry keeps its old file and checksum, so GetContent goes on serving the previous version
// and a later refresh can ask again.
void CCDNContentProvider::OnFileDownloadFailure(int, const char*, EDownloadError, long long downloadId)
{
    mDownloads.erase(static_cast<int>(downloadId));
}

// Writes the whole list each time. An empty state path turns saving off.
void CCDNContentProvider::SaveState() const
{
    if (mStateFilePath.GetSize() == 0)
    {
        return;
    }
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("version", kStateVersion);
    Json::CJsonNode* contents = root.AddObjectValue("contents", Json::CJsonNode::TYPE_ARRAY);
    for (const SContentState& state : mContents)
    {
        Json::CJsonNode* object = contents->AddArrayValue(Json::CJsonNode::TYPE_OBJECT);
        object->AddObjectValue("remotePath", Text(state.mRemotePath));
        object->AddObjectValue("remoteChecksum", Text(state.mRemoteChecksum));
        object->AddObjectValue("localFilename", Text(state.mLocalFilename));
        object->AddObjectValue("localChecksum", Text(state.mLocalChecksum));
        object->AddObjectValue("localVersion", state.mLocalVersion);
    }
    (void)StateFiles::WriteJson(mStateFilePath.mText, root);
}

void CCDNContentProvider::LoadState()
{
    Json::CJsonParser parser;
    const Json::CJsonNode* root = StateFiles::ReadJson(mStateFilePath.mText, parser);
    const Json::CJsonNode* contents = root != nullptr ? root->GetObjectValue("contents") : nullptr;
    if (contents == nullptr || contents->GetType() != Json::CJsonNode::TYPE_ARRAY)
    {
        // Kept beside the file for a look later (an empty one holds nothing); the contents are
        // fetched again.
        std::error_code error;
        // The overload with an error code does not throw; a size that cannot be read ends the load
        // just as an empty file does.
        if (std::filesystem::file_size(mStateFilePath.mText, error) == 0 || error)
            return;
        const std::string aside = std::string(mStateFilePath.mText) + ".damaged";
        if (CFileUtil::ReplaceFile(mStateFilePath.mText, aside.c_str()))
            ZV_LOG_WARNING("backend", "%s is damaged; it is set aside as %s", mStateFilePath.mText, aside.c_str());
        else
            ZV_LOG_ERROR("backend", "%s is damaged and cannot be set aside", mStateFilePath.mText);
        return;
    }
    for (const Json::CJsonNode* element : contents->GetArrayElements())
    {
        if (element == nullptr)
        {
            continue;
        }
        SContentState state;
        // A missing key or a value that is no string reads as empty text, so the members are never
        // left null by this.
        auto read = [&](const char* key, CString& member) {
            const Json::CJsonNode* value = element->GetObjectValue(key);
            member = value != nullptr && value->GetString() != nullptr ? value->GetString() : "";
        };
        read("remotePath", state.mRemotePath);
        read("remoteChecksum", state.mRemoteChecksum);
        read("localFilename", state.mLocalFilename);
        read("localChecksum", state.mLocalChecksum);
        const Json::CJsonNode* version = element->GetObjectValue("localVersion");
        state.mLocalVersion = version != nullptr ? static_cast<int>(version->GetInteger()) : 0;
        // The checksum goes together with the filename: kept alone, it would tell the next refresh
        // that this version is already here.
        if (state.mLocalFilename.GetSize() > 0 && !IsInCache(state.mLocalFilename.mText))
        {
            // Not a file of the cache: forget it, so the content is fetched again.
            state.mLocalFilename = "";
            state.mLocalChecksum = "";
        }
        // Keeps one entry per remote path, as FindState returns the first match. Of duplicates in
        // the file, the last one wins.
        SContentState* same = FindState(Text(state.mRemotePath));
        if (same != nullptr)
        {
            *same = state;
        }
        else
        {
            mContents.push_back(state);
        }
    }
}
} // namespace Morvane
