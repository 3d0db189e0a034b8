/*
 * Draws the tutorial: a darkening background, its content, and boxes that mark where to tap.
 * WillAppear makes the input gate and fades the background in, AddBoxMask adds a box, TutorialExit
 * starts the fade-out, and the end of that animation closes the scene. A box lives in two
 * containers tied by one id: mBoxes holds its geometry, mMaskBoxes its renderable and input
 * component. The gate reports touches under a box's input id, and OnMouseUp turns them into click
 * events for TutorialManager. HUD boxes are placed by a NeedHudPosition request and a
 * BonusPositionMessage answer.
 */
#include "scenes/tutorial/TutorialSceneComponentRender.h"

#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Input/InputComponentManager.h"
#include "datamodel/ViewPorts.h"
#include "debug/DebugParameters.h"
#include "messagesdefinitions/GameBoardMessages.h"
#include "scenes/SceneStates.h"
#include "scenes/tutorial/TutorialComponentInput.h"
#include "tutorial/TutorialManager.h"
#include "utils/GameUtils.h"

#include <cstdio>
#include <memory>

namespace
{
using Engine::Common::SharedPtr;
using Engine::Common::StringId;
using Engine::Framework::IComponentInput;
using Engine::Framework::IComponentRender;
using Engine::Framework::IRenderable;
using Engine::Framework::IRenderObject;
using Engine::Framework::RenderObjectFinder;
using Game::Tutorial::ETutorialEvent;
using Self = TutorialSceneComponentRender;

constexpr const char* kCellObject = "cell";
// The keys, the defaults, mTreasures and kTreasureTexts are matched by index, so a change of order
// in one must be made in the others too.
constexpr const char* kTreasureKeys[3] = {"score_treasure_small", "score_treasure_medium",
                                          "score_treasure_large"};
constexpr int kTreasureDefaults[3] = {50, 250, 1000};
// The play button of the start-level popup keeps its shape whatever the orientation.
constexpr int kPlayButtonKind = 20;

// Looks an object up by name and gives null for a dead renderable or a name it lacks, so callers
// need to test only the result.
SharedPtr<IRenderObject> ObjectOf(const IRenderable& renderable, const char* name)
{
    if (!renderable.IsAlive() || !renderable.CheckExistRenderObject(StringId(name)))
    {
        return SharedPtr<IRenderObject>();
    }
    return renderable.GetRenderObject(StringId(name)).lock();
}

Engine::Framework::IMessageManager AppQueue()
{
    return Engine::Framework::Application::ms_pInstance != nullptr
               ? Engine::Framework::Application::ms_pInstance->GetMessageManager()
               : Engine::Framework::IMessageManager();
}

int LayerDepth(const StringId& viewport)
{
    const auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
    return render != nullptr ? render->GetViewportLayerDepth(viewport) : 0;
}

// A box's own input component: it gives the box the id under which the gate reports the box's
// taps, and lets every touch go on. It reports nothing itself, so that a tap on a box reaches the
// tutorial once (the gate reports it).
class CBoxInput final : public Engine::Framework::ComponentInputContainerRenderObject
{
public:
    using ComponentInputContainerRenderObject::ComponentInputContainerRenderObject;
    bool OnMouseDown(const Math::CVector2i&) override { return true; }
    bool OnMouseUp(const Math::CVector2i&, bool) override { return true; }
    bool OnMouseMove(const Math::CVector2i&, bool, bool) override { return true; }
    bool OnTouch(const Engine::Input::TouchData&) override { return true; }
};
} // namespace

// mCreatedSize keeps the size as given here, while mSize changes later with the cell size and the
// orientation.
BoxMask::BoxMask(const Math::CVector2f& size, const Math::CVector2f& cellSize, const Math::CVector3f& offset,
                 const Engine::Framework::IEntity& owner, int renderableIndex, const CString& sceneXml,
                 const CString& layoutXml, bool flag, const CString& name, Game::Tutorial::ETutorialMask type)
    : mSize(size), mCellSize(cellSize), mOffset(offset), mOwner(owner), mSceneXml(sceneXml),
      mLayoutXml(layoutXml), mFlag(flag), mName(name), mRenderableIndex(renderableIndex), mType(type),
      mCreatedSize(size)
{
}

// The offset counts from the owner's position when the index is negative, else from the local
// position of the object "cell" in the owner's renderable with that index. With a cell at (120,
// 80, 0) and an offset of (10, -5, 0) the result is (130, 75, 0). A dead owner, an index past the
// end or a missing cell gives the origin, without the offset.
Math::CVector3f BoxMask::GetPosition() const
{
    if (!mOwner.IsAlive())
    {
        return Math::CVector3f(0.0f, 0.0f, 0.0f);
    }
    if (mRenderableIndex < 0)
    {
        const Math::CVector3f at = mOwner.GetPosition();
        return Math::CVector3f(at.x + mOffset.x, at.y + mOffset.y, at.z + mOffset.z);
    }
    const IComponentRender render(mOwner.GetComponentRender());
    const auto renderables = render.GetRenderables();
    if (!render.IsAlive() || static_cast<int>(renderables.size()) <= mRenderableIndex)
    {
        return Math::CVector3f(0.0f, 0.0f, 0.0f);
    }
    const SharedPtr<IRenderObject> cell =
        ObjectOf(renderables[static_cast<size_t>(mRenderableIndex)], kCellObject);
    if (!cell)
    {
        return Math::CVector3f(0.0f, 0.0f, 0.0f);
    }
    const Math::CVector3f at = cell->GetLocalPosition();
    return Math::CVector3f(at.x + mOffset.x, at.y + mOffset.y, at.z + mOffset.z);
}

// Size and offset change in proportion, x and y by their own ratios. When cells go from 40 by 40
// to 60 by 40, a size of 80 by 40 becomes 120 by 40 and an x offset of 20 becomes 30.
void BoxMask::SetCellSize(const Math::CVector2f& cellSize)
{
    // A cell size of zero (a box made off the board) has no ratio to scale by.
    if (mCellSize.x > 0.0f && mCellSize.y > 0.0f)
    {
        const float rx = cellSize.x / mCellSize.x;
        const float ry = cellSize.y / mCellSize.y;
        mSize.x *= rx;
        mSize.y *= ry;
        mOffset.x *= rx;
        mOffset.y *= ry;
    }
    // Stored also when nothing was scaled, so the next change has a size to compare with.
    mCellSize = cellSize;
}

TutorialSceneComponentRender::TutorialSceneComponentRender(unsigned long scopeId, const char* sceneFile,
                                                           const char* layoutFile)
    : ComponentRender(scopeId, false), mMaskBoxes(&Self::HashFunction, 20, true)
{
    IRenderable background =
        IRenderable::CreateFromScene(sceneFile, layoutFile, Game::ViewPorts::kTutorialViewportLayer);
    if (background.IsAlive())
    {
        background.SetVisible(false);
        AddRenderable(background);
        // Stays null if the renderable lacks this object; OnWillAppear then makes no gate and
        // plays no fade-in.
        mBackground = ObjectOf(background, kBackgroundObject);
    }
    SetVisible(false);
    for (int i = 0; i < 3; ++i)
    {
        mTreasures[i] = Game::DebugParameters::ReadInteger(kTreasureKeys[i], kTreasureDefaults[i]);
    }
}

TutorialSceneComponentRender::~TutorialSceneComponentRender() = default;

// Maps a mask type to the kind number used by NeedHudPosition and BonusPositionMessage; 0 means
// the box is not bound to a HUD element. OnBonusPositionMessage accepts kind 1 and kinds 13 to 20,
// which covers the numbers returned here, so a new kind outside them must be let through there
// too.
int TutorialSceneComponentRender::HudKindOfMask(int type)
{
    using namespace Game::Tutorial;
    switch (type)
    {
    case MASK_HUD_GOAL:
        return 14;
    case MASK_HUD_SCORE_BAR:
        return 15;
    case MASK_HUD_MOVES:
        return 1;
    case MASK_HUD_ORB:
        return 13;
    case MASK_HUD_BOOSTER_ACCEPT:
        return 16;
    case MASK_HUD_BOOSTER_LINEBLAST:
        return 17;
    case MASK_HUD_BOOSTER_DYNAMITE:
        return 18;
    case MASK_POPUP_BOOSTER_FASTORB:
        return 19;
    case MASK_PLAY_MAP_BUTTON:
        return kPlayButtonKind;
    default:
        return 0;
    }
}

// The gate tests circular boxes by distance from the centre and the others by their bounding box.
bool TutorialSceneComponentRender::IsCircle(int type)
{
    using namespace Game::Tutorial;
    return type == MASK_CIRCLE || type == MASK_HUD_GOAL || type == MASK_HUD_MOVES || type == MASK_HUD_ORB;
}

const TutorialSceneComponentRender::MaskBoxData*
TutorialSceneComponentRender::GetMaskBox(unsigned int id) const
{
    return mMaskBoxes.Find(id);
}

void TutorialSceneComponentRender::DoInitialise()
{
    mMaskBoxes.Clear();
    mBoxes.Clear();
    SetChildrenVisibility(false);
    if (mBackground)
    {
        mBackground->SetVisible(false);
    }
}

void TutorialSceneComponentRender::DoDestroy()
{
    if (mGateInput != nullptr)
    {
        mGateInput->RemoveRenderablesToPropagateInput();
    }
    mMaskBoxes.Clear();
    mBoxes.Clear();
    // mGateInput is a bare pointer to the component behind mGate, so the two are cleared together;
    // a pointer left behind could outlive the component.
    mGateInput = nullptr;
    mGate = IComponentInput();
}

void TutorialSceneComponentRender::DoRegisterMessageHandlers()
{
    namespace M = Game::Messages;
    namespace EM = Engine::Framework::Messages;
    // The owner's queue brings the messages that TutorialSceneComponentLogic relays and the
    // touches that the gate reports. The application's queue, further down, brings those that come
    // in directly.
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, M::SceneDirector::WillAppear>(own, this, &Self::OnWillAppear);
    mHandlers.RegisterHandler<Self, M::SceneDirector::WillDisappear>(own, this, &Self::OnWillDisappear);
    mHandlers.RegisterHandler<Self, EM::InputMouseUp>(own, this, &Self::OnMouseUp);
    mHandlers.RegisterHandler<Self, EM::InputMouseDown>(own, this, &Self::OnMouseDown);
    mHandlers.RegisterHandler<Self, EM::InputMouseMove>(own, this, &Self::OnMouseMove);
    mHandlers.RegisterHandler<Self, M::GameBoard::BoardCellSizeChanded>(own, this,
                                                                        &Self::OnBoardCellSizeChanded);
    mHandlers.RegisterHandler<Self, M::Tutorial::TutorialExit>(own, this, &Self::OnTutorialExit);
    mHandlers.RegisterHandler<Self, EM::RenderAnimationFinishedMessage>(
        own, this, &Self::OnRenderAnimationFinishedMessage);
    mHandlers.RegisterHandler<Self, M::GameBoard::ResolutionChanged>(own, this, &Self::OnResolutionChanged);
    Engine::Framework::IMessageManager app = AppQueue();
    if (app.IsAlive())
    {
        mHandlers.RegisterHandler<Self, M::Tutorial::AddBoxMask>(app, this, &Self::OnAddBoxMask);
        mHandlers.RegisterHandler<Self, M::Tutorial::ResetTutorial>(app, this, &Self::OnResetTutorial);
        mHandlers.RegisterHandler<Self, M::GameBoard::RemovePattern>(app, this, &Self::OnRemovePattern);
        mHandlers.RegisterHandler<Self, M::GameBoard::BonusPositionMessage>(app, this,
                                                                            &Self::OnBonusPositionMessage);
    }
}

void TutorialSceneComponentRender::SetChildrenVisibility(bool visible)
{
    // Index 1 is the tutorial content, after the background at 0. With fewer than two renderables
    // there is no content to act on.
    if (mRenderables.size() < 2)
    {
        return;
    }
    const SharedPtr<IRenderObject> root = mRenderables[1].GetRootRenderObject().lock();
    if (!root)
    {
        return;
    }
    Engine::Common::Vector<StringId> children;
    root->GetChildrenIds(children);
    const StringId anchor(kAnchorObject);
    for (const StringId& id : children)
    {
        // The anchor is left out because SetBoxMaskToRenderable sets its visibility along with its
        // place.
        if (id == anchor)
        {
            continue;
        }
        if (const SharedPtr<IRenderObject> child = root->GetChildObject(id).lock())
        {
            child->SetVisible(visible);
        }
    }
}

unsigned long TutorialSceneComponentRender::InputScope() const
{
    // While the input manager lets only one scope have input, the tutorial's inputs join it.
    const Engine::Framework::InputComponentManager* input = Engine::Framework::InputComponentManager::Get();
    if (input != nullptr && input->GetEnabledScopes().size() == 1)
    {
        return input->GetEnabledScopes()[0];
    }
    return GetScopeId();
}

void TutorialSceneComponentRender::PlayOnBackground(const char* animation)
{
    PlayAnimation(StringId(animation), mBackground, StringId::Empty, 0.0f);
}

void TutorialSceneComponentRender::LaunchEvent(ETutorialEvent event, const char* maskName)
{
    TutorialManager* manager = TutorialManager::Get();
    if (manager == nullptr)
    {
        return;
    }
    // Null and an empty name differ: null launches the event without a mask name, an empty text
    // launches it with one.
    if (maskName != nullptr)
    {
        manager->LaunchEvent(event, mOwner, maskName);
    }
    else
    {
        manager->LaunchEvent(event, mOwner);
    }
}

void TutorialSceneComponentRender::OnWillAppear(unsigned long,
                                                const Game::Messages::SceneDirector::WillAppear&)
{
    mShown = true;
    SetVisible(true);
    if (!mRenderables.empty() && mRenderables[0].IsAlive() && mBackground)
    {
        Math::CVector3f at = mBackground->GetLocalPosition();
        at.z = kBackgroundZ;
        mBackground->SetLocalPosition(at);
        mBackground->SetVisible(true);
        // The gate must exist before the start event goes out: a box added without a gate is not
        // registered with it, and touches on that box would not be reported under its id.
        SetTutorialComponentInputToRenderable(StringId(kBackgroundObject));
        // All four channels start at zero, so the background is not seen at full strength before
        // the fade-in takes over.
        mBackground->SetVertexColors(CColorf(0.0f, 0.0f, 0.0f, 0.0f), false);
        PlayOnBackground(kFadeIn);
    }
    LaunchEvent(Game::Tutorial::EVENT_ON_START, nullptr);
    if (mRenderables.size() >= 2)
    {
        for (int i = 0; i < 3; ++i)
        {
            if (const SharedPtr<IRenderObject> text = ObjectOf(mRenderables[1], kTreasureTexts[i]))
            {
                char number[16];
                // Sixteen characters hold any 32-bit number: the longest, -2147483648, takes 11
                // and the closing zero one more.
                std::snprintf(number, sizeof(number), "%d", mTreasures[i]);
                text->SetText(number);
            }
        }
    }
}

void TutorialSceneComponentRender::OnWillDisappear(unsigned long,
                                                   const Game::Messages::SceneDirector::WillDisappear&)
{
    mShown = false;
    SetVisible(false);
}

void TutorialSceneComponentRender::SetTutorialComponentInputToRenderable(const StringId& object)
{
    (void)object; // the gate always tests the darkening, found by its name in every renderable
    // One gate serves until DoDestroy, and later appearances reuse it. If its creation fails,
    // mGate stays dead and the next appearance tries again.
    if (mGate.IsAlive())
    {
        return;
    }
    auto gate = std::make_unique<TutorialComponentInput>(InputScope(), IComponentRender(this));
    // Taken before the move, which leaves gate empty. The handle has the object from then on, and
    // this pointer only observes it.
    TutorialComponentInput* raw = gate.get();
    IComponentInput handle = IComponentInput::Create(std::move(gate));
    if (!handle.IsAlive())
    {
        return;
    }
    handle.SetLayerDepth(LayerDepth(GetViewPort()));
    Engine::Framework::IComponent component = handle;
    mOwner.AddComponent(component);
    mGate = handle;
    mGateInput = raw;
}

void TutorialSceneComponentRender::OnRenderAnimationFinishedMessage(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    // The closing waits for this message and is not done in OnTutorialExit, so the scene stays up
    // until the darkness has faded.
    if (message.animation == StringId(kFadeOut))
    {
        Engine::Framework::ApplicationUtils::EmitMessage(
            GetId(), Game::Messages::SceneDirector::ClosePopup{false, 1, SCENE_LAUNCH_TUTORIAL});
        Engine::Framework::ApplicationUtils::EmitMessage(GetId(),
                                                         Game::Messages::Tutorial::DispatchBlockedMessages{});
        if (mOwner.IsAlive())
        {
            mOwner.SetVisible(false);
        }
    }
    else if (message.animation == StringId(kFadeIn))
    {
        // The end of the fade-in unblocks the manager, but the gate still waits for AllowInput,
        // which the logic component sends after its own delay.
        if (TutorialManager* manager = TutorialManager::Get())
        {
            manager->SetBlocked(false);
        }
        EmitOnOwner(GetId(), Engine::Framework::Messages::LogicEnableInput{});
    }
}

void TutorialSceneComponentRender::OnTutorialExit(unsigned long,
                                                  const Game::Messages::Tutorial::TutorialExit&)
{
    if (!mRenderables.empty() && mRenderables[0].IsAlive())
    {
        PlayOnBackground(kFadeOut);
    }
}

void TutorialSceneComponentRender::OnAddBoxMask(unsigned long,
                                                const Game::Messages::Tutorial::AddBoxMask& message)
{
    BoxMask box(Math::CVector2f(message.width, message.height), Math::CVector2f(message.x, message.y),
                message.offset, message.target, message.renderableIndex, message.sceneFile,
                message.layoutFile, message.flag != 0, message.targetName,
                static_cast<Game::Tutorial::ETutorialMask>(message.maskType));
    box.SetCreatedOrientation(GameUtils::IsLandsCape());
    // The id is the box's index in mBoxes and its key in mMaskBoxes: the first box gets 0, the
    // third gets 2. It is set before PushBack because the array stores a copy, and later lookups
    // read the id from that copy.
    const unsigned int id = static_cast<unsigned int>(mBoxes.GetSize());
    box.SetIndex(static_cast<int>(id));
    if (mBoxes.PushBack(box) < 0)
    {
        return;
    }
    const char* layout = box.GetSceneLayoutXML().GetSize() > 0 ? box.GetSceneLayoutXML().GetText() : nullptr;
    IRenderable renderable = IRenderable::CreateFromScene(box.GetSceneXML().GetText(), layout,
                                                          Game::ViewPorts::kTutorialViewportLayer);
    AddRenderable(renderable);
    renderable.SetVisible(mShown);
    mMaskBoxes[id].renderable = renderable;
    SetBoxMaskToRenderable(renderable, box);
    SetComponentInputToRenderable(renderable, id, true, IsCircle(box.GetType()));
}

void TutorialSceneComponentRender::SetBoxMaskToRenderable(IRenderable& renderable, const BoxMask& box)
{
    if (!renderable.IsAlive())
    {
        return;
    }
    // Only x and y of this position are used; the mask and the anchor lie at fixed depths.
    Math::CVector3f at = box.GetPosition();
    if (const SharedPtr<IRenderObject> mask = ObjectOf(renderable, kMaskObject))
    {
        mask->SetVertexColors(box.GetColor(), false);
        mask->SetScale(box.GetCellSize());
        mask->SetLocalPosition(Math::CVector3f(at.x, at.y, kMaskZ));
    }
    // Only the first renderable that has an anchor is touched, so with several boxes the anchor
    // stands at the one placed last.
    for (const IRenderable& each : mRenderables)
    {
        if (const SharedPtr<IRenderObject> anchor = ObjectOf(each, kAnchorObject))
        {
            anchor->SetLocalPosition(Math::CVector3f(at.x, at.y, kBackgroundZ));
            anchor->SetVisible(mShown);
            break;
        }
    }
}

void TutorialSceneComponentRender::SetComponentInputToRenderable(IRenderable& renderable, unsigned int boxId,
                                                                 bool registerWithGate, bool circle)
{
    auto input = std::make_unique<CBoxInput>(
        InputScope(), true, false, RenderObjectFinder::CreateRenderableAgnostic(StringId(kMaskObject)),
        IComponentRender(this), 0.0f);
    IComponentInput handle = IComponentInput::Create(std::move(input));
    if (!handle.IsAlive())
    {
        return;
    }
    handle.SetLayerDepth(LayerDepth(Game::ViewPorts::kTutorialViewportLayer));
    // OnMouseUp recognises a box by the id of this handle, so it must be stored under the box's
    // own key.
    mMaskBoxes[boxId].input = handle;
    Engine::Framework::IComponent component = handle;
    mOwner.AddComponent(component);
    if (registerWithGate && mGateInput != nullptr)
    {
        mGateInput->AddRenderableWithComponentInputToPropagateInput(renderable, StringId(kMaskObject), handle,
                                                                    circle);
    }
}

void TutorialSceneComponentRender::OnBoardCellSizeChanded(
    unsigned long, const Game::Messages::GameBoard::BoardCellSizeChanded& message)
{
    for (BoxMask& box : mBoxes)
    {
        // Only boxes on board cells follow the cell size. This updates their numbers; the drawn
        // mask follows at the next SetBoxMaskToRenderable.
        if (box.GetType() == Game::Tutorial::MASK_CELL || box.GetType() == Game::Tutorial::MASK_CELL_GROUP)
        {
            box.SetCellSize(Math::CVector2f(message.width, message.height));
        }
    }
}

// Boxes without a HUD kind can be placed at once. For a HUD box the new position has to be asked
// for, and OnBonusPositionMessage places the box when the answer comes. The request carries this
// component's id so that the answer can be addressed to it.
void TutorialSceneComponentRender::OnResolutionChanged(unsigned long,
                                                       const Game::Messages::GameBoard::ResolutionChanged&)
{
    for (BoxMask& box : mBoxes)
    {
        const int kind = HudKindOfMask(box.GetType());
        if (kind != 0)
        {
            Engine::Framework::ApplicationUtils::EmitMessage(
                GetId(), Game::Messages::GameBoard::NeedHudPosition{static_cast<int>(GetId()), kind});
        }
        else if (MaskBoxData* data = mMaskBoxes.Find(static_cast<unsigned int>(box.GetId())))
        {
            SetBoxMaskToRenderable(data->renderable, box);
        }
    }
    // The start event is launched anew, as on appearance, with the content's children hidden
    // first.
    SetChildrenVisibility(false);
    LaunchEvent(Game::Tutorial::EVENT_ON_START, nullptr);
}

void TutorialSceneComponentRender::OnBonusPositionMessage(
    unsigned long, const Game::Messages::GameBoard::BonusPositionMessage& message)
{
    // A receiver of 0 passes as well, so a position sent to nobody in particular is also used.
    if (message.receiverId != 0 && message.receiverId != static_cast<int>(GetId()))
    {
        return;
    }
    // Without this test a message of kind 0 would match the boxes that have no HUD element, for
    // which HudKindOfMask returns 0, and would move them.
    if (message.kind != 1 && (message.kind < 13 || message.kind > kPlayButtonKind))
    {
        return;
    }
    const bool landscape = GameUtils::IsLandsCape();
    // The loop goes on after a match, since several boxes may mark the same element.
    for (BoxMask& box : mBoxes)
    {
        if (HudKindOfMask(box.GetType()) != message.kind)
        {
            continue;
        }
        if (message.kind != kPlayButtonKind)
        {
            // The box takes the shape its owner gave it for this orientation: the HUD lays its
            // elements out transposed in the other one. Repeated answers never change the shape.
            const Math::CVector2f& made = box.GetCreatedSize();
            // A box made 200 by 80 in landscape becomes 80 by 200 at the first portrait answer and
            // stays so at the second, because the swap starts from the created size and not from
            // the current one.
            box.SetSize(box.WasCreatedInLandscape() == landscape ? made : Math::CVector2f(made.y, made.x));
        }
        box.SetOffset(Math::CVector3f(message.position.x, message.position.y, 0.0f));
        if (MaskBoxData* data = mMaskBoxes.Find(static_cast<unsigned int>(box.GetId())))
        {
            SetBoxMaskToRenderable(data->renderable, box);
        }
    }
}

// The gate emits with the id of the input component of the box that was hit, so the sender tells
// which box it was. A release from another sender launches the click without a mask name.
void TutorialSceneComponentRender::OnMouseUp(unsigned long sender,
                                             const Engine::Framework::Messages::InputMouseUp&)
{
    for (const BoxMask& box : mBoxes)
    {
        const MaskBoxData* data = mMaskBoxes.Find(static_cast<unsigned int>(box.GetId()));
        if (data != nullptr && data->input.IsAlive() && data->input.GetId() == sender)
        {
            LaunchEvent(Game::Tutorial::EVENT_ON_CLICK,
                        box.GetName().GetText() != nullptr ? box.GetName().GetText() : "");
            return;
        }
    }
    LaunchEvent(Game::Tutorial::EVENT_ON_CLICK, nullptr);
}

// Presses and moves have no effect here; a click counts on release.
void TutorialSceneComponentRender::OnMouseDown(unsigned long,
                                               const Engine::Framework::Messages::InputMouseDown&)
{
}

void TutorialSceneComponentRender::OnMouseMove(unsigned long,
                                               const Engine::Framework::Messages::InputMouseMove&)
{
}

void TutorialSceneComponentRender::OnRemovePattern(unsigned long,
                                                   const Game::Messages::GameBoard::RemovePattern&)
{
    LaunchEvent(Game::Tutorial::EVENT_ON_PATTERN_REMOVED, nullptr);
}

void TutorialSceneComponentRender::OnResetTutorial(unsigned long,
                                                   const Game::Messages::Tutorial::ResetTutorial&)
{
    // The gate is told to drop the boxes before their renderables go, and mMaskBoxes is cleared
    // last because the loop reads the renderables from it. The gate, the background and the
    // content stay, and new box ids start again from 0.
    if (mGateInput != nullptr)
    {
        mGateInput->RemoveRenderablesToPropagateInput();
    }
    mBoxes.Clear();
    for (int i = 0; i < mMaskBoxes.GetSize(); ++i)
    {
        IRenderable renderable = mMaskBoxes.GetValueAt(i).renderable;
        renderable.SetVisible(false);
        RemoveRenderable(renderable);
    }
    mMaskBoxes.Clear();
}
