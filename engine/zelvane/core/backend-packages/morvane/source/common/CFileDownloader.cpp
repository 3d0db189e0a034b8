/*
 * Downloads URLs into files of a cache directory and answers repeated requests from there until
 * they expire. RequestDownload serves a fresh file at once, joins a request already running for
 * the same URL, or sends a new one that writes to a part file. OnDownloadFileResponse moves the
 * part into place, records the expiry and calls the waiting listeners. The index of cached files
 * is read in the constructor and written from Update, so Update has to be called regularly for new
 * entries to outlast the process.
 */
#include "morvane/CFileDownloader.h"

#include "core/CDirUtil.h"
#include "core/CFile.h"
#include "core/CFileUtil.h"
#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CStringId.h"
#include "core/CUri.h"
#include "core/Log.h"
#include "core/Printf.h"
#include "core/ZvStdLib.h"
#include "morvane/StateFiles.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <string>

namespace Morvane
{
namespace
{
const CTimeProvider gDefaultTimeProvider;

bool IsAlphaNumeric(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
} // namespace

CFileDownloader::CCacheFileSystem CFileDownloader::mCacheFileSystemImpl;
const CMimeTypeTable CFileDownloader::mMimeTypeTable;

CMimeTypeTable::CMimeTypeTable()
{
    static const char* const kTable[][2] = {{"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"}, {"png", "image/png"},
                                            {"gif", "image/gif"},  {"tif", "image/tiff"},  {"tiff", "image/tiff"}};
    for (const auto& row : kTable)
    {
        mTypes[CStringId(row[0]).GetId()] = SType{row[0], row[1]};
    }
}

const char* CMimeTypeTable::Get(const char* extension) const
{
    if (extension == nullptr)
    {
        return mDefaultMimeType;
    }
    const auto it = mTypes.find(CStringId(extension).GetId());
    // Another extension may have the same id, so the stored text is compared before its type is
    // returned.
    return it != mTypes.end() && zvStrCmp(it->second.mExtension, extension) == 0 ? it->second.mType : mDefaultMimeType;
}

bool CFileDownloader::CCacheFileSystem::FileExists(const char* path)
{
    return StateFiles::FileExists(path);
}

bool CFileDownloader::CCacheFileSystem::CreateDirectory(const char* path)
{
    return CDirUtil::CreateDirectory(path);
}

bool CFileDownloader::CCacheFileSystem::WriteContentsToFile(const char* path, const void* bytes, unsigned int length)
{
    return CFileUtil::WriteFileAtomically(path, bytes, length);
}

// Writes the time in the form HTTP headers use; a modification time of 0 gives "Thu, 01 Jan 1970
// 00:00:00 GMT". The day and month names come from fixed tables because the header needs English
// ones whatever the locale.
bool CFileDownloader::CCacheFileSystem::GetModificationTime(const char* path, char* buffer, unsigned int size)
{
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    struct stat status = {};
    if (path == nullptr || buffer == nullptr || size == 0 || ::stat(path, &status) != 0)
    {
        return false;
    }
    struct tm utc = {};
    const time_t modified = status.st_mtime;
    // Fills the local struct, where plain gmtime would use a buffer shared between threads.
    if (gmtime_r(&modified, &utc) == nullptr)
    {
        return false;
    }
    const char* day = utc.tm_wday >= 0 && utc.tm_wday < 7 ? kDays[utc.tm_wday] : "Err";
    const char* month = utc.tm_mon >= 0 && utc.tm_mon < 12 ? kMonths[utc.tm_mon] : "Err";
    const int written = GetSnprintf()(buffer, size, "%s, %02d %s %04d %02d:%02d:%02d GMT", day, utc.tm_mday, month,
                                      utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    zvNullTerminateSnprintf(written, static_cast<int>(size), buffer);
    return true;
}

CFileDownloader::CFileDownloader(const char* cacheDirectory, Http::IHttpAsyncSender& httpClient,
                                 IPersistenceManager& persistence, ICacheFileSystem* cacheFileSystem,
                                 const ITimeProvider* timeProvider)
    : mHttpClient(httpClient), mPersistence(persistence), mCacheDirectory(cacheDirectory != nullptr ? cacheDirectory : ""),
      mCacheFileSystem(cacheFileSystem != nullptr ? *cacheFileSystem : mCacheFileSystemImpl),
      mTimeProvider(timeProvider != nullptr ? *timeProvider : gDefaultTimeProvider)
{
    (void)mCacheFileSystem.CreateDirectory(mCacheDirectory.mText != nullptr ? mCacheDirectory.mText : "");
    // Comes last: reading the index needs the directory, the file system and the clock to be set.
    LoadIndex();
}

// Unregisters first, so that a late answer does not meet deleted entries. Listeners still waiting
// get no callback.
CFileDownloader::~CFileDownloader()
{
    mHttpClient.UnregisterResponseListener(this);
    for (SFileRequestEntry* entry : mPending)
    {
        delete entry;
    }
}

long long CFileDownloader::Now() const
{
    return mTimeProvider.GetSecsSince1970();
}

// Takes what follows the last dot of the URL's file and keeps letters and digits up to the length
// limit: "a.tar.gz" gives "gz", "photo.jp-g" gives "jpg", and a name without a dot gives empty
// text. ReadCacheFileName accepts just these characters, so both have to change together.
CString CFileDownloader::GetExtension(const char* url)
{
    Http::CUri uri;
    Http::CUriParser::Parse(url, uri);
    const char* dot = zvStrrChr(uri.GetFile(), '.');
    std::string extension;
    if (dot != nullptr)
    {
        for (const char* c = dot + 1; *c != 0 && static_cast<int>(extension.size()) < kMaxExtensionLength; ++c)
        {
            if (IsAlphaNumeric(*c))
            {
                extension += *c;
            }
        }
    }
    return CString(extension.c_str());
}

// Returns the time in seconds at which the answer goes stale, or -1 if it must not be kept. With
// now at 1000, "public, max-age=60" gives 1060, while "max-age=60, no-store" gives -1 because the
// ban outweighs any age. Without a usable header the default period applies.
long long CFileDownloader::GetExpiry(const Http::CResponseHeader& header, long long now)
{
    long long expiry = now + kDefaultExpirySeconds;
    const char* pragma = header.GetFieldValue("Pragma");
    if (pragma != nullptr && zvStrCmp(pragma, "no-cache") == 0)
    {
        return -1;
    }
    const char* control = header.GetFieldValue("Cache-Control");
    if (control == nullptr)
    {
        return expiry;
    }
    bool cache = true;
    std::string text(control);
    size_t start = 0;
    // The last token sets start to one past the size, which ends the loop. Equality must still
    // run: after a trailing comma start equals the size and yields one harmless empty token.
    while (start <= text.size())
    {
        // Splits at a comma or a space, whichever comes first, so ", " produces an empty token
        // between two directives; it matches nothing below.
        size_t end = text.find_first_of(", ", start);
        if (end == std::string::npos)
        {
            end = text.size();
        }
        const std::string token = text.substr(start, end - start);
        if (token == "no-cache" || token == "no-store")
        {
            cache = false;
        }
        else if (token.rfind("max-age=", 0) == 0)
        {
            // 8 is the length of "max-age=".
            const char* number = token.c_str() + 8;
            char* after = nullptr;
            errno = 0;
            const long long seconds = std::strtoll(number, &after, 10);
            // Catches a value without digits, one too large for strtoll, and ages of zero or less.
            if (after == number || errno != 0 || seconds < 1)
            {
                // An unreadable or non-positive age means the answer is stale at once.
                expiry = -1;
            }
            else
            {
                // Ages are capped at 2^40 seconds, about 34,800 years, so that adding now cannot
                // overflow.
                expiry = seconds > (1LL << 40) ? now + (1LL << 40) : now + seconds;
            }
        }
        start = end + 1;
    }
    return cache ? expiry : -1;
}

// Expired files are returned too; a caller that needs a fresh one checks mExpires. The pointer
// leads into a vector and is good until that bucket next grows.
CFileDownloader::SCachedFile* CFileDownloader::FindCached(const char* url, unsigned int id)
{
    const auto bucket = mCache.find(id);
    if (bucket == mCache.end())
    {
        return nullptr;
    }
    for (SCachedFile& file : bucket->second)
    {
        // Exact URLs are tried over the whole bucket first, so a URL that already has its file
        // does not claim another entry.
        if (file.mUrl.mText != nullptr && zvStrCmp(file.mUrl.mText, url) == 0)
        {
            return &file;
        }
    }
    // An entry read from the index knows only its URL's name id: the first URL whose cache file
    // name is that entry's path claims it.
    for (SCachedFile& file : bucket->second)
    {
        CString path;
        if (file.mUrl.mText == nullptr && MakePath(url, id, file.mSlot, path) && zvStrCmp(path.mText, file.mPath.mText) == 0)
        {
            file.mUrl = url;
            return &file;
        }
    }
    return nullptr;
}

CFileDownloader::SFileRequestEntry* CFileDownloader::FindPending(const char* url)
{
    for (SFileRequestEntry* entry : mPending)
    {
        if (zvStrCmp(entry->mUrl.mText, url) == 0)
        {
            return entry;
        }
    }
    return nullptr;
}

// URLs with the same id are told apart by slot. If a cached file holds slot 0 and a running
// request slot 1, the result is 2; with all kMaxSlots taken it is -1, and RequestDownload refuses.
int CFileDownloader::FreeSlot(unsigned int id) const
{
    for (int slot = 0; slot < kMaxSlots; ++slot)
    {
        bool used = false;
        const auto bucket = mCache.find(id);
        if (bucket != mCache.end())
        {
            for (const SCachedFile& file : bucket->second)
            {
                used = used || file.mSlot == slot;
            }
        }
        for (const SFileRequestEntry* entry : mPending)
        {
            // A running request has no cache entry yet, but its file will land in this slot, so
            // the slot counts as taken.
            used = used || (CStringId(entry->mUrl.mText).GetId() == id && entry->mSlot == slot);
        }
        if (!used)
        {
            return slot;
        }
    }
    return -1;
}

// Id 42 with extension "png" gives "0000000042.png" in slot 0 and "0000000042_2.png" in slot 2.
// Ten digits hold the largest 32-bit id. ReadCacheFileName and CCDNContentProvider::IsInCache
// parse this form and must follow any change to it.
bool CFileDownloader::MakePath(const char* url, unsigned int id, int slot, CString& path) const
{
    const CString extension = GetExtension(url);
    const char* directory = mCacheDirectory.mText != nullptr ? mCacheDirectory.mText : "";
    const char* dot = extension.GetSize() > 0 ? "." : "";
    const char* ext = extension.GetSize() > 0 ? extension.mText : "";
    if (slot == 0)
    {
        return StateFiles::Format(path, kMaxPathLength, "A cache file path", "%s/%010u%s%s", directory, id, dot, ext);
    }
    return StateFiles::Format(path, kMaxPathLength, "A cache file path", "%s/%010u_%d%s%s", directory, id, slot, dot,
                              ext);
}

// Returns 0 when the cache answers, -1 when the request is refused, and otherwise the id of the
// HTTP request. In the first two cases the listener is called before this returns, so the caller's
// own bookkeeping must be ready. A null listener just fills the cache; any other is kept as a
// plain pointer and must live until its callback.
int CFileDownloader::RequestDownload(const char* url, IFileDownloadListener* listener, long long userData)
{
    if (url == nullptr || url[0] == 0)
    {
        if (listener != nullptr)
        {
            listener->OnFileDownloadFailure(-1, url != nullptr ? url : "", IFileDownloadListener::EDownloadError_Failed,
                                            userData);
        }
        return -1;
    }
    const unsigned int id = CStringId(url).GetId();
    const SCachedFile* cached = FindCached(url, id);
    // A file whose expiry equals the current second already counts as stale.
    if (cached != nullptr && cached->mExpires > Now())
    {
        if (listener != nullptr)
        {
            listener->OnFileDownloadSuccess(0, url, cached->mPath.mText, userData);
        }
        return 0;
    }
    // One transfer serves everyone who asks for this URL meanwhile, and they share its request id.
    if (SFileRequestEntry* pending = FindPending(url))
    {
        if (listener != nullptr)
        {
            pending->mCallbacks.push_back(SCallbackEntry{userData, listener});
        }
        return pending->mRequestId;
    }

    // A stale file keeps its slot, so the new download replaces it under the same name and takes
    // up no second slot.
    const int slot = cached != nullptr ? cached->mSlot : FreeSlot(id);
    CString path;
    CString partPath;
    bool named = slot >= 0 && MakePath(url, id, slot, path);
    if (named)
    {
        // The part name is five characters longer than the final one, so it can exceed the limit
        // even when the path itself fits.
        named = StateFiles::Format(partPath, kMaxPathLength, "A cache file path", "%s.part", path.mText);
    }
    if (!named)
    {
        ZV_LOG_WARNING("backend", "No cache file for %s; download refused", Http::RedactUrl(url).mText);
        if (listener != nullptr)
        {
            listener->OnFileDownloadFailure(-1, url, IFileDownloadListener::EDownloadError_Failed, userData);
        }
        return -1;
    }

    const char* urlDot = zvStrrChr(url, '.');
    Http::CRequest* request = new Http::CRequest(Http::ERequestType_Get,
                                                 mMimeTypeTable.Get(urlDot != nullptr ? urlDot + 1 : nullptr), url,
                                                 nullptr, 0, false, kTimeoutSeconds);
    // The file's date lets the server answer 304 without a body; OnDownloadFileResponse then keeps
    // the file that is there.
    if (mCacheFileSystem.FileExists(path.mText))
    {
        // The formatted date is 29 characters long, plus its terminator.
        char modified[30];
        if (mCacheFileSystem.GetModificationTime(path.mText, modified, sizeof(modified)))
        {
            request->GetHeader().SetFieldValue("If-Modified-Since", modified);
        }
    }
    // mPending owns the entry until OnDownloadFileResponse takes it out and deletes it, or the
    // destructor does.
    SFileRequestEntry* entry = new SFileRequestEntry();
    entry->mUrl = url;
    entry->mPath = path;
    entry->mPartPath = partPath;
    entry->mSlot = slot;
    if (listener != nullptr)
    {
        entry->mCallbacks.push_back(SCallbackEntry{userData, listener});
    }
    mPending.push_back(entry);
    // Answers are matched by mRequestId, which is set once this call returns, so the matching
    // relies on the answer arriving after that.
    entry->mRequestId = mHttpClient.AddDownloadFileRequest(request, partPath.mText, Http::ERequestPriority_Normal, this);
    return entry->mRequestId;
}

// Looks up the path without regard to expiry, so a stale file may be returned; null means the URL
// has no entry. The text belongs to the cache entry, so copy it if it is to be kept.
const char* CFileDownloader::RequestFromCache(const char* url)
{
    if (url == nullptr)
    {
        return nullptr;
    }
    const SCachedFile* cached = FindCached(url, CStringId(url).GetId());
    return cached != nullptr ? cached->mPath.mText : nullptr;
}

void CFileDownloader::OnDownloadFileResponse(const Http::CRequest&, const Http::CResponseHeader& header,
                                             Http::CResponse::EStatus status, const char*, int requestId)
{
    SFileRequestEntry* entry = nullptr;
    for (size_t i = 0; i < mPending.size(); ++i)
    {
        if (mPending[i]->mRequestId == requestId)
        {
            entry = mPending[i];
            // Taken off the list before any listener runs. A listener that asks for the same URL
            // again then cannot join this entry, whose callbacks are being walked and which is
            // deleted at the end.
            mPending.erase(mPending.begin() + static_cast<long>(i));
            break;
        }
    }
    if (entry == nullptr)
    {
        return;
    }

    const int code = header.GetResponseCode();
    // Other codes count as failures even when the transfer itself succeeded.
    bool ok = status == Http::CResponse::EStatus_Success && (code == 200 || code == 304);
    if (ok && code == 200)
    {
        // The body is in the part file; an empty body never opened one.
        ok = mCacheFileSystem.FileExists(entry->mPartPath.mText)
                 ? CFileUtil::ReplaceFile(entry->mPartPath.mText, entry->mPath.mText)
                 : mCacheFileSystem.WriteContentsToFile(entry->mPath.mText, "", 0);
    }
    else if (ok)
    {
        // Not modified: the cached copy is the answer, as long as it is still there.
        ok = mCacheFileSystem.FileExists(entry->mPath.mText);
    }
    // An error answer's body or a part the move left behind is no cached file.
    (void)CFileUtil::RemoveFile(entry->mPartPath.mText);

    if (ok)
    {
        const long long now = Now();
        const long long expiry = GetExpiry(header, now);
        // With a negative expiry the listeners still get the file, but it is not entered in the
        // cache, so the next request goes to the server again.
        if (expiry >= 0)
        {
            const unsigned int id = CStringId(entry->mUrl.mText).GetId();
            // Searched anew, as the cache may have changed while the request ran. An existing
            // entry is renewed in place, which keeps a single entry per URL.
            SCachedFile* cached = FindCached(entry->mUrl.mText, id);
            if (cached == nullptr)
            {
                mCache[id].push_back(SCachedFile{entry->mUrl, entry->mSlot, entry->mPath, expiry});
            }
            else
            {
                cached->mPath = entry->mPath;
                cached->mSlot = entry->mSlot;
                cached->mExpires = expiry;
            }
            mIndexChanged = true;
        }
    }

    // All who joined get the same outcome, each with its own user data.
    for (const SCallbackEntry& callback : entry->mCallbacks)
    {
        if (ok)
        {
            callback.mListener->OnFileDownloadSuccess(requestId, entry->mUrl.mText, entry->mPath.mText,
                                                      callback.mUserData);
        }
        else
        {
            callback.mListener->OnFileDownloadFailure(requestId, entry->mUrl.mText,
                                                      IFileDownloadListener::EDownloadError_Failed, callback.mUserData);
        }
    }
    delete entry;
}

void CFileDownloader::Update()
{
    const long long now = Now();
    // Gathers the changes of an interval into one write, however many downloads finished in it.
    if (mIndexChanged && now - mLastIndexSave >= kIndexSaveIntervalSeconds)
    {
        SaveIndex();
        mIndexChanged = false;
        mLastIndexSave = now;
    }
}

// Reverses MakePath and returns the slot. For id 42, "0000000042_2.png" gives slot 2 and
// "0000000042.png" slot 0. The digits are rebuilt from the id, so a path that belongs to another
// id is refused. The slot has meaning only when the result is true.
bool CFileDownloader::ReadCacheFileName(const char* path, unsigned int id, int& slot) const
{
    // "<cache directory>/<id, ten digits>[_<slot>][.<extension>]", as MakePath makes them; a path
    // anywhere else is never trusted.
    const std::string directory = std::string(mCacheDirectory.mText != nullptr ? mCacheDirectory.mText : "") + "/";
    const std::string text = path != nullptr ? path : "";
    char digits[16];
    GetSnprintf()(digits, sizeof(digits), "%010u", id);
    const std::string lead = directory + digits;
    if (text.rfind(lead, 0) != 0)
    {
        return false;
    }
    size_t at = lead.size();
    slot = 0;
    if (at < text.size() && text[at] == '_')
    {
        const size_t first = ++at;
        // Reads at most three digits; a fourth is left over and fails the check for a dot below.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - first < 3)
        {
            slot = slot * 10 + (text[at] - '0');
            ++at;
        }
        // Slot 0 is written without a suffix, so "_0" is not a name MakePath produces.
        if (at == first || slot < 1 || slot >= kMaxSlots)
        {
            return false;
        }
    }
    if (at < text.size())
    {
        // MakePath writes the dot together with an extension, so a name ending in a bare dot is
        // refused.
        if (text[at] != '.' || at + 1 == text.size())
        {
            return false;
        }
        for (size_t c = at + 1; c < text.size(); ++c)
        {
            if (!IsAlphaNumeric(text[c]))
            {
                return false;
            }
        }
    }
    return true;
}

// Entries that are malformed, expired, outside the cache naming or without their file are skipped
// one by one, and the rest still load. A missing or unreadable index means starting with an empty
// cache.
void CFileDownloader::LoadIndex()
{
    CString text;
    if (!mPersistence.LoadText(kIndexFileName, text, 0))
    {
        return;
    }
    Json::CJsonParser parser;
    const Json::CJsonNode* root = StateFiles::ParseJson(text.mText, text.GetSize(), parser);
    if (root == nullptr || root->GetType() != Json::CJsonNode::TYPE_ARRAY)
    {
        return;
    }
    const long long now = Now();
    for (const Json::CJsonNode* element : root->GetArrayElements())
    {
        if (element == nullptr || element->GetType() != Json::CJsonNode::TYPE_OBJECT)
        {
            continue;
        }
        const Json::CJsonNode* stringId = element->GetObjectValue("string_id");
        const Json::CJsonNode* path = element->GetObjectValue("path");
        const Json::CJsonNode* expires = element->GetObjectValue("expires");
        // The id's range is checked before the cast below, which would otherwise fold a larger
        // number onto some other id.
        if (stringId == nullptr || stringId->GetType() != Json::CJsonNode::TYPE_INTEGER || path == nullptr ||
            path->GetString() == nullptr || expires == nullptr || expires->GetType() != Json::CJsonNode::TYPE_INTEGER ||
            expires->GetInteger() <= now || stringId->GetInteger() < 0 || stringId->GetInteger() > 0xFFFFFFFFLL)
        {
            continue;
        }
        const unsigned int id = static_cast<unsigned int>(stringId->GetInteger());
        int slot = 0;
        if (!ReadCacheFileName(path->GetString(), id, slot) || !mCacheFileSystem.FileExists(path->GetString()))
        {
            continue;
        }
        // The first entry for a slot wins; two entries with one slot would stand for the same name
        // and overwrite each other's file.
        bool slotTaken = false;
        for (const SCachedFile& other : mCache[id])
        {
            slotTaken = slotTaken || other.mSlot == slot;
        }
        if (!slotTaken)
        {
            // The URL is learnt when it is first asked for (FindCached).
            mCache[id].push_back(SCachedFile{CString(), slot, CString(path->GetString()), expires->GetInteger()});
        }
    }
}

// Stores the id and not the URL; FindCached ties the entry to its URL again after the next start.
void CFileDownloader::SaveIndex()
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_ARRAY);
    for (const auto& [id, files] : mCache)
    {
        for (const SCachedFile& file : files)
        {
            Json::CJsonNode* object = root.AddArrayValue(Json::CJsonNode::TYPE_OBJECT);
            // Widened so that ids above 2^31 are written as positive numbers, which the range
            // check in LoadIndex requires.
            object->AddObjectValue("string_id", static_cast<long long>(id));
            object->AddObjectValue("path", file.mPath.mText);
            object->AddObjectValue("expires", file.mExpires);
        }
    }
    CString text;
    if (Json::CJsonEncoder::Encode(root, text))
    {
        (void)mPersistence.SaveText(kIndexFileName, text.mText, static_cast<unsigned int>(text.GetSize()), 0);
    }
}
} // namespace Morvane
