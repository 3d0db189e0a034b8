/*
 * Keeps two lookup tables: one turns a scene state number into its name, the other holds a row per
 * scene with the function that creates it. The rows start as a constant table and are copied into
 * a mutable one, where creation functions can be installed by name and later reset. Callers find a
 * row by index or name and read its creation function. For a row without one, a placeholder taken
 * by the same index returns an empty scene and logs a warning once per row. Row, placeholder and
 * warning flag are tied together only by that shared index.
 */
#include "scenes/director/SceneRegistry.h"

#include "SceneGraph/Scene.h"
#include "core/Log.h"
#include "scenes/loadingscreen/LoadingScreenScene.h"

#include <array>
#include <cstring>
#include <utility>

namespace SceneRegistry
{
namespace
{
// Shared by the gaps in the table and by out-of-range lookups, so a caller can't tell the two
// apart from the text.
constexpr const char* kInvalid = "INVALID SCENE";

// The position is the state value, so order matters: 17 must stay "SCENE_GAMEBOARD". Removing a
// gap entry would shift each later name down by one.
constexpr std::array<const char*, SCENE_STATE_COUNT> kStateNames = {
    "SCENE_LOAD_DEFAULT",
    "SCENE_LOADING_SCREEN",
    kInvalid, // 2
    kInvalid, // 3
    kInvalid, // 4
    kInvalid, // 5
    kInvalid, // 6
    "SCENE_LOAD_SECTION_SCREEN",
    "SCENE_LOAD_MAIN_SCREEN_PART_1",
    "SCENE_LOAD_MAIN_SCREEN_PART_2",
    "SCENE_MAIN_SCREEN",
    "SCENE_GO_BACK",
    kInvalid, // 12
    "SCENE_VOYRA_MAP",
    "SCENE_LOAD_VOYRA_MAP",
    "SCENE_LOADING_VOYRA_MAP_PART_1",
    "SCENE_LOADING_VOYRA_MAP_PART_2",
    "SCENE_GAMEBOARD",
    "SCENE_LOAD_GAMEBOARD",
    "SCENE_LOADING_GAMEBOARD_PART_1",
    "SCENE_LOADING_GAMEBOARD_PART_2",
    kInvalid, // 21
    kInvalid, // 22
    "SCENE_DO_SHOW_VOYRA_MAP",
    "SCENE_GAME_HUD",
    kInvalid, // 25
    "SCENE_LAUNCH_POPUP_WIN",
    "SCENE_LAUNCH_POPUP_LOSE",
    "SCENE_LAUNCH_POPUP_START_LEVEL",
    "SCENE_LAUNCH_POPUP_MESSAGE_CENTER",
    "SCENE_LAUNCH_POPUP_INTERSTICIAL",
    kInvalid, // 31
    kInvalid, // 32
    kInvalid, // 33
    "SCENE_LAUNCH_POPUP_REFILL_LIVES",
    "SCENE_LAUNCH_POPUP_BUY_BOOSTER",
    "SCENE_LAUNCH_POPUP_GOLD_SHOP",
    "SCENE_LAUNCH_POPUP_WAITIG_STORE",
    "SCENE_LAUNCH_POPUP_PUCHASE_FAIL",
    "SCENE_LAUNCH_POPUP_PUCHASE_SUCCES",
    "SCENE_LAUNCH_POPUP_END_LEVEL",
    "SCENE_LAUNCH_POPUP_CONNECTING",
    "SCENE_LAUNCH_POPUP_COLLABORATION",
    "SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE",
    "SCENE_LAUNCH_POPUP_UNLOCKED_BOOSTER",
    "SCENE_LAUNCH_SWIPE_SUCCESS",
    "SCENE_LAUNCH_SWIPE_START_LEVEL",
    "SCENE_LAUNCH_POPUP_YES_NO",
    "SCENE_LAUNCH_POPUP_DISCONNECT_CONFIRM",
    "SCENE_LAUNCH_POPUP_NEW_VERSION_AVAILABILITY",
    "SCENE_LAUNCH_POPUP_RATE_THE_APP",
    kInvalid, // 51
    kInvalid, // 52
    kInvalid, // 53
    "SCENE_LAUNCH_POPUP_SALES_CAMPAIGN",
    kInvalid, // 55
    "SCENE_LAUNCH_TUTORIAL",
    "SCENE_LAUNCH_BONUS_MODE",
    "SCENE_LAUNCH_POPUP_DAILY_BONUS",
    "SCENE_LAUNCH_POPUP_OSTRELVIEWS",
    "SCENE_LAUNCH_POPUP_OSTRELVIEWS_CHANGENAME",
};

// The scenes whose creation functions are not built leave theirs null; their packages fill them
// in through SetCreationFunction.
constexpr std::array<SRow, 36> kBuiltRows = {{
    {"GameBoardScene", nullptr, false},
    {"GameBoardHudScene", nullptr, false},
    {"WinPopupScene", nullptr, true},
    {"LoosePopupScene", nullptr, true},
    {"StartLevelPopup", nullptr, true},
    {"VoyraMapScene", nullptr, false},
    {"VoyraMapHUDScene", nullptr, false},
    {"MainScreenScene", nullptr, false},
    {"GameMenu", nullptr, false},
    {"ConnectingFacebookPopup", nullptr, true},
    {"YesNoPopup", nullptr, true},
    {"UnlockedBooster", nullptr, true},
    {"BoosterApplyPopup", nullptr, false},
    {"QXMessageCenterPopup", nullptr, true},
    {"RefillLifesPopup", nullptr, true},
    {"BuyBoosterPopup", nullptr, true},
    {"GoldShopPopup", nullptr, true},
    {"CollaborationPopupScene", nullptr, true},
    {"PuchaseFailSuccessPopup", nullptr, true},
    {"Swipe", nullptr, true},
    {"ConnNotAvailable", nullptr, true},
    {"WaitingStorePopup", nullptr, true},
    {"TutorialScene", nullptr, true},
    {"BonusModeScene", nullptr, true},
    {"EndLevelPopup", nullptr, true},
    {"DisconnectConfirmPopup", nullptr, true},
    {"NewVersionAvailabilityPopup", nullptr, true},
    {"RateTheAppPopup", nullptr, true},
    {"IncentivateUserPopup", nullptr, true},
    {"ComingSoonPopup", nullptr, true},
    {"DailyBonusPopup", nullptr, true},
    {"CrossPromoPopup", nullptr, true},
    {"OstrelViewsPopup", nullptr, true},
    {"OstrelViewsChangeUsernamePopup", nullptr, true},
    {"SalesCampaignPopup", nullptr, true},
    {"LoadingSectionScene", &LoadingScreenScene::Create, false},
}};

// The live table. Being a function-local static, it is filled on first call, so it is usable even
// from another file's static initialisers.
std::array<SRow, 36>& Rows()
{
    static std::array<SRow, 36> rows = kBuiltRows;
    return rows;
}

// Flags parallel to Rows(): element i is true once row i has been warned about.
std::array<bool, 36>& Reported()
{
    static std::array<bool, 36> reported{};
    return reported;
}

// A plain function pointer can't carry a row, so the index is baked in as a template argument and
// each row gets its own function.
template <std::size_t Index>
Engine::Framework::IScene MakesNothing(unsigned long, unsigned long, unsigned int, const Engine::Common::GenericParameters&)
{
    ReportNotBuilt(Rows()[Index]);
    return Engine::Framework::IScene();
}

// Expands the index pack into one function address per index, so element i is MakesNothing<i>.
template <std::size_t... Index>
constexpr std::array<Engine::Framework::SceneCreationFunction, sizeof...(Index)> MakePlaceholders(
    std::index_sequence<Index...>)
{
    return {&MakesNothing<Index>...};
}

// The count must match the row table, because each placeholder indexes Rows() with its own number.
constexpr auto kPlaceholders = MakePlaceholders(std::make_index_sequence<36>());
} // namespace

const char* GetStateName(int state)
{
    // The range test comes before the cast, since -1 would otherwise become a huge index.
    return state >= 0 && state < SCENE_STATE_COUNT ? kStateNames[static_cast<std::size_t>(state)] : kInvalid;
}

std::size_t GetRowCount()
{
    return Rows().size();
}

const SRow& GetRow(std::size_t index)
{
    // An index past the end yields the last row instead of failing: 36 gives row 35,
    // "LoadingSectionScene". Loops should therefore stop at GetRowCount().
    return Rows()[index < Rows().size() ? index : Rows().size() - 1];
}

// Scans in table order and compares ids built from the row names. The returned pointer refers to
// the live table, so later changes to the row show through it.
const SRow* FindRow(const Engine::Common::StringId& name)
{
    for (const SRow& row : Rows())
    {
        if (Engine::Common::StringId(row.name) == name)
        {
            return &row;
        }
    }
    return nullptr;
}

const SRow* FindRow(const char* name)
{
    // Null is answered here, before a StringId is built from it.
    return name != nullptr ? FindRow(Engine::Common::StringId(name)) : nullptr;
}

// Returns true only if a row took the function. A null function is refused, so a row can't be
// emptied this way, while an existing function is simply replaced.
bool SetCreationFunction(const char* name, Engine::Framework::SceneCreationFunction create)
{
    if (name == nullptr || create == nullptr)
    {
        return false;
    }
    for (SRow& row : Rows())
    {
        if (std::strcmp(row.name, name) == 0)
        {
            row.create = create;
            return true;
        }
    }
    return false;
}

void ResetCreationFunctions()
{
    // Assigns over the same storage, so row pointers held by callers stay valid but now see the
    // starting values.
    Rows() = kBuiltRows;
    // Clearing the flags lets each row warn again after a reset.
    Reported() = {};
}

Engine::Framework::SceneCreationFunction GetPlaceholder(std::size_t index)
{
    return index < kPlaceholders.size() ? kPlaceholders[index] : nullptr;
}

bool ReportNotBuilt(const SRow& row)
{
    // The index comes from the row's address, so the argument must be an element of the live
    // table, as GetRow and FindRow return, and not a copy.
    const std::size_t index = static_cast<std::size_t>(&row - Rows().data());
    if (index >= Reported().size() || Reported()[index])
    {
        return false;
    }
    // Marked so that repeated creation attempts don't flood the log; true is returned only for the
    // call that logs.
    Reported()[index] = true;
    ZV_LOG_WARNING("SceneRegistry", "Scene \"%s\" makes nothing yet; the scene director treats it as absent",
                   row.name);
    return true;
}
} // namespace SceneRegistry
