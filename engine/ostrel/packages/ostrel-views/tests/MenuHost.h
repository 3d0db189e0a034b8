/*
 * Sets up a whole menu environment for one test and takes it down again. SetUp creates the
 * platform pieces and the social adapter and gathers plain pointers to them in mSystems, which the
 * menu loader is given. Typing takes the full path: Type and Key queue a host event, HostFrame
 * pumps the keyboard and updates the text input, the input calls back into the fixture, and the
 * fixture hands the text to textTarget with flow as the handler. What comes out is a list of short
 * texts in flow, which a test takes and compares.
 */
#pragma once

// The account screens' menus over real resources: the screens' resources of OstrelScreen.h, the
// tests' own menu files (tests/menus/ and a temporary folder) on the file locator, the services
// bundle with scripted account, connection and social-user managers behind a real social adapter,
// the shell's keyboard for typing, and a flow that writes down every event it hears.

#include "OstrelScreen.h"
#include "ScriptedAccounts.h"

#include "Ostrel/EventHandlers.h"
#include "Ostrel/Menu.h"
#include "Ostrel/MenuLoader.h"
#include "Ostrel/SocialAdapter.h"
#include "Ostrel/Systems.h"

#include "core/CAppTouch.h"
#include "core/CIosSystem.h"
#include "core/CShellKeyboard.h"
#include "core/CTextInputIos.h"
#include "platform/CHostEvents.h"
#include "platform/CPlatformFolders.h"

#include <memory>
#include <string>
#include <vector>

namespace OstrelTest
{
// Writes down the flow's events, one text each.
class CRecordingFlow : public Ostrel::IEventHandler
{
public:
    void OnTopBarBack() override { events.push_back("back"); }
    void OnTopBarCancel() override { events.push_back("cancel"); }
    void OnTopBarClose() override { events.push_back("close"); }
    void OnButtonPress(const CStringId& id) override { events.push_back("press " + Name(id)); }
    void OnSelectedAvatarChanged(const char* url) override
    {
        // A null url is written as "-", since a std::string cannot be built from a null pointer.
        events.push_back(std::string("avatar ") + (url != nullptr ? url : "-"));
    }
    void OnTextFieldStartedEditing(const CStringId& id, const char* text, bool valid) override
    {
        events.push_back("started " + Name(id) + " '" + text + "'" + (valid ? "" : " invalid"));
    }
    void OnTextFieldStoppedEditing(const CStringId& id, const char* text, bool valid, bool submitted) override
    {
        // The two marks are independent and come in a fixed order, so an invalid text that was
        // sent reads: stopped EmailField 'x' invalid submitted.
        events.push_back("stopped " + Name(id) + " '" + text + "'" + (valid ? "" : " invalid") +
                         (submitted ? " submitted" : ""));
    }
    void OnTextFieldChanged(const CStringId& id, const char* text, bool valid) override
    {
        events.push_back("changed " + Name(id) + " '" + text + "'" + (valid ? "" : " invalid"));
    }
    void OnTextFieldSubmit(const CStringId& id, const char* text, bool valid) override
    {
        events.push_back("submit " + Name(id) + " '" + text + "'" + (valid ? "" : " invalid"));
    }

    // The names the tests' menus use, for readable events.
    static std::string Name(const CStringId& id)
    {
        // An id is matched by turning the candidate names into ids one after another; an id that
        // is not listed comes out as its number. A test that expects a further name in its events
        // needs that name added here.
        for (const char* name : {"EmailField", "PasswordField", "ButtonSave", "ButtonContinue", "ButtonSignIn",
                                 "ButtonLogin", "AvatarCarousel", "ScrollContent"})
        {
            if (CStringId(name) == id)
            {
                return name;
            }
        }
        return std::to_string(id.GetId());
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> out;
        // The swap leaves the list empty, so the next comparison sees just what was heard after
        // this one.
        out.swap(events);
        return out;
    }

    std::vector<std::string> events;
};

class CFixedCoreUserId : public Morvane::ICoreUserIdProvider
{
public:
    Morvane::CCoreUserId GetCoreUserId() const override { return id; }
    Morvane::CCoreUserId id = 42;
};
} // namespace OstrelTest

class COstrelMenuHost : public COstrelScreen, public IAppTextCallback
{
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 960;

    void SetUp() override
    {
        COstrelScreen::SetUp();
        // The base fixture may skip the test. The pointers below then stay null, so a derived
        // SetUp has to make the same check before it uses them.
        if (IsSkipped())
        {
            return;
        }
        // Two roots: menus/test_menus.xml is found in the source tree, and a file that a test
        // writes, such as case.xml, in the temporary folder.
        mLocator.AddPath(ZV_SOURCE_ROOT "/engine/ostrel/packages/ostrel-views/tests/");
        mLocator.AddPath(mFolder.Path().c_str());
        CPlatformFolders::SetHomeFolder((mFolder.Path() + "home").c_str());
        ASSERT_TRUE(CHostEvents::Init());
        mKeyboard = std::make_unique<CShellKeyboard>();
        mSystem = std::make_unique<CIosSystem>();
        // The input gets this fixture as its callback and a plain pointer to the system, which is
        // why TearDown releases the input before the system.
        mInput = std::make_unique<CAppTextInput>(this, mSystem.get());
        mDownloader.file = mFolder.Path() + "portrait.png";
        ASSERT_TRUE(WritePortrait(mDownloader.file));
        mAdapter = std::make_unique<Ostrel::CSocialAdapter>(&mAccounts, &mConnection, &mDownloader, &mClock);

        mSystems.fileLocator = &mLocator;
        mSystems.sceneLoader = mViews->GetSceneLoader();
        mSystems.animationSystem = mViews->GetAnimationSystem();
        mSystems.fonts = mFonts.get();
        mSystems.localization = mViews->GetLocalization();
        mSystems.socialUserManager = &mUsers;
        mSystems.connectionManager = &mConnection;
        mSystems.connectionState = &mConnection;
        mSystems.coreUserIdProvider = &mCoreUserId;
        mSystems.viewSize = Math::CVector2i(kWidth, kHeight);
        mSystems.screenSize = Math::CVector2i(kWidth, kHeight);
        mSystems.textInput = mInput.get();
        mSystems.textureManager = mTextures.get();
        mSystems.socialAdapter = mAdapter.get();
        mSystems.shaders = mShaders.get();
        mSystems.sharedAvatarAtlas = CStringId("OstrelMenuAvatars");
        // The atlas is made under the id that the bundle carries, before the adapter is
        // initialized with that bundle.
        mTextures->CreateDynamicAtlas(mSystems.sharedAvatarAtlas, Math::CVector2i(1024, 1024), 2);
        mAdapter->Initialize(&mSystems);
    }

    void TearDown() override
    {
        // The menus were loaded with the address of mSystems, so they go first, while the services
        // it points to still exist. The rest follows in the reverse order of SetUp, and the base
        // fixture, which owns the views, fonts and textures, comes last.
        Ostrel::DeleteMenus(mMenus);
        mAdapter.reset();
        mInput.reset();
        mSystem.reset();
        mKeyboard.reset();
        CHostEvents::Shutdown();
        CPlatformFolders::ResetToDefaults();
        COstrelScreen::TearDown();
    }

    // The views hear the keyboard's text; the tests hand it to whoever takes it now.
    void OnTextChanged(const char* text) override
    {
        if (textTarget != nullptr)
        {
            textTarget->OnTextChanged(text, &flow);
        }
    }
    void OnTextSubmit() override
    {
        if (textTarget != nullptr)
        {
            textTarget->OnTextSubmit(&flow);
        }
    }

    void LoadTestMenus() { Ostrel::CMenuLoader::Load(&mMenus, "menus/test_menus.xml", &mSystems, false); }
    Ostrel::CMenu* Menu(const char* name) const
    {
        // Find gives a pointer to the stored pointer, or null for an unknown name, so it is
        // checked before it is followed.
        Ostrel::CMenu* const* menu = mMenus.Find(CStringId(name));
        return menu != nullptr ? *menu : nullptr;
    }

    // One frame of the host: the queued typing reaches the focused entry and the views.
    void HostFrame()
    {
        // The keyboard is pumped before the input is updated, so that text queued just before this
        // call arrives within the same frame.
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
    static CTimer Frame(float seconds)
    {
        CTimer timer;
        timer.delta = seconds;
        return timer;
    }
    // Steps the clips over the tree and brings its matrices up to date.
    void Animate(CSceneObject* root, float seconds)
    {
        // The order matters: the clips' time moves on first, then their values are written into
        // the tree, and then the matrices are computed from those values.
        mViews->GetAnimationSystem()->Update(seconds);
        mViews->GetAnimationSystem()->Apply(root);
        root->Update(true);
    }
    static CAppTouch Touch(int phase, float x, float y, int id = 1)
    {
        CAppTouch touch;
        touch.mId = id;
        touch.mPhase = phase;
        touch.mPosition = Math::CVector2f(x, y);
        // Previous and start position equal the current one, so the touch carries no movement; a
        // test that drags has to set them itself. The default id makes a began and an ended touch
        // belong to the same finger.
        touch.mPreviousPosition = touch.mPosition;
        touch.mStartPosition = touch.mPosition;
        return touch;
    }

    // What takes the keyboard's text and return key (a menu's component or the manager).
    struct ITextTarget
    {
        virtual ~ITextTarget() = default;
        virtual void OnTextChanged(const char* text, Ostrel::IEventHandler* handler) = 0;
        virtual void OnTextSubmit(Ostrel::IEventHandler* handler) = 0;
    };
    // Lets a component and the manager take the text without a common base class: T just needs the
    // two methods with these parameters. The target is not owned and must outlive the wrapper.
    template <typename T> struct CTextTargetOf : ITextTarget
    {
        explicit CTextTargetOf(T* target) : target(target) {}
        void OnTextChanged(const char* text, Ostrel::IEventHandler* handler) override
        {
            target->OnTextChanged(text, handler);
        }
        void OnTextSubmit(Ostrel::IEventHandler* handler) override { target->OnTextSubmit(handler); }
        T* target;
    };
    // Not owned. Tests point it at a wrapper on their stack and set it back to null before that
    // wrapper goes.
    ITextTarget* textTarget = nullptr;

    // Every avatar the downloader fetches: a 128-pixel picture of a head and shoulders (skin on
    // red over teal), plain enough to spot in a frame.
    static bool WritePortrait(const std::string& path)
    {
        return WritePngFile(path, 128, 128, Texels(128, 128, [](int x, int y) {
                                // The head is a disc of radius 26 around (64, 50). The shoulders
                                // are an ellipse, 46 wide and 36 high to each side of (64, 128),
                                // with its equation multiplied out to stay in whole numbers. Its
                                // centre lies on the lower edge, so the upper half shows: at x =
                                // 64 it begins with y = 93, because at y = 92 both sides are equal
                                // and the comparison is strict.
                                const int hx = x - 64, hy = y - 50, bx = x - 64, by = y - 128;
                                if (hx * hx + hy * hy < 26 * 26)
                                {
                                    return SRgba{240, 190, 140, 255};
                                }
                                if (bx * bx * 36 * 36 + by * by * 46 * 46 < 46 * 46 * 36 * 36)
                                {
                                    return SRgba{200, 60, 60, 255};
                                }
                                return SRgba{60, 150, 170, 255};
                            }));
    }

    TestSupport::CTempFolder mFolder{"ostrel_menus"};
    std::unique_ptr<CShellKeyboard> mKeyboard;
    std::unique_ptr<CIosSystem> mSystem;
    std::unique_ptr<CAppTextInput> mInput;
    OstrelTest::CScriptedAccounts mAccounts;
    OstrelTest::CScriptedConnection mConnection;
    OstrelTest::CScriptedSocialUsers mUsers;
    OstrelTest::CImmediateDownloader mDownloader;
    OstrelTest::CTicking mClock;
    OstrelTest::CFixedCoreUserId mCoreUserId;
    std::unique_ptr<Ostrel::CSocialAdapter> mAdapter;
    Ostrel::SSystems mSystems;
    Ostrel::CMenuHashMap mMenus;
    OstrelTest::CRecordingFlow flow;
};
