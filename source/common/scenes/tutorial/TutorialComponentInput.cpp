/*
 * Decides which touches get through during a tutorial and reports them under the id of the box
 * they hit. The touch callbacks build their message and pass it to Filter, which drops it until
 * AllowInput has come, looks for a registered box under the point, and emits the message on the
 * owner's queue in that box's name. A point that hits no box goes to the base class handler
 * instead. The back button ends the tutorial and shuts the gate again.
 */
#include "scenes/tutorial/TutorialComponentInput.h"

#include "Framework/Application.h"

#include <cmath>

namespace
{
using Engine::Common::StringId;
using Engine::Framework::IRenderObject;
using Self = TutorialComponentInput;

constexpr const char* kBackgroundObject = "tutorial_background";
} // namespace

TutorialComponentInput::TutorialComponentInput(unsigned long scopeId,
                                               const Engine::Framework::IComponentRender& renderComponent)
    : ComponentInputContainerRenderObject(
          scopeId, false, false,
          Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(StringId(kBackgroundObject)),
          renderComponent, 0.0f),
      mRender(renderComponent)
{
}

// Order matters: the search takes the first hit, so of two overlapping boxes the one added earlier
// gets the touch.
void TutorialComponentInput::AddRenderableWithComponentInputToPropagateInput(
    const Engine::Framework::IRenderable& renderable, const StringId& object,
    const Engine::Framework::IComponentInput& input, bool circle)
{
    mPropagation.push_back(RenderableComponentInputPair{renderable, object, input, circle});
}

// Returns an index into mPropagation, or -1 when no box contains the point. The index holds only
// until the list changes, so Filter uses it at once.
int TutorialComponentInput::GetRenderableToPropagateIfPointIsIn(const Math::CVector2i& point) const
{
    const StringId viewport = mRender.IsAlive() ? mRender.GetViewPort() : StringId();
    for (size_t k = 0; k < mPropagation.size(); ++k)
    {
        const RenderableComponentInputPair& pair = mPropagation[k];
        if (!pair.renderable.IsAlive() || !pair.renderable.CheckExistRenderObject(pair.object))
        {
            continue;
        }
        const Engine::Common::SharedPtr<IRenderObject> object =
            pair.renderable.GetRenderObject(pair.object).lock();
        if (!object)
        {
            continue;
        }
        bool inside = false;
        if (pair.circle)
        {
            // The circle sits at the centre of the object's screen rectangle, and its radius is a
            // share of the width alone. For a rectangle from (100, 300) to (200, 400) the centre
            // is (150, 350); the point (180, 390) lies 30 and 40 away, so its distance of 50 must
            // be below kCircleRadiusShare times 100.
            const Engine::Framework::ScreenRect rect = object->GetScreenRectRecursive(viewport, 0.0f, false);
            const float cx = rect.left + (rect.right - rect.left) * 0.5f;
            const float cy = rect.top + (rect.bottom - rect.top) * 0.5f;
            const float dx = static_cast<float>(point.x) - cx;
            const float dy = static_cast<float>(point.y) - cy;
            inside = std::sqrt(dx * dx + dy * dy) < kCircleRadiusShare * (rect.right - rect.left);
        }
        else
        {
            inside = object->IsScreenPointInsideBoundingBox(point, viewport, 0.0f);
        }
        if (inside)
        {
            return static_cast<int>(k);
        }
    }
    return -1;
}

void TutorialComponentInput::DoRegisterMessageHandlers()
{
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, Game::Messages::Tutorial::AllowInput>(own, this, &Self::OnAllowInput);
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager app =
            Engine::Framework::Application::ms_pInstance->GetMessageManager();
        mHandlers.RegisterHandler<Self, Game::Messages::Settings::GoBackButton>(app, this,
                                                                                &Self::OnGoBackButton);
    }
}

void TutorialComponentInput::OnAllowInput(unsigned long, const Game::Messages::Tutorial::AllowInput&)
{
    mInputAllowed = true;
}

void TutorialComponentInput::OnGoBackButton(unsigned long, const Game::Messages::Settings::GoBackButton&)
{
    if (!mInputAllowed)
    {
        return;
    }
    // Cleared before the exit goes out, so a second press does nothing until the next AllowInput.
    mInputAllowed = false;
    Engine::Framework::ApplicationUtils::EmitMessage(0, Game::Messages::Tutorial::TutorialExit{});
}

// Returns true only for a hit on a box. The base class handler comes in as a callback because its
// arguments differ with the kind of touch, and its result is not used.
template <typename M, typename Base>
bool TutorialComponentInput::Filter(const Math::CVector2i& point, const M& message, Base base)
{
    if (!mInputAllowed)
    {
        return false;
    }
    const int k = GetRenderableToPropagateIfPointIsIn(point);
    if (k < 0)
    {
        base();
        return false;
    }
    // The sender is the id of the box's input, not of the gate;
    // TutorialSceneComponentRender::OnMouseUp finds the box by comparing that id.
    mOwner.GetMessageManager().EmitMessage(mPropagation[static_cast<size_t>(k)].input.GetId(), message);
    return true;
}

bool TutorialComponentInput::OnMouseDown(const Math::CVector2i& point)
{
    return Filter(point, Engine::Framework::Messages::InputMouseDown{point},
                  [&] { ComponentInputContainerRenderObject::OnMouseDown(point); });
}

bool TutorialComponentInput::OnMouseUp(const Math::CVector2i& point, bool over)
{
    return Filter(point, Engine::Framework::Messages::InputMouseUp{point, over},
                  [&] { ComponentInputContainerRenderObject::OnMouseUp(point, over); });
}

bool TutorialComponentInput::OnMouseMove(const Math::CVector2i& point, bool mouseDown, bool over)
{
    return Filter(point, Engine::Framework::Messages::InputMouseMove{point, mouseDown, over},
                  [&] { ComponentInputContainerRenderObject::OnMouseMove(point, mouseDown, over); });
}

bool TutorialComponentInput::OnTouch(const Engine::Input::TouchData& touch)
{
    // The cast cuts the fraction off, so 12.9 is tested as 12; the message keeps the touch data
    // unchanged.
    const Math::CVector2i point(static_cast<int>(touch.position.x), static_cast<int>(touch.position.y));
    return Filter(point, Engine::Framework::Messages::Touch{touch},
                  [&] { ComponentInputContainerRenderObject::OnTouch(touch); });
}
