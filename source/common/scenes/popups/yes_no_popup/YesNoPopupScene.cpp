/*
 * Turns the launch parameters of a popup scene into an answer id, a title key and a description
 * key, and hands them to the component logic when that is created. The parameters must be exactly
 * three texts in that order. With anything else the members keep their initial values, and the
 * popup is still built.
 */
#include "scenes/popups/yes_no_popup/YesNoPopupScene.h"

#include "datamodel/ViewPorts.h"
#include "scenes/popups/yes_no_popup/component/YesNoPopupComponentLogic.h"

namespace
{
using Engine::Common::GenericParameters;
using Engine::Common::String;

const Popups::SPopupFiles kFiles{YesNoPopupScene::kSceneFile, YesNoPopupScene::kLayoutFile,
                                 Game::ViewPorts::kTopPopupsViewport};

// Gives null when there is no String at the index, so the constructor can test the result alone.
const char* Text(const GenericParameters& parameters, std::size_t index)
{
    const auto* parameter = Engine::Common::GetParameter<String>(parameters, index);
    return parameter != nullptr ? parameter->mValue.GetText() : nullptr;
}
} // namespace

YesNoPopupScene::YesNoPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                 const GenericParameters& parameters)
    : PopupScene(scopeId, sceneId, behaviour, kFiles)
{
    if (parameters.size() != 3)
    {
        return;
    }
    const char* answer = Text(parameters, 0);
    const char* title = Text(parameters, 1);
    const char* description = Text(parameters, 2);
    // Three parameters that are not all texts count as no parameters.
    if (answer == nullptr || title == nullptr || description == nullptr)
    {
        return;
    }
    // Assigned only after all three texts have passed, so the members are set together or not at
    // all.
    mAnswerId = Engine::Common::StringId(answer);
    mTitleKey = title;
    mDescriptionKey = description;
}

Engine::Framework::IComponentLogic YesNoPopupScene::CreateComponentLogic()
{
    return Engine::Framework::IComponentLogic::Create<YesNoPopupComponentLogic>(GetScopeId(), mAnswerId, mTitleKey,
                                                                              mDescriptionKey);
}
