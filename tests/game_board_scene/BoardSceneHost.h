#pragma once

// The application over the game's resources with the board's viewports (background, game, HUD) as
// big as the game and an offscreen target to draw into, for the board scene's drawing tests.

#include "AssetHost.h"
#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "datamodel/ViewPorts.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/GLRenderTarget.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace BoardSceneTest
{
class HostTest : public ::testing::Test
{
protected:
    static constexpr int kWidth = GameAssets::CAssetHost::kWidth;
    static constexpr int kHeight = GameAssets::CAssetHost::kHeight;

    explicit HostTest(const char* folder) : mFolder(folder) {}

    void SetUp() override
    {
        ZV_REQUIRE_GL();
        ASSERT_FALSE(mFolder.Path().empty());
        ASSERT_EQ(GameAssets::LinkResources(ZV_SOURCE_ROOT "/res", mFolder.Path()), "");
        host = std::make_unique<GameAssets::CAssetHost>(mFolder.Path());
        ASSERT_TRUE(host->Started());
        auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
        ASSERT_NE(render, nullptr);
        for (const auto& viewport : {Game::ViewPorts::kBackgroundViewportLayer, Game::ViewPorts::kGameViewPort,
                                     Game::ViewPorts::kHUDViewPort})
        {
            render->SetViewport(viewport, Math::CVector2i(kWidth, kHeight), Math::CVector2i(0, 0),
                                Math::CVector2i(kWidth, kHeight));
        }
        target = std::make_unique<TestSupport::CRenderTarget>(kWidth, kHeight);
        ASSERT_TRUE(target->IsComplete());
        app = std::make_unique<TestSupport::MessageRecorder>(
            Engine::Framework::Application::ms_pInstance->GetMessageManager());
    }
    void TearDown() override
    {
        app.reset();
        target.reset();
        host.reset();
    }

    TestSupport::CTempFolder mFolder;
    std::unique_ptr<GameAssets::CAssetHost> host;
    std::unique_ptr<TestSupport::CRenderTarget> target;
    // What the application's manager carried.
    std::unique_ptr<TestSupport::MessageRecorder> app;
};
} // namespace BoardSceneTest
