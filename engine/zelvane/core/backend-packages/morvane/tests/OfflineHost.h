#pragma once

// An offline host for the backend client's managers (a sender that keeps nothing, a fixed clock,
// a signed-out device) and the placing of a file's bytes as the persistence manager's file in one
// folder. The state-file fuzz targets (over their fuzz folder) and the
// crash-consistency tests (over their temporary folder) construct the real managers on it.

#include "core/HttpInterfaces.h"
#include "core/JsonRpc.h"
#include "morvane/CCoreUserId.h"
#include "morvane/CSDPersistenceManager.h"
#include "morvane/ClientInfo.h"
#include "morvane/RpcData.h"
#include "morvane/TimeProvider.h"
#include "morvane/TransactionIdProvider.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace OfflineHost
{
class CNoSender : public JsonRpc::ISender
{
public:
    void SetRpcStatisticsListener(JsonRpc::IRpcStatisticsListener*) override {}
    void SetJsonRpcErrorHandler(JsonRpc::IJsonRpcErrorHandler*) override {}
    int AddRequest(const JsonRpc::CRequest&, JsonRpc::IResponseListener*) override { return ++mId; }
    void RemoveRequest(int) override {}
    void RemoveListener(JsonRpc::IResponseListener*) override {}
    void SendAll(bool) override {}
    int mId = 0;
};

// Keeps the last request of the download cache (and its part file's path); the test plays the
// transfer itself.
class CKeptHttp : public Http::IHttpAsyncSender
{
public:
    CKeptHttp() = default;
    CKeptHttp(const CKeptHttp&) = delete;
    CKeptHttp& operator=(const CKeptHttp&) = delete;
    ~CKeptHttp() override { delete mLast; }
    int AddRequest(Http::CRequest* request, Http::ERequestPriority, Http::IResponseListener*) override
    {
        delete mLast;
        mLast = request;
        return ++mId;
    }
    int AddDownloadFileRequest(Http::CRequest* request, const char* path, Http::ERequestPriority priority,
                               Http::IResponseListener* listener) override
    {
        mPath = path;
        return AddRequest(request, priority, listener);
    }
    void UnregisterResponseListener(Http::IResponseListener*) override {}
    void UnregisterResponseListener(int) override {}
    bool SendAll() override { return true; }
    Http::CRequest* mLast = nullptr;
    std::string mPath;
    int mId = 0;
};

class CIdentity : public Morvane::ICoreUserIdProvider,
                  public Morvane::ISignInSourceProvider,
                  public Morvane::IInstallIdProvider,
                  public Morvane::ITransactionIdProvider,
                  public Morvane::ITimeProvider
{
public:
    Morvane::CCoreUserId GetCoreUserId() const override { return mUser; }
    Morvane::SignInSource GetSignInSource() const override { return static_cast<Morvane::SignInSource>(3); }
    const char* GetInstallId() const override { return "install-1"; }
    const char* GetTransactionId() override { return "txn-1"; }
    long long GetMs() const override { return mSecs * 1000; }
    long long GetSecsSince1970() const override { return mSecs; }
    Morvane::CCoreUserId mUser = 0;
    long long mSecs = 1700000000;
};

// The persistence manager over folder (ending in "/") and the API plumbing.
struct SHost
{
    explicit SHost(const std::string& folder) : persistence(folder.c_str(), false)
    {
        init.mSender = &sender;
        init.mIdGenerator = &ids;
    }

    // Replaces the persistence manager's file name (of user) with the bytes as the manager saves
    // them, so that it reads them back as they are; removes what an earlier input set aside
    // beside it.
    void Place(const char* name, const uint8_t* data, size_t size, Morvane::CCoreUserId user = 0) const
    {
        char path[Morvane::CSDPersistenceManager::kMaxPathLength + 1];
        if (!persistence.GetFilePath(name, user, path))
            std::abort(); // an input that cannot be placed would test nothing
        if (size == 0)
        {
            std::FILE* file = std::fopen(path, "wb");
            if (file == nullptr || std::fclose(file) != 0)
                std::abort();
        }
        else if (!persistence.SaveText(name, reinterpret_cast<const char*>(data), static_cast<unsigned int>(size), user))
        {
            std::abort();
        }
        const std::string damaged = std::string(name) + ".damaged";
        if (persistence.GetFilePath(damaged.c_str(), user, path))
            std::remove(path);
    }

    // The persistence manager's text of name, or "" when it has none.
    std::string Text(const char* name, Morvane::CCoreUserId user = 0) const
    {
        CString text;
        return persistence.LoadText(name, text, user) && text.GetText() != nullptr ? text.GetText() : "";
    }

    Morvane::CSDPersistenceManager persistence;
    CNoSender sender;
    Morvane::CIdGenerator ids;
    Morvane::SApiInitData init;
    Morvane::SRpcData rpc;
    CIdentity identity;
};

// Splits an input in two: two bytes (little-endian) give the first part's length.
inline bool Split(const uint8_t* data, size_t size, const uint8_t*& first, size_t& firstSize, const uint8_t*& second,
                  size_t& secondSize)
{
    if (size < 2)
        return false;
    firstSize = static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8;
    if (firstSize > size - 2)
        firstSize = size - 2;
    first = data + 2;
    second = first + firstSize;
    secondSize = size - 2 - firstSize;
    return true;
}
} // namespace OfflineHost
