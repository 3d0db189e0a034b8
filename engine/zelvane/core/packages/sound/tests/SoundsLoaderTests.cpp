/*
 * Checks the list reader end to end: a list is written to a temporary folder, read into a CSounds
 * and then loaded into the recording output, whose log shows which files were registered, in what
 * order and of which type. The loading step is needed because the reader itself only registers
 * names.
 */
#include "RecordingSoundManager.h"
#include "core/CSounds.h"
#include "core/CSoundsLoader.h"
#include "core/IFileLocator.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
// Finds every name under "res/" and nothing else.
class CPrefixLocator : public IFileLocator
{
public:
    // Answers true for each name, so a test can tell from the prefix that the path went through
    // the locator.
    bool Locate(const char* name, char* out, unsigned long size) override
    {
        std::snprintf(out, size, "res/%s", name);
        return true;
    }
};
} // namespace

TEST(SoundsLoader, ReadsSoundEntriesLaterOnesReplacing)
{
    TestSupport::CTempFolder folder("soundlist");
    const std::string path = folder.Write("sounds.xml", R"(<Sounds>
  <Sound name="click" filename="sound/click.wav"/>
  <Other name="skip" filename="sound/skip.wav"/>
  <Sound name="pop" filename="sound/pop.wav"/>
  <Sound name="click" filename="sound/click2.wav"/>
  <Sound filename="sound/nameless.wav"/>
</Sounds>)");
    CRecordingSoundManager manager;
    CSounds sounds(&manager, 256);
    ASSERT_TRUE(CSoundsLoader::LoadSound(sounds, path.c_str(), nullptr));
    sounds.LoadSounds();
    // The click entry keeps its first place but has the later file, since registering a name again
    // replaces only the file; the final 1 is the effect type.
    EXPECT_EQ((std::vector<std::string>{"Load sound/click2.wav 1", "Load sound/pop.wav 1",
                                        "Load sound/nameless.wav 1"}),
              manager.calls);
    // The nameless entry is found under the empty id, while the Other element was skipped.
    EXPECT_NE(nullptr, sounds.GetSound(CStringId()));
    EXPECT_EQ(nullptr, sounds.GetSound(CStringId("skip")));
}

TEST(SoundsLoader, MusicThroughTheLocatorAndWrongRoots)
{
    TestSupport::CTempFolder folder("soundlist");
    const std::string music =
        folder.Write("music.xml", R"(<Sounds><Sound name="menu" filename="m.wav"/></Sounds>)");
    const std::string wrong =
        folder.Write("wrong.xml", R"(<Music><Sound name="menu" filename="x.wav"/></Music>)");
    // The root is never closed, so the file is not well-formed XML and must count as having no
    // Sounds root.
    const std::string cut = folder.Write("cut.xml", R"(<Sounds><Sound name="menu" filename="x.wav"/>)");
    CRecordingSoundManager manager;
    CSounds sounds(&manager, 256);
    CPrefixLocator locator;
    EXPECT_FALSE(CSoundsLoader::LoadMusic(sounds, wrong.c_str(), &locator));
    EXPECT_FALSE(CSoundsLoader::LoadMusic(sounds, cut.c_str(), &locator));
    EXPECT_FALSE(CSoundsLoader::LoadMusic(sounds, (folder.Path() + "none.xml").c_str(), &locator));
    ASSERT_TRUE(CSoundsLoader::LoadMusic(sounds, music.c_str(), &locator));
    CVector<CStringId> ids;
    ids.PushBack(CStringId("menu"));
    sounds.LoadMusic(ids, false);
    EXPECT_EQ((std::vector<std::string>{"Load res/m.wav 2"}), manager.calls);
}

TEST(SoundsLoader, LongFileNamesAreCut)
{
    TestSupport::CTempFolder folder("soundlist");
    const std::string longName(1500, 'a');
    const std::string path =
        folder.Write("long.xml", "<Sounds><Sound name=\"x\" filename=\"" + longName + "\"/></Sounds>");
    CRecordingSoundManager manager;
    CSounds sounds(&manager, 256);
    ASSERT_TRUE(CSoundsLoader::LoadSound(sounds, path.c_str(), nullptr));
    sounds.LoadSounds();
    ASSERT_EQ(1u, manager.calls.size());
    // The name buffer holds 1024 characters, one of them the terminator, so 1023 of the 1500
    // remain.
    EXPECT_EQ("Load " + std::string(1023, 'a') + " 1", manager.calls[0]);
}
