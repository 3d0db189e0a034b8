// Frames of the title screen (with the emblem of a non-Japanese and of a Japanese device) and of the
// in-game menu opened over it, loaded from the game's scene files and layouts and rendered offscreen
// through the engine at the game's landscape size. The frames are saved as
// <build>/tests/game_assets/frames/title_screen.png, title_screen_ja.png and game_menu_open.png.
#include "AssetCheck.h"
#include "AssetHost.h"
#include "Framework/IRenderObject.h"
#include "Render/Renderable.h"
#include "testsupport/GLRenderTarget.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using namespace GameAssets;
using Engine::Common::SharedPtr;
using Engine::Common::StringId;
using Engine::Framework::IRenderObject;

SRgba At(const std::vector<unsigned char>& rows, int x, int y)
{
    const size_t i = (static_cast<size_t>(y) * CAssetHost::kWidth + x) * 4;
    return SRgba{rows[i], rows[i + 1], rows[i + 2], rows[i + 3]};
}

SharedPtr<IRenderObject> Child(const SharedPtr<IRenderObject>& parent, const char* name)
{
    return parent ? parent->GetChildObject(StringId(name)).lock() : SharedPtr<IRenderObject>();
}

void Show(const SharedPtr<IRenderObject>& object, bool visible, const char* name)
{
    ASSERT_TRUE(object) << name;
    object->SetVisible(visible);
}

std::string Save(const char* file, const std::vector<unsigned char>& frame)
{
    std::error_code error;
    std::filesystem::create_directories(ZV_ARTIFACT_DIR, error);
    EXPECT_FALSE(error) << ZV_ARTIFACT_DIR;
    const std::string png = std::string(ZV_ARTIFACT_DIR) + "/" + file;
    EXPECT_TRUE(WritePngFile(png, CAssetHost::kWidth, CAssetHost::kHeight, frame)) << png;
    return png;
}

class TitleMenuFrameTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(host.Started()); }

    // The title screen's landscape tree as the screen shows it on appearing: the emblem of the
    // device's language, the connect controls of a disconnected player, the corner buttons hidden.
    Engine::Framework::IRenderable Title(bool japanese)
    {
        Engine::Framework::IRenderable title =
            Engine::Framework::IRenderable::CreateFromScene("scenes/mainscreen.xml", "scenes/mainscreen_layout.xml");
        EXPECT_NE(title.GetRenderable(), nullptr);
        const SharedPtr<IRenderObject> root = title.GetRenderObject(StringId("LandscapeScene")).lock();
        Show(Child(root, "voyra_text"), !japanese, "voyra_text");
        Show(Child(root, "voyra_text_japan"), japanese, "voyra_text_japan");
        Show(Child(root, "btn_disconnect"), false, "btn_disconnect");
        Show(Child(root, "btn_toggle_vars_tweaker"), false, "btn_toggle_vars_tweaker");
        return title;
    }

    std::vector<unsigned char> Draw()
    {
        TestSupport::CRenderTarget target(CAssetHost::kWidth, CAssetHost::kHeight);
        EXPECT_TRUE(target.IsComplete());
        host.Frame();
        return target.Pixels();
    }

    CAssetHost host{ZV_SOURCE_ROOT "/res/"};
};

TEST_F(TitleMenuFrameTest, TheTitleScreenShowsTheEmblemOfTheDevicesLanguage)
{
    struct
    {
        bool japanese;
        const char* file;
    } const cases[] = {{false, "title_screen.png"}, {true, "title_screen_ja.png"}};
    for (const auto& row : cases)
    {
        Engine::Framework::IRenderable title = Title(row.japanese);
        const std::vector<unsigned char> frame = Draw();
        const std::string png = Save(row.file, frame);
        // The emblem's banner: violet, or red for Japanese; the green play button; the blue connect
        // button; the sky at the top.
        const SRgba banner = At(frame, 600, 240);
        if (row.japanese)
        {
            EXPECT_TRUE(banner.r > banner.b + 60) << png << ": " << int(banner.r) << " " << int(banner.b);
        }
        else
        {
            EXPECT_TRUE(banner.b > banner.g + 30 && banner.r > banner.g) << png;
        }
        const SRgba play = At(frame, 512 - 100, 455);
        EXPECT_TRUE(play.g > play.r + 40 && play.g > play.b + 40) << png << ": play button";
        const SRgba connect = At(frame, 512 - 90, 580);
        EXPECT_TRUE(connect.b > connect.r + 60) << png << ": connect button";
        const SRgba sky = At(frame, 60, 30);
        EXPECT_TRUE(sky.b > 200 && sky.r < sky.b) << png << ": sky";
    }
}

TEST_F(TitleMenuFrameTest, TheOpenMenuDarkensTheScreenBehindItsFanOfButtons)
{
    Engine::Framework::IRenderable title = Title(false);
    Engine::Framework::IRenderable menu =
        Engine::Framework::IRenderable::CreateFromScene("scenes/game_menu.xml", "scenes/game_menu_layout.xml");
    ASSERT_NE(menu.GetRenderable(), nullptr);
    // Open on the title screen with the music off: settings in the place of exit.
    const SharedPtr<IRenderObject> fan = menu.GetRenderObject(StringId("InGameMenu")).lock();
    Show(Child(fan, "ButtonExit"), false, "ButtonExit");
    Show(Child(Child(fan, "ButtonSound"), "OffIcon"), false, "ButtonSound/OffIcon");
    Show(Child(Child(fan, "ButtonHelp"), "OffIcon"), false, "ButtonHelp/OffIcon");
    const std::vector<unsigned char> frame = Draw();
    const std::string png = Save("game_menu_open.png", frame);

    // The curtain darkens the sky; the fan's buttons stand out blue above the corner.
    const SRgba sky = At(frame, 60, 30);
    EXPECT_TRUE(sky.b < 160) << png << ": " << int(sky.r) << " " << int(sky.g) << " " << int(sky.b);
    const SRgba main = At(frame, 56 - 30, 712);
    EXPECT_TRUE(main.b > main.r + 60) << png << ": main button";
    const SRgba sound = At(frame, 56 - 26, 712 - 205);
    EXPECT_TRUE(sound.b > sound.r + 60) << png << ": sound button";
}
} // namespace
