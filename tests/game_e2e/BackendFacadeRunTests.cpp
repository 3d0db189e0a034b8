// The running game on the real backend facade with no reachable server: with the shipped
// configuration (whose hosts never resolve) and with no configuration file at all, the game starts,
// plays from the title, and a lost level leaves one life fewer through the backend's life service.

#include "RecordedRun.h"
#include "ScriptedPlayer.h"

#include "Common/Singleton.h"
#include "Orvask/Backend/BackendContext.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "application/QRAApplication.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef NDEBUG
namespace
{
namespace SD = Game::Messages::SceneDirector;
namespace LM = Game::Messages::LevelManager;

using E2E::Joined;

constexpr int kLevel = 31; // the first level without a tutorial

// Gives -1 when no life service is registered, a value that cannot pass for a player's count: the
// check for 5 lives in LoseALevel then fails instead of comparing two missing readings.
int Lives()
{
    auto* lives = Engine::Common::Singleton<Orvask::Backend::ILifeServiceProxy*>::Get();
    return lives != nullptr ? lives->GetLives() : -1;
}

// The cast gives null both when there is no context and when the context is of another class, so
// either case counts as not being on the real facade, as does a facade whose backend has not been
// built.
bool OnRealFacade()
{
    auto* facade = dynamic_cast<Orvask::Backend::BackendContext*>(Orvask::Backend::Context::Get());
    return facade != nullptr && facade->IsBackendBuilt();
}

// A bundle that is the packaged one without its backend configuration: links to every other entry.
std::string BundleWithoutConfiguration(const TestSupport::CTempFolder& folder)
{
    const std::filesystem::path bundle = folder.Path() + "bundle";
    std::filesystem::create_directories(bundle);
    // Only the top level of the resources is walked; what lies inside a subfolder is reached
    // through that folder's link.
    for (const auto& entry : std::filesystem::directory_iterator(ZV_SOURCE_ROOT "/res"))
    {
        if (entry.path().filename() != "backend-context.xml")
        {
            // A relative link target would be resolved from the bundle folder, not from the
            // working directory, so the source root has to be an absolute path.
            std::filesystem::create_directory_symlink(entry.path(), bundle / entry.path().filename());
        }
    }
    return bundle.string();
}

// Only queues the steps; they are played when the caller runs the player. The lambdas keep
// references to run and livesBefore, so both must outlive that call.
void LoseALevel(E2E::CScriptedPlayer& player, E2E::CRecordedRun& run, int& livesBefore)
{
    run.Watch<LM::StartLevel>("StartLevel").Watch<SD::WillAppear>("WillAppear").Watch<SD::WillDisappear>("WillDisappear");
    player.WaitForScene("SCENE_MAIN_SCREEN")
        .Do("on the real facade, lives full",
            [&livesBefore](E2E::CScriptedPlayer& p)
            {
                if (!OnRealFacade())
                {
                    p.Fail("the game is not on the real backend facade");
                }
                livesBefore = Lives();
            })
        .Tap("btn_play1_layout")
        .PlayCurrentLevelFromMap()
        .WaitUntil("the level's board",
                   [&run](E2E::CScriptedPlayer&)
                   {
                       // Both counts are running totals, so the two messages may arrive in either
                       // order, or before this step begins.
                       return run.Messages().Count<LM::StartLevel>() >= 1 &&
                              run.Announcements<SD::WillAppear>(SCENE_GAMEBOARD) >= 1;
                   })
        .WaitUntil("the level's banner closes", run.Disappeared(SCENE_LAUNCH_SWIPE_START_LEVEL), 1800)
        .Do("lose", [](E2E::CScriptedPlayer& p)
            { p.App()->GetMessageManager().EmitMessage(0, Game::Messages::Settings::CheatLoose{}); })
        .WaitUntil("the play-on offer appears", run.Appeared(SCENE_LAUNCH_POPUP_END_LEVEL), 1800)
        .WaitFrames(30)
        // The offer declined: the level is given up.
        .Tap("close_btn")
        .WaitUntil("the lose popup", run.Appeared(SCENE_LAUNCH_POPUP_LOSE), 1800)
        .Do("one life fewer", [&livesBefore](E2E::CScriptedPlayer&)
            {
                // Checked apart from the difference below: a missing service would read -1 here
                // and fail. A good run goes from 5 to 4.
                EXPECT_EQ(livesBefore, 5);
                EXPECT_EQ(Lives(), livesBefore - 1);
            });
}
} // namespace

TEST(BackendFacadeRun, WithTheShippedConfigurationAndNoServerALostLevelCostsALife)
{
    TestSupport::CTempFolder folder("e2e_facade_shipped");
    // Written before the player is made, and under the same state folder that the player is given,
    // so the game starts with this progress.
    folder.Write("state/home/progress.json", E2E::ProgressBefore(kLevel));
    E2E::CScriptedPlayer player(folder.Path() + "state");
    E2E::CRecordedRun run(player);
    int livesBefore = -1;
    LoseALevel(player, run, livesBefore);
    EXPECT_TRUE(player.Run()) << Joined(player.Failures());
    EXPECT_FALSE(player.LogContains("the game plays offline"));
}

TEST(BackendFacadeRun, WithoutAConfigurationFileTheGameStillPlaysOnTheBackendsServices)
{
    TestSupport::CTempFolder folder("e2e_facade_bare");
    folder.Write("state/home/progress.json", E2E::ProgressBefore(kLevel));
    E2E::CScriptedPlayer player(folder.Path() + "state");
    player.BundleRoot(BundleWithoutConfiguration(folder));
    E2E::CRecordedRun run(player);
    int livesBefore = -1;
    LoseALevel(player, run, livesBefore);
    EXPECT_TRUE(player.Run()) << Joined(player.Failures());
    // Shows that the game really started without the file; with the packaged bundle the steps
    // above could pass just as well.
    EXPECT_TRUE(player.LogContains("no backend-context.xml"));
}
#endif
