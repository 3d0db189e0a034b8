/*
 * Renders the start level popup and keeps what hangs on its scene objects in step with them: the
 * booster buttons, the scroll viewport and the anchor positions given to the rest of the game. The
 * scene holds a landscape and a portrait variant; DoInitialise caches the objects of both, and
 * mLandscape selects which are read. SetLevel stores the level from which InitBoosters picks the
 * boosters, so it has to arrive first. mAnimating is raised by appear and disappear messages and
 * dropped when the clips finish; while it holds, each update moves the buttons and publishes the
 * anchors. mCovered stops viewport updates after a fast disappear until the next fast appear.
 */
#include "scenes/popups/startlevel/component/StartLevelPopupSceneComponentRender.h"

#include "BrantisBackend/Model/GameBooster.h"
#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Framework/DynamicMessageCreator.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Orvask/Backend/Context.h"
#include "Orvask/Backend/IProgressionService.h"
#include "Orvask/Backend/IStoreService.h"
#include "Orvask/Common/NetworkUtils.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/MessageCenterPopup.h"
#include "core/CAABB3D.h"
#include "core/Log.h"
#include "datamodel/EntitiesTypes.h"
#include "datamodel/ViewPorts.h"
#include "factories/EntitiesFactory.h"
#include "scenes/SceneStates.h"
#include "scenes/popups/framework/PopupComponentLogic.h"
#include "utils/GameUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

using Engine::Common::StringId;
using Game::BoosterConstants::EBooster;
namespace M = Game::Messages;

namespace
{
constexpr const char* kChannel = "StartLevelPopup";
// Both tables are read with the same variant index, so their order has to match kLandscape and
// kPortrait. The booster slots are looked up under the names in kSceneRoots, the other cached
// objects under those in kRootNames.
constexpr const char* kRootNames[2] = {"landscape", "portrait"};
constexpr const char* kSceneRoots[2] = {"LandscapeScene", "PortraitScene"};

// Registered by name in DoRegisterMessageHandlers, so that an animation event can raise
// InitBoosters on the given manager; the message ends in OnInitBoosters.
void SendInitBoosters(unsigned long sender, Engine::Framework::IMessageManager& manager,
                      const Engine::Framework::AnimationEventData&, Engine::Common::WeakPtr<Engine::Framework::IRenderObject>)
{
    manager.EmitMessage(sender, M::InitBoosters{});
}

// A screen coordinate as an integer, truncated toward zero; 0 for what is not a finite number.
int Truncate(float value)
{
    // Converting NaN, infinity or a value outside the range of int is undefined in C++, hence this
    // test and the clamp below. Ordinary values just lose their fraction: 12.9 gives 12 and -12.9
    // gives -12.
    if (!std::isfinite(value))
    {
        return 0;
    }
    // Half the maximum is 1073741823, which as a float rounds to 1073741824 and still fits an int.
    // The full maximum would round up to 2147483648, which does not.
    const float limit = static_cast<float>(std::numeric_limits<int>::max() / 2);
    return static_cast<int>(std::clamp(value, -limit, limit));
}

// numerator * factor / divisor in integers (the quotient truncated), kept within int; the divisor
// is at least 1.
int Scaled(int numerator, int factor, int divisor)
{
    // Widened before the multiplication, so the product of two ints cannot overflow. For 100000 *
    // 50000 / 1000 the product is 5000000000, beyond a 32-bit int, while the result of 5000000
    // fits.
    const long long value = static_cast<long long>(numerator) * factor / divisor;
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Both conditions must hold. The result decides between the normal and the small friends container
// and between the two portrait highscore texts.
bool Connected()
{
    return Orvask::Common::NetworkUtils::HasOstrelConnectivity(false) && Orvask::Common::NetworkUtils::IsOstrelEnabled();
}

// Appends the booster to the list if it may be offered for the level and tells whether it did. On
// any failed test the list is left as it was.
bool InitBooster(EBooster booster, int fromLevel, int level, bool ownedRequired,
                 std::vector<EBooster>& list)
{
    // The range is tested first because the booster then serves as index into the availability
    // table.
    if (booster < 0 || booster >= Game::BoosterConstants::BOOSTER_COUNT ||
        !Game::BoosterConstants::BoosterTypes::BOOSTER_AVAILABILITY[booster])
    {
        return false;
    }
    Orvask::Backend::Context* backend = Orvask::Backend::Context::Get();
    Orvask::Backend::IStoreService* store = backend != nullptr ? backend->GetStoreService() : nullptr;
    if (store == nullptr)
    {
        return false;
    }
    BrantisBackend::Model::GameBooster record;
    // Preset to the values that mean "not offered", so if the store leaves the record untouched
    // the booster is turned down below.
    record.mGameBoosterId = -1;
    record.mAmount = 0;
    record.mUnlocked = false;
    store->GetGameBooster(booster, record);
    // The first level is inclusive: with fromLevel at 20, level 19 is refused and level 20 passes.
    if (record.mGameBoosterId == -1 || !record.mUnlocked || level < fromLevel)
    {
        return false;
    }
    // Without ownedRequired a booster is listed even when the player has none of it.
    if (ownedRequired && record.mAmount <= 0)
    {
        return false;
    }
    list.push_back(booster);
    return true;
}
} // namespace

StartLevelPopupSceneComponentRender::StartLevelPopupSceneComponentRender(unsigned long scopeId, const char* sceneFile,
                                                                         const char* layoutFile)
    : ComponentRender(scopeId, false)
{
    mRenderable = Engine::Framework::IRenderable::CreateFromScene(sceneFile, layoutFile);
    // A scene that fails to load is logged and the component lives on: both Find overloads then
    // return empty objects, which the users of the cached objects test for.
    if (mRenderable.IsAlive())
    {
        AddRenderable(mRenderable);
    }
    else
    {
        ZV_LOG_ERROR(kChannel, "%s could not be loaded", sceneFile != nullptr ? sceneFile : "(no scene file)");
    }
}

StartLevelPopupSceneComponentRender::~StartLevelPopupSceneComponentRender() = default;

// Sends to the application with this component's id as sender. Inside the template M is the
// message type and hides the namespace alias of the same name.
template <typename M> void StartLevelPopupSceneComponentRender::EmitApp(const M& message)
{
    Engine::Framework::ApplicationUtils::EmitMessage(GetId(), message);
}

StartLevelPopupSceneComponentRender::Object StartLevelPopupSceneComponentRender::Find(const char* name)
{
    Object found = mRenderable.IsAlive() ? mRenderable.GetRenderObject(StringId(name)).lock() : Object();
    // Missing names are remembered, so repeated lookups of the same name log one warning.
    if (!found && std::find(mMissing.begin(), mMissing.end(), name) == mMissing.end())
    {
        mMissing.emplace_back(name);
        ZV_LOG_WARNING(kChannel, "the scene has no \"%s\"; what needs it is skipped", name);
    }
    return found;
}

// Looks below the given root, since both variants contain objects of the same name. A missing root
// and a missing child both give an empty object.
StartLevelPopupSceneComponentRender::Object StartLevelPopupSceneComponentRender::Find(const char* root,
                                                                                      const char* name)
{
    Object parent = mRenderable.IsAlive() ? mRenderable.GetRenderObject(StringId(root)).lock() : Object();
    Object found = parent ? parent->GetChildObject(StringId(name)).lock() : Object();
    if (!found)
    {
        // The warning is recorded under the full path, so "landscape/play_btn_group" and
        // "portrait/play_btn_group" are reported separately.
        std::string path = std::string(root) + "/" + name;
        if (std::find(mMissing.begin(), mMissing.end(), path) == mMissing.end())
        {
            ZV_LOG_WARNING(kChannel, "the scene has no \"%s\"; what needs it is skipped", path.c_str());
            // Moved after the log call, which still reads path.
            mMissing.push_back(std::move(path));
        }
    }
    return found;
}

void StartLevelPopupSceneComponentRender::DoInitialise()
{
    for (int variant = 0; variant < 2; ++variant)
    {
        mRoots[variant] = Find(kRootNames[variant]);
        mPlayGroups[variant] = Find(kRootNames[variant], "play_btn_group");
    }
    for (int variant = 0; variant < 2; ++variant)
    {
        if (mRoots[variant])
        {
            PlayAnimationForChildren(StringId("ButtonIdle"), mRoots[variant], StringId::Empty, 0.0f);
        }
    }
    // Needed before the first size change arrives, because the buttons, viewport and anchors are
    // read from the variant it selects.
    mLandscape = Popups::PopupComponentLogic::IsLandscapeGame();
    for (int variant = 0; variant < 2; ++variant)
    {
        mContainers[variant] = Find(kRootNames[variant], "users_friends_container");
        mSmallContainers[variant] = Find(kRootNames[variant], "users_friends_container_small");
    }
    for (int slot = 0; slot < kSlots; ++slot)
    {
        char name[32];
        // The scene counts its slots from 1: slot 0 is "locked_booster1".
        std::snprintf(name, sizeof(name), "locked_booster%d", slot + 1);
        for (int variant = 0; variant < 2; ++variant)
        {
            mSlots[variant][slot] = Find(kSceneRoots[variant], name);
        }
    }
    char reward[16];
    std::snprintf(reward, sizeof(reward), "%d", kConnectReward);
    for (const char* object : {"reward_facebook_GB_m", "reward_facebook_GB_small_m"})
    {
        for (const char* root : kRootNames)
        {
            // The normal and the small reward object share one text key; just the object name
            // differs.
            GameUtils::LocalizeTextSubObjects1(mOwner, root, object, "reward_facebook_GB_m", reward);
        }
    }
    UpdateSocialNetworkInterfaceVisibility();
}

void StartLevelPopupSceneComponentRender::DoRegisterMessageHandlers()
{
    using Self = StartLevelPopupSceneComponentRender;
    if (Engine::Framework::DynamicMessageCreator* creator = mOwner.GetDynamicMessageCreator())
    {
        // The creator may know the message already; it is then left as registered.
        if (!creator->HasMessage(StringId("InitBoosters")))
        {
            creator->AddMessage(StringId("InitBoosters"), &SendInitBoosters);
        }
    }
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, M::InitBoosters>(own, this, &Self::OnInitBoosters);
    // Arrives on the popup's own manager, where the logic component forwards the application's
    // message.
    mHandlers.RegisterHandler<Self, Engine::Framework::Messages::SystemScreenSizeChange>(own, this,
                                                                                        &Self::OnScreenSizeChange);
    mHandlers.RegisterHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(
        own, this, &Self::OnAnimationFinished);
    mHandlers.RegisterHandler<Self, M::StartLevelPopup::DisableBoosterButtons>(own, this,
                                                                              &Self::OnDisableBoosterButtons);
    mHandlers.RegisterHandler<Self, M::StartLevelPopup::ShowSmallFacebookBLayout>(own, this,
                                                                                 &Self::OnShowSmallFacebookBLayout);
    // Without an application the handlers on the own entity above still work; the ones below are
    // left out.
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager app = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    mHandlers.RegisterHandler<Self, M::GameBoard::NeedHudPosition>(app, this, &Self::OnNeedHudPosition);
    mHandlers.RegisterHandler<Self, M::Tutorial::CreateBoxMask>(app, this, &Self::OnCreateBoxMask);
    mHandlers.RegisterHandler<Self, M::SceneDirector::WillAppear>(app, this, &Self::OnWillAppear);
    mHandlers.RegisterHandler<Self, M::SceneDirector::WillFastAppear>(app, this, &Self::OnWillFastAppear);
    mHandlers.RegisterHandler<Self, M::SceneDirector::WillFastDisappear>(app, this, &Self::OnWillFastDisappear);
    mHandlers.RegisterHandler<Self, M::StartLevelPopup::StartLevelPopupClosed>(app, this,
                                                                              &Self::OnStartLevelPopupClosed);
    mHandlers.RegisterHandler<Self, M::GameBoard::BoosterActivationApproval>(app, this,
                                                                            &Self::OnBoosterActivationApproval);
    mHandlers.RegisterHandler<Self, M::StartLevelPopup::SetLevel>(app, this, &Self::OnSetLevel);
    mHandlers.RegisterHandler<Self, M::Backend::SocialConnectionStateChanged>(app, this,
                                                                             &Self::OnSocialConnectionStateChanged);
}

// Lists the boosters to offer in slot order: faster orb, earthquake, extra moves. One that is
// refused leaves no gap, so without the earthquake the extra moves take the second place.
std::vector<EBooster> StartLevelPopupSceneComponentRender::OfferedBoosters(int level)
{
    std::vector<EBooster> list;
    if (Orvask::Backend::Context::Get() == nullptr)
    {
        return list;
    }
    InitBooster(Game::BoosterConstants::BOOSTER_FASTER_ORB, kFasterOrbFromLevel, level, false, list);
    InitBooster(Game::BoosterConstants::BOOSTER_EARTHQUAKE, kEarthquakeFromLevel, level, false, list);
    Orvask::Backend::IProgressionService* progression = Orvask::Backend::Context::Get()->GetProgressionService();
    // Passed as first level for the extra moves, which are thus offered from the player's current
    // level on and not on earlier ones: with current at 42, level 30 gets none. The cap keeps the
    // last level eligible when the progress is past it: 101 of 100 levels counts as 100.
    const int current = progression != nullptr ? std::min(progression->GetCurrentLevel(), GameUtils::GetNumLevels()) : 0;
    InitBooster(Game::BoosterConstants::BOOSTER_PREGAME_EXTRA_MOVES, current, level, true, list);
    return list;
}

void StartLevelPopupSceneComponentRender::OnInitBoosters(unsigned long, const M::InitBoosters&)
{
    InitBoosters();
}

void StartLevelPopupSceneComponentRender::InitBoosters()
{
    // The first button stands for the whole set: once it is alive, a further InitBoosters message
    // creates nothing.
    if (mBoosterButtons[0].IsAlive())
    {
        return;
    }
    EntitiesFactory* factory = EntitiesFactory::Get();
    if (factory == nullptr)
    {
        ZV_LOG_WARNING(kChannel, "no entity factory: the popup shows no booster buttons");
        return;
    }
    const std::vector<EBooster> offered = OfferedBoosters(mLevel);
    for (int slot = 0; slot < kSlots; ++slot)
    {
        // Slots beyond the offered boosters still get a button, set up with BOOSTER_NONE. With two
        // boosters offered, slots 0 and 1 carry them and any further slot carries none.
        const EBooster booster = slot < static_cast<int>(offered.size()) ? offered[slot]
                                                                          : Game::BoosterConstants::BOOSTER_NONE;
        mBoosterButtons[slot] = factory->CreateGameEntity(mOwner.GetScopeId(), Game::Entities::Types::BoosterButton,
                                                          mOwner, 0);
        if (!mBoosterButtons[slot].IsAlive())
        {
            continue;
        }
        // The first field is true for the extra moves alone. The setup goes out before the button
        // is made visible.
        mBoosterButtons[slot].GetMessageManager().EmitMessage(
            GetId(), M::BoosterButtonSetup{booster == Game::BoosterConstants::BOOSTER_PREGAME_EXTRA_MOVES,
                                           Game::ViewPorts::kPopupViewPort, booster});
        mBoosterButtons[slot].SetVisible(true);
    }
    // Placed here once, because DoUpdate moves the buttons only while an animation runs.
    UpdateBoosterPositions();
}

// Puts each live button on its slot object in the current variant, with position and scale. Slots
// missing from the scene are skipped and their buttons stay where they are.
void StartLevelPopupSceneComponentRender::UpdateBoosterPositions()
{
    const int variant = mLandscape ? kLandscape : kPortrait;
    for (int slot = 0; slot < kSlots; ++slot)
    {
        const Object& place = mSlots[variant][slot];
        if (mBoosterButtons[slot].IsAlive() && place)
        {
            mBoosterButtons[slot].SetWorldPosition(place->GetPosition());
            mBoosterButtons[slot].SetScale(place->GetScale());
        }
    }
}

void StartLevelPopupSceneComponentRender::UpdateViewport(bool force)
{
    // force overrides the wait for an animation but not mCovered: a covered popup leaves the
    // shared scroll viewport alone.
    if (mCovered || (!force && !mAnimating))
    {
        return;
    }
    Engine::Framework::ZelvaneWrapper::RenderMng* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
    const Object& container = Connected() ? Current(mSmallContainers) : Current(mContainers);
    if (render == nullptr || !container)
    {
        return;
    }
    const Engine::Framework::ScreenRect rect = container->GetScreenRect(Game::ViewPorts::kPopupViewPort, false);
    // These references alias static values of MessageCenterPopup, so the assignments below change
    // shared state and not local copies.
    Math::CVector2i& screenSize = MessageCenterPopup::sVPSSize;
    Math::CVector2i& screenPosition = MessageCenterPopup::sVPSPosition;
    Math::CVector2i& worldSize = MessageCenterPopup::sVPWSize;
    // At least 1 in both directions, since these sizes are the divisors in the Scaled calls below.
    screenSize = Math::CVector2i(std::max(1, Truncate(rect.right - rect.left)), std::max(1, Truncate(rect.bottom - rect.top)));
    screenPosition = Math::CVector2i(Truncate(rect.left), Truncate(rect.top));
    // The world keeps the component the rows set and takes the container's aspect for the other;
    // no component is ever below 1, so the projection never degenerates.
    if (mLandscape)
    {
        worldSize.x = std::max(1, worldSize.x);
        // For a world width of 600 and a container of 300x200 pixels the height becomes 600 * 200
        // / 300 = 400.
        worldSize.y = std::max(1, Scaled(worldSize.x, screenSize.y, screenSize.x));
    }
    else
    {
        worldSize.y = std::max(1, worldSize.y);
        // The same container with a world height of 600 gives a width of 300 * 600 / 200 = 900.
        worldSize.x = std::max(1, Scaled(screenSize.x, worldSize.y, screenSize.y));
    }
    // Read back from the renderer and set again unchanged, so refreshing the viewport does not
    // disturb the current scroll position.
    MessageCenterPopup::sVPWPosition = render->GetCameraTranslation(Game::ViewPorts::kPopupScrollViewPort);
    render->SetViewport(Game::ViewPorts::kPopupScrollViewPort, MessageCenterPopup::sVPWPosition, screenSize,
                        screenPosition, worldSize);
}

// Shows one of the two portrait highscore texts and hides the other. The landscape variant is not
// touched.
void StartLevelPopupSceneComponentRender::UpdateSocialNetworkInterfaceVisibility()
{
    const bool connected = Connected();
    GameUtils::SetObjectVisible2(mOwner, "portrait", "highscore_text", !connected);
    GameUtils::SetObjectVisible2(mOwner, "portrait", "highscore_text_small", connected);
}

void StartLevelPopupSceneComponentRender::DoUpdate(float)
{
    if (mRenderable.IsAlive())
    {
        // The scene is updated first, ahead of the reads of object positions further down.
        if (const Object root = mRenderable.GetRootRenderObject().lock())
        {
            root->Update(true);
        }
    }
    // Forced, so the scroll viewport follows its container and the world size set by the rows even
    // when no animation runs.
    UpdateViewport(true);
    // With the clips finished the slots stand still; a size change repositions the buttons by
    // itself.
    if (!mAnimating)
    {
        return;
    }
    UpdateBoosterPositions();
    if (const Object& slot = GetSlot(0))
    {
        // Receiver 0 marks a position published unasked; OnNeedHudPosition answers with the id of
        // the one who asked.
        EmitApp(M::GameBoard::BonusPositionMessage{0, kAnchorFirstBooster, slot->GetPosition()});
    }
    if (const Object& play = Current(mPlayGroups))
    {
        EmitApp(M::GameBoard::BonusPositionMessage{0, kAnchorPlay, play->GetPosition()});
    }
}

void StartLevelPopupSceneComponentRender::DoDestroy()
{
    // The buttons were created as children of the owner, so they are destroyed through it while it
    // is alive. The handles are emptied in either case.
    for (Engine::Framework::IEntity& button : mBoosterButtons)
    {
        if (button.IsAlive() && mOwner.IsAlive())
        {
            mOwner.DestroyChild(button);
        }
        button = Engine::Framework::IEntity();
    }
}

void StartLevelPopupSceneComponentRender::OnScreenSizeChange(
    unsigned long, const Engine::Framework::Messages::SystemScreenSizeChange& message)
{
    // Set first because both calls below read it. A square screen counts as portrait: 1000 > 1000
    // is false.
    mLandscape = message.gameSize.x > message.gameSize.y;
    UpdateViewport(true);
    UpdateBoosterPositions();
}

void StartLevelPopupSceneComponentRender::OnAnimationFinished(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    if (message.animation == StringId("OnAppear") || message.animation == StringId("OnFastAppear") ||
        message.animation == StringId("OnDisappear"))
    {
        mAnimating = false;
    }
    else if (message.animation == StringId("OnFastDisappear"))
    {
        mAnimating = false;
        // From here UpdateViewport returns at once, even when forced, until OnWillFastAppear
        // clears the flag.
        mCovered = true;
    }
}

void StartLevelPopupSceneComponentRender::OnDisableBoosterButtons(unsigned long,
                                                                  const M::StartLevelPopup::DisableBoosterButtons&)
{
    for (Engine::Framework::IEntity& button : mBoosterButtons)
    {
        if (button.IsAlive())
        {
            // Every button is an entity with its own message manager, so the message received on
            // the popup's entity has to be sent on to each of them.
            button.GetMessageManager().EmitMessage(GetId(), M::StartLevelPopup::DisableBoosterButtons{true});
        }
    }
}

void StartLevelPopupSceneComponentRender::OnShowSmallFacebookBLayout(
    unsigned long, const M::StartLevelPopup::ShowSmallFacebookBLayout& message)
{
    for (const char* root : kRootNames)
    {
        GameUtils::SetObjectVisible2(mOwner, root, "no_connection_small", message.show);
    }
}

void StartLevelPopupSceneComponentRender::OnNeedHudPosition(unsigned long, const M::GameBoard::NeedHudPosition& message)
{
    // Stays null for a kind this popup does not know, and then no answer is sent.
    const Object* place = nullptr;
    if (message.kind == kAnchorPlay)
    {
        place = &Current(mPlayGroups);
    }
    else if (message.kind == kAnchorFirstBooster)
    {
        place = &mSlots[mLandscape ? kLandscape : kPortrait][0];
    }
    // Two different cases: a null pointer is an unknown kind, an empty object is an anchor that
    // the scene lacks.
    if (place != nullptr && *place)
    {
        EmitApp(M::GameBoard::BonusPositionMessage{message.receiverId, message.kind, (*place)->GetPosition()});
    }
}

// Answers a tutorial's request with a mask the size of the play group or the first booster button.
// If the object cannot be measured or the kind is another one, no mask is sent.
void StartLevelPopupSceneComponentRender::OnCreateBoxMask(unsigned long, const M::Tutorial::CreateBoxMask& message)
{
    M::Tutorial::AddBoxMask mask;
    CAABB3D bounds;
    Math::CVector3f offset;
    if (message.maskKind == kMaskPlay)
    {
        const Object& play = Current(mPlayGroups);
        if (!play)
        {
            return;
        }
        bounds = play->GetWorldBoundsRecursive();
        offset = play->GetPosition();
    }
    else if (message.maskKind == kMaskFirstBooster)
    {
        // Before the booster buttons exist there is nothing to measure: no answer.
        const Object& slot = GetSlot(0);
        Engine::Framework::IComponentRender button(mBoosterButtons[0].IsAlive()
                                                       ? mBoosterButtons[0].GetComponentRender()
                                                       : Engine::Framework::IComponent());
        // Tested from left to right: the renderables are asked for only when the render component
        // is alive, and element 0 is read below only when there is one.
        if (!slot || !button.IsAlive() || button.GetRenderables().empty())
        {
            return;
        }
        const Object root = button.GetRenderables()[0].GetRootRenderObject().lock();
        if (!root)
        {
            return;
        }
        // The size is measured on the button, while the offset comes from the slot on which
        // UpdateBoosterPositions places it.
        bounds = root->GetWorldBoundsRecursive();
        offset = slot->GetPosition();
    }
    else
    {
        return;
    }
    // Bounds from x = 100 to x = 340 give a width of 240.
    mask.width = bounds.max.x - bounds.min.x;
    mask.height = bounds.max.y - bounds.min.y;
    offset.z = 0.0f;
    mask.offset = offset;
    mask.target = mOwner;
    mask.renderableIndex = -1;
    mask.colour = CColorf(1.0f, 1.0f, 1.0f, 1.0f);
    mask.sceneFile = CString(kMaskScene);
    mask.layoutFile = CString("");
    mask.flag = 1;
    mask.targetName = message.name;
    mask.maskType = message.maskKind;
    EmitApp(mask);
}

void StartLevelPopupSceneComponentRender::OnWillAppear(unsigned long, const M::SceneDirector::WillAppear& message)
{
    if (message.state == SCENE_LAUNCH_POPUP_START_LEVEL)
    {
        mAnimating = true;
    }
}

void StartLevelPopupSceneComponentRender::OnWillFastAppear(unsigned long, const M::SceneDirector::WillFastAppear& message)
{
    // Unlike in OnWillAppear, the lose popup's state counts here too. Clearing mCovered lets the
    // viewport updates resume.
    if (message.state == SCENE_LAUNCH_POPUP_LOSE || message.state == SCENE_LAUNCH_POPUP_START_LEVEL)
    {
        mAnimating = true;
        mCovered = false;
    }
}

void StartLevelPopupSceneComponentRender::OnWillFastDisappear(unsigned long,
                                                              const M::SceneDirector::WillFastDisappear& message)
{
    if (message.state == SCENE_LAUNCH_POPUP_LOSE || message.state == SCENE_LAUNCH_POPUP_START_LEVEL)
    {
        // mCovered is not set yet: the container still moves and the viewport has to follow it
        // until OnFastDisappear has finished.
        mAnimating = true;
    }
}

void StartLevelPopupSceneComponentRender::OnStartLevelPopupClosed(unsigned long,
                                                                  const M::StartLevelPopup::StartLevelPopupClosed&)
{
    // Sent by the logic's StartClosingPopup. Without it the buttons would stay in place while
    // their slots move in the disappear clip.
    mAnimating = true;
}

void StartLevelPopupSceneComponentRender::OnBoosterActivationApproval(
    unsigned long, const M::GameBoard::BoosterActivationApproval& message)
{
    EmitApp(M::GameBoard::BoosterActivated{message.booster, true, false});
}

void StartLevelPopupSceneComponentRender::OnSetLevel(unsigned long, const M::StartLevelPopup::SetLevel& message)
{
    mLevel = message.level;
}

void StartLevelPopupSceneComponentRender::OnSocialConnectionStateChanged(
    unsigned long, const M::Backend::SocialConnectionStateChanged& message)
{
    if (message.state == 1 || message.state == 2)
    {
        // Just the texts need switching here; UpdateViewport asks for the connection itself
        // whenever it picks the container.
        UpdateSocialNetworkInterfaceVisibility();
    }
}
