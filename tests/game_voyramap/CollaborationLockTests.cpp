/*
 * Drives the collaboration lock of the map with messages and checks what it draws and sends. Make
 * creates a lock, Tell sends it a message and runs some frames, and the test then looks at the
 * render parts by name, the components and the messages recorded by the application. Helpers and
 * friends come from two fake services in singleton slots. Tests edit the fakes directly, before
 * the message that makes the lock read them.
 */
#include "MapScreen.h"

#include "Framework/Entity.h"
#include "Orvask/Backend/ICollaborationServiceProxy.h"
#include "Orvask/Backend/ISocialService.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "entities/collaboration_lock/ICollaborationLockEntity.h"
#include "entities/collaboration_lock/component/CollaborationLockComponentLogic.h"
#include "entities/collaboration_lock/component/CollaborationLockComponentRender.h"
#include "factories/EntitiesFactory.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using namespace MapTests;
using Engine::Common::StringId;
using Orvask::Backend::SCollaborationLock;
namespace Lock = Game::Messages::CollaborationLockMessages;
using Logic = CollaborationLockComponentLogic;
using Look = CollaborationLockComponentRender;

class FakeCollaboration : public Orvask::Backend::ICollaborationServiceProxy
{
public:
    int GetCurrentCollaborationLockId() const override { return current; }
    void PurchaseSlots(int) override {}
    // An id that was never stored gives a default lock; shown locked, such a lock has the question
    // photo in its three slots.
    SCollaborationLock GetCollaborationLockById(int id) const override
    {
        const auto found = locks.find(id);
        return found == locks.end() ? SCollaborationLock() : found->second;
    }

    int current = 1;
    std::map<int, SCollaborationLock> locks;
};

class FakeSocial : public Orvask::Backend::ISocialService
{
public:
    const BrantisBackend::Model::SocialUser* GetCurrentUser() const override { return nullptr; }
    // Returns a pointer into the map, or null for somebody who is not a friend. std::map keeps its
    // elements in place, so adding friends later leaves earlier pointers valid.
    const BrantisBackend::Model::SocialUser* GetFriendById(long long coreUserId) const override
    {
        const auto found = friends.find(coreUserId);
        return found == friends.end() ? nullptr : &found->second;
    }

    // Keyed by the id found in a lock's slots, which differs from the one used to request a
    // picture: friend 501 has mUserId 77 below.
    std::map<long long, BrantisBackend::Model::SocialUser> friends;
};

using CollaborationSlot = Engine::Common::Singleton<Orvask::Backend::ICollaborationServiceProxy*>;
using SocialSlot = Engine::Common::Singleton<Orvask::Backend::ISocialService*>;

class CollaborationLockTest : public MapScreen
{
protected:
    CollaborationLockTest() : MapScreen("collaboration_lock") {}

    void SetUp() override
    {
        MapScreen::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be checked here before app is used.
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        ASSERT_TRUE(CollaborationSlot::Inject(&collaboration));
        ASSERT_TRUE(SocialSlot::Inject(&social));
        app->Watch<Lock::LockGlowUpFinished>("LockGlowUp");
        app->Watch<Lock::UnlockGlowUpFinished>("UnlockGlowUp");
        app->Watch<Orvask::DownloadAvatarTexture>("Download");
        app->Watch<Game::Messages::VoyraMap::RequestPopup>("RequestPopup");
    }
    void TearDown() override
    {
        // The screen goes down first, while the fakes are still in their slots for anything that
        // asks during teardown. The slots are then cleared by hand, since the fakes are members of
        // the fixture and not the singletons' to destroy.
        MapScreen::TearDown();
        Engine::Common::Internal::SingletonHolder<Orvask::Backend::ICollaborationServiceProxy*>::ms_instance = nullptr;
        Engine::Common::Internal::SingletonHolder<Orvask::Backend::ISocialService*>::ms_instance = nullptr;
    }

    // A lock of that id at a place on the screen, set up by its first frame.
    IEntity Make(int id)
    {
        // The lock id travels as the single parameter; an entity created without it gets neither
        // logic nor look.
        Engine::Common::GenericParameters parameters;
        parameters.push_back(Engine::Common::MakeGenericParameter<int>(id));
        IEntity lock = ICollaborationLockEntity::Create(0, IEntity(), parameters);
        if (lock.IsAlive())
        {
            entities.push_back(lock);
            lock.SetPosition(Math::CVector3f(400.0f, 500.0f, 10.0f));
            // The first frame runs after the position is set, so the returned lock is ready for
            // messages. A dead entity skips this, and the caller has to check for it.
            Tick();
        }
        return lock;
    }
    template <typename M> void Tell(const IEntity& lock, const M& message, int frames = 2)
    {
        SendTo(lock, message, frames);
    }
    static SharedPtr<IRenderObject> Part(const IEntity& lock, const char* name)
    {
        const Look* look = GameAssets::FindComponent<Look>(lock);
        return look == nullptr ? SharedPtr<IRenderObject>() : GameAssets::FindObject(look->GetRenderables(), name);
    }
    // Slots count from 0 and the names from 1. The index is not checked, so slot must be 0 to 2.
    static SharedPtr<IRenderObject> Photo(const IEntity& lock, int slot)
    {
        const char* names[] = {"photo_1", "photo_2", "photo_3"};
        return Part(lock, names[slot]);
    }
    // Zero can also mean that the lock has no look component at all.
    static std::size_t Effects(const IEntity& lock)
    {
        const Look* look = GameAssets::FindComponent<Look>(lock);
        return look == nullptr ? 0 : look->GetParticleEffects().size();
    }
    // Builds a lock from its helpers in slot order, with -1 for an open slot: {501, 502, -1} fills
    // the first two and leaves the third open. The list must not be longer than the lock's arrays.
    static SCollaborationLock Slots(std::initializer_list<long long> helpers)
    {
        SCollaborationLock lock;
        int slot = 0;
        for (long long helper : helpers)
        {
            lock.friendIds[slot] = helper;
            lock.filled[slot] = helper != -1;
            ++slot;
        }
        return lock;
    }

    FakeCollaboration collaboration;
    FakeSocial social;
};

TEST_F(CollaborationLockTest, KindIsRegisteredWithTheFactoryAndALockWithoutParametersIgnoresEverything)
{
    EntitiesFactory factory;
    CollaborationLocks::RegisterEntities(factory);
    // The last argument of the factory call becomes the lock id, read back below.
    IEntity made = factory.CreateGameEntity(0, Game::Entities::CollaborationLock, IEntity(), 2);
    ASSERT_TRUE(made.IsAlive());
    entities.push_back(made);
    Tick();
    const Logic* logic = GameAssets::FindComponent<Logic>(made);
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(logic->GetLockId(), 2);
    EXPECT_NE(GameAssets::FindComponent<Look>(made), nullptr);
    EXPECT_TRUE(logic->GetButton().IsAlive());

    IEntity bare = ICollaborationLockEntity::Create(0, IEntity(), Engine::Common::GenericParameters());
    ASSERT_TRUE(bare.IsAlive());
    entities.push_back(bare);
    Tick();
    // The entity is alive but has no component to react, so the messages that follow must leave
    // the counts at 0.
    EXPECT_EQ(GameAssets::FindComponent<Logic>(bare), nullptr);
    EXPECT_EQ(GameAssets::FindComponent<Look>(bare), nullptr);
    Tell(bare, Lock::ShowLocked{});
    Tell(bare, Lock::ShowUnlocked{true});
    Tell(bare, Orvask::Messages::ButtonReleasedMessage{1});
    EXPECT_EQ(app->Count<Game::Messages::VoyraMap::RequestPopup>(), 0);
    EXPECT_EQ(app->Count<Lock::LockGlowUpFinished>(), 0);
}

TEST_F(CollaborationLockTest, ShownLockedTwiceGlowsUpOnceWithQuestionPhotos)
{
    IEntity lock = Make(1);
    ASSERT_TRUE(lock.IsAlive());
    Tell(lock, Lock::ShowLocked{});
    EXPECT_TRUE(Shown(Part(lock, "coll_lock")));
    EXPECT_TRUE(Shown(Part(lock, "allavatar")));
    EXPECT_FALSE(Shown(Part(lock, "collaboration_unlocked")));
    EXPECT_FALSE(Shown(Part(lock, "unlocked_particle")));
    for (int slot = 0; slot < 3; ++slot)
    {
        EXPECT_TRUE(Draws(Photo(lock, slot), Look::kQuestionPhoto)) << slot;
    }
    Ticks(60);
    EXPECT_EQ(app->Count<Lock::LockGlowUpFinished>(), 1) << "the padlock and the frames end one glow-up";
    // The lock is already shown locked, so this must not start a second glow-up.
    Tell(lock, Lock::ShowLocked{});
    Ticks(60);
    EXPECT_EQ(app->Count<Lock::LockGlowUpFinished>(), 1);
    EXPECT_EQ(GameAssets::FindComponent<Look>(lock)->GetDisplayState(), Look::DISPLAY_LOCKED);
    // Hidden and locked again: a new glow-up.
    Tell(lock, Lock::HideAll{});
    EXPECT_FALSE(Shown(Part(lock, "coll_lock")));
    EXPECT_FALSE(Shown(Part(lock, "allavatar")));
    // HideAll ended the locked state, so this counts as a first showing and brings the total to 2.
    Tell(lock, Lock::ShowLocked{});
    Ticks(60);
    EXPECT_EQ(app->Count<Lock::LockGlowUpFinished>(), 2);
}

TEST_F(CollaborationLockTest, UnlockedWithoutAnimationSparklesAtOnceAndWithItOnlyAfterOpening)
{
    IEntity still = Make(1);
    Tell(still, Lock::ShowUnlocked{false});
    EXPECT_TRUE(Shown(Part(still, "unlocked_particle")));
    EXPECT_FALSE(Shown(Part(still, "collaboration_unlocked")));
    EXPECT_FALSE(Shown(Part(still, "coll_lock")));
    EXPECT_TRUE(Shown(Part(still, "allavatar")));
    EXPECT_GT(Effects(still), 0u);
    for (int slot = 0; slot < 3; ++slot)
    {
        // The fake holds no helpers for this lock, and still the mascot shows: an open lock does
        // not use the question photo for empty slots.
        EXPECT_TRUE(Draws(Photo(still, slot), Look::kMascotPhoto)) << slot;
    }
    EXPECT_EQ(app->Count<Lock::UnlockGlowUpFinished>(), 0);

    IEntity opening = Make(2);
    Tell(opening, Lock::ShowUnlocked{true});
    EXPECT_TRUE(Shown(Part(opening, "collaboration_unlocked")));
    EXPECT_FALSE(Shown(Part(opening, "unlocked_particle")));
    EXPECT_EQ(Effects(opening), 0u);
    // The wait ends with the finished message or after 120 frames, so a result below 120 means
    // that the message came in time.
    const int frames = TicksUntil([&] { return app->Count<Lock::UnlockGlowUpFinished>() > 0; }, 120);
    EXPECT_LT(frames, 120);
    // The sparkle is looked for one frame after the message, once the lock has had a frame to
    // switch its parts.
    Tick();
    EXPECT_TRUE(Shown(Part(opening, "unlocked_particle")));
    EXPECT_GT(Effects(opening), 0u);
    EXPECT_EQ(app->Count<Lock::UnlockGlowUpFinished>(), 1);
}

TEST_F(CollaborationLockTest, ParticlesComeBackWithTheMapOnlyForAnOpenLockAndNeverPileUp)
{
    IEntity locked = Make(1);
    Tell(locked, Lock::ShowLocked{});
    Tell(locked, Lock::RestoreParticles{});
    EXPECT_EQ(Effects(locked), 0u);
    EXPECT_FALSE(Shown(Part(locked, "unlocked_particle")));

    IEntity open = Make(2);
    Tell(open, Lock::ShowUnlocked{false});
    // Kept as a baseline, because the test cares that the number stays the same and not how many
    // effects one sparkle has.
    const std::size_t running = Effects(open);
    ASSERT_GT(running, 0u);
    for (int i = 0; i < 3; ++i)
    {
        // The map appearing again may restart the effects but must not add to them; adding one set
        // each time would end at four times the baseline.
        Send(Game::Messages::SceneDirector::WillAppear{SCENE_VOYRA_MAP}, 3);
    }
    EXPECT_EQ(Effects(open), running);
    // Another scene appearing restarts nothing.
    Send(Game::Messages::SceneDirector::WillAppear{SCENE_GAME_HUD}, 3);
    EXPECT_EQ(Effects(open), running);

    Tell(open, Lock::HideAll{});
    EXPECT_EQ(Effects(open), 0u);
    // The lock is hidden now and no longer open, so there is nothing to restore.
    Tell(open, Lock::RestoreParticles{});
    EXPECT_EQ(Effects(open), 0u);
}

TEST_F(CollaborationLockTest, KnownFriendsGetTheirPicturesOthersTheMascotUntilTheyAreKnown)
{
    // One lock covers three cases: 501 is a friend, 502 is a helper whom the social service does
    // not know yet, and -1 is an open slot.
    collaboration.locks[1] = Slots({501, 502, -1});
    social.friends[501] = BrantisBackend::Model::SocialUser();
    social.friends[501].mUserId = 77;
    IEntity lock = Make(1);
    Tell(lock, Lock::ShowLocked{}, 3);
    ASSERT_EQ(app->Count<Orvask::DownloadAvatarTexture>(), 1);
    const Orvask::DownloadAvatarTexture& asked = app->Last<Orvask::DownloadAvatarTexture>();
    EXPECT_EQ(asked.userId, 77);
    EXPECT_EQ(asked.entityId, lock.GetId());
    EXPECT_EQ(asked.pictureSize, 50);
    // The request carries a finder instead of the picture object; applied to this lock's render
    // component it must lead to the photo of slot 0.
    EXPECT_EQ(asked.finder.FindRenderObject(Engine::Framework::IComponentRender(lock.GetComponentRender())).lock(),
              Photo(lock, 0));
    EXPECT_TRUE(Draws(Photo(lock, 1), Look::kMascotPhoto)) << "a helper who is not a friend";
    EXPECT_TRUE(Draws(Photo(lock, 2), Look::kQuestionPhoto)) << "an open slot";
    const Logic* logic = GameAssets::FindComponent<Logic>(lock);
    EXPECT_EQ(logic->GetShownFriend(0), 501);
    // Slot 1 does have a helper, 502, but no friend's picture is shown for it, hence -1.
    EXPECT_EQ(logic->GetShownFriend(1), -1);

    // A refresh from the message centre: the second helper is a friend now, the first is not asked
    // for again.
    social.friends[502] = BrantisBackend::Model::SocialUser();
    social.friends[502].mUserId = 88;
    Send(Orvask::Messages::SocialMessagesPopupMessages::ClientUnlockReceived{false}, 3);
    ASSERT_EQ(app->Count<Orvask::DownloadAvatarTexture>(), 2);
    EXPECT_EQ(app->Last<Orvask::DownloadAvatarTexture>().userId, 88);
    // Further refreshes, with either flag, must not repeat requests already made.
    Send(Orvask::Messages::SocialMessagesPopupMessages::ClientUnlockReceived{false}, 3);
    Send(Orvask::Messages::SocialMessagesPopupMessages::ClientUnlockReceived{true}, 3);
    EXPECT_EQ(app->Count<Orvask::DownloadAvatarTexture>(), 2);

    // An open lock shows the mascot and its friends again; a lock of id 0 shows nobody.
    Tell(lock, Lock::ShowUnlocked{false}, 3);
    // From 2 to 4: the change to the open look puts the mascot back, so the pictures of both
    // friends are requested again.
    EXPECT_EQ(app->Count<Orvask::DownloadAvatarTexture>(), 4);
    // The slots are filled for id 0 too, so the question photos below come from the id itself and
    // not from an empty entry.
    collaboration.locks[0] = Slots({501, 502, 503});
    IEntity none = Make(0);
    Tell(none, Lock::ShowLocked{}, 3);
    EXPECT_EQ(app->Count<Orvask::DownloadAvatarTexture>(), 4);
    for (int slot = 0; slot < 3; ++slot)
    {
        EXPECT_TRUE(Draws(Photo(none, slot), Look::kQuestionPhoto)) << slot;
    }
}

TEST_F(CollaborationLockTest, TapAsksForTheCollaborationPopupOnlyWhileLockedAndALockHolds)
{
    IEntity lock = Make(3);
    const Orvask::Messages::ButtonReleasedMessage tap{1};
    Tell(lock, tap);
    EXPECT_EQ(app->Count<Game::Messages::VoyraMap::RequestPopup>(), 0) << "not shown locked";
    Tell(lock, Lock::ShowLocked{});
    Tell(lock, Orvask::Messages::ButtonPressedMessage{1});
    Tell(lock, tap);
    // Press and release together make one request, not two.
    ASSERT_EQ(app->Count<Game::Messages::VoyraMap::RequestPopup>(), 1);
    EXPECT_EQ(app->Last<Game::Messages::VoyraMap::RequestPopup>().request, 5);
    EXPECT_TRUE(app->Last<Game::Messages::VoyraMap::RequestPopup>().parameters.empty());
    EXPECT_EQ(app->Senders<Game::Messages::VoyraMap::RequestPopup>().back(), lock.GetId());
    // Shown locked twice, the tap still asks once.
    Tell(lock, Lock::ShowLocked{});
    Tell(lock, tap);
    // From 1 to 2: showing the lock locked again must not make one tap count twice.
    EXPECT_EQ(app->Count<Game::Messages::VoyraMap::RequestPopup>(), 2);
    // With 0 as the current lock a tap asks for nothing, although this lock is still shown locked.
    collaboration.current = 0;
    Tell(lock, tap);
    EXPECT_EQ(app->Count<Game::Messages::VoyraMap::RequestPopup>(), 2);
    // Set back to 1, so that the unlocked look alone is what stops the next tap.
    collaboration.current = 1;
    Tell(lock, Lock::ShowUnlocked{false});
    Tell(lock, tap);
    EXPECT_EQ(app->Count<Game::Messages::VoyraMap::RequestPopup>(), 2);
}
} // namespace
