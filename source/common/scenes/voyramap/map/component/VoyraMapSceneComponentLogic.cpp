/*
 * Turns messages into changes on the level map's data and decides when the map reacts to the
 * player. Handlers are split between the owner entity's message manager and the application's, and
 * nearly all of them read or write mMapData. DoInitialise prepares that data and leaves the owner
 * hidden; the scene messages then switch visibility, mMapVisible and the button subscription
 * together. Popups and the change of social user are not carried out here but queued as action
 * requests on the map data. The level stored by OnStartLevel is the one the popup query later
 * answers for and the map scrolls back to.
 */
#include "scenes/voyramap/map/component/VoyraMapSceneComponentLogic.h"

#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/InputMessages.h"
#include "Framework/Messages/SystemMessages.h"
#include "Orvask/AvatarMessages.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/IConnectionServiceProxy.h"
#include "Orvask/Backend/IProgressionService.h"
#include "Orvask/Backend/ISocialService.h"
#include "Orvask/Backend/IStartupServiceProxy.h"
#include "Orvask/Backend/IStoreService.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/Common/NetworkUtils.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "datamodel/BoosterConstants.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/LevelFlowMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/SettingsMessages.h"
#include "messagesdefinitions/StartLevelPopupMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "scenes/voyramap/map/SVoyraMapData.h"
#include "scenes/voyramap/map/VoyraMapUtils.h"
#include "utils/GameUtils.h"

#include <cstring>

namespace
{
namespace M = Game::Messages;
namespace BM = Orvask::Backend::Messages;
using Engine::Framework::ApplicationUtils::EmitMessage;

// The context's store wins. The singleton slot is the fallback both when there is no context and
// when the context has no store yet. The result can still be null, so the caller has to test it.
Orvask::Backend::IStoreService* StoreService()
{
    if (Orvask::Backend::Context* context = Orvask::Backend::Context::Get())
    {
        if (Orvask::Backend::IStoreService* store = context->GetStoreService())
        {
            return store;
        }
    }
    return Engine::Common::Singleton<Orvask::Backend::IStoreService*>::Get();
}

// Two users are the same only if all three ids agree. A null external id is read as an empty
// string because strcmp must not be given null, so a null id and an empty one count as equal.
bool SameUser(const BrantisBackend::Model::SocialUser& a, const BrantisBackend::Model::SocialUser& b)
{
    const char* ea = a.mExternalUserId.GetText() != nullptr ? a.mExternalUserId.GetText() : "";
    const char* eb = b.mExternalUserId.GetText() != nullptr ? b.mExternalUserId.GetText() : "";
    return a.mAppUserId == b.mAppUserId && a.mUserId == b.mUserId && std::strcmp(ea, eb) == 0;
}
} // namespace

VoyraMapSceneComponentLogic::VoyraMapSceneComponentLogic(unsigned long ownerId, SVoyraMapData& mapData)
    : ComponentLogic(ownerId, false), mMapData(mapData)
{
}

VoyraMapSceneComponentLogic::~VoyraMapSceneComponentLogic() = default;

void VoyraMapSceneComponentLogic::DoRegisterMessageHandlers()
{
    using Self = VoyraMapSceneComponentLogic;
    // These owner subscriptions come before the application check, so they are in place even when
    // there is no application. The friends' progression reply is expected here because
    // DoInitialise passes the owner's id with its request.
    RegisterOwnerHandler<Self, Engine::Framework::Messages::Touch>(this, &Self::OnTouch);
    RegisterOwnerHandler<Self, M::VoyraMap::LevelSet>(this, &Self::OnLevelSet);
    RegisterOwnerHandler<Self, BM::GetUserProgression>(this, &Self::OnGetUserProgression);
    // The remaining messages are broadcast on the application's manager, so without an application
    // there is nothing to subscribe to.
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager app = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    auto& handlers = GetHandlers();
    handlers.RegisterHandler<Self, M::SceneDirector::WillAppear>(app, this, &Self::OnWillAppear);
    handlers.RegisterHandler<Self, M::SceneDirector::WillDisappear>(app, this, &Self::OnWillDisappear);
    handlers.RegisterHandler<Self, M::VoyraMap::QueryLevelInfoForPopUp>(app, this, &Self::OnQueryLevelInfoForPopUp);
    handlers.RegisterHandler<Self, M::LevelManager::StartLevel>(app, this, &Self::OnStartLevel);
#ifndef NDEBUG
    // The handler's definition at the end of the code sits under the same NDEBUG condition. Change
    // both together, or one build type will stop linking or compiling.
    handlers.RegisterHandler<Self, M::Settings::CheatResetProgression>(app, this, &Self::OnCheatResetProgression);
#endif
    handlers.RegisterHandler<Self, Engine::Framework::Messages::SystemScreenSizeChange>(app, this,
                                                                                        &Self::OnResolutionChanged);
    handlers.RegisterHandler<Self, BM::ProgressionUpdated>(app, this, &Self::OnProgressionUpdated);
    handlers.RegisterHandler<Self, BM::SocialUsersUpdated>(app, this, &Self::OnSocialUsersUpdated);
    handlers.RegisterHandler<Self, M::Backend::SocialConnectionStateChanged>(app, this,
                                                                             &Self::OnSocialConnectionStateChanged);
    handlers.RegisterHandler<Self, Orvask::ClearAvatarTextures>(app, this, &Self::OnClearAvatarTextures);
}

void VoyraMapSceneComponentLogic::DoInitialise()
{
    // Zero stands for no level chosen, which makes OnWillAppear scroll to the current level
    // instead.
    mMapData.mSelectedLevel = 0;
    mMapData.SetCurrentLevel(false);
    InitializeCollaborationLock();
    // Its first walk starts from where it stands, and the scroller follows the walk's steps.
    mMapData.PlacePlayerAvatar();
    VoyraMapUtils::UpdateLevelStars(mMapData);
    // A map that is still hidden is not scrolled here; OnWillAppear does it when the scene comes
    // up.
    if (mMapData.mMapVisible)
    {
        mMapData.SetScrollToLevel(mMapData.mCurrentLevel);
    }
    const auto* connection = mMapData.mConnectionService;
    // The pending flag stops a second request while one is outstanding, and OnGetUserProgression
    // clears it. Both services must be present, one to report the connection and one to take the
    // request.
    if (connection != nullptr && mMapData.mProgressionService != nullptr && !mMapData.mFriendsProgressionPending)
    {
        const Tessun::EConnectionState state = connection->GetConnectionState();
        // In any state other than 3 or 8 no request is made and both flags stay as they were.
        if (static_cast<int>(state) == 3 || static_cast<int>(state) == 8)
        {
            mMapData.mFriendsProgressionRequested = true;
            // Levels count from 1, so the range runs from 1 to the number of levels, both
            // included.
            mMapData.mProgressionService->GetUserProgression(1, GameUtils::GetNumLevels(), GetOwnerEntityId());
            mMapData.mFriendsProgressionPending = true;
        }
    }
    if (mMapData.mSocialService != nullptr)
    {
        // This copy is the baseline that OnSocialUsersUpdated compares against, so an update that
        // reports the same user changes nothing.
        if (const BrantisBackend::Model::SocialUser* user = mMapData.mSocialService->GetCurrentUser())
        {
            mCurrentUser = *user;
        }
    }
    if (mOwner.IsAlive())
    {
        // The entity starts hidden, and OnWillAppear shows it once the map scene is announced.
        mOwner.SetVisible(false);
    }
}

// Refreshes the lock status for the current level first and only then reads mAtLock. When the
// player stands at a lock, the marker object named by kYouAreHere is hidden; it is not shown again
// here in the other case.
void VoyraMapSceneComponentLogic::InitializeCollaborationLock()
{
    mMapData.UpdateCollaborationLockStatus(mMapData.mCurrentLevel, false);
    if (mMapData.mAtLock && mOwner.IsAlive())
    {
        GameUtils::SetObjectVisible1(mOwner, SVoyraMapData::kYouAreHere, false);
    }
}

// May be called repeatedly: the flag keeps a second WillAppear from adding the handler twice. With
// a dead owner the flag stays false, so a later call can still register.
void VoyraMapSceneComponentLogic::RegisterButtonHandler()
{
    if (mButtonHandlerRegistered || !mOwner.IsAlive())
    {
        return;
    }
    using Self = VoyraMapSceneComponentLogic;
    RegisterOwnerHandler<Self, Orvask::Messages::ButtonReleasedMessage>(this, &Self::OnButtonReleased);
    mButtonHandlerRegistered = true;
}

// Does nothing unless the handler is registered, which covers a WillDisappear that had no
// WillAppear before it. Clearing the flag lets the next appearance register again.
void VoyraMapSceneComponentLogic::UnregisterButtonHandler()
{
    if (!mButtonHandlerRegistered)
    {
        return;
    }
    using Self = VoyraMapSceneComponentLogic;
    GetHandlers().UnregisterHandler<Self, Orvask::Messages::ButtonReleasedMessage>(mOwner.GetMessageManager(), this,
                                                                                   &Self::OnButtonReleased);
    mButtonHandlerRegistered = false;
}

// The director announces scenes other than the map on the same message, so the state is checked
// before anything is touched.
void VoyraMapSceneComponentLogic::OnWillAppear(unsigned long, const M::SceneDirector::WillAppear& message)
{
    if (message.state != SCENE_VOYRA_MAP)
    {
        return;
    }
    if (mOwner.IsAlive())
    {
        mOwner.SetVisible(true);
    }
    RegisterButtonHandler();
    mMapData.mMapVisible = true;
    // Returns the player to the level last started, if there is one. With level 12 selected and 20
    // current the map scrolls to 12; with 0 selected it scrolls to 20.
    mMapData.SetScrollToLevel(mMapData.mSelectedLevel > 0 ? mMapData.mSelectedLevel : mMapData.mCurrentLevel);
    if (mMapData.mDogEarButton.IsAlive())
    {
        mMapData.mDogEarButton.GetMessageManager().EmitMessage(GetOwnerEntityId(), M::CrossPromo::ShowDogEar{});
    }
}

void VoyraMapSceneComponentLogic::OnWillDisappear(unsigned long, const M::SceneDirector::WillDisappear& message)
{
    // When this popup goes away the map itself stays up, so the dog ear is requested again and the
    // method leaves before the code that hides the map.
    if (message.state == SCENE_LAUNCH_POPUP_CROSS_PROMO)
    {
        if (mMapData.mDogEarButton.IsAlive())
        {
            mMapData.mDogEarButton.GetMessageManager().EmitMessage(GetOwnerEntityId(), M::CrossPromo::ShowDogEar{});
        }
        return;
    }
    if (message.state != SCENE_VOYRA_MAP)
    {
        return;
    }
    if (mOwner.IsAlive())
    {
        mOwner.SetVisible(false);
    }
    // From here on button releases no longer reach this component. OnButtonReleased also tests
    // mMapVisible, so both have to be reset when the map goes.
    UnregisterButtonHandler();
    mMapData.mMapVisible = false;
    if (mOwner.IsAlive())
    {
        mOwner.GetMessageManager().EmitMessage(GetOwnerEntityId(),
                                               Engine::Framework::Messages::StopParticleEffects{});
    }
}

// Finds the level by comparing the released button's id with the button of each level in turn. The
// start popup is then queued with that level as its single parameter.
void VoyraMapSceneComponentLogic::OnButtonReleased(unsigned long, const Orvask::Messages::ButtonReleasedMessage& message)
{
    if (!mMapData.mMapVisible)
    {
        return;
    }
    const int levels = GameUtils::GetNumLevels();
    int level = 0;
    for (int candidate = 1; candidate <= levels; ++candidate)
    {
        // A level may have no living button, so IsAlive is tested before the id is read.
        const Engine::Framework::IEntity button = mMapData.GetButton(candidate);
        if (button.IsAlive() && button.GetId() == message.buttonId)
        {
            level = candidate;
            break;
        }
    }
    // Level 0 means the button belongs to no level. Levels beyond the current one are locked: with
    // 20 current, 20 opens the popup and 21 is ignored. A click while the state machine is busy is
    // dropped, not kept for later.
    if (level == 0 || level > mMapData.mCurrentLevel || mMapData.mStateMachineBusy)
    {
        return;
    }
    Engine::Common::GenericParameters parameters;
    parameters.push_back(Engine::Common::MakeGenericParameter<int>(level));
    mMapData.QueueActionRequest(VOYRAMAP_REQUEST_POPUP, VOYRAMAP_POPUP_START_LEVEL, parameters);
}

// Answers for mSelectedLevel, since the query itself is not asked for a level. The selected level
// must therefore be set before the popup sends its query.
void VoyraMapSceneComponentLogic::OnQueryLevelInfoForPopUp(unsigned long,
                                                           const M::VoyraMap::QueryLevelInfoForPopUp& message)
{
    const int level = mMapData.mSelectedLevel;
    int stars = mMapData.GetStars(level);
    // When asked to resolve, the stars come from the last score by way of the progression service.
    // Without that service the stars already stored for the level are used.
    if (message.resolveStars && mMapData.mProgressionService != nullptr)
    {
        stars = mMapData.mProgressionService->ResolveStars(level, mMapData.mLastScore);
    }
    M::StartLevelPopup::SetLevel answer;
    answer.level = level;
    answer.lastScore = mMapData.mLastScore;
    answer.stars = stars;
    answer.isCurrentLevel = mMapData.mCurrentLevel == level;
    EmitMessage(GetOwnerEntityId(), answer);
}

// Remembers the level for the popup query and for the scroll position on return. The stars are
// read as the round starts, so a level with none yet counts as a first play.
void VoyraMapSceneComponentLogic::OnStartLevel(unsigned long, const M::LevelManager::StartLevel& message)
{
    mMapData.mSelectedLevel = message.level;
    mMapData.mFirstPlay = mMapData.GetStars(message.level) == 0;
}

void VoyraMapSceneComponentLogic::OnLevelSet(unsigned long, const M::VoyraMap::LevelSet& message)
{
    // Boosters are tied to the level before the one being set: a message for level 8 seeds what
    // level 7 unlocks. Level 1 has no level before it and is skipped.
    if (message.level > 1)
    {
        SeedBoosterForLevel(message.level - 1);
    }
}

// For each booster the store lists as unlocked by the level, looks up the matching game booster
// id, gives the starting amount if the player has none, and queues an announcement where the
// booster's data asks for one.
void VoyraMapSceneComponentLogic::SeedBoosterForLevel(int level)
{
    Orvask::Backend::IStoreService* store = StoreService();
    if (store == nullptr)
    {
        return;
    }
    CVector<Tessun::AppBoosterDto*> unlocked;
    store->GetBoostersUnlockedByLevel(level, unlocked);
    for (int index = 0; index < unlocked.GetSize(); ++index)
    {
        if (unlocked[index] == nullptr)
        {
            continue;
        }
        const Tessun::AppBoosterDto& dto = *unlocked[index];
        // Id 0 is a valid booster, so -1 marks that nothing was found. The inner loop also tests
        // this value and stops at the first match.
        int found = -1;
        BrantisBackend::Model::GameBooster booster;
        for (int id = 0; id < Game::BoosterConstants::BOOSTER_COUNT && found < 0; ++id)
        {
            BrantisBackend::Model::GameBooster record;
            store->GetGameBooster(id, record);
            // The store fills the record in place, and an id that is negative afterwards is taken
            // as no such booster. The product type is tested the same way below.
            if (record.mGameBoosterId < 0)
            {
                continue;
            }
            BrantisBackend::Model::GameProduct product;
            store->GetGameProduct(record.mGameProductId, product);
            // The store's list and the game's ids meet only here, through the item type of the
            // product that the booster record points to.
            if (product.mProductType >= 0 && product.mItemType == dto.GetTypeId())
            {
                found = id;
                booster = record;
            }
        }
        if (found < 0)
        {
            continue;
        }
        const Game::BoosterConstants::BoosterData& data = Game::BoosterConstants::GetBoosterData(found);
        // Only an empty stock is filled. A player holding 3 keeps 3, and a seeded amount of 0
        // means the booster is announced at most, never given.
        if (data.seededAmount != 0 && booster.mAmount == 0)
        {
            store->UpdateGameBoosterAmount(found, data.seededAmount, kSeedPlacement, nullptr);
        }
        if (data.announceWhenUnlocked)
        {
            // The request carries no parameters, so the booster id has to be in mBoostersToUnlock
            // before the popup is queued. Each announced booster adds one entry and one request.
            mMapData.mBoostersToUnlock.push_back(static_cast<Game::BoosterConstants::EBooster>(found));
            mMapData.QueueActionRequest(VOYRAMAP_REQUEST_POPUP, VOYRAMAP_POPUP_BOOSTER_UNLOCKED,
                                        Engine::Common::GenericParameters());
        }
    }
}

void VoyraMapSceneComponentLogic::OnProgressionUpdated(unsigned long, const BM::ProgressionUpdated& message)
{
    if (message.event == 1)
    {
        VoyraMapUtils::UpdateLevelStars(mMapData);
    }
}

// Reacts only when the current user differs from the stored copy. A failed update or a missing
// user leaves the avatar and the copy untouched.
void VoyraMapSceneComponentLogic::OnSocialUsersUpdated(unsigned long, const BM::SocialUsersUpdated& message)
{
    if (message.failed || mMapData.mSocialService == nullptr)
    {
        return;
    }
    const BrantisBackend::Model::SocialUser* user = mMapData.mSocialService->GetCurrentUser();
    if (user == nullptr || SameUser(*user, mCurrentUser))
    {
        return;
    }
    if (mMapData.mPlayerAvatar.IsAlive())
    {
        Orvask::Messages::ResetAvatar reset;
        reset.userId = static_cast<int>(user->mUserId);
        mMapData.mPlayerAvatar.GetMessageManager().EmitMessage(GetOwnerEntityId(), reset);
    }
    mMapData.QueueActionRequest(VOYRAMAP_REQUEST_BACKEND, VOYRAMAP_BACKEND_SOCIAL_USER_CHANGED,
                                Engine::Common::GenericParameters());
    // Stored so that the next update for this user stops at the comparison above instead of
    // resetting the avatar and queueing the request again.
    mCurrentUser = *user;
}

void VoyraMapSceneComponentLogic::OnSocialConnectionStateChanged(
    unsigned long, const M::Backend::SocialConnectionStateChanged& message)
{
    if (message.state == 2)
    {
        ResetAvatarData();
    }
}

void VoyraMapSceneComponentLogic::OnClearAvatarTextures(unsigned long, const Orvask::ClearAvatarTextures&)
{
    ResetAvatarData();
}

// Shared by the connection change and the texture clearing. Friends' avatars are removed
// altogether, while the player's avatar stays and only has its portrait set back to the default.
void VoyraMapSceneComponentLogic::ResetAvatarData()
{
    mMapData.EraseAllFriendAvatars();
    if (mMapData.mPlayerAvatar.IsAlive())
    {
        mMapData.mPlayerAvatar.GetMessageManager().EmitMessage(
            GetOwnerEntityId(),
            Engine::Framework::Messages::SetURLTexture(Engine::Common::StringId(kPortraitObject),
                                                       Engine::Common::String(kDefaultPortrait), true));
    }
}

// Rebuilds the friends' avatars from the reply. The old ones are erased first, so a repeated reply
// does not add a second set, and the pending flag is cleared before the network check so that
// being offline does not block later requests.
void VoyraMapSceneComponentLogic::OnGetUserProgression(unsigned long, const BM::GetUserProgression& message)
{
    mMapData.EraseAllFriendAvatars();
    mMapData.mFriendsProgressionPending = false;
    if (!Orvask::Common::NetworkUtils::HasSocialNetworkConnectivity(true))
    {
        return;
    }
    const long long levels = GameUtils::GetNumLevels();
    for (int index = 0; index < message.entries.GetSize(); ++index)
    {
        const BM::UserProgressionEntry& entry = message.entries[index];
        // The reply can name levels that this build does not have. With 100 levels, entries for 0
        // and 101 are skipped.
        if (entry.levelId < 1 || entry.levelId > levels)
        {
            continue;
        }
        SVoyraMapData::SAvatarData data;
        // The id stays 0 when the social service is missing or does not know the friend, and the
        // avatar is added all the same.
        data.mUserId = 0;
        data.mLevel = entry.levelId;
        if (mMapData.mSocialService != nullptr)
        {
            if (const BrantisBackend::Model::SocialUser* user = mMapData.mSocialService->GetFriendById(entry.userId))
            {
                data.mUserId = static_cast<std::uint32_t>(user->mUserId);
            }
        }
        mMapData.AddAvatarForFriend(data, mMapData.mMapVisible);
    }
}

void VoyraMapSceneComponentLogic::OnResolutionChanged(unsigned long,
                                                      const Engine::Framework::Messages::SystemScreenSizeChange&)
{
    mMapData.ComputeResolutionChanged();
}

void VoyraMapSceneComponentLogic::OnTouch(unsigned long, const Engine::Framework::Messages::Touch&)
{
    mMapData.CloseAllAvatarFans();
}

#ifndef NDEBUG
// Works only while the map is visible. The stars are read again after the wipe so the map data
// follows the reset progression; without a startup service the user id passed on is 0.
void VoyraMapSceneComponentLogic::OnCheatResetProgression(unsigned long, const M::Settings::CheatResetProgression&)
{
    if (!mMapData.mMapVisible || mMapData.mProgressionService == nullptr)
    {
        return;
    }
    long long coreUser = 0;
    if (mMapData.mStartupService != nullptr)
    {
        coreUser = mMapData.mStartupService->GetCoreUserId();
    }
    mMapData.mProgressionService->WipeProgression(coreUser);
    VoyraMapUtils::UpdateLevelStars(mMapData);
}
#endif
