/*
 * Reads the swipe banner's opening parameters into SValues and hands them to the logic component
 * that runs the banner. The values are read once in the constructor, by position: type, mode,
 * level and count.
 */
#include "scenes/popups/swipe/SwipeScene.h"

#include "datamodel/GameTypes.h"
#include "datamodel/ViewPorts.h"
#include "scenes/popups/swipe/component/SwipeComponentLogic.h"

namespace
{
using Engine::Common::GenericParameters;
using Engine::Common::GetParameter;

const Popups::SPopupFiles kFiles{SwipeScene::kSceneFile, SwipeScene::kLayoutFile, Game::ViewPorts::kPopupViewPort};

// An integer parameter held as any of the types the openers use.
template <typename... T> bool ReadInt(const GenericParameters& parameters, std::size_t index, int& out)
{
    // The fold tries the types from left to right and stops at the first match. When none fits, it
    // returns false and leaves the output untouched, so the caller's default survives.
    return (... || [&]
            {
                const auto* parameter = GetParameter<T>(parameters, index);
                if (parameter != nullptr)
                {
                    out = static_cast<int>(parameter->mValue);
                }
                return parameter != nullptr;
            }());
}
} // namespace

SwipeScene::SwipeScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                       const GenericParameters& parameters)
    : PopupScene(scopeId, sceneId, behaviour, kFiles), mValues(ReadValues(parameters))
{
}

SwipeScene::SValues SwipeScene::ReadValues(const GenericParameters& parameters)
{
    SValues values;
    int type = 0;
    // Only a won level is taken over. Another type, or none, keeps the default of SValues.
    if (ReadInt<Swipe::ESwipeType, int>(parameters, 0, type) && type == Swipe::SWIPE_LEVEL_WON)
    {
        values.type = Swipe::SWIPE_LEVEL_WON;
    }
    int mode = -1;
    // The accepted range matches the four rows of SWIPE_MODE_TEXTS, which the mode later indexes.
    // A mode of 4, for instance, is dropped and the default stays.
    if (ReadInt<Game::DataModel::EGameModeType, int>(parameters, 1, mode) && mode >= 0 && mode <= 3)
    {
        values.mode = mode;
    }
    ReadInt<int, unsigned int>(parameters, 2, values.level);
    // The bonus mode hands on the won figure as it got it: an int in score mode, else unsigned.
    if (parameters.size() == 4)
    {
        ReadInt<unsigned int, int>(parameters, 3, values.count);
    }
    return values;
}

Engine::Framework::IComponentLogic SwipeScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<SwipeComponentLogic>(GetScopeId(), mValues);
}
