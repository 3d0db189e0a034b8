/*
 * Follows player input from the host to its receivers: queued touches, typed text and
 * accelerometer readings. Small recorders keep what arrives, and the tests play the frame
 * themselves: input goes in first, and ProcessInput or Update then hands it to the recorder. The
 * focused text field and the accelerometer are reached through statics, so their state is not tied
 * to one test's objects; a test gets its field by calling EnableTextInput first.
 */
#include "ShellTestSupport.h"

#include "core/CGameInputAccelerometer.h"
#include "core/CIosSystem.h"
#include "core/CShellKeyboard.h"
#include "core/CTextInputIos.h"

#include <gtest/gtest.h>

using namespace ShellTest;

namespace
{
struct TouchRecorder : IInputTouchCallback
{
    void OnTouch(const Engine::Input::TouchData& touch) override { ids.push_back(touch.id); }
    std::vector<int> ids;
};

struct TextRecorder : IAppTextCallback
{
    // The prefix lets text changes and submits share one list, so their order can be checked as
    // well. The text must not be null, as it is appended to a string.
    void OnTextChanged(const char* text) override { events.push_back(std::string("text ") + text); }
    void OnTextSubmit() override { events.push_back("submit"); }
    std::vector<std::string> events;
};

struct AccelerometerRecorder : IInputAccelerometerCallback
{
    void AccelerometerUpdate(const float* acceleration) override { x = acceleration[0]; }
    // Starts at a value no test expects, so a delivered 0 can be told from no delivery.
    float x = 7.0f;
};

STextInputProperties Properties(int maxLength, bool filterEmoji = false, bool autoHide = true)
{
    STextInputProperties properties;
    properties.maxLength = maxLength;
    properties.filterEmoji = filterEmoji;
    properties.autoHideOnSubmit = autoHide;
    return properties;
}
} // namespace

TEST(CGameInputTouch, DeliversEveryQueuedTouchInOrderAndEmptiesTheQueue)
{
    HostFixture fixture;
    // Queued before anyone drains: up to 128 are kept.
    for (int i = 0; i < 130; ++i)
    {
        Engine::Input::TouchData touch;
        touch.id = i;
        fixture.host->OnTouch(touch);
    }
    TouchRecorder recorder;
    IInputTouch* input = fixture.host->GetSystem()->CreateTouchInput(&recorder);
    input->Init();
    input->ProcessInput();
    ASSERT_EQ(recorder.ids.size(), 128u);
    EXPECT_EQ(recorder.ids.front(), 0);
    // Ids 128 and 129 came when the queue was full; the oldest touches are kept, not the newest.
    EXPECT_EQ(recorder.ids.back(), 127);
    // A second call delivers nothing, as each touch is handed over once.
    input->ProcessInput();
    EXPECT_EQ(recorder.ids.size(), 128u);
    input->Release();
    fixture.host->GetSystem()->ReleaseTouchInput(input);
}

// The touch input hands over the touches of the host that made its system, which need not be the
// process-wide one.
TEST(CGameInputTouch, DrainsTheHostOfItsSystem)
{
    // With no process-wide host present, a touch that arrives can only come from the local host
    // below.
    ASSERT_EQ(CIosAppContainer::GetInstance(), nullptr);
    FakeDeviceHost device;
    CIosApp host(&ReadClock, &CreateLoggingApp);
    host.CreateGame(nullptr, &device, new FakeContext());
    Engine::Input::TouchData touch;
    touch.id = 4;
    touch.phase = Engine::Input::TouchData::EPhase_Ended;
    host.OnTouch(touch);
    TouchRecorder recorder;
    IInputTouch* input = host.GetSystem()->CreateTouchInput(&recorder);
    input->ProcessInput();
    EXPECT_EQ(recorder.ids, std::vector<int>{4});
    host.GetSystem()->ReleaseTouchInput(input);

    // A system made without a host has no touches to hand over.
    CIosSystem alone(&device);
    IInputTouch* idle = alone.CreateTouchInput(&recorder);
    idle->ProcessInput();
    // Both inputs share the recorder, so the one id is still the touch from the first part.
    EXPECT_EQ(recorder.ids.size(), 1u);
    alone.ReleaseTouchInput(idle);
}

TEST(CIosApp, PlatformTouchPhasesBecomeTheEnginesPhases)
{
    using Engine::Input::TouchData;
    // Indexed by the platform's phase number. Numbers 2 and 5 count as moved, and so does the
    // out-of-range -1 below, so an unexpected number never begins or ends a touch.
    const int expected[] = {TouchData::EPhase_Began, TouchData::EPhase_Moved, TouchData::EPhase_Moved,
                            TouchData::EPhase_Ended, TouchData::EPhase_Cancelled, TouchData::EPhase_Moved};
    for (int phase = 0; phase < 6; ++phase)
    {
        EXPECT_EQ(TouchPhaseFromPlatform(phase), expected[phase]) << phase;
    }
    EXPECT_EQ(TouchPhaseFromPlatform(-1), TouchData::EPhase_Moved);
}

TEST(CTextInputIos, ReportsTheLatestTextOncePerFrameAndTheInitialText)
{
    HostFixture fixture;
    TextRecorder recorder;
    CAppTextInput input(&recorder, fixture.host->GetSystem());
    EXPECT_FALSE(input.IsKeyboardVisible());
    // A null initial text is taken as empty and is still reported, as "text " with nothing after
    // it.
    input.EnableTextInput(nullptr, Properties(10));
    EXPECT_TRUE(input.IsKeyboardVisible());
    EXPECT_TRUE(recorder.events.empty()); // one frame later
    input.Update();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"text "}));

    TextFieldDelegate* field = TextFieldDelegate::GetFocused();
    ASSERT_NE(field, nullptr);
    field->InsertText("a");
    field->InsertText("b");
    field->InsertText("c");
    // Three edits before one Update give one report with the latest text; the second Update has
    // nothing new and stays silent.
    input.Update();
    input.Update();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"text ", "text abc"}));
}

TEST(CTextInputIos, MaximumLengthCountsCharactersAndRefusesLongerEdits)
{
    HostFixture fixture;
    TextRecorder recorder;
    CAppTextInput input(&recorder, fixture.host->GetSystem());
    // The literal is split before the d because a hex escape takes in every hex digit that
    // follows, and d is one.
    input.EnableTextInput("ab\xC3\xA9" "d", Properties(5)); // four characters, five bytes
    TextFieldDelegate* field = TextFieldDelegate::GetFocused();
    ASSERT_NE(field, nullptr);
    // Four characters and two more make six, over the limit of five. The edit is refused whole;
    // the x that would still fit is not taken either.
    EXPECT_FALSE(field->InsertText("xy"));
    EXPECT_STREQ(field->GetText(), "ab\xC3\xA9" "d"); // kept, not emptied
    EXPECT_TRUE(field->InsertText("\xE2\x82\xAC")); // one three-byte character
    EXPECT_FALSE(field->InsertText("z"));
    // What counts is the length after the edit: one character out and one in leaves five. Position
    // and length are in characters too, so 2 and 1 pick out the accented e with both its bytes.
    EXPECT_TRUE(field->ReplaceCharacters(2, 1, "e")); // replacing keeps the count
    EXPECT_TRUE(field->DeleteBackward());
    input.Update();
    // The replacement gave "abed" followed by the three-byte character, and deleting backward
    // removed that character whole.
    EXPECT_EQ(recorder.events.back(), "text abed");
}

TEST(CTextInputIos, EmojiFilterRefusesEmojiAndLetsAccentedLatinThrough)
{
    struct Case
    {
        const char* inserted;
        bool accepted;
    };
    // The filter goes by character, not by length in bytes: of the two three-byte characters, the
    // snowman is refused and the CJK one accepted.
    const Case cases[] = {
        {"\xF0\x9F\x98\x80", false}, // U+1F600 emoji
        {"\xE2\x98\x83", false},     // U+2603 snowman
        {"\x01", false},             // control character
        {"\xC3\xA9", true},          // U+00E9 e with acute accent
        {"\xC3\xB1", true},          // U+00F1 n with tilde
        {"\xC3\x9F", true},          // U+00DF sharp s
        {"\xE4\xB8\xAD", true},      // U+4E2D CJK
        {"A", true},
    };
    HostFixture fixture;
    TextRecorder recorder;
    CAppTextInput input(&recorder, fixture.host->GetSystem());
    for (const Case& c : cases)
    {
        // Enabling again with an empty text lets each case be judged by itself, whatever the one
        // before inserted.
        input.EnableTextInput("", Properties(20, true));
        TextFieldDelegate* field = TextFieldDelegate::GetFocused();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->InsertText(c.inserted), c.accepted) << c.inserted;
    }
    // Without the filter anything goes.
    input.EnableTextInput("", Properties(20, false));
    EXPECT_TRUE(TextFieldDelegate::GetFocused()->InsertText("\xF0\x9F\x98\x80"));
}

TEST(CTextInputIos, SubmitHidesTheKeyboardFirstOnlyWithAutoHide)
{
    HostFixture fixture;
    for (const bool autoHide : {true, false})
    {
        // Looks at the keyboard from inside the callback. A check after Update could not tell
        // whether the keyboard went away before the submit or after it.
        struct Recorder : IAppTextCallback
        {
            void OnTextChanged(const char*) override {}
            void OnTextSubmit() override { keyboardAtSubmit = input->IsKeyboardVisible(); }
            CAppTextInput* input = nullptr;
            // True at first, so with auto-hide only a real callback can turn it to false.
            bool keyboardAtSubmit = true;
        } recorder;
        CAppTextInput input(&recorder, fixture.host->GetSystem());
        // Input and recorder need each other's address, so this pointer is filled in afterwards;
        // it has to be set before a submit arrives, since the callback follows it.
        recorder.input = &input;
        input.EnableTextInput("name", Properties(10, false, autoHide));
        TextFieldDelegate::GetFocused()->ReturnKey();
        EXPECT_STREQ(TextFieldDelegate::GetFocused()->GetText(), "name"); // the return key is no text
        input.Update();
        EXPECT_EQ(recorder.keyboardAtSubmit, !autoHide);
        EXPECT_EQ(input.IsKeyboardVisible(), !autoHide);
    }
}

TEST(CGameInputAccelerometer, SmoothsAndSignsByOrientation)
{
    struct Case
    {
        EScreenRotation rotation;
        float settled;
    };
    // For 270 the value is where y = -(0.9 * 1.0 + 0.1 * y) comes to rest: 1.1 * y = -0.9, about
    // -0.818. The same rule without the minus sign rests at 1.0, the value for 90.
    for (const Case& c : {Case{EScreenRotation_90, 1.0f}, Case{EScreenRotation_270, -0.9f / 1.1f}})
    {
        // Both rotations must be in the mask, or SetOrientation would ignore them.
        SupportedMask() = EScreenRotation_All;
        HostFixture fixture;
        fixture.host->SetOrientation(c.rotation);
        AccelerometerRecorder recorder;
        IInputAccelerometer* input = fixture.host->GetSystem()->CreateAccelerometerInput(&recorder);
        input->Init();
        input->ProcessInput();
        EXPECT_EQ(recorder.x, 0.0f); // no reading yet
        // Enough equal readings for the smoothing to settle, so the result can be held to 1e-4.
        for (int i = 0; i < 200; ++i)
        {
            CIphoneAccelerometerInput::sharedSingleton().Deliver(1.0f, 0.0f, 1.0f);
        }
        input->ProcessInput();
        EXPECT_NEAR(recorder.x, c.settled, 1e-4);
        // The third axis keeps its sign in both rotations.
        EXPECT_NEAR(input->GetAcceleration()[2], 1.0f, 1e-4);
        input->Release();
        // Release takes the reading back to zero, which the next round expects before its first
        // delivery.
        EXPECT_EQ(input->GetAcceleration()[0], 0.0f);
        fixture.host->GetSystem()->ReleaseAccelerometerInput(input);
    }
    SupportedMask() = EScreenRotation_90 | EScreenRotation_270;

    // Without a host nothing is folded in.
    CIphoneAccelerometerInput::sharedSingleton().Deliver(1.0f, 1.0f, 1.0f);
    EXPECT_EQ(CIphoneAccelerometerInput::sharedSingleton().GetAcceleration()[0], 0.0f);
}

TEST(CShellKeyboard, HandsTheHostsTypingToTheFocusedEntryWhileItsKeyboardShows)
{
    HostFixture fixture;
    // The typing goes through the host's own event queue, which has to be up before anything is
    // pushed.
    ASSERT_TRUE(CHostEvents::Init());
    {
        // Keyboard and input live in an inner block, so they are gone before CHostEvents shuts
        // down.
        CShellKeyboard keyboard;
        TextRecorder recorder;
        CAppTextInput input(&recorder, fixture.host->GetSystem());
        // Auto-hide is off so that the return key leaves the keyboard up and Dismiss is what
        // closes it.
        input.EnableTextInput("", Properties(10, false, false));
        input.Update();
        // Text takes three steps: the push queues it, Pump passes it to the focused field, and
        // Update reports it to the recorder.
        ASSERT_TRUE(CHostEvents::PushText("h\xC3\xA9"));
        keyboard.Pump();
        input.Update();
        ASSERT_TRUE(CHostEvents::PushTextKey(EHostTextKey::Backspace));
        keyboard.Pump();
        input.Update();
        ASSERT_TRUE(CHostEvents::PushTextKey(EHostTextKey::Return));
        keyboard.Pump();
        input.Update();
        EXPECT_TRUE(input.IsKeyboardVisible()); // no auto-hide
        ASSERT_TRUE(CHostEvents::PushTextKey(EHostTextKey::Dismiss));
        keyboard.Pump();
        EXPECT_FALSE(input.IsKeyboardVisible());
        // With the keyboard away the host's typing reaches nobody.
        CHostEvents::PushText("x");
        keyboard.Pump();
        input.Update();
        // Backspace took the accented e as one character, both bytes at once. Neither the
        // dismissal nor the x typed after it leaves an entry.
        EXPECT_EQ(recorder.events, (std::vector<std::string>{"text ", "text h\xC3\xA9", "text h", "submit"}));
    }
    CHostEvents::Shutdown();
}
