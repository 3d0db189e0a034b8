/*
 * Lets a test see what the board tells the entities it creates. RegisterStandIns gives the factory
 * a maker for each kind it replaces; a maker builds an entity with a StandInComponent and writes
 * its id and kind into StandInLog. Messages of the listed types that reach the component are then
 * copied into the same log, where a test reads them with All and finds entity ids with OfKind. The
 * log is shared by the whole process, so Clear must run between tests that should not see each
 * other's entries.
 */
#pragma once

// Stand-ins for the board entities the board view creates through the entity factory whose own
// kinds are not built yet (cells, items, gates, totem gates, the water controller, the earthquake):
// each is a plain entity whose one logic component notes every message the board sends it, in order.

#include "Framework/Entity.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Logic/ComponentLogic.h"
#include "datamodel/EntitiesTypes.h"
#include "factories/EntitiesFactory.h"
#include "messagesdefinitions/MessagesCatalogue.h"

#include <any>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace BoardViewTest
{
// Every message a stand-in received: the entity, its kind and the message.
struct Received
{
    unsigned long entity = 0;
    int kind = -1;
    // Kept beside the message so that All can filter by type before it opens the std::any;
    // typeid(void) matches no message type.
    std::type_index type = typeid(void);
    std::any message;
};

class StandInLog
{
public:
    static StandInLog& Get()
    {
        // Built on the first call and kept until the process ends, so entries pass from one test
        // to the next unless Clear is called.
        static StandInLog log;
        return log;
    }
    void Clear()
    {
        received.clear();
        kinds.clear();
    }
    // The messages of type M, of one entity (0: of every entity), in order.
    template <typename M> std::vector<M> All(unsigned long entity = 0) const
    {
        std::vector<M> found;
        for (const Received& entry : received)
        {
            // The type must match exactly: asking for a base type does not find messages derived
            // from it. Since On stores the type and the message from the same M, the cast below
            // cannot give null once this test has passed. The result holds copies, which stay
            // valid after Clear.
            if (entry.type == std::type_index(typeid(M)) && (entity == 0 || entry.entity == entity))
            {
                found.push_back(*std::any_cast<M>(&entry.message));
            }
        }
        return found;
    }
    // The live entities made as the kind, in creation order.
    std::vector<unsigned long> OfKind(int kind) const
    {
        std::vector<unsigned long> ids;
        // The map is sorted by id, so the ids come out ascending; this is creation order as long
        // as later entities get larger ids.
        for (const auto& [id, made] : kinds)
        {
            if (made == kind)
            {
                ids.push_back(id);
            }
        }
        return ids;
    }

    std::vector<Received> received;
    std::map<unsigned long, int> kinds;
};

class StandInComponent : public Engine::Framework::ComponentLogic
{
public:
    // The kind is fixed when the component is made and stamped on every entry it logs, so a reader
    // of the log need not look it up by entity id.
    StandInComponent(unsigned long scope, int kind) : ComponentLogic(scope, false), mKind(kind) {}

protected:
    // Only the types listed here are recorded. A message type without a Listen line leaves no
    // trace, and All then returns an empty list for it, just as if the board had never sent it;
    // add the line before testing for a new message.
    void DoRegisterMessageHandlers() override
    {
        using namespace Game::Messages;
        Listen<GameBoard::SetupCellLayers>();
        Listen<GameBoard::SetCellPosition>();
        Listen<GameBoard::CreateBackGroundCell>();
        Listen<GameBoard::SetBackGroundCellPosition>();
        Listen<GameBoard::SetupGates>();
        Listen<GameBoard::PrepareStartLevelMovement>();
        Listen<GameBoard::StartLevelMovement>();
        Listen<GameBoard::RefreshPosition>();
        Listen<GameBoard::TransformCellToABigDiamond>();
        Listen<GameBoard::SwitchCellLayers>();
        Listen<GameBoard::WaterDropFinished>();
        Listen<CellItem::SetupTotemGate>();
        Listen<CellItem::SetupTotemGateTransformation>();
        Listen<CellItem::PlayCellItemDestroyAnimation>();
        Listen<CellItem::CellItemUpdateData>();
        Listen<Water::ResetTotalWaterDrops>();
        Listen<Water::ResetWater>();
        Listen<Water::RefreshWaterCellPosition>();
        Listen<Water::RefreshResolution>();
        Listen<Engine::Framework::Messages::RenderPlayAnimationForChildrenMessage>();
        Listen<GameBoard::ChangeCellState>();
        Listen<GameBoard::SwitchCellBlocker>();
        Listen<GameBoard::SetupDynamiteExplosion>();
        Listen<GameBoard::SetupAutoDestructibleExplosion>();
        Listen<GameBoard::SetupColorBombRayEffect>();
        Listen<GameBoard::SetupCellItemSparkle>();
        Listen<GameBoard::SetupLineblast>();
        Listen<GameBoard::ConvertCellItemToPowerUp>();
        Listen<GameBoard::StartShuffle>();
        Listen<GameBoard::EndShuffle>();
        Listen<CellItem::SetupCellItem>();
        Listen<CellItem::ChangeCellItemType>();
        Listen<Water::ResetWaterCell>();
        Listen<GameBoard::BonusMessage>();
        Listen<GameBoard::SetupFlyBonus>();
        Listen<GameBoard::PlayCellAnimation>();
        Listen<CellItem::CellItemTip>();
        Listen<CellItem::CellItemRotate>();
        Listen<GameBoard::EndLevelMovement>();
        Listen<GameBoard::CreateTunnel>();
    }

private:
    // Each message type gets its own instance of On, so one template serves the whole list and the
    // static type M is still known when the message is logged.
    template <typename M> void Listen() { RegisterOwnerHandler<StandInComponent, M>(this, &StandInComponent::On<M>); }
    template <typename M> void On(unsigned long, const M& message)
    {
        StandInLog::Get().received.push_back(Received{GetOwnerEntityId(), mKind, typeid(M), message});
    }
    int mKind;
};

// The kind is a template argument because the factory is given a plain function pointer, which
// cannot carry a value of its own. Each kind thus has its own maker, all with the same signature.
// The scope is used for both the entity and its component.
template <int Kind>
Engine::Framework::IEntity MakeStandIn(unsigned long scope, Engine::Framework::IEntity parent,
                                       const Engine::Common::GenericParameters&)
{
    Engine::Framework::IEntity entity = Engine::Framework::IEntity::Create(scope, parent);
    Engine::Framework::IComponent component = Engine::Framework::IComponentLogic::Create<StandInComponent>(scope, Kind);
    entity.AddComponent(component);
    StandInLog::Get().kinds[entity.GetId()] = Kind;
    return entity;
}

// Registers the stand-ins with the factory; the cell background's too unless it is the real one.
inline void RegisterStandIns(EntitiesFactory& factory, bool cellBackground)
{
    namespace Kinds = Game::Entities;
    // The kind appears twice in each registration, as the factory's key and as the maker's
    // template argument. The two must agree: otherwise the factory would create the entity for one
    // kind while the log files it under another.
    factory.RegisterEntity(Kinds::Cell, &MakeStandIn<Kinds::Cell>, false, 0);
    // With false nothing is registered here for this kind, which leaves the place free for the
    // caller's own registration.
    if (cellBackground)
    {
        factory.RegisterEntity(Kinds::CellBackground, &MakeStandIn<Kinds::CellBackground>, false, 0);
    }
    factory.RegisterEntity(Kinds::WaterController, &MakeStandIn<Kinds::WaterController>, false, 0);
    factory.RegisterEntity(Kinds::EarthQuakeEntity, &MakeStandIn<Kinds::EarthQuakeEntity>, false, 0);
    factory.RegisterEntity(Kinds::Gate, &MakeStandIn<Kinds::Gate>, false, 0);
    factory.RegisterEntity(Kinds::TotemGateEntity, &MakeStandIn<Kinds::TotemGateEntity>, false, 0);
    // CellItem and FlyBonus are registered with true and the size that GetPoolSize gives for the
    // kind, unlike the others, which pass false and 0.
    factory.RegisterEntity(Kinds::CellItem, &MakeStandIn<Kinds::CellItem>, true,
                           EntitiesFactory::GetPoolSize(Kinds::CellItem));
    factory.RegisterEntity(Kinds::FlyBonus, &MakeStandIn<Kinds::FlyBonus>, true,
                           EntitiesFactory::GetPoolSize(Kinds::FlyBonus));
    // The effects a turn starts.
    factory.RegisterEntity(Kinds::Sparkle, &MakeStandIn<Kinds::Sparkle>, false, 0);
    factory.RegisterEntity(Kinds::ColorBombRayEffect, &MakeStandIn<Kinds::ColorBombRayEffect>, false, 0);
    factory.RegisterEntity(Kinds::AutoDestructibleExplosion, &MakeStandIn<Kinds::AutoDestructibleExplosion>, false, 0);
    factory.RegisterEntity(Kinds::DynamiteExplosion, &MakeStandIn<Kinds::DynamiteExplosion>, false, 0);
    factory.RegisterEntity(Kinds::Lineblast, &MakeStandIn<Kinds::Lineblast>, false, 0);
}
} // namespace BoardViewTest
