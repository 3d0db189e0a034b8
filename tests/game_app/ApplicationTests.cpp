/*
 * Checks QRAApplication's static helpers against tables of inputs, then boots the whole game in
 * the offscreen shell. The boot test puts recording store and social services in place first and
 * steers the run from a callback that goes by frame number: it attaches a message recorder at 0,
 * reads pixels at 1 and 90, sends focus events at 100 and, at 120, copies what it needs from the
 * live application and pushes the quit. The final expectations run once the application is gone,
 * so they work on those copies, the recording services and the captured log.
 */
#include "application/QRAApplication.h"

#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/ContentManager.h"
#include "Orvask/Backend/BackendContext.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "Orvask/WWW/URLImageDownloader.h"
#include "Orvask/entities/avatar/AvatarComponentLogic.h"
#include "Orvask/entities/spinner/ISpinnerEntity.h"
#include "Orvask/entities/spinner/SpinnerComponentRender.h"
#include "Orvask/scenes/ostrel/OstrelViewsWrapper.h"
#include "BrantisBackend/Context.h"
#include "factories/EntitiesFactory.h"
#include "Framework/Entity.h"
#include "core/CLogCapture.h"
#include "core/CShellMain.h"
#include "core/IFileLocator.h"
#include "entities/componentsmanager/IComponentsManagerEntity.h"
#include "Common/Singleton.h"
#include "datamodel/StoreConstants.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/GameMessages.h"
#include "standins/OfflineServices.h"
#include "platform/CHostEvents.h"
#include "platform/CPlatformFolders.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/MessageRecorder.h"
#include "testsupport/PngFile.h"
#include "UserInterface/IScreenBoxObject.h"
#include "backend/ABTestsManager.h"
#include "backend/CampaignManager.h"
#include "backend/DailyBonusManagerSingleton.h"
#include "backend/Episode.h"
#include "backend/PurchasePlacementProvider.h"

#include <GLES2/gl2.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

// The application the shell hosts in these tests is the game's own.
Engine::Framework::Application* Engine::Framework::Application::CreateInstance(ISystem* system)
{
    return QRAApplication::Create(system);
}

namespace
{
// The hosted application opens the sound output; tests use OpenAL's silent driver.
const bool kNullDriver = (setenv("ALSOFT_DRIVERS", "null", 1), true);

using FunnelEvent = Game::Messages::FTUXTrackingFunnel::FTUXTrackingFunnelEventMessage;

// The store and the inbox as the start-up sets them up: what they were given, in order.
class RecordingStore final : public Standins::EmptyStoreService
{
public:
    void InitializeStore(const CVector<SProductDefinition>& products, const char* publicKey, bool fetch) override
    {
        for (int i = 0; i < products.GetSize(); ++i)
        {
            calls.push_back(std::string("product ") + products[i].mProductId +
                            (products[i].mConsumable ? " consumable" : " kept"));
        }
        // A fetch adds " fetch" to the entry, so the later expectation of a plain "initialize key"
        // also demands that the start-up passes fetch as false.
        calls.push_back(std::string("initialize ") + (publicKey == Game::StoreConstants::k_GooglePlayBase64PublicKey ? "key" : "other") +
                        (fetch ? " fetch" : ""));
    }
    void RefreshBalance(unsigned long receiver) override { calls.push_back("balance " + std::to_string(receiver)); }
    std::vector<std::string> calls;
};

// Message types and the opening of the inbox share one list, with a 0 as the mark of the opening.
// The expected {1, 2, 3, 4, 0} therefore proves that the four types were registered before the
// inbox was opened.
class RecordingSocial final : public Standins::NoUserSocialService
{
public:
    void AddSupportedMessageType(BrantisBackend::Model::ESocialMessageType type) override { types.push_back(type); }
    void InitMessageInbox() override { types.push_back(0); }
    std::vector<int> types;
};

std::optional<std::string> Language(const char* text)
{
    // The row is copied into a std::string so that EXPECT_EQ compares text and not pointers. An
    // empty optional stays empty, which keeps "no language" apart from the empty row of index 0.
    const std::optional<const char*> row = QRAApplication::LanguageFromText(text, std::strlen(text));
    return row.has_value() ? std::optional<std::string>(*row) : std::nullopt;
}

// The first frame's pixels of the default framebuffer, first row first.
std::vector<unsigned char> ReadFrame(int width, int height)
{
    // RGBA takes four bytes a pixel, so a row's length is a multiple of four and GL's default pack
    // alignment adds no padding. The cast stands first so that the whole product is computed as
    // size_t.
    std::vector<unsigned char> bottomUp(static_cast<std::size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> texels;
    texels.reserve(bottomUp.size());
    // glReadPixels delivers the bottom row first while a PNG starts at the top, so the rows are
    // copied in reverse: with a height of 768, row 767 goes first and row 0 last.
    for (int y = height - 1; y >= 0; --y)
    {
        const auto row = bottomUp.begin() + static_cast<std::ptrdiff_t>(y) * width * 4;
        texels.insert(texels.end(), row, row + width * 4);
    }
    return texels;
}
} // namespace

TEST(QRAApplication, PersistedLanguageSelectsARowOfTheTableOrLeavesTheLanguage)
{
    struct Case
    {
        const char* text;
        std::optional<std::string> language;
    };
    // The index has to be a JSON integer inside the table. Here 0, 9 and 12 select a row, while
    // 13, -1, the string "9" and the number 9.0 select none. A missing key, an array in place of
    // the object, broken JSON and an empty text give none as well, and none means that the
    // language stays as it is.
    const Case cases[] = {
        {R"({"current-language-index": 9})", "pt_BR"},
        {R"({"current-language-index": 0})", ""},
        {R"({"current-language-index": 12})", "ja"},
        {R"({"current-language-index": "9"})", std::nullopt},
        {R"({"current-language-index": 13})", std::nullopt},
        {R"({"current-language-index": -1})", std::nullopt},
        {R"({"current-language-index": 9.0})", std::nullopt},
        {R"({"other": 3})", std::nullopt},
        {R"([9])", std::nullopt},
        {R"({"current-language-index": )", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Language(c.text), c.language) << c.text;
    }
    // A null text must give none whatever length comes with it, so the length alone may not decide
    // whether the text is read.
    EXPECT_EQ(QRAApplication::LanguageFromText(nullptr, 4), std::nullopt);
}

TEST(QRAApplication, FramesPerSecondIsTheWholeRateOfTheFrameDelta)
{
    // A zero or negative delta has no meaningful rate and gives 0, with no division by zero and no
    // negative result.
    EXPECT_EQ(QRAApplication::FramesPerSecond(0.0f), 0);
    EXPECT_EQ(QRAApplication::FramesPerSecond(-0.5f), 0);
    // 1 / 0.016 is about 62.5, of which 62 is reported.
    EXPECT_EQ(QRAApplication::FramesPerSecond(0.016f), 62);
    EXPECT_EQ(QRAApplication::FramesPerSecond(1.0f), 1);
    // 1 / 1e-12 is about 10^12, which no int can hold and which a plain cast would turn into
    // undefined behaviour, so the rate stops at the largest 32-bit int.
    EXPECT_EQ(QRAApplication::FramesPerSecond(1e-12f), 2147483647);
}

TEST(QRAApplication, SettingsAreTheGamesStartUpValues)
{
    const Engine::Framework::ApplicationSettings settings = QRAApplication::MakeSettings();
    EXPECT_FALSE(settings.keepSystemsOnRelease);
    EXPECT_EQ(settings.batchableVertexLimit, 200);
    EXPECT_EQ(settings.batchCapacity, 2048);
    EXPECT_TRUE(settings.platformFlag);
    EXPECT_EQ(settings.lowMemoryThreshold, 0x1F400000u);
    EXPECT_EQ(settings.defaultWidth, 1024);
    EXPECT_EQ(settings.defaultHeight, 768);
    EXPECT_EQ(settings.targetFrameRate, 60);
    // An ASSERT, because the redirect is called two lines further down and has to be set for that.
    ASSERT_TRUE(settings.fileNameRedirect);
    const char* name = "scenes/hud.xml";
    EXPECT_EQ(settings.fileNameRedirect(name), name);
}

// The backend endpoint of the program's option and environment variable: http(s)://host[:port].
TEST(QRAApplication, BackendEndpointIsAnHttpOrHttpsHostWithAnOptionalPort)
{
    struct Case
    {
        const char* address;
        bool valid;
        const char* host;
        int port;
        bool secure;
    };
    // A missing port takes the scheme's own, 80 for http and 443 for https. A lone slash after the
    // host is accepted, a path is not. Ports run from 1 to 65535, so 0 and 65536 fail, as does a
    // colon with nothing behind it. Another scheme, no scheme, no host, user info and a space in
    // the host fail too.
    const Case cases[] = {
        {"http://127.0.0.1:8080", true, "127.0.0.1", 8080, false},
        {"https://backend.example.org", true, "backend.example.org", 443, true},
        {"http://localhost/", true, "localhost", 80, false},
        {"https://h:65535", true, "h", 65535, true},
        {"ftp://h:21", false, "", 0, false},
        {"127.0.0.1:80", false, "", 0, false},
        {"http://", false, "", 0, false},
        {"http://h:0", false, "", 0, false},
        {"http://h:65536", false, "", 0, false},
        {"http://h:", false, "", 0, false},
        {"http://h:80/rpc", false, "", 0, false},
        {"http://user@h", false, "", 0, false},
        {"http://h :80", false, "", 0, false},
        {"", false, "", 0, false},
    };
    for (const Case& c : cases)
    {
        const auto endpoint = QRAApplication::ParseBackendEndpoint(c.address);
        ASSERT_EQ(endpoint.has_value(), c.valid) << c.address;
        // In the invalid rows host, port and secure are only fillers and are not compared.
        if (endpoint)
        {
            EXPECT_EQ(endpoint->host, c.host) << c.address;
            EXPECT_EQ(endpoint->port, c.port) << c.address;
            EXPECT_EQ(endpoint->secure, c.secure) << c.address;
        }
    }
    EXPECT_FALSE(QRAApplication::ParseBackendEndpoint(nullptr).has_value());
    // The option wins over the environment; a bad value counts as none.
    setenv(QRAApplication::kBackendEndpointVariable, "http://10.0.0.1:81", 1);
    ASSERT_TRUE(QRAApplication::GetBackendEndpoint().has_value());
    EXPECT_EQ(QRAApplication::GetBackendEndpoint()->host, "10.0.0.1");
    // The variable is still set to port 81 here, so reading port 9 shows that the option goes
    // first.
    QRAApplication::SetBackendEndpoint("https://127.0.0.1:9");
    EXPECT_EQ(QRAApplication::GetBackendEndpoint()->port, 9);
    // Null withdraws the option, so the variable decides again. Without this the next check would
    // still find the endpoint with port 9.
    QRAApplication::SetBackendEndpoint(nullptr);
    setenv(QRAApplication::kBackendEndpointVariable, "gopher://x", 1);
    EXPECT_FALSE(QRAApplication::GetBackendEndpoint().has_value());
    // The option and the variable belong to the whole process and outlast this test. Both have to
    // be cleared, or a later test that boots the game could pick up this backend instead of the
    // configured one.
    unsetenv(QRAApplication::kBackendEndpointVariable);
    EXPECT_FALSE(QRAApplication::GetBackendEndpoint().has_value());
}

// The configuration's path is used only when it fits the locator's buffer whole.
TEST(QRAApplication, TheConfigurationPathIsUsedWholeOrNotAtAll)
{
    class CLocator : public IFileLocator
    {
    public:
        explicit CLocator(std::string path) : mPath(std::move(path)) {}
        bool Locate(const char*, char* out, unsigned long size) override
        {
            // Like a locator that cuts what does not fit.
            std::snprintf(out, size, "%s", mPath.c_str());
            // Success is reported even for a path that was cut, so LocateConfiguration has to
            // notice the cut by itself.
            return true;
        }

    private:
        std::string mPath;
    };
    bool found = false;
    CLocator shortPath("/bundle/backend-context.xml");
    EXPECT_EQ(QRAApplication::LocateConfiguration(&shortPath, "backend-context.xml", &found), "/bundle/backend-context.xml");
    EXPECT_TRUE(found);
    // The 5000 letters are meant to overflow the buffer that LocateConfiguration offers. It then
    // gives back the bare file name instead of a shortened path that would point elsewhere.
    const std::string longPath = "/" + std::string(5000, 'd') + "/backend-context.xml";
    CLocator cut(longPath);
    EXPECT_EQ(QRAApplication::LocateConfiguration(&cut, "backend-context.xml", &found), "backend-context.xml");
    // The flag still holds true from the short path, so this also shows that a failure writes it
    // rather than leaving it alone.
    EXPECT_FALSE(found);
    EXPECT_EQ(QRAApplication::LocateConfiguration(nullptr, "backend-context.xml", &found), "backend-context.xml");
    EXPECT_FALSE(found);
}

// The game program's run in the platform shell on the headless surface: start-up, frames, the
// preload of the cached scenes, the viewports, a saved first frame and a quit.
TEST(QRAApplication, BootsInTheShellRunsFramesAndQuitsCleanly)
{
    // Home, cache and data folders are moved into a temporary folder before the run, so that the
    // boot starts from known state and leaves the user's own files alone. Only the resources come
    // from the source tree.
    TestSupport::CTempFolder folder("app");
    CPlatformFolders::SetHomeFolder((folder.Path() + "home").c_str());
    CPlatformFolders::SetCacheFolder((folder.Path() + "cache").c_str());
    CPlatformFolders::SetUserDataFolder((folder.Path() + "data").c_str());
    CPlatformFolders::SetBundleRoot(ZV_SOURCE_ROOT "/res");
    // The language file kept in the cache folder is read at start-up.
    folder.Write("cache/persisted-language.json", R"({"current-language-index": 5})");

    // The scene director's boot chain asks for the cached scenes and reaches the title screen.
    constexpr int kQuitFrame = 120;
    // Has to exist before the run, since the start-up and shutdown steps compared at the end are
    // logged during it.
    CLogCapture log;
    // The recorder needs the message manager of the running application, which does not exist yet.
    // It is therefore held by pointer, made at frame 0 and dropped at the quit frame.
    std::unique_ptr<TestSupport::MessageRecorder> recorder;
    std::vector<int> fps;
    std::vector<std::pair<int, int>> funnel;
    // The counts start at -1 and the flags for things to be found at false, so a run that never
    // reaches the quit frame fails the expectations instead of passing by chance.
    int cacheEntities = -1;
    int genericEntities = -1;
    bool genericEntitiesAlive = false;
    std::vector<Engine::Framework::ScreenRect> viewports;
    Math::CVector3f debugTranslation;
    bool framesSaved = true;
    bool downloaderInstalled = false;
    bool avatarsProvided = false;
    bool realFacade = false;
    bool accountViewsMade = false;
    // The game-wide managers of the global helpers, over the real backend.
    bool dailyBonusSetUp = false;
    bool campaignManagerSetUp = false;
    bool abTestsManagerSetUp = false;
    bool placementSetUp = false;
    int episodeLevels = -1;
    bool avatarMade = false;
    bool spinnerMade = false;
    bool firstFrameDrawn = false;
    bool titleFrameDrawn = false;
    int lastFrames = 0;
    // The start-up sets up whatever store and inbox the backend's slots hold.
    RecordingStore store;
    RecordingSocial social;
    // Both services go in before the run, so that the start-up finds them in their slots. The
    // objects belong to this test and the slots merely point at them, which is why the slots are
    // set to null after the run.
    ASSERT_TRUE(Engine::Common::Singleton<Orvask::Backend::IStoreService*>::Inject(&store));
    ASSERT_TRUE(Engine::Common::Singleton<Orvask::Backend::ISocialService*>::Inject(&social));

    CShellMain::SOptions options;
    options.offscreen = true;
    // The lambda captures the locals by reference, which holds because they outlive the run. A
    // failed ASSERT inside it returns from this one call and does not end the test.
    options.beforePass = [&](int frames)
    {
        lastFrames = frames;
        auto* app = static_cast<QRAApplication*>(Engine::Framework::Application::ms_pInstance);
        ASSERT_NE(app, nullptr);
        if (frames == 0)
        {
            // Before the start-up, which runs on the application's second update.
            recorder = std::make_unique<TestSupport::MessageRecorder>(app->GetMessageManager());
            recorder->Watch<FunnelEvent>("funnel");
            recorder->Watch<Orvask::Messages::UpdateFPS>("fps");
        }
        else if (frames == 1 || frames == 90)
        {
            // The first frame shows the boot loading screen; by frame 90 the director is on the title
            // screen.
            const std::vector<unsigned char> texels = ReadFrame(app->GetScreenSize().x, app->GetScreenSize().y);
            std::filesystem::create_directories(ZV_FRAMES_DIR);
            const char* name = frames == 1 ? ZV_FRAMES_DIR "/first_frame.png" : ZV_FRAMES_DIR "/title_screen_frame.png";
            framesSaved = WritePngFile(name, app->GetScreenSize().x, app->GetScreenSize().y, texels) &&
                          (frames != 1 || framesSaved);
            bool& drawn = frames == 1 ? firstFrameDrawn : titleFrameDrawn;
            for (std::size_t i = 0; i < texels.size(); i += 4)
            {
                // One pixel with some red, green or blue is enough. Alpha is left out, because an
                // opaque black frame would have it set on each pixel.
                drawn = drawn || texels[i] != 0 || texels[i + 1] != 0 || texels[i + 2] != 0;
            }
        }
        else if (frames == 100)
        {
            // The focus events reach the backend.
            CHostEvents::PushFocus(false);
            // The check on these events is indirect: the run still has to reach the quit frame and
            // return 0.
            CHostEvents::PushFocus(true);
        }
        else if (frames == kQuitFrame)
        {
            cacheEntities = static_cast<int>(app->GetCacheEntities().size());
            genericEntities = static_cast<int>(app->GetGenericEntities().size());
            // Starts as false for an empty list, which would otherwise pass the loop below as "all
            // alive".
            genericEntitiesAlive = !app->GetGenericEntities().empty();
            for (const Engine::Framework::IEntity& entity : app->GetGenericEntities())
            {
                genericEntitiesAlive = genericEntitiesAlive && entity.IsAlive();
            }
            auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
            ASSERT_NE(render, nullptr);
            for (const Engine::Common::StringId& id : QRAApplication::kScreenViewPorts)
            {
                viewports.push_back(render->GetViewportRect(id));
            }
            debugTranslation = render->GetCameraTranslation(Engine::Common::StringId("DebugViewPort"));
            // The image downloader is the remote provider; the facade has its avatar image
            // provider; the shared UI's kinds are made by the factory.
            auto* content = Engine::Common::Singleton<Engine::Content::ContentManager*>::Get();
            auto* downloader = Engine::Common::Singleton<Orvask::WWW::URLImageDownloader*>::Get();
            downloaderInstalled = content != nullptr && downloader != nullptr && content->HasRemoteProvider();
            avatarsProvided = Orvask::Backend::Context::Get() != nullptr &&
                              Orvask::Backend::Context::Get()->GetAvatarImageProvider() != nullptr;
            // The shipped configuration builds the backend: the game runs on the real facade.
            auto* facade = dynamic_cast<Orvask::Backend::BackendContext*>(Orvask::Backend::Context::Get());
            realFacade = facade != nullptr && facade->IsBackendBuilt();
            // The account screens' host over the backend client the facade built.
            BrantisBackend::Context* root = facade != nullptr ? facade->GetBrantisBackendContext() : nullptr;
            const Orvask::OstrelViews::OstrelViewsWrapper* views = Orvask::OstrelViews::OstrelViewsWrapper::Get();
            // The order of the conditions matters, as each pointer is tested before the next call
            // goes through it. The last two comparisons demand that the views were given the
            // account manager and the connection state of the facade's own client.
            accountViewsMade = root != nullptr && root->GetMorvaneSystems() != nullptr && views != nullptr &&
                               views->GetViews() != nullptr &&
                               views->GetBackend().accountManager == root->GetMorvaneSystems()->GetOstrelAccountManager() &&
                               views->GetBackend().connectionState == root->GetMorvaneSystems()->GetConnectionState();
            dailyBonusSetUp = DailyBonusManagerSingleton::IsSetUp();
            // Casting to the concrete class tells the real manager from another one behind the
            // same interface; the A/B tests manager and the episodes below are checked the same
            // way.
            campaignManagerSetUp = dynamic_cast<CampaignManager*>(CampaignManagerSingleton::GetInstance()) != nullptr;
            abTestsManagerSetUp =
                dynamic_cast<ABTestsManager*>(Engine::Common::Singleton<IABTestsManager*>::Get()) != nullptr;
            placementSetUp = Engine::Common::Singleton<PurchasePlacementProvider*>::Get() != nullptr;
            if (auto* episodes = dynamic_cast<Episode::Manager*>(Engine::Common::Singleton<Episode::IManager*>::Get()))
            {
                // Without the real episode manager the count stays at -1 and the later comparison
                // with 330 fails.
                episodeLevels = episodes->GetNumLevels();
            }
            Engine::Framework::IEntity avatar =
                EntitiesFactory::Get()->CreateGameEntity(0, Game::Entities::Avatar, Engine::Framework::IEntity(),
                                                         Engine::Common::GenericParameters());
            Engine::Framework::IEntity spinner = EntitiesFactory::Get()->CreateGameEntity(
                0, Game::Entities::Spinner, Engine::Framework::IEntity(), Orvask::ISpinnerEntity::kSceneFile,
                Orvask::ISpinnerEntity::kLayoutFile);
            // The avatar is recognised by its logic component, which may stand anywhere in the
            // list. The spinner is recognised by its render component instead.
            for (const Engine::Framework::IComponent& component : avatar.GetImplementation()->GetComponents())
            {
                avatarMade = avatarMade || dynamic_cast<Orvask::AvatarComponentLogic*>(component.GetImplementation());
            }
            // IsAlive comes first, so the render component is only asked for on a live entity.
            spinnerMade = spinner.IsAlive() &&
                          dynamic_cast<Orvask::SpinnerComponentRender*>(spinner.GetComponentRender().GetImplementation());
            // The two entities were made just to see what the factory builds, and they go in the
            // same pass, before the shutdown begins. The entity counts above were read before they
            // existed.
            avatar.Destroy();
            spinner.Destroy();
            // Only the numbers are kept, since the recorder goes a few lines further down and
            // takes its messages with it.
            for (const auto& message : recorder->All<Orvask::Messages::UpdateFPS>())
            {
                fps.push_back(message.framesPerSecond);
            }
            // The application's own funnel events; the scene director sends its own later.
            const std::vector<FunnelEvent>& events = recorder->All<FunnelEvent>();
            const std::vector<unsigned long>& senders = recorder->Senders<FunnelEvent>();
            // The two lists run in parallel: senders[i] sent events[i]. The double bound ends the
            // loop at the shorter list.
            for (std::size_t i = 0; i < events.size() && i < senders.size(); ++i)
            {
                if (senders[i] == app->GetId())
                {
                    funnel.push_back({events[i].event, events[i].value});
                }
            }
            // The recorder goes while the application and the message manager it was built on
            // still exist; after the run it would be too late.
            recorder.reset();
            CHostEvents::PushQuit();
        }
    };
    EXPECT_EQ(CShellMain::Run(options), 0);
    // The last call of the callback was the one that pushed the quit, so no further pass was begun
    // after it.
    EXPECT_EQ(lastFrames, kQuitFrame);
    EXPECT_EQ(Engine::Framework::Application::ms_pInstance, nullptr);
    // The slots must not go on pointing at store and social, which end with this test.
    Engine::Common::Singleton<Orvask::Backend::IStoreService*>::Get() = nullptr;
    Engine::Common::Singleton<Orvask::Backend::ISocialService*>::Get() = nullptr;

    std::vector<std::string> expectedStore;
    // The start-up offers the gold packages in index order, each as consumable, then initializes
    // the store and asks for the balance. Comparing whole lists checks the order too, and that no
    // other recorded call was made.
    for (int i = 0; i < Game::StoreConstants::kGoldPackageCount; ++i)
    {
        expectedStore.push_back(std::string("product ") + Game::StoreConstants::GetStoreProductId(i).GetText() +
                                " consumable");
    }
    expectedStore.push_back("initialize key");
    expectedStore.push_back("balance 0");
    EXPECT_EQ(store.calls, expectedStore);
    EXPECT_EQ(social.types, (std::vector<int>{1, 2, 3, 4, 0}));
    EXPECT_TRUE(realFacade);
    EXPECT_TRUE(accountViewsMade);
    EXPECT_EQ(Orvask::OstrelViews::OstrelViewsWrapper::Get(), nullptr) << "the host goes at shutdown";
    EXPECT_FALSE(log.Contains("the game plays offline"));
    // The global helpers over the backend: the daily bonus, the campaigns, the A/B tests, the
    // purchase placement and the episodes of the shipped 18 episodes; all gone after the shutdown.
    EXPECT_TRUE(dailyBonusSetUp);
    EXPECT_TRUE(campaignManagerSetUp);
    EXPECT_TRUE(abTestsManagerSetUp);
    EXPECT_TRUE(placementSetUp);
    EXPECT_EQ(episodeLevels, 330);
    EXPECT_FALSE(DailyBonusManagerSingleton::IsSetUp());
    EXPECT_EQ(dynamic_cast<CampaignManager*>(CampaignManagerSingleton::GetInstance()), nullptr);
    EXPECT_EQ(Engine::Common::Singleton<IABTestsManager*>::Get(), nullptr);
    EXPECT_EQ(Engine::Common::Singleton<Episode::IManager*>::Get(), nullptr);
    EXPECT_EQ(Engine::Common::Singleton<PurchasePlacementProvider*>::Get(), nullptr);

    std::vector<std::string> steps;
    for (const CLogCapture::SLine& line : log.Lines())
    {
        // rfind with position 0 matches only at the start of the text, so this drops lines that
        // begin with "language", while "cache entities" is dropped wherever it stands. Both kinds
        // carry values and are checked by themselves further down.
        if (line.channel == "app" && line.message.rfind("language", 0) != 0 &&
            line.message.find("cache entities") == std::string::npos)
        {
            steps.push_back(line.message);
        }
    }
    // The order is part of the check. The backend is created before the global helpers and
    // destroyed after them, and its destruction comes last of all, once the entities factory and
    // the data model are gone. A new log line on the "app" channel has to be added here at its
    // place.
    EXPECT_EQ(steps, (std::vector<std::string>{
                         "LoadPreselectedLanguage", "CreateBackendSubsystem - start", "-- populating init params",
                         "-- creating context", "-- creating ostrelviews service", "-- creating service proxies",
                         "-- initializing store", "-- initializing message inbox",
                         "-- disabling life local notifications", "-- disabling collaboration local notifications",
                         "CreateBackendSubsystem - end", "CreateGlobalHelpers - start", "CreateGlobalHelpers - end",
                         "Image Loader created.",
                         "DebugParameters created.", "Application Factories created.",
                         "Application Registering entities.", "Adding scene Loading Screen Scene.",
                         "Begin Destroying QRAApplication.", "DestroyGlobalHelpers - start",
                         "DestroyGlobalHelpers - end", "DeastroyEpisodeManagerPersistence - start",
                         "DeastroyEpisodeManagerPersistence - end", "Destroying ImageDownloader.", "Destroying Entities Factory.",
                         "Destroying Tutorial.", "Destroying DataModel.", "End of destruction.",
                         "DestroyBackendSubsystem - start", "DestroyBackendSubsystem - end"}));
    // Index 5 in the file written before the run selects "fr", so this proves that the file was
    // found in the redirected cache folder and was applied.
    EXPECT_TRUE(log.Contains("language \"fr\" from persisted-language.json"));
    EXPECT_TRUE(log.Contains("36 cache entities"));

    // These are the events whose sender was the application itself, as pairs of event and value in
    // the order they were recorded.
    EXPECT_EQ(funnel, (std::vector<std::pair<int, int>>{{1, -1}, {2, -1}, {0, -1}}));
    EXPECT_EQ(cacheEntities, 36);
    EXPECT_EQ(genericEntities, 5);
    EXPECT_TRUE(genericEntitiesAlive);
    // The count is checked first, because the loop below would pass on an empty list without
    // comparing anything.
    ASSERT_EQ(viewports.size(), QRAApplication::kScreenViewPorts.size());
    for (const Engine::Framework::ScreenRect& rect : viewports)
    {
        // Each viewport covers the whole surface, which has the default 1024 x 768 of
        // MakeSettings.
        EXPECT_EQ(rect, (Engine::Framework::ScreenRect{0.0f, 0.0f, 1024.0f, 768.0f}));
    }
    EXPECT_FLOAT_EQ(debugTranslation.y, -20.0f);
    EXPECT_TRUE(framesSaved);
    EXPECT_TRUE(downloaderInstalled);
    EXPECT_TRUE(avatarsProvided);
    EXPECT_TRUE(avatarMade);
    EXPECT_TRUE(spinnerMade);
    EXPECT_TRUE(firstFrameDrawn);
    EXPECT_TRUE(titleFrameDrawn);
    EXPECT_TRUE(log.Contains("DoChangeScene [SCENE_MAIN_SCREEN]"));
    ASSERT_FALSE(fps.empty());
    // The rates depend on the speed of the machine, so no exact value can be expected, only that
    // none is negative.
    for (int value : fps)
    {
        EXPECT_GE(value, 0);
    }
    // The folders are set for the whole process, so they are put back, or later tests would work
    // in the folder of this one.
    CPlatformFolders::ResetToDefaults();
}
