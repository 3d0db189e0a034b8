/*
 * Works with the server's list of static files, a JSON object that maps each path to a text ending
 * in '@' and a checksum. One class keeps the latest list and tells callers whether their local
 * checksum matches it. The other keeps stored copies of resources: asking for content registers a
 * url, Update requests the list and sends queued downloads, the list answer queues what is out of
 * date, and the response stores it. Its resources are owned through raw pointers and described by
 * an index that is loaded on construction and rewritten as they change.
 */
#include "morvane/CStaticFileManager.h"

#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/CStringId.h"
#include "core/Log.h"
#include "core/ZvStdLib.h"
#include "morvane/StateFiles.h"

#include <algorithm>

namespace Morvane
{
namespace
{
// Turns a null text into an empty one, so that comparing and formatting never receive a null
// pointer.
const char* Text(const CString& text)
{
    return text.mText != nullptr ? text.mText : "";
}
} // namespace

// Takes what follows the last '@', so "a@b/c@1f" gives "1f". Without an '@' the answer is false
// and checksum stays untouched; an '@' at the very end gives an empty checksum and true.
bool CDefaultStaticFileManagerApiEntryParser::GetChecksum(const char* entry, CString& checksum) const
{
    const char* at = entry != nullptr ? zvStrrChr(entry, '@') : nullptr;
    if (at == nullptr)
    {
        return false;
    }
    checksum = at + 1;
    return true;
}

CStaticFileManager::CStaticFileManager(const SApiInitData& init, const SRpcData& rpc, bool secure)
    : mApi(init), mRpc(rpc), mSecure(secure)
{
    mWaiting.reserve(16);
}

CStaticFileManager::~CStaticFileManager() = default;

// Tells whether a usable list is held, not how the latest request ended: after a failed request an
// earlier list still counts.
bool CStaticFileManager::IsRefreshed() const
{
    return mList != nullptr && mList->IsValid() && mList->GetRoot() != nullptr;
}

// Callers that arrive during a request join it instead of starting another. The pair of listener
// and userData identifies a caller, so one listener may wait several times with different
// userData; an exact repeat is told false at once while its first entry keeps waiting.
void CStaticFileManager::Refresh(IRefreshListener* listener, long long userData)
{
    if (listener == nullptr)
    {
        return;
    }
    for (const SWaiting& waiting : mWaiting)
    {
        if (waiting.mListener == listener && waiting.mUserData == userData)
        {
            listener->OnRefreshCompleted(false, userData);
            return;
        }
    }
    mWaiting.push_back(SWaiting{listener, userData});
    if (!mRequestInFlight)
    {
        // The entry and this flag are both set before the call, so an answer delivered from inside
        // getFiles finds the listener, and the flag cleared by Notify is not set again afterwards.
        mRequestInFlight = true;
        mApi.getFiles(mRpc, mSecure, *this);
    }
}

// Status 0 means that nothing is known, 1 that the checksums are equal and 2 that they differ. The
// remote checksum is filled in only for 1 and 2. A null localChecksum counts as empty, so it gives
// 2 against "1f".
void CStaticFileManager::GetFileStatus(const char* path, const char* localChecksum, SFileStatus& status) const
{
    status.mStatus = 0;
    if (!IsRefreshed() || path == nullptr)
    {
        return;
    }
    const Json::CJsonNode* entry = mList->GetRoot()->GetObjectValue(path);
    CString checksum;
    if (entry == nullptr || entry->GetString() == nullptr || !mEntryParser.GetChecksum(entry->GetString(), checksum))
    {
        return;
    }
    status.mChecksum = checksum;
    status.mStatus = zvStrCmp(Text(checksum), localChecksum != nullptr ? localChecksum : "") == 0 ? 1 : 2;
}

void CStaticFileManager::onGetFilesSuccess(int, const char* listText)
{
    // The previous list is dropped before the new text is read, so a null or unreadable answer
    // leaves IsRefreshed false.
    mList = std::make_unique<Json::CJsonParser>();
    if (listText != nullptr)
    {
        const bool read = Json::CJsonReader::Read(*mList, reinterpret_cast<const unsigned char*>(listText),
                                                  zvStrLen(listText));
        if (!read)
        {
            mList = std::make_unique<Json::CJsonParser>(); // a broken text leaves no usable list
        }
    }
    Notify(IsRefreshed());
}

void CStaticFileManager::onGetFilesFailed(int, const SRpcError&)
{
    Notify(false);
}

void CStaticFileManager::Notify(bool success)
{
    mRequestInFlight = false;
    std::vector<SWaiting> waiting;
    // The callers are moved out and the flag is cleared before any callback runs. A listener may
    // therefore call Refresh from its callback: it lands in the emptied mWaiting and starts a new
    // request without disturbing this loop.
    waiting.swap(mWaiting);
    for (const SWaiting& entry : waiting)
    {
        entry.mListener->OnRefreshCompleted(success, entry.mUserData);
    }
}

// An empty remote checksum counts as up to date, since the server has not named a version to
// fetch.
bool CStaticResource::IsUpToDate() const
{
    return mRemoteChecksum.GetSize() == 0 || zvStrCmp(Text(mRemoteChecksum), Text(mLocalChecksum)) == 0;
}

// Appends the remote checksum as a query, for example "data/x.json?1f", so the address changes
// whenever the content does.
bool CStaticResource::GetCDNUrl(CString* out) const
{
    return out != nullptr &&
           StateFiles::Format(*out, 255, "A static resource URL", "%s?%s", Text(mUrl), Text(mRemoteChecksum));
}

void CStaticResourceSerializer::AddToJsonObject(Json::CJsonNode& object, const CStaticResource& resource)
{
    object.AddObjectValue("url", Text(resource.mUrl));
    object.AddObjectValue("localFilename", Text(resource.mLocalFilename));
    object.AddObjectValue("localChecksum", Text(resource.mLocalChecksum));
    object.AddObjectValue("remoteChecksum", Text(resource.mRemoteChecksum));
}

// A field that is missing or not a text becomes empty instead of failing the whole element. The
// keys must match those in AddToJsonObject, or saved values are lost on the next load.
void CStaticResourceSerializer::GetFromJsonObject(const Json::CJsonNode& object, CStaticResource& resource)
{
    auto read = [&](const char* key, CString& member) {
        const Json::CJsonNode* value = object.GetObjectValue(key);
        member = value != nullptr && value->GetString() != nullptr ? value->GetString() : "";
    };
    read("url", resource.mUrl);
    read("localFilename", resource.mLocalFilename);
    read("localChecksum", resource.mLocalChecksum);
    read("remoteChecksum", resource.mRemoteChecksum);
}

CStaticResourceProvider::CStaticResourceProvider(IPersistenceManager& persistence, const SRpcData& rpc,
                                                 Http::IHttpAsyncSender* httpSender, const SApiInitData& init)
    : mPersistence(persistence), mRpc(rpc), mHttpSender(httpSender), mApi(init)
{
    LoadIndex();
}

CStaticResourceProvider::~CStaticResourceProvider()
{
    if (mHttpSender != nullptr)
    {
        // Comes first, so that the sender no longer holds a pointer to this object while its
        // members are torn down.
        mHttpSender->UnregisterResponseListener(this);
    }
    for (SFileRequest* waiting : mWaiting)
    {
        // Non-null only for a request that Update has not handed to the sender yet; otherwise this
        // deletes nothing.
        delete waiting->mRequest;
        delete waiting;
    }
    for (CStaticResource* resource : mResources)
    {
        delete resource;
    }
}

// The id is a quick filter, and the text comparison decides, because different urls can share an
// id. The pointer stays owned by mResources and is valid until that resource is erased.
CStaticResource* CStaticResourceProvider::FindResource(const char* url) const
{
    if (url == nullptr)
    {
        return nullptr;
    }
    const unsigned int id = CStringId(url).GetId();
    for (CStaticResource* resource : mResources)
    {
        if (CStringId(resource->mUrl.mText).GetId() == id && zvStrCmp(Text(resource->mUrl), url) == 0)
        {
            return resource;
        }
    }
    return nullptr;
}

const CStaticResource* CStaticResourceProvider::Find(const char* url) const
{
    return FindResource(url);
}

// The slot separates urls whose ids collide. For id 42, slot 0 gives "static_resource_42.dat" and
// slot 1 gives "static_resource_42_1.dat".
bool CStaticResourceProvider::MakeFilename(const char* url, int slot, CString& out) const
{
    const unsigned int id = CStringId(url).GetId();
    if (slot == 0)
    {
        return StateFiles::Format(out, 255, "A static resource file name", "static_resource_%u.dat", id);
    }
    return StateFiles::Format(out, 255, "A static resource file name", "static_resource_%u_%d.dat", id, slot);
}

bool CStaticResourceProvider::FilenameTaken(const char* name) const
{
    return std::any_of(mResources.begin(), mResources.end(),
                       [&](const CStaticResource* r) { return zvStrCmp(Text(r->mLocalFilename), name) == 0; });
}

// Picks the lowest slot whose name no resource holds. When it answers false, out may still contain
// a rejected name and must not be used.
bool CStaticResourceProvider::FreeFilename(const char* url, CString& out) const
{
    for (int slot = 0; slot < kMaxSlots; ++slot)
    {
        if (MakeFilename(url, slot, out) && !FilenameTaken(out.mText))
        {
            return true;
        }
    }
    return false;
}

// Delivers the stored copy if there is one and the fallback otherwise, without waiting for the
// network. An unknown name is registered on the way, which is what lets a later list answer fetch
// it.
void CStaticResourceProvider::GetContent(const char* name, const char* fallbackName, CString* out)
{
    if (out == nullptr)
    {
        return;
    }
    out->Set(nullptr);
    if (name == nullptr)
    {
        return;
    }
    CStaticResource* resource = FindResource(name);
    // User id 0 is used for the copies and the index alike, so they are shared rather than kept
    // per user.
    if (resource != nullptr && mPersistence.Exists(resource->mLocalFilename.mText, 0))
    {
        mPersistence.LoadText(resource->mLocalFilename.mText, *out, 0);
        return;
    }
    if (resource == nullptr)
    {
        CString filename;
        if (FreeFilename(name, filename))
        {
            resource = new CStaticResource();
            resource->mUrl = name;
            resource->mLocalFilename = filename;
            // With both checksums empty the resource counts as up to date. Once a list supplies
            // "1f", it differs from the empty local one and a download is queued.
            resource->mLocalChecksum = "";
            resource->mRemoteChecksum = "";
            mResources.push_back(resource);
        }
    }
    if (fallbackName != nullptr)
    {
        mPersistence.LoadText(fallbackName, *out, 0);
    }
}

void CStaticResourceProvider::InvalidateResource(const char* name)
{
    CStaticResource* resource = FindResource(name);
    if (resource == nullptr)
    {
        return;
    }
    (void)mPersistence.Remove(resource->mLocalFilename.mText, 0);
    // Queued downloads refer to a resource by url and not by pointer, so one that answers later
    // simply finds no resource and is dropped.
    mResources.erase(std::find(mResources.begin(), mResources.end(), resource));
    delete resource;
    SaveIndex();
}

// Requests the list on its own only once; after that a new list needs a call to Refresh. Downloads
// queued by onGetFilesSuccess leave from here, so it has to be called repeatedly.
void CStaticResourceProvider::Update()
{
    if (!mListRequested)
    {
        Refresh();
    }
    for (SFileRequest* waiting : mWaiting)
    {
        if (waiting->mRequestId == -1 && waiting->mRequest != nullptr && mHttpSender != nullptr)
        {
            Http::CRequest* request = waiting->mRequest;
            // Cleared before the hand-over, so this class neither deletes the request afterwards
            // nor sends it a second time.
            waiting->mRequest = nullptr;
            waiting->mRequestId = mHttpSender->AddRequest(request, Http::ERequestPriority_Normal, this);
        }
    }
}

void CStaticResourceProvider::Refresh()
{
    if (mListRequestInFlight)
    {
        return;
    }
    mListRequestInFlight = true;
    mListRequested = true;
    mApi.getFiles(mRpc, mRpc.mSecure, *this);
}

void CStaticResourceProvider::onGetFilesSuccess(int, const char* listText)
{
    mListRequestInFlight = false;
    Json::CJsonParser parser;
    const Json::CJsonNode* root =
        StateFiles::ParseJson(listText, listText != nullptr ? zvStrLen(listText) : 0, parser);
    // An unreadable list changes nothing: known checksums, stored copies and the index stay as
    // they were.
    if (root == nullptr)
    {
        return;
    }
    for (CStaticResource* resource : mResources)
    {
        const Json::CJsonNode* entry = root->GetObjectValue(Text(resource->mUrl));
        if (entry == nullptr || entry->GetString() == nullptr)
        {
            continue;
        }
        const char* at = zvStrrChr(entry->GetString(), '@');
        // Unlike the entry parser above, an entry without an '@' is accepted here and its whole
        // text serves as the checksum.
        resource->mRemoteChecksum = at != nullptr ? at + 1 : entry->GetString();
        CString path;
        // With local "1f" and remote "2a" the resource is queued under "url?2a"; with equal
        // checksums it is skipped.
        if (resource->IsUpToDate() || !resource->GetCDNUrl(&path))
        {
            continue;
        }
        // Over the endpoint's own scheme: a TLS endpoint is never asked in plain HTTP.
        SFileRequest* waiting = new SFileRequest();
        waiting->mUrl = resource->mUrl;
        waiting->mRequest = new Http::CRequest(Http::ERequestType_Get, "application/json", Text(mRpc.mHost), path.mText,
                                               mRpc.mPort, nullptr, 0, false, mRpc.mSecure, kTimeoutSeconds);
        mWaiting.push_back(waiting);
    }
    SaveIndex();
}

void CStaticResourceProvider::onGetFilesFailed(int, const SRpcError&)
{
    mListRequestInFlight = false;
}

// The entry leaves mWaiting whatever the outcome. After a failure the local checksum still
// differs, so the next list answer queues the download again.
void CStaticResourceProvider::OnResponse(const Http::CRequest&, const Http::CResponse& response, int requestId)
{
    const auto it = std::find_if(mWaiting.begin(), mWaiting.end(),
                                 [&](const SFileRequest* w) { return w->mRequestId == requestId; });
    if (it == mWaiting.end())
    {
        SaveIndex();
        return;
    }
    SFileRequest* waiting = *it;
    CStaticResource* resource = FindResource(waiting->mUrl.mText);
    // The length check also matters for SaveText, where size 0 would mean a text to be measured.
    // The resource can be null if it was invalidated while the download ran.
    if (response.GetStatus() == Http::CResponse::EStatus_Success && response.GetHeader().GetResponseCode() == 200 &&
        response.GetContentLength() > 0 && resource != nullptr)
    {
        // Marked current only once the copy is stored, so a failed write is fetched again.
        if (mPersistence.SaveText(resource->mLocalFilename.mText, reinterpret_cast<const char*>(response.GetContent()),
                                  response.GetContentLength(), 0))
        {
            resource->SetUpToDate();
        }
    }
    mWaiting.erase(it);
    delete waiting->mRequest;
    delete waiting;
    SaveIndex();
}

void CStaticResourceProvider::LoadIndex()
{
    CString text;
    if (!mPersistence.LoadText(mSaveFilename, text, 0) || text.GetSize() == 0)
    {
        return;
    }
    Json::CJsonParser parser;
    const Json::CJsonNode* root = StateFiles::ParseJson(text.mText, text.GetSize(), parser);
    if (root == nullptr || root->GetType() != Json::CJsonNode::TYPE_ARRAY)
    {
        // Kept beside it; the resources are fetched again.
        (void)StateFiles::SetAside(mPersistence, mSaveFilename, text, 0);
        return;
    }
    for (const Json::CJsonNode* element : root->GetArrayElements())
    {
        if (element == nullptr)
        {
            continue;
        }
        CStaticResource* resource = new CStaticResource();
        CStaticResourceSerializer::GetFromJsonObject(*element, *resource);
        // Looked up before the new element is added, so it cannot find itself.
        CStaticResource* same = FindResource(Text(resource->mUrl));
        if (same != nullptr)
        {
            // A later element of the same url replaces the earlier one.
            mResources.erase(std::find(mResources.begin(), mResources.end(), same));
            // Gone before the name check below, so the file name it held is free for its
            // replacement.
            delete same;
        }
        // The stored file name is kept only when it is one this url can have and no other
        // resource holds it; otherwise the resource gets a free one (and its copy is fetched again).
        bool valid = false;
        // For a url with id 42, a stored "static_resource_42_1.dat" fails at slot 0 and matches at
        // slot 1. A name such as "other.dat" matches no slot, so the index cannot point a resource
        // at an unrelated file.
        for (int slot = 0; slot < kMaxSlots && !valid; ++slot)
        {
            CString candidate;
            valid = MakeFilename(Text(resource->mUrl), slot, candidate) &&
                    zvStrCmp(candidate.mText, Text(resource->mLocalFilename)) == 0 && !FilenameTaken(candidate.mText);
        }
        if (!valid)
        {
            // Emptied because the newly chosen file does not hold the content this checksum
            // described.
            resource->mLocalChecksum = "";
            if (!FreeFilename(Text(resource->mUrl), resource->mLocalFilename))
            {
                delete resource;
                continue;
            }
        }
        mResources.push_back(resource);
    }
}

// Rewrites the whole index as an array, the only root type LoadIndex accepts. The size 0 given to
// SaveText asks for the text to be measured.
void CStaticResourceProvider::SaveIndex() const
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_ARRAY);
    for (const CStaticResource* resource : mResources)
    {
        Json::CJsonNode* object = root.AddArrayValue(Json::CJsonNode::TYPE_OBJECT);
        CStaticResourceSerializer::AddToJsonObject(*object, *resource);
    }
    CString text;
    if (Json::CJsonEncoder::Encode(root, text))
    {
        (void)mPersistence.SaveText(mSaveFilename, text.mText, 0, 0);
    }
}
} // namespace Morvane
