#pragma once

// What the client-service tests share: a tracker that keeps every tracked call as its method and
// positional parameters (compact JSON each), the providers a tracked call reads, and a device.

#include "core/CJsonEncoder.h"
#include "core/CJsonParser.h"
#include "core/IDevice.h"
#include "core/JsonRpc.h"
#include "morvane/CCoreUserId.h"
#include "morvane/ClientInfo.h"
#include "morvane/StateFiles.h"
#include "morvane/TimeProvider.h"
#include "morvane/Tracking.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ClientServicesTest
{
struct SCall
{
    std::string method;
    std::vector<std::string> params;
    Morvane::ITrackingLog::EPriority priority;
};

class CRecordingTracker : public Morvane::ITracker
{
public:
    int AddRequest(const JsonRpc::CRequest& request, Morvane::ITrackingLog::EPriority priority) override
    {
        Json::CJsonParser parser;
        const std::string body = request.mBody.mText != nullptr ? request.mBody.mText : "";
        const Json::CJsonNode* root =
            Morvane::StateFiles::ParseJson(body.c_str(), static_cast<int>(body.size()), parser);
        EXPECT_NE(root, nullptr) << body;
        if (root == nullptr)
            return 0;
        SCall call{root->GetObjectValue("method")->GetString(), {}, priority};
        for (const Json::CJsonNode* p : root->GetObjectValue("params")->GetArrayElements())
            call.params.push_back(Json::CJsonEncoder::Encode(*p).GetText());
        calls.push_back(call);
        return 0;
    }
    int PublishTracking() override { return 0; }
    std::vector<std::string> Methods() const
    {
        std::vector<std::string> out;
        for (const SCall& call : calls)
            out.push_back(call.method);
        return out;
    }
    std::vector<SCall> calls;
};

struct CProviders : Morvane::ISignInSourceProvider,
                    Morvane::ICoreUserIdProvider,
                    Morvane::IInstallIdProvider,
                    Morvane::ITimeProvider
{
    Morvane::SignInSource GetSignInSource() const override { return static_cast<Morvane::SignInSource>(2); }
    Morvane::CCoreUserId GetCoreUserId() const override { return 77; }
    const char* GetInstallId() const override { return installId.c_str(); }
    long long GetMs() const override { return ms; }
    long long GetSecsSince1970() const override { return secs; }
    std::string installId = "inst-1";
    long long ms = 1000;
    long long secs = 1700000000;
};

class CDevice : public IDevice
{
public:
    const char* GetDeviceId() override { return "device-1"; }
    const char* GetOSVersion() override { return "14"; }
    const char* GetManufacturer() override { return "Maker"; }
    const char* GetModel() override { return model.c_str(); }
    const char* GetInstallerPackageName() override { return nullptr; }
    const char* GetAdditionalDeviceProperty(const char*) override { return nullptr; }
    bool GetMacAddress(unsigned char (&)[6]) override { return false; }
    const char* GetMacAddressAsString() override { return nullptr; }
    int GetDpi() override { return 320; }
    const char* GetCpuInfo() override { return "arm64"; }
    bool IsTablet() override { return false; }
    const char* GetNetworkOperator() override { return networkOperator.c_str(); }
    unsigned long long GetPhysicalSystemMemory() override { return 1ull << 32; }
    unsigned long long GetMemoryConsumed() override { return 0; }
    std::string model = "Phone 9";
    std::string networkOperator = "24001";
};
} // namespace ClientServicesTest
