// The game's button handlers over the engine's button entity and input chain: a popup entity draws
// an "ok" box of 100 by 50 at (100, 100) in a popup layer of half the screen's content size (its
// box is (200, 200)-(400, 300) on the screen), and GameUtils makes the button on it.
#include "BoardTestHost.h"
#include "Framework/HeadlessApplication.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWRenderObject.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "InputTestHost.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "Render/ComponentRender.h"
#include "UserInterface/ButtonComponentRender.h"
#include "Audio/AudioComponentManager.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CQuadFactory.h"
#include "core/CSceneLoader.h"
#include "core/CSceneObject.h"
#include "core/CSceneResources.h"
#include "core/IFileLocator.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/MessageRecorder.h"
#include "utils/ButtonHandlerComponentLogic.h"
#include "utils/GameUtils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace InputTest;
using Engine::Framework::ZelvaneWrapper::RenderMng;
using Engine::Framework::ZelvaneWrapper::ZVWResourceMng;
namespace Buttons = Orvask::Messages;

namespace
{
constexpr int kBegan = TouchData::EPhase_Began;
constexpr int kMoved = TouchData::EPhase_Moved;
constexpr int kEnded = TouchData::EPhase_Ended;
const Engine::Common::StringId kPopupViewport("PopupViewPort");
const Engine::Common::StringId kOk("ok");

// What reaches a manager, as texts in order: the button messages with the sender and the animations
// with the object they name.
class CReceived
{
public:
    // Registers this object's address with the manager for four message types. The object must
    // therefore stay where it is and must unregister before it dies, or the manager would call
    // into freed memory.
    explicit CReceived(IMessageManager manager) : mManager(manager)
    {
        mManager.RegisterHandler<CReceived, Buttons::ButtonPressedMessage>(this, &CReceived::OnPressed);
        mManager.RegisterHandler<CReceived, Buttons::ButtonReleasedMessage>(this, &CReceived::OnReleased);
        mManager.RegisterHandler<CReceived, Buttons::ButtonPressCanceledMessage>(this, &CReceived::OnCanceled);
        mManager.RegisterHandler<CReceived, Messages::RenderPlayAnimationForChildrenMessage>(this, &CReceived::OnPlay);
    }
    // Mirrors the constructor one for one; a handler added there needs its counterpart here. The
    // manager must still be usable at this point, so a recorder is dropped before the entity or
    // application it listens to.
    ~CReceived()
    {
        mManager.UnregisterHandler<CReceived, Buttons::ButtonPressedMessage>(this, &CReceived::OnPressed);
        mManager.UnregisterHandler<CReceived, Buttons::ButtonReleasedMessage>(this, &CReceived::OnReleased);
        mManager.UnregisterHandler<CReceived, Buttons::ButtonPressCanceledMessage>(this, &CReceived::OnCanceled);
        mManager.UnregisterHandler<CReceived, Messages::RenderPlayAnimationForChildrenMessage>(this,
                                                                                              &CReceived::OnPlay);
    }
    // A copy would never have been registered under its own address, and yet its destructor would
    // unregister.
    CReceived(const CReceived&) = delete;
    CReceived& operator=(const CReceived&) = delete;

    // Holds both kinds of message in order of arrival, while the lists below take only one kind
    // each, so their indexes do not match. A press and a release give four entries here, but two
    // senders, two ids and two plays.
    std::vector<std::string> log;
    std::vector<unsigned long> senders;
    std::vector<unsigned long> ids;
    std::vector<Messages::RenderPlayAnimationForChildrenMessage> plays;

private:
    void Note(const char* what, unsigned long sender, unsigned long id)
    {
        log.emplace_back(what);
        senders.push_back(sender);
        ids.push_back(id);
    }
    void OnPressed(unsigned long sender, const Buttons::ButtonPressedMessage& m) { Note("pressed", sender, m.buttonId); }
    void OnReleased(unsigned long sender, const Buttons::ButtonReleasedMessage& m)
    {
        Note("released", sender, m.buttonId);
    }
    void OnCanceled(unsigned long sender, const Buttons::ButtonPressCanceledMessage& m)
    {
        Note("canceled", sender, m.buttonId);
    }
    // An animation that is neither the press nor the release one is logged as well, so that an
    // unexpected one breaks the comparison with the expected log and does not pass unseen.
    void OnPlay(unsigned long, const Messages::RenderPlayAnimationForChildrenMessage& m)
    {
        log.push_back(m.animation == Engine::Common::StringId(ButtonHandlerComponentLogic::kPressAnimation)
                          ? "ButtonOnPress"
                          : m.animation == Engine::Common::StringId(ButtonHandlerComponentLogic::kReleaseAnimation)
                                ? "ButtonOnRelease"
                                : "other animation");
        plays.push_back(m);
    }

    IMessageManager mManager;
};

// Supplies the popup entity with its "ok" object, the render, resource and audio singletons the
// button code runs on, and a recorder on the popup's message manager. A test makes its own button
// in `button` and drives it either with Send, past the input chain, or with touches and
// ButtonFrame.
class ButtonHandlers : public InputFixture
{
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        application = std::make_unique<Engine::Framework::HeadlessApplication>();
        Engine::Common::Singleton<IFrameRenderManager*>::Inject(new RenderMng());
        RenderMng::Get()->Init(Math::CVector2i(1024, 768), Math::CVector2i(1024, 768), nullptr, nullptr, nullptr,
                               nullptr, 200, 2048);
        // The layer's 512 by 384 content fills the 1024 by 768 screen, so every popup coordinate
        // doubles: x from 100 to 200 becomes 200 to 400, y from 100 to 150 becomes 200 to 300.
        // Touch positions in the tests are given in screen pixels.
        RenderMng::Get()->SetViewport(kPopupViewport, Math::CVector2i(1024, 768), Math::CVector2i(0, 0),
                                      Math::CVector2i(512, 384));
        ZVWResourceMng::CreateInstance(nullptr, nullptr, &loader, nullptr);
        Engine::Common::Singleton<IFrameAudioComponentManager*>::Inject(new AudioComponentManager());
        input->EnableInputOnAllScopes();
        const std::string scene = folder.Write(
            "popup.xml", std::string("<Scene><SceneObjects><SceneObject name=\"ok\"><Translation x=\"100\" "
                                     "y=\"100\"/></SceneObject></SceneObjects></Scene>"));
        popup = MakeDrawingEntity(scene, renderable);
        // The scene text gives "ok" a name and a translation but no mesh, so a quad is attached by
        // hand to give it an extent. The quad starts at 0, 0; the translation of 100, 100 moves it
        // into place.
        SP<CMeshData> quad(CQuadFactory::CreateQuadUV(0, 0, 100, 50, 0, 0, 0, 1, 1, false, true, false, false));
        SceneObject(renderable)->SetMesh(meshes.AddMesh(new CMesh(quad)));
        received = std::make_unique<CReceived>(popup.GetMessageManager());
    }

    void TearDown() override
    {
        // The recorder goes first because its destructor unregisters from the popup's manager.
        // After it come the entities, then the renderable, and only then the managers they were
        // built on, roughly the reverse of SetUp.
        received.reset();
        for (IEntity* entity : {&button, &popup, &behind})
        {
            // A test may have destroyed an entity itself or never have made one, so only those
            // still alive are destroyed.
            if (entity->IsAlive())
            {
                entity->Destroy();
            }
        }
        renderable = IRenderable();
        Engine::Common::Singleton<IFrameAudioComponentManager*>::DestroySingleton();
        ZVWResourceMng::DestroyInstance();
        Engine::Common::Singleton<IFrameRenderManager*>::DestroySingleton();
        application.reset();
        InputFixture::TearDown();
    }

    // Makes a parentless entity that draws the given scene in the popup layer. The renderable is
    // handed back through `drawn`, since the caller needs it afterwards to reach the "ok" object
    // and give it a mesh.
    IEntity MakeDrawingEntity(const std::string& scene, IRenderable& drawn)
    {
        IEntity entity = IEntity::Create(0, IEntity());
        IComponentRender render = IComponentRender::Create(std::make_unique<ComponentRender>(0, false));
        render.SetViewPort(kPopupViewport);
        drawn = IRenderable::CreateFromScene(scene.c_str(), nullptr);
        render.AddRenderable(drawn);
        Engine::Framework::IComponent added = render;
        entity.AddComponent(added);
        return entity;
    }

    // Gives null when the renderable has no "ok" object or it is gone. The cast relies on the
    // render objects coming from the Zelvane wrapper set up in this fixture. The result is a plain
    // pointer that keeps nothing alive, so it is to be used while the renderable exists.
    static CSceneObject* SceneObject(const IRenderable& drawn)
    {
        const auto ok = drawn.GetRenderObject(kOk).lock();
        return ok != nullptr ? static_cast<Engine::Framework::ZelvaneWrapper::ZVWRenderObject*>(ok.get())->GetSceneObject()
                             : nullptr;
    }

    // One frame of input, the render components and the application's queue.
    void ButtonFrame(float delta = 1.0f / 60.0f)
    {
        InputFrame();
        CTimer timer;
        // Only the render components are given this delta, so a test can move them on by half a
        // second or a second in a single frame.
        timer.delta = delta;
        RenderMng::Get()->DoPreUpdate(timer);
        RenderMng::Get()->DoUpdate(timer);
        application->GetMessageManager().Update();
        Frame();
    }

    // The message loops of two frames: the entities' and the application's queues each deliver
    // what was emitted before their previous turn, so a message and its answer need two.
    void Settle()
    {
        for (int turn = 0; turn < 2; ++turn)
        {
            Frame();
            application->GetMessageManager().Update();
        }
    }

    // An engine button event straight to the button entity.
    template <typename M> void Send(const M& message)
    {
        // Sent under 0 and not under an entity's id, so when a test finds the button's id among
        // the senders, the button's handler must have put it there.
        button.GetMessageManager().EmitMessage(0, message);
        Settle();
    }

    void Tap(int id, float x, float y)
    {
        Touch(id, kBegan, x, y);
        ButtonFrame();
        Touch(id, kEnded, x, y);
        ButtonFrame(0.5f);
    }

    TestSupport::CTempFolder folder{"game_buttons"};
    class CPathLocator : public IFileLocator
    {
    public:
        // Takes the name as a path as it stands, without searching any folder, so scenes have to
        // be named by the full path in the temporary folder. A path longer than the buffer is cut
        // off but still terminated, and the result tells only whether the file exists.
        bool Locate(const char* name, char* out, unsigned long size) override
        {
            std::snprintf(out, size, "%s", name);
            return std::filesystem::exists(name);
        }
    } locator;
    // Declared after the locator it points to, so it is destroyed before it. The resource manager
    // in turn is given this loader's address, which is why TearDown destroys that manager while
    // the fixture's members still exist.
    CSceneLoader loader{nullptr, nullptr, nullptr, nullptr, &locator, nullptr, nullptr, false};
    CSceneResources meshes;
    std::unique_ptr<Engine::Framework::HeadlessApplication> application;
    IRenderable renderable;
    IEntity popup;
    IEntity button;
    IEntity behind;
    std::unique_ptr<CReceived> received;
};
} // namespace

TEST_F(ButtonHandlers, PressReleaseAndCancelReachTheOwnerWithTheirAnimationsAndTheClick)
{
    struct SCase
    {
        const char* name;
        bool noSound;
        std::vector<int> events; // 0 press, 1 release, 2 cancel
        std::vector<std::string> expected;
        std::vector<std::string> sounds;
    };
    // A press opens the sequence and the first release or cancel closes it; what comes after, or
    // without a press, is ignored. A cancel plays the release animation but no click: in 0, 2, 1
    // the cancel ends the press, so the final release adds neither a log entry nor a sound.
    const SCase cases[] = {
        {"press and release", false, {0, 1}, {"pressed", "ButtonOnPress", "released", "ButtonOnRelease"}, {"ButtonClick"}},
        {"press and cancel, then a release", false, {0, 2, 1},
         {"pressed", "ButtonOnPress", "canceled", "ButtonOnRelease"}, {}},
        {"a release or cancel without a press", false, {1, 2}, {}, {}},
        {"a second release", false, {0, 1, 1}, {"pressed", "ButtonOnPress", "released", "ButtonOnRelease"},
         {"ButtonClick"}},
        {"a button without sound", true, {0, 1}, {"pressed", "ButtonOnPress", "released", "ButtonOnRelease"}, {}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Made anew for each case, so that a click from an earlier case is not counted in this
        // one.
        BoardTest::RecordedSounds sounds({"ButtonClick"});
        button = test.noSound ? GameUtils::CreateButtonNoSound(popup, 0, kOk)
                              : GameUtils::CreateButtonInSameViewPort(popup, 0, kOk, 0.0f, false, true);
        ASSERT_TRUE(button.IsAlive());
        Settle();
        const auto object = renderable.GetRenderObject(kOk);
        for (int event : test.events)
        {
            if (event == 0)
            {
                Send(Messages::ButtonPressed{object});
            }
            else if (event == 1)
            {
                Send(Messages::ButtonReleased{object});
            }
            else
            {
                Send(Messages::ButtonPressCanceled{object});
            }
        }
        EXPECT_EQ(received->log, test.expected);
        EXPECT_EQ(sounds.Played(), test.sounds);
        // The cases without a press leave this list empty and skip the loop; for them the
        // comparison of the whole log above is the actual check.
        for (std::size_t i = 0; i < received->senders.size(); ++i)
        {
            EXPECT_EQ(received->senders[i], button.GetId());
            EXPECT_EQ(received->ids[i], button.GetId());
        }
        // The animations go to the touched object itself.
        for (const auto& play : received->plays)
        {
            EXPECT_TRUE(play.useObject);
            EXPECT_EQ(play.renderObject.lock(), object.lock());
            EXPECT_EQ(play.crossFadeTime, 0.0f);
        }
        // The next case must start with neither a live button nor old log entries. The new
        // recorder is built before the old one is released, so for a moment both are registered;
        // no queue is turned in between, so nothing is logged twice.
        button.Destroy();
        button = IEntity();
        received = std::make_unique<CReceived>(popup.GetMessageManager());
        Settle();
    }
}

TEST_F(ButtonHandlers, AButtonMadeForItsIdReportsUnderThatId)
{
    const unsigned long id = GameUtils::CreateButtonGetId(popup, 0, kOk, 0.0f, false, true);
    ASSERT_NE(id, 0u);
    // The creating call returns only an id, but Send needs the entity. It is looked up among the
    // popup's children, which also shows that the button was made as a child of its owner.
    for (const IEntity& child : popup.GetChildren())
    {
        if (child.GetId() == id)
        {
            button = child;
        }
    }
    ASSERT_TRUE(button.IsAlive());
    Settle();
    Send(Messages::ButtonPressed{renderable.GetRenderObject(kOk)});
    Send(Messages::ButtonReleased{renderable.GetRenderObject(kOk)});
    ASSERT_EQ(received->log, (std::vector<std::string>{"pressed", "ButtonOnPress", "released", "ButtonOnRelease"}));
    // Two entries, not four: the animations in the log leave no sender or id behind.
    EXPECT_EQ(received->senders, (std::vector<unsigned long>{id, id}));
    EXPECT_EQ(received->ids, (std::vector<unsigned long>{id, id}));
}

TEST_F(ButtonHandlers, WithoutItsOwnerTheButtonReportsToTheApplication)
{
    // The entity has no parent and gets just the handler component, so there is no owner whose
    // manager could take the reports.
    button = IEntity::Create(0, IEntity());
    Engine::Framework::IComponentLogic logic = Engine::Framework::IComponentLogic::Create<ButtonHandlerComponentLogic>(0);
    button.AddComponent(logic);
    Settle();
    // Listens on the application's manager, not the popup's. As a local it unregisters at the end
    // of the test, before TearDown releases the application.
    CReceived app(application->GetMessageManager());
    // The message carries an empty render object, and the handler is still expected to report the
    // press and ask for its animation.
    Send(Messages::ButtonPressed{});
    Send(Messages::ButtonReleased{});
    EXPECT_EQ(app.log, (std::vector<std::string>{"pressed", "ButtonOnPress", "released", "ButtonOnRelease"}));
}

TEST_F(ButtonHandlers, ThroughTheInputChainPropagationAndTouchLock)
{
    // A second input component behind the button, over the whole popup box, counts the touches
    // that reach it.
    struct SDowns
    {
        int count = 0;
        void OnDown(unsigned long, const Messages::InputMouseDown&) { ++count; }
    };
    struct SCase
    {
        const char* name;
        bool propagate;
        bool lockOnPress;
        bool moveOut; // press, move out of the box and lift the finger there
        std::vector<std::string> expected;
        int behindDowns;
    };
    // With `propagate` the touch goes on to the component behind, otherwise the button keeps it;
    // the lock decides what happens when the finger leaves. A locked button hears of it and
    // cancels, with the release animation. An unlocked one hears nothing more, so its log ends
    // after the press, with neither a release nor a cancel.
    const SCase cases[] = {
        {"a tap", false, true, false, {"pressed", "ButtonOnPress", "released", "ButtonOnRelease"}, 0},
        {"a tap passed on", true, false, false, {"pressed", "ButtonOnPress", "released", "ButtonOnRelease"}, 1},
        {"a tap kept", false, false, false, {"pressed", "ButtonOnPress", "released", "ButtonOnRelease"}, 0},
        {"locked: leaving the box cancels", false, true, true, {"pressed", "ButtonOnPress", "canceled", "ButtonOnRelease"}, 0},
        {"not locked: the button loses the touch", false, false, true, {"pressed", "ButtonOnPress"}, 0},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        IRenderable behindDrawn;
        behind = MakeDrawingEntity(folder.Path() + "popup.xml", behindDrawn);
        // This entity loaded its own copy of the scene, so its "ok" object has no mesh yet and
        // needs a quad of the same size to cover the same place.
        SP<CMeshData> quad(CQuadFactory::CreateQuadUV(0, 0, 100, 50, 0, 0, 0, 1, 1, false, true, false, false));
        SceneObject(behindDrawn)->SetMesh(meshes.AddMesh(new CMesh(quad)));
        IEntity listener = IEntity::Create(0, IEntity());
        IComponentRender listenerRender = IComponentRender::Create(std::make_unique<ComponentRender>(0, false));
        listenerRender.SetViewPort(kPopupViewport);
        Engine::Framework::IComponent listenerAdded = listenerRender;
        listener.AddComponent(listenerAdded);
        // The component is added to `behind`, but its mouse messages go to `listener`. This keeps
        // them out of the popup's manager, and so out of the button's log.
        ButtonEntityCreator::AddInputComponent(behind, RenderObjectFinder::CreateRenderableAgnostic(kOk), 0.0f, 0,
                                               true, false, listener, 0);
        SDowns downs;
        listener.GetMessageManager().RegisterHandler<SDowns, Messages::InputMouseDown>(&downs, &SDowns::OnDown);
        button = GameUtils::CreateButton(popup, 0, kOk, kPopupViewport, 0.0f, test.propagate, test.lockOnPress);
        ButtonFrame(1.0f);
        // Well inside the button's box, which on the screen runs from 200 to 400 across and from
        // 200 to 300 down.
        Touch(1, kBegan, 300, 240);
        ButtonFrame();
        if (test.moveOut)
        {
            // 50 pixels past the right edge at 400, with the height unchanged. The move gets a
            // frame of its own, so leaving the box is handled before the finger is lifted.
            Touch(1, kMoved, 450, 240);
            ButtonFrame();
            Touch(1, kEnded, 450, 240);
        }
        else
        {
            Touch(1, kEnded, 300, 240);
        }
        ButtonFrame(0.5f);
        EXPECT_EQ(received->log, test.expected);
        EXPECT_EQ(downs.count, test.behindDowns);
        // `downs` is a local of this round and the manager holds its address, so it is
        // unregistered before it goes out of scope and while the listener is still alive.
        listener.GetMessageManager().UnregisterHandler<SDowns, Messages::InputMouseDown>(&downs, &SDowns::OnDown);
        listener.Destroy();
        behind.Destroy();
        button.Destroy();
        button = IEntity();
        received = std::make_unique<CReceived>(popup.GetMessageManager());
        ButtonFrame();
    }
}

TEST_F(ButtonHandlers, BuyButtonShowsThePlainOrTheDiscountedPrice)
{
    struct SText
    {
        std::string object;
        std::string text;
    };
    struct SCase
    {
        const char* name;
        unsigned int price;
        unsigned int before;
        std::vector<std::string> texts;  // object=text, in order
        std::vector<std::string> shown;  // objects made visible, in order
    };
    const std::vector<std::string> plain = {"default_price", "default_title"};
    const std::vector<std::string> discounted = {"discount_title", "new_discount_price", "old_discount_price",
                                                 "discount_box"};
    // Prices are in hundredths and shown whole: 7000 gives 70, and 99 gives 0. The discount layout
    // appears when the price before is not 0 and differs. Its percentage is the difference over
    // the price before, cut towards zero to a multiple of 5: 2700 of 10000 is 27, shown as 25, and
    // -3000 of 7000 is about -42.9, shown as -40. The discount title is filled in even where the
    // plain layout is shown.
    const SCase cases[] = {
        {"a discount", 7000, 10000,
         {"default_title=key:buy_title", "default_price=70", "discount_title=key:buy_discount(70)",
          "new_discount_price=70", "old_discount_price=100", "percent_text=key:christmas_discount(30)"},
         discounted},
        {"the percentage truncated to a multiple of 5", 7300, 10000,
         {"default_title=key:buy_title", "default_price=73", "discount_title=key:buy_discount(73)",
          "new_discount_price=73", "old_discount_price=100", "percent_text=key:christmas_discount(25)"},
         discounted},
        {"no price before", 500, 0,
         {"default_title=key:buy_title", "default_price=5", "discount_title=key:buy_discount(5)"}, plain},
        {"the same price before", 500, 500,
         {"default_title=key:buy_title", "default_price=5", "discount_title=key:buy_discount(5)"}, plain},
        {"a lower price before counts, with a negative percentage", 10000, 7000,
         {"default_title=key:buy_title", "default_price=100", "discount_title=key:buy_discount(100)",
          "new_discount_price=100", "old_discount_price=70", "percent_text=key:christmas_discount(-40)"},
         discounted},
        {"below 100 shows 0", 99, 0,
         {"default_title=key:buy_title", "default_price=0", "discount_title=key:buy_discount(0)"}, plain},
    };
    // The short names given here are what Order() returns for each message, and the loop below
    // compares against them.
    TestSupport::MessageRecorder recorder(popup.GetMessageManager());
    recorder.Watch<Messages::SetTextForRenderObject>("text");
    recorder.Watch<Messages::SetLocalizedTextForRenderObject>("key");
    recorder.Watch<Messages::SetRenderObjectVisibility>("visible");
    // A finder holds ids and not text, so its first path element is compared with the id of each
    // known name. An object outside the list becomes "?", which matches no expected entry.
    const auto name = [](const RenderObjectFinder& finder)
    {
        static const char* const kNames[] = {"default_title",      "default_price",  "discount_title",
                                             "new_discount_price", "old_discount_price", "percent_text",
                                             "discount_box"};
        for (const char* candidate : kNames)
        {
            if (!finder.GetPath().empty() && finder.GetPath()[0] == Engine::Common::StringId(candidate))
            {
                return std::string(candidate);
            }
        }
        return std::string("?");
    };
    const auto shown = [&]
    {
        std::vector<std::string> objects;
        for (const auto& message : recorder.All<Messages::SetRenderObjectVisibility>())
        {
            if (message.visible)
            {
                objects.push_back(name(message.finder));
            }
        }
        return objects;
    };

    button = GameUtils::CreateBuyDiscountButtonInSameViewPort(popup, 0, kOk, 0.0f, false, true);
    Settle();
    // Until its first price the button shows the plain layout with a price of 0.
    EXPECT_EQ(recorder.Count<Messages::SetTextForRenderObject>(), 1);
    EXPECT_EQ(std::string(recorder.Last<Messages::SetTextForRenderObject>().text.GetText()), "0");
    EXPECT_EQ(shown(), plain);
    // The two plain objects and the four discount ones each get a message, so the layout that is
    // not wanted is switched off explicitly and nothing stays visible from an earlier price.
    EXPECT_EQ(recorder.Count<Messages::SetRenderObjectVisibility>(), 6);

    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        recorder.Clear();
        Game::Messages::Store::SetupButtonPrice price;
        price.price = test.price;
        price.secondPrice = test.before;
        price.titleKey = "buy_title";
        price.discountTitleKey = "buy_discount";
        // The price goes to the button's own manager, while its answers are read from the popup's,
        // where the recorder listens.
        button.GetMessageManager().EmitMessage(popup.GetId(), price);
        Settle();
        std::vector<std::string> texts;
        std::size_t text = 0;
        std::size_t key = 0;
        // The recorder keeps messages by type, so the order across types is rebuilt with one
        // cursor per type. For the first case this reads key 0, text 0, key 1, texts 1 and 2, then
        // key 2. Visibility messages are passed over here, as shown() deals with them.
        for (const std::string& kind : recorder.Order())
        {
            if (kind == "text")
            {
                const auto& m = recorder.All<Messages::SetTextForRenderObject>()[text++];
                texts.push_back(name(m.finder) + "=" + m.text.GetText());
            }
            else if (kind == "key")
            {
                const auto& m = recorder.All<Messages::SetLocalizedTextForRenderObject>()[key++];
                std::string entry = name(m.finder) + "=key:";
                const char* keys[] = {"buy_title", "buy_discount", "christmas_discount"};
                // A key that is not in the list adds nothing, so the entry stays at "=key:" and
                // the comparison fails.
                for (const char* candidate : keys)
                {
                    if (m.textKey == Engine::Common::StringId(candidate))
                    {
                        entry += candidate;
                    }
                }
                if (!m.parameters.empty())
                {
                    entry += std::string("(") + m.parameters[0].GetText() + ")";
                }
                texts.push_back(entry);
            }
        }
        EXPECT_EQ(texts, test.texts);
        EXPECT_EQ(shown(), test.shown);
        EXPECT_EQ(recorder.Count<Messages::SetRenderObjectVisibility>(), 6);
    }
    // A price without keys leaves both titles as they are.
    recorder.Clear();
    button.GetMessageManager().EmitMessage(popup.GetId(), Game::Messages::Store::SetupButtonPrice{200, 0, {}, {}});
    Settle();
    // The price before is 0 here, so no percentage text is due either, and the count can be
    // exactly 0.
    EXPECT_EQ(recorder.Count<Messages::SetLocalizedTextForRenderObject>(), 0);
}
