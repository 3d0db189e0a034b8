/*
 * Lets a test run the real popup scene against fake services and read back what it sent. Open
 * registers the popup's creation function, queues the scene and ticks it in, and attaches a
 * recorder to the popup's message manager between the two frames. As the popup is built, the
 * forwarder fills the static descriptor; later it writes each client message it hears into the
 * fixture's record through a global pointer. SetUp has to publish the facade and that pointer
 * before a popup is opened, and TearDown takes them back because both are globals that outlive the
 * test.
 */
#pragma once

// The social-messages popup over the game's own resources: the application with its scene
// manager, frames drawn off screen, and a backend facade of the test's own in the facade's slot,
// whose social, life, collaboration, tracking, connection and progression services are fakes the
// test sets and reads. The popup is built by the scene manager with a forwarder of the test's own
// that fills the descriptor as the game's forwarder does and records the client messages.

#include "GameScreen.h"
#include "SocialServiceFakes.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopup.h"
#include "SceneGraph/SceneManager.h"
#include "core/CRand.h"
#include "testsupport/MessageRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace SocialTest
{
// The configuration the game gives the popup.
inline void FillDescriptor(Orvask::SocialMessagesPopupDescriptor& d)
{
    // Starting from a fresh descriptor drops whatever an earlier popup or test left in the static
    // one. As this runs for every forwarder built, changes made to the descriptor before Open are
    // lost.
    d = Orvask::SocialMessagesPopupDescriptor();
    d.popupViewport = Engine::Common::StringId("PopupViewPort");
    d.listViewport = Engine::Common::StringId("MessageCenterScrollViewport");
    // The index is the popup kind. Kind 3 has no scene, and kinds 2 and 6 share one scene file.
    const char* scenes[] = {"scenes/messagecenter/messagecenter.xml",
                            "scenes/messagecenter/send_lives_intersticial_popup.xml",
                            "scenes/messagecenter/invite_friends_intersticial_popup.xml",
                            nullptr,
                            "scenes/messagecenter/ask_for_lives_popup.xml",
                            "scenes/messagecenter/ask_collaboration_help_popup.xml",
                            "scenes/messagecenter/invite_friends_intersticial_popup.xml"};
    for (int i = 0; i < 7; ++i)
    {
        d.sceneFiles[i] = scenes[i];
    }
    d.layoutFile = "scenes/messagecenter/messagecenter_layout.xml";
    d.maxRows = 200;
    struct SRow
    {
        const char* scene;
        const char* description;
        const char* request;
    };
    // The index is the row's message kind, 0 to 10. Entries 0 and 8 are empty, and their place
    // must be kept or the kinds after them would read the wrong row.
    const SRow rows[] = {{nullptr, nullptr, nullptr},
                         {"give_life_box.xml", "messages_friend_sent_life", nullptr},
                         {"request_life_box.xml", "messages_friend_want_life_m", "send_lives_desc"},
                         {"send_collaboration_box.xml", "messages_friend_received_unlock_m", nullptr},
                         {"request_collaboration_box.xml", "messages_friend_unlock_request_m",
                          "request_collaboration_help_message"},
                         {"give_booster_box.xml", "messages_friend_sent_booster_m", nullptr},
                         {"invite_friends_box.xml", nullptr, "invite_friends_message"},
                         {"give_life_intersticial_box.xml", nullptr, "send_lives_desc"},
                         {nullptr, nullptr, nullptr},
                         {"ask_for_life_box.xml", nullptr, "ask_lives_desc"},
                         {"ask_for_collaboration_box.xml", nullptr, "request_collaboration_help_title"}};
    for (int i = 0; i < 11; ++i)
    {
        // Without this check a null name would go into the path format. Kinds without a scene keep
        // the empty defaults from the reset above.
        if (rows[i].scene != nullptr)
        {
            d.rowSceneFiles[i] = Format("scenes/messagecenter/%s", rows[i].scene);
            d.rowTitleKeys[i] = "empty_text_with_parameter_m";
        }
        d.rowDescriptionKeys[i] = rows[i].description;
        // One key serves as both the title and the message of the request.
        d.requestTitleKeys[i] = rows[i].request;
        d.requestMessageKeys[i] = rows[i].request;
    }
    d.rowLayoutFile = "scenes/messagecenter/button_layout.xml";
    d.defaultPortrait = "tex/common/default_fb_portrait.png";
    // A player at level 4 is refused an interstitial and one at level 5 gets it.
    d.interstitialMinimumLevel = 5;
    // Kinds 1 and 2 share a total weight of 10, so with both sorts of friends present kind 1 comes
    // up in about 4 draws of 10.
    d.interstitialWeights[1] = 4;
    d.interstitialWeights[2] = 6;
    d.playLoadAnimation = true;
    d.connectButtonObject = Engine::Common::StringId("fb_connect_button");
    d.connectButtonEnabled = true;
}

// What the test's forwarder heard, in order.
struct SForwarded
{
    std::vector<std::string> order;
    // Stays -1 until a booster message arrives, so a count of 0 can be told from no message at
    // all.
    int boosters = -1;
    // The lockComplete flag of each UnlockReceived, in the order heard.
    std::vector<bool> unlocks;
    int Count(const std::string& name) const
    {
        return static_cast<int>(std::count(order.begin(), order.end(), name));
    }
};
// The scene manager constructs the forwarder with a scope id and a kind only, so the record
// reaches it through this global. It is null outside a test.
inline SForwarded* gForwarded = nullptr;

class CTestForwarder : public Orvask::ISocialMessagesClientForwarder
{
public:
    CTestForwarder(unsigned long scopeId, Orvask::ESocialPopupType kind)
        : ISocialMessagesClientForwarder(scopeId, kind)
    {
        // Done in the constructor, so each popup that is opened brings its own configuration and a
        // test need not set it first.
        FillDescriptor(Orvask::SocialMessagesPopup::msDescriptor);
    }

protected:
    void Note(const char* name)
    {
        if (gForwarded != nullptr)
        {
            gForwarded->order.push_back(name);
        }
    }
    void OnClientLivesSent(unsigned long, const ClientLivesSent&) override { Note("LivesSent"); }
    void OnClientLivesReceived(unsigned long, const ClientLivesReceived&) override { Note("LivesReceived"); }
    void OnClientUnlockSent(unsigned long, const ClientUnlockSent&) override { Note("UnlockSent"); }
    void OnClientUnlockReceived(unsigned long, const ClientUnlockReceived& message) override
    {
        Note("UnlockReceived");
        if (gForwarded != nullptr)
        {
            gForwarded->unlocks.push_back(message.lockComplete);
        }
    }
    void OnFBConnectButtonReleased(unsigned long, const FBConnectButtonReleased&) override
    {
        Note("Connect");
    }
    void OnClientBoosterReceived(unsigned long, const ClientBoosterReceived& message) override
    {
        Note("BoosterReceived");
        if (gForwarded != nullptr)
        {
            gForwarded->boosters = message.count;
        }
    }
    void OnUnloadSocialMessagesPopup(unsigned long, const UnloadSocialMessagesPopup&) override
    {
        Note("Unload");
    }
    void OnUnableToConsumeSomeMessages(unsigned long, const UnableToConsumeSomeMessages&) override
    {
        Note("UnableToConsume");
    }
    void OnUnableToSendRequests(unsigned long, const UnableToSendRequests&) override { Note("UnableToSend"); }
};

class CSocialScreen : public GameAssets::CGameScreen
{
protected:
    static constexpr const char* kPopupName = "QXMessageCenterPopup";

    CSocialScreen() : CGameScreen("social_messages") {}
    bool DrawsOffScreen() const override { return true; }
    bool PlaysSound() const override { return false; }

    void SetUp() override
    {
        // These statics survive from test to test. A service pointer left here would point into
        // the fixture of a finished test.
        Orvask::SocialMessagesPopup::msSocialService = nullptr;
        Orvask::SocialMessagesPopup::msDescriptor = Orvask::SocialMessagesPopupDescriptor();
        // A fixed seed makes random draws repeat from run to run.
        CRand::Seed(7);
        facade.social = &social;
        facade.lives = &lives;
        facade.collaboration = &collaboration;
        facade.tracking = &tracking;
        facade.progression = &progression;
        facade.connection = &connection;
        // The slot holds a plain pointer to a member of this fixture, so it must be emptied again
        // before the fixture goes away.
        Engine::Common::Singleton<Orvask::Backend::Context*>::Get() = &facade;
        gForwarded = &forwarded;
        CGameScreen::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // checked here before the viewports are placed.
        if (HasFatalFailure())
        {
            return;
        }
        PlaceViewports({Engine::Common::StringId("DEFAULT_LAYER"), Engine::Common::StringId("PopupViewPort"),
                        Engine::Common::StringId("MessageCenterScrollViewport")});
    }
    void TearDown() override
    {
        // The recorder was made from the popup's message manager, so it goes before the entities
        // and the scene do.
        recorder.reset();
        for (Engine::Framework::IEntity* entity : owned)
        {
            // A test may have destroyed an entity itself; destroying it twice is avoided.
            if (entity->IsAlive())
            {
                entity->Destroy();
            }
        }
        CGameScreen::TearDown();
        // Cleared after the base TearDown, so messages sent while the scenes go down still find a
        // live record.
        gForwarded = nullptr;
        Engine::Common::Singleton<Orvask::Backend::Context*>::Get() = nullptr;
        Orvask::SocialMessagesPopup::msSocialService = nullptr;
    }

    // The popup of the kind built by the scene manager (parameter 0 the kind unless none, parameter
    // 1 the tick flag when given) and loaded in two frames; its messages recorded from the start.
    Engine::Framework::IScene Open(Engine::Common::GenericParameters parameters)
    {
        Engine::Framework::ISceneManager scenes = Engine::Framework::ApplicationSceneManager::Get();
        scenes.RegisterSceneCreationFunctor(Engine::Common::StringId(kPopupName),
                                            &Orvask::SocialMessagesPopup::Create<CTestForwarder>);
        // Popup and Component follow this id, so they see the popup opened last. A test that opens
        // several unloads the current one before the next Open replaces the id.
        sceneId = scenes.AddSceneToLoadingQueue(0, Engine::Common::StringId(kPopupName), &parameters, 0);
        Tick();
        Engine::Framework::IScene popup = Popup();
        if (popup.IsAlive())
        {
            // A new recorder for each popup, so counts do not carry over from the one before.
            recorder = std::make_unique<TestSupport::MessageRecorder>(popup.GetMessageManager());
            Watch();
        }
        Ticks(1);
        // Looked up again because the second frame may have changed which scenes are loaded.
        return Popup();
    }
    Engine::Framework::IScene Open(int kind)
    {
        // Only parameter 0 is given, so the rows start ticked. The number is passed on unchecked,
        // which lets tests send kinds that do not exist.
        return Open(Engine::Common::GenericParameters{Engine::Common::MakeGenericParameter<int>(kind)});
    }
    // Runs between the two loading frames. A derived fixture names the message types it wants
    // recorded here.
    virtual void Watch() {}

    Engine::Framework::IScene Popup() const
    {
        Engine::Framework::ISceneManager scenes = Engine::Framework::ApplicationSceneManager::Get();
        for (const Engine::Framework::IScene& scene : scenes.GetImplementation()->GetLoadedScenes())
        {
            if (scene.GetId() == sceneId)
            {
                return scene;
            }
        }
        // An empty scene handle stands for a popup that is not loaded; callers test it with
        // IsAlive.
        return Engine::Framework::IScene();
    }
    template <typename C> C* Component() const { return GameAssets::FindComponent<C>(Popup()); }

    CFakeSocial social;
    CFakeLives lives;
    CFakeCollaboration collaboration;
    CFakeTracking tracking;
    CFakeProgression progression;
    CFakeConnection connection;
    CFakeFacade facade;
    SForwarded forwarded;
    unsigned long sceneId = 0;
    std::unique_ptr<TestSupport::MessageRecorder> recorder;
    std::vector<Engine::Framework::IEntity*> owned;
};
} // namespace SocialTest
