/*
 * Checks how menu files turn into menus. Most tests put together a small XML text with the helpers
 * below, write it to the temporary folder, load it into mMenus through the locator and look at the
 * settings and components of the menus that result. Others use the search by name, which fills a
 * plain definition instead of the map, or reload a loaded menu from such a definition. The map
 * keeps its menus between loads, so a test that loads several files and counts menus has to empty
 * it in between.
 */
#include "MenuHost.h"

#include "Ostrel/AvatarComponents.h"
#include "Ostrel/MenuComponents.h"
#include "Ostrel/Names.h"
#include "Ostrel/Widgets/TextField.h"

#include "core/CSceneObject.h"

#include <cstdio>
#include <functional>
#include <string>

using Ostrel::CMenu;
using Ostrel::STopBarSettings;

namespace
{
// A menu element over the tests' scrolling scene, with the given children.
std::string MenuXml(const char* name, const std::string& children = "")
{
    // The three attributes are what a menu needs to be loaded at all. The scene has to contain
    // ScrollContent, because Field binds its component to that object.
    return std::string("<Menu name=\"") + name +
           "\" sceneFilename=\"menus/scroll_menu.xml\" layoutFilename=\"menus/plain_layout.xml\">" + children +
           "</Menu>";
}

std::string File(const std::string& body)
{
    // The root element has to be Menus; a case further down shows that a file with another root
    // adds nothing.
    return "<?xml version=\"1.0\"?><Menus>" + body + "</Menus>";
}

std::string TopBar(const std::string& children)
{
    return "<TopBarSettings>" + children + "</TopBarSettings>";
}

std::string Slide(const char* forward)
{
    // Just the forward name varies, so that a check can tell from GetForward which slide it has in
    // front of it.
    return std::string("<DynamicAnimations><DynamicAnimation target=\"ScrollContent\" from=\"Item1\" to=\"Item2\" "
                       "forward=\"") +
           forward + "\" backward=\"B\"/></DynamicAnimations>";
}

std::string Field(const std::string& children)
{
    return "<Components><TextField sceneObject=\"ScrollContent\">" + children + "</TextField></Components>";
}
} // namespace

class MenuLoaderTest : public COstrelMenuHost
{
public:
    void LoadText(const std::string& text, const char* name = "case.xml")
    {
        // The temporary folder is one of the locator's roots, so the bare file name is enough for
        // the load. The case of the file that imports itself relies on the default name case.xml.
        mFolder.Write(name, text);
        Ostrel::CMenuLoader::Load(&mMenus, name, &mSystems, false);
    }
    // The menu must have been loaded: Menu returns null for an unknown name and the result is used
    // unchecked.
    const STopBarSettings& Bar(const char* name) { return Menu(name)->GetTopBarSettings(); }
    const Ostrel::SComponentTextFieldSettings& FieldSettings(const char* menu)
    {
        // Works for menus whose components come from Field, which always binds the text field to
        // ScrollContent.
        return Menu(menu)->GetComponent<Ostrel::CComponentTextField>(CStringId("ScrollContent"))->GetSettings();
    }
};

TEST_F(MenuLoaderTest, TheTestMenuFileGivesEveryMenuWithItsSettingsAndComponents)
{
    LoadTestMenus();
    // Four menus of the file itself, Account, Avatars, Welcome and Scroll, and the one it imports.
    ASSERT_EQ(mMenus.GetSize(), 5);
    CMenu* account = Menu("Account");
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->GetState(), CMenu::EState_Hidden);
    EXPECT_FALSE(account->GetTopBarSettings().showLogo);
    EXPECT_FALSE(account->GetTopBarSettings().showBottomLine); // from the defaults
    EXPECT_EQ(account->GetTopBarSettings().titleKey, Ostrel::TextKeys::ostrel_settings);
    EXPECT_EQ(account->GetTopBarSettings().leftButtonMode, STopBarSettings::ETopBarLeftButtonMode_Cancel);
    // The component types as plain numbers, in the order in which the menu holds its components.
    // The count is asserted first, so the loop cannot run past the end when a component is
    // missing.
    const std::vector<int> types = {2, 3, 3, 0, 0, 0, 0};
    ASSERT_EQ(account->GetComponents().GetSize(), static_cast<int>(types.size()));
    for (size_t i = 0; i < types.size(); ++i)
    {
        EXPECT_EQ(account->GetComponents()[static_cast<int>(i)]->GetType(), types[i]) << i;
    }
    auto* email = account->GetComponent<Ostrel::CComponentTextField>(CStringId("EmailField"));
    ASSERT_NE(email, nullptr);
    EXPECT_NE(email->GetSettings().validator, nullptr);
    EXPECT_EQ(email->GetSettings().maxLength, 40);
    EXPECT_EQ(email->GetSettings().keyboardType, STextInputProperties::EKeyboardType_Email);
    EXPECT_EQ(email->GetSettings().validSceneObject, CStringId("EmailValid"));
    auto* password = account->GetComponent<Ostrel::CComponentTextField>(CStringId("PasswordField"));
    ASSERT_NE(password, nullptr);
    EXPECT_TRUE(password->GetSettings().deleteTextOnFocus);
    EXPECT_EQ(password->GetSettings().autoCapitalization, STextInputProperties::EAutoCapitalizationType_Words);
    EXPECT_EQ(password->GetSettings().keyboardType, STextInputProperties::EKeyboardType_NumberPad);
    // The defaults' slide first, then the menu's own (duration 1 s without the attribute).
    ASSERT_EQ(account->GetDynamicAnimations().GetSize(), 2);
    EXPECT_EQ(account->GetDynamicAnimations()[0].GetForward(), Ostrel::AnimationNames::OstrelMoveUpEmail);
    // The two durations tell the slides apart: 0.4 s comes from the defaults, 1 s from the menu's
    // own slide.
    EXPECT_FLOAT_EQ(account->GetDynamicAnimations()[0].GetDuration(), 0.4f);
    EXPECT_FLOAT_EQ(account->GetDynamicAnimations()[1].GetDuration(), 1.0f);

    EXPECT_EQ(Bar("Avatars").leftButtonMode, STopBarSettings::ETopBarLeftButtonMode_GameLogo);
    EXPECT_EQ(Menu("Avatars")->GetComponents()[0]->GetType(), Ostrel::IMenuComponent::EType_AvatarCarousel);
    EXPECT_EQ(Menu("Avatars")->GetComponents()[1]->GetType(), Ostrel::IMenuComponent::EType_UserInfo);
    EXPECT_EQ(Bar("Welcome").leftButtonMode, STopBarSettings::ETopBarLeftButtonMode_Hide);
    auto* scroll = Menu("Scroll")->GetComponent<Ostrel::CComponentScrollable>(CStringId("ScrollContent"));
    ASSERT_NE(scroll, nullptr);
    // 12 differs from the 10 that stays when no number can be read, so this shows that the file's
    // value arrived.
    EXPECT_FLOAT_EQ(scroll->GetThreshold(), 12.0f);
    EXPECT_EQ(scroll->GetScrollArea(), CStringId("ScrollArea"));
    // Without a type argument the component is looked up by its id alone.
    EXPECT_NE(Menu("Scroll")->GetComponent(CStringId("ScrollBar")), nullptr);
    // The imported file starts from the initial settings.
    EXPECT_TRUE(Bar("Imported").showBottomLine);
    EXPECT_TRUE(Bar("Imported").showLogo);
    EXPECT_EQ(Bar("Imported").leftButtonMode, STopBarSettings::ETopBarLeftButtonMode_Back);
}

TEST_F(MenuLoaderTest, CasesOfTheFormat)
{
    const std::string longName(300, 'a');
    const struct SCase
    {
        const char* what;
        std::string text;
        // The check gets the fixture as a parameter, so the lambdas need no capture.
        std::function<void(MenuLoaderTest&)> check;
    } cases[] = {
        {"two menus of one name keep the later",
         File(MenuXml("Twice", TopBar("<TitleKey key=\"first\"/>")) + MenuXml("Twice", TopBar("<TitleKey key=\"second\"/>"))),
         [](MenuLoaderTest& t) {
             // A size of 1 shows that the second menu took the first one's place under the shared
             // name.
             EXPECT_EQ(t.mMenus.GetSize(), 1);
             EXPECT_EQ(t.Bar("Twice").titleKey, CStringId("second"));
         }},
        {"LeftButton without mode is cancel, no LeftButton keeps back",
         File(MenuXml("NoMode", TopBar("<LeftButton/>")) + MenuXml("NoElement")),
         [](MenuLoaderTest& t) {
             // An element that is present but has no mode is not the same as no element: the first
             // sets cancel, the second leaves the initial back.
             EXPECT_EQ(t.Bar("NoMode").leftButtonMode, STopBarSettings::ETopBarLeftButtonMode_Cancel);
             EXPECT_EQ(t.Bar("NoElement").leftButtonMode, STopBarSettings::ETopBarLeftButtonMode_Back);
         }},
        {"TitleKey turns the logo off; a later ShowLogo turns it on",
         File(MenuXml("After", TopBar("<TitleKey key=\"t\"/><ShowLogo value=\"true\"/>")) +
              MenuXml("Before", TopBar("<ShowLogo value=\"true\"/><TitleKey key=\"t\"/>")) +
              MenuXml("Word", TopBar("<ShowLogo value=\"yes\"/>"))),
         [](MenuLoaderTest& t) {
             // The elements act in file order and the last one wins: title then logo ends with the
             // logo on, logo then title with it off.
             EXPECT_TRUE(t.Bar("After").showLogo);
             EXPECT_FALSE(t.Bar("Before").showLogo);
             EXPECT_FALSE(t.Bar("Word").showLogo); // not a boolean word: the attribute's default
         }},
        {"defaults between two menus reach the second only, their slides first",
         File(MenuXml("First", Slide("Own1")) + "<Defaults>" + TopBar("<LeftButton mode=\"hide\"/>") +
              Slide("Default") + "</Defaults>" + MenuXml("Second", Slide("Own2"))),
         [](MenuLoaderTest& t) {
             // Defaults do not reach back: First was read before them, so it keeps the back button
             // and its single slide.
             EXPECT_EQ(t.Bar("First").leftButtonMode, STopBarSettings::ETopBarLeftButtonMode_Back);
             ASSERT_EQ(t.Menu("First")->GetDynamicAnimations().GetSize(), 1);
             EXPECT_EQ(t.Bar("Second").leftButtonMode, STopBarSettings::ETopBarLeftButtonMode_Hide);
             ASSERT_EQ(t.Menu("Second")->GetDynamicAnimations().GetSize(), 2);
             // The default slide takes index 0 and the menu's own slide follows at index 1, so
             // code that goes by index has to count the defaults in.
             EXPECT_EQ(t.Menu("Second")->GetDynamicAnimations()[0].GetForward(), CStringId("Default"));
             EXPECT_EQ(t.Menu("Second")->GetDynamicAnimations()[1].GetForward(), CStringId("Own2"));
         }},
        {"an import does not see the defaults, the menus after it still do",
         File("<Defaults>" + TopBar("<ShowBottomLine value=\"false\"/>") +
              "</Defaults><Import filename=\"menus/test_menus_imported.xml\"/>" + MenuXml("Later")),
         [](MenuLoaderTest& t) {
             // The import starts from the initial settings, where the bottom line is on; once it
             // is done, the defaults of the importing file apply again to Later.
             EXPECT_TRUE(t.Bar("Imported").showBottomLine);
             EXPECT_FALSE(t.Bar("Later").showBottomLine);
         }},
        {"MaxLength without value, KeyboardType phone and without type",
         File(MenuXml("Lengths", Field("<MaxLength value=\"40\"/><MaxLength/>")) +
              MenuXml("Phone", Field("<KeyboardType type=\"emailAddress\"/><KeyboardType type=\"phone\"/>")) +
              MenuXml("Untyped", Field("<KeyboardType type=\"numbers\"/><KeyboardType/>"))),
         [](MenuLoaderTest& t) {
             // The second element does not leave the 40 alone: without a value it sets the length
             // to 25.
             EXPECT_EQ(t.FieldSettings("Lengths").maxLength, 25);
             // The word phone gives the default keyboard, even after an element that asked for the
             // email one. An element without a type, coming after numbers, still ends at the
             // number pad.
             EXPECT_EQ(t.FieldSettings("Phone").keyboardType, STextInputProperties::EKeyboardType_Default);
             EXPECT_EQ(t.FieldSettings("Untyped").keyboardType, STextInputProperties::EKeyboardType_NumberPad);
         }},
        {"an unknown validator name leaves the field without one; a later one replaces the first",
         File(MenuXml("Email", Field("<InputValidator type=\"email\"/>")) +
              MenuXml("Replaced", Field("<InputValidator type=\"emailValidator\"/>"
                                        "<InputValidator type=\"passwordValidator\"/>"))),
         [](MenuLoaderTest& t) {
             // The file says email, while the known name is emailValidator; the field is still
             // created, with a null validator.
             EXPECT_EQ(t.FieldSettings("Email").validator, nullptr);
             ASSERT_NE(t.FieldSettings("Replaced").validator, nullptr);
             EXPECT_TRUE(t.FieldSettings("Replaced").validator->Validate("abcd")); // a password, not an address
         }},
        {"a Threshold of abc keeps 10",
         File(MenuXml("Threshold", "<Components><Scrollable sceneObject=\"ScrollContent\"><Threshold value=\"abc\"/>"
                                   "</Scrollable><Button/></Components>")),
         [](MenuLoaderTest& t) {
             ASSERT_EQ(t.Menu("Threshold")->GetComponents().GetSize(), 1); // the button has no sceneObject
             // Text that is not a number leaves the threshold at its initial value of 10 instead
             // of turning it into 0.
             EXPECT_FLOAT_EQ(t.Menu("Threshold")->GetComponent<Ostrel::CComponentScrollable>(
                                                     CStringId("ScrollContent"))->GetThreshold(),
                             10.0f);
         }},
        {"a menu without one of its three names is skipped",
         File("<Menu name=\"NoLayout\" sceneFilename=\"menus/scroll_menu.xml\"/><Other/>" + MenuXml("Kept")),
         [](MenuLoaderTest& t) {
             // NoLayout lacks its layoutFilename and Other is no known element. Both are passed
             // over, and reading goes on to the menu after them.
             EXPECT_EQ(t.mMenus.GetSize(), 1);
             EXPECT_NE(t.Menu("Kept"), nullptr);
         }},
        {"a file that imports itself loads its menus once",
         File(MenuXml("Self") + "<Import filename=\"case.xml\"/>"),
         [](MenuLoaderTest& t) { EXPECT_EQ(t.mMenus.GetSize(), 1); }},
        {"a file cut short adds nothing",
         File(MenuXml("Cut")).substr(0, 120),
         [](MenuLoaderTest& t) { EXPECT_EQ(t.mMenus.GetSize(), 0); }},
        {"another root adds nothing", "<Menu>" + MenuXml("Wrong") + "</Menu>",
         [](MenuLoaderTest& t) { EXPECT_EQ(t.mMenus.GetSize(), 0); }},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        LoadText(c.text);
        c.check(*this);
        // Empties the map, so that the next case counts from zero. A failed ASSERT in a check
        // returns from that lambda alone, so this line is still reached.
        Ostrel::DeleteMenus(mMenus);
    }
    // A missing file adds nothing either.
    Ostrel::CMenuLoader::Load(&mMenus, "menus/none.xml", &mSystems, false);
    EXPECT_EQ(mMenus.GetSize(), 0);
}

TEST_F(MenuLoaderTest, NamesAreCutAtTheirLimitsBetweenCharacters)
{
    // 254 single bytes and a two-byte character: the character does not fit whole in 255 bytes.
    const std::string scene = std::string(254, 'a') + "\xc3\xa9" + std::string(44, 'b');
    // The full load runs here too, although neither file named by this menu exists; the search
    // below reads the definition and does not need them.
    LoadText(File("<Menu name=\"Long\" sceneFilename=\"" + scene + "\" layoutFilename=\"x.xml\"/>"));
    Ostrel::SMenuDefinition out;
    ASSERT_TRUE(Ostrel::CMenuLoader::LoadBasicMenuSettingsByName("case.xml", CStringId("Long"), out, &mLocator));
    EXPECT_EQ(std::string(out.sceneFilename), std::string(254, 'a'));

    char buffer[8];
    // Eight bytes hold seven characters and the terminating zero, so ten letters are cut to
    // abcdefg.
    Ostrel::CopyDefinitionText(buffer, sizeof(buffer), "abcdefghij", 10);
    EXPECT_STREQ(buffer, "abcdefg");
    // Five letters and a three-byte character make eight bytes, one more than fits. Two bytes of
    // the character would still have room, but half a character is not valid UTF-8, so it is left
    // out whole.
    Ostrel::CopyDefinitionText(buffer, sizeof(buffer), "abcde\xe2\x82\xac", 8);
    EXPECT_STREQ(buffer, "abcde");
}

TEST_F(MenuLoaderTest, TheSearchByNameFollowsImportsThroughTheLocatorAndSurvivesCycles)
{
    // The import stands before the menu, so the search goes into b.xml first, and from there meets
    // a.xml again.
    mFolder.Write("a.xml", File("<Import filename=\"b.xml\"/>" + MenuXml("InA")));
    mFolder.Write("b.xml", File("<Import filename=\"a.xml\"/><Import filename=\"menus/test_menus_imported.xml\"/>"));
    Ostrel::SMenuDefinition out;
    // Imported lies two imports deep and in another root: a.xml and b.xml are in the temporary
    // folder, the last file in the source tree.
    ASSERT_TRUE(Ostrel::CMenuLoader::LoadBasicMenuSettingsByName("a.xml", CStringId("Imported"), out, &mLocator));
    EXPECT_STREQ(out.name, "Imported");
    EXPECT_STREQ(out.sceneFilename, "menus/scroll_menu.xml");
    EXPECT_STREQ(out.layoutFilename, "menus/plain_layout.xml");
    // Found after an import that did not have it.
    ASSERT_TRUE(Ostrel::CMenuLoader::LoadBasicMenuSettingsByName("a.xml", CStringId("InA"), out, &mLocator));
    EXPECT_STREQ(out.name, "InA");
    // A name that is nowhere makes the search go through the whole cycle, so it must end by itself
    // and report false.
    EXPECT_FALSE(Ostrel::CMenuLoader::LoadBasicMenuSettingsByName("a.xml", CStringId("None"), out, &mLocator));
    // A nameless menu ends the search of its file; one without a layout is no answer.
    mFolder.Write("c.xml", File("<Menu sceneFilename=\"s\" layoutFilename=\"l\"/>" + MenuXml("Hidden") +
                                "<Menu name=\"Half\" sceneFilename=\"s\"/>"));
    // Hidden is complete and would be found, if the nameless menu before it did not end the
    // search.
    EXPECT_FALSE(Ostrel::CMenuLoader::LoadBasicMenuSettingsByName("c.xml", CStringId("Hidden"), out, &mLocator));
    // Here Half is the first menu of its file, so the missing layout alone explains the result.
    mFolder.Write("d.xml", File("<Menu name=\"Half\" sceneFilename=\"s\"/>"));
    EXPECT_FALSE(Ostrel::CMenuLoader::LoadBasicMenuSettingsByName("d.xml", CStringId("Half"), out, &mLocator));

    // The full load of the cycle loads each menu once.
    Ostrel::CMenuLoader::Load(&mMenus, "a.xml", &mSystems, false);
    // InA and Imported; b.xml has no menu of its own.
    EXPECT_EQ(mMenus.GetSize(), 2);
}

TEST_F(MenuLoaderTest, ReloadRebuildsTheSceneAndAMissingSceneFileLeavesTheMenuAsItWas)
{
    LoadTestMenus();
    CMenu* account = Menu("Account");
    ASSERT_NE(account, nullptr);
    auto* save = account->GetComponent<Ostrel::CComponentButton>(CStringId("ButtonSave"));
    ASSERT_NE(save, nullptr);
    // A state other than the initial one, set on the old scene, so that the checks below can tell
    // whether it is applied to the new one.
    save->SetSaveButtonState(Ostrel::CComponentButton::ESaveButtonState_Saving);
    auto* email = account->GetComponent<Ostrel::CComponentTextField>(CStringId("EmailField"));
    email->SetText("kept@example.org");
    // Kept for comparison: after the successful reload it must not be followed any more.
    CSceneObject* oldRoot = account->GetRoot();

    Ostrel::SMenuDefinition definition;
    ASSERT_TRUE(Ostrel::CMenuLoader::LoadBasicMenuSettingsByName("menus/test_menus.xml", CStringId("Account"),
                                                                 definition, &mLocator));
    Ostrel::SMenuDefinition missing = definition;
    // Just the scene's name changes, so the failure below comes from the missing scene file and
    // from nothing else in the definition.
    std::snprintf(missing.sceneFilename, sizeof(missing.sceneFilename), "menus/gone.xml");
    EXPECT_FALSE(Ostrel::ReloadMenu(account, missing, &mSystems, false));
    // A failed reload must not have taken the old scene down, since the menu goes on using it.
    EXPECT_EQ(account->GetRoot(), oldRoot);

    ASSERT_TRUE(Ostrel::ReloadMenu(account, definition, &mSystems, false));
    EXPECT_NE(account->GetRoot(), oldRoot);
    // The button is bound to the new scene and still saves.
    CSceneObject* object = save->GetSceneObject();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(account->GetRoot()->Find(CStringId("ButtonSave")), object);
    // The saving state shows the spinner and hides the text. Finding it on the new objects means
    // that the state was applied again after the binding.
    EXPECT_EQ(object->Find(Ostrel::SceneObjectNames::Spinner)->GetVisibility(), CSceneObject::EVisibility_Inherit);
    EXPECT_EQ(object->Find(Ostrel::SceneObjectNames::Text)->GetVisibility(), CSceneObject::EVisibility_Never);
    // The text field keeps its text in the new scene.
    EXPECT_STREQ(email->GetText(), "kept@example.org");
    // The widget inside the component must have moved as well; a pointer into the old scene would
    // compare unequal here.
    EXPECT_EQ(email->GetTextField()->GetTextObject(),
              account->GetRoot()->Find(CStringId("EmailField"))->Find(Ostrel::SceneObjectNames::TextField));
}
