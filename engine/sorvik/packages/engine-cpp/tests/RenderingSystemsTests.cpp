/*
 * Starts the whole application through a host driver and checks what its rendering systems hold
 * afterwards, then checks localisation in more detail. The first test uses the game's own
 * resources and needs GL; the second points the bundle root at a temporary folder, and the third
 * works on a localisation table without an application. The systems are reached through
 * singletons, which exist between the start and the finish of a host, so lookups belong between
 * those two calls.
 */
#include "FrameTestHost.h"

#include "Framework/Implementation/ZelvaneWrapper/DebugMessagesMng.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWLocalizationSystem.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "Framework/RenderingSystems.h"
#include "platform/CPlatformFolders.h"
#include "testsupport/GLTestContext.h"

#include "core/CFonts.h"
#include "core/CHudMessages.h"
#include "core/CSceneObject.h"
#include "core/CLocalizationSystem.h"
#include "core/CParticleEffects.h"
#include "core/CShaders.h"
#include "core/CTextStyles.h"

#include <gtest/gtest.h>

namespace
{
using namespace FrameTest;
using Engine::Common::LocalizationParameters;
using Engine::Common::Singleton;
using Engine::Common::StringId;
using Engine::Framework::RenderingSystems;
using Engine::Framework::ZelvaneWrapper::RenderMng;
using Engine::Framework::ZelvaneWrapper::ZVWLocalizationSystem;
using Engine::Framework::ZelvaneWrapper::ZVWResourceMng;

// The result is null when the registered graphics object is of another type, so the start-up test
// asserts it before use.
RenderingSystems* Graphics()
{
    return dynamic_cast<RenderingSystems*>(Singleton<IFrameGraphics*>::Get());
}

// A null text becomes an empty string, because building a std::string from a null pointer is
// undefined.
std::string Text(const char* key, const LocalizationParameters& parameters = LocalizationParameters())
{
    const CString text = ZVWLocalizationSystem::Get()->GetText(StringId(key), parameters);
    return text.GetText() != nullptr ? text.GetText() : "";
}

// The application brings up every rendering system from the game's own resource files.
TEST(RenderingSystemsTest, StartUpBuildsEverySystemFromTheGameResources)
{
    ZV_REQUIRE_GL();
    // The bundle root is global to the process; resetting it makes this test independent of a
    // folder set by another one.
    CPlatformFolders::ResetToDefaults();
    HostDriver host(false);
    host.Start();
    RenderingSystems* graphics = Graphics();
    ASSERT_NE(graphics, nullptr);

    CShaders* shaders = graphics->GetShaders();
    ASSERT_NE(shaders, nullptr);
    for (const char* program : {"TextureColor", "Color", "Overdraw", "TextOutline"})
    {
        EXPECT_NE(shaders->GetShaderProgram(CStringId(program)), nullptr) << program;
    }
    EXPECT_NE(shaders->GetShaderProgram(CStringId(RenderingSystems::kParticleProgramId)), nullptr);
    ASSERT_NE(graphics->GetRenderer(), nullptr);

    // Both blend factors are One, so draws add up instead of replacing each other, and with the
    // depth test off covered surfaces count too. At 0.04 green per draw, five draws would sum to
    // 0.2.
    const CMaterial* overdraw = graphics->GetOverdrawMaterial();
    EXPECT_EQ(overdraw->mShaderProgram, shaders->GetShaderProgram(CStringId("Overdraw")));
    EXPECT_TRUE(overdraw->mBlendState.IsEnabled());
    EXPECT_EQ(overdraw->mBlendState.GetSourceFactor(), CBlendState::One);
    EXPECT_EQ(overdraw->mBlendState.GetDestinationFactor(), CBlendState::One);
    EXPECT_FALSE(overdraw->IsDepthTestEnabled());
    EXPECT_TRUE(overdraw->IsDepthWriteEnabled());
    EXPECT_EQ(overdraw->GetDepthFunction(), CMaterial::DEPTH_FUNCTION_LESS);
    EXPECT_EQ(overdraw->GetCullFace(), CMaterial::CullBack);
    EXPECT_NEAR(overdraw->mColor.g, 0.04f, 1e-6f);

    ASSERT_NE(graphics->GetFonts(), nullptr);
    EXPECT_EQ(graphics->GetFonts()->GetNumFonts(), 3);
    EXPECT_NE(graphics->GetFonts()->GetFont(CStringId(RenderingSystems::kDefaultFontId)), nullptr);
    EXPECT_NE(graphics->GetTextStyles()->GetTextStyle(CStringId("Title")), nullptr);
    EXPECT_EQ(Text("LOADING"), "Loading...");

    RenderMng* render = RenderMng::Get();
    ASSERT_NE(render, nullptr);
    EXPECT_NE(render->GetScene(), nullptr);
    EXPECT_NE(render->GetParticleEffects()->GetDefinition(CStringId("big_sparkle")), nullptr);
    EXPECT_EQ(render->GetProjectionSize(StringId("DEFAULT_LAYER")), host.App().GetGameSize());
    EXPECT_TRUE(Singleton<IFrameDebugMessages*>::IsAlive());
    ASSERT_NE(ZVWResourceMng::m_Instance, nullptr);
    // The resource manager must work with the same instances as the graphics object, not with a
    // second set of its own.
    EXPECT_EQ(ZVWResourceMng::m_Instance->GetTextureManager(), graphics->GetTextureManager());
    EXPECT_EQ(ZVWResourceMng::m_Instance->GetSceneLoader(), graphics->GetSceneLoader());

    // A turn of the device sets the debug layer; the debug messages live under its root once a
    // frame has run.
    host.App().UpdateOrientation(EScreenRotation_270);
    host.Ticks(4);
    auto* debug = dynamic_cast<Engine::Framework::ZelvaneWrapper::DebugMessagesMng*>(
        Singleton<IFrameDebugMessages*>::Get());
    ASSERT_NE(debug, nullptr);
    ASSERT_NE(debug->GetZVHudMessages(), nullptr);
    // The locked pointer is held in a variable so that the root stays alive during the comparison.
    auto debugRoot = render->GetRoot(StringId("DebugViewPort")).lock();
    ASSERT_TRUE(debugRoot);
    EXPECT_EQ(debug->GetZVHudMessages()->GetRoot()->GetParent(), debugRoot.get());
    EXPECT_EQ(debug->GetZVHudMessages()->GetFonts(), graphics->GetFonts());
    // Finishing the host must take the singletons down as well, so that a later start in the same
    // process begins without them.
    host.Finish();
    EXPECT_EQ(ZVWResourceMng::m_Instance, nullptr);
    EXPECT_EQ(RenderMng::Get(), nullptr);
    EXPECT_FALSE(Singleton<IFrameLocalizationSystem*>::IsAlive());
}

// The nine default bundles fill one table in order; a later bundle's key replaces an earlier one's.
// A language loads the bundles with its file ending.
TEST(RenderingSystemsTest, LocalisationBundlesLoadInOrderWithTheLanguagesEnding)
{
    TestSupport::CTempFolder folder("rendering_systems");
    ASSERT_FALSE(folder.Path().empty());
    // The ending is put between the bundle's name and its extension: an empty one selects
    // bundled.csv, and "_de" selects bundled_de.csv.
    folder.Write("languages.xml", std::string("<Languages><Language languageCode=\"en\" localizationFileEnding=\"\"/>"
                                              "<Language languageCode=\"de\" localizationFileEnding=\"_de\"/>"
                                              "</Languages>"));
    folder.Write("localization/bundled.csv", std::string("\"A\",\"bundled\"\n\"B\",\"only bundled\"\n"));
    folder.Write("localization/popups.csv", std::string("\"A\",\"popups\"\n"));
    folder.Write("localization/tooltips.csv", std::string("\"A\",\"tooltips\"\n"));
    folder.Write("localization/bundled_de.csv", std::string("\"A\",\"deutsch\"\n"));
    // The root has to be set before the host starts, since start-up already reads the languages
    // and bundles.
    CPlatformFolders::SetBundleRoot(folder.Path().c_str());
    HostDriver host(false);
    host.Start();
    // "A" is written three times, by bundled, popups and tooltips in that order, and the last one
    // stays. "B" is in the first bundle alone and survives.
    EXPECT_EQ(Text("A"), "tooltips");
    EXPECT_EQ(Text("B"), "only bundled");

    // Switching the language replaces the table instead of adding to it: "B" has no German entry
    // and disappears. Bundles without a German file do not stop the load.
    host.App().ReloadLocalizationTable("de");
    EXPECT_EQ(Text("A"), "deutsch");
    EXPECT_EQ(Graphics()->GetLocalizationSystem()->HasString(CStringId("B")), false);
    host.Finish();
    // The root is reset while the temporary folder still exists, so later tests do not look in a
    // deleted place.
    CPlatformFolders::ResetToDefaults();
}

// The i-th value fills the parameter named by the digit i; more than eight give an empty text.
TEST(LocalizationWrapperTest, ValuesFillTheParametersNamedByTheirPosition)
{
    CLocalizationSystem system(16);
    system.AddString(CStringId("TWO"), "{0} of {1}");
    system.AddString(CStringId("EIGHT"), "{0}{1}{2}{3}{4}{5}{6}{7}");
    system.AddString(CStringId("PLAIN"), "plain");
    ZVWLocalizationSystem wrapper;
    // The wrapper is given the address of the table, which is declared earlier and therefore
    // outlives it.
    wrapper.SetLocalizationSystem(&system);
    const auto text = [&](const char* key, const LocalizationParameters& values)
    {
        const CString result = wrapper.GetText(StringId(key), values);
        return std::string(result.GetText() != nullptr ? result.GetText() : "");
    };
    LocalizationParameters eight;
    for (const char* value : {"a", "b", "c", "d", "e", "f", "g", "h"})
    {
        eight.push_back(value);
    }
    // The ninth value goes into a copy, so that the list of eight stays usable as the largest
    // accepted case.
    LocalizationParameters nine = eight;
    nine.push_back("i");

    // The text "{0} of {1}" takes "12" at position 0 and "x" at position 1.
    EXPECT_EQ(text("TWO", LocalizationParameters("12", "x")), "12 of x");
    EXPECT_EQ(text("EIGHT", eight), "abcdefgh");
    // One value too many empties the whole text, although the first eight would have filled every
    // placeholder.
    EXPECT_EQ(text("EIGHT", nine), "");
    EXPECT_EQ(text("PLAIN", LocalizationParameters()), "plain");
}
} // namespace
