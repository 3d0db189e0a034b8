/*
 * Fetches images by URL and keeps them as files in the cache folder, listed in a JSON index.
 * GetURLAsTexture answers from mCache when it has a recent entry; otherwise DoGetURLAsTexture
 * hands a request to the HTTP sender and parks a record in mPending, which OnResponse finds again
 * by request id. OnResponse stores the image, extends mCache and rewrites the index. Answers go
 * through SendResponse as a message to the requesting entity, with the file path on success and an
 * empty path on failure. Init has to run first, as it supplies the file system and the sender and
 * loads the index.
 */
#include "Orvask/WWW/URLImageDownloader.h"

#include "Common/UniqueId.h"
#include "Framework/EntityManager.h"
#include "core/CEtcDecoder.h"
#include "core/CFileData.h"
#include "core/CFileUtil.h"
#include "core/CJpegDecoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/CPngDecoder.h"
#include "core/CPvrDecoder.h"
#include "core/CTime.h"
#include "core/HttpRequest.h"
#include "core/IFileSystem.h"
#include "core/Log.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace FrameworkMessages = Engine::Framework::Messages;

namespace Orvask::WWW
{
namespace
{
constexpr const char* kChannel = "images";

long long WallClock()
{
    return CTime::GetSecsSince1970();
}

const char* Text(const CString& text)
{
    return text.GetText() != nullptr ? text.GetText() : "";
}

// The text between JSON quotes: quote, backslash and control characters escaped.
void AppendEscaped(std::string& out, const char* text)
{
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c != 0; ++c)
    {
        if (*c == '"' || *c == '\\')
        {
            out += '\\';
            out += static_cast<char>(*c);
        }
        else if (*c < 0x20)
        {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", static_cast<unsigned int>(*c));
            out += escaped;
        }
        else
        {
            out += static_cast<char>(*c);
        }
    }
}

// A member's text, empty when it is missing or not a text.
const char* MemberText(const Json::CJsonNode& node, const char* name)
{
    const Json::CJsonNode* value = node.GetObjectValue(name);
    const char* text = value != nullptr ? value->GetString() : nullptr;
    return text != nullptr ? text : "";
}

// "." and 1 to 5 letters or digits: the only file types a cache file is named with.
bool IsSafeFileType(const char* type)
{
    const std::size_t length = std::strlen(type);
    if (length < 2 || length > 6 || type[0] != '.')
    {
        return false;
    }
    for (std::size_t i = 1; i < length; ++i)
    {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // above 0x7f may have.
        if (std::isalnum(static_cast<unsigned char>(type[i])) == 0)
        {
            return false;
        }
    }
    return true;
}
} // namespace

URLImageDownloader::URLImageDownloader() : mId(Engine::Common::CreateUniqueId()), mClock(&WallClock) {}

URLImageDownloader::~URLImageDownloader()
{
    // The sender holds this object as the listener of its requests, so it must forget it before
    // the object is gone, or a late response would call a destroyed listener.
    if (mSender != nullptr)
    {
        mSender->UnregisterResponseListener(this);
    }
}

void URLImageDownloader::Init(IFileSystem* fileSystem, Http::IHttpAsyncSender* sender)
{
    // When the sender is replaced, the old one must stop reporting here: its request ids could
    // match those of the new sender in mPending.
    if (mSender != nullptr && mSender != sender)
    {
        mSender->UnregisterResponseListener(this);
    }
    mFileSystem = fileSystem;
    mSender = sender;
    // Comes after the file system is set, because IndexPath asks it for the cache folder.
    LoadCacheFromFile();
}

// An empty result means there is no cache folder. Loading and writing the index then do nothing,
// and DoGetURLAsTexture refuses to fetch.
std::string URLImageDownloader::IndexPath() const
{
    const char* folder = mFileSystem != nullptr ? mFileSystem->GetCacheDirectory() : nullptr;
    return folder != nullptr && folder[0] != 0 ? std::string(folder) + kIndexFile : std::string();
}

// The name depends only on the URL's id and the file type, so the path can be rebuilt from an
// index entry and need not be stored. The type brings its own dot: id 42 with ".png" gives
// "42..png" straight after the folder text, to which no separator is added. Changing this scheme
// would orphan the files already cached.
std::string URLImageDownloader::CachedFilePath(const CStringId& urlId, const char* fileType) const
{
    const char* folder = mFileSystem != nullptr ? mFileSystem->GetCacheDirectory() : nullptr;
    if (folder == nullptr || folder[0] == 0)
    {
        return std::string();
    }
    char name[32];
    std::snprintf(name, sizeof(name), "%d.", static_cast<int>(urlId.GetId()));
    return std::string(folder) + name + fileType;
}

std::string URLImageDownloader::IndexText(const std::vector<CachedRequests>& entries)
{
    std::string text = "{\"file_format\":1\n,\"cache_data\": [\n";
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        text += "{\"filename\":\"";
        AppendEscaped(text, Text(entries[i].url));
        text += "\", \"file_type\":\"";
        AppendEscaped(text, Text(entries[i].fileType));
        text += "\", \"timestamp\":" + std::to_string(entries[i].timestamp) + "}";
        // JSON allows no comma after the last element, so the separator depends on whether another
        // entry follows; an empty cache gives an empty array.
        text += i + 1 < entries.size() ? ",\n" : "\n";
    }
    text += "]}";
    return text;
}

void URLImageDownloader::LoadCacheFromFile()
{
    mCache.clear();
    const std::string path = IndexPath();
    if (path.empty())
    {
        return;
    }
    CFileData data;
    const bool read = data.LoadFile(path.c_str(), false, false) && data.GetSize() > 0;
    Json::CJsonParser parser;
    const bool parsed = read && Json::CJsonReader::Read(parser, data.GetData(),
                                                        static_cast<int>(data.GetSize())) &&
                        parser.IsValid() && parser.GetRoot() != nullptr;
    const Json::CJsonNode* root = parsed ? parser.GetRoot() : nullptr;
    const Json::CJsonNode* list = root != nullptr && root->IsType(Json::CJsonNode::TYPE_OBJECT)
                                      ? root->GetObjectValue("cache_data")
                                      : nullptr;
    if (list == nullptr || !list->IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        // A missing or empty index is normal, for instance on a first start, and passes without a
        // warning; only content that could not be used is reported.
        if (read)
        {
            ZV_LOG_WARNING(kChannel, "the image cache index is unreadable; the cache starts empty");
        }
        // No entry has been read at this point, so this removes just the index file.
        RemoveAllCachedImages(path.c_str());
        return;
    }
    const long long now = Now();
    for (const Json::CJsonNode* element : list->GetArrayElements())
    {
        if (element == nullptr || !element->IsType(Json::CJsonNode::TYPE_OBJECT))
        {
            continue;
        }
        const char* url = MemberText(*element, "filename");
        const char* type = MemberText(*element, "file_type");
        // The type ends up in paths that are later opened and deleted, so an entry whose type
        // holds a slash or a second dot is skipped instead of leading out of the cache folder. The
        // other entries are still loaded.
        if (!IsSafeFileType(type))
        {
            ZV_LOG_WARNING(kChannel, "an image cache entry with the file type \"%.16s\" is ignored", type);
            continue;
        }
        CachedRequests entry;
        entry.urlId = CStringId(url);
        entry.url.Set(url);
        entry.fileType.Set(type);
        entry.timestamp = now;
        mCache.push_back(entry);
    }
    // The format is checked after the entries are read, on purpose for the clean-up:
    // RemoveAllCachedImages deletes the files of the entries in mCache, and with an earlier check
    // it would find none and leave the images behind.
    const Json::CJsonNode* format = root->GetObjectValue("file_format");
    if (format == nullptr || !format->IsType(Json::CJsonNode::TYPE_INTEGER) || format->GetInteger() != 1)
    {
        ZV_LOG_WARNING(kChannel, "the image cache index has another format; the cache starts empty");
        RemoveAllCachedImages(path.c_str());
    }
}

void URLImageDownloader::WriteCacheToFile() const
{
    const std::string path = IndexPath();
    if (path.empty())
    {
        return;
    }
    const std::string text = IndexText(mCache);
    if (!CFileUtil::WriteFileAtomically(path.c_str(), text.data(), static_cast<unsigned int>(text.size())))
    {
        ZV_LOG_WARNING(kChannel, "the image cache index could not be written");
    }
}

// Works from mCache, so files without an entry there stay on disk. The paths must be built before
// mCache is cleared; a null indexPath keeps the index file.
void URLImageDownloader::RemoveAllCachedImages(const char* indexPath)
{
    for (const CachedRequests& entry : mCache)
    {
        const std::string file = CachedFilePath(entry.urlId, Text(entry.fileType));
        if (!file.empty())
        {
            CFileUtil::RemoveFile(file.c_str());
        }
    }
    mCache.clear();
    if (indexPath != nullptr)
    {
        CFileUtil::RemoveFile(indexPath);
    }
}

CString URLImageDownloader::FileTypeOf(const char* url)
{
    const std::string text = url != nullptr ? url : "";
    const std::size_t scheme = text.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t pathStart = text.find('/', hostStart);
    std::string path = pathStart == std::string::npos ? std::string() : text.substr(pathStart);
    path = path.substr(0, path.find_first_of("?#"));
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    CString type;
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash) &&
        IsSafeFileType(path.substr(dot).c_str()))
    {
        type.Set(path.substr(dot).c_str());
    }
    else
    {
        type.Set(kFallbackFileType);
    }
    return type;
}

// Returns the address to fetch, or an empty string when it is refused.
std::string URLImageDownloader::RequestUrl(const char* url)
{
    const std::string text = url != nullptr ? url : "";
    const std::size_t scheme = text.find("://");
    if (scheme == std::string::npos)
    {
        // A bare "host/path" (or "host:port/path") is fetched over http, like an address typed
        // without a scheme; a scheme without "//" ("file:...") is refused.
        const std::size_t colon = text.find(':');
        const std::size_t slash = text.find('/');
        if (text.empty() || colon == 0)
        {
            return std::string();
        }
        // A colon before the first slash must introduce a port of digits only. "host:8080/a.png"
        // has the port "8080" and passes; "file:/a" has an empty one and "mailto:x" has "x", so
        // both are refused. Without a slash, the port runs to the end of the text.
        if (colon != std::string::npos && colon < slash)
        {
            const std::string port = text.substr(colon + 1, slash == std::string::npos ? std::string::npos : slash - colon - 1);
            for (char c : port)
            {
                if (std::isdigit(static_cast<unsigned char>(c)) == 0)
                {
                    return std::string();
                }
            }
            if (port.empty())
            {
                return std::string();
            }
        }
        return "http://" + text;
    }
    std::string lower = text.substr(0, scheme);
    for (char& c : lower)
    {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower == "http" || lower == "https" ? text : std::string();
}

// Judges the bytes themselves, so an error page delivered with a success code is not cached as an
// image.
bool URLImageDownloader::IsImage(const unsigned char* data, unsigned int size)
{
    return data != nullptr && (CPngDecoder::IsValid(data, size) || CJpegDecoder::IsValid(data, size) ||
                               CPvrDecoder::IsValid(data, size) || CEtcDecoder::IsValid(data, size));
}

void URLImageDownloader::GetURLAsTexture(const FrameworkMessages::SetURLTexture& request,
                                         const Engine::Framework::IEntity& requester)
{
    const char* url = request.url.GetText() != nullptr ? request.url.GetText() : "";
    const CStringId urlId(url);
    const long long now = Now();
    for (const CachedRequests& entry : mCache)
    {
        // An entry exactly kMaximumAge old no longer counts and the image is fetched again.
        if (entry.urlId == urlId && now - entry.timestamp < kMaximumAge)
        {
            SendResponse(requester.GetId(), request, CachedFilePath(entry.urlId, Text(entry.fileType)).c_str());
            return;
        }
    }
    DoGetURLAsTexture(request, requester.GetId(), urlId);
}

void URLImageDownloader::DoGetURLAsTexture(const FrameworkMessages::SetURLTexture& request, unsigned long requester,
                                           const CStringId& urlId)
{
    const char* url = request.url.GetText() != nullptr ? request.url.GetText() : "";
    const std::string fetch = RequestUrl(url);
    // The cache folder is checked before fetching, because OnResponse delivers an image only as a
    // file and could do nothing with the body otherwise.
    if (fetch.empty() || mSender == nullptr || IndexPath().empty())
    {
        ZV_LOG_WARNING(kChannel, "image not fetched: %s", fetch.empty() ? "not an http(s) address"
                                                           : mSender == nullptr ? "no HTTP client"
                                                                                : "no cache folder");
        SendResponse(requester, request, "");
        return;
    }
    RequestId record{-1, urlId, CString(), FileTypeOf(url), requester, request};
    record.url.Set(url);
    auto* http = new Http::CRequest(Http::ERequestType_Get, Text(record.fileType), fetch.c_str(), nullptr, 0, true,
                                    kTimeoutSeconds);
    record.requestId = mSender->AddRequest(http, Http::ERequestPriority_Normal, this);
    // A negative id means the sender did not take the request, so no response would come for it;
    // the requester is answered now and nothing is left in mPending.
    if (record.requestId < 0)
    {
        ZV_LOG_WARNING(kChannel, "image not fetched: the HTTP client refused the request");
        SendResponse(requester, request, "");
        return;
    }
    mPending.push_back(record);
}

void URLImageDownloader::OnResponse(const Http::CRequest& request, const Http::CResponse& response, int requestId)
{
    auto found = mPending.begin();
    while (found != mPending.end() && found->requestId != requestId)
    {
        ++found;
    }
    // A response whose id is not pending is ignored, apart from the index being written again
    // below.
    if (found != mPending.end())
    {
        const int code = response.GetHeader().GetResponseCode();
        const unsigned char* body = response.GetContent();
        const unsigned int size = response.GetContentLength();
        // The log messages use the redacted URL, as an address can carry private parameters.
        const CString redacted = Http::RedactUrl(request.GetHeader().GetUrl());
        if (code < 200 || code > 299 || size == 0 || !IsImage(body, size))
        {
            ZV_LOG_WARNING(kChannel, "image not cached: %s answered %d with %u bytes%s", Text(redacted), code, size,
                           size > 0 && code >= 200 && code <= 299 ? " that are no image" : "");
            SendResponse(found->requester, found->request, "");
        }
        else
        {
            const std::string path = CachedFilePath(found->urlId, Text(found->fileType));
            // The entry is added only once the file is in place, so a failed write does not leave
            // mCache pointing to an image that was not stored.
            if (CFileUtil::WriteFileAtomically(path.c_str(), body, size))
            {
                mCache.push_back(CachedRequests{found->urlId, found->url, found->fileType, Now()});
                SendResponse(found->requester, found->request, path.c_str());
            }
            else
            {
                ZV_LOG_WARNING(kChannel, "image of %s not cached: the file could not be written", Text(redacted));
                SendResponse(found->requester, found->request, "");
            }
        }
        // Comes last, because the answers above still read the requester and the original request
        // through this iterator.
        mPending.erase(found);
    }
    WriteCacheToFile();
}

void URLImageDownloader::SendResponse(unsigned long requester, const FrameworkMessages::SetURLTexture& request,
                                      const char* path) const
{
    // The requester is kept as an id and looked up only now, since it may have been destroyed
    // during the download; in that case the answer is dropped, though a fetched image stays cached
    // for the next request.
    Engine::Framework::EntityManager* entities = Engine::Framework::EntityManager::Get();
    Engine::Framework::IEntity entity = entities != nullptr ? entities->GetEntity(requester) : Engine::Framework::IEntity();
    if (!entity.IsAlive())
    {
        return;
    }
    Engine::Framework::IMessageManager manager = entity.GetMessageManager();
    manager.EmitMessage(mId, FrameworkMessages::URLTextureDownloaded(request, Engine::Common::String(path)));
}
} // namespace Orvask::WWW
