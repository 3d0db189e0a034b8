#pragma once

#include "Common/String.h"
#include "Common/Vector.h"
#include "Input/ComponentInputContainerRenderObject.h"
#include "Render/Renderable.h"
#include "messagesdefinitions/SettingsMessages.h"
#include "messagesdefinitions/TutorialMessages.h"

// The tutorial's input gate over the full-screen darkening "tutorial_background". Until the
// tutorial allows input it swallows every touch; afterwards a touch inside one of the registered
// boxes is reported on behalf of that box (its input component's id is the sender) and goes on to
// the game below, and every other touch is reported as the gate's own and stops here. Once input
// is allowed, the device's back key ends the tutorial.
class TutorialComponentInput : public Engine::Framework::ComponentInputContainerRenderObject
{
public:
    struct RenderableComponentInputPair
    {
        Engine::Framework::IRenderable renderable;
        Engine::Common::StringId object;
        Engine::Framework::IComponentInput input;
        bool circle = false;
    };

    TutorialComponentInput(unsigned long scopeId, const Engine::Framework::IComponentRender& renderComponent);

    void AddRenderableWithComponentInputToPropagateInput(const Engine::Framework::IRenderable& renderable,
                                                         const Engine::Common::StringId& object,
                                                         const Engine::Framework::IComponentInput& input,
                                                         bool circle);
    void RemoveRenderablesToPropagateInput() { mPropagation.clear(); }
    // The index of the first box that holds the point, or -1.
    int GetRenderableToPropagateIfPointIsIn(const Math::CVector2i& point) const;

    bool IsInputAllowed() const { return mInputAllowed; }
    const Engine::Common::Vector<RenderableComponentInputPair>& GetPropagationList() const
    {
        return mPropagation;
    }

    bool OnMouseDown(const Math::CVector2i& point) override;
    bool OnMouseUp(const Math::CVector2i& point, bool over) override;
    bool OnMouseMove(const Math::CVector2i& point, bool mouseDown, bool over) override;
    bool OnTouch(const Engine::Input::TouchData& touch) override;

    // A circle box holds a point nearer to its centre than this share of its width.
    static constexpr float kCircleRadiusShare = 0.4f;

protected:
    void DoRegisterMessageHandlers() override;

private:
    void OnAllowInput(unsigned long sender, const Game::Messages::Tutorial::AllowInput& message);
    void OnGoBackButton(unsigned long sender, const Game::Messages::Settings::GoBackButton& message);
    // Posts the message for the box that holds the point and answers true, or, outside every box,
    // runs the base handler (which reports it as the gate's own) and answers false.
    template <typename M, typename Base>
    bool Filter(const Math::CVector2i& point, const M& message, Base base);

    Engine::Framework::IComponentRender mRender;
    Engine::Common::Vector<RenderableComponentInputPair> mPropagation;
    bool mInputAllowed = false;
};
