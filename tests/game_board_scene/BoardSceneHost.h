#pragma once

// The application over the game's resources with the board's viewports (background, game, HUD) as
// big as the game and an offscreen target to draw into, for the board scene's drawing tests.

#include "GameScreen.h"

#include "datamodel/ViewPorts.h"
#include "testsupport/MessageRecorder.h"

#include <memory>

namespace BoardSceneTest
{
class HostTest : public GameAssets::CGameScreen
{
protected:
    explicit HostTest(const char* folder) : CGameScreen(folder) {}

    bool DrawsOffScreen() const override { return true; }
    void SetUp() override
    {
        CGameScreen::SetUp();
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        PlaceViewports({Game::ViewPorts::kBackgroundViewportLayer, Game::ViewPorts::kGameViewPort,
                        Game::ViewPorts::kHUDViewPort});
        app = std::make_unique<TestSupport::MessageRecorder>(App().GetMessageManager());
    }
    void TearDown() override
    {
        app.reset();
        CGameScreen::TearDown();
    }

    // What the application's manager carried.
    std::unique_ptr<TestSupport::MessageRecorder> app;
};
} // namespace BoardSceneTest
