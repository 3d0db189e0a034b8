/*
 * ContextTest starts the server and the fake backend for each test and points the process-wide
 * settings at them. Params() writes the configuration with the server's port and fills the init
 * parameters; a test builds its Context from these and drives it with Frame() or Pump(). The
 * temporary folder holds the configuration, the certificate bundle and the user data. The
 * destructor puts the process-wide settings back.
 */
#pragma once

// The backend's root over the real backend client and game-services library, against the fake
// backend on the loopback server in TLS mode with a certificate authority made at run time: the
// configuration, the folders, the device and the frame pump the root's tests share.

#include "BrantisBackend/Context.h"
#include "RecordingTracking.h"
#include "RootTestUtil.h"
#include "core/CTimer.h"
#include "core/IFileLocator.h"
#include "morvane/CAdTruth.h"
#include "platform/CPlatformFolders.h"
#include "testsupport/CFakeBackend.h"
#include "testsupport/CLoopbackHttpServer.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/FakeBackendServices.h"
#include "testsupport/TestCertificates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace RootTest
{
using BrantisBackend::Context;
using BrantisBackend::ContextInitParams;

// Finds names in one folder.
class CLocator : public IFileLocator
{
public:
    // The root must end in a slash, because Locate appends the name directly.
    explicit CLocator(std::string root) : mRoot(std::move(root)) {}
    bool Locate(const char* name, char* out, unsigned long outSize) override
    {
        const std::string path = mRoot + name;
        // The extra one is for the terminating null: a path of 20 characters needs an outSize of
        // at least 21. On failure the output buffer is left untouched.
        if (!std::filesystem::is_regular_file(path) || path.size() + 1 > outSize)
            return false;
        std::memcpy(out, path.c_str(), path.size() + 1);
        return true;
    }

private:
    std::string mRoot;
};

// Host and permissions go into the XML as they are, so they must not contain markup characters.
// The backend and the CDN get the same port and so reach the same server. An empty host gives an
// empty element, which is how a test leaves the host out.
inline std::string Configuration(const std::string& host, int port, const char* permissions)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<backend-context><networking><host>" + host +
           "</host><port>" + std::to_string(port) +
           "</port><page>rpc</page><secure>true</secure><cdn-host>127.0.0.1</cdn-host><cdn-port>" +
           std::to_string(port) +
           "</cdn-port></networking><facebook-session><app-id>77</app-id><facebook-read-permissions>" + permissions +
           "</facebook-read-permissions></facebook-session><tessun><game-id>17</game-id></tessun>"
           "<level-data><headers-filename>headers.json</headers-filename></level-data></backend-context>";
}

class ContextTest : public ::testing::Test
{
protected:
    ContextTest()
        : mCa(TestSupport::MakeTestCertificateAuthority("Loopback Test CA")),
          mServerCertificate(TestSupport::MakeTestServerCertificate(mCa, {"IP:127.0.0.1"})),
          mServer(TestSupport::CLoopbackHttpServer::STls{mServerCertificate.certificatePem, mServerCertificate.keyPem}),
          mBackend(mServer), mFolders(mFolder.Path()), mLocator(mFolder.Path() + "bundle/")
    {
        TestSupport::AddTrackingServices(mBackend);
        mBackend.Handle("AppTimeApi.getServerTime", [](const TestSupport::SRpcCall&, const Json::CJsonNode&) {
            return TestSupport::SRpcAnswer::Result("1767000000123");
        });
        // This folder and the URLs below are static state, set before the test body builds a
        // Context.
        CPlatformFolders::SetUserDataFolder((mFolder.Path() + "shared/").c_str());
        Morvane::CAdTruth::SetDefaultUrls(mServer.Url("/firststart").c_str(), mServer.Url("/firststart").c_str());
        // The certificate made here is the bundle the root finds first.
        mFolder.Write("bundle/ca-bundle.crt", mCa.certificatePem);
        // The name must match headers-filename in Configuration.
        mFolder.Write("bundle/headers.json", "{}");
        mSystemStandIn = 0;
    }
    // Runs after the test body, when a Context local to it is already gone. Without the resets the
    // next user of these statics would find the URLs and folder of a finished test.
    ~ContextTest() override
    {
        Morvane::CAdTruth::SetDefaultUrls("", "");
        CPlatformFolders::SetUserDataFolder(nullptr);
    }

    // The parameters point at fixture members, so a Context made from them must not outlive the
    // fixture. The default permissions include "friends", which the root is expected to drop,
    // leaving two of the three.
    ContextInitParams Params(const std::string& host = "127.0.0.1",
                             const char* permissions = "email friends public_profile")
    {
        const std::string path = mFolder.Write("backend-context.xml", Configuration(host, mServer.Port(), permissions));
        ContextInitParams params;
        params.configPath = path.c_str();
        params.fileSystem = &mFolders;
        params.device = &mDevice;
        params.deviceLocale = &mLocale;
        params.platform = static_cast<EPlatform>(4);
        params.screenSize = Math::CVector2i(1280, 720);
        params.lastLevel = 25;
        params.versionText = "1.2.3";
        params.system = reinterpret_cast<ISystem*>(&mSystemStandIn); // only handed on by this build
        params.fileLocator = &mLocator;
        params.virtualCurrencySecret = "test-secret-0016";
        // Build and teardown steps both arrive here, so a test clears mSteps in between to check
        // them apart.
        params.lifecycleObserver = [this](const char* step) { mSteps.emplace_back(step); };
        return params;
    }

    // Steps the root until done holds, 10 seconds at most; the timer advances a frame each time.
    bool Pump(Context& context, const std::function<bool()>& done)
    {
        // The deadline is wall-clock time, while the root sees 1/60 second per pass however long
        // the pass took.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline)
        {
            // A frame runs before the first check, so a condition that already holds still costs
            // one frame.
            Frame(context);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    void Frame(Context& context)
    {
        mTimer.delta = 1.0f / 60.0f;
        // Advances from the current total, so a test can set mTimer.total first to make time jump,
        // even backwards.
        mTimer.total += mTimer.delta;
        context.Update(mTimer);
    }

    TestSupport::CTempFolder mFolder{"backend-root"};
    TestSupport::SKeyAndCertificate mCa;
    TestSupport::SKeyAndCertificate mServerCertificate;
    TestSupport::CLoopbackHttpServer mServer;
    TestSupport::CFakeBackend mBackend;
    RootTestUtil::CFolders mFolders;
    RootTestUtil::CLocale mLocale;
    ClientServicesTest::CDevice mDevice;
    CLocator mLocator;
    int mSystemStandIn = 0;
    std::vector<std::string> mSteps;
    CTimer mTimer;
};
} // namespace RootTest
