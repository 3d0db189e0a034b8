/*
 * Loads small menus from XML, feeds their text fields, buttons and scroll areas with touches, keys
 * and frames, and compares the events they send and the state of their scene objects. One fixture
 * class serves the account menu's fields and buttons, the other the scrolling menu and its bar.
 * Components report to the shared flow object, which records each event as text; Take returns the
 * record and empties it, so a test calls it before a step to see that step's events alone. Scroll
 * areas need one Update before they have anything to measure or scroll.
 */
#include "MenuHost.h"

#include "Ostrel/MenuComponents.h"
#include "Ostrel/Names.h"
#include "Ostrel/Widgets/Scroller.h"
#include "Ostrel/Widgets/TextField.h"

#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneObjectText.h"

#include <string>
#include <vector>

using Ostrel::CComponentButton;
using Ostrel::CComponentScrollable;
using Ostrel::CComponentTextField;
using Events = std::vector<std::string>;
namespace Names = Ostrel::SceneObjectNames;

namespace
{
// A missing object counts as not shown, so a negative check also passes when the object is not
// there at all. Only the object's own visibility is read.
bool Shown(const CSceneObject* object)
{
    return object != nullptr && object->GetVisibility() != CSceneObject::EVisibility_Never;
}
} // namespace

// The text fields and buttons of the tests' account menu, typed into through the shell's keyboard.
class MenuComponentTextFieldTest : public COstrelMenuHost
{
public:
    void SetUp() override
    {
        COstrelMenuHost::SetUp();
        // A skip in the base class returns from the base's SetUp only, so this one has to stop by
        // itself before it touches menus that were not loaded.
        if (IsSkipped())
        {
            return;
        }
        // The tests' menu file, and one menu whose e-mail field keeps the focus.
        mFolder.Write("focus.xml", "<Menus><Menu name=\"Focus\" sceneFilename=\"menus/account_menu.xml\" "
                                   "layoutFilename=\"menus/account_menu_layout.xml\"><Components>"
                                   "<TextField sceneObject=\"EmailField\"><KeepFocus value=\"true\"/>"
                                   "<InputValidator type=\"emailValidator\"/></TextField></Components></Menu></Menus>");
        LoadTestMenus();
        Ostrel::CMenuLoader::Load(&mMenus, "focus.xml", &mSystems, false);
        // The lines below use both menus without a further check, so a menu that failed to load
        // has to end the setup here.
        ASSERT_NE(Menu("Account"), nullptr);
        ASSERT_NE(Menu("Focus"), nullptr);
        mRoot = Menu("Account")->GetRoot();
        mRoot->Update(true);
        Menu("Focus")->GetRoot()->Update(true);
        mEmail = Field("Account", "EmailField");
        mPassword = Field("Account", "PasswordField");
    }

    // The menu has to be loaded already, as its pointer is used unchecked. Both menus have a field
    // named EmailField, so the menu's name decides which one is returned.
    CComponentTextField* Field(const char* menu, const char* name)
    {
        return Menu(menu)->GetComponent<CComponentTextField>(CStringId(name));
    }
    // Taps the field's middle (the e-mail field sits at 320, 440; the password field at 320, 525).
    void Tap(CComponentTextField* field, float x, float y)
    {
        // The touches go straight to the field and not through the menu, so a position outside the
        // field reaches it too; the tests use that for a tap elsewhere.
        field->OnTouch(Touch(CAppTouch::EPhase_Began, x, y), &flow);
        field->OnTouch(Touch(CAppTouch::EPhase_Ended, x, y), &flow);
    }
    // Sends later Type and Key input to this field. It does not start editing, which takes a tap
    // or StartEditing, and a second call replaces the first target.
    void Focus(CComponentTextField* field)
    {
        mTarget = std::make_unique<CTextTargetOf<Ostrel::IMenuComponent>>(field);
        textTarget = mTarget.get();
    }

    CSceneObject* mRoot = nullptr;
    CComponentTextField* mEmail = nullptr;
    CComponentTextField* mPassword = nullptr;
    // Owns the adapter that textTarget points to, so it has to stay in place for as long as keys
    // are sent.
    std::unique_ptr<ITextTarget> mTarget;
};

TEST_F(MenuComponentTextFieldTest, TypingIntoTheFieldReportsEachChangeWithTheValidatorsVerdictAndItsMarks)
{
    Focus(mEmail);
    Tap(mEmail, 320, 440);
    EXPECT_TRUE(mEmail->IsInEditingState());
    EXPECT_TRUE(mEmail->IsKeyboardShown());
    EXPECT_TRUE(CSceneObjectAnimations::IsPlayingForChildren(mRoot, Ostrel::AnimationNames::OstrelOnShowKeyboard));
    // A second start does nothing.
    mEmail->StartEditing(&flow, true);
    Type("a@b");
    Type(".c");
    // Each Type call makes one change event. "a@b" still fails the e-mail validator and is marked
    // invalid; with ".c" it passes and the mark is gone. The single "started" entry shows that the
    // second start was ignored.
    EXPECT_EQ(flow.Take(), (Events{"started EmailField '' invalid", "changed EmailField 'a@b' invalid",
                                   "changed EmailField 'a@b.c'"}));
    EXPECT_TRUE(Shown(mRoot->Find(CStringId("EmailValid"))));
    EXPECT_FALSE(Shown(mRoot->Find(CStringId("EmailInvalid"))));
    EXPECT_STREQ(mEmail->GetTextField()->GetDisplayText(), "a@b.c");

    // Return submits: editing stops with the keyboard, then the submit.
    Key(EHostTextKey::Return);
    // The order matters to a receiver: the field has already left editing when the submit arrives.
    // The word "submitted" tells this stop from one caused by a tap or the back key.
    EXPECT_EQ(flow.Take(), (Events{"stopped EmailField 'a@b.c' submitted", "submit EmailField 'a@b.c'"}));
    EXPECT_FALSE(mEmail->IsInEditingState());
    EXPECT_FALSE(mEmail->IsKeyboardShown());
    // Stopping again sends nothing.
    mEmail->StopEditing(&flow, true, false);
    EXPECT_TRUE(flow.Take().empty());
}

TEST_F(MenuComponentTextFieldTest, AnInvalidSubmitSendsNothingAndKeepFocusSubmitsWithoutStopping)
{
    Focus(mEmail);
    mEmail->StartEditing(&flow, true);
    Type("nope");
    // Throws away the start and change events, so the next comparison sees only what Return
    // caused.
    flow.Take();
    Key(EHostTextKey::Return);
    EXPECT_TRUE(flow.Take().empty());
    // Text the validator refuses leaves the field as it was, still being edited, so the user can
    // go on correcting it.
    EXPECT_TRUE(mEmail->IsInEditingState());

    CComponentTextField* focused = Field("Focus", "EmailField");
    // Ends the first field's editing without a flow to report to, before the keyboard input moves
    // to the second field.
    mEmail->StopEditing(nullptr, true, false);
    Focus(focused);
    focused->StartEditing(&flow, true);
    Type("x@y.z");
    flow.Take();
    Key(EHostTextKey::Return);
    // No "stopped" entry comes before the submit, since KeepFocus leaves both the editing and the
    // keyboard on.
    EXPECT_EQ(flow.Take(), (Events{"submit EmailField 'x@y.z'"}));
    EXPECT_TRUE(focused->IsInEditingState());
    EXPECT_TRUE(focused->IsKeyboardShown());
}

TEST_F(MenuComponentTextFieldTest, ATapOutsideEndsEditingUnlessTheFieldKeepsTheFocus)
{
    Tap(mEmail, 320, 440);
    flow.Take();
    // Y 100 lies far above the field's middle at 440. The stop is reported with the empty, invalid
    // text but without "submitted".
    Tap(mEmail, 320, 100);
    EXPECT_EQ(flow.Take(), (Events{"stopped EmailField '' invalid"}));
    EXPECT_FALSE(mEmail->IsInEditingState());

    CComponentTextField* focused = Field("Focus", "EmailField");
    Tap(focused, 320, 440);
    flow.Take();
    Tap(focused, 320, 100);
    EXPECT_TRUE(flow.Take().empty());
    EXPECT_TRUE(focused->IsInEditingState());
    // While editing, the idle panel that takes the taps is hidden: a tap on the field ends editing too.
    Tap(mEmail, 320, 440);
    // The two identical taps have opposite effects: the first starts editing, the second ends it.
    EXPECT_TRUE(mEmail->IsInEditingState());
    Tap(mEmail, 320, 440);
    EXPECT_FALSE(mEmail->IsInEditingState());
    // The back key stops editing and is consumed; other keys are not.
    mEmail->StartEditing(&flow, true);
    // The return value says whether the field consumed the key; false leaves it to others.
    EXPECT_FALSE(mEmail->OnKey('a', true, &flow));
    EXPECT_TRUE(mEmail->OnKey(Ostrel::kBackKey, true, &flow));
    EXPECT_FALSE(mEmail->IsInEditingState());
}

TEST_F(MenuComponentTextFieldTest, APasswordIsEmptiedWhenItsMenuHidesAndDeleteTextOnFocusStartsEmpty)
{
    mEmail->SetText("kept@example.org");
    mPassword->SetText("secret12");
    // The display shows one star per character, eight for "secret12", while GetText still returns
    // the real text.
    EXPECT_STREQ(mPassword->GetTextField()->GetDisplayText(), "********");
    EXPECT_TRUE(flow.Take().empty()); // SetText sends nothing
    EXPECT_TRUE(mPassword->HasValidText());

    // Focusing the password field starts it empty.
    Focus(mPassword);
    Tap(mPassword, 320, 525);
    // The event already carries the empty text, so the old password is gone before the start is
    // reported.
    EXPECT_EQ(flow.Take(), (Events{"started PasswordField '' invalid"}));
    EXPECT_STREQ(mPassword->GetText(), "");
    Type("abcd");
    EXPECT_STREQ(mPassword->GetText(), "abcd");
    flow.Take();

    Menu("Account")->Hide(&flow);
    // Hiding stops the editing first, while the text is still there to report, and empties the
    // field afterwards. The e-mail field of the same menu keeps its text.
    EXPECT_EQ(flow.Take(), (Events{"stopped PasswordField 'abcd'"}));
    EXPECT_STREQ(mPassword->GetText(), "");
    EXPECT_STREQ(mEmail->GetText(), "kept@example.org");
}

TEST_F(MenuComponentTextFieldTest, TheSaveStatesSwapLabelSpinnerAndCheckmark)
{
    auto* button = Menu("Account")->GetComponent<CComponentButton>(CStringId("ButtonSave"));
    ASSERT_NE(button, nullptr);
    CSceneObject* object = button->GetSceneObject();
    CSceneObject* label = object->Find(Names::Text);
    CSceneObject* spinner = object->Find(Names::Spinner);
    CSceneObject* check = object->Find(Names::Checkmark);
    // The rows run on one button, so each state also has to undo the one before. Disabled keeps
    // the label visible but fully transparent, and Enabled has to bring its alpha back from 0 to
    // 1.
    const struct
    {
        CComponentButton::ESaveButtonState state;
        bool enabled, label, spinner, check;
        float alpha;
    } cases[] = {
        {CComponentButton::ESaveButtonState_Saving, false, false, true, false, 1.0f},
        {CComponentButton::ESaveButtonState_Saved, false, false, false, true, 1.0f},
        {CComponentButton::ESaveButtonState_Disabled, false, true, false, false, 0.0f},
        {CComponentButton::ESaveButtonState_Enabled, true, true, false, false, 1.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.state));
        button->SetSaveButtonState(c.state);
        EXPECT_EQ(button->IsEnabled(), c.enabled);
        EXPECT_EQ(Shown(label), c.label);
        EXPECT_EQ(Shown(spinner), c.spinner);
        EXPECT_EQ(Shown(check), c.check);
        // The alpha is compared only where the label is visible; in the other rows that column
        // says nothing.
        if (c.label)
        {
            EXPECT_FLOAT_EQ(label->GetComponent<CSceneObjectText>()->GetProperties().mColor.a, c.alpha);
        }
    }
    // The loop ended on Enabled. Going back to Saving starts the idle animation and also leaves
    // the button disabled for the touches below.
    button->SetSaveButtonState(CComponentButton::ESaveButtonState_Saving);
    EXPECT_TRUE(CSceneObjectAnimations::IsPlayingForChildren(object, Ostrel::AnimationNames::Idle));

    // A click sends the button's name; a disabled button takes no touch.
    auto* other = Menu("Account")->GetComponent<CComponentButton>(CStringId("ButtonContinue"));
    // The beginning of a touch returns 0 even on an enabled button; only the end inside it counts
    // as handled and sends the press.
    EXPECT_EQ(other->OnTouch(Touch(CAppTouch::EPhase_Began, 320, 720), &flow), 0);
    EXPECT_EQ(other->OnTouch(Touch(CAppTouch::EPhase_Ended, 320, 720), &flow), 1);
    EXPECT_EQ(button->OnTouch(Touch(CAppTouch::EPhase_Began, 320, 620), &flow), 0);
    EXPECT_EQ(button->OnTouch(Touch(CAppTouch::EPhase_Ended, 320, 620), &flow), 0);
    EXPECT_EQ(flow.Take(), (Events{"press ButtonContinue"}));
}

// The tests' scrolling menu: a 600 by 400 area over content 1000 units tall.
class MenuComponentScrollTest : public COstrelMenuHost
{
public:
    void SetUp() override
    {
        COstrelMenuHost::SetUp();
        if (IsSkipped())
        {
            return;
        }
        LoadTestMenus();
        ASSERT_NE(Menu("Scroll"), nullptr);
        mScroll = Menu("Scroll")->GetComponent<CComponentScrollable>(CStringId("ScrollContent"));
        mBar = Menu("Scroll")->GetComponent<Ostrel::CComponentScrollBar>(CStringId("ScrollBar"));
        ASSERT_NE(mScroll, nullptr);
        ASSERT_NE(mBar, nullptr);
    }
    // A finger that began at startY and was last reported at previousY.
    static CAppTouch Finger(int id, int phase, float x, float y, float startY, float previousY)
    {
        // Start and previous position are replaced so that a test can state a drag without
        // replaying each move. X is the same in all three, so the finger moves vertically only: y
        // 300 after previousY 400 is a move of -100.
        CAppTouch touch = Touch(phase, x, y, id);
        touch.mStartPosition = Math::CVector2f(x, startY);
        touch.mPreviousPosition = Math::CVector2f(x, previousY);
        return touch;
    }

    CComponentScrollable* mScroll = nullptr;
    Ostrel::CComponentScrollBar* mBar = nullptr;
};

TEST_F(MenuComponentScrollTest, TheAreaMeasuresItsContentWithoutHiddenAndExcludedObjects)
{
    mScroll->EnableScrolling(CComponentScrollable::EEnableScrolling_Disable);
    mScroll->EnableScrolling(CComponentScrollable::EEnableScrolling_Automatic);
    EXPECT_FALSE(mScroll->IsScrollingEnabled()); // no area before the first update: no change
    // The first update creates the scroll area, even with a frame time of zero. Before it,
    // switching the scrolling mode has nothing to act on.
    mScroll->Update(Frame(0.0f), &flow);
    ASSERT_NE(mScroll->GetScrollable(), nullptr);
    const Ostrel::SRect& view = mScroll->GetScrollable()->GetViewRect();
    const Ostrel::SRect& content = mScroll->GetScrollable()->GetContentRect();
    // The view is 400 units tall, from 200 to 600. The content starts at the same top and ends at
    // 200 + 1000 = 1200, so it overflows by 600 and automatic scrolling can turn on.
    EXPECT_FLOAT_EQ(view.min.y, 200.0f);
    EXPECT_FLOAT_EQ(view.max.y, 600.0f);
    EXPECT_FLOAT_EQ(content.min.y, 200.0f);
    EXPECT_FLOAT_EQ(content.max.y, 1200.0f);
    mScroll->EnableScrolling(CComponentScrollable::EEnableScrolling_Automatic);
    EXPECT_TRUE(mScroll->IsScrollingEnabled());
    mScroll->EnableScrolling(CComponentScrollable::EEnableScrolling_Disable);
    EXPECT_FALSE(mScroll->IsScrollingEnabled());
}

TEST_F(MenuComponentScrollTest, AutomaticScrollingNeedsOneWholeUnitOfOverflow)
{
    // The area is centred on y 400 with height 400 and so spans 200 to 600. The item hangs from y
    // 200 with height 400.5 and ends at 600.5, an overflow of half a unit.
    mFolder.Write("half.xml",
                  "<Scene><SceneObjects><SceneObject name=\"Half\">"
                  "<SceneObject name=\"Area\"><Translation x=\"320\" y=\"400\" z=\"0\"/><Sprite filename="
                  "\"ostrel-views/tex/ui/white.png\"><Pivot anchor=\"center\"/><Size width=\"600\" height=\"400\"/>"
                  "</Sprite></SceneObject><SceneObject name=\"Content\"><SceneObject name=\"Item\"><Translation x=\"320\" "
                  "y=\"200\" z=\"0\"/><Sprite filename=\"ostrel-views/tex/ui/white.png\"><Pivot anchor=\"top\"/>"
                  "<Size width=\"600\" height=\"400.5\"/></Sprite></SceneObject></SceneObject></SceneObject>"
                  "</SceneObjects></Scene>");
    mFolder.Write("half_menus.xml", "<Menus><Menu name=\"Half\" sceneFilename=\"half.xml\" "
                                    "layoutFilename=\"menus/plain_layout.xml\"><Components><Scrollable "
                                    "sceneObject=\"Content\"><ScrollArea sceneObject=\"Area\"/></Scrollable>"
                                    "</Components></Menu></Menus>");
    Ostrel::CMenuLoader::Load(&mMenus, "half_menus.xml", &mSystems, false);
    ASSERT_NE(Menu("Half"), nullptr);
    auto* half = Menu("Half")->GetComponent<CComponentScrollable>(CStringId("Content"));
    half->Update(Frame(0.0f), &flow);
    // Proves that the area exists, so that scrolling stays off because of the small overflow and
    // not because nothing has been measured yet.
    ASSERT_NE(half->GetScrollable(), nullptr);
    half->EnableScrolling(CComponentScrollable::EEnableScrolling_Automatic);
    EXPECT_FALSE(half->IsScrollingEnabled());
}

TEST_F(MenuComponentScrollTest, ADragScrollsTheContentAndASecondFingerIsIgnoredMeanwhile)
{
    mScroll->Update(Frame(0.0f), &flow);
    // The touch is tracked from its beginning but not claimed yet: 0 leaves it to other components
    // until it turns out to be a drag.
    EXPECT_EQ(mScroll->OnTouch(Finger(1, CAppTouch::EPhase_Began, 320, 500, 500, 500), &flow), 0);
    EXPECT_EQ(mScroll->GetTrackedTouch(), 1);
    // The first move beyond the threshold starts the drag, the next one scrolls.
    EXPECT_EQ(mScroll->OnTouch(Finger(1, CAppTouch::EPhase_Moved, 320, 400, 500, 500), &flow), 1);
    EXPECT_EQ(mScroll->OnTouch(Finger(1, CAppTouch::EPhase_Moved, 320, 300, 500, 400), &flow), 1);
    // The second finger moves far, but only the first one drags.
    EXPECT_EQ(mScroll->OnTouch(Finger(2, CAppTouch::EPhase_Moved, 320, 0, 500, 500), &flow), 0);
    EXPECT_EQ(mScroll->GetTrackedTouch(), 1);
    // The moves only feed the drag; the offset is read after a frame has been run.
    mScroll->Update(Frame(1.0f / 60.0f), &flow);
    const float y = mScroll->GetScrollOffset().y;
    // The range lies around -100, the length of the second move. If the first move counted too,
    // the offset would be near -200, and the second finger's 500 units would push it further
    // still.
    EXPECT_LT(y, -50.0f);
    EXPECT_GT(y, -150.0f);
    // The offset is applied as the content object's own translation, so the two have to agree
    // after an update.
    EXPECT_FLOAT_EQ(mScroll->GetContentObject()->GetTransformation().GetTranslation().y, y);
    mScroll->OnTouch(Finger(1, CAppTouch::EPhase_Ended, 320, 300, 500, 300), &flow);
    EXPECT_EQ(mScroll->GetTrackedTouch(), -1);

    // With scrolling off only a touch's end gets through.
    mScroll->EnableScrolling(CComponentScrollable::EEnableScrolling_Disable);
    EXPECT_EQ(mScroll->OnTouch(Finger(1, CAppTouch::EPhase_Began, 320, 500, 500, 500), &flow), 0);
    EXPECT_EQ(mScroll->GetTrackedTouch(), -1);
}

TEST_F(MenuComponentScrollTest, TheDraggerSitsAtTheEndsOfTheBarAndShrinksWhenPulledBeyond)
{
    CSceneObject* dragger = mBar->GetSceneObject()->Find(CStringId("Dragger"));
    ASSERT_NE(dragger, nullptr);
    const Math::CVector2f view(600, 400);
    const Math::CVector2f content(600, 1000);
    // The dragger's scale is the visible share, 400 / 1000 = 0.4, which is 240 units of a bar
    // running from -300 to 300. That leaves 360 units of travel for 600 units of scrolling: offset
    // -300 is half of it, so y is -300 + 180 = -120.
    const struct
    {
        float offset, y, scale;
    } cases[] = {
        {0.0f, -300.0f, 0.4f},                         // the start: at the top, the visible share long
        {-600.0f, 300.0f - 600.0f * 0.4f, 0.4f},       // the end
        {-300.0f, -300.0f + 0.5f * 360.0f, 0.4f},      // half way
        {50.0f, -300.0f, 0.35f},                       // pulled beyond the start: shorter
        {-650.0f, 60.0f + 50.0f / 1000.0f * 600.0f, 0.35f}, // beyond the end: shorter and pushed down
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.offset);
        mBar->Update(Math::CVector2f(0, c.offset), view, content);
        // Pulled 50 units too far, the dragger loses 50 / 1000 of its scale and shrinks to 0.35,
        // or 210 units. Beyond the end it also moves down by 30 to y 90, so its lower edge stays
        // at 90 + 210 = 300, the bottom of the bar.
        EXPECT_NEAR(dragger->GetTransformation().GetTranslation().y, c.y, 0.01f);
        EXPECT_NEAR(dragger->GetTransformation().GetScale().y, c.scale, 0.0001f);
    }
    // Content that does not overflow leaves the dragger alone.
    mBar->Update(Math::CVector2f(0, 0), view, Math::CVector2f(600, 300));
    // The 0.35 is left over from the table's last row, so this check depends on that row staying
    // last or keeping its scale.
    EXPECT_NEAR(dragger->GetTransformation().GetScale().y, 0.35f, 0.0001f);
    mBar->OnMenuHide(&flow);
    EXPECT_FALSE(Shown(mBar->GetSceneObject()));
}

TEST_F(MenuComponentScrollTest, AComponentWithoutItsObjectKeepsItsBoundNameAndDoesNothing)
{
    mFolder.Write("missing.xml", "<Menus><Menu name=\"Missing\" sceneFilename=\"menus/scroll_menu.xml\" "
                                 "layoutFilename=\"menus/plain_layout.xml\"><Components>"
                                 "<Button sceneObject=\"Gone\"/><TextField sceneObject=\"Gone2\"/>"
                                 "<Scrollable sceneObject=\"Gone3\"/><ScrollBar sceneObject=\"Gone4\"/>"
                                 "<AvatarBar sceneObject=\"Gone5\"/><AvatarCarousel sceneObject=\"Gone6\"/>"
                                 "<UserInfo sceneObject=\"Gone7\"/></Components></Menu></Menus>");
    Ostrel::CMenuLoader::Load(&mMenus, "missing.xml", &mSystems, false);
    Ostrel::CMenu* menu = Menu("Missing");
    ASSERT_NE(menu, nullptr);
    // All seven components are created although their scene objects do not exist; the bound name
    // is enough to find them again.
    ASSERT_EQ(menu->GetComponents().GetSize(), 7);
    EXPECT_NE(menu->GetComponent(CStringId("Gone")), nullptr);
    EXPECT_NE(menu->GetComponent(CStringId("Gone7")), nullptr);
    // Runs each component through showing, a frame, a touch, text input, a resize, a scene reload
    // and hiding, since any of these could reach for the object that is not there.
    for (Ostrel::IMenuComponent* component : menu->GetComponents())
    {
        component->OnMenuShow(&flow);
        component->Show();
        component->Update(Frame(0.1f), &flow);
        EXPECT_EQ(component->OnTouch(Touch(CAppTouch::EPhase_Began, 10, 10), &flow), 0);
        component->OnTextChanged("x", &flow);
        component->OnTextSubmit(&flow);
        component->OnScreenSizeChanged(Math::CVector2i(640, 960), Math::CVector2i(640, 960));
        component->OnSceneReload(menu->GetResources(), menu->GetRoot());
        component->Hide();
        component->OnMenuHide(&flow);
    }
    // The setters of the single types are not part of the common interface, so the loop above does
    // not reach them.
    menu->GetComponent<CComponentButton>(CStringId("Gone"))->SetSaveButtonState(CComponentButton::ESaveButtonState_Saving);
    menu->GetComponent<CComponentTextField>(CStringId("Gone2"))->SetText("x");
    // From here the fixture's bar pointer refers to the bar without an object, no longer to the
    // one of the scrolling menu.
    mBar = menu->GetComponent<Ostrel::CComponentScrollBar>(CStringId("Gone4"));
    // Content of 2 over a view of 1 does overflow, so the bar cannot stop early as it does for
    // content that fits.
    mBar->Update(Math::CVector2f(0, 0), Math::CVector2f(1, 1), Math::CVector2f(2, 2));
    EXPECT_TRUE(flow.Take().empty());
}
