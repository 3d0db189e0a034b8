#include "scenes/popups/daily_bonus/component/DailyBonusPopupComponentRender.h"

#include "backend/DailyBonusManagerSingleton.h"
#include "core/CColorf.h"
#include "core/CQuaternion.h"
#include "core/Log.h"
#include "datamodel/BoosterConstants.h"
#include "utils/GameUtils.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace
{
using Engine::Common::StringId;
namespace Boosters = Game::BoosterConstants;

constexpr const char* kMascot = "pembo_daily_bonus";
constexpr const char* kArrow = "tutorial_arrow_3";

const IDailyBonusManager::Calendar& Calendar()
{
    return DailyBonusManagerSingleton::GetInstance()->GetCurrentCalendar();
}

std::string Named(const char* format, int value)
{
    char name[48];
    std::snprintf(name, sizeof(name), format, value);
    return name;
}
} // namespace

DailyBonusPopupComponentRender::DailyBonusPopupComponentRender(unsigned long scopeId, const char* sceneFile,
                                                               const char* layoutFile)
    : ComponentRender(scopeId, false)
{
    mRenderable = Engine::Framework::IRenderable::CreateFromScene(sceneFile, layoutFile);
    if (mRenderable.IsAlive())
    {
        AddRenderable(mRenderable);
    }
    else
    {
        ZV_LOG_ERROR("Popup", "%s could not be loaded", sceneFile != nullptr ? sceneFile : "(no scene file)");
    }
}

DailyBonusPopupComponentRender::Object DailyBonusPopupComponentRender::Find(const char* name) const
{
    Object found;
    if (mRenderable.IsAlive())
    {
        GameUtils::GetRenderObject(mRenderable, name, found);
    }
    return found;
}

DailyBonusPopupComponentRender::Object DailyBonusPopupComponentRender::Piece(int day) const
{
    return Find(Named("daily_piece_%d", day).c_str());
}

void DailyBonusPopupComponentRender::DoInitialise()
{
    mMascot = Find(kMascot);
    mArrow = Find(kArrow);
}

void DailyBonusPopupComponentRender::DoRegisterMessageHandlers()
{
    using Self = DailyBonusPopupComponentRender;
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, Game::Messages::DailyBonus::SetupCurrentDay>(own, this, &Self::OnSetupCurrentDay);
    mHandlers.RegisterHandler<Self, Game::Messages::DailyBonus::StartMovingPembo>(own, this,
                                                                                 &Self::OnStartMovingPembo);
}

const char* DailyBonusPopupComponentRender::TileFor(const IDailyBonusManager::Day& day)
{
    if (day.mIsMystery)
    {
        return "tex/common/question_mark_tile.png";
    }
    switch (day.mPrizes.GetSize())
    {
    case 3: return "tex/common/chest_packages_x3.png";
    case 2: return "tex/common/chest_packages_x2.png";
    case 1:
    {
        const int type = day.mPrizes[0].mBooster;
        if (type == 0 || type == 1 || type == 7 || type == 8)
        {
            return Boosters::GetBoosterData(type).commonTexture;
        }
        return "";
    }
    default: return "";
    }
}

int DailyBonusPopupComponentRender::FacingAtOpening(int day)
{
    if (day >= 1 && day <= 7)
    {
        return 1;
    }
    if (day >= 8 && day <= 15)
    {
        return -1;
    }
    if (day >= 16 && day <= 23)
    {
        return 1;
    }
    return 0;
}

int DailyBonusPopupComponentRender::FacingAtArrival(int day)
{
    if (day <= 6)
    {
        return 1;
    }
    switch ((day + 1) / 8 * 8)
    {
    case 8: return -1;
    case 16: return 1;
    default: return 0;
    }
}

void DailyBonusPopupComponentRender::Face(int facing)
{
    if (mMascot != nullptr && facing != 0)
    {
        mMascot->SetScale(Math::CVector3f(static_cast<float>(facing), 1.0f, 1.0f));
    }
}

void DailyBonusPopupComponentRender::OnSetupCurrentDay(unsigned long,
                                                       const Game::Messages::DailyBonus::SetupCurrentDay& message)
{
    const bool collected = message.creationFlag;
    mCurrentDay = Calendar().mCounter;
    SetupPemboPos(collected);
    SetupArrowPos(collected);
    SetupCalendar();
    AnimateBooster(collected ? "booster_disappear" : "booster_happy");
    UpdateDaysLeftText(collected);
}

void DailyBonusPopupComponentRender::SetupPemboPos(bool collected)
{
    const int day = collected ? mCurrentDay : mCurrentDay - 1;
    if (day < 1 || mMascot == nullptr)
    {
        return; // the mascot stays where the layout puts it
    }
    if (Object piece = Piece(day))
    {
        const Math::CVector3f at = piece->GetLocalPosition();
        const Math::CVector3f own = mMascot->GetLocalPosition();
        mMascot->SetLocalPosition(Math::CVector3f(at.x, at.y + kMascotLift, own.z));
    }
    Face(FacingAtOpening(mCurrentDay));
}

void DailyBonusPopupComponentRender::SetupArrowPos(bool collected)
{
    if (mArrow == nullptr)
    {
        return;
    }
    if (collected)
    {
        mArrow->SetVisible(false);
        return;
    }
    Object piece = Piece(mCurrentDay);
    if (piece == nullptr)
    {
        return;
    }
    const Math::CVector3f at = piece->GetLocalPosition();
    const float quarter = std::numbers::pi_v<float> / 2.0f;
    const Math::CVector3f axis(0.0f, 0.0f, 1.0f);
    switch (mCurrentDay)
    {
    case 1:
    case 16:
    case 17:
        mArrow->SetLocalPosition(Math::CVector3f(at.x - 65.0f, at.y - 20.0f, at.z + 1.0f));
        mArrow->SetLocalRotation(Math::CQuaternion(axis, -quarter));
        break;
    case 8:
    case 9:
        mArrow->SetLocalPosition(Math::CVector3f(at.x + 65.0f, at.y - 20.0f, at.z + 1.0f));
        mArrow->SetLocalRotation(Math::CQuaternion(axis, quarter));
        break;
    default: mArrow->SetLocalPosition(Math::CVector3f(at.x, at.y - 90.0f, at.z + 1.0f)); break;
    }
}

void DailyBonusPopupComponentRender::SetupCalendar()
{
    if (mCurrentDay < 1)
    {
        return;
    }
    const IDailyBonusManager::Calendar& calendar = Calendar();
    const int days = calendar.mDays.GetSize();
    const int reachable = (mCurrentDay - 1) + (days - calendar.mCurrentDay);
    for (int i = 0; i < days; ++i)
    {
        Object piece = Piece(i + 1);
        if (piece == nullptr)
        {
            continue;
        }
        if (i < mCurrentDay - 1)
        {
            piece->SetVisible(false); // a day gone by
        }
        else
        {
            piece->SetVisible(true);
            piece->SetTexture(Engine::Common::String(TileFor(calendar.mDays[i])));
        }
        const float c = i < reachable ? 1.0f : 0.5f;
        piece->SetMaterialColor(CColorf(c, c, c, 1.0f));
    }
    if (mCurrentDay <= days)
    {
        SetBoosterTextures(calendar.mDays[mCurrentDay - 1].mPrizes);
    }
}

void DailyBonusPopupComponentRender::SetBoosterTextures(const CVector<IDailyBonusManager::Prize>& prizes)
{
    const int count = prizes.GetSize();
    const std::string pack = Named("price_pack_%d", count - 1);
    if (count < 1 || Find(pack.c_str()) == nullptr)
    {
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        const int type = prizes[i].mBooster;
        const Boosters::BoosterData& row = Boosters::GetBoosterData(type);
        GameUtils::SetTexture1(mOwner, pack.c_str(), Named("booster_%d", i).c_str(), row.hudTexture);
        const std::string title = Named("daily_bonus_title_%d", i);
        if (type == 1)
        {
            GameUtils::LocalizeTextSubObjects1(mOwner, pack.c_str(), title.c_str(), row.tooltipText, "2");
        }
        else if (type == 6)
        {
            GameUtils::LocalizeTextSubObjects1(mOwner, pack.c_str(), title.c_str(), row.tooltipText, "1x");
        }
        else
        {
            GameUtils::LocalizeTextSubObjects(mOwner, pack.c_str(), title.c_str(), row.tooltipText);
        }
    }
}

void DailyBonusPopupComponentRender::AnimateBooster(const char* animation)
{
    if (Object piece = Piece(mCurrentDay))
    {
        piece->Play(StringId(animation), 0.0f);
    }
}

void DailyBonusPopupComponentRender::UpdateDaysLeftText(bool collected)
{
    if (mCurrentDay < 1)
    {
        return;
    }
    const IDailyBonusManager::Calendar& calendar = Calendar();
    const int left = calendar.mDays.GetSize() - calendar.mCurrentDay - (collected ? 1 : 0);
    GameUtils::LocalizeText1(mOwner, "remaining_days_number", "empty_text_with_parameter_m",
                             std::to_string(left).c_str());
    if (left >= 2)
    {
        GameUtils::LocalizeText(mOwner, "remaining_day_txt", "daily_bonus_days_counter");
    }
}

void DailyBonusPopupComponentRender::OnStartMovingPembo(unsigned long,
                                                        const Game::Messages::DailyBonus::StartMovingPembo& message)
{
    MovePemboToDay(message.day);
}

void DailyBonusPopupComponentRender::MovePemboToDay(int day)
{
    mElapsed = 0.0f;
    mDeltaX = mDeltaY = mDeltaZ = 0.0f;
    if (mMascot != nullptr)
    {
        const Math::CVector3f start = mMascot->GetLocalPosition();
        mStartX = start.x;
        mStartY = start.y;
        mStartZ = start.z;
        if (Object piece = Piece(day))
        {
            const Math::CVector3f at = piece->GetLocalPosition();
            mDeltaX = at.x - mStartX;
            mDeltaY = at.y + kMascotLift - mStartY;
        }
    }
    mMoving = true;
}

void DailyBonusPopupComponentRender::DoUpdate(float delta)
{
    if (!mMoving)
    {
        return;
    }
    mElapsed += delta;
    const float t = std::fmin(mElapsed / kMoveSeconds, 1.0f);
    if (mMascot != nullptr)
    {
        mMascot->SetLocalPosition(Math::CVector3f(mStartX + mDeltaX * t, mStartY + mDeltaY * t, mStartZ));
    }
    if (std::fabs(t - 1.0f) <= 0.001f)
    {
        mMoving = false;
        EmitOnOwner(0, Game::Messages::DailyBonus::PemboArrived{});
        UpdateDaysLeftText(true);
        Face(FacingAtArrival(mCurrentDay));
    }
}
