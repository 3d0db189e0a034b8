/*
 * Runs HTTP requests on one worker thread through libcurl's multi interface and delivers the
 * results on the thread that calls Poll. Add queues a request and wakes the worker; FillSlots
 * moves it into a free transfer slot, Process drives the sockets, and FinishTransfers records the
 * outcome and puts the slot on the finished list. Poll then calls the listener and clears the
 * slot, so a slot stays taken until Poll has run. One recursive mutex guards the queue, the
 * finished list, the cookies and the statistics events. Create has to succeed before GetInstance
 * returns a sender, and Destroy stops the worker.
 */
#include "core/CHttpCurlAsyncSender.h"

#include "core/CCoDecZlib.h"
#include "core/CFile.h"
#include "core/CFileUtil.h"
#include "core/CUri.h"
#include "core/Log.h"

#include <curl/curl.h>
#include <sys/select.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace Http
{
namespace
{
// The one sender of the process, set by Create only after a full start and reset by Destroy.
CHttpCurlAsyncSender* gInstance = nullptr;

// Uses the steady clock, which a change of the system time does not move, so the difference of two
// readings is a true latency.
long long NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Holds the mutex for the length of a scope, so early returns and breaks release it too. A copy
// would unlock twice, hence the deleted copy operations.
class CLock
{
public:
    explicit CLock(pthread_mutex_t& mutex) : mMutex(mutex) { pthread_mutex_lock(&mMutex); }
    ~CLock() { pthread_mutex_unlock(&mMutex); }
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;

private:
    pthread_mutex_t& mMutex;
};
} // namespace

// One transfer slot: an easy handle kept for the slot's life and the state of its current
// transfer. The worker sets it up and runs it; the main thread reads and clears it only once it is
// on the finished list.
class CTransfer
{
public:
    explicit CTransfer(const ISecurityProfile* profile)
    {
        mEasy = curl_easy_init();
        if (profile != nullptr)
        {
            mVerifyPeer = profile->CheckCertificateIntegrity();
            mVerifyHost = profile->CheckCertificateHostname();
            mCaBundle = profile->GetCertificatePemFileFilePath();
        }
    }

    ~CTransfer()
    {
        Clear();
        if (mEasy != nullptr)
        {
            curl_easy_cleanup(mEasy);
        }
    }

    // A copy would free the same handle, header list and request twice, and libcurl keeps the
    // address of this object as callback data.
    CTransfer(const CTransfer&) = delete;
    CTransfer& operator=(const CTransfer&) = delete;

    bool IsValid() const { return mEasy != nullptr; }

    bool SetupTransfer(const CRequestQueue::SEntry& entry, const char* cookie);

    // Frees the current transfer's request, bodies and header list and marks the slot free.
    void Clear()
    {
        delete[] mCompressed;
        mCompressed = nullptr;
        if (mHeaderList != nullptr)
        {
            curl_slist_free_all(mHeaderList);
            mHeaderList = nullptr;
        }
        // The file has to go before mEntry is replaced below, because the entry holds the only
        // pointer to it.
        CloseFile();
        mResponse.Clear();
        // The slot owns the request from SetupTransfer on. Replacing the entry drops the freed
        // pointer, so the destructor can call Clear again after Poll has done so.
        delete mEntry.mRequest;
        mEntry = CRequestQueue::SEntry();
        mBody = nullptr;
        mBodyLength = 0;
        mReadPosition = 0;
        mWritten = 0;
        mBusy = false;
    }

    void CloseFile()
    {
        delete mEntry.mFile;
        mEntry.mFile = nullptr;
    }

    // The target path alone decides between file and memory: AddRequest passes no path, so its
    // response body is collected in mResponse.
    bool IsDownload() const { return mEntry.mFilePath.GetSize() > 0; }

    CURL* mEasy = nullptr;
    bool mVerifyPeer = true;
    bool mVerifyHost = true;
    CString mCaBundle;
    // libcurl does not copy this list, so it has to live until the transfer has left the multi
    // handle; Clear frees it after that.
    curl_slist* mHeaderList = nullptr;
    CRequestQueue::SEntry mEntry;
    CResponse mResponse;
    // Points into the request's content or to mCompressed and is not freed itself; only
    // mCompressed is released by Clear.
    const unsigned char* mBody = nullptr;
    unsigned int mBodyLength = 0;
    unsigned char* mCompressed = nullptr;
    unsigned int mReadPosition = 0;
    // Bytes of the current download written to the file so far, counted against
    // MAX_DOWNLOAD_BYTES.
    unsigned long long mWritten = 0;
    long long mStartMs = 0;
    // True from SetupTransfer until Clear, which includes the time a finished transfer waits for
    // Poll. FillSlots skips such slots.
    bool mBusy = false;

private:
    // libcurl passes one header line at a time without a terminating zero, so the length goes
    // along. The full length is returned even if the parser makes nothing of the line, as any
    // other value would abort the transfer.
    static size_t OnHeader(char* line, size_t size, size_t count, void* user)
    {
        const size_t length = size * count;
        static_cast<CTransfer*>(user)->mResponse.GetHeader().ParseHeaderLine(line, length);
        return length;
    }

    // Receives the body in pieces, already decompressed because SetupTransfer sets an accepted
    // encoding, so both size limits count unpacked bytes. Returning fewer bytes than were offered
    // makes libcurl stop with a write error, which FinishTransfers reports as a failure.
    static size_t OnWrite(char* bytes, size_t size, size_t count, void* user)
    {
        CTransfer& self = *static_cast<CTransfer*>(user);
        const size_t length = size * count;
        if (length == 0)
        {
            return 0;
        }
        if (self.IsDownload())
        {
            // The check comes before the write, so the file never grows past the limit; a piece
            // that would cross it is refused whole.
            if (self.mWritten + length > CHttpCurlAsyncSender::MAX_DOWNLOAD_BYTES)
            {
                return 0;
            }
            // The file is created with the first piece of the body, so a transfer that fails
            // before any data arrives does not open it.
            if (self.mEntry.mFile == nullptr)
            {
                self.mEntry.mFile = new CFile(self.mEntry.mFilePath.mText, CFile::EFileMode_Write);
            }
            if (!self.mEntry.mFile->IsOpen() ||
                self.mEntry.mFile->Write(bytes, static_cast<unsigned int>(length)) != length)
            {
                return 0;
            }
            self.mWritten += length;
            return length;
        }
        if (self.mResponse.GetContentLength() + length > CHttpCurlAsyncSender::MAX_RESPONSE_BODY_BYTES ||
            !self.mResponse.AppendContent(bytes, static_cast<unsigned int>(length)))
        {
            return 0; // the transfer fails with a write error
        }
        return length;
    }

    // Hands the body to libcurl piece by piece. With 10 bytes in the body, 8 already read and room
    // for 16, left is 2 and 2 bytes are copied; the next call returns 0, which libcurl takes as
    // the end of the body.
    static size_t OnRead(char* buffer, size_t size, size_t count, void* user)
    {
        CTransfer& self = *static_cast<CTransfer*>(user);
        size_t wanted = size * count;
        const size_t left = self.mBodyLength - self.mReadPosition;
        if (wanted > left)
        {
            wanted = left;
        }
        if (wanted > 0)
        {
            std::memcpy(buffer, self.mBody + self.mReadPosition, wanted);
            self.mReadPosition += static_cast<unsigned int>(wanted);
        }
        return wanted;
    }

    // A redirect that keeps the body (307, 308) sends it again from the start.
    static int OnSeek(void* user, curl_off_t offset, int origin)
    {
        CTransfer& self = *static_cast<CTransfer*>(user);
        // An offset equal to the length is allowed: it leaves nothing to read. Only absolute
        // positions are supported, since a rewind needs no other kind.
        if (origin != SEEK_SET || offset < 0 || static_cast<unsigned long long>(offset) > self.mBodyLength)
        {
            return CURL_SEEKFUNC_CANTSEEK;
        }
        self.mReadPosition = static_cast<unsigned int>(offset);
        return CURL_SEEKFUNC_OK;
    }
};

// Takes over the request and prepares the easy handle, without starting anything. False means that
// compression failed; the slot is then still busy and still owns the request, so the caller has to
// put it on the finished list for Poll to clear.
bool CTransfer::SetupTransfer(const CRequestQueue::SEntry& entry, const char* cookie)
{
    mBusy = true;
    mEntry = entry;
    mStartMs = NowMs();
    const CRequest& request = *entry.mRequest;
    if (request.IsCompressed())
    {
        unsigned int length = 0;
        if (!CCoDecZlib::Compress(mCompressed, length, request.GetContent(), request.GetContentLength()))
        {
            return false;
        }
        mBody = mCompressed;
        mBodyLength = length;
    }
    else
    {
        mBody = request.GetContent();
        mBodyLength = request.GetContentLength();
    }
    mReadPosition = 0;

    // Decides below whether redirects may go to plain http.
    const bool secure = std::strncmp(request.GetHeader().GetUrl(), "https:", 6) == 0;
    // Both arguments are always passed to the format, so lines with a single value end in an extra
    // %s that is given an empty string. curl_slist_append copies the text, which is why a local
    // buffer is enough.
    auto addLine = [this](const char* format, const char* a, const char* b) {
        char line[1024];
        std::snprintf(line, sizeof(line), format, a, b);
        mHeaderList = curl_slist_append(mHeaderList, line);
    };
    if (request.IsCompressed())
    {
        addLine("%s%s", "Content-Encoding: gzip", "");
    }
    addLine("Content-Type: %s%s", request.GetHeader().GetContentType(), "");
    // A kept cookie goes as a header line of its own: the transfer library drops such a line when
    // a redirect leads to another host or port.
    if (cookie != nullptr)
    {
        addLine("Cookie: %s%s", cookie, "");
    }
    for (const SHeaderField& field : request.GetHeader().GetFields())
    {
        addLine("%s: %s", field.mName.mText != nullptr ? field.mName.mText : "",
                field.mValue.mText != nullptr ? field.mValue.mText : "");
    }

    // Drops the options of the slot's previous transfer but keeps its open connections for reuse.
    // Every option has to be set after this call, or it is lost.
    curl_easy_reset(mEasy);
    curl_easy_setopt(mEasy, CURLOPT_WRITEFUNCTION, &CTransfer::OnWrite);
    curl_easy_setopt(mEasy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(mEasy, CURLOPT_HEADERFUNCTION, &CTransfer::OnHeader);
    curl_easy_setopt(mEasy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(mEasy, CURLOPT_READFUNCTION, &CTransfer::OnRead);
    curl_easy_setopt(mEasy, CURLOPT_READDATA, this);
    curl_easy_setopt(mEasy, CURLOPT_SEEKFUNCTION, &CTransfer::OnSeek);
    curl_easy_setopt(mEasy, CURLOPT_SEEKDATA, this);
    // Limits the whole transfer, in seconds, redirects included; when it runs out the result is
    // CURLE_OPERATION_TIMEDOUT.
    curl_easy_setopt(mEasy, CURLOPT_TIMEOUT, static_cast<long>(request.GetTimeout()));
    curl_easy_setopt(mEasy, CURLOPT_HTTPHEADER, mHeaderList);
    curl_easy_setopt(mEasy, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_easy_setopt(mEasy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(mEasy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(mEasy, CURLOPT_MAXREDIRS, static_cast<long>(CHttpCurlAsyncSender::MAX_REDIRECTS));
    // An https request never continues over plain http.
    curl_easy_setopt(mEasy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    // Keeps libcurl from using signals for its timeouts, which is needed because the transfers run
    // on a thread of their own.
    curl_easy_setopt(mEasy, CURLOPT_NOSIGNAL, 1L);
    if (request.GetHeader().GetRequestType() == ERequestType_Post)
    {
        // No body pointer is given to libcurl, so it fetches the body through OnRead. The size set
        // next lets it announce the length and know when the body is complete.
        curl_easy_setopt(mEasy, CURLOPT_POST, 1L);
        curl_easy_setopt(mEasy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(mBodyLength));
    }
    else
    {
        curl_easy_setopt(mEasy, CURLOPT_POST, 0L);
        curl_easy_setopt(mEasy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
    }
    curl_easy_setopt(mEasy, CURLOPT_URL, request.GetHeader().GetUrl());
    // Peer and host are verified on every https request, whatever the profile asks.
    curl_easy_setopt(mEasy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host of the URL.
    curl_easy_setopt(mEasy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without a bundle from the profile, libcurl's default certificate store stays in use.
    if (mCaBundle.GetSize() > 0)
    {
        curl_easy_setopt(mEasy, CURLOPT_CAINFO, mCaBundle.mText);
    }
    return true;
}

// Returns the existing sender if there is one; slotCount and profile then have no effect. After a
// failed start gInstance is still null, so a later call tries again.
CHttpCurlAsyncSender* CHttpCurlAsyncSender::Create(int slotCount, const ISecurityProfile* profile)
{
    if (gInstance == nullptr)
    {
        CHttpCurlAsyncSender* sender = new CHttpCurlAsyncSender(slotCount, profile);
        if (!sender->IsReady())
        {
            ZV_LOG_ERROR("http", "the HTTP client could not be started");
            delete sender;
            return nullptr;
        }
        gInstance = sender;
    }
    return gInstance;
}

void CHttpCurlAsyncSender::Destroy()
{
    // The pointer is cleared first, so GetInstance already returns null while the destructor waits
    // for the worker.
    CHttpCurlAsyncSender* sender = gInstance;
    gInstance = nullptr;
    delete sender;
}

CHttpCurlAsyncSender* CHttpCurlAsyncSender::GetInstance()
{
    return gInstance;
}

// Each failed step returns early and leaves mThread null, which IsReady reports; the destructor
// then releases whatever was set up. The mutex is recursive because Poll holds it while it calls
// listeners, and those may call AddRequest, which locks it again.
CHttpCurlAsyncSender::CHttpCurlAsyncSender(int slotCount, const ISecurityProfile* profile)
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&mMutex, &attributes);
    pthread_mutexattr_destroy(&attributes);

    if (profile != nullptr && (!profile->CheckCertificateIntegrity() || !profile->CheckCertificateHostname()))
    {
        ZV_LOG_WARNING("http", "the security profile asks to skip certificate checks; peer and host are "
                               "verified on every https request");
    }
    mGlobalInit = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK;
    if (!mGlobalInit || !mWakeUp.IsValid())
    {
        return;
    }
    mMulti = curl_multi_init();
    if (mMulti == nullptr)
    {
        return;
    }
    for (int i = 0; i < slotCount; ++i)
    {
        CTransfer* slot = new CTransfer(profile);
        if (!slot->IsValid())
        {
            delete slot;
            return;
        }
        mSlots.push_back(slot);
    }
    // Started last, because the worker uses the multi handle and the slots at once and mSlots must
    // not change from here on.
    mThread = Async::CThreadFactory::CreateThread(*this);
}

bool CHttpCurlAsyncSender::IsReady() const
{
    // The slot test catches a slotCount of 0 or less: the worker would run, but no request could
    // ever leave the queue.
    return mThread != nullptr && !mSlots.empty();
}

CHttpCurlAsyncSender::~CHttpCurlAsyncSender()
{
    {
        // The lock has to be released before Join, since the worker takes the same mutex to read
        // mRunning and once more when it leaves its loop.
        CLock lock(mMutex);
        mRunning = false;
    }
    if (mThread != nullptr)
    {
        // Ends the worker's select early; otherwise Join could wait until its timeout runs out.
        Wake();
        mThread->Join();
        delete mThread;
        mThread = nullptr;
    }
    // The worker removed the handles of the running transfers when it ended; without a worker
    // none were ever added.
    for (CTransfer* slot : mSlots)
    {
        // Frees the requests of unfinished and undelivered transfers without calling their
        // listeners. The easy handles go before the multi handle, and libcurl's global state goes
        // last.
        delete slot;
    }
    mSlots.clear();
    mFinished.clear();
    if (mMulti != nullptr)
    {
        curl_multi_cleanup(static_cast<CURLM*>(mMulti));
    }
    if (mGlobalInit)
    {
        curl_global_cleanup();
    }
    pthread_mutex_destroy(&mMutex);
}

// Queues the request and returns its id, or -1 for a null request. From here on the request
// belongs to the sender, which deletes it after delivery, so the caller must not free it.
int CHttpCurlAsyncSender::Add(CRequest* request, const char* filePath, ERequestPriority priority,
                              IResponseListener* listener)
{
    if (request == nullptr)
    {
        return -1;
    }
    CRequestQueue::SEntry entry;
    entry.mRequest = request;
    entry.mFilePath = filePath;
    entry.mPriority = priority;
    entry.mListener = listener;
    int id;
    {
        CLock lock(mMutex);
        id = mQueue.Push(entry);
    }
    Wake();
    return id;
}

int CHttpCurlAsyncSender::AddRequest(CRequest* request, ERequestPriority priority, IResponseListener* listener)
{
    return Add(request, nullptr, priority, listener);
}

int CHttpCurlAsyncSender::AddDownloadFileRequest(CRequest* request, const char* filePath,
                                                 ERequestPriority priority, IResponseListener* listener)
{
    if (filePath == nullptr || filePath[0] == 0)
    {
        ZV_LOG_WARNING("http", "a download without a target file is kept in memory");
    }
    return Add(request, filePath, priority, listener);
}

// The requests still run, but their results go to nobody. Finished slots are searched as well, so
// a result that already waits for Poll is not delivered either.
void CHttpCurlAsyncSender::UnregisterResponseListener(IResponseListener* listener)
{
    if (listener == nullptr)
    {
        return;
    }
    CLock lock(mMutex);
    mQueue.ClearListener(listener);
    for (CTransfer* slot : mSlots)
    {
        if (slot->mEntry.mListener == listener)
        {
            slot->mEntry.mListener = nullptr;
        }
    }
}

void CHttpCurlAsyncSender::UnregisterResponseListener(int requestId)
{
    CLock lock(mMutex);
    mQueue.ClearListener(requestId);
    for (CTransfer* slot : mSlots)
    {
        // A cleared slot holds a default entry, so the busy test keeps its id from being taken for
        // a real request.
        if (slot->mBusy && slot->mEntry.mRequestId == requestId)
        {
            slot->mEntry.mListener = nullptr;
        }
    }
}

void CHttpCurlAsyncSender::SetHttpStatisticsListener(IHttpStatisticsListener* listener)
{
    CLock lock(mMutex);
    mStatisticsListener = listener;
}

void CHttpCurlAsyncSender::Wake()
{
    mWakeUp.Produce();
}

// The caller has to hold the mutex, as FinishTransfers and FillSlots do, because Poll swaps
// mEvents out on another thread. Started events carry -1 as their error code.
void CHttpCurlAsyncSender::AddEvent(int type, int requestId, int errorCode)
{
    IHttpStatisticsListener::SHttpStatisticsEvent event;
    event.mType = type;
    event.mRequestId = requestId;
    event.mErrorCode = errorCode;
    event.mLibraryName = mNetworkStatsTrackingIdentifier;
    mEvents.push_back(event);
}

// The worker's loop: wait for a socket, a libcurl timer or a wake-up, let libcurl work, collect
// what has finished and start what is queued. The mutex is not held while it waits or transfers,
// so callers can add requests meanwhile.
void CHttpCurlAsyncSender::Process()
{
    CURLM* multi = static_cast<CURLM*>(mMulti);
    for (;;)
    {
        {
            CLock lock(mMutex);
            if (!mRunning)
            {
                break;
            }
        }
        fd_set readSet;
        fd_set writeSet;
        fd_set exceptSet;
        FD_ZERO(&readSet);
        FD_ZERO(&writeSet);
        FD_ZERO(&exceptSet);
        int highest = -1;
        curl_multi_fdset(multi, &readSet, &writeSet, &exceptSet, &highest);
        // The wake-up descriptor joins libcurl's sockets in the same select, so Add, Poll and the
        // destructor can end the wait.
        mWakeUp.AddToSet(readSet);
        // libcurl leaves highest at -1 when it has no sockets to watch; the wake-up descriptor
        // then sets the range for select.
        if (mWakeUp.GetDescriptor() > highest)
        {
            highest = mWakeUp.GetDescriptor();
        }
        long waitMs = -1;
        curl_multi_timeout(multi, &waitMs);
        // A negative value means that libcurl has no timer set, so the wait is capped at two
        // seconds.
        if (waitMs < 0)
        {
            waitMs = 2000;
        }
        timeval wait;
        // Splits milliseconds into seconds and microseconds: 2500 gives 2 and 500000.
        wait.tv_sec = waitMs / 1000;
        wait.tv_usec = (waitMs % 1000) * 1000;
        if (select(highest + 1, &readSet, &writeSet, &exceptSet, &wait) > 0 && mWakeUp.IsSet(readSet))
        {
            mWakeUp.Consume();
        }
        int running = 0;
        // Runs whether select saw activity or timed out, because libcurl's own timeouts are
        // handled in this call too.
        while (curl_multi_perform(multi, &running) == CURLM_CALL_MULTI_PERFORM)
        {
        }
        FinishTransfers();
        FillSlots();
    }
    // An easy handle has to leave the multi handle before it is cleaned up, and the destructor
    // deletes the slots right after Join.
    CLock lock(mMutex);
    for (CTransfer* slot : mSlots)
    {
        curl_multi_remove_handle(multi, slot->mEasy);
    }
}

// Takes the completed transfers from libcurl, fills in their responses and passes the slots to
// Poll. The mutex is taken for each message and held until the handle has left the multi handle,
// so Poll cannot clear a slot that libcurl still uses.
void CHttpCurlAsyncSender::FinishTransfers()
{
    CURLM* multi = static_cast<CURLM*>(mMulti);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left))
    {
        if (message->msg != CURLMSG_DONE)
        {
            continue;
        }
        CLock lock(mMutex);
        // Result and handle are copied first, since the message is no longer valid once the handle
        // is removed.
        const CURLcode result = message->data.result;
        CURL* easy = message->easy_handle;
        // Describes the transfer, not the HTTP answer: a complete response with code 404 is a
        // success here, and its code is stored in the header below.
        const CResponse::EStatus status = result == CURLE_OK                  ? CResponse::EStatus_Success
                                          : result == CURLE_OPERATION_TIMEDOUT ? CResponse::EStatus_TimedOut
                                                                               : CResponse::EStatus_Failure;
        CTransfer* owner = nullptr;
        for (CTransfer* slot : mSlots)
        {
            if (slot->mEasy == easy)
            {
                owner = slot;
            }
        }
        if (owner == nullptr)
        {
            curl_multi_remove_handle(multi, easy);
            continue;
        }
        // Stays 0 when no response arrived, for example after a failed connection.
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        owner->mResponse.GetHeader().SetResponseCode(static_cast<int>(code));
        owner->mResponse.SetStatus(status);
        owner->mResponse.SetLatency(NowMs() - owner->mStartMs);
        if (const char* setCookie = owner->mResponse.GetHeader().GetFieldValue("Set-Cookie"))
        {
            // The effective URL is the last one reached after redirects, and the cookie is stored
            // under its host; the request's own URL is used only if libcurl gives none.
            char* effective = nullptr;
            curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
            KeepCookie(effective != nullptr ? effective : owner->mEntry.mRequest->GetHeader().GetUrl(), setCookie);
        }
        if (owner->IsDownload())
        {
            // Closing comes before both the removal and the delivery, so the listener finds a
            // finished file and a failed download leaves no partial one.
            owner->CloseFile();
            if (status != CResponse::EStatus_Success)
            {
                CFileUtil::RemoveFile(owner->mEntry.mFilePath.mText);
            }
        }
        if (status != CResponse::EStatus_Success)
        {
            const CString url = RedactUrl(owner->mEntry.mRequest->GetHeader().GetUrl());
            ZV_LOG_WARNING("http", "request %d to %s failed: %s (%d)", owner->mEntry.mRequestId, url.mText,
                           curl_easy_strerror(result), static_cast<int>(result));
        }
        AddEvent(status == CResponse::EStatus_Success    ? IHttpStatisticsListener::EEventType_Succeeded
                 : status == CResponse::EStatus_TimedOut ? IHttpStatisticsListener::EEventType_TimedOut
                                                         : IHttpStatisticsListener::EEventType_Failed,
                 owner->mEntry.mRequestId, static_cast<int>(result));
        mFinished.push_back(owner);
        curl_multi_remove_handle(multi, easy);
    }
}

namespace
{
// Lower-cases the host so that cookies are stored and found whatever the spelling: "Example.COM"
// and "example.com" give the same key.
std::string HostOf(const char* url)
{
    CUri uri;
    CUriParser::Parse(url, uri);
    std::string host = uri.GetHost();
    for (char& c : host)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    }
    return host;
}

std::string Trim(const std::string& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && (text[first] == ' ' || text[first] == '\t'))
        ++first;
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t'))
        --last;
    return text.substr(first, last - first);
}
} // namespace

// Keeps one cookie per host, with its name and value and the Secure mark; a later cookie from that
// host replaces it. For "a=1; Path=/; Secure" the pair is "a=1", "path=/" is passed over and
// "secure" sets mSecure. Text without "=", with an empty name or from a URL without a host is
// ignored.
void CHttpCurlAsyncSender::KeepCookie(const char* url, const char* setCookie)
{
    const std::string text = setCookie;
    const size_t end = text.find(';');
    const std::string nameValue = Trim(text.substr(0, end));
    const size_t equals = nameValue.find('=');
    const std::string host = HostOf(url);
    if (equals == std::string::npos || Trim(nameValue.substr(0, equals)).empty() || host.empty())
    {
        return;
    }
    SCookie cookie;
    cookie.mNameValue = nameValue;
    // Without a semicolon, end is npos: the pair is then the whole text and this loop does not
    // run.
    size_t at = end;
    while (at != std::string::npos)
    {
        const size_t next = text.find(';', at + 1);
        std::string attribute = Trim(text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
        for (char& c : attribute)
        {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c + 32);
        }
        if (attribute == "secure")
        {
            cookie.mSecure = true;
        }
        at = next;
    }
    mCookies[host] = cookie;
}

// The pointer leads into mCookies and holds only until KeepCookie replaces that host's entry, so
// use it under the mutex and do not store it.
const CHttpCurlAsyncSender::SCookie* CHttpCurlAsyncSender::FindCookie(const char* url) const
{
    auto found = mCookies.find(HostOf(url));
    return found != mCookies.end() ? &found->second : nullptr;
}

// Starts queued requests while there are free slots; the rest stay queued until Poll clears some.
// The lock covers the whole pass, so an entry is always either in the queue or in a slot when a
// listener is unregistered.
void CHttpCurlAsyncSender::FillSlots()
{
    CLock lock(mMutex);
    for (CTransfer* slot : mSlots)
    {
        if (mQueue.IsEmpty())
        {
            break;
        }
        if (slot->mBusy)
        {
            continue;
        }
        CRequestQueue::SEntry entry;
        mQueue.Pop(entry);
        const SCookie* cookie = FindCookie(entry.mRequest->GetHeader().GetUrl());
        // A cookie marked Secure is sent only with https requests; the others go with both
        // schemes.
        const bool https = std::strncmp(entry.mRequest->GetHeader().GetUrl(), "https:", 6) == 0;
        if (!slot->SetupTransfer(entry, cookie != nullptr && (https || !cookie->mSecure) ? cookie->mNameValue.c_str()
                                                                                          : nullptr))
        {
            // The body could not be compressed: the transfer fails without reaching the network.
            slot->mResponse.SetStatus(CResponse::EStatus_Failure);
            // Started is reported even here, so a Failed event always follows a Started event for
            // the same request.
            AddEvent(IHttpStatisticsListener::EEventType_Started, entry.mRequestId, -1);
            AddEvent(IHttpStatisticsListener::EEventType_Failed, entry.mRequestId, CURLE_WRITE_ERROR);
            mFinished.push_back(slot);
            continue;
        }
        curl_multi_add_handle(static_cast<CURLM*>(mMulti), slot->mEasy);
        AddEvent(IHttpStatisticsListener::EEventType_Started, entry.mRequestId, -1);
    }
}

// Delivers finished transfers and statistics on the calling thread. The mutex is held during all
// callbacks, so a slow listener holds up the worker as well.
void CHttpCurlAsyncSender::Poll()
{
    CLock lock(mMutex);
    bool delivered = false;
    // A listener may add requests from its callback; the finished list only grows on the worker,
    // which waits for the mutex meanwhile.
    for (size_t i = 0; i < mFinished.size(); ++i)
    {
        CTransfer* slot = mFinished[i];
        // Read right before the call, so a listener that an earlier callback in this pass has
        // unregistered is not called.
        if (IResponseListener* listener = slot->mEntry.mListener)
        {
            if (slot->IsDownload())
            {
                listener->OnDownloadFileResponse(*slot->mEntry.mRequest, slot->mResponse.GetHeader(),
                                                 slot->mResponse.GetStatus(), slot->mEntry.mFilePath.mText,
                                                 slot->mEntry.mRequestId);
            }
            else
            {
                listener->OnResponse(*slot->mEntry.mRequest, slot->mResponse, slot->mEntry.mRequestId);
            }
        }
        // Frees the request and the response, so a listener must not keep references to them after
        // its callback.
        slot->Clear();
        delivered = true;
    }
    if (delivered)
    {
        mFinished.clear();
        // The cleared slots can take queued requests now; without the wake-up the worker might
        // notice only after its wait runs out.
        if (!mQueue.IsEmpty())
        {
            Wake();
        }
    }
    std::vector<IHttpStatisticsListener::SHttpStatisticsEvent> events;
    // Takes the events out even when nobody listens, so the list does not grow without end.
    events.swap(mEvents);
    if (mStatisticsListener != nullptr)
    {
        for (const IHttpStatisticsListener::SHttpStatisticsEvent& event : events)
        {
            mStatisticsListener->OnHttpStatisticsEvent(event);
        }
    }
}
} // namespace Http
