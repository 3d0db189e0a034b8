/*
 * Offers stateless helpers that screens use to change an entity's render objects, build buttons,
 * emit popup and tracking messages, query backend services and do small calculations. Names given
 * as C strings become render object finders; text, localization and visibility changes then go as
 * messages to the entity itself, while textures, sprites and animations are applied directly
 * through its render component. Popup and tracking requests leave through
 * ApplicationUtils::EmitMessage instead. Services come from singleton slots that may be empty, so
 * a query made without its service returns a neutral value. The button creators share one builder
 * that adds the components in a fixed order.
 */
#include "utils/GameUtils.h"

#include "Audio/IAudioSystem.h"
#include "Common/LocalizationParameters.h"
#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWLocalizationSystem.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/PersistanceManager.h"
#include "Orvask/Backend/IConnectionServiceProxy.h"
#include "Orvask/Backend/ISocialService.h"
#include "Orvask/Backend/ITrackingServiceProxy.h"
#include "Render/ComponentRender.h"
#include "UserInterface/ButtonComponentRender.h"
#include "backend/Episode.h"
#include "backend/IABTestsManager.h"
#include "backend/ICampaignManager.h"
#include "messagesdefinitions/BackendMessages.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/VoyraMapMessages.h"
#include "Framework/Platform/ISystem.h"
#include "datamodel/ViewPorts.h"
#include "core/CString.h"
#include "Orvask/Backend/Context.h"
#include "Framework/Platform/IDevice.h"
#include "utils/ButtonHandlerComponentLogic.h"
#include "utils/RateAppManager.h"

#include <cstdio>

using Engine::Common::Singleton;
using Engine::Common::StringId;
using Engine::Framework::IEntity;
using Engine::Framework::RenderObjectFinder;

namespace
{
// A null name becomes the empty string, so the helpers below can pass their C strings on without
// testing them first.
StringId Id(const char* name)
{
    return StringId(name != nullptr ? name : "");
}

// Each overload adds one level to the path: an object, its child, then its grandchild.
RenderObjectFinder Finder(const char* name)
{
    return RenderObjectFinder::CreateRenderableAgnostic(Id(name));
}
RenderObjectFinder Finder(const char* name, const char* child)
{
    return RenderObjectFinder::CreateRenderableAgnostic(Id(name), Id(child));
}
RenderObjectFinder Finder(const char* name, const char* child, const char* grandChild)
{
    return RenderObjectFinder::CreateRenderableAgnostic(Id(name), Id(child), Id(grandChild));
}

// Sends a message to the entity's own components, with the entity as sender.
template <typename M> void SendToEntity(IEntity& entity, const M& message)
{
    // A message to a dead entity is dropped silently; the caller gets no sign that nothing was
    // changed.
    if (!entity.IsAlive())
    {
        return;
    }
    Engine::Framework::IMessageManager manager = entity.GetMessageManager();
    // The manager is a handle of its own, so it is tested separately from the entity.
    if (manager.IsAlive())
    {
        manager.EmitMessage(entity.GetId(), message);
    }
}

// The text is sent as it stands, with no localization key involved.
void SendText(IEntity& entity, const RenderObjectFinder& finder, const char* text)
{
    Engine::Framework::Messages::SetTextForRenderObject message;
    message.finder = finder;
    message.text = text;
    SendToEntity(entity, message);
}

// Parameters are appended in the order of the list, so that order must match what the localized
// text expects. An empty list sends the key alone.
void SendLocalizedText(IEntity& entity, const RenderObjectFinder& finder, const char* key,
                       std::initializer_list<const char*> parameters)
{
    Engine::Framework::Messages::SetLocalizedTextForRenderObject message;
    message.textKey = Id(key);
    message.finder = finder;
    for (const char* parameter : parameters)
    {
        message.parameters.push_back(Engine::Common::String(parameter));
    }
    SendToEntity(entity, message);
}

// The live render object the finder names below the entity's render component, or none.
Engine::Common::SharedPtr<Engine::Framework::IRenderObject> FindObject(IEntity& entity,
                                                                       const RenderObjectFinder& finder)
{
    if (!entity.IsAlive())
    {
        return {};
    }
    Engine::Framework::IComponentRender render(entity.GetComponentRender());
    if (!render.IsAlive())
    {
        return {};
    }
    // Locking turns the weak reference into a shared one, so the object stays alive while the
    // caller works on it. If the object is already gone, the result is empty.
    return finder.FindRenderObject(render).lock();
}

// Shared by the animation helpers that name a target. It calls the render component directly, so a
// dead entity or component means that no animation is started.
void PlayForChildren(IEntity& entity, const char* animation, RenderObjectFinder finder)
{
    if (!entity.IsAlive())
    {
        return;
    }
    Engine::Framework::IComponentRender render(entity.GetComponentRender());
    if (render.IsAlive())
    {
        render.PlayAnimationForChildren(Id(animation), finder, 0.0f);
    }
}

// Every way of closing a popup in this class ends here. The message goes through ApplicationUtils
// and not through the entity's manager, so an entity only contributes its id as receiver.
void EmitClosePopup(unsigned long receiver, bool noReshow, unsigned int count, ESceneState state)
{
    Game::Messages::SceneDirector::ClosePopup message;
    message.noReshow = noReshow;
    message.count = count;
    message.filter = state;
    Engine::Framework::ApplicationUtils::EmitMessage(receiver, message);
}

// The slot is keyed by the pointer type T*, so what comes back is the stored pointer itself. It is
// null while no service is registered, which callers must test before use.
template <typename T> T* Service()
{
    return Singleton<T*>::Get();
}

// The GUI tracking of a scene state: its screen id, the reason it was left through its own action,
// and the interaction it reports.
struct GuiRow
{
    // Held as an int so that a row can use either a SCENE_ constant or a plain number.
    int state;
    int gui;
    int leftReason;
    int interaction;
};
// A marker and not a value to send: TrackSceneInteraction replaces it with one worked out from its
// argument. It must stay different from the real interaction values in the table.
constexpr int kGoldShopInteraction = -1; // the caller's value + 33 for 0 to 5, else 1
// The columns follow GuiRow: state, gui, leftReason, interaction. For example, state 34 reports
// gui 22, is left with reason 30 and interacts as 17. A state should appear once, because the
// search stops at the first match.
constexpr GuiRow kGuiRows[] = {
    {SCENE_VOYRA_MAP, 3, 1, 1},
    {SCENE_GAMEBOARD, 4, 1, 1},
    {24, 9, 1, 41},
    {26, 15, 1, 1},
    {SCENE_LAUNCH_POPUP_LOSE, 14, 1, 1},
    {SCENE_LAUNCH_POPUP_START_LEVEL, 13, 1, 1},
    {34, 22, 30, 17},
    {36, 26, 1, kGoldShopInteraction},
    {38, 27, 27, 27},
    {39, 28, 27, 27},
    {42, 10, 18, 17},
    {50, 34, 1, 1},
    {58, 33, 27, 27},
};
// Stands in for states without a row. Its state field is not compared with anything; only the
// three 1s are used.
constexpr GuiRow kOtherScene = {0, 1, 1, 1};

// The reference points into constant data of this file, so it stays valid after the call. The
// search cannot fail, since an unlisted state yields kOtherScene.
const GuiRow& GuiRowOf(ESceneState state)
{
    for (const GuiRow& row : kGuiRows)
    {
        if (row.state == state)
        {
            return row;
        }
    }
    return kOtherScene;
}

// Formats the four fields of a duration; a null buffer or no room is skipped.
void WriteTimeUnits(long long seconds, long long minutes, long long hours, long long days, char* secondsText,
                    char* minutesText, char* hoursText, char* daysText, std::size_t size)
{
    // Both arrays must keep the same order, because the loop pairs them by index.
    const long long values[] = {seconds, minutes, hours, days};
    char* const texts[] = {secondsText, minutesText, hoursText, daysText};
    for (int i = 0; i < 4; ++i)
    {
        // Callers may pass null for units they don't show. The one size applies to each of the
        // four buffers, so it must not exceed the smallest of them.
        if (texts[i] != nullptr && size > 0)
        {
            // Numbers are not padded, so 7 gives "7" and not "07". A text longer than the buffer
            // is cut off but still terminated.
            std::snprintf(texts[i], size, "%lld", values[i]);
        }
    }
}
} // namespace

// In the SetText family the digit counts the levels of the object path, whereas in LocalizeText1
// and LocalizeText4 it counts the text parameters.
void GameUtils::SetText1(IEntity entity, const char* name, const char* text)
{
    SendText(entity, Finder(name), text);
}
void GameUtils::SetText2(IEntity entity, const char* name, const char* child, const char* text)
{
    SendText(entity, Finder(name, child), text);
}
void GameUtils::SetText3(IEntity entity, const char* name, const char* child, const char* grandChild,
                         const char* text)
{
    SendText(entity, Finder(name, child, grandChild), text);
}

// The key travels in the message, unlike GetLocalizedText, which looks the text up at once and
// returns it.
void GameUtils::LocalizeText(IEntity entity, const char* name, const char* key)
{
    SendLocalizedText(entity, Finder(name), key, {});
}
void GameUtils::LocalizeText1(IEntity entity, const char* name, const char* key, const char* p1)
{
    SendLocalizedText(entity, Finder(name), key, {p1});
}
void GameUtils::LocalizeText4(IEntity entity, const char* name, const char* key, const char* p1, const char* p2,
                              const char* p3, const char* p4)
{
    SendLocalizedText(entity, Finder(name), key, {p1, p2, p3, p4});
}
// Addresses a child of the named object; the variant ending in 1 also passes one parameter.
void GameUtils::LocalizeTextSubObjects(IEntity entity, const char* name, const char* child, const char* key)
{
    SendLocalizedText(entity, Finder(name, child), key, {});
}
void GameUtils::LocalizeTextSubObjects1(IEntity entity, const char* name, const char* child, const char* key,
                                        const char* p1)
{
    SendLocalizedText(entity, Finder(name, child), key, {p1});
}

// Gives an empty string for a null key or when there is no localization system, so callers can use
// the result without a check.
CString GameUtils::GetLocalizedText(const char* key)
{
    auto* localization = Engine::Framework::ZelvaneWrapper::ZVWLocalizationSystem::Get();
    if (key == nullptr || localization == nullptr)
    {
        return CString("");
    }
    return localization->GetText(Id(key), Engine::Common::LocalizationParameters());
}

void GameUtils::GetLocalizedText1(Engine::Common::String& out, const char* key, const char* p1)
{
    auto* localization = Engine::Framework::ZelvaneWrapper::ZVWLocalizationSystem::Get();
    if (key == nullptr || localization == nullptr)
    {
        // The output is cleared on failure, so the caller never goes on with text left over from
        // an earlier use.
        out = "";
        return;
    }
    out = localization->GetText(Id(key), Engine::Common::LocalizationParameters(Engine::Common::String(p1)));
}

// Acts at once on the object found, with no message in between. If the entity, its render
// component or the object is missing, nothing happens.
void GameUtils::SetTexture(IEntity entity, const char* name, const char* texture)
{
    if (auto object = FindObject(entity, Finder(name)))
    {
        object->SetTexture(Engine::Common::String(texture));
    }
}
void GameUtils::SetTexture1(IEntity entity, const char* name, const char* child, const char* texture)
{
    if (auto object = FindObject(entity, Finder(name, child)))
    {
        object->SetTexture(Engine::Common::String(texture));
    }
}
// Unlike SetTexture1, this also sets the size and anchor of the sprite along with its texture.
void GameUtils::SetSprite1(IEntity entity, const char* name, const char* child, const char* texture,
                           const Math::CVector2f& size, Engine::Framework::IRenderObject::SpriteAnchor anchor)
{
    if (auto object = FindObject(entity, Finder(name, child)))
    {
        object->SetSprite(Engine::Common::String(texture), size, anchor, 0);
    }
}

// The output is assigned only when a live object is found and otherwise keeps its former value.
// Callers should pass in an empty pointer if they want to tell the two cases apart.
void GameUtils::GetRenderObject(Engine::Framework::IRenderable renderable, const char* name,
                                Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& out)
{
    // Existence is checked first, so GetRenderObject is called only for names the renderable
    // knows.
    if (name == nullptr || !renderable.IsAlive() || !renderable.CheckExistRenderObject(Id(name)))
    {
        return;
    }
    if (auto object = renderable.GetRenderObject(Id(name)).lock())
    {
        out = object;
    }
}

// Used where no entity is at hand: the receiver id is 0 and the filter is SCENE_NONE.
void GameUtils::ClosePopup(unsigned int count)
{
    EmitClosePopup(0, false, count, SCENE_NONE);
}
void GameUtils::ClosePopup(IEntity entity, unsigned int count)
{
    EmitClosePopup(entity.GetId(), false, count, SCENE_NONE);
}
// Closes a single popup, with the count fixed at 1, and passes on the noReshow flag that the other
// variants leave false.
void GameUtils::ClosePopupBool(IEntity entity, bool noReshow)
{
    EmitClosePopup(entity.GetId(), noReshow, 1, SCENE_NONE);
}
// The only variant that puts a particular scene state into the filter.
void GameUtils::CloseSpecificPopup(IEntity entity, ESceneState state)
{
    EmitClosePopup(entity.GetId(), false, 1, state);
}

// A fixed list of states with gaps: 32 and 34 are in it, 33 is not. A newly added scene state
// counts as not being over the map until it is entered here.
bool GameUtils::IsPopupOverVoyramap(ESceneState state)
{
    switch (static_cast<int>(state))
    {
    case 26: case 27: case 28: case 29: case 30: case 31: case 32: case 34: case 36: case 38: case 39:
    case 41: case 42: case 44: case 50: case 52: case 53: case 54: case 58: case 59: case 60:
        return true;
    default:
        return false;
    }
}

// Visibility is changed by a message to the entity, so a dead entity ignores it, just as with the
// text setters.
void GameUtils::SetObjectVisible1(IEntity entity, const char* name, bool visible)
{
    SendToEntity(entity, Engine::Framework::Messages::SetRenderObjectVisibility(Finder(name), visible));
}
void GameUtils::SetObjectVisible2(IEntity entity, const char* name, const char* child, bool visible)
{
    SendToEntity(entity, Engine::Framework::Messages::SetRenderObjectVisibility(Finder(name, child), visible));
}

// Names no target: an empty weak pointer and StringId::Empty take the place of the finder that
// PlayForChildren hands over.
void GameUtils::PlayAnimationForChildren(IEntity entity, const char* animation)
{
    if (!entity.IsAlive())
    {
        return;
    }
    Engine::Framework::IComponentRender render(entity.GetComponentRender());
    if (render.IsAlive())
    {
        render.PlayAnimationForChildren(Id(animation), Engine::Common::WeakPtr<Engine::Framework::IRenderObject>(),
                                        StringId::Empty, 0.0f);
    }
}
void GameUtils::PlayAnimationForChildren1(IEntity entity, const char* animation, const char* name)
{
    PlayForChildren(entity, animation, Finder(name));
}
void GameUtils::PlayAnimationForChildren2(IEntity entity, const char* animation, const char* name, const char* child)
{
    PlayForChildren(entity, animation, Finder(name, child));
}

// Without a tests manager the player counts as outside the group.
bool GameUtils::IsInLevelsABTestGroup()
{
    const IABTestsManager* tests = Service<IABTestsManager>();
    return tests != nullptr && tests->IsInLevelsABTestGroup();
}

// Returns 0 without an episode manager, which callers cannot tell from a game that has no levels.
int GameUtils::GetNumLevels()
{
    const Episode::IManager* episodes = Service<Episode::IManager>();
    return episodes != nullptr ? episodes->GetNumLevels() : 0;
}

bool GameUtils::IsNewEpisodeAvailable()
{
    const Episode::IManager* episodes = Service<Episode::IManager>();
    return episodes != nullptr && episodes->IsNewEpisodeAvailable();
}

// This and the next four methods forward to Episode::Utils, so the rules for levels and episodes
// live there.
int GameUtils::GetEpisodeFromLevel(int level)
{
    return Episode::Utils::GetEpisodeFromLevel(level);
}
int GameUtils::GetLastLevelFromEpisode(int episode)
{
    return Episode::Utils::GetLastLevelFromEpisode(episode);
}
bool GameUtils::HasLevelAHeader(int level)
{
    return Episode::Utils::HasLevelAHeader(level);
}
int GameUtils::GetLevelFromCollaborationId(int id)
{
    return Episode::Utils::GetLevelFromCollaborationId(id);
}
// The second parameter is unnamed and has no influence on the result.
int GameUtils::GetNearestLockedLevelCloseToLevel(int level, int)
{
    return Episode::Utils::GetNearestLockedLevelCloseToLevel(level);
}

// The upper bound is exclusive and lies three below the episode of the last level. If that level
// is in episode 40, the ids 1 to 36 are valid, since 37 is no longer less than 40 - 3.
bool GameUtils::IsValidCollaborationLockId(int id)
{
    return id > 0 && id < Episode::Utils::GetEpisodeFromLevel(GetNumLevels()) - 3;
}

// Like the two level notifications below, this is dropped when no provider is registered; it is
// not kept for later.
void GameUtils::NotifyPlacementChanged(PurchasePlacementProvider::EPlacement placement)
{
    if (PurchasePlacementProvider* provider = Service<PurchasePlacementProvider>())
    {
        provider->NotifyPlacementChanged(placement);
    }
}
void GameUtils::NotifyLevelSelected(int level)
{
    if (PurchasePlacementProvider* provider = Service<PurchasePlacementProvider>())
    {
        provider->NotifyLevelSelected(level);
    }
}
void GameUtils::NotifyLevelUnselected()
{
    if (PurchasePlacementProvider* provider = Service<PurchasePlacementProvider>())
    {
        provider->NotifyLevelUnselected();
    }
}
// Without a provider the result is an empty string and not null.
const char* GameUtils::GetCurrentPlacement()
{
    PurchasePlacementProvider* provider = Service<PurchasePlacementProvider>();
    return provider != nullptr ? provider->GetCurrentPlacement() : "";
}

bool GameUtils::HasUserRatedApp()
{
    return RateAppManager::HasUserRatedApp();
}
bool GameUtils::IsRateableLevel(int level)
{
    return RateAppManager::IsRateableLevel(level);
}
void GameUtils::RateApp()
{
    RateAppManager::RateApp();
}

bool GameUtils::IsSalesCampaignAvailable()
{
    return CampaignManagerSingleton::GetInstance()->GetMobileCampaignStatus().mIsValid;
}

// A missing connection service is reported as being offline.
bool GameUtils::HasInternetConection()
{
    Orvask::Backend::IConnectionServiceProxy* connection = Service<Orvask::Backend::IConnectionServiceProxy>();
    return connection != nullptr && connection->GetNetworkManager().InternetConnectionAvailable();
}

// Returns -1 both when there is no social service and when it has no current user, so -1 must not
// be used as a real id.
long long GameUtils::GetMyUserId()
{
    const Orvask::Backend::ISocialService* social = Service<Orvask::Backend::ISocialService>();
    const BrantisBackend::Model::SocialUser* user = social != nullptr ? social->GetCurrentUser() : nullptr;
    return user != nullptr ? user->mUserId : -1;
}

void GameUtils::SendNetworkStatsTracking()
{
    if (Orvask::Backend::ITrackingServiceProxy* tracking = Service<Orvask::Backend::ITrackingServiceProxy>())
    {
        tracking->SendStats();
    }
}

// States without a row map to gui 1, so different scenes can share the same gui in tracking.
Morvane::EGui GameUtils::GetGuiOfScene(ESceneState state)
{
    return Morvane::EGui(GuiRowOf(state).gui);
}

// TrackSceneLoad ends up here as well, after translating its state; call this directly when the
// gui is already known.
void GameUtils::TrackGuiLoad(Morvane::EGui gui)
{
    Game::Messages::Backend::TrackGUIShown message;
    message.gui = gui;
    Engine::Framework::ApplicationUtils::EmitMessage(0, message);
}

void GameUtils::TrackSceneLoad(ESceneState state)
{
    TrackGuiLoad(GetGuiOfScene(state));
}

// When closed is true the reason is 2, whatever the table says. State 34 thus reports 2 when
// closed and 30 otherwise, both times with gui 22.
void GameUtils::TrackSceneLeft(ESceneState state, bool closed)
{
    Game::Messages::Backend::TrackGUILeft message;
    message.gui = GetGuiOfScene(state);
    message.reason = closed ? 2 : GuiRowOf(state).leftReason;
    Engine::Framework::ApplicationUtils::EmitMessage(0, message);
}

// The value matters only for the row marked with kGoldShopInteraction; for other states it is
// ignored.
void GameUtils::TrackSceneInteraction(ESceneState state, int value)
{
    const GuiRow& row = GuiRowOf(state);
    Game::Messages::Backend::TrackGUIInteraction message;
    message.gui = Morvane::EGui(row.gui);
    if (row.interaction == kGoldShopInteraction)
    {
        // Values 0 to 5 map to 33 to 38, so 3 becomes 36. Anything outside that range, such as 7
        // or -1, is reported as 1.
        message.interaction = value >= 0 && value <= 5 ? value + 33 : 1;
    }
    else
    {
        message.interaction = row.interaction;
    }
    Engine::Framework::ApplicationUtils::EmitMessage(0, message);
}

// Reads the current game size on each call, so it follows a change of size. A square size and a
// missing application both give false.
bool GameUtils::IsLandsCape()
{
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return false;
    }
    const Math::CVector2i& size = Engine::Framework::Application::ms_pInstance->GetGameSize();
    return size.x > size.y;
}

float GameUtils::Sign(float value)
{
    // Zero needs its own branch, because the comparison below would turn it into 1. Negative zero
    // also compares equal here and yields 0.
    if (value == 0.0f)
    {
        return 0.0f;
    }
    return value < 0.0f ? -1.0f : 1.0f;
}

// The limit is inclusive, so a difference of exactly the tolerance still counts as equal. With a
// tolerance of 0 the values must match exactly, and a NaN never equals anything.
bool GameUtils::AreEqual(float a, float b, float tolerance)
{
    const float difference = a - b;
    return (difference < 0.0f ? -difference : difference) <= tolerance;
}

// Tests the sign of the z part of the cross product a x b; the z coordinates are ignored. For a =
// (1, 0) and b = (0, 1) it is 1, so the result is true. Parallel vectors give 0 and therefore
// false. Both arguments are directions from a common origin, not points on a line.
bool GameUtils::IsLeft(Math::CVector3f& a, Math::CVector3f& b)
{
    return a.x * b.y - a.y * b.x > 0.0f;
}

// Evaluates the curve as a polynomial in t for x and y only. With x values 0, 0, 1, 1 and t = 0.5,
// c is 0, b is 3 and a is -2, which gives -0.25 + 0.75 = 0.5. At t = 0 the result is the first
// point.
Math::CVector3f GameUtils::PointOnCubicBezier(const Math::CVector3f points[4], float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    // Copying the first point gives the result its z, which the loop over the two axes doesn't
    // touch.
    Math::CVector3f result = points[0];
    const float* p0[] = {&points[0].x, &points[0].y};
    const float* p1[] = {&points[1].x, &points[1].y};
    const float* p2[] = {&points[2].x, &points[2].y};
    const float* p3[] = {&points[3].x, &points[3].y};
    float* out[] = {&result.x, &result.y};
    for (int axis = 0; axis < 2; ++axis)
    {
        const float c = 3.0f * (*p1[axis] - *p0[axis]);
        const float b = 3.0f * (*p2[axis] - *p1[axis]) - c;
        const float a = *p3[axis] - *p0[axis] - c - b;
        *out[axis] = a * t3 + b * t2 + c * t + *p0[axis];
    }
    return result;
}

// Scales each axis by the ratio of layout to screen: x = 512 with a layout width of 768 and a
// screen width of 1536 gives 256. Both screen dimensions must be non-zero. The z value passes
// through unchanged.
Math::CVector3f GameUtils::WorldToLayout(const Math::CVector2f& layoutSize, const Math::CVector3f& point,
                                         const Math::CVector2f& screenSize)
{
    return Math::CVector3f(point.x * layoutSize.x / screenSize.x, point.y * layoutSize.y / screenSize.y, point.z);
}

// Shifts the point by half of the size portion that the scale takes away. At scale 1, k is 0 and
// the point stays put; at scale 2, k is 0.5, so a width of 800 moves x by 200. The scale must not
// be 0.
Math::CVector3f GameUtils::LayoutToScreen(float scale, const Math::CVector2f& size, const Math::CVector3f& point)
{
    const float k = 1.0f - 1.0f / scale;
    return Math::CVector3f(point.x + k * size.x * 0.5f, point.y + k * size.y * 0.5f, point.z);
}

// Splits a duration into parts: 93784 seconds become 4 seconds, 3 minutes, 2 hours and 1 day. Days
// are not wrapped, so long durations just show a larger day count.
void GameUtils::FillTimeUnitsFromSeconds(long long seconds, char* secondsText, char* minutesText, char* hoursText,
                                         char* daysText, std::size_t size)
{
    WriteTimeUnits(seconds % 60, (seconds / 60) % 60, (seconds / 3600) % 24, seconds / 86400, secondsText,
                   minutesText, hoursText, daysText, size);
}

// Works like the version for seconds and drops the fraction of a second, so 93784999 milliseconds
// give the same four fields as 93784 seconds.
void GameUtils::FillTimeUnitsFromMillis(long long millis, char* secondsText, char* minutesText, char* hoursText,
                                        char* daysText, std::size_t size)
{
    WriteTimeUnits((millis / 1000) % 60, (millis / 60000) % 60, (millis / 3600000) % 24, millis / 86400000,
                   secondsText, minutesText, hoursText, daysText, size);
}

// Answering also uses the answer up: the first call writes the marker file, and once that is
// stored later calls return false, even within the same run. Code that needs the result in several
// places must keep it.
bool GameUtils::IsFirstGameExecution()
{
    static constexpr const char* kFile = "firstGameExecution.json";
    Engine::Framework::IPersistanceManager* persistence = Service<Engine::Framework::IPersistanceManager>();
    if (persistence == nullptr)
    {
        // Without persistence nothing can be remembered, so the game is treated as having run
        // before.
        return false;
    }
    // Only the size counts; the content of the file is not read, and an empty file is the same as
    // none.
    if (persistence->LoadCachedFile(kFile).GetSize() > 0)
    {
        return false;
    }
    persistence->SaveCachedFile(kFile, "true");
    return true;
}

namespace
{
// Selects which logic component MakeButton attaches to the new button.
enum class EButtonLogic
{
    Plain,
    BuyDiscount,
};

// All button creators go through here. The entity is created first, then its logic is added, and
// last its input component, which takes the finished button together with the layer depth of its
// viewport.
IEntity MakeButton(IEntity parent, unsigned long scopeId, const RenderObjectFinder& finder,
                   const Engine::Common::StringId& viewport, float margin, bool propagate, bool lockOnPress,
                   EButtonLogic kind)
{
    IEntity button = Engine::Framework::ButtonEntityCreator::Create(scopeId, parent, finder, viewport, margin);
    // The dead handle is returned as it is, so callers have to test IsAlive before using the
    // button.
    if (!button.IsAlive())
    {
        return button;
    }
    Engine::Framework::IComponentLogic logic =
        kind == EButtonLogic::BuyDiscount
            ? Engine::Framework::IComponentLogic::Create<ButtonBuyDiscountHandlerComponentLogic>(scopeId)
            : Engine::Framework::IComponentLogic::Create<ButtonHandlerComponentLogic>(scopeId);
    // If the logic cannot be created, the button still gets its input component.
    if (logic.IsAlive())
    {
        button.AddComponent(logic);
    }
    const auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
    // Depth falls back to 0 when there is no render manager.
    const int depth = render != nullptr ? render->GetViewportLayerDepth(viewport) : 0;
    Engine::Framework::ButtonEntityCreator::AddInputComponent(parent, finder, margin, scopeId, propagate, lockOnPress,
                                                              button, depth);
    return button;
}

// Lets a button take over the viewport of its parent. A dead entity or one without a live render
// component yields a default StringId, which is then passed on as the viewport.
Engine::Common::StringId ViewportOf(const IEntity& entity)
{
    if (!entity.IsAlive())
    {
        return Engine::Common::StringId();
    }
    Engine::Framework::IComponentRender render(entity.GetComponentRender());
    return render.IsAlive() ? render.GetViewPort() : Engine::Common::StringId();
}
} // namespace

// The caller chooses the viewport here, while the InSameViewPort variants take it from the parent.
IEntity GameUtils::CreateButton(IEntity parent, unsigned long scopeId, const Engine::Common::StringId& object,
                                const Engine::Common::StringId& viewport, float margin, bool propagate,
                                bool lockOnPress)
{
    return MakeButton(parent, scopeId, RenderObjectFinder::CreateRenderableAgnostic(object), viewport, margin,
                      propagate, lockOnPress, EButtonLogic::Plain);
}

IEntity GameUtils::CreateButton(IEntity parent, unsigned long scopeId, const Engine::Common::StringId& object,
                                const Engine::Common::StringId& child, const Engine::Common::StringId& viewport,
                                float margin, bool propagate, bool lockOnPress)
{
    return MakeButton(parent, scopeId, RenderObjectFinder::CreateRenderableAgnostic(object, child), viewport, margin,
                      propagate, lockOnPress, EButtonLogic::Plain);
}

IEntity GameUtils::CreateButtonInSameViewPort(IEntity parent, unsigned long scopeId,
                                              const Engine::Common::StringId& object, float margin, bool propagate,
                                              bool lockOnPress)
{
    return MakeButton(parent, scopeId, RenderObjectFinder::CreateRenderableAgnostic(object), ViewportOf(parent),
                      margin, propagate, lockOnPress, EButtonLogic::Plain);
}

IEntity GameUtils::CreateButtonInSameViewPort(IEntity parent, unsigned long scopeId,
                                              const Engine::Common::StringId& root,
                                              const Engine::Common::StringId& child, float margin, bool propagate,
                                              bool lockOnPress)
{
    return MakeButton(parent, scopeId, RenderObjectFinder::CreateRenderableAgnostic(root, child), ViewportOf(parent),
                      margin, propagate, lockOnPress, EButtonLogic::Plain);
}

// The only creator that attaches the discount logic; otherwise it matches
// CreateButtonInSameViewPort for a single object.
IEntity GameUtils::CreateBuyDiscountButtonInSameViewPort(IEntity parent, unsigned long scopeId,
                                                         const Engine::Common::StringId& object, float margin,
                                                         bool propagate, bool lockOnPress)
{
    return MakeButton(parent, scopeId, RenderObjectFinder::CreateRenderableAgnostic(object), ViewportOf(parent),
                      margin, propagate, lockOnPress, EButtonLogic::BuyDiscount);
}

// Returns 0 when no button could be created, so callers must treat 0 as no button.
unsigned long GameUtils::CreateButtonGetId(IEntity parent, unsigned long scopeId, const Engine::Common::StringId& object,
                                           float margin, bool propagate, bool lockOnPress)
{
    IEntity button = CreateButtonInSameViewPort(parent, scopeId, object, margin, propagate, lockOnPress);
    return button.IsAlive() ? button.GetId() : 0;
}

// Margin, propagation and lock are fixed here at 0, false and true. The sound is switched off by a
// message sent after the button is complete, so that its components are already in place to
// receive it.
IEntity GameUtils::CreateButtonNoSound(IEntity parent, unsigned long scopeId, const Engine::Common::StringId& object)
{
    IEntity button = CreateButtonInSameViewPort(parent, scopeId, object, 0.0f, false, true);
    if (button.IsAlive())
    {
        Game::Messages::ActivateButtonSound off;
        off.on = false;
        button.GetMessageManager().EmitMessage(button.GetId(), off);
    }
    return button;
}

// Does nothing unless a social service exists and reports the feature as enabled. The same
// parameters are then sent either to the map or straight to the scene director.
void GameUtils::OpenOstrelViewsPopup(Morvane::OstrelViewsFunnelDialogueOpenedFrom from, bool throughMap)
{
    // The social service of its slot, as the in-game menu reads it, else the facade's.
    Orvask::Backend::ISocialService* social = Service<Orvask::Backend::ISocialService>();
    if (social == nullptr)
    {
        Orvask::Backend::Context* context = Orvask::Backend::Context::Get();
        social = context != nullptr ? context->GetSocialService() : nullptr;
    }
    if (social == nullptr || !social->IsOstrelEnabled())
    {
        return;
    }
    Engine::Common::GenericParameters parameters;
    // Parameters are positional: the origin comes first, and on tablets the scene, layout and
    // viewport follow in that order.
    parameters.push_back(Engine::Common::MakeGenericParameter(from));
    Engine::Framework::Application* app = Engine::Framework::Application::ms_pInstance;
    ISystem* system = app != nullptr ? app->GetSystem() : nullptr;
    IDevice* device = system != nullptr ? system->GetDevice() : nullptr;
    // If the application, system or device is missing, the popup opens with the origin alone, as
    // on a device that isn't a tablet.
    if (device != nullptr && device->IsTablet())
    {
        parameters.push_back(Engine::Common::MakeGenericParameter(CString(kOstrelViewsTabletScene)));
        parameters.push_back(Engine::Common::MakeGenericParameter(CString(kOstrelViewsTabletLayout)));
        parameters.push_back(Engine::Common::MakeGenericParameter(Game::ViewPorts::kHUDViewPort));
    }
    if (throughMap)
    {
        Game::Messages::VoyraMap::RequestPopup request;
        request.request = 0;
        request.parameters = parameters;
        Engine::Framework::ApplicationUtils::EmitMessage(0, request);
        // Returning here keeps the popup from also being opened directly below.
        return;
    }
    Game::Messages::SceneDirector::OpenPopup open;
    open.popup = SCENE_LAUNCH_POPUP_OSTRELVIEWS;
    open.parameters = parameters;
    open.hideCurrent = false;
    Engine::Framework::ApplicationUtils::EmitMessage(0, open);
}
