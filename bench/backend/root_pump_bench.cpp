// One idle frame of the backend client's composition root: every service built as the game's
// facade builds it (every option, the retrying connection manager, the real store tracker), no
// sign-in and nothing left to send, so the frame is the pump's own cost. The backend's port has no
// server: the few start-up calls fail at once during the warm-up. The figure is main-thread CPU time
// per frame; the HTTP client's worker thread is not counted.

#include "RootTestUtil.h"
#include "morvane/CMorvaneSystems.h"
#include "morvane/ProductManager.h"
#include "platform/CPlatformFolders.h"
#include "storetracker/StoreTrackerCreator.h"

#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace
{
// A port on the loopback address where nothing listens.
int ClosedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 9;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0)
        close(fd);
    return port;
}

struct SHost
{
    SHost()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zv_rootbench_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            path = pattern + "/";
        CPlatformFolders::SetUserDataFolder((path + "shared/").c_str());
        folders = std::make_unique<RootTestUtil::CFolders>(path);
        init = RootTestUtil::InitData(ClosedPort(), screen, &profile);
        Morvane::CMorvaneSystemsBuilder builder(init, folders.get(), nullptr, &locale);
        builder.WithVelkConnection(nullptr, nullptr, "http://127.0.0.1:9/firststart", nullptr, nullptr, true)
            .WithSocialMessageHelper(nullptr)
            .WithMessageManager(nullptr)
            .WithVirtualCurrencyManager(nullptr)
            .WithStoreTracker(&definitions, true, false, Morvane::CreateStoreTracker)
            .WithSocialNetworkTracker()
            .WithProductManager(&packages, nullptr, nullptr, false);
        root.reset(builder.Build());
        // The start-up calls leave and fail; afterwards the frames are idle.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        while (root != nullptr && std::chrono::steady_clock::now() < end)
        {
            root->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~SHost()
    {
        root.reset();
        CPlatformFolders::SetUserDataFolder(nullptr);
        std::error_code ignored;
        if (!path.empty())
            std::filesystem::remove_all(path, ignored);
    }

    std::string path;
    int screen[2] = {1280, 720};
    RootTestUtil::CProfile profile;
    RootTestUtil::CLocale locale;
    RootTestUtil::CDefinitions definitions;
    CVector<Morvane::CProductPackage> packages;
    std::unique_ptr<RootTestUtil::CFolders> folders;
    Morvane::CMorvaneSystemsBuilder::SBuilderInitData init;
    std::unique_ptr<Morvane::CMorvaneSystems> root;
};

void RootIdleFrame(benchmark::State& state)
{
    SHost host;
    if (host.root == nullptr)
    {
        state.SkipWithError("the root was not built");
        return;
    }
    for (auto _ : state)
        host.root->Update();
}
BENCHMARK(RootIdleFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
} // namespace
