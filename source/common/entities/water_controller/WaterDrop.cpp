/*
 * Carries one drop of water across the board on a renderable lent by the controller's pool. Create
 * takes the renderable and starts the flow, Update runs the states from Moving through Arrived and
 * Finished to ToBeRemoved, and ReturnRenderable hands the renderable back. Two timers drive this:
 * mLife places the water sprite, while mScumLife fades the scum and decides when the drop counts
 * as finished. Without the controller given to Initialize, a drop neither registers its renderable
 * nor reports its end.
 */
#include "entities/water_controller/WaterDrop.h"

#include "Framework/Application.h"
#include "core/CColorf.h"
#include "entities/water_controller/component/WaterControllerComponentRender.h"
#include "messagesdefinitions/MessagesCatalogue.h"

#include <algorithm>
#include <cstdlib>

using Engine::Common::StringId;
using Math::CVector3f;

namespace
{
const StringId kWater("water");
const StringId kDarkerDrop(WaterDrop::kDarkerDropName);
const StringId kScum(WaterDrop::kScumName);

void Show(const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& object, bool visible)
{
    if (object)
    {
        object->SetVisible(visible);
    }
}

void Scale(const Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& object, float scale)
{
    if (object)
    {
        object->SetScale(CVector3f(scale, scale, 1.0f));
    }
}
} // namespace

void WaterDrop::Initialize(WaterControllerComponentRender* controller)
{
    mController = controller;
    mState = Idle;
}

void WaterDrop::Create(const CVector3f& fromPosition, const CVector3f& toPosition, const Pair& fromSubCell,
                       const Pair& toSubCell, const Engine::Framework::IRenderable& renderable)
{
    // A drop started again while it still flows gives its former renderable back first, so that no
    // pool entry stays lent for ever.
    if (mRenderable.IsAlive() && mRenderable != renderable)
    {
        ReturnRenderable();
    }
    mRenderable = renderable;
    if (mController != nullptr && mRenderable.IsAlive())
    {
        mController->AddRenderable(mRenderable);
    }
    // Being enabled is what marks a pool renderable as lent: GetNewRenderable hands out the first
    // one that is not enabled.
    mRenderable.SetEnabled(true);
    // A pool renderable gets its sprites when a drop first takes it.
    mRenderable.LoadDeferredObject(kDarkerDrop);
    mRenderable.LoadDeferredObject(kScum);
    // The lookups must follow the loading, since the darker drop and the scum are deferred until
    // then. Any of the three may come back null, so the pointers are tested at each use.
    mWater = mRenderable.GetRenderObject(kWater).lock();
    mDarkerDrop = mRenderable.GetRenderObject(kDarkerDrop).lock();
    mScum = mRenderable.GetRenderObject(kScum).lock();
    Show(mWater, true);
    if (mWater)
    {
        mWater->SetLocalPosition(fromPosition);
    }
    mRenderable.SetVisible(true);

    mLife = WATER_DROP_LIFE_TIME;
    mScumLife = kScumLifeTime;
    mState = Moving;
    mFromPosition = fromPosition;
    mToPosition = toPosition;
    mFromSubCell = fromSubCell;
    mToSubCell = toSubCell;

    const bool fewSubCells = mController != nullptr && mController->GetSubCells() < 5;
    // Four drops in five get a large scum that can last 100 updates; the others get a small one
    // that is hidden on the fourth update, when its countdown of 3 has reached 0.
    if (std::rand() % 5 != 0)
    {
        mScumScale = fewSubCells ? 0.6f : 0.42f;
        mScumCountdown = 100;
    }
    else
    {
        mScumScale = fewSubCells ? 0.25f : 0.15f;
        mScumCountdown = 3;
    }
    mDropScale = fewSubCells ? 0.65f : 0.5f;

    Show(mDarkerDrop, true);
    Show(mScum, true);
    if (mScum)
    {
        // The scum starts fully transparent and gets its real alpha in the first update.
        mScum->SetVertexColors(CColorf(1.0f, 1.0f, 1.0f, 0.0f), false);
    }
}

void WaterDrop::PlaceWater()
{
    if (mWater)
    {
        // t runs from 1 at the start to 0 at the target. With a quarter of the life left the water
        // stands a quarter of the way back from the target; the lower bound keeps a long last step
        // from overshooting.
        const float t = std::max(0.0f, mLife / WATER_DROP_LIFE_TIME);
        mWater->SetLocalPosition(mToPosition + (mFromPosition - mToPosition) * t);
    }
}

void WaterDrop::Update(float dt)
{
    switch (mState)
    {
    case Moving:
        UpdateLife(dt);
        PlaceWater();
        CommonTail(mScumLife / kScumLifeTime);
        break;
    case Arrived:
    {
        // Here the fade uses the scum life from before the step, so it does not fall below zero on
        // the update that ends it.
        const float scumLife = mScumLife;
        UpdateLife(dt);
        CommonTail(scumLife / kScumLifeTime);
        break;
    }
    case Finished:
    case Dying:
        mLife += dt;
        // Passing the time only changes the state; the renderable goes back to the pool in the
        // following update.
        if (mLife > kAfterFinishTime)
        {
            mState = ToBeRemoved;
        }
        Scale(mDarkerDrop, mDropScale);
        break;
    case ToBeRemoved:
        mState = Idle;
        ReturnRenderable();
        break;
    default:
        break;
    }
}

void WaterDrop::CommonTail(float fraction)
{
    Scale(mDarkerDrop, mDropScale);
    RenderScumeWaterDrop(fraction);
}

void WaterDrop::UpdateLife(float dt)
{
    if (mState == ToBeRemoved)
    {
        return;
    }
    mLife -= dt;
    // Arrived is set first and may be overwritten by Finished below, so one long step can pass
    // both ends.
    if (mLife <= 0.0f)
    {
        mState = Arrived;
    }
    mScumLife -= dt;
    if (mScumLife <= 0.0f)
    {
        Show(mScum, false);
        if (mController != nullptr)
        {
            Engine::Framework::IMessageManager board = mController->GetParentMessageManager();
            board.EmitMessage(0, Game::Messages::GameBoard::WaterDropFinished{mToSubCell});
        }
        mState = Finished;
        // Finished reuses mLife as a clock that counts up to kAfterFinishTime, so it has to start
        // from zero.
        mLife = 0.0f;
    }
}

void WaterDrop::RenderScumeWaterDrop(float fraction)
{
    const float scale = mScumScale > 0.0f ? mScumScale : 0.0f;
    // A large scum is held at half opacity or less until its last updates; a small one starts
    // below the limit of 4 and uses the full fraction.
    const float alpha = mScumCountdown > 4 ? std::clamp(fraction, 0.0f, 0.5f) : fraction;
    if (mScum)
    {
        mScum->SetVertexColors(CColorf(1.0f, 1.0f, 1.0f, alpha), false);
        mScum->SetScale(CVector3f(scale, scale, 1.0f));
    }
    // The scale shrinks by chance, in two updates out of five, and may go below zero, which is why
    // it is clamped above.
    if (std::rand() % 5 >= 3)
    {
        mScumScale -= 0.1f;
    }
    const int countdown = mScumCountdown;
    --mScumCountdown;
    if (countdown <= 0)
    {
        Show(mScum, false);
    }
    // About four updates in a hundred release a bubble, whatever the length of the step.
    if (std::rand() % 100 >= 96)
    {
        const int subCells = mController != nullptr ? mController->GetSubCells() : 0;
        Game::Messages::GameBoard::WaterSpawnBubble bubble;
        bubble.position = Math::CVector2f(mFromPosition.x, mFromPosition.y);
        // With 5 sub cells a side, sub cell (7, 3) belongs to cell (1, 0). Without a count the
        // cell is (-1, -1), so no board cell is named.
        bubble.cell = subCells > 0 ? Pair{mToSubCell.x / subCells, mToSubCell.y / subCells} : Pair{-1, -1};
        bubble.direction = Math::CVector2f(mToPosition.x - mFromPosition.x, mToPosition.y - mFromPosition.y);
        Engine::Framework::ApplicationUtils::EmitMessage(0, bubble);
    }
}

void WaterDrop::RefreshPosition(const Math::CVector2f& subCellSize, const Math::CVector2f& origin)
{
    // The half step aims at the middle of the sub cell: origin 100, sub cell 3 and width 20 give
    // 100 + 3.5 * 20 = 170. The depth is left as it was.
    mFromPosition.x = origin.x + (static_cast<float>(mFromSubCell.x) + 0.5f) * subCellSize.x;
    mFromPosition.y = origin.y + (static_cast<float>(mFromSubCell.y) + 0.5f) * subCellSize.y;
    mToPosition.x = origin.x + (static_cast<float>(mToSubCell.x) + 0.5f) * subCellSize.x;
    mToPosition.y = origin.y + (static_cast<float>(mToSubCell.y) + 0.5f) * subCellSize.y;
    PlaceWater();
}

void WaterDrop::ReadyForDestruction()
{
    // A finished drop is handed back in its next update; from any other state the drop becomes
    // Dying and waits on the mLife clock.
    mState = mState == Finished ? ToBeRemoved : Dying;
}

void WaterDrop::Destroy()
{
    mState = Idle;
    ReturnRenderable();
}

void WaterDrop::ReturnRenderable()
{
    // A drop that holds nothing has nothing to return, so a repeated call ends here.
    if (!mRenderable.IsAlive())
    {
        return;
    }
    if (mController != nullptr)
    {
        mController->RemoveRenderable(mRenderable);
    }
    mRenderable.SetEnabled(false);
    mRenderable.SetVisible(false);
    // The pool may lend it to another drop now: this drop no longer touches it.
    mRenderable = Engine::Framework::IRenderable();
    mWater.reset();
    mDarkerDrop.reset();
    mScum.reset();
}
