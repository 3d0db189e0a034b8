/*
 * Tests how the entity factory fills, reuses, grows, resets and releases its pools of entities.
 * The tests register one shared creation function, Make, under several kinds and then request
 * entities through the factory. Make records what it creates in gMade, so a request that leaves
 * gMade unchanged was served from a pool, and one that lengthens it created something. A pool
 * member counts as free while it is disabled. The engine's managers sit in global slots that must
 * be filled before the factory is used and emptied only after it is gone.
 */
#include "factories/EntitiesFactory.h"

#include "Common/Singleton.h"
#include "Framework/Entity.h"
#include "Framework/EntityManager.h"
#include "Logic/LogicComponentManager.h"
#include "core/CLogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Engine::Common::GenericParameters;
using Engine::Common::GetParameter;
using Engine::Common::Singleton;
using Engine::Common::StringId;
using Engine::Framework::EntityManager;
using Engine::Framework::IEntity;
using Engine::Framework::IFrameEntityManager;
using Engine::Framework::IFrameLogicComponentManager;
using Engine::Framework::LogicComponentManager;
namespace Kinds = Game::Entities;

// Every entity the test creation function made, with the parameters it was handed.
struct Made
{
    // A handle to the entity, not a copy of it: later changes, such as being disabled by the
    // factory, are visible through it.
    IEntity entity;
    GenericParameters parameters;
};
// Global because Make is registered as a plain function pointer and has no object to keep state
// in. It is cleared around each test so that counts start from zero.
std::vector<Made> gMade;

IEntity Make(unsigned long scope, IEntity parent, const GenericParameters& parameters)
{
    IEntity entity = IEntity::Create(scope, parent);
    gMade.push_back({entity, parameters});
    return entity;
}

// The engine's entity and logic managers in their slots, and a factory over them.
class EntitiesFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The managers go into their slots before the factory is built, since creation functions
        // are registered with the entity manager and Make creates entities through the engine.
        gMade.clear();
        Singleton<IFrameLogicComponentManager*>::Inject(new LogicComponentManager());
        Singleton<IFrameEntityManager*>::Inject(new EntityManager());
        factory = new EntitiesFactory();
    }

    void TearDown() override
    {
        // The factory goes first because its destructor still disables pooled entities, which
        // needs the managers in place. A test that has already deleted it sets the pointer to
        // null, and deleting null does nothing. The recorded handles are dropped before the
        // managers as well.
        delete factory;
        gMade.clear();
        Singleton<IFrameEntityManager*>::DestroySingleton();
        Singleton<IFrameLogicComponentManager*>::DestroySingleton();
    }

    // The size a pool is meant to reach, not the number of entities it holds; a fresh pool of 5
    // reports 5 here and 0 from Members. A kind without a pool gives 0 from both.
    unsigned int PoolSize(Kinds::Types kind) const
    {
        const Game::EntitiesPool* pool = factory->GetPool(kind);
        return pool != nullptr ? pool->size : 0;
    }
    std::size_t Members(Kinds::Types kind) const
    {
        const Game::EntitiesPool* pool = factory->GetPool(kind);
        return pool != nullptr ? pool->entities.size() : 0;
    }

    EntitiesFactory* factory = nullptr;
};

TEST_F(EntitiesFactoryTest, GenericRegistrationPoolsTheFiveKindsAndKeepsTheFirstSize)
{
    CLogCapture log;
    // Eight kinds share one function: five get pools, Cell and CellFake are registered without
    // one, and Bonus is refused.
    const EntitiesFactory::GenericEntity entities[] = {
        {Kinds::CellItem, &Make},     {Kinds::Sparkle, &Make},       {Kinds::CellItemFake, &Make},
        {Kinds::FlyBonus, &Make},     {Kinds::BigDiamondSparkleEffect, &Make},
        {Kinds::Cell, &Make},         {Kinds::CellFake, &Make},      {Kinds::Bonus, &Make},
    };
    factory->RegisterGenericEntities(entities);

    // Kinds without a pool must report size 0 and a null pool. EarthQuakeRockEntity is not in the
    // registered table at all and gives the same result as the registered but unpooled Cell.
    const struct
    {
        Kinds::Types kind;
        unsigned int size;
        bool pooled;
    } cases[] = {{Kinds::CellItem, 162, true},   {Kinds::Sparkle, 81, true},
                 {Kinds::CellItemFake, 81, true}, {Kinds::FlyBonus, 5, true},
                 {Kinds::BigDiamondSparkleEffect, 5, true}, {Kinds::Cell, 0, false},
                 {Kinds::CellFake, 0, false},     {Kinds::EarthQuakeRockEntity, 0, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Kinds::GetTypeName(c.kind));
        EXPECT_EQ(EntitiesFactory::GetPoolSize(c.kind), c.size);
        EXPECT_EQ(factory->GetPool(c.kind) != nullptr, c.pooled);
        EXPECT_EQ(PoolSize(c.kind), c.size);
    }

    // The kind without an entity of its own is refused; the shared creation function answers to
    // each key it is registered under.
    EXPECT_TRUE(log.Contains("kind 9"));
    // Asks the entity manager directly, past the factory, to show that no creation function was
    // stored under this kind's id.
    EXPECT_FALSE(EntityManager::Get()->CreateEntity(0, Kinds::GetRegistrationId(Kinds::Bonus), IEntity(), nullptr)
                     .IsAlive());
    EXPECT_TRUE(factory->CreateGameEntity(1, Kinds::CellFake, IEntity()).IsAlive());
    EXPECT_TRUE(factory->CreateGameEntity(1, Kinds::Cell, IEntity()).IsAlive());
    // A kind with no creation function gives an empty handle.
    EXPECT_FALSE(factory->CreateGameEntity(1, Kinds::Gate, IEntity()).IsAlive());

    // A second pooled registration keeps the pool as it is.
    EXPECT_TRUE(factory->RegisterEntity(Kinds::FlyBonus, &Make, true, 9));
    EXPECT_EQ(PoolSize(Kinds::FlyBonus), 5u);
}

TEST_F(EntitiesFactoryTest, PoolGrowsToItsSizeThenReusesTheFirstFreeMemberThenGrowsByOne)
{
    ASSERT_TRUE(factory->RegisterEntity(Kinds::FlyBonus, &Make, true, 5));
    std::vector<IEntity> handed;
    for (int i = 0; i < 4; ++i)
    {
        handed.push_back(factory->CreateGameEntity(3, Kinds::FlyBonus, IEntity()));
    }
    // Below its size the pool creates anew even though a member is free.
    handed[1].Disable();
    // Four members are held and the size is 5, so this request creates the fifth although
    // handed[1] is free.
    handed.push_back(factory->CreateGameEntity(3, Kinds::FlyBonus, IEntity()));
    EXPECT_EQ(gMade.size(), 5u);
    EXPECT_NE(handed[4].GetId(), handed[1].GetId());

    // At its size the first free member, in creation order, comes back enabled, without the new
    // parameters being applied.
    handed[3].Disable();
    IEntity reused = factory->CreateGameEntity(3, Kinds::FlyBonus, IEntity(), 42);
    EXPECT_EQ(reused.GetId(), handed[1].GetId());
    EXPECT_TRUE(reused.IsEnabled());
    EXPECT_EQ(gMade.size(), 5u);
    EXPECT_EQ(factory->CreateGameEntity(3, Kinds::FlyBonus, IEntity()).GetId(), handed[3].GetId());

    // Every member in use: one more is created and the size becomes 6.
    IEntity sixth = factory->CreateGameEntity(3, Kinds::FlyBonus, IEntity());
    EXPECT_EQ(gMade.size(), 6u);
    EXPECT_EQ(PoolSize(Kinds::FlyBonus), 6u);
    EXPECT_EQ(Members(Kinds::FlyBonus), 6u);
    EXPECT_EQ(factory->GetPool(Kinds::FlyBonus)->entities.back().GetId(), sixth.GetId());
}

TEST_F(EntitiesFactoryTest, ReserveDisableAndReleaseManageTheMembers)
{
    ASSERT_TRUE(factory->RegisterEntity(Kinds::CellItem, &Make, true, 162));
    ASSERT_TRUE(factory->RegisterEntity(Kinds::EarthQuakeRockEntity, &Make, false, 0));
    // Created directly rather than through Make, so the board does not appear in gMade and the
    // count of 162 below covers pool members only.
    IEntity board = IEntity::Create(7, IEntity());

    // Reserving does nothing for a kind that was registered without a pool: it returns 0 and does
    // not call Make.
    EXPECT_EQ(factory->ReservePool(Kinds::EarthQuakeRockEntity, 7, board), 0u);
    EXPECT_TRUE(gMade.empty());

    // Reserving creates members up to the pool's size in one go and leaves them disabled, which is
    // what makes them free for later requests. The result is the number of members held, so a
    // repeated call also returns 162.
    EXPECT_EQ(factory->ReservePool(Kinds::CellItem, 7, board), 162u);
    ASSERT_EQ(gMade.size(), 162u);
    for (const Made& made : gMade)
    {
        EXPECT_FALSE(made.entity.IsEnabled());
        EXPECT_EQ(made.entity.GetParent().GetId(), board.GetId());
        // The kind is passed as the first parameter even though reserving takes no parameters of
        // its own. The pointer is checked before the next line follows it.
        ASSERT_NE(GetParameter<Kinds::Types>(made.parameters, 0), nullptr);
        EXPECT_EQ(GetParameter<Kinds::Types>(made.parameters, 0)->mValue, Kinds::CellItem);
    }
    // Reserving again finds the pool full.
    EXPECT_EQ(factory->ReservePool(Kinds::CellItem, 7, board), 162u);
    EXPECT_EQ(gMade.size(), 162u);

    // Reserved members are free: requests hand them out in order, then a reset frees them all.
    IEntity first = factory->CreateGameEntity(7, Kinds::CellItem, board);
    IEntity second = factory->CreateGameEntity(7, Kinds::CellItem, board);
    EXPECT_EQ(first.GetId(), gMade[0].entity.GetId());
    EXPECT_EQ(second.GetId(), gMade[1].entity.GetId());
    factory->DisableElements(Kinds::CellItem);
    EXPECT_FALSE(first.IsEnabled());
    EXPECT_FALSE(second.IsEnabled());
    // After the reset the search from the front finds the first member again, not the third, which
    // was never handed out.
    EXPECT_EQ(factory->CreateGameEntity(7, Kinds::CellItem, board).GetId(), first.GetId());

    // Released, the pool keeps its size and creates new members again until it holds 162.
    factory->ReleasePool(Kinds::CellItem);
    // The previous line had enabled this member again, so being disabled here is the work of the
    // release.
    EXPECT_FALSE(first.IsEnabled());
    EXPECT_EQ(Members(Kinds::CellItem), 0u);
    EXPECT_EQ(PoolSize(Kinds::CellItem), 162u);
    const unsigned long released = first.GetId();
    gMade.clear();
    // Leaves the released entity free, so that only its removal from the pool can explain why the
    // next request does not return it.
    first.Disable();
    EXPECT_NE(factory->CreateGameEntity(7, Kinds::CellItem, board).GetId(), released);
    EXPECT_EQ(gMade.size(), 1u);
    // One member was created just above, so this adds the missing 161 and gMade ends at 162.
    EXPECT_EQ(factory->ReservePool(Kinds::CellItem, 7, board), 162u);
    EXPECT_EQ(gMade.size(), 162u);
    board.Destroy();
}

TEST_F(EntitiesFactoryTest, AMemberDestroyedBehindThePoolIsReplacedInItsPlace)
{
    ASSERT_TRUE(factory->RegisterEntity(Kinds::Sparkle, &Make, true, 2));
    IEntity parent = IEntity::Create(1, IEntity());
    EXPECT_EQ(factory->ReservePool(Kinds::Sparkle, 1, parent), 2u);
    // The parent goes and takes the pooled children with it.
    parent.Destroy();
    // The pool is not told about the destruction: it still holds two handles, and both are dead.
    ASSERT_FALSE(factory->GetPool(Kinds::Sparkle)->entities[0].IsAlive());

    IEntity sparkle = factory->CreateGameEntity(1, Kinds::Sparkle, IEntity());
    EXPECT_TRUE(sparkle.IsAlive());
    EXPECT_TRUE(sparkle.IsEnabled());
    // Two creations came from the reservation and one from this request. The new entity takes
    // index 0 in place of the dead handle, so neither the member count nor the size of 2 grows.
    EXPECT_EQ(gMade.size(), 3u);
    EXPECT_EQ(Members(Kinds::Sparkle), 2u);
    EXPECT_EQ(factory->GetPool(Kinds::Sparkle)->entities[0].GetId(), sparkle.GetId());
    EXPECT_EQ(PoolSize(Kinds::Sparkle), 2u);
}

TEST_F(EntitiesFactoryTest, EachFormHandsItsParametersAndTheThreeIntegerFormBypassesThePool)
{
    ASSERT_TRUE(factory->RegisterEntity(Kinds::Gate, &Make, true, 1));
    // A kind without a pool, so every pooled form creates and shows its parameters.
    ASSERT_TRUE(factory->RegisterEntity(Kinds::AutoDestructibleExplosion, &Make, false, 0));
    const Kinds::Types kind = Kinds::AutoDestructibleExplosion;

    // These six calls fill gMade in order, so gMade[0] to gMade[5] below belong to them one by
    // one.
    factory->CreateGameEntity(2, kind, IEntity());
    factory->CreateGameEntity(2, kind, IEntity(), GenericParameters{Engine::Common::MakeGenericParameter(5u)});
    factory->CreateGameEntity(2, kind, IEntity(), "scene.xml", "");
    factory->CreateGameEntity(2, kind, IEntity(), 1);
    factory->CreateGameEntity(2, kind, IEntity(), 4, 5, 6);
    factory->CreateGameEntity(2, kind, IEntity(), StringId("GameViewPort"), 3, true);
    ASSERT_EQ(gMade.size(), 6u);
    for (const Made& made : gMade)
    {
        EXPECT_EQ(made.entity.GetScopeId(), 2u);
    }

    // What parameter 0 holds depends on the form used. The plain form passes the kind; the list,
    // text, single integer and view port forms pass only the caller's values.
    EXPECT_EQ(GetParameter<Kinds::Types>(gMade[0].parameters, 0)->mValue, kind);
    EXPECT_EQ(gMade[1].parameters.size(), 1u);
    EXPECT_EQ(GetParameter<unsigned int>(gMade[1].parameters, 0)->mValue, 5u);
    EXPECT_EQ(std::string(GetParameter<const char*>(gMade[2].parameters, 0)->mValue), "scene.xml");
    EXPECT_EQ(std::string(GetParameter<const char*>(gMade[2].parameters, 1)->mValue), "");
    EXPECT_EQ(GetParameter<int>(gMade[3].parameters, 0)->mValue, 1);
    // The three-integer form puts the kind in front of its values, giving four parameters: kind,
    // 4, 5, 6.
    ASSERT_EQ(gMade[4].parameters.size(), 4u);
    EXPECT_EQ(GetParameter<Kinds::Types>(gMade[4].parameters, 0)->mValue, kind);
    EXPECT_EQ(GetParameter<int>(gMade[4].parameters, 1)->mValue, 4);
    EXPECT_EQ(GetParameter<int>(gMade[4].parameters, 3)->mValue, 6);
    EXPECT_EQ(GetParameter<StringId>(gMade[5].parameters, 0)->mValue, StringId("GameViewPort"));
    EXPECT_EQ(GetParameter<int>(gMade[5].parameters, 1)->mValue, 3);
    EXPECT_TRUE(GetParameter<bool>(gMade[5].parameters, 2)->mValue);

    // The three-integer form creates even for a pooled kind whose pool is full and free.
    IEntity pooled = factory->CreateGameEntity(2, Kinds::Gate, IEntity());
    pooled.Disable();
    IEntity direct = factory->CreateGameEntity(2, Kinds::Gate, IEntity(), 1, 2, 3);
    EXPECT_NE(direct.GetId(), pooled.GetId());
    // The directly created entity did not join the pool, which still has its single member. The
    // next pooled request therefore returns that disabled member.
    EXPECT_EQ(Members(Kinds::Gate), 1u);
    EXPECT_EQ(factory->CreateGameEntity(2, Kinds::Gate, IEntity(), 9).GetId(), pooled.GetId());
}

TEST_F(EntitiesFactoryTest, DestroyingTheFactoryReleasesItsPoolsAndNamesComeFromTheTable)
{
    ASSERT_TRUE(factory->RegisterEntity(Kinds::CellItem, &Make, true, 3));
    IEntity item = factory->CreateGameEntity(0, Kinds::CellItem, IEntity());
    // Setting the pointer to null keeps TearDown from deleting the factory a second time.
    delete factory;
    factory = nullptr;
    // Releasing a pool disables its members but does not destroy them, so the test destroys the
    // item itself at the end.
    EXPECT_TRUE(item.IsAlive());
    EXPECT_FALSE(item.IsEnabled());

    // Names need no registration, so a factory with nothing registered is enough. The same string
    // is passed twice, and the second name replaces the first.
    EntitiesFactory names;
    Engine::Common::String out;
    names.GetTypeName(Kinds::BigDiamondSparkleEffect, out);
    EXPECT_STREQ(out.GetText(), "BigDiamondSparkleEffect");
    names.GetTypeName(Kinds::Board, out);
    EXPECT_STREQ(out.GetText(), "Board");
    item.Destroy();
}
} // namespace
