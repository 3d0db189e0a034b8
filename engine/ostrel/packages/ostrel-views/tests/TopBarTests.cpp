/*
 * Drives the top bar, the menu transitions and the marker slides against real scene data, and
 * checks flags, visibility, running clips and, at the end, a drawn frame. The fixtures build on
 * COstrelScreen, whose mViews supplies the localization and the animation system shared by the
 * scene and the bar. Animation time moves on when a test steps or draws, and the bar acts on a
 * finished fade in its own Update, which therefore has to follow the animation update. Animated
 * changes are checked in two stages, first the pending state and then the settled one, while
 * immediate changes are mostly checked with no step between.
 */
#include "OstrelScreen.h"
#include "TouchScript.h"

#include "Ostrel/Names.h"
#include "Ostrel/SceneObjectUtil.h"
#include "Ostrel/Systems.h"
#include "Ostrel/TopBar.h"

#include "core/CMultiPathFileLocator.h"
#include "core/CSceneObjectAnimation.h"
#include "core/CSceneObjectAnimationData.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneObjectLayouts.h"
#include "core/CSceneObjectLayoutsLoader.h"
#include "core/CSceneObjectText.h"
#include "core/CSceneObjectUtil.h"
#include "core/CLocalizationParameters.h"
#include "core/CLocalizationSystem.h"
#include "testsupport/CTempFolder.h"

#include <string>

namespace Names = Ostrel::SceneObjectNames;
namespace Anims = Ostrel::AnimationNames;
namespace Keys = Ostrel::TextKeys;
using Bar = Ostrel::COstrelTopBar;

namespace
{
// Gives an empty string for a null object, for an object without a text component and for a
// component with no printed text, so callers can compare the result without checking each case
// first.
std::string Printed(const CSceneObject* object)
{
    const CSceneObjectText* text = object != nullptr ? object->GetComponent<CSceneObjectText>() : nullptr;
    return text != nullptr && text->GetPrintedText() != nullptr ? text->GetPrintedText() : "";
}

bool Plays(CSceneObject* object, const CStringId& name)
{
    return CSceneObjectAnimations::IsPlayingForChildren(object, name);
}
} // namespace

// Loads the whole root scene for each test and puts a bar on its header, so the elements start in
// the state the scene file gives them.
class OstrelTopBarTest : public COstrelScreen
{
protected:
    void SetUp() override
    {
        // The base goes first because Load and mViews are used right after it.
        COstrelScreen::SetUp();
        mRoot = std::make_unique<CSceneObject>();
        ASSERT_NE(Load("ostrel-views/scenes/root.xml", mRoot.get()), nullptr);
        mHeader = mRoot->Find(Names::HeaderView);
        // A fatal failure here ends SetUp before the bar is built on a null header, and the test
        // body is then skipped.
        ASSERT_NE(mHeader, nullptr);
        mBar = std::make_unique<Bar>(mViews->GetLocalization(), mHeader, mViews->GetAnimationSystem(), nullptr);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the bar's elements point at objects in the scene, and the bar
        // was built with systems taken from mViews, so it goes before both.
        mBar.reset();
        mRoot.reset();
        COstrelScreen::TearDown();
    }
    // Runs one frame by hand. The animation system first advances the clips, then writes their
    // values into the scene, and the bar looks last, so a fade that ends within this step is acted
    // on in the same step. A step of 0 gives the bar another look without moving time.
    void Step(float seconds)
    {
        mViews->GetAnimationSystem()->Update(seconds);
        mViews->GetAnimationSystem()->Apply(mRoot.get());
        mBar->Update();
    }
    const Bar::SElement& E(Bar::EElement e) const { return mBar->GetElement(e); }
    // Looks the key up in the same localization the bar was built with, so the expectations hold
    // whatever the wording of the loaded language is.
    std::string Text(const CStringId& key) const
    {
        CVector<char> out;
        mViews->GetLocalization()->GetString(out, key, CLocalizationParameters());
        return out.IsEmpty() ? "" : std::string(out.GetData());
    }

    // Owns the scene. It is declared before mBar, so the bar would also be destroyed first if the
    // members were left to their destructors.
    std::unique_ptr<CSceneObject> mRoot;
    // Points into the tree owned by mRoot and is valid as long as that tree is.
    CSceneObject* mHeader = nullptr;
    std::unique_ptr<Bar> mBar;
};

TEST_F(OstrelTopBarTest, BackToCancelFadesTheArrowAndItsLabelOutBeforeTheArrowlessLabelFadesIn)
{
    // The scene shows the logo and the close label; the left side starts hidden.
    EXPECT_TRUE(E(Bar::EElement_VelkLogo).visible);
    EXPECT_FALSE(E(Bar::EElement_BackArrow).visible);
    // An immediate change needs no step: the flags, the visibility and the printed text are
    // checked straight after the call.
    mBar->SetLeftButtonText(Keys::ostrel_button_back, Bar::EButtonType_BackArrow, Bar::ETransitionType_Immediate);
    EXPECT_TRUE(E(Bar::EElement_BackArrow).visible);
    EXPECT_TRUE(E(Bar::EElement_LeftText).visible);
    EXPECT_FALSE(E(Bar::EElement_LeftTextArrowless).visible);
    EXPECT_EQ(Printed(E(Bar::EElement_LeftText).object), Text(Keys::ostrel_button_back));

    // Going from the arrow style to the arrowless one swaps elements, not just text: the arrow and
    // its label have to leave before the other label may come.
    mBar->SetLeftButtonText(Keys::ostrel_button_cancel, Bar::EButtonType_Arrowless, Bar::ETransitionType_Animated);
    CSceneObject* arrow = E(Bar::EElement_BackArrow).object;
    CSceneObject* label = E(Bar::EElement_LeftText).object;
    CSceneObject* arrowless = E(Bar::EElement_LeftTextArrowless).object;
    EXPECT_TRUE(Ostrel::CTransitions::IsFadingOut(arrow));
    EXPECT_TRUE(Ostrel::CTransitions::IsFadingOut(label));
    // The incoming element records which element it waits for. The arrow stands for the pair here,
    // as its label fades out at the same time.
    EXPECT_EQ(E(Bar::EElement_LeftTextArrowless).waitFor, Bar::EElement_BackArrow);

    Step(0.05f); // the arrow still fades: the arrowless label waits
    EXPECT_FALSE(E(Bar::EElement_LeftTextArrowless).visible);
    // The flag and the scene object are checked separately, since the flag alone would not show
    // that the label is really hidden in the scene.
    EXPECT_EQ(arrowless->GetVisibility(), CSceneObject::EVisibility_Never);
    EXPECT_TRUE(E(Bar::EElement_BackArrow).visible);

    Step(1.0f); // faded: the arrow goes, the arrowless label comes with the new text
    EXPECT_FALSE(E(Bar::EElement_BackArrow).visible);
    EXPECT_EQ(arrow->GetVisibility(), CSceneObject::EVisibility_Never);
    EXPECT_EQ(label->GetVisibility(), CSceneObject::EVisibility_Never);
    EXPECT_TRUE(E(Bar::EElement_LeftTextArrowless).visible);
    // A shown element gets Inherit, so whether it can be seen still depends on its parents; a
    // hidden one gets Never.
    EXPECT_EQ(arrowless->GetVisibility(), CSceneObject::EVisibility_Inherit);
    // The fade-in was started by the bar's Update at the end of the step, after the animations had
    // advanced, so it is still playing here although a whole second was passed in.
    EXPECT_TRUE(Plays(arrowless, Anims::OstrelOnFadeIn));
    EXPECT_EQ(E(Bar::EElement_LeftTextArrowless).text, Keys::ostrel_button_cancel);
    EXPECT_EQ(Printed(arrowless), Text(Keys::ostrel_button_cancel));
}

TEST_F(OstrelTopBarTest, TwoLeftButtonChangesInOneFrameCompleteTheFirstAtOnce)
{
    mBar->SetLeftButtonText(Keys::ostrel_button_back, Bar::EButtonType_BackArrow, Bar::ETransitionType_Immediate);
    // This change is left pending on purpose: no step follows, so the arrow has not faded when the
    // next call arrives.
    mBar->SetLeftButtonText(Keys::ostrel_button_cancel, Bar::EButtonType_Arrowless, Bar::ETransitionType_Animated);
    // A new request while one is pending finishes the pending one first and then starts its own.
    // Traced: back is shown, cancel is requested and completed at once, and back is requested
    // again, so the arrowless label is now the one that leaves.
    mBar->SetLeftButtonText(Keys::ostrel_button_back, Bar::EButtonType_BackArrow, Bar::ETransitionType_Animated);
    // The first change is done: the arrowless label shows the cancel text and now fades out, the
    // arrow and its label wait for it.
    const Bar::SElement& arrowless = E(Bar::EElement_LeftTextArrowless);
    // The field visible is the present state and nextVisible the one being moved to; true and
    // false together mean the element is on its way out.
    EXPECT_TRUE(arrowless.visible);
    EXPECT_FALSE(arrowless.nextVisible);
    EXPECT_EQ(arrowless.text, Keys::ostrel_button_cancel);
    EXPECT_EQ(Printed(arrowless.object), Text(Keys::ostrel_button_cancel));
    EXPECT_FALSE(E(Bar::EElement_BackArrow).visible);
    EXPECT_TRUE(E(Bar::EElement_BackArrow).nextVisible);
    EXPECT_EQ(E(Bar::EElement_BackArrow).waitFor, Bar::EElement_LeftTextArrowless);
    // The new key is held in nextText while the label waits.
    EXPECT_EQ(E(Bar::EElement_LeftText).nextText, Keys::ostrel_button_back);
    // Long enough for the arrowless label's fade to end, after which the bar can bring in the
    // arrow and its label.
    Step(1.0f);
    // A further look by the bar with no time passing; the checks below are about the state after
    // both updates.
    Step(0.0f);
    EXPECT_TRUE(E(Bar::EElement_BackArrow).visible);
    EXPECT_TRUE(E(Bar::EElement_LeftText).visible);
    EXPECT_FALSE(E(Bar::EElement_LeftTextArrowless).visible);
    EXPECT_EQ(Printed(E(Bar::EElement_LeftText).object), Text(Keys::ostrel_button_back));
}

TEST_F(OstrelTopBarTest, TitleLogoBottomLineAndSettingsApplyInOrder)
{
    // The title and the logo take turns in the header, so showing one sends the other out, and the
    // title waits until the logo has faded.
    mBar->ShowTitleText(Keys::ostrel_settings, Bar::ETransitionType_Animated);
    EXPECT_TRUE(Ostrel::CTransitions::IsFadingOut(E(Bar::EElement_VelkLogo).object));
    EXPECT_EQ(E(Bar::EElement_HeaderTitleText).waitFor, Bar::EElement_VelkLogo);
    Step(1.0f);
    EXPECT_TRUE(E(Bar::EElement_HeaderTitleText).visible);
    EXPECT_FALSE(E(Bar::EElement_VelkLogo).visible);
    EXPECT_EQ(Printed(E(Bar::EElement_HeaderTitleText).object), Text(Keys::ostrel_settings));

    // This comes right after the title has appeared, so it also covers an immediate swap that cuts
    // into an animated one: the title has to be hidden without a step.
    mBar->ShowVelkLogo(Bar::ETransitionType_Immediate);
    EXPECT_TRUE(E(Bar::EElement_VelkLogo).visible);
    EXPECT_EQ(E(Bar::EElement_HeaderTitleText).object->GetVisibility(), CSceneObject::EVisibility_Never);

    // Fields not set here keep their defaults. The right button is one of them, and its label is
    // expected to show the close text below.
    Ostrel::STopBarSettings settings;
    settings.showLogo = false;
    settings.titleKey = Keys::ostrel_landscape_enter_email;
    settings.leftButtonMode = Ostrel::STopBarSettings::ETopBarLeftButtonMode_Hide;
    settings.showBottomLine = false;
    settings.enabled = false;
    Ostrel::ApplyTopBarSettings(mBar.get(), settings, Bar::ETransitionType_Immediate);
    EXPECT_TRUE(E(Bar::EElement_HeaderTitleText).visible);
    EXPECT_EQ(E(Bar::EElement_HeaderTitleText).text, Keys::ostrel_landscape_enter_email);
    EXPECT_EQ(E(Bar::EElement_RightText).text, Keys::ostrel_button_close);
    // The target state is checked for the left label and the bottom line, since an element that is
    // leaving may still be visible at this point.
    EXPECT_FALSE(E(Bar::EElement_LeftTextArrowless).nextVisible);
    EXPECT_FALSE(E(Bar::EElement_HeaderBottomLine).nextVisible);
    // The bottom line fades even though the settings were applied as immediate, which is why its
    // object is checked for Never after another step and not here.
    EXPECT_TRUE(Ostrel::CTransitions::IsFadingOut(E(Bar::EElement_HeaderBottomLine).object));
    // Guards the next line, which dereferences the button.
    ASSERT_NE(mBar->GetButtons().GetButton(Ostrel::ButtonIds::LeftButton), nullptr);
    EXPECT_FALSE(mBar->GetButtons().GetButton(Ostrel::ButtonIds::LeftButton)->GetLogic().IsEnabled());
    Step(1.0f);
    EXPECT_EQ(E(Bar::EElement_HeaderBottomLine).object->GetVisibility(), CSceneObject::EVisibility_Never);
}

TEST_F(OstrelTopBarTest, TheRightButtonReportsOnReleaseInsideOnly)
{
    // The scene is updated before the bounds are read, so that they reflect where the objects are
    // now placed.
    mRoot->Update(false);
    CSceneObject* right = mRoot->Find(Ostrel::ButtonIds::RightButton);
    ASSERT_NE(right, nullptr);
    const CAABB3D bound = CSceneObjectUtil::GetWorldBoundRecursive(right);
    // The centre of the bound is used, so the point stays on the button if the layout moves it or
    // changes its size.
    const float x = (bound.min.x + bound.max.x) / 2.0f;
    const float y = (bound.min.y + bound.max.y) / 2.0f;
    CTouchScript finger;
    // Pressing reports nothing yet; the result comes with the release.
    EXPECT_EQ(mBar->OnTouch(finger.Next(CAppTouch::EPhase_Began, x, y)), Bar::ETouchResult_None);
    // Two units from the centre is still inside the button, so a small slip of the finger must not
    // cancel the press.
    EXPECT_EQ(mBar->OnTouch(finger.Next(CAppTouch::EPhase_Moved, x + 2, y)), Bar::ETouchResult_None);
    EXPECT_EQ(mBar->OnTouch(finger.Next(CAppTouch::EPhase_Ended, x + 2, y)), Bar::ETouchResult_Right);
    // Released outside: nothing.
    EXPECT_EQ(mBar->OnTouch(finger.Next(CAppTouch::EPhase_Began, x, y)), Bar::ETouchResult_None);
    // The press began on the button, but the release point lies off it, and the release decides.
    EXPECT_EQ(mBar->OnTouch(finger.Next(CAppTouch::EPhase_Ended, 5, 900)), Bar::ETouchResult_None);
    // The left button reports 1; disabled buttons report nothing.
    mBar->SetLeftButtonText(Keys::ostrel_button_back, Bar::EButtonType_BackArrow, Bar::ETransitionType_Immediate);
    // The left label has just changed, so the scene is updated again before its bound is read.
    mRoot->Update(false);
    const CAABB3D left = CSceneObjectUtil::GetWorldBoundRecursive(mRoot->Find(Ostrel::ButtonIds::LeftButton));
    // Just x is worked out anew; y is carried over from the right button, which relies on both
    // buttons lying on the same row.
    const float lx = (left.min.x + left.max.x) / 2.0f;
    EXPECT_EQ(mBar->OnTouch(finger.Next(CAppTouch::EPhase_Began, lx, y)), Bar::ETouchResult_None);
    EXPECT_EQ(mBar->OnTouch(finger.Next(CAppTouch::EPhase_Ended, lx, y)), Bar::ETouchResult_Left);
    mBar->EnableButtons(false);
    // The same point that gave Right above, so the missing result can be put down to the disabled
    // buttons and not to the position.
    EXPECT_EQ(mBar->OnTouch(finger.Next(CAppTouch::EPhase_Began, x, y)), Bar::ETouchResult_None);
    EXPECT_EQ(mBar->OnTouch(finger.Next(CAppTouch::EPhase_Ended, x, y)), Bar::ETouchResult_None);
}

TEST_F(OstrelTopBarTest, TheBottomLineSlidesBetweenItsMarkers)
{
    // The distance between the markers depends on the layout, so the bar is told the screen size
    // before its clips are read.
    mBar->OnScreenSizeChanged(Math::CVector2i(640, 960));
    CSceneObject* line = E(Bar::EElement_HeaderBottomLine).object;
    CSceneObjectAnimations* animations = line->GetComponent<CSceneObjectAnimations>();
    ASSERT_NE(animations, nullptr);
    CSceneObjectAnimation* up = animations->GetAnimation(Anims::HeaderLineScrollUp);
    ASSERT_NE(up, nullptr);
    // The clip holds an offset from the line's resting place, not a position: 80 - 95 = -15 once
    // the line has moved all the way up.
    const Math::CVector3f end = up->GetAnimationData()->mTranslation.GetValue(0.3f);
    EXPECT_FLOAT_EQ(end.y, -15.0f); // from y 95 to y 80
    // The way back has to start at the offset where the way up ends, or the line would jump when
    // the direction changes.
    const Math::CVector3f back = animations->GetAnimation(Anims::HeaderLineScrollDown)->GetAnimationData()->mTranslation.GetValue(0.0f);
    EXPECT_FLOAT_EQ(back.y, -15.0f);
}

// ---- Transitions and dynamic animations ----

class OstrelTransitionsTest : public COstrelScreen
{
protected:
    // An object playing nothing, with the clips of the names given.
    CSceneObject* Node(CSceneObject* parent, std::initializer_list<CStringId> animations)
    {
        // The list owns the nodes and the parent just links to them, so the pointer returned stays
        // valid until the fixture is destroyed, even when the vector grows.
        mNodes.push_back(std::make_unique<CSceneObject>());
        CSceneObject* node = mNodes.back().get();
        if (parent != nullptr)
        {
            parent->AddSceneObject(node);
        }
        for (const CStringId& name : animations)
        {
            // An id does not give its text back, so the table is searched for the entry with that
            // id, and its name with the prefix "ostrel_" makes the clip's resource name. An id
            // that is not in the table adds nothing.
            for (const Ostrel::SNamedId& entry : Ostrel::AnimationNames::kAll)
            {
                if (entry.id == name)
                {
                    CSceneObjectAnimation* animation = mViews->GetAnimationSystem()->AddAnimationToObject(
                        node, name, CStringId((std::string("ostrel_") + entry.name).c_str()));
                    if (animation != nullptr)
                    {
                        // Keeps a freshly added clip from counting as playing, so a later check
                        // that finds it playing can be put down to the transition under test.
                        animation->GetAnimation().SetLoopCount(0);
                    }
                }
            }
        }
        return node;
    }
    // Unlinks the nodes from last to first before the vector destroys them. A child is always
    // created after its parent, so it leaves the parent while both still exist, and no node is
    // destroyed with a link to another.
    ~OstrelTransitionsTest() override
    {
        for (auto it = mNodes.rbegin(); it != mNodes.rend(); ++it)
        {
            (*it)->RemoveFromParent();
        }
    }
    std::vector<std::unique_ptr<CSceneObject>> mNodes;
};

// Covers how the file becomes rows: one row for each E, in file order, carrying the two animations
// of the G around it.
TEST_F(OstrelTransitionsTest, TheTableIsReadInFileOrderAndTheCommittedFileLoads)
{
    TestSupport::CTempFolder folder("ostrel_transitions");
    folder.Write("ostrel-views/menus/transitions.xml", R"(<T>
  <G oldAnim="OstrelOnDisappearToLeft" newAnim="OstrelOnAppearFromRight">
    <E oldMenu="A" newMenu="B"/>
    <E oldMenu="*"/>
  </G>
  <G newAnim="OstrelOnAppear"/>
  <G oldAnim="OstrelOnDisappear" newAnim="OstrelOnAppear"><E oldMenu="*" newMenu="*"/></G>
</T>)");
    CMultiPathFileLocator locator;
    locator.AddPath(folder.Path().c_str());
    const Ostrel::CTransitions transitions(&locator);
    const auto& table = transitions.GetTransitions();
    // The first group gives two rows, the second has no E and gives none, and the last gives one:
    // 2 + 0 + 1 = 3.
    ASSERT_EQ(table.GetSize(), 3);
    EXPECT_EQ(table[0].oldMenu, CStringId("A"));
    EXPECT_EQ(table[0].newAnim, Anims::OstrelOnAppearFromRight);
    // This row comes from the entry written with a star and without newMenu: the star has an id of
    // its own, while the absent attribute leaves the default id, which is not the same as a star.
    EXPECT_EQ(table[1].oldMenu, CStringId(0x4DDEAD07u));
    EXPECT_EQ(table[1].newMenu, CStringId());
    EXPECT_EQ(table[2].oldAnim, Anims::OstrelOnDisappear);

    // With no path to search there is no file, and the result is an empty table.
    CMultiPathFileLocator empty;
    EXPECT_EQ(Ostrel::CTransitions(&empty).GetTransitions().GetSize(), 0);
    const Ostrel::CTransitions shipped(&mLocator);
    EXPECT_GT(shipped.GetTransitions().GetSize(), 0);
    // The catch-all row has to stay last in the shipped file: the first match wins, so a row
    // placed after it could not be reached.
    EXPECT_EQ(shipped.GetTransitions()[shipped.GetTransitions().GetSize() - 1].oldMenu, Ostrel::CTransitions::kAnyMenu);
}

TEST_F(OstrelTransitionsTest, TheStarEntryPlaysForEveryChangeBetweenMenusAndTheFirstMatchWins)
{
    TestSupport::CTempFolder folder("ostrel_transitions_star");
    // The rows go from the narrowest to the widest, and a change from A to B fits all three, so
    // the order alone decides.
    folder.Write("ostrel-views/menus/transitions.xml", R"(<T>
  <G oldAnim="OstrelOnDisappearToLeft" newAnim="OstrelOnAppearFromRight"><E oldMenu="A" newMenu="B"/></G>
  <G oldAnim="OstrelOnDisappearToRight" newAnim="OstrelOnAppearFromLeft"><E oldMenu="A" newMenu="*"/></G>
  <G oldAnim="OstrelOnDisappear" newAnim="OstrelOnAppear"><E oldMenu="*" newMenu="*"/></G>
</T>)");
    CMultiPathFileLocator locator;
    locator.AddPath(folder.Path().c_str());
    const Ostrel::CTransitions transitions(&locator);
    const CStringId a("A"), b("B"), c("C");
    // Every node gets every clip, so a wrongly chosen animation would really play and be noticed,
    // and would not stay silent for lack of a clip.
    const std::initializer_list<CStringId> all = {
        Anims::OstrelOnAppear,           Anims::OstrelOnDisappear,      Anims::OstrelOnAppearFromRight,
        Anims::OstrelOnDisappearToLeft,  Anims::OstrelOnAppearFromLeft, Anims::OstrelOnDisappearToRight,
        Anims::OstrelViewsAppear,        Anims::OstrelViewsDisappear};
    CSceneObject* views = Node(nullptr, all);
    CSceneObject* oldRoot = Node(views, all);
    CSceneObject* newRoot = Node(views, all);
    // Stops what the previous trigger started on all three nodes; otherwise a clip left running
    // could satisfy or spoil the next checks.
    auto reset = [&] {
        for (CSceneObject* node : {views, oldRoot, newRoot})
        {
            CSceneObjectAnimations::StopAllForChildren(node, 0.0f);
        }
    };

    transitions.TriggerTransitionAnimations(a, b, oldRoot, newRoot, views);
    EXPECT_TRUE(Plays(newRoot, Anims::OstrelOnAppearFromRight));
    EXPECT_TRUE(Plays(oldRoot, Anims::OstrelOnDisappearToLeft));
    EXPECT_FALSE(Plays(oldRoot, Anims::OstrelOnDisappearToRight));
    reset();
    // From A to C: the first row wants B as the new menu and is passed over, the second takes any
    // new menu and wins before the last is reached.
    transitions.TriggerTransitionAnimations(a, c, oldRoot, newRoot, views);
    EXPECT_TRUE(Plays(newRoot, Anims::OstrelOnAppearFromLeft));
    EXPECT_FALSE(Plays(newRoot, Anims::OstrelOnAppear));
    reset();
    // From C to B: the first two rows both want A as the old menu, so just the last one fits.
    transitions.TriggerTransitionAnimations(c, b, oldRoot, newRoot, views);
    EXPECT_TRUE(Plays(newRoot, Anims::OstrelOnAppear));
    EXPECT_TRUE(Plays(oldRoot, Anims::OstrelOnDisappear));
    EXPECT_TRUE(Ostrel::CTransitions::IsDisappearing(oldRoot));
    EXPECT_TRUE(Ostrel::CTransitions::IsAppearing(newRoot));
    reset();

    // The first menu shown and the closing of the screens use the views' own animations.
    transitions.TriggerTransitionAnimations(CStringId(), a, nullptr, newRoot, views);
    EXPECT_TRUE(Plays(views, Anims::OstrelViewsAppear));
    EXPECT_FALSE(Plays(newRoot, Anims::OstrelOnAppear));
    reset();
    transitions.TriggerTransitionAnimations(a, CStringId(), oldRoot, nullptr, views);
    EXPECT_TRUE(Plays(views, Anims::OstrelViewsDisappear));
    EXPECT_FALSE(Plays(oldRoot, Anims::OstrelOnDisappear));
    // A menu root disappears while its parent plays the views' disappear.
    EXPECT_TRUE(Ostrel::CTransitions::IsDisappearing(newRoot));
    // The views node itself is playing the clip, yet it does not count as disappearing; that clip
    // counts for the menu roots below it.
    EXPECT_FALSE(Ostrel::CTransitions::IsDisappearing(views));
}

TEST_F(OstrelTransitionsTest, KeyboardAndImmediateFadesPlayTheirNames)
{
    // The root has no clips of its own, so the calls have to reach the nodes below it.
    CSceneObject* root = Node(nullptr, {});
    CSceneObject* form = Node(root, {Anims::OstrelOnShowKeyboard, Anims::OstrelOnHideKeyboard});
    CSceneObject* landscape = Node(root, {Anims::OstrelOnShowKeyboardLandscape});
    CSceneObject* portrait = Node(root, {Anims::OstrelOnShowKeyboardPortrait, Anims::OstrelOnHideKeyboardPortrait});
    // 1024 by 768 is wider than tall, so the landscape name plays along with the one that has no
    // orientation, and the portrait one stays still.
    Ostrel::CTransitions::ShowKeyboard(root, Math::CVector2i(1024, 768));
    EXPECT_TRUE(Plays(form, Anims::OstrelOnShowKeyboard));
    EXPECT_TRUE(Plays(landscape, Anims::OstrelOnShowKeyboardLandscape));
    EXPECT_FALSE(Plays(portrait, Anims::OstrelOnShowKeyboardPortrait));
    // 768 by 1024 is taller than wide, so now the portrait name goes with the plain one.
    Ostrel::CTransitions::HideKeyboard(root, Math::CVector2i(768, 1024));
    EXPECT_TRUE(Plays(form, Anims::OstrelOnHideKeyboard));
    EXPECT_TRUE(Plays(portrait, Anims::OstrelOnHideKeyboardPortrait));

    CSceneObject* child = Node(root, {Anims::OstrelOnFadeIn});
    // An immediate fade still goes through the clip but puts it at its end, so the time equals the
    // length and the object has its final look without a step.
    Ostrel::CTransitions::FadeInImmediate(root);
    CSceneObjectAnimation* fade = child->GetComponent<CSceneObjectAnimations>()->GetAnimation(Anims::OstrelOnFadeIn);
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->GetAnimation().GetTime(), fade->GetAnimation().GetLength());
}

TEST_F(OstrelTransitionsTest, ADynamicAnimationSlidesBetweenItsMarkersAndAMissingMarkerLeavesTheTargetAlone)
{
    CSceneObject* root = Node(nullptr, {});
    CSceneObject* target = Node(root, {});
    CSceneObject* from = Node(root, {});
    target->SetName(CStringId("Target"));
    from->SetName(CStringId("From"));
    // Set away from the origin, so that the checks can tell the distance between the markers from
    // the position of the second one.
    from->GetTransformation().SetTranslation(Math::CVector3f(10, 40, 0));
    Ostrel::SMenuDynamicAnimationData data;
    data.target = CStringId("Target");
    data.from = CStringId("From");
    data.to = CStringId("To");
    data.forward = CStringId("SlideIn");
    data.backward = CStringId("SlideOut");
    data.duration = 0.5f;
    const Ostrel::CMenuDynamicAnimation slide(data);
    // The marker named To does not exist yet. The update has to give up before touching the
    // target, which does not even get an animations component.
    slide.Update(root, mViews->GetAnimationSystem());
    EXPECT_EQ(target->GetComponent<CSceneObjectAnimations>(), nullptr);

    CSceneObject* to = Node(root, {});
    to->SetName(CStringId("To"));
    to->GetTransformation().SetTranslation(Math::CVector3f(10, 140, 5));
    // The same object works once the marker is there, so a slide can be set up before its scene is
    // complete and updated again later.
    slide.Update(root, mViews->GetAnimationSystem());
    CSceneObjectAnimations* animations = target->GetComponent<CSceneObjectAnimations>();
    ASSERT_NE(animations, nullptr);
    CSceneObjectAnimation* in = animations->GetAnimation(CStringId("SlideIn"));
    CSceneObjectAnimation* out = animations->GetAnimation(CStringId("SlideOut"));
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    // The offset is the second marker minus the first: (10, 140, 5) - (10, 40, 0) = (0, 100, 5),
    // reached at the full duration of 0.5.
    EXPECT_EQ(in->GetAnimationData()->mTranslation.GetValue(0.5f), Math::CVector3f(0, 100, 5));
    // The backward clip mirrors the forward one: it starts at the full offset and ends at zero,
    // the target's resting place.
    EXPECT_EQ(out->GetAnimationData()->mTranslation.GetValue(0.0f), Math::CVector3f(0, 100, 5));
    EXPECT_EQ(out->GetAnimationData()->mTranslation.GetValue(0.5f), Math::CVector3f(0, 0, 0));

    // The layout moved the marker: the same animation gets the new distance.
    to->GetTransformation().SetTranslation(Math::CVector3f(10, 90, 0));
    slide.Update(root, mViews->GetAnimationSystem());
    // The clip is changed in place and not replaced, so the pointer taken earlier still refers to
    // it. The new distance is 90 - 40 = 50, and z falls back to 0.
    EXPECT_EQ(animations->GetAnimation(CStringId("SlideIn")), in);
    EXPECT_EQ(in->GetAnimationData()->mTranslation.GetValue(0.5f), Math::CVector3f(0, 50, 0));
}

// ---- The root scene drawn ----

class OstrelRootFrame : public COstrelScreen
{
};

TEST_F(OstrelRootFrame, TheTopBarWithATitleAndTheErrorBannerMatchTheReference)
{
    constexpr int kWidth = 640;
    constexpr int kHeight = 960;
    auto root = std::make_unique<CSceneObject>();
    ASSERT_NE(Load("ostrel-views/scenes/root.xml", root.get()), nullptr);
    CSceneObjectLayouts layouts;
    ASSERT_TRUE(CSceneObjectLayoutsLoader::LoadLayouts(layouts, "ostrel-views/scenes/root_layout.xml", &mLocator));
    // The layout for this screen size is applied first, because the bar and the banner slide take
    // their distances from marker positions.
    Ostrel::CLayoutUtils::ApplyLayouts(Math::CVector2i(kWidth, kHeight), root.get(), &layouts, false);
    Ostrel::SSystems systems;
    systems.localization = mViews->GetLocalization();
    Bar bar(mViews->GetLocalization(), root->Find(Names::HeaderView), mViews->GetAnimationSystem(), nullptr);
    bar.OnScreenSizeChanged(Math::CVector2i(kWidth, kHeight));
    Ostrel::STopBarSettings settings;
    settings.showLogo = false;
    settings.titleKey = Keys::ostrel_settings;
    settings.leftButtonMode = Ostrel::STopBarSettings::ETopBarLeftButtonMode_Back;
    Ostrel::ApplyTopBarSettings(&bar, settings, Bar::ETransitionType_Immediate);
    // The banner slides between its markers, as the menus set it up.
    Ostrel::SMenuDynamicAnimationData slide{Names::ErrorDisplay, Names::ErrorDisplayStart, Names::ErrorDisplayEnd,
                                            Anims::OnErrorDisplaySlideDown, Anims::OnErrorDisplaySlideUp, 0.2f};
    // Has to run before the banner is shown, since this is what gives the banner's object its
    // slide clips.
    Ostrel::CMenuDynamicAnimation(slide).Update(root.get(), mViews->GetAnimationSystem());
    Ostrel::COstrelErrorDisplay banner(root->Find(Names::ErrorDisplay), &systems, &bar);
    banner.ShowErrorMessage(Keys::ostrel_lost_connection);

    TestSupport::CRenderTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.IsComplete());
    CSceneCamera camera;
    SetUpCamera(camera, kWidth, kHeight);
    // 40 frames at 1/60 of a second are about 0.67 seconds, well beyond the 0.2 of the slide, so
    // the banner has come to rest. The bar and the banner are updated after each draw, when the
    // animations have moved on.
    for (int frame = 0; frame < 40; ++frame)
    {
        Draw(*root, camera, 1.0f / 60.0f);
        bar.Update();
        banner.Update();
    }
    EXPECT_EQ(banner.GetState(), Ostrel::COstrelErrorDisplay::EState_Shown);
    // Draws once more with no time passing, so the picture shows what the last updates left behind
    // and no clip moves further.
    Draw(*root, camera, 0.0f);
    ExpectMatchesReference(target, kWidth, kHeight, "root_top_bar_banner");
}

TEST_F(OstrelRootFrame, EveryTitleOfTheBarFitsBetweenItsLeftAndRightLabelsInBothLanguages)
{
    // The editing titles are long ("Choose a new display name"); with the menus' title style the
    // bar's title ran over "Cancel" and "Close".
    constexpr int kWidth = 640;
    constexpr int kHeight = 960;
    const CStringId titles[] = {Keys::ostrel_settings, Keys::ostrel_landscape_choose_new_display_name,
                                Keys::ostrel_landscape_choose_password, Keys::ostrel_landscape_enter_email,
                                Keys::ostrel_landscape_enter_password};
    for (const char* language : {"en", "de"})
    {
        // The language is loaded before the scene and the bar are built, so every text below is
        // made from it.
        mViews->Load(language);
        for (const CStringId& title : titles)
        {
            // Both modes are needed because they show their text in different labels, at different
            // places and with different lengths.
            for (const auto mode : {Ostrel::STopBarSettings::ETopBarLeftButtonMode_Cancel,
                                    Ostrel::STopBarSettings::ETopBarLeftButtonMode_Back})
            {
                // Each combination gets its own scene, so nothing from the previous title or mode
                // can affect the measured bounds.
                auto root = std::make_unique<CSceneObject>();
                ASSERT_NE(Load("ostrel-views/scenes/root.xml", root.get()), nullptr);
                CSceneObjectLayouts layouts;
                ASSERT_TRUE(
                    CSceneObjectLayoutsLoader::LoadLayouts(layouts, "ostrel-views/scenes/root_layout.xml", &mLocator));
                Ostrel::CLayoutUtils::ApplyLayouts(Math::CVector2i(kWidth, kHeight), root.get(), &layouts, false);
                Bar bar(mViews->GetLocalization(), root->Find(Names::HeaderView), mViews->GetAnimationSystem(),
                        nullptr);
                bar.OnScreenSizeChanged(Math::CVector2i(kWidth, kHeight));
                Ostrel::STopBarSettings settings;
                settings.showLogo = false;
                settings.titleKey = title;
                settings.leftButtonMode = mode;
                Ostrel::ApplyTopBarSettings(&bar, settings, Bar::ETransitionType_Immediate);
                bar.Update();
                // The bounds are read after this update, so they take in the texts and the layout
                // set above.
                root->Update(true);

                // Picks the label the mode really shows: cancel uses the arrowless one, back the
                // one beside the arrow.
                const CSceneObject* left = root->Find(
                    mode == Ostrel::STopBarSettings::ETopBarLeftButtonMode_Cancel ? Names::LeftTextArrowless
                                                                                  : Names::LeftText);
                const CSceneObject* right = root->Find(Names::RightText);
                const CSceneObject* shown = root->Find(Names::HeaderTitleText);
                ASSERT_NE(left, nullptr);
                ASSERT_NE(right, nullptr);
                ASSERT_NE(shown, nullptr);
                // A title without text could not run into anything, so the comparison below would
                // say nothing about it.
                ASSERT_FALSE(Printed(shown).empty()) << language;
                const CAABB3D a = CSceneObjectUtil::GetWorldBoundRecursive(const_cast<CSceneObject*>(left));
                const CAABB3D b = CSceneObjectUtil::GetWorldBoundRecursive(const_cast<CSceneObject*>(shown));
                const CAABB3D c = CSceneObjectUtil::GetWorldBoundRecursive(const_cast<CSceneObject*>(right));
                // Each bound must have a width before the bounds are compared, since an empty one
                // could pass the comparisons by accident.
                ASSERT_LT(a.min.x, a.max.x) << language;
                ASSERT_LT(b.min.x, b.max.x) << language << " " << Printed(shown);
                ASSERT_LT(c.min.x, c.max.x) << language;
                // Strictly less: labels whose edges merely touch count as a failure. The message
                // names the language and the title, as the loops would otherwise hide which case
                // failed.
                EXPECT_LT(a.max.x, b.min.x) << language << " " << Printed(shown);
                EXPECT_LT(b.max.x, c.min.x) << language << " " << Printed(shown);
            }
        }
    }
}
