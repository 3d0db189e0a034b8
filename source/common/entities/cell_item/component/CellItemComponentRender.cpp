#include "entities/cell_item/component/CellItemComponentRender.h"

#include "Framework/Application.h"
#include "core/CRand.h"
#include "datamodel/EntitiesTypes.h"
#include "datamodel/GameTypes.h"
#include "debug/DebugParameters.h"
#include "entities/cell_item/component/CellItemComponentLogic.h"
#include "factories/EffectsManager.h"
#include "factories/EntitiesFactory.h"
#include "utils/GameUtils.h"
#include "utils/MaterialHelpers.h"

#include <algorithm>

using namespace Game::Messages;
using Engine::Common::SharedPtr;
using Engine::Common::StringId;
using Engine::Common::WeakPtr;
using Engine::Framework::IRenderObject;
using Math::CVector3f;
namespace DataModel = Game::DataModel;

namespace
{
constexpr float kShrinkSpeed = 7.0f;
constexpr float kHintSpeedFactor = 0.7f;
constexpr float kHintSwell = 0.3f;
constexpr float kHintGrowth = 0.15f;
constexpr float kHintPause = 1.3f;
constexpr float kMinSpecular = 5.0f;
constexpr float kParticleDepth = 20.0f;

const StringId kVertexSpecular("VertexSpecular");
const StringId kRectangleMask("RectangleMask");
const StringId kIdle("Idle");
const StringId kSelected("Selected");
const StringId kFire("Fire");
const StringId kDestroy("Destroy");
const StringId kBigTransformation("bigDiamondRootTransformation");
const StringId kTotemGlow("TotemGlow");
const StringId kBigDiamondFx("big_diamond_fx");

float RandomUnit()
{
    return CRand::RandFloat();
}

bool IsPowerUp(int powerUp)
{
    return powerUp >= DataModel::POWERUP_LINE_BLAST_UP && powerUp <= DataModel::POWERUP_DYNAMITE;
}

SharedPtr<IRenderObject> Child(const SharedPtr<IRenderObject>& parent, const char* name)
{
    return parent ? parent->GetChildObject(StringId(name)).lock() : SharedPtr<IRenderObject>();
}

void ShowObject(const SharedPtr<IRenderObject>& object, bool visible)
{
    if (object)
    {
        object->SetVisible(visible);
    }
}

// The objects of the cell-items scene an item shows only while it carries them.
CVector<CStringId> HiddenLooks()
{
    CVector<CStringId> looks;
    looks.PushBack(CStringId("frozen_jewel"));
    for (int powerUp = DataModel::POWERUP_LINE_BLAST_UP; powerUp <= DataModel::POWERUP_DYNAMITE; ++powerUp)
    {
        looks.PushBack(CStringId(DataModel::GetPowerUpRenderObjectName(powerUp)));
    }
    return looks;
}

void SetTint(const SharedPtr<IRenderObject>& object, const CColorf& colour)
{
    if (object)
    {
        object->SetMaterialColor(colour);
    }
}
} // namespace

const char* const CellItemComponentRender::DIAMOND_SCENES[8] = {
    "scenes/entities/cell_items/diamond_pink.xml",  "scenes/entities/cell_items/diamond_blue.xml",
    "scenes/entities/cell_items/diamond_green.xml", "scenes/entities/cell_items/diamond_yellow.xml",
    "scenes/entities/cell_items/diamond_red.xml",   "scenes/entities/cell_items/totem.xml",
    "scenes/entities/cell_items/totem_gold.xml",    "scenes/entities/cell_items/mystery_egg.xml",
};

#define ZV_SPIN_FRAMES(L)                                                                                    \
    "tex/ingame/bmp_" L "Spining_02.png", "tex/ingame/bmp_" L "Spining_03.png",                              \
        "tex/ingame/bmp_" L "Spining_04.png", "tex/ingame/bmp_" L "Spining_05.png",                          \
        "tex/ingame/bmp_" L "Spining_06.png", "tex/ingame/bmp_" L "Spining_07.png",                          \
        "tex/ingame/bmp_" L "Spining_08.png", "tex/ingame/bmp_" L "Spining_09.png",                          \
        "tex/ingame/bmp_" L "Spining_10.png", "tex/ingame/bmp_" L "Spining_11.png",                          \
        "tex/ingame/bmp_" L "Spining_12.png", "tex/ingame/bmp_" L "Spining_13.png",                          \
        "tex/ingame/bmp_" L "Spining_14.png", "tex/ingame/bmp_" L "Spining_15.png"

const char* const CellItemComponentRender::DIAMOND_IDLE_ANIM_NAMES[5] = {
    "tex/ingame/bmp_PSpining_01.png", "tex/ingame/bmp_BSpining_01.png", "tex/ingame/bmp_GSpining_01.png",
    "tex/ingame/bmp_YSpining_01.png", "tex/ingame/bmp_RSpining_01.png",
};

const char* const CellItemComponentRender::DIAMOND_ANIM_NAMES[70] = {
    ZV_SPIN_FRAMES("P"), ZV_SPIN_FRAMES("B"), ZV_SPIN_FRAMES("G"), ZV_SPIN_FRAMES("Y"), ZV_SPIN_FRAMES("R"),
};

#undef ZV_SPIN_FRAMES

CColorf CellItemComponentRender::DiamondColour(int colour)
{
    static const unsigned char kColours[5][3] = {
        {232, 90, 216}, {0, 82, 252}, {73, 174, 30}, {255, 210, 0}, {227, 0, 0}};
    if (!DataModel::IsADiamond(colour))
    {
        return CColorf(1.0f, 1.0f, 1.0f, 1.0f);
    }
    const unsigned char* c = kColours[colour];
    return CColorf(static_cast<float>(c[0]) / 255.0f, static_cast<float>(c[1]) / 255.0f,
                   static_cast<float>(c[2]) / 255.0f, 1.0f);
}

CellItemComponentRender::CellItemComponentRender(unsigned long scopeId, const char* sceneFile,
                                                 const char* layoutFile)
    : ComponentRender(scopeId, false)
{
    const char* layout = layoutFile != nullptr && layoutFile[0] != '\0' ? layoutFile : nullptr;
    // The ice and the power-ups are loaded when the item first needs them: most items never carry
    // any, and the boards keep hundreds of items.
    static const CVector<CStringId> looks = HiddenLooks();
    Engine::Framework::IRenderable items =
        layout != nullptr ? Engine::Framework::IRenderable::CreateFromScene(sceneFile, layout)
                          : Engine::Framework::IRenderable::CreateFromSceneDeferring(sceneFile, looks);
    AddRenderable(items);
    items.SetVisible(false);
    // The ice and the power-ups show only when the item carries them.
    ShowObject(items.GetRenderObject(StringId("frozen_jewel")).lock(), false);
    for (int powerUp = DataModel::POWERUP_LINE_BLAST_UP; powerUp <= DataModel::POWERUP_DYNAMITE; ++powerUp)
    {
        ShowObject(items.GetRenderObject(StringId(DataModel::GetPowerUpRenderObjectName(powerUp))).lock(),
                   false);
    }
    mTotemSinkingTime = Game::DebugParameters::ReadFloat("totem_disappearing_max_time", 3.0f);
}

CellItemComponentRender::~CellItemComponentRender() = default;

template <typename M>
void CellItemComponentRender::OnOwner(void (CellItemComponentRender::*handler)(unsigned long, const M&))
{
    Engine::Framework::IMessageManager manager = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<CellItemComponentRender, M>(manager, this, handler);
}

void CellItemComponentRender::DoRegisterMessageHandlers()
{
    using Self = CellItemComponentRender;
    OnOwner(&Self::OnChangeCellState);
    OnOwner(&Self::OnEndLevelMovement);
    OnOwner(&Self::OnCellItemRotate);
    OnOwner(&Self::OnCellItemTip);
    OnOwner(&Self::OnSetupCellItem);
    OnOwner(&Self::OnPlayDestroyAnimation);
    OnOwner(&Self::OnConvertToPowerUp);
    OnOwner(&Self::OnChangeCellItemType);
    OnOwner(&Self::OnResetCellItemTip);
    OnOwner(&Self::OnTransformToBigDiamond);
    CellItemComponentLogic::AddRepositionBigDiamondMessage(mOwner);
    OnOwner(&Self::OnRepositionBigDiamond);
    OnOwner(&Self::OnAnimationFinished);
    OnOwner(&Self::OnRefreshPosition);
    OnOwner(&Self::OnTotemFell);
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager manager =
            Engine::Framework::Application::ms_pInstance->GetMessageManager();
        mHandlers.RegisterHandler<Self, CellItem::TotemDisappear>(manager, this, &Self::OnTotemDisappear);
    }
}

SharedPtr<IRenderObject> CellItemComponentRender::FindLook(const char* name)
{
    if (name != nullptr && !mRenderables.empty())
    {
        mRenderables[0].LoadDeferredObject(StringId(name));
    }
    return Find(name);
}

SharedPtr<IRenderObject> CellItemComponentRender::Find(const char* name) const
{
    if (name == nullptr)
    {
        return SharedPtr<IRenderObject>();
    }
    const StringId id(name);
    for (const Engine::Framework::IRenderable& renderable : mRenderables)
    {
        if (SharedPtr<IRenderObject> found = renderable.GetRenderObject(id).lock())
        {
            return found;
        }
    }
    return SharedPtr<IRenderObject>();
}

void CellItemComponentRender::Disable()
{
    if (mOwner.IsAlive())
    {
        mOwner.Disable();
    }
}

// Setting up and showing.

void CellItemComponentRender::OnSetupCellItem(unsigned long, const CellItem::SetupCellItem& message)
{
    mFrameTimer = 0.0f;
    mFrameIndex = 0;
    mSpinning = false;
    mFrameTime = message.colour == DataModel::DIAMOND_PINK ? 0.066f : 0.033f;
    mEggTimer = 5.0f + 5.0f * RandomUnit();
    mGold = message.goldTotem;
    mRenderState = Shown;
    mBigDiamond = false;
    mBaseScaleX = mBaseScaleY = 1.0f;
    mAbsorbedSent = false;
    mTotem = message.colour == DataModel::DIAMOND_TOTEM;
    mTotemCell = message.destinationCell;
    if (message.colour == Game::kNone)
    {
        return;
    }
    ShowItem(message.colour, message.powerUp, message.frozen);
    mOwner.SetVisible(message.visible);
    ScaleModel(mBaseScaleX, mBaseScaleY);
}

void CellItemComponentRender::OnChangeCellItemType(unsigned long, const CellItem::ChangeCellItemType& message)
{
    if (message.colour != Game::kNone)
    {
        ShowItem(message.colour, message.powerUp, message.frozen);
    }
}

void CellItemComponentRender::OnChangeCellState(unsigned long, const GameBoard::ChangeCellState& message)
{
    ShowItem(message.colour, message.powerUp, message.frozen);
}

void CellItemComponentRender::ShowItem(int colour, int powerUp, bool frozen)
{
    ShowObject(mModel, false);
    mIce = FindLook("frozen_jewel");
    if (mIce)
    {
        mIceScale = mIce->GetScale();
        mIce->SetVisible(frozen);
    }
    mFrozen = frozen;
    if (colour != Game::kNone && colour != mColour)
    {
        LoadModel(colour);
    }
    if (mModel)
    {
        const bool visible = colour != Game::kNone && powerUp == Game::kNone;
        mModel->SetVisible(visible);
        ShowObject(mIdle, visible);
    }
    mColour = colour;
    SetPowerUp(powerUp);
    Select(mRenderState == Picked);
}

void CellItemComponentRender::LoadModel(int colour)
{
    while (mRenderables.size() > 1)
    {
        Engine::Framework::IRenderable last = mRenderables[mRenderables.size() - 1];
        RemoveRenderable(last);
    }
    mModel.reset();
    mIdle.reset();
    const char* scene = mGold ? DIAMOND_SCENES[DataModel::DIAMOND_GOLD_TOTEM]
                              : (colour >= 0 && colour < 8 ? DIAMOND_SCENES[colour] : nullptr);
    if (scene == nullptr)
    {
        return;
    }
    Engine::Framework::IRenderable model = Engine::Framework::IRenderable::CreateFromScene(scene, nullptr);
    AddRenderable(model);
    model.SetVisible(true);
    // A totem's glow shows only while it sinks.
    ShowObject(model.GetRenderObject(StringId("totem_glow_group")).lock(), false);
    const char* name = DataModel::GetDiamondRenderObjectName(colour);
    mModel = name != nullptr ? model.GetRenderObject(StringId(name)).lock() : SharedPtr<IRenderObject>();
    if (!mModel)
    {
        return;
    }
    mModel->SetVisible(true);
    mModel->SetVertexColors(CColorf(1.0f, 1.0f, 1.0f, 1.0f), true);
    mIdle = Child(mModel, "diamond_idle");
    if (mIdle)
    {
        mBaseSpecular = 30.0f;
        SetIdleSpecular(mBaseSpecular);
    }
}

void CellItemComponentRender::SetIdleSpecular(float amount)
{
    if (mIdle)
    {
        mIdle->SetShaderToMaterial(0, kVertexSpecular);
        VertexSpecularMaterialHelper::SetSpecular(mIdle, amount);
    }
}

void CellItemComponentRender::SetIdleTexture(const char* texture)
{
    if (mIdle && texture != nullptr)
    {
        mIdle->SetTexture(Engine::Common::String(texture));
    }
}

void CellItemComponentRender::SetPowerUp(int powerUp)
{
    mPowerUp = powerUp;
    if (TakePowerUpObject(powerUp) && powerUp != Game::kNone)
    {
        PlayAnimationForChildren(kIdle, mPowerUpObject, StringId::Empty, 0.0f);
        TintPowerUp(mColour, powerUp);
        if (powerUp == DataModel::POWERUP_COLOR_BOMB)
        {
            StartWick();
        }
    }
}

bool CellItemComponentRender::TakePowerUpObject(int powerUp)
{
    if (mPowerUpObject)
    {
        mPowerUpObject->SetScale(mPowerUpScale);
        mPowerUpObject->SetVisible(false);
    }
    StopParticles();
    if (!IsPowerUp(powerUp))
    {
        return false;
    }
    SharedPtr<IRenderObject> found = FindLook(DataModel::GetPowerUpRenderObjectName(powerUp));
    if (!found)
    {
        return false;
    }
    mPowerUpObject = found;
    mPowerUpScale = found->GetScale();
    found->SetVisible(true);
    return true;
}

void CellItemComponentRender::TintPowerUp(int colour, int powerUp)
{
    if (colour == Game::kNone)
    {
        return;
    }
    const CColorf tint = DiamondColour(colour);
    switch (powerUp)
    {
    case DataModel::POWERUP_LINE_BLAST_UP:
    case DataModel::POWERUP_LINE_BLAST_DOWN:
    case DataModel::POWERUP_LINE_BLAST_LEFT:
    case DataModel::POWERUP_LINE_BLAST_RIGHT:
        SetTint(Child(mPowerUpObject, "lineblast_missile"), tint);
        break;
    case DataModel::POWERUP_LINE_BLAST_X2_HORIZONTAL:
        SetTint(Child(Child(mPowerUpObject, "left"), "lineblast_missile"), tint);
        SetTint(Child(Child(mPowerUpObject, "right"), "lineblast_missile"), tint);
        break;
    case DataModel::POWERUP_LINE_BLAST_X2_VERTICAL:
        SetTint(Child(Child(mPowerUpObject, "up"), "lineblast_missile"), tint);
        SetTint(Child(Child(mPowerUpObject, "down"), "lineblast_missile"), tint);
        break;
    case DataModel::POWERUP_LINE_BLAST_X4:
        SetTint(Child(mPowerUpObject, "lineblast_missile"), DiamondColour(DataModel::DIAMOND_GREEN));
        break;
    case DataModel::POWERUP_COLOR_BOMB:
        SetTint(mPowerUpObject, tint);
        break;
    default:
        break;
    }
}

void CellItemComponentRender::StartWick()
{
    EffectsManager* effects = EffectsManager::Get();
    if (effects == nullptr || mWick.IsAlive())
    {
        return;
    }
    mWick =
        effects->CreateParticleEffect(Engine::Common::String("ColorBombWick"), Math::CVector2f(56.0f, -26.0f),
                                      mPowerUpObject, kParticleDepth, -1, 0);
}

void CellItemComponentRender::StopParticles()
{
    StopParticleEffects(true);
    EffectsManager* effects = EffectsManager::Get();
    for (CParticleEffectHandle* handle : {&mIceBurst, &mIceSmoke, &mWick})
    {
        if (effects != nullptr)
        {
            effects->DestroyParticleEffect(*handle);
        }
        if (handle->IsAlive())
        {
            handle->Stop();
            handle->Kill();
        }
    }
}

void CellItemComponentRender::ScalePowerUp(float x, float y)
{
    if (mPowerUpObject)
    {
        mPowerUpObject->SetScale(CVector3f(x * mPowerUpScale.x, y * mPowerUpScale.y, 1.0f));
    }
}

void CellItemComponentRender::ScaleModel(float x, float y)
{
    if (mModel)
    {
        mModel->SetScale(CVector3f(x, y, 1.0f));
    }
}

// Power-ups and destruction.

void CellItemComponentRender::OnConvertToPowerUp(unsigned long,
                                                 const GameBoard::ConvertCellItemToPowerUp& message)
{
    if (!TakePowerUpObject(message.powerUp))
    {
        return;
    }
    if (!mFrozen)
    {
        TintPowerUp(mColour, message.powerUp);
        if (message.powerUp == DataModel::POWERUP_COLOR_BOMB)
        {
            StartWick();
        }
    }
    ShowObject(mIce, false);
    mPowerUp = message.powerUp;
}

void CellItemComponentRender::OnPlayDestroyAnimation(unsigned long,
                                                     const CellItem::PlayCellItemDestroyAnimation& message)
{
    mDestroyDelay = message.delay;
    if (message.frozen)
    {
        if (!mIceBurst.IsAlive())
        {
            if (EffectsManager* effects = EffectsManager::Get(); effects != nullptr && !mRenderables.empty())
            {
                SharedPtr<IRenderObject> root = mRenderables[0].GetRootRenderObject().lock();
                mIceBurst =
                    effects->CreateParticleEffect(Engine::Common::String("FrozenStart"),
                                                  Math::CVector2f(0.0f, 0.0f), root, kParticleDepth, -1, 0);
                mIceSmoke =
                    effects->CreateParticleEffect(Engine::Common::String("FrozenStartSmoke"),
                                                  Math::CVector2f(0.0f, 0.0f), root, kParticleDepth, -1, 0);
            }
            GameUtils::PlaySound("UnFroze", 1);
        }
        mFrozen = false;
        ShowObject(mIce, false);
    }
    if (message.destroy)
    {
        if (IsPowerUp(mPowerUp))
        {
            ShowObject(mPowerUpObject, false);
            if (DataModel::IsLineBlast(mPowerUp))
            {
                GameUtils::PlaySound("LineBlast", 1);
            }
            else if (mPowerUp == DataModel::POWERUP_COLOR_BOMB)
            {
                GameUtils::PlaySound("ColorBomb", 1);
            }
            mPowerUp = Game::kNone;
        }
        if (mColour != Game::kNone)
        {
            mRenderState = Shrinking;
        }
    }
    mShrinkX = mBaseScaleX;
    mShrinkY = mBaseScaleY;
}

void CellItemComponentRender::UpdateShrinking(float dt)
{
    mDestroyDelay -= dt;
    if (mDestroyDelay > 0.0f)
    {
        return;
    }
    const float x = mShrinkX - dt * mBaseScaleX * kShrinkSpeed;
    const float y = mShrinkY - dt * mBaseScaleY * kShrinkSpeed;
    mShrinkX = std::max(0.0f, x);
    mShrinkY = std::max(0.0f, y);
    const bool colourBomb = mPowerUpObject && mPowerUp == DataModel::POWERUP_COLOR_BOMB;
    if (colourBomb)
    {
        ScalePowerUp(mShrinkX, mShrinkY);
        mPowerUpObject->SetVertexColorAlpha(mShrinkX, false);
    }
    else
    {
        ScaleModel(mShrinkX, mShrinkY);
        if (mIdle)
        {
            mIdle->SetVertexColorAlpha(mShrinkX, false);
        }
    }
    if (x <= 0.0f || y <= 0.0f)
    {
        if (colourBomb)
        {
            mPowerUpObject->SetScale(mPowerUpScale);
            mPowerUpObject->SetVertexColorAlpha(1.0f, false);
        }
        else
        {
            ScaleModel(mBaseScaleX, mBaseScaleY);
            if (mIdle)
            {
                mIdle->SetVertexColorAlpha(1.0f, false);
            }
        }
        mRenderState = None;
        mShrinkX = mShrinkY = 1.0f;
        Disable();
    }
}

// Selection and hints.

void CellItemComponentRender::OnCellItemRotate(unsigned long, const CellItem::CellItemRotate& message)
{
    Select(message.rotate);
}

void CellItemComponentRender::Select(bool on)
{
    if (!DataModel::IsADiamond(mColour))
    {
        return;
    }
    StopHint();
    if (!on)
    {
        StopSelection();
        return;
    }
    const bool plain = mPowerUp == Game::kNone;
    ShowObject(mModel, plain);
    if (!plain && mPowerUpObject)
    {
        ScalePowerUp(mBaseScaleX, mBaseScaleY);
    }
    if (plain)
    {
        mSpinning = true;
        ScaleModel(mBaseScaleX, mBaseScaleY);
    }
    else if (SharedPtr<IRenderObject> object = FindLook(DataModel::GetPowerUpRenderObjectName(mPowerUp)))
    {
        PlayAnimationForChildren(kSelected, object, StringId::Empty, 0.0f);
    }
    mRenderState = Picked;
}

void CellItemComponentRender::StopSelection()
{
    if (!DataModel::IsADiamond(mColour) || mRenderState == Shown || mRenderState == Hinting)
    {
        return;
    }
    if (mPowerUpObject && mPowerUp != Game::kNone)
    {
        StopParticleEffects(true);
        if (SharedPtr<IRenderObject> object = FindLook(DataModel::GetPowerUpRenderObjectName(mPowerUp)))
        {
            StopAllAnimationsForChildren(object, StringId::Empty, 0.0f, false);
        }
        PlayAnimationForChildren(kIdle, mPowerUpObject, StringId::Empty, 0.0f);
        ScalePowerUp(mBaseScaleX, mBaseScaleY);
    }
    if (mSpinning)
    {
        SetIdleTexture(DIAMOND_IDLE_ANIM_NAMES[mColour]);
        mSpinning = false;
        mFrameTimer = 0.0f;
        mFrameIndex = 0;
    }
    const bool plain = mPowerUp == Game::kNone;
    ShowObject(mModel, plain);
    ShowObject(mIdle, plain);
    if (mRenderState == Picked)
    {
        mRenderState = Shown;
    }
}

void CellItemComponentRender::UpdateSpinning(float dt)
{
    if (!mSpinning)
    {
        return;
    }
    mFrameTimer += dt;
    if (mFrameTimer < mFrameTime)
    {
        return;
    }
    mFrameTimer = 0.0f;
    if (DataModel::IsADiamond(mColour) && mIdle)
    {
        SetIdleTexture(DIAMOND_ANIM_NAMES[mColour * kSpinFrames + mFrameIndex]);
    }
    mFrameIndex = (mFrameIndex + 1) % kSpinFrames;
}

void CellItemComponentRender::OnCellItemTip(unsigned long, const CellItem::CellItemTip& message)
{
    if (!DataModel::IsADiamond(mColour))
    {
        return;
    }
    if (message.on)
    {
        StartHint();
    }
    else
    {
        StopHint();
    }
}

void CellItemComponentRender::OnResetCellItemTip(unsigned long, const CellItem::ResetCellItemTip&)
{
    StopHint();
}

void CellItemComponentRender::StartHint()
{
    if (mRenderState == Hinting)
    {
        return;
    }
    mHintPhase = 0;
    mHintWait = 0.0f;
    mHintProgress = 0.0f;
    mHintSpeed = 1.0f;
    mRenderState = Hinting;
    SetIdleSpecular(mBaseSpecular);
}

void CellItemComponentRender::StopHint()
{
    if (mRenderState != Hinting)
    {
        return;
    }
    if (mPowerUpObject)
    {
        ScalePowerUp(mBaseScaleX, mBaseScaleY);
    }
    ScaleModel(mBaseScaleX, mBaseScaleY);
    mRenderState = Shown;
    SetIdleSpecular(mBaseSpecular);
}

void CellItemComponentRender::UpdateHinting(float dt)
{
    mHintWait -= dt;
    if (mHintWait > 0.0f)
    {
        return;
    }
    mHintProgress += dt * mHintSpeed * kHintSpeedFactor;
    const float x = mHintProgress / kHintSwell;
    if (mIdle)
    {
        VertexSpecularMaterialHelper::SetSpecular(mIdle, std::max(kMinSpecular, (1.0f - x) * mBaseSpecular));
    }
    const float k = kHintGrowth * x * x * x;
    ScaleModel(mBaseScaleX + k, mBaseScaleY + k);
    if (mPowerUpObject && mPowerUp == DataModel::POWERUP_COLOR_BOMB)
    {
        ScalePowerUp(mBaseScaleX + k, mBaseScaleY + k);
    }
    if (mHintSpeed > 0.0f && x >= 1.0f)
    {
        mHintSpeed = -mHintSpeed;
    }
    else if (mHintSpeed < 0.0f)
    {
        if (mHintPhase == 0 && x <= 0.2f)
        {
            mHintSpeed = -mHintSpeed;
            mHintPhase = 1;
            mHintWait = 0.0f;
        }
        else if (mHintPhase == 1 && x <= 0.0f)
        {
            mHintSpeed = -mHintSpeed;
            mHintPhase = 0;
            mHintWait = kHintPause;
            if (mIdle)
            {
                VertexSpecularMaterialHelper::SetSpecular(mIdle, mBaseSpecular);
            }
        }
    }
}

// Big diamonds.

void CellItemComponentRender::OnTransformToBigDiamond(unsigned long,
                                                      const GameBoard::TransformCellToABigDiamond&)
{
    if (mColour == Game::kNone)
    {
        return;
    }
    PlayAnimationForChildren(kBigTransformation, mIdle, StringId::Empty, 0.0f);
    mBigDiamond = true;
    mBaseScaleX = mBaseScaleY = 2.0f;
}

void CellItemComponentRender::OnRepositionBigDiamond(unsigned long, const GameBoard::RepositionBigDiamond&)
{
    ScaleModel(mBaseScaleX, mBaseScaleY);
    ScalePowerUp(mBaseScaleX, mBaseScaleY);
    EntitiesFactory* factory = EntitiesFactory::Get();
    if (factory == nullptr)
    {
        return;
    }
    Engine::Framework::IEntity sparkle = factory->CreateGameEntity(
        GetScopeId(), Game::Entities::BigDiamondSparkleEffect, Engine::Framework::IEntity());
    if (sparkle.IsAlive())
    {
        sparkle.SetWorldPosition(mOwner.GetWorldPosition());
    }
}

void CellItemComponentRender::OnRefreshPosition(unsigned long sender, const GameBoard::RefreshPosition&)
{
    if (!mBigDiamond || sender == mOwner.GetId())
    {
        return;
    }
    Engine::Framework::RenderObjectFinder finder =
        Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(
            StringId(DataModel::GetDiamondRenderObjectName(mColour)), StringId("big_diamond"));
    PlayAnimationForChildren(kBigDiamondFx, finder, 0.001f);
}

void CellItemComponentRender::OnAnimationFinished(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    if (message.animation == kFire)
    {
        mRenderState = None;
        Disable();
    }
    else if (message.animation == kBigTransformation)
    {
        Engine::Framework::ApplicationUtils::EmitMessage(mOwner.GetId(),
                                                         GameBoard::BigDiamondTransformationFinished{});
    }
    else if (message.animation == kDestroy)
    {
        Disable();
    }
}

// Totems and eggs.

void CellItemComponentRender::OnTotemFell(unsigned long, const CellItem::TotemFell& message)
{
    if (mTotem)
    {
        mTotemCell = message.cell;
    }
}

void CellItemComponentRender::OnTotemDisappear(unsigned long, const CellItem::TotemDisappear& message)
{
    if (!mTotem || !(message.cell == mTotemCell))
    {
        return;
    }
    mTotemTimer = 0.0f;
    mRenderState = Sinking;
    if (mIdle)
    {
        mIdle->SetShaderToMaterial(0, kRectangleMask);
        mTotemStart = mOwner.GetWorldPosition();
    }
    if (mRenderables.size() > 1)
    {
        const Engine::Framework::IRenderable& model = mRenderables[1];
        if (SharedPtr<IRenderObject> group = model.GetRenderObject(StringId("totem_glow_group")).lock())
        {
            group->SetVisible(true);
            PlayAnimationForChildren(kTotemGlow, group, StringId::Empty, 0.0f);
        }
        if (SharedPtr<IRenderObject> glow = model.GetRenderObject(StringId("totem_glow")).lock())
        {
            glow->SetShaderToMaterial(0, kRectangleMask);
        }
    }
    GameUtils::PlaySound("TotemToBase", 1);
}

void CellItemComponentRender::UpdateSinking(float dt)
{
    mTotemTimer += dt;
    const float t = mTotemSinkingTime > 0.0f ? mTotemTimer / mTotemSinkingTime : 2.0f;
    if (t > 1.0f)
    {
        mRenderState = Shown;
        ShowObject(mIdle, false);
        Disable();
        return;
    }
    if (mIdle)
    {
        const Engine::Framework::ScreenRect rect = mIdle->GetRect();
        RectangleMaskMaterialHelper::SetRange(mIdle, 0.0f, 1.0f, 0.0f, 1.0f - t);
        if (mRenderables.size() > 1)
        {
            if (SharedPtr<IRenderObject> glow =
                    mRenderables[1].GetRenderObject(StringId("totem_glow")).lock())
            {
                RectangleMaskMaterialHelper::SetRange(glow, 0.0f, 1.0f, 0.0f, 1.0f - t);
            }
        }
        mOwner.SetWorldPosition(
            CVector3f(mTotemStart.x, mTotemStart.y + t * (rect.bottom - rect.top), mTotemStart.z));
    }
    if (t > 0.75f && !mAbsorbedSent)
    {
        mAbsorbedSent = true;
        EmitOnOwner(mOwner.GetId(), CellItem::TotemAbsorved{Pair{-1, -1}});
        GameUtils::PlaySound("TotemActiveBase", 1);
    }
}

void CellItemComponentRender::UpdateEggFidget(float dt)
{
    if (mColour != DataModel::DIAMOND_MYSTERY_EGG)
    {
        return;
    }
    mEggTimer -= dt;
    if (mEggTimer <= 0.0f)
    {
        PlayAnimationForChildren(kIdle, WeakPtr<IRenderObject>(), StringId::Empty, 0.0f);
        mEggTimer = 5.0f + 5.0f * RandomUnit();
    }
}

void CellItemComponentRender::OnEndLevelMovement(unsigned long, const GameBoard::EndLevelMovement&)
{
    StopParticles();
    mRenderState = Travelling;
}

void CellItemComponentRender::DoUpdate(float dt)
{
    switch (mRenderState)
    {
    case Shown:
    case Picked:
    case Travelling:
        UpdateSpinning(dt);
        break;
    case Shrinking:
        UpdateShrinking(dt);
        break;
    case Hinting:
        UpdateHinting(dt);
        break;
    case Sinking:
        UpdateSinking(dt);
        break;
    case None:
        break;
    }
    UpdateEggFidget(dt);
}

void CellItemComponentRender::DoDisable()
{
    if (mColour != Game::kNone)
    {
        if (mModel)
        {
            StopAllAnimationsForChildren(mModel, StringId::Empty, 0.0f, true);
        }
        if (mSpinning && DataModel::IsADiamond(mColour))
        {
            SetIdleTexture(DIAMOND_IDLE_ANIM_NAMES[mColour]);
        }
        ShowObject(mModel, false);
        if (mPowerUpObject)
        {
            mPowerUpObject->StopAllForChildren(0.0f);
        }
        ScaleModel(mBaseScaleX, mBaseScaleY);
        if (mPowerUpObject)
        {
            mPowerUpObject->SetScale(mPowerUpScale);
        }
        StopHint();
        StopParticles();
    }
    mRenderState = None;
    mColour = Game::kNone;
    mPowerUp = Game::kNone;
    mBaseScaleX = mBaseScaleY = 1.0f;
    mDestroyDelay = 0.0f;
    mFrameTimer = 0.0f;
    mFrameIndex = 0;
    mSpinning = false;
    mAbsorbedSent = false;
    mTotem = false;
    mGold = false;
    mBigDiamond = false;
    mFrozen = false;
}
