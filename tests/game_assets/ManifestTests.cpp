// Every name the game looks up by name (scene files with their objects, animations and events,
// textures, sounds, particle effects, text styles, localisation keys, debug parameters) exists in
// the game's resources: a missing one is skipped without a word at run time, so a typo would hide
// a feature.
#include "AssetCheck.h"
#include "AssetHost.h"
#include "Manifest.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace
{
using namespace GameAssets;

// Ends in "/" because file names are appended to it directly and CAssetHost expects a bundle root
// in that form.
const std::string kBundle = ZV_SOURCE_ROOT "/res/";
const std::string kManifests = ZV_SOURCE_ROOT "/tests/game_assets/manifest";

// One indented line per entry for a failure message; an empty list gives an empty text.
std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
    {
        text += "  " + line + "\n";
    }
    return text;
}

// Needed beside the resource test below, which sees only the entries the reader kept: one dropped
// for a missing "reader" would never be looked up there. The check on files makes an empty
// manifest folder fail instead of passing with nothing to check.
TEST(AssetManifest, EveryManifestFileHasTheManifestShape)
{
    const SManifest manifest = ReadManifestFolder(kManifests);
    EXPECT_FALSE(manifest.files.empty()) << "no manifest file in " << kManifests;
    EXPECT_TRUE(manifest.errors.empty()) << Lines(manifest.errors);
}

TEST(AssetManifest, EveryNameTheGameLooksUpIsInTheResources)
{
    const SManifest manifest = ReadManifestFolder(kManifests);
    // Runs straight over the game's res folder, with no copy or links, so what is checked is what
    // the source tree holds at that moment.
    CAssetHost host(kBundle);
    // Fatal on purpose: the lookups that follow go through the systems the host brings up, and
    // without them the list of misses would say nothing about the resources.
    ASSERT_TRUE(host.Started());
    const std::vector<std::string> misses = FindMisses(manifest, host);
    EXPECT_TRUE(misses.empty()) << misses.size() << " name(s) missing from res/:\n" << Lines(misses);

    // Names the resources define that nothing asks for: listed, never a failure.
    const std::vector<std::string> unused = FindUnused(manifest, host, kBundle);
    std::cout << "[ unused   ] " << unused.size() << " resource name(s) no manifest asks for\n";
    for (const std::string& line : unused)
    {
        std::cout << "[ unused   ]   " << line << "\n";
    }
}

// A small bundle of its own: one scene with an object, a child, an animation with an event and a
// text, an atlas, a sound, a particle effect and a debug parameter file.
class AssetCheckerTest : public ::testing::Test
{
protected:
    // Builds the bundle from two sources: what the engine needs to start is copied from the game,
    // while the textures, sounds, scenes, animations and debug parameters are described by small
    // files written here, with known gaps for the checker to find. A fatal failure in SetUp keeps
    // the test body from running, so no test sees half a bundle.
    void SetUp() override
    {
        ASSERT_FALSE(mFolder.Path().empty());
        namespace fs = std::filesystem;
        std::error_code error;
        for (const char* name : {"shaders.xml", "fonts.xml", "textstyles.xml", "languages.xml"})
        {
            fs::copy_file(kBundle + name, mFolder.Path() + name, error);
            ASSERT_FALSE(error) << name;
        }
        for (const char* dir : {"shaders", "fonts", "localization"})
        {
            // The recursive option brings nested folders along; without it only the files directly
            // inside would be copied.
            fs::copy(kBundle + dir, mFolder.Path() + dir, fs::copy_options::recursive, error);
            ASSERT_FALSE(error) << dir;
        }
        // copy_file does not create parent folders, so each folder is made before something is
        // copied into it. The error code is tested rather than the result, which is also false
        // when the folder already exists.
        fs::create_directories(mFolder.Path() + "tex", error);
        ASSERT_FALSE(error);
        // Any small picture will do for the atlas, so the particle dot is copied under the name
        // that textures.xml and atlas.xml use.
        fs::copy_file(kBundle + "particles/particle_dot.png", mFolder.Path() + "tex/atlas.png", error);
        ASSERT_FALSE(error);
        fs::create_directories(mFolder.Path() + "sound/effects", error);
        ASSERT_FALSE(error);
        fs::copy_file(kBundle + "sound/effects/ButtonClick.wav", mFolder.Path() + "sound/effects/Click.wav", error);
        ASSERT_FALSE(error);
        fs::create_directories(mFolder.Path() + "particles", error);
        ASSERT_FALSE(error);
        fs::copy_file(kBundle + "particles/particle_dot.png", mFolder.Path() + "particles/particle_dot.png", error);
        ASSERT_FALSE(error);
        fs::copy_file(kBundle + "particles/sparkles.pfx", mFolder.Path() + "particles/sparkles.pfx", error);
        ASSERT_FALSE(error);

        mFolder.Write("textures.xml", std::string("<Textures><Texture filename=\"tex/atlas.png\"/></Textures>"));
        // Two sprites share the picture. They are asked for by folder, sprite name and ".png", so
        // "dot" is found as tex/dot.png though no such file is written. "spare" is the texture
        // that no manifest entry names.
        mFolder.Write("tex/atlas.xml", std::string("<TextureAtlas imagePath=\"atlas.png\" width=\"16\" height=\"16\">"
                                                   "<sprite n=\"dot\" x=\"0\" y=\"0\" w=\"8\" h=\"8\"/>"
                                                   "<sprite n=\"spare\" x=\"8\" y=\"0\" w=\"8\" h=\"8\"/>"
                                                   "</TextureAtlas>"));
        // "Click" has its file, while "Gone" is listed but its file is never written. Being listed
        // is thus not enough to count as present, and the test expects "Gone" among the missing
        // sounds.
        mFolder.Write("sound/sounds.xml",
                      std::string("<Sounds><Sound name=\"Click\" filename=\"sound/effects/Click.wav\"/>"
                                  "<Sound name=\"Gone\" filename=\"sound/effects/Gone.wav\"/></Sounds>"));
        mFolder.Write("sound/music.xml", std::string("<Sounds/>"));
        mFolder.Write("particles/particles.xml",
                      std::string("<ParticleEffects><ParticleEffect name=\"sparkles\" "
                                  "filename=\"particles/sparkles.pfx\"/></ParticleEffects>"));
        // One value is a string and the other a number: the first is accepted, the second must be
        // reported as leaving the default in force.
        mFolder.Write("debug-parameters.json", std::string("{\"SpeedGood\": \"2\", \"SpeedBad\": 2}"));
        // Three gaps are built in or left open here: Cell draws tex/lost.png, which the atlas does
        // not define; OnShake names a clip that animations/board.xml lacks; and Board has no
        // animation OnVanish. OnAppear and the texture of Board itself are whole, so the checker
        // must tell good from bad within one object.
        mFolder.Write("scenes/board.xml", std::string(R"(<Scene>
  <SceneObject name="Board">
    <Sprite filename="tex/dot.png"><Size width="8" height="8"/></Sprite>
    <Animation animationData="board_appear" name="OnAppear"/>
    <Animation animationData="no_such_clip" name="OnShake"/>
    <SceneObject name="Cell"><Sprite filename="tex/lost.png"><Size width="8" height="8"/></Sprite></SceneObject>
    <SceneObject name="Label"><Text key="LOADING" style="Title"/></SceneObject>
  </SceneObject>
</Scene>)"));
        mFolder.Write("scenes/board_layout.xml", std::string("<Layout><Object sceneObject=\"Board\"><Landscape/></Object></Layout>"));
        mFolder.Write("animations.xml", std::string("<AnimationFiles><AnimationFile filename=\"animations/board.xml\"/>"
                                                    "</AnimationFiles>"));
        // The clip behind OnAppear, with "Landed" as its only event; an event "Crashed" asked of
        // the same animation is therefore a miss.
        mFolder.Write("animations/board.xml",
                      std::string("<Animations><Animation name=\"board_appear\"><Scale time=\"0\" x=\"0\" y=\"0\" z=\"1\"/>"
                                  "<Scale time=\"1\" x=\"1\" y=\"1\" z=\"1\"/><Event time=\"0.5\" name=\"Landed\"/>"
                                  "</Animation></Animations>"));
        // A valid scene that the manifest leaves out, there for the list of unused names.
        mFolder.Write("scenes/unused.xml", std::string("<Scene><SceneObject name=\"X\"/></Scene>"));
    }

    // googletest makes a new fixture object for each test, so each starts with a folder of its
    // own.
    TestSupport::CTempFolder mFolder{"asset_checker"};
};

TEST_F(AssetCheckerTest, EachMissingNameIsReportedWithItsReader)
{
    SManifest manifest;
    // Mixes names that exist with names that do not, giving each a reader of its own where
    // possible, so a message that credits the wrong reader shows up. The board scene is asked for
    // twice, the second time with an absent layout, to show that each request is checked
    // separately.
    ReadManifestText(R"({
      "scenes": [
        {"file": "scenes/board.xml", "layout": "scenes/board_layout.xml", "reader": "BoardView::Load",
         "objects": [{"name": "Board", "reader": "BoardView"}, {"name": "Board/Cell", "reader": "CellView"},
                     {"name": "Board/Nope", "reader": "NopeView"}],
         "animations": [{"object": "Board", "name": "OnAppear", "reader": "BoardView::Show"},
                        {"object": "Board", "name": "OnVanish", "reader": "BoardView::Hide"},
                        {"object": "Board", "name": "OnShake", "reader": "BoardView::Shake"},
                        {"object": "Ghost", "name": "OnAppear", "reader": "GhostView"}],
         "events": [{"object": "Board", "animation": "OnAppear", "name": "Landed", "reader": "BoardView::OnEvent"},
                    {"object": "Board", "animation": "OnAppear", "name": "Crashed", "reader": "BoardView::OnCrash"}]},
        {"file": "scenes/absent.xml", "reader": "AbsentView"},
        {"file": "scenes/board.xml", "layout": "scenes/absent_layout.xml", "reader": "TwinView"}],
      "textures": [{"name": "tex/dot.png", "reader": "Dots"}, {"name": "tex/typo.png", "reader": "Typos"}],
      "sounds": [{"name": "Click", "reader": "Buttons"}, {"name": "Gone", "reader": "Gones"},
                 {"name": "Unlisted", "reader": "Unlisteds"}],
      "particles": [{"name": "sparkles", "reader": "Effects"}, {"name": "fireworks", "reader": "Party"}],
      "textStyles": [{"name": "Title", "reader": "Titles"}, {"name": "Tiny", "reader": "Tinies"}],
      "textKeys": [{"name": "LOADING", "reader": "Loader"}, {"name": "NO_SUCH_KEY", "reader": "Keys"}],
      "debugParameters": [{"name": "SpeedGood", "reader": "Speed"}, {"name": "SpeedBad", "reader": "Speed"},
                          {"name": "NotInFile", "reader": "Defaults"}]
    })",
                     "fixture.json", manifest);
    // A slip in the JSON above would drop entries and shorten the list of misses; stopping here
    // shows the cause instead of a confusing difference below.
    ASSERT_TRUE(manifest.errors.empty()) << Lines(manifest.errors);

    CAssetHost host(mFolder.Path());
    ASSERT_TRUE(host.Started());
    std::vector<std::string> misses = FindMisses(manifest, host);
    // Compared as a whole, so order counts: scenes as listed, each with its textures, objects,
    // animations and events, then the flat lists. The first board entry gives seven lines, the
    // absent scene one, the second board entry three and the flat lists seven, 18 in all. The lost
    // texture appears under both readers of the scene, and an absent layout does not stop the
    // scene's own checks. NotInFile has no line: a debug parameter absent from the file is no
    // miss.
    const std::vector<std::string> expected = {
        "missing texture 'tex/lost.png' drawn by scene 'scenes/board.xml' (asked for by BoardView::Load, fixture.json)",
        "scene 'scenes/board.xml' draws 1 texture(s) that do not load (placeholders) (asked for by BoardView::Load, fixture.json)",
        "missing object 'Board/Nope' in scene 'scenes/board.xml' (asked for by NopeView, fixture.json)",
        "missing animation 'OnVanish' of object 'Board' in scene 'scenes/board.xml' (asked for by BoardView::Hide, fixture.json)",
        "animation 'OnShake' of object 'Board' in scene 'scenes/board.xml' plays no clip (asked for by BoardView::Shake, fixture.json)",
        "missing object 'Ghost' (of animation 'OnAppear') in scene 'scenes/board.xml' (asked for by GhostView, fixture.json)",
        "missing event 'Crashed' of animation 'OnAppear' of object 'Board' in scene 'scenes/board.xml' (asked for by BoardView::OnCrash, fixture.json)",
        "missing scene file 'scenes/absent.xml' (asked for by AbsentView, fixture.json)",
        "missing layout file 'scenes/absent_layout.xml' of scene 'scenes/board.xml' (asked for by TwinView, fixture.json)",
        "missing texture 'tex/lost.png' drawn by scene 'scenes/board.xml' (asked for by TwinView, fixture.json)",
        "scene 'scenes/board.xml' draws 1 texture(s) that do not load (placeholders) (asked for by TwinView, fixture.json)",
        "missing texture 'tex/typo.png' (asked for by Typos, fixture.json)",
        "missing sound 'Gone' (asked for by Gones, fixture.json)",
        "missing sound 'Unlisted' (asked for by Unlisteds, fixture.json)",
        "missing particle effect 'fireworks' (asked for by Party, fixture.json)",
        "missing text style 'Tiny' (asked for by Tinies, fixture.json)",
        "missing text key 'NO_SUCH_KEY' (asked for by Keys, fixture.json)",
        "debug parameter 'SpeedBad' is not a string in debug-parameters.json, so its default applies (asked for by Speed, fixture.json)",
    };
    EXPECT_EQ(misses, expected) << Lines(misses);

    std::vector<std::string> unused = FindUnused(manifest, host, mFolder.Path());
    // Only chosen lines are looked for, not the whole list, because the text styles and
    // localisation copied from the game bring names of their own that change with it.
    for (const char* line : {"scene scenes/unused.xml", "texture tex/spare.png"})
    {
        EXPECT_NE(std::find(unused.begin(), unused.end(), line), unused.end()) << line << "\n" << Lines(unused);
    }
    // The opposite check: names the manifest asks for and the bundle has must not be called
    // unused. One line for each kind of resource shows that each kind's names are matched in the
    // form the manifest writes them.
    for (const char* line : {"scene scenes/board.xml", "texture tex/dot.png", "sound Click", "particle sparkles",
                             "textStyle Title", "textKey LOADING", "debugParameter SpeedGood"})
    {
        EXPECT_EQ(std::find(unused.begin(), unused.end(), line), unused.end()) << line;
    }
}

// Entries without their names or reader, unknown lists and texts that are no JSON object are
// errors that name the file, so a broken manifest cannot pass by checking nothing.
TEST(ManifestReader, MalformedEntriesAreErrorsThatNameTheirFile)
{
    // Each text has a single flaw, so each row expects exactly one error. In the last row the
    // event lacks only "animation", and its label is built up from "scenes[0]", then the file
    // "(s.xml)", then "events[0]". The "particles" row has nothing between its two colons, because
    // a list at the root has no enclosing entry to name.
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"[1, 2]", "bad.json: file: not a JSON object"},
        {"{\"scenes\": [{\"file\": \"x.xml\", \"reader\": \"R\"}], ", "bad.json: file: not a JSON object"},
        {"{\"sprites\": []}", "bad.json: file: unknown list \"sprites\""},
        {"{\"textures\": [{\"name\": \"a.png\"}]}", "bad.json: textures[0]: no \"reader\""},
        {"{\"sounds\": [{\"name\": \"\", \"reader\": \"R\"}]}", "bad.json: sounds[0]: \"name\" is not a non-empty string"},
        {"{\"particles\": {\"name\": \"p\"}}", "bad.json: : \"particles\" is not an array"},
        {"{\"textKeys\": [\"KEY\"]}", "bad.json: textKeys[0]: not an object"},
        {"{\"scenes\": [{\"file\": \"s.xml\"}]}", "bad.json: scenes[0]: no \"reader\""},
        {"{\"scenes\": [{\"file\": \"s.xml\", \"reader\": \"R\", \"events\": [{\"object\": \"O\", \"name\": \"E\", "
         "\"reader\": \"R\"}]}]}",
         "bad.json: scenes[0] (s.xml) events[0]: no \"animation\""},
    };
    for (const auto& c : cases)
    {
        // Reading appends, so a manifest shared between the rows would carry the errors of earlier
        // ones into the comparison.
        SManifest manifest;
        ReadManifestText(c.text, "bad.json", manifest);
        // Comparing with a one-element list also fails when a text gives a second error, not only
        // when the expected one is absent.
        EXPECT_EQ(manifest.errors, std::vector<std::string>{c.error}) << c.text;
    }
}
} // namespace
