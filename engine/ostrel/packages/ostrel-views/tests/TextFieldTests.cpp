#include "OstrelScreen.h"

#include "Ostrel/Names.h"
#include "Ostrel/Widgets/TextField.h"

#include "core/CIosSystem.h"
#include "core/CSceneObjectText.h"
#include "core/CShellKeyboard.h"
#include "core/CTextInputIos.h"
#include "platform/CHostEvents.h"
#include "platform/CPlatformFolders.h"

#include <memory>
#include <string>

using Ostrel::CTextField;
namespace Names = Ostrel::SceneObjectNames;

namespace
{
// What the account screens hear from their text input, handed to the field being edited.
class CForwarder : public IAppTextCallback
{
public:
    void OnTextChanged(const char* text) override
    {
        if (field != nullptr)
        {
            field->OnTextChanged(text);
        }
    }
    void OnTextSubmit() override { ++submits; }
    CTextField* field = nullptr;
    int submits = 0;
};

bool Shown(const CSceneObject* object)
{
    return object != nullptr && object->GetVisibility() != CSceneObject::EVisibility_Never;
}

CTimer Frame(float seconds)
{
    CTimer timer;
    timer.delta = seconds;
    return timer;
}
} // namespace

// A text field from the account screens' template, under a component object "PasswordField", with
// the keyboard of the platform shell: tests type by queueing the host's typing and letting the
// shell's keyboard hand it to the focused text entry.
class OstrelTextField : public COstrelScreen
{
protected:
    void SetUp() override
    {
        COstrelScreen::SetUp();
        CPlatformFolders::SetHomeFolder((mFolder.Path() + "home").c_str());
        ASSERT_TRUE(CHostEvents::Init());
        mKeyboard = std::make_unique<CShellKeyboard>();
        mSystem = std::make_unique<CIosSystem>();
        mInput = std::make_unique<CAppTextInput>(&mForwarder, mSystem.get());
        mComponent.SetName(CStringId("PasswordField"));
        mTemplate = Load(Ostrel::Resources::textFieldScene, &mComponent);
        ASSERT_NE(mTemplate, nullptr);
        mField = MakeField(mTemplate);
        mForwarder.field = mField.get();
    }

    void TearDown() override
    {
        mField.reset();
        mInput.reset();
        mSystem.reset();
        mKeyboard.reset();
        CHostEvents::Shutdown();
        CPlatformFolders::ResetToDefaults();
        COstrelScreen::TearDown();
    }

    std::unique_ptr<CTextField> MakeField(CSceneObject* root)
    {
        return std::make_unique<CTextField>(root->Find(Names::TextField), root->Find(Names::InactivePanel),
                                            root->Find(Names::EditingPanel), root->Find(Names::ErrorPanel),
                                            mViews->GetLocalization(), mInput.get(), mFonts.get(),
                                            STextInputProperties::EAutoCapitalizationType_None, 25,
                                            STextInputProperties::EKeyboardType_Default);
    }

    // One frame of the host: the queued typing reaches the entry, the input reports the text.
    void HostFrame()
    {
        mKeyboard->Pump();
        mInput->Update();
    }
    void Type(const char* text)
    {
        ASSERT_TRUE(CHostEvents::PushText(text));
        HostFrame();
    }
    void Key(EHostTextKey key)
    {
        ASSERT_TRUE(CHostEvents::PushTextKey(key));
        HostFrame();
    }
    std::string Display() const { return mField->GetDisplayText(); }
    CSceneObject* Find(const CStringId& name) const { return mTemplate->Find(name); }

    TestSupport::CTempFolder mFolder{"ostrel_text_field"};
    std::unique_ptr<CShellKeyboard> mKeyboard;
    std::unique_ptr<CIosSystem> mSystem;
    CForwarder mForwarder;
    std::unique_ptr<CAppTextInput> mInput;
    CSceneObject mComponent;
    CSceneObject* mTemplate = nullptr;
    std::unique_ptr<CTextField> mField;
};

TEST_F(OstrelTextField, AMaskedFieldShowsTheLastTypedCharacterUntilTheCursorNextHides)
{
    mField->SetMasked(true);
    mField->StartEditing(nullptr);
    HostFrame(); // the keyboard reports its initial text
    Type("a");
    EXPECT_EQ(Display(), "a");
    Type("b");
    EXPECT_EQ(Display(), "*b");
    Type("\xC3\xA9"); // a two-byte character is shown whole
    EXPECT_EQ(Display(), "**\xC3\xA9");
    EXPECT_EQ(std::string(mField->GetText()), "ab\xC3\xA9");
    EXPECT_FALSE(mField->Update(Frame(0.3f)));
    EXPECT_EQ(Display(), "**\xC3\xA9"); // 300 ms: still in clear
    EXPECT_FALSE(mField->Update(Frame(0.25f)));
    EXPECT_EQ(Display(), "***"); // past 500 ms the cursor hides and the character with it
    EXPECT_FALSE(Shown(mField->GetCursor()));

    // A deletion masks everything at once; an added character is in clear again.
    Type("d");
    EXPECT_EQ(Display(), "***d");
    Key(EHostTextKey::Backspace);
    EXPECT_EQ(Display(), "***");
    EXPECT_EQ(std::string(mField->GetText()), "ab\xC3\xA9");
    EXPECT_FALSE(mField->Update(Frame(0.016f)));
    EXPECT_TRUE(Shown(mField->GetCursor())); // a change shows the cursor at once

    // Not being edited, a masked field shows one asterisk per character.
    mField->StopEditing();
    EXPECT_EQ(Display(), "***");
}

TEST_F(OstrelTextField, AnEmptyFieldShowsThePlaceholderAndThePen)
{
    mField->SetPlaceholder(mField->GetPlaceholder());
    EXPECT_EQ(std::string(mField->GetPlaceholder()), "Password"); // the text key of the template's text
    EXPECT_EQ(std::string(Find(Names::PlaceholderField)->GetComponent<CSceneObjectText>()->GetPrintedText()),
              "Password");
    EXPECT_TRUE(Shown(Find(Names::PlaceholderField)));
    EXPECT_TRUE(Shown(Find(Names::Pen)));
    EXPECT_TRUE(Shown(Find(Names::InactivePanel)));
    EXPECT_FALSE(Shown(Find(Names::EditingPanel)));
    EXPECT_FALSE(Shown(Find(Names::ErrorPanel)));
    EXPECT_EQ(mField->GetName(), CStringId("PasswordField"));

    mField->StartEditing("");
    EXPECT_FALSE(Shown(Find(Names::InactivePanel)));
    EXPECT_TRUE(Shown(Find(Names::EditingPanel)));
    HostFrame();
    Type("x");
    EXPECT_FALSE(Shown(Find(Names::PlaceholderField)));
    mField->StopEditing();
    EXPECT_FALSE(Shown(Find(Names::Pen)));
    EXPECT_TRUE(Shown(Find(Names::InactivePanel)));

    // The error panel replaces the pen and blinks.
    mField->SetErrorPanelVisibility(true);
    EXPECT_TRUE(Shown(Find(Names::ErrorPanel)));
    EXPECT_FALSE(Shown(Find(Names::Pen)));
    mField->SetErrorPanelVisibility(false);
    EXPECT_FALSE(Shown(Find(Names::ErrorPanel)));
    EXPECT_TRUE(Shown(Find(Names::Pen)));
}

TEST_F(OstrelTextField, ANullInitialTextKeepsTheTextAndTheKeyboardOpensWithoutAutoHideOrFilter)
{
    mField->StartEditing("name");
    HostFrame();
    mField->StopEditing();
    mField->StartEditing(nullptr);
    EXPECT_EQ(std::string(mField->GetText()), "name");
    TextFieldDelegate* entry = TextFieldDelegate::GetFocused();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(std::string(entry->GetText()), "name");
    EXPECT_FALSE(entry->GetProperties().autoHideOnSubmit);
    EXPECT_FALSE(entry->GetProperties().filterEmoji);
    EXPECT_EQ(entry->GetProperties().maxLength, 25);

    // The return key submits without hiding the keyboard.
    Key(EHostTextKey::Return);
    EXPECT_EQ(mForwarder.submits, 1);
    EXPECT_TRUE(mInput->IsKeyboardVisible());
}

TEST_F(OstrelTextField, TheEditEndsWhenTheKeyboardIsPutAwayOnlyAfterItWasSeen)
{
    // Put away before the field ever saw it: not yet an end.
    mField->StartEditing("");
    Key(EHostTextKey::Dismiss);
    EXPECT_FALSE(mInput->IsKeyboardVisible());
    EXPECT_FALSE(mField->Update(Frame(0.016f)));
    EXPECT_FALSE(mField->Update(Frame(0.016f)));

    mField->StartEditing(nullptr);
    EXPECT_FALSE(mField->Update(Frame(0.016f))); // seen now
    EXPECT_FALSE(mField->Update(Frame(0.016f)));
    Key(EHostTextKey::Dismiss);
    EXPECT_TRUE(mField->Update(Frame(0.016f)));
    // With the keyboard away the host types nothing.
    EXPECT_FALSE(CHostEvents::PushText("z"));
    HostFrame();
    EXPECT_EQ(std::string(mField->GetText()), "");
}

TEST_F(OstrelTextField, WhateverIsTypedTheMaskedTextStaysWithinItsBufferAndWholeCharacters)
{
    // A field that takes 400 characters, typed 300 four-byte characters in one frame: the display
    // shows at most 255 characters, and the last one in clear only when its bytes fit.
    mForwarder.field = nullptr;
    mField.reset();
    mField = std::make_unique<CTextField>(
        mTemplate->Find(Names::TextField), mTemplate->Find(Names::InactivePanel),
        mTemplate->Find(Names::EditingPanel), mTemplate->Find(Names::ErrorPanel), mViews->GetLocalization(),
        mInput.get(), mFonts.get(), STextInputProperties::EAutoCapitalizationType_None, 400,
        STextInputProperties::EKeyboardType_Default);
    mForwarder.field = mField.get();
    mField->SetMasked(true);
    mField->StartEditing("");
    HostFrame();
    std::string emoji;
    for (int i = 0; i < 300; ++i)
    {
        emoji += "\xF0\x9F\x98\x80";
    }
    Type(emoji.c_str());
    EXPECT_EQ(std::string(mField->GetText()), emoji);
    EXPECT_EQ(Display(), std::string(254, '*')); // no room for the four bytes after 254 asterisks
    Key(EHostTextKey::Backspace);
    EXPECT_EQ(Display(), std::string(255, '*'));

    mField->StopEditing();
    mField->StartEditing(std::string(200, 'x').c_str());
    HostFrame();
    Type("\xF0\x9F\x98\x80");
    EXPECT_EQ(Display(), std::string(200, '*') + "\xF0\x9F\x98\x80");

    // A cut-short sequence is taken as it stands and never read past the end of the text.
    mField->StopEditing();
    mField->StartEditing("a");
    HostFrame();
    Type("\xE4\xB8");
    EXPECT_EQ(std::string(mField->GetText()), "a\xE4\xB8");
    EXPECT_EQ(Display(), "*\xE4\xB8");
    mField->OnTextChanged(nullptr); // ignored
    EXPECT_EQ(std::string(mField->GetText()), "a\xE4\xB8");
}

TEST_F(OstrelTextField, ResetSceneObjectsTakesARebuiltSceneAndKeepsTheText)
{
    mField->SetMasked(true);
    mField->StartEditing("");
    HostFrame();
    Type("q");
    Type("r");
    mField->StopEditing();
    mField->SetErrorPanelVisibility(true);

    CSceneObject rebuilt;
    rebuilt.SetName(CStringId("PasswordField"));
    CSceneObject* fresh = Load(Ostrel::Resources::textFieldScene, &rebuilt);
    ASSERT_NE(fresh, nullptr);
    fresh->Find(Names::Cursor)->SetVisibility(CSceneObject::EVisibility_Inherit);
    fresh->Find(Names::ErrorPanel)->SetVisibility(CSceneObject::EVisibility_Inherit);
    mField->ResetSceneObjects(fresh->Find(Names::TextField), fresh->Find(Names::InactivePanel),
                              fresh->Find(Names::EditingPanel), fresh->Find(Names::ErrorPanel));
    EXPECT_EQ(std::string(mField->GetText()), "qr");
    EXPECT_EQ(mField->GetTextObject(), fresh->Find(Names::TextField));
    EXPECT_EQ(std::string(fresh->Find(Names::TextField)->GetComponent<CSceneObjectText>()->GetPrintedText()),
              "**");
    EXPECT_FALSE(Shown(fresh->Find(Names::Cursor)));
    EXPECT_FALSE(Shown(fresh->Find(Names::ErrorPanel)));
    EXPECT_TRUE(Shown(fresh->Find(Names::InactivePanel)));
    EXPECT_FALSE(Shown(fresh->Find(Names::Pen))); // the text is not empty
    EXPECT_FALSE(Shown(fresh->Find(Names::PlaceholderField)));
    EXPECT_EQ(mField->GetCursor(), fresh->Find(Names::Cursor));
}

TEST_F(OstrelTextField, APasswordBeingTypedIsDrawnMaskedWithItsLastCharacterAndTheCursor)
{
    constexpr int kWidth = 560;
    constexpr int kHeight = 120;
    CSceneObject root;
    root.AddSceneObject(&mComponent);
    mComponent.GetTransformation().SetTranslation(Math::CVector3f(kWidth / 2.0f, kHeight / 2.0f, 0.0f));
    mField->SetMasked(true);
    mField->SetPlaceholder(mField->GetPlaceholder());
    mField->StartEditing("");
    HostFrame();
    for (const char* c : {"s", "e", "c", "r", "e", "t"})
    {
        Type(c);
    }
    mField->Update(Frame(0.016f));
    EXPECT_EQ(Display(), "*****t");

    TestSupport::CRenderTarget target(kWidth, kHeight);
    ASSERT_TRUE(target.IsComplete());
    CSceneCamera camera;
    SetUpCamera(camera, kWidth, kHeight);
    Draw(root, camera);
    SaveFrame(target, kWidth, kHeight, "text_field_password");

    // The editing panel's blue rim, its white inside, the dark text and the cursor reach the frame.
    const SRgba rim = target.Pixel(kWidth / 2, kHeight / 2 - 34);
    EXPECT_GT(rim.b, rim.r + 40) << "rim";
    const SRgba inside = target.Pixel(kWidth / 2 + 150, kHeight / 2);
    EXPECT_GT(inside.r, 200) << "inside";
    int dark = 0;
    for (int x = kWidth / 2 - 216; x < kWidth / 2 - 80; ++x)
    {
        const SRgba p = target.Pixel(x, kHeight / 2);
        dark += p.r < 120 && p.g < 120 ? 1 : 0;
    }
    EXPECT_GT(dark, 10) << "text";
    const float cursorX = mField->GetCursor()->GetTransformation().GetTranslation().x;
    EXPECT_GT(cursorX, 60.0f);
    root.RemoveFromParent();
    mComponent.RemoveFromParent();
}
