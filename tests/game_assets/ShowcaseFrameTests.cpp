// A frame of the generated art as the game draws it: a test scene with the background bands, a
// board section with every diamond colour, blockers, water, gates and the border, and a HUD panel,
// loaded and rendered offscreen through the engine. The frame is saved as
// <build>/tests/game_assets/frames/art_showcase.png to be looked at.
#include "AssetCheck.h"
#include "AssetHost.h"
#include "Render/Renderable.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/GLRenderTarget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace
{
using namespace GameAssets;

SRgba At(const std::vector<unsigned char>& rows, int x, int y)
{
    const size_t i = (static_cast<size_t>(y) * CAssetHost::kWidth + x) * 4;
    return SRgba{rows[i], rows[i + 1], rows[i + 2], rows[i + 3]};
}

// The game's resources with the test scene beside them, in a temporary bundle that links res/.
class ShowcaseFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        ASSERT_FALSE(mFolder.Path().empty());
        ASSERT_EQ(LinkResources(ZV_SOURCE_ROOT "/res", mFolder.Path()), "");
        std::error_code error;
        fs::create_directories(mFolder.Path() + "test_scenes", error);
        ASSERT_FALSE(error);
        fs::copy_file(ZV_TEST_DATA_DIR "/showcase.xml", mFolder.Path() + "test_scenes/showcase.xml", error);
        ASSERT_FALSE(error);
    }

    TestSupport::CTempFolder mFolder{"showcase"};
};

TEST_F(ShowcaseFrameTest, EveryDiamondColourABlockerAGateAndTheHudReachTheFrame)
{
    CAssetHost host(mFolder.Path());
    ASSERT_TRUE(host.Started());

    // Nothing in the scene may draw a placeholder or name a missing style; its clip comes from
    // res/animations.xml.
    SManifest manifest;
    ReadManifestText(R"({"scenes": [{"file": "test_scenes/showcase.xml", "reader": "ShowcaseFrameTest",
                         "objects": [{"name": "HudPanel", "reader": "ShowcaseFrameTest"},
                                     {"name": "GateExit", "reader": "ShowcaseFrameTest"}],
                         "animations": [{"object": "PauseButton", "name": "Idle", "reader": "ShowcaseFrameTest"}]}]})",
                     "showcase", manifest);
    ASSERT_TRUE(manifest.errors.empty());
    const std::vector<std::string> misses = FindMisses(manifest, host);
    EXPECT_TRUE(misses.empty()) << misses.front();

    Engine::Framework::IRenderable scene = Engine::Framework::IRenderable::CreateFromScene("test_scenes/showcase.xml", nullptr);
    ASSERT_NE(scene.GetRenderable(), nullptr);
    TestSupport::CRenderTarget target(CAssetHost::kWidth, CAssetHost::kHeight);
    ASSERT_TRUE(target.IsComplete());
    host.Frame();
    const std::vector<unsigned char> frame = target.Pixels();

    std::error_code error;
    std::filesystem::create_directories(ZV_ARTIFACT_DIR, error);
    ASSERT_FALSE(error) << ZV_ARTIFACT_DIR;
    const std::string png = std::string(ZV_ARTIFACT_DIR) + "/art_showcase.png";
    ASSERT_TRUE(WritePngFile(png, CAssetHost::kWidth, CAssetHost::kHeight, frame)) << png;

    // The centres of the top row's diamonds (cells of 76 by 68 from (360, 180)), then a blocker,
    // the locked exit gate's wood, the HUD panel and the water over the bottom row.
    const auto cell = [](int column, int row) { return std::pair<int, int>{360 + 76 * column + 38, 180 + 68 * row + 30}; };
    struct
    {
        const char* what;
        std::pair<int, int> where;
        bool (*looks)(const SRgba&);
    } const probes[] = {
        {"pink diamond", cell(0, 0), [](const SRgba& c) { return c.r > 200 && c.b > 120 && c.g < c.r - 60; }},
        {"blue diamond", cell(1, 0), [](const SRgba& c) { return c.b > 180 && c.r < c.b - 80; }},
        {"green diamond", cell(2, 0), [](const SRgba& c) { return c.g > 150 && c.r < c.g - 60 && c.b < c.g - 40; }},
        {"yellow diamond", cell(3, 0), [](const SRgba& c) { return c.r > 200 && c.g > 150 && c.b < 120; }},
        {"red diamond", cell(4, 0), [](const SRgba& c) { return c.r > 180 && c.g < 90 && c.b < 110; }},
        {"earth blocker", cell(2, 1), [](const SRgba& c) { return c.r > c.b + 30 && c.r < 200 && c.g < 150; }},
        {"exit gate", {360 + 76 * 5 + 38, 180 - 20}, [](const SRgba& c) { return c.r > c.b + 30 && c.r < 210; }},
        {"HUD panel", {60, 700}, [](const SRgba& c) { return c.b > c.g + 30 && c.r > c.g; }},
        {"water", {360 + 76 * 7 + 10, 180 + 68 * 5 + 40}, [](const SRgba& c) { return c.b > c.r + 40; }},
    };
    for (const auto& probe : probes)
    {
        const SRgba c = At(frame, probe.where.first, probe.where.second);
        EXPECT_TRUE(probe.looks(c)) << probe.what << " at " << probe.where.first << ", " << probe.where.second << ": "
                                    << int(c.r) << " " << int(c.g) << " " << int(c.b) << " (see " << png << ")";
    }
}
} // namespace
