// The shared UI over the game's own resources, drawn off screen: two avatars of
// "scenes/utilities/avatar.xml" and the spinner of "scenes/utilities/spinner.xml" on one viewport.
// A picture is downloaded from the loopback server through the real HTTP client by the image
// downloader, installed as the application's remote provider: the left avatar gets it from the
// avatar image provider (cut round by the avatar material), the right one through the engine's
// SetURLTexture. The frame is saved as <build>/frames/orvask_common/shared_ui.png.
#include "GameScreen.h"
#include "PictureUsers.h"
#include "Framework/ContentManager.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "Orvask/AvatarImageProvider.h"
#include "Orvask/WWW/URLImageDownloader.h"
#include "Orvask/entities/avatar/IAvatarEntity.h"
#include "Orvask/entities/spinner/ISpinnerEntity.h"
#include "core/CHttpCurlAsyncSender.h"
#include "testsupport/CLoopbackHttpServer.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

using Engine::Common::MakeGenericParameter;
using Engine::Common::StringId;
using Engine::Framework::IEntity;
namespace Engine_ = Engine::Framework::Messages;

namespace
{
const StringId kLayer("SharedUiTestViewPort");

class SharedUiScreen : public GameAssets::CGameScreen
{
protected:
    SharedUiScreen() : CGameScreen("shared_ui") {}
    bool DrawsOffScreen() const override { return true; }
    bool PlaysSound() const override { return false; }

    void SetUp() override
    {
        CGameScreen::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        PlaceViewports({kLayer});
        client = Http::CHttpCurlAsyncSender::Create(2, nullptr);
        ASSERT_NE(client, nullptr);
        files = std::make_unique<TestSupport::OneFolderFileSystem>(cacheFolder.Path());
        downloader = std::make_unique<Orvask::WWW::URLImageDownloader>();
        downloader->Init(files.get(), client);
        Engine::Common::Singleton<Engine::Content::ContentManager*>::Get()->SetRemoteProvider(downloader.get());
        auto* textures = Engine::Framework::ZelvaneWrapper::ZVWResourceMng::m_Instance;
        ASSERT_NE(textures, nullptr);
        textures->CreateDynamicAtlas(kAtlas, Math::CVector2i(256, 256), 2);
        provider = std::make_unique<Orvask::AvatarImageProvider>(kAtlas, &users);
    }
    void TearDown() override
    {
        for (IEntity* entity : {&left, &right, &spinner, &fetcher})
        {
            if (entity->IsAlive())
            {
                entity->Destroy();
            }
        }
        provider.reset();
        if (auto* content = Engine::Common::Singleton<Engine::Content::ContentManager*>::Get())
        {
            content->SetRemoteProvider(nullptr);
        }
        downloader.reset();
        Http::CHttpCurlAsyncSender::Destroy();
        CGameScreen::TearDown();
    }

    // Frames (and the client's deliveries) until the downloader has nothing in flight.
    void FramesUntilDownloaded()
    {
        for (int i = 0; i < 400 && !downloader->GetPending().empty(); ++i)
        {
            client->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Tick();
        }
        ASSERT_TRUE(downloader->GetPending().empty());
        Ticks(3);
    }

    IEntity Avatar(int user, float x, float y)
    {
        IEntity avatar = Orvask::IAvatarEntity::Create(
            0, IEntity(),
            {MakeGenericParameter<StringId>(kLayer), MakeGenericParameter<int>(user), MakeGenericParameter<bool>(true)});
        avatar.SetPosition(Math::CVector3f(x, y, 0.0f));
        return avatar;
    }

    static constexpr const char* kAtlasName = "SharedUiTestAtlas";
    const StringId kAtlas{kAtlasName};
    TestSupport::CTempFolder cacheFolder{"shared_ui_cache"};
    std::unique_ptr<TestSupport::OneFolderFileSystem> files;
    Http::CHttpCurlAsyncSender* client = nullptr;
    std::unique_ptr<Orvask::WWW::URLImageDownloader> downloader;
    OrvaskTest::CPictureUsers users;
    std::unique_ptr<Orvask::AvatarImageProvider> provider;
    IEntity left;
    IEntity right;
    IEntity spinner;
    IEntity fetcher;
};

// A 64 by 64 picture of four coloured quarters (red, green / blue, yellow) with a white cross.
std::string Picture(const TestSupport::CTempFolder& folder)
{
    const std::string path = folder.Path() + "face.png";
    EXPECT_TRUE(WritePngFile(path, 64, 64, Texels(64, 64, [](int x, int y) {
                                 if (std::abs(x - 32) < 3 || std::abs(y - 32) < 3)
                                 {
                                     return SRgba{255, 255, 255, 255};
                                 }
                                 return x < 32 ? (y < 32 ? SRgba{230, 40, 40, 255} : SRgba{40, 80, 230, 255})
                                               : (y < 32 ? SRgba{40, 200, 60, 255} : SRgba{240, 210, 40, 255});
                             })));
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool Near(const SRgba& c, int r, int g, int b)
{
    return std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40;
}

std::string Describe(const SRgba& c)
{
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " + std::to_string(c.a);
}
} // namespace

TEST_F(SharedUiScreen, ADownloadedPictureShowsOnTheAvatarsAndTheSpinnerFadesIn)
{
    TestSupport::CLoopbackHttpServer server;
    ASSERT_TRUE(server.IsRunning());
    TestSupport::CTempFolder pictures("shared_ui_pictures");
    const std::string png = Picture(pictures);
    server.Route("/friends/7.png", [png](const TestSupport::SRecordedRequest&) {
        TestSupport::SReply reply;
        reply.contentType = "image/png";
        reply.body = png;
        return reply;
    });
    const std::string url = server.Url("/friends/7.png");

    // The spinner is invisible before it spins.
    spinner = Orvask::ISpinnerEntity::Create(0, IEntity(),
                                             {MakeGenericParameter<const char*>(Orvask::ISpinnerEntity::kSceneFile),
                                              MakeGenericParameter<const char*>(Orvask::ISpinnerEntity::kLayoutFile),
                                              MakeGenericParameter<StringId>(kLayer)});
    ASSERT_TRUE(spinner.IsAlive());
    SendTo(spinner, Orvask::Messages::SpinnerInitialize{true, true, 0.5f, 10.0f}, 2);
    const SRgba beforeSpin = target->Pixel(512, 384);
    EXPECT_LT(beforeSpin.r + beforeSpin.g + beforeSpin.b, 30) << Describe(beforeSpin);

    // The picture is fetched into the cache through the engine's request of a render object.
    right = Avatar(-1, 712.0f, 300.0f);
    Ticks(2);
    SendTo(right, Engine_::SetURLTexture(StringId("fb_background"), Engine::Common::String(url.c_str()), false), 1);
    FramesUntilDownloaded();
    ASSERT_EQ(downloader->GetCache().size(), 1u);
    users.pictures[7] = downloader->CachedFilePath(CStringId(url.c_str()), ".png");

    // The provider sets the cached file on the left avatar's picture.
    left = Avatar(7, 312.0f, 300.0f);
    SendTo(spinner, Orvask::Messages::SpinnerSpin{}, 0);
    Ticks(100);
    const std::string saved = SaveFrame("shared_ui.png");

    for (const auto& [x, name] : {std::pair{312, "provider"}, std::pair{712, "URL texture"}})
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Near(target->Pixel(x - 12, 300 - 12), 230, 40, 40)) << Describe(target->Pixel(x - 12, 288)) << " " << saved;
        EXPECT_TRUE(Near(target->Pixel(x + 12, 300 + 12), 240, 210, 40)) << Describe(target->Pixel(x + 12, 312)) << " " << saved;
        // The gold frame around the picture.
        EXPECT_TRUE(Near(target->Pixel(x, 300 - 35), 255, 200, 56)) << Describe(target->Pixel(x, 265)) << " " << saved;
    }
    // Cut round: the square picture's corner, outside the frame, shows nothing on the left avatar.
    const SRgba corner = target->Pixel(312 - 29, 300 - 29);
    EXPECT_LT(corner.r + corner.g + corner.b, 30) << Describe(corner) << " " << saved;
    // The spinner has faded in over its dark background.
    const SRgba ring = target->Pixel(512, 384 - 17);
    EXPECT_GT(ring.r + ring.g + ring.b, 200) << Describe(ring) << " " << saved;
}
