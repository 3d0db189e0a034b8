/*
 * Builds the end-of-level popup variant that fits the reason the level ended. The opener's
 * parameters are read by position: level at 0, end-of-game check at 1, product package at 2. The
 * check's result picks the scene file while the base is constructed and later the component logic,
 * so the switches in SceneFileFor and LogicFor have to group the reasons alike.
 */
#include "scenes/popups/endlevelpopup/EndLevelPopupScene.h"

#include "core/Log.h"
#include "datamodel/ViewPorts.h"
#include "scenes/popups/endlevelpopup/component/EndLevelPopupComponentLogic.h"
#include "scenes/popups/endlevelpopup/component/NoMoreCombinationsPopupLogic.h"
#include "scenes/popups/endlevelpopup/component/PlayOnMissedTargetLogic.h"
#include "scenes/popups/endlevelpopup/component/PlayOnSoCloseLogic.h"

namespace
{
using Engine::Common::GenericParameters;
using Engine::Common::GetParameter;
using Record = Game::Messages::CheckTargetEndOfGame;

// Tries the lookup for a const record and then for a plain one, since the opener may have stored
// either type. The pointer leads into the parameters and must not outlive them; null means neither
// was found.
const Record* RecordOf(const GenericParameters& parameters)
{
    if (const auto* record = GetParameter<const Record>(parameters, 1))
    {
        return &record->mValue;
    }
    if (const auto* record = GetParameter<Record>(parameters, 1))
    {
        return &record->mValue;
    }
    return nullptr;
}

// Null when no T is found at the index, which lets the caller try another type or keep the value
// it has.
template <typename T> const T* ValueAt(const GenericParameters& parameters, std::size_t index)
{
    const auto* parameter = GetParameter<T>(parameters, index);
    return parameter != nullptr ? &parameter->mValue : nullptr;
}
} // namespace

const char* EndLevelPopupScene::SceneFileFor(int endReason)
{
    switch (endReason)
    {
    case 2:
    case 6: return "scenes/popups/end_level_popup/popup_so_close.xml";
    case 3: return "scenes/popups/end_level_popup/popup_missed_toys.xml";
    case 8: return "scenes/popups/end_level_popup/popup_no_more_combinations.xml";
    default: return "scenes/popups/end_level_popup/popup_end_level.xml";
    }
}

// Reason 3, for example, gives MissedTarget here and popup_missed_toys.xml in SceneFileFor.
EndLevelPopupScene::ELogic EndLevelPopupScene::LogicFor(int endReason)
{
    switch (endReason)
    {
    case 2:
    case 6: return ELogic::SoClose;
    case 3: return ELogic::MissedTarget;
    case 8: return ELogic::NoMoreCombinations;
    default: return ELogic::Default;
    }
}

// The base is built before mCheck can be filled, so the scene file is chosen straight from the
// parameters. Without a record, reason 0 selects popup_end_level.xml, which matches the result the
// body falls back to.
EndLevelPopupScene::EndLevelPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                       const GenericParameters& parameters)
    : PopupScene(scopeId, sceneId, behaviour,
                 Popups::SPopupFiles{SceneFileFor(RecordOf(parameters) != nullptr ? RecordOf(parameters)->result : 0),
                                     kLayoutFile, Game::ViewPorts::kPopupViewPort})
{
    if (const Record* record = RecordOf(parameters))
    {
        mCheck = *record;
    }
    else
    {
        ZV_LOG_WARNING("Popup", "end-level popup without its end-of-game check; taken as out of moves");
        mCheck.result = 0;
    }
    if (const int* level = ValueAt<int>(parameters, 0))
    {
        mLevel = *level;
    }
    // The package may come as its enum or as a plain int; with neither, mPackage is left as it
    // was.
    if (const auto* package = ValueAt<Game::StoreConstants::EProductPackage>(parameters, 2))
    {
        mPackage = *package;
    }
    else if (const int* number = ValueAt<int>(parameters, 2))
    {
        mPackage = static_cast<Game::StoreConstants::EProductPackage>(*number);
    }
}

Engine::Framework::IComponentLogic EndLevelPopupScene::CreateComponentLogic()
{
    using Engine::Framework::IComponentLogic;
    switch (LogicFor(mCheck.result))
    {
    case ELogic::SoClose:
        return IComponentLogic::Create<PlayOnSoCloseLogic>(GetScopeId(), mLevel, mCheck, mPackage);
    case ELogic::MissedTarget:
        return IComponentLogic::Create<PlayOnMissedTargetLogic>(GetScopeId(), mLevel, mCheck, mPackage);
    case ELogic::NoMoreCombinations:
        return IComponentLogic::Create<NoMoreCombinationsPopupLogic>(GetScopeId(), mLevel, mCheck, mPackage);
    case ELogic::Default: break;
    }
    return IComponentLogic::Create<EndLevelPopupComponentLogic>(GetScopeId(), mLevel, mCheck, mPackage);
}
