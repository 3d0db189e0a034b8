/*
 * Records what HTTP listeners are told as plain values that tests can inspect after the client's
 * own objects are gone. PollUntil drives the client and tests a condition after each poll,
 * typically on the size of a recorded list. The recorders take no locks, so they suit callbacks
 * arriving on the thread that reads them.
 */
#pragma once

// What the HTTP client's and the sender's tests share: listeners that record what reaches them, a
// security profile, and polling the client until something arrived.

#include "core/CHttpCurlAsyncSender.h"
#include "core/HttpInterfaces.h"

#include <gtest/gtest.h>

#include <strings.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace HttpTest
{
// One finished request, whichever callback reported it. The defaults describe a failure with no
// id, so a field that was not filled in does not look like a success.
struct SDelivered
{
    int requestId = -1;
    Http::CResponse::EStatus status = Http::CResponse::EStatus_Failure;
    int code = 0;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool download = false;
    std::string filePath;

    std::string Header(const char* name) const
    {
        for (const auto& [key, value] : headers)
        {
            if (strcasecmp(key.c_str(), name) == 0)
                return value;
        }
        return "<none>";
    }
};

class CRecordingListener : public Http::IResponseListener
{
public:
    void OnResponse(const Http::CRequest&, const Http::CResponse& response, int requestId) override
    {
        SDelivered delivered;
        delivered.requestId = requestId;
        delivered.status = response.GetStatus();
        delivered.code = response.GetHeader().GetResponseCode();
        // Copied by length, so zero bytes inside a body survive.
        delivered.body.assign(reinterpret_cast<const char*>(response.GetContent()), response.GetContentLength());
        for (const Http::SHeaderField& field : response.GetHeader().GetFields())
            delivered.headers.emplace_back(field.mName.mText, field.mValue.mText);
        // Stored before the hook runs, so code in mOnResponse already finds this delivery in
        // mDelivered.
        mDelivered.push_back(delivered);
        if (mOnResponse)
            mOnResponse(requestId);
    }

    void OnDownloadFileResponse(const Http::CRequest&, const Http::CResponseHeader& header,
                                Http::CResponse::EStatus status, const char* filePath, int requestId) override
    {
        SDelivered delivered;
        delivered.requestId = requestId;
        delivered.status = status;
        delivered.code = header.GetResponseCode();
        delivered.download = true;
        // A std::string cannot be built from null, so a missing path is recorded as empty.
        delivered.filePath = filePath != nullptr ? filePath : "";
        mDelivered.push_back(delivered);
    }

    std::vector<SDelivered> mDelivered;
    std::function<void(int)> mOnResponse;
};

class CRecordingStatistics : public Http::IHttpStatisticsListener
{
public:
    void OnHttpStatisticsEvent(const SHttpStatisticsEvent& event) override { mEvents.push_back(event); }
    std::vector<SHttpStatisticsEvent> mEvents;
};

// One flag answers both the certificate and the host name check, so a test switches them together.
class CProfile : public Http::ISecurityProfile
{
public:
    explicit CProfile(std::string caPath, bool checks = true) : mCaPath(std::move(caPath)), mChecks(checks) {}
    bool CheckCertificateIntegrity() const override { return mChecks; }
    bool CheckCertificateHostname() const override { return mChecks; }
    const char* GetCertificatePemFileFilePath() const override { return mCaPath.c_str(); }

private:
    std::string mCaPath;
    bool mChecks;
};

// Polls the client until done() holds; false after timeoutMs.
inline bool PollUntil(Http::CHttpCurlAsyncSender& client, const std::function<bool()>& done, int timeoutMs = 15000)
{
    // A steady clock keeps the limit right when the system time is changed. With a timeout of 0
    // the loop is normally skipped and the client is not polled at all.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end)
    {
        client.Poll();
        if (done())
            return true;
        // The short pause keeps the wait from using a whole core and adds about 5 ms at most to
        // noticing the result.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
} // namespace HttpTest
