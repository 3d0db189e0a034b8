#pragma once

#include "morvane/OstrelViewsFunnelTracking.h"

#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "Framework/IEntity.h"
#include "Framework/IRenderObject.h"
#include "Render/Renderable.h"
#include "Framework/RenderObjectFinder.h"
#include "backend/PurchasePlacementProvider.h"
#include "core/CString.h"
#include "core/CVector2f.h"
#include "core/CVector3f.h"
#include "datamodel/BoosterConstants.h"
#include "datamodel/GameTypes.h"
#include "datamodel/Pair.h"
#include "datamodel/objects/rules/Rules.h"
#include "entities/cell/BoardCellTests.h"
#include "entities/cell/BoardSounds.h"
#include "morvane/GuiTracking.h"
#include "scenes/SceneStates.h"

#include <cstddef>

struct StrategyGrids;
class ItemsRandomManager;

// Stateless operations shared by the game's scenes, popups, board rules and backend glue.
class GameUtils
{
public:
    GameUtils() = delete;

    // Texts on render objects below an entity's render component, named by a path of one to three
    // names; each sends the render message to the entity itself.
    static void SetText1(Engine::Framework::IEntity entity, const char* name, const char* text);
    static void SetText2(Engine::Framework::IEntity entity, const char* name, const char* child, const char* text);
    static void SetText3(Engine::Framework::IEntity entity, const char* name, const char* child,
                         const char* grandChild, const char* text);
    static void LocalizeText(Engine::Framework::IEntity entity, const char* name, const char* key);
    static void LocalizeText1(Engine::Framework::IEntity entity, const char* name, const char* key, const char* p1);
    static void LocalizeText4(Engine::Framework::IEntity entity, const char* name, const char* key, const char* p1,
                              const char* p2, const char* p3, const char* p4);
    static void LocalizeTextSubObjects(Engine::Framework::IEntity entity, const char* name, const char* child,
                                       const char* key);
    static void LocalizeTextSubObjects1(Engine::Framework::IEntity entity, const char* name, const char* child,
                                        const char* key, const char* p1);
    // The text of a key without parameters; "" for a null key or without a localisation system.
    static CString GetLocalizedText(const char* key);
    static void GetLocalizedText1(Engine::Common::String& out, const char* key, const char* p1);
    static void SetTexture(Engine::Framework::IEntity entity, const char* name, const char* texture);
    static void SetTexture1(Engine::Framework::IEntity entity, const char* name, const char* child,
                            const char* texture);
    static void SetSprite1(Engine::Framework::IEntity entity, const char* name, const char* child, const char* texture,
                           const Math::CVector2f& size, Engine::Framework::IRenderObject::SpriteAnchor anchor);
    // out receives the named render object of the renderable when there is one; else unchanged.
    static void GetRenderObject(Engine::Framework::IRenderable renderable, const char* name,
                                Engine::Common::SharedPtr<Engine::Framework::IRenderObject>& out);

    // Buttons: a new child entity of parent around one render object of parent's render component
    // (the named child of a named root in the second form), with the engine's button render
    // component, the button handler logic and an input component hit-tested on that object with the
    // margin at the layer depth of the viewport; propagate passes touches on to the components
    // behind it, lockOnPress keeps the touch with the button once pressed. An empty handle when the
    // entity cannot be made.
    static Engine::Framework::IEntity CreateButton(Engine::Framework::IEntity parent, unsigned long scopeId,
                                                   const Engine::Common::StringId& object,
                                                   const Engine::Common::StringId& viewport, float margin,
                                                   bool propagate, bool lockOnPress);
    // Around the named child of the named object.
    static Engine::Framework::IEntity CreateButton(Engine::Framework::IEntity parent, unsigned long scopeId,
                                                   const Engine::Common::StringId& object,
                                                   const Engine::Common::StringId& child,
                                                   const Engine::Common::StringId& viewport, float margin,
                                                   bool propagate, bool lockOnPress);
    // In the viewport of parent's render component.
    static Engine::Framework::IEntity CreateButtonInSameViewPort(Engine::Framework::IEntity parent,
                                                                 unsigned long scopeId,
                                                                 const Engine::Common::StringId& object, float margin,
                                                                 bool propagate, bool lockOnPress);
    static Engine::Framework::IEntity CreateButtonInSameViewPort(Engine::Framework::IEntity parent,
                                                                 unsigned long scopeId,
                                                                 const Engine::Common::StringId& root,
                                                                 const Engine::Common::StringId& child, float margin,
                                                                 bool propagate, bool lockOnPress);
    // With the buy-button logic that shows the price on parent.
    static Engine::Framework::IEntity CreateBuyDiscountButtonInSameViewPort(Engine::Framework::IEntity parent,
                                                                            unsigned long scopeId,
                                                                            const Engine::Common::StringId& object,
                                                                            float margin, bool propagate,
                                                                            bool lockOnPress);
    // As CreateButtonInSameViewPort, answering the button entity's id (0 when none was made); the
    // entity lives on as the parent's child.
    static unsigned long CreateButtonGetId(Engine::Framework::IEntity parent, unsigned long scopeId,
                                           const Engine::Common::StringId& object, float margin, bool propagate,
                                           bool lockOnPress);
    // Margin 0, no passing on, locked on press, and no click sound.
    static Engine::Framework::IEntity CreateButtonNoSound(Engine::Framework::IEntity parent, unsigned long scopeId,
                                                          const Engine::Common::StringId& object);

    // Closing popups through the scene director: from the top, count of them, or only one of a state.
    static void ClosePopup(unsigned int count);
    static void ClosePopup(Engine::Framework::IEntity entity, unsigned int count);
    static void ClosePopupBool(Engine::Framework::IEntity entity, bool noReshow);
    static void CloseSpecificPopup(Engine::Framework::IEntity entity, ESceneState state);
    // The account-views popup (state 59), only while the backend's social service has the account
    // system on: asked of the level map (request 0) through its popup queue, or of the scene
    // director at once. On a tablet it comes with its veil's scene, layout and viewport.
    static void OpenOstrelViewsPopup(Morvane::OstrelViewsFunnelDialogueOpenedFrom from, bool throughMap);
    // The files of the veil behind the account screens on a tablet.
    static constexpr const char* kOstrelViewsTabletScene = "scenes/popups/ostrel_views_tablet.xml";
    static constexpr const char* kOstrelViewsTabletLayout = "scenes/popups/ostrel_views_tablet_layout.xml";
    // The popups that open over the level map.
    static bool IsPopupOverVoyramap(ESceneState state);

    // Visibility and animations of an entity's render objects; nothing for an entity that is gone.
    static void SetObjectVisible1(Engine::Framework::IEntity entity, const char* name, bool visible);
    static void SetObjectVisible2(Engine::Framework::IEntity entity, const char* name, const char* child, bool visible);
    static void PlayAnimationForChildren(Engine::Framework::IEntity entity, const char* animation);
    static void PlayAnimationForChildren1(Engine::Framework::IEntity entity, const char* animation, const char* name);
    static void PlayAnimationForChildren2(Engine::Framework::IEntity entity, const char* animation, const char* name,
                                          const char* child);
    // Plays a sound of the sound list by name when there is an audio system.
    static void PlaySound(const char* name, int plays) { BoardSounds::PlaySound(name, plays); }

    static bool IsIngameBooster(Game::BoosterConstants::EBooster booster)
    {
        return Game::BoosterConstants::IsIngameBooster(booster);
    }

    // Levels, episodes and collaboration locks.
    static bool IsInLevelsABTestGroup();
    static int GetNumLevels();
    static bool IsNewEpisodeAvailable();
    static int GetEpisodeFromLevel(int level);
    static int GetLastLevelFromEpisode(int episode);
    static bool HasLevelAHeader(int level);
    static int GetLevelFromCollaborationId(int id);
    static int GetNearestLockedLevelCloseToLevel(int level, int unused);
    // A lock id lies between 0 and the episode of the last level minus 3, both excluded.
    static bool IsValidCollaborationLockId(int id);

    // Purchase placement, rating, campaigns, network, user.
    static void NotifyPlacementChanged(PurchasePlacementProvider::EPlacement placement);
    static void NotifyLevelSelected(int level);
    static void NotifyLevelUnselected();
    // "" without a placement provider.
    static const char* GetCurrentPlacement();
    static bool HasUserRatedApp();
    static bool IsRateableLevel(int level);
    static void RateApp();
    static bool IsSalesCampaignAvailable();
    static bool HasInternetConection();
    // -1 without a social service or a current user.
    static long long GetMyUserId();
    static void SendNetworkStatsTracking();

    // GUI tracking of scenes, sent to the application's queue.
    static void TrackGuiLoad(Morvane::EGui gui);
    static void TrackSceneLoad(ESceneState state);
    // closed: the player dismissed the scene with its close or back button.
    static void TrackSceneLeft(ESceneState state, bool closed);
    static void TrackSceneInteraction(ESceneState state, int value);
    static Morvane::EGui GetGuiOfScene(ESceneState state);

    // Geometry and floats.
    static bool IsLandsCape();
    static float Sign(float value);
    static bool AreEqual(float a, float b, float tolerance);
    static bool IsLeft(Math::CVector3f& a, Math::CVector3f& b);
    static Math::CVector3f PointOnCubicBezier(const Math::CVector3f points[4], float t);
    static Math::CVector3f WorldToLayout(const Math::CVector2f& layoutSize, const Math::CVector3f& point,
                                         const Math::CVector2f& screenSize);
    static Math::CVector3f LayoutToScreen(float scale, const Math::CVector2f& size, const Math::CVector3f& point);

    // A duration split into seconds, minutes, hours and days, each written as a decimal number into
    // a buffer of size bytes. kTimeUnitBufferSize bytes hold every field of every 64-bit duration.
    static constexpr std::size_t kTimeUnitBufferSize = 24;
    static void FillTimeUnitsFromSeconds(long long seconds, char* secondsText, char* minutesText, char* hoursText,
                                         char* daysText, std::size_t size = kTimeUnitBufferSize);
    static void FillTimeUnitsFromMillis(long long millis, char* secondsText, char* minutesText, char* hoursText,
                                        char* daysText, std::size_t size = kTimeUnitBufferSize);

    // True only for the call that first finds no cached "firstGameExecution.json" (and writes it).
    static bool IsFirstGameExecution();

    // Board tests on the strategy grids.
    static bool IsPosInsideBoard(const Pair& cell) { return Game::IsPosInsideBoard(cell); }
    static bool IsPosInsideBoard(int column, int row) { return Game::IsPosInsideBoard(column, row); }
    static bool IsADiamond(Game::DataModel::EDiamondColor colour) { return Game::DataModel::IsADiamond(colour); }
    // A prize may go on a diamond without a power-up.
    static bool CanPlaceMysteryEggPrize(Game::DataModel::EMysteryEggPrise prize, const StrategyGrids& grids, int column,
                                        int row)
    {
        return BoardCellTests::CanPlaceMysteryEggPrize(prize, grids, column, row);
    }
    // Mud may cover a cell of clear ground, earth, a multi-clear rock or solid lava that is not the
    // start gate and holds no totem or mystery egg.
    static bool CanCreateMud(const StrategyGrids& grids, const Pair& cell)
    {
        return BoardCellTests::CanCreateMud(grids, cell);
    }
    // What ends a ray: the board's edge, a totem, an undestroyable rock or a room edge.
    static bool IsAStopperBlocker(const StrategyGrids& grids, const Pair& cell)
    {
        return BoardCellTests::IsAStopperBlocker(grids, cell);
    }
    // The colour of a new diamond for a cell of a room by the room's and column's colour rule; none
    // without a level model or without that room.
    static Game::DataModel::EDiamondColor GetRandomDiamondColor(int roomRow, int roomColumn, int cellColumn, int cellRow,
                                                                ItemsRandomManager& generator)
    {
        return BoardCellTests::GetRandomDiamondColor(roomRow, roomColumn, cellColumn, cellRow, generator);
    }
};
