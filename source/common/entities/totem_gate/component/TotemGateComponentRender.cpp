/*
 * Shows one totem gate on the board and reacts to messages about it. The scene is loaded hidden;
 * the setup message places it, records its column and row, and starts the appear animation. Those
 * coordinates drive what comes later: the transformation handler recomputes position from them,
 * and the two application-wide handlers use them to pick out the messages meant for this gate.
 */
#include "entities/totem_gate/component/TotemGateComponentRender.h"

#include "Framework/Application.h"

using namespace Game::Messages;
using Engine::Common::SharedPtr;
using Engine::Common::StringId;
using Engine::Framework::IRenderObject;
using Math::CVector3f;

namespace
{
const StringId kOnAppearDoor("OnAppearDoor");
const StringId kUnlockDoor("UnlockDoor");
} // namespace

TotemGateComponentRender::TotemGateComponentRender(unsigned long scopeId, const char* sceneFile,
                                                   const char* /*layoutFile*/)
    : ComponentRender(scopeId, false)
{
    Engine::Framework::IRenderable renderable = Engine::Framework::IRenderable::CreateFromScene(sceneFile, nullptr);
    AddRenderable(renderable);
    // The renderable and the "gate" object inside it are hidden separately, so OnSetupTotemGate
    // has to show both before the gate can be seen.
    renderable.SetVisible(false);
    if (renderable.IsAlive())
    {
        mGate = renderable.GetRenderObject(StringId("gate")).lock();
        if (mGate)
        {
            mGate->SetVisible(false);
        }
    }
}

TotemGateComponentRender::~TotemGateComponentRender() { mGate.reset(); }

void TotemGateComponentRender::DoRegisterMessageHandlers()
{
    using Self = TotemGateComponentRender;
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, CellItem::SetupTotemGate>(own, this, &Self::OnSetupTotemGate);
    mHandlers.RegisterHandler<Self, CellItem::SetupTotemGateTransformation>(own, this,
                                                                            &Self::OnSetupTotemGateTransformation);
    // Without an application object the gate still answers its own entity's setup messages, but
    // not the board-wide ones below.
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager application = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    mHandlers.RegisterHandler<Self, CellItem::UpdateTotemGates>(application, this, &Self::OnUpdateTotemGates);
    mHandlers.RegisterHandler<Self, CellItem::TotemDisappear>(application, this, &Self::OnTotemDisappear);
}

void TotemGateComponentRender::OnSetupTotemGate(unsigned long, const CellItem::SetupTotemGate& message)
{
    mOpen = false;
    mOwner.SetPosition(message.position);
    mOwner.SetScale(message.scale);
    if (mGate)
    {
        mGate->SetVisible(true);
    }
    if (!mRenderables.empty())
    {
        mRenderables[0].SetVisible(true);
    }
    mColumn = message.column;
    mRow = message.row;
    PlayAnimationForChildren(kOnAppearDoor, Engine::Common::WeakPtr<IRenderObject>(), StringId::Empty, 0.0f);
}

void TotemGateComponentRender::OnSetupTotemGateTransformation(unsigned long,
                                                              const CellItem::SetupTotemGateTransformation& message)
{
    const float column = static_cast<float>(mColumn);
    const float row = static_cast<float>(mRow);
    // Anchors the gate to the middle of its column and the far edge of its row. Column 2 with
    // originX 10 and cellWidth 80 gives 10 + 2.5 * 80 = 210; row 3 with originY 0 and cellHeight
    // 80 gives 4 * 80 = 320.
    mOwner.SetPosition(CVector3f(message.originX + (column + 0.5f) * message.cellWidth,
                                 message.originY + (row + 1.0f) * message.cellHeight, kDepth));
    mOwner.SetScale(CVector3f(message.cellWidth / kBaseCellWidth, message.cellHeight / kBaseCellHeight, 1.0f));
}

void TotemGateComponentRender::OnUpdateTotemGates(unsigned long, const CellItem::UpdateTotemGates& message)
{
    // Opening latches: once mOpen is true, updates are ignored until OnSetupTotemGate clears it.
    if (mOpen)
    {
        return;
    }
    for (const CellItem::TotemGateData& gate : message.gates)
    {
        if (gate.column == mColumn && gate.row == mRow)
        {
            mOpen = gate.opened;
        }
    }
}

void TotemGateComponentRender::OnTotemDisappear(unsigned long, const CellItem::TotemDisappear& message)
{
    // The gate is matched one row past its totem, so a totem leaving cell (3, 4) unlocks the gate
    // at column 3, row 5. Empty mRenderables is rejected here because element 0 is read next.
    if (message.cell.x != mColumn || message.cell.y + 1 != mRow || mRenderables.empty())
    {
        return;
    }
    SharedPtr<IRenderObject> effects = mRenderables[0].GetRenderObject(StringId("unlock_gate_effects")).lock();
    if (effects)
    {
        effects->SetVisible(true);
        PlayAnimationForChildren(kUnlockDoor, effects, StringId::Empty, 0.0f);
    }
}
