#pragma once

#include "Framework/Application.h"
#include "Framework/IEntity.h"
#include "Framework/Messages/SystemMessages.h"
#include "Logic/ComponentLogic.h"
#include "core/CVector2f.h"
#include "core/CVector3f.h"
#include "entities/gameboard/component/GameBoardComponentLogic.h"
#include "messagesdefinitions/MessagesCatalogue.h"

#include <vector>

// The display-only board: while the camera scrolls from the room being left to the next one it
// stands at the old place and shows a copy of the old room as the rules last reported it (cells,
// tiles, diamonds, doors, totem doors), lets the diamonds fly into the exit door and hands the
// tunnel the two doors to join. It takes no input and changes nothing in the game but asking the
// rules to fill the real board once the copy is made.
class GameBoardFakeComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    using GateSlot = GameBoardComponentLogic::GateSlot;
    using ItemSlot = GameBoardComponentLogic::ItemSlot;

    explicit GameBoardFakeComponentLogic(unsigned long scopeId);
    ~GameBoardFakeComponentLogic() override;

    // What the tests read.
    const Math::CVector2f& GetOrigin() const { return mOrigin; }
    const Math::CVector2f& GetCellSize() const { return mCellSize; }
    const GateSlot& GetGateSlot(int side) const { return mGates[side]; }
    const ItemSlot& GetItemSlot(int column, int row) const { return mItems[column * 9 + row]; }
    const std::vector<Math::CVector3f>& GetTilePositions() const { return mTilePositions; }
    const std::vector<Engine::Framework::IEntity>& GetTotemGates() const { return mTotemGates; }
    const Engine::Framework::IEntity& GetCellEntity() const { return mCellEntity; }
    const Engine::Framework::IEntity& GetTileEntity() const { return mTileEntity; }
    const Engine::Framework::IEntity& GetTunnel() const { return mTunnel; }
    const Engine::Framework::IEntity& GetExitGate() const { return mExitGate; }
    const Engine::Framework::IEntity& GetNextStartGate() const { return mNextStartGate; }

    // The geometry from "Board"; with initial set nothing is remapped.
    void CalculateBoardPositions(bool initial);

protected:
    void DoInitialise() override;
    void DoUpdate(float dt) override;
    void DoRegisterMessageHandlers() override;
    void DoDestroy() override;

private:
    template <typename M> void Emit(const M& message) const
    {
        Engine::Framework::ApplicationUtils::EmitMessage(GetId(), message);
    }
    template <typename M> void SendTo(const Engine::Framework::IEntity& entity, const M& message) const
    {
        if (entity.IsAlive())
        {
            Engine::Framework::IMessageManager manager = entity.GetMessageManager();
            manager.EmitMessage(GetId(), message);
        }
    }

    void OnInitializeBoard(unsigned long, const Game::Messages::GameBoard::InitializeBoard& message);
    void OnEndLevelMovement(unsigned long, const Game::Messages::GameBoard::EndLevelMovement& message);
    void OnResolutionChanged(unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange&);
    void OnStartScroll(unsigned long, const Game::Messages::GameBoardScroller::StartScroll& message);
    void OnFinishedScroll(unsigned long, const Game::Messages::GameBoardScroller::FinishedScroll&);
    void OnSetupTotemGates(unsigned long, const Game::Messages::CellItem::SetupTotemGates& message);

    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> FindBoard() const;
    void ResetBoard();
    void CreateCellLayers(int column, int row, const Game::Messages::GameBoard::InitializeBoard& board);
    void CreateCellItem(int column, int row, const Game::Messages::GameBoard::InitializeBoard& board);
    void GenerateTiledBackground(const Game::Messages::GameBoard::InitializeBoard& board);
    void CreateCellGates(const Game::Messages::GameBoard::InitializeBoard& board);
    void CalculateGateData(const GateSlot& slot) const;
    void RefreshCellsPositions(const Math::CVector2f& oldOrigin, const Math::CVector2f& newOrigin,
                               const Math::CVector2f& oldCellSize, const Math::CVector2f& newCellSize);
    void GemsLeavingMovement(const Math::CVector3f& gate, int side);

    Math::CVector2f mOrigin{261.0f, 15.0f};
    Math::CVector2f mCellSize{76.0f, 68.0f};
    Engine::Framework::IEntity mCellEntity;
    Engine::Framework::IEntity mTileEntity;
    std::vector<Math::CVector3f> mTilePositions;
    GateSlot mGates[4];
    ItemSlot mItems[81];
    Engine::Framework::IEntity mTunnel;
    Engine::Framework::IEntity mExitGate;
    Engine::Framework::IEntity mNextStartGate;
    std::vector<Engine::Framework::IEntity> mTotemGates;
    float mItemScaleX = 1.2f;
    float mItemScaleY = 1.0f;
    bool mResolutionChanged = false;
};
