#pragma once

#include "Common/SharedPtr.h"
#include "Framework/IRenderObject.h"
#include "Render/Renderable.h"
#include "core/CVector2f.h"
#include "core/CVector3f.h"
#include "datamodel/Pair.h"

class WaterControllerComponentRender;

// The water that flows from one sub-cell into a neighbouring one: the water object slides from the
// source's centre to the target's in WATER_DROP_LIFE_TIME, a film of scum fades over it, now and then
// it asks the controller for a bubble, and when the scum has run out it reports its target sub-cell to
// the board (which hands it on to the controller). It then hands its borrowed renderable back to the
// controller's pool by disabling it.
class WaterDrop
{
public:
    static constexpr float WATER_DROP_LIFE_TIME = 0.04f;
    static constexpr float kScumLifeTime = 0.2f;
    // How long a finished drop stays before it gives its renderable back.
    static constexpr float kAfterFinishTime = 0.3f;
    // The drop scene's sprites, which a pool renderable loads when a drop first takes it.
    static constexpr const char* kDarkerDropName = "water_drop_darker";
    static constexpr const char* kScumName = "scume_water_drop";

    enum State : unsigned int
    {
        Idle = 0,
        Moving = 2,
        Arrived = 3,
        Finished = 4,
        ToBeRemoved = 5,
        Dying = 6,
    };

    void Initialize(WaterControllerComponentRender* controller);
    // Starts the slide between the two positions with a renderable lent by the controller's pool.
    void Create(const Math::CVector3f& fromPosition, const Math::CVector3f& toPosition,
                const Pair& fromSubCell, const Pair& toSubCell,
                const Engine::Framework::IRenderable& renderable);
    void Update(float dt);
    void UpdateLife(float dt);
    void RenderScumeWaterDrop(float fraction);
    // The board changed its size: the two positions follow the sub-cells.
    void RefreshPosition(const Math::CVector2f& subCellSize, const Math::CVector2f& origin);
    // The cell has all its water: a finished drop goes on the next frame, one still flowing dies away.
    void ReadyForDestruction();
    bool IsDiying() const { return mState == ToBeRemoved || mState == Dying; }
    bool IsInUse() const { return mState != Idle; }
    // Back to idle at once, the renderable returned.
    void Destroy();

    unsigned int GetState() const { return mState; }
    float GetLife() const { return mLife; }
    float GetScumLife() const { return mScumLife; }
    float GetDropScale() const { return mDropScale; }
    float GetScumScale() const { return mScumScale; }
    int GetScumCountdown() const { return mScumCountdown; }
    const Math::CVector3f& GetFromPosition() const { return mFromPosition; }
    const Math::CVector3f& GetToPosition() const { return mToPosition; }
    const Pair& GetToSubCell() const { return mToSubCell; }
    const Engine::Framework::IRenderable& GetRenderable() const { return mRenderable; }

private:
    void PlaceWater();
    void CommonTail(float fraction);
    void ReturnRenderable();

    WaterControllerComponentRender* mController = nullptr;
    float mScumLife = 0.0f;
    float mLife = 0.0f;
    float mDropScale = 0.5f;
    float mScumScale = 0.0f;
    Math::CVector3f mFromPosition{0.0f, 0.0f, 0.0f};
    Math::CVector3f mToPosition{0.0f, 0.0f, 0.0f};
    unsigned int mState = Idle;
    Pair mFromSubCell{0, 0};
    Pair mToSubCell{0, 0};
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mDarkerDrop;
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mScum;
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mWater;
    Engine::Framework::IRenderable mRenderable;
    int mScumCountdown = 0;
};
