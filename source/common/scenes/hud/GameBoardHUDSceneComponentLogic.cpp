/*
 * Answers questions about where things are on the HUD: the anchor that a flying bonus aims at, and
 * the box that a tutorial mask covers. DoInitialise collects the named objects of the portrait and
 * landscape roots once, and the message handlers later read positions from the set that fits the
 * screen. Requests that this component does not answer itself are emitted again on the owner's
 * message manager, where the HUD's render component listens. Star requests share a counter, which
 * InitializeHUD puts back to its start.
 */
#include "scenes/hud/GameBoardHUDSceneComponentLogic.h"

#include "Framework/Application.h"
#include "Render/ComponentRender.h"
#include "Render/Renderable.h"
#include "core/Log.h"
#include "scenes/SceneStates.h"

namespace
{
using Engine::Common::StringId;
namespace GB = Game::Messages::GameBoard;
namespace Tutorial = Game::Messages::Tutorial;

// Values of NeedHudPosition::kind. Kinds 2 to 5 have no constant and appear as plain numbers in
// AnchorPosition.
constexpr int kMovesAnchor = 1;
constexpr int kStarAnchor = 12;
constexpr int kOrbAnchor = 13;
constexpr int kRescueMiddleAnchor = 14;
constexpr int kScoreFrameAnchor = 15;
constexpr int kFirstBoosterAnchor = 17;
constexpr int kFourthBoosterAnchor = 18;

// Values of CreateBoxMask::maskKind. Goal, score bar and moves are measured here, while orb,
// lineblast and dynamite are passed on to the owner.
constexpr int kMaskGoal = 5;
constexpr int kMaskScoreBar = 6;
constexpr int kMaskMoves = 7;
constexpr int kMaskOrb = 8;
constexpr int kMaskLineblast = 10;
constexpr int kMaskDynamite = 11;

// Where the moves anchor and the moves box sit against the moves text.
Math::CVector3f MovesShift(bool landscape)
{
    // With the moves text at (100, 200), the shifted point is (106, 180) in portrait and (100,
    // 180) in landscape.
    return landscape ? Math::CVector3f(0.0f, -20.0f, 0.0f) : Math::CVector3f(6.0f, -20.0f, 0.0f);
}

Math::CVector3f Middle(const Math::CVector3f& a, const Math::CVector3f& b)
{
    return Math::CVector3f((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f);
}

void BoundsSize(const GameBoardHUDSceneComponentLogic::Object& object, float& width, float& height)
{
    // Both results are zeroed first, so an empty object gives a size of 0 by 0 rather than stale
    // values.
    width = 0.0f;
    height = 0.0f;
    if (object)
    {
        // The bounds include the children, so a box made of several parts is measured as a whole.
        const CAABB3D bounds = object->GetWorldBoundsRecursive();
        width = bounds.max.x - bounds.min.x;
        height = bounds.max.y - bounds.min.y;
    }
}
} // namespace

GameBoardHUDSceneComponentLogic::GameBoardHUDSceneComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false)
{
}

bool GameBoardHUDSceneComponentLogic::IsLandscape()
{
    // Without an application there is no screen to ask, and portrait is the answer.
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return false;
    }
    const Math::CVector2i& size = Engine::Framework::Application::ms_pInstance->GetScreenSize();
    // The comparison is strict, so a square screen counts as portrait.
    return size.x > size.y;
}

void GameBoardHUDSceneComponentLogic::DoInitialise()
{
    Engine::Framework::IComponentRender render(mOwner.GetComponentRender());
    Engine::Framework::IRenderable renderable;
    // The render component adds its scene in its constructor, so the first renderable is there as
    // soon as that component is attached, whichever of the two is initialised first.
    if (render.IsAlive() && !render.GetRenderables().empty())
    {
        renderable = render.GetRenderables()[0];
    }
    if (renderable.IsAlive())
    {
        // The order fixes the meaning of the mLayouts index: 0 is portrait and 1 is landscape.
        // AnchorPosition picks its layout by the same rule.
        const char* roots[2] = {"PortraitScene", "LandscapeScene"};
        for (int i = 0; i < 2; ++i)
        {
            const Object root = renderable.GetRenderObject(StringId(roots[i])).lock();
            if (!root)
            {
                // A root that is not found leaves its whole layout empty, and the handlers test
                // each object before they use it.
                continue;
            }
            Layout& layout = mLayouts[i];
            // Each row pairs a child's name with the field to fill. The stars are indexed blue 0,
            // purple 1, yellow 2, which is the order in which OnNeedHudPosition hands them out.
            const struct
            {
                const char* name;
                Object* slot;
            } lookups[] = {{"score_number", &layout.score},
                           {"moves_number", &layout.moves},
                           {"star_yellow_on", &layout.stars[2]},
                           {"star_purple_on", &layout.stars[1]},
                           {"star_blue_on", &layout.stars[0]},
                           {"goal_collect_icon", &layout.goalCollectIcon},
                           {"goal_rescue_icon", &layout.goalRescueIcon},
                           {"goal_rescue_number", &layout.goalRescueNumber},
                           {"orb_placeholder", &layout.orbPlace},
                           {"score_frame", &layout.scoreFrame},
                           {"goals_box", &layout.goalsBox}};
            for (const auto& lookup : lookups)
            {
                // A name the root does not have leaves its slot empty, so a scene may lack some of
                // these objects.
                if (root->HasChildObject(StringId(lookup.name)))
                {
                    *lookup.slot = root->GetChildObject(StringId(lookup.name)).lock();
                }
            }
        }
    }
    // Where the sphere sits inside the orb's own scene: what flies to the orb aims at the sphere.
    Engine::Framework::IRenderable orb = Engine::Framework::IRenderable::CreateFromScene(kOrbScene, kOrbLayout);
    // This orb scene is loaded only to be measured. The local handle ends with the function and
    // just the offset is kept.
    const Object sphere = orb.IsAlive() ? orb.GetRenderObject(StringId("orb_sphere")).lock() : Object();
    if (sphere)
    {
        mOrbOffset = sphere->GetPosition();
        // With z at zero, adding the offset to the placeholder keeps the placeholder's own depth.
        mOrbOffset.z = 0.0f;
    }
    else
    {
        ZV_LOG_WARNING("GameBoardHudScene", "%s has no \"orb_sphere\"; the orb's anchor is its place", kOrbScene);
    }
    if (mOwner.IsAlive())
    {
        // The HUD starts hidden and becomes visible through the render component's ShowHUD.
        mOwner.SetVisible(false);
    }
}

void GameBoardHUDSceneComponentLogic::DoRegisterMessageHandlers()
{
    using Self = GameBoardHUDSceneComponentLogic;
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    // Everything here is heard on the application's manager. Handlers that forward a message use
    // the owner's manager instead, so a forwarded message does not come back to this component.
    Engine::Framework::IMessageManager app = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().RegisterHandler<Self, Game::Messages::InitializeHUD>(app, this, &Self::OnInitializeHUD);
    GetHandlers().RegisterHandler<Self, Game::Messages::SceneDirector::WillAppear>(app, this, &Self::OnWillAppear);
    GetHandlers().RegisterHandler<Self, Game::Messages::SceneDirector::WillDisappear>(app, this, &Self::OnWillDisappear);
    GetHandlers().RegisterHandler<Self, GB::BonusStateFinished>(app, this, &Self::OnBonusStateFinished);
    GetHandlers().RegisterHandler<Self, GB::NeedHudPosition>(app, this, &Self::OnNeedHudPosition);
    GetHandlers().RegisterHandler<Self, Tutorial::CreateBoxMask>(app, this, &Self::OnCreateBoxMask);
}

void GameBoardHUDSceneComponentLogic::OnInitializeHUD(unsigned long, const Game::Messages::InitializeHUD&)
{
    // -1 means that no star has been handed out yet, so the first star request of the level gets
    // index 0.
    mStarAnchor = -1;
}

void GameBoardHUDSceneComponentLogic::OnWillDisappear(unsigned long,
                                                      const Game::Messages::SceneDirector::WillDisappear& message)
{
    // The message is also sent for other scene states, and those must not hide the HUD.
    if (message.state == SCENE_GAME_HUD && mOwner.IsAlive())
    {
        mOwner.SetVisible(false);
    }
}

void GameBoardHUDSceneComponentLogic::OnBonusStateFinished(unsigned long, const GB::BonusStateFinished& message)
{
    if (mOwner.IsAlive())
    {
        // The render component registers for this message on the owner's manager, not on the
        // application's, so it hears it only through this relay.
        mOwner.GetMessageManager().EmitMessage(GetId(), message);
    }
}

// Finds the point for one kind of anchor in the layout of the current orientation. On false,
// position is left as the caller set it, and the caller sends no reply. Star and booster kinds are
// dealt with before this call and would end in the default branch.
bool GameBoardHUDSceneComponentLogic::AnchorPosition(int kind, Math::CVector3f& position)
{
    const bool landscape = IsLandscape();
    const Layout& layout = mLayouts[landscape ? 1 : 0];
    Object object;
    switch (kind)
    {
    case kMovesAnchor:
        if (!layout.moves)
        {
            return false;
        }
        // Kind 1 is the shifted point, whereas kind 2 below gives the moves text's own position.
        position = layout.moves->GetPosition() + MovesShift(landscape);
        return true;
    case 2:
        object = layout.moves;
        break;
    case 3:
        object = layout.score;
        break;
    case 4:
        object = layout.goalCollectIcon;
        break;
    case 5:
        object = layout.goalRescueIcon;
        break;
    case kOrbAnchor:
        if (!layout.orbPlace)
        {
            return false;
        }
        // A placeholder at (50, 80, 3) and an offset of (4, -6, 0) give (54, 74, 3), the place of
        // the sphere rather than of the orb's origin.
        position = layout.orbPlace->GetPosition() + mOrbOffset;
        return true;
    case kRescueMiddleAnchor:
        if (!layout.goalRescueIcon || !layout.goalRescueNumber)
        {
            return false;
        }
        // The target lies halfway between icon and number, so both must exist. Points at x 10 and
        // x 30 give x 20.
        position = Middle(layout.goalRescueIcon->GetPosition(), layout.goalRescueNumber->GetPosition());
        return true;
    case kScoreFrameAnchor:
        object = layout.scoreFrame;
        break;
    default:
        return false;
    }
    if (!object)
    {
        // Kinds that only chose an object above all meet this one check before the object is read.
        return false;
    }
    position = object->GetPosition();
    return true;
}

void GameBoardHUDSceneComponentLogic::OnNeedHudPosition(unsigned long, const GB::NeedHudPosition& message)
{
    const int kind = message.kind;
    // These two kinds are left to the render component, which receives the request through the
    // owner's manager. No reply is sent from here.
    if (kind == kFirstBoosterAnchor || kind == kFourthBoosterAnchor)
    {
        if (mOwner.IsAlive())
        {
            mOwner.GetMessageManager().EmitMessage(GetId(), message);
        }
        return;
    }
    Math::CVector3f position(0.0f, 0.0f, 0.0f);
    if (kind == kStarAnchor)
    {
        // Three stars a level; a request past the third names no star and is not answered.
        if (mStarAnchor < -1 || mStarAnchor >= 2)
        {
            return;
        }
        // The index moves on before the star is looked up, so a star missing from the layout still
        // uses up its turn. From -1, three requests reach stars 0, 1 and 2, and a fourth is
        // stopped by the check above.
        ++mStarAnchor;
        const Object& star = Current().stars[mStarAnchor];
        if (!star)
        {
            return;
        }
        position = star->GetPosition();
    }
    else if (!AnchorPosition(kind, position))
    {
        return;
    }
    // The reply repeats the receiver's id and the kind, so the asker can tell which request it
    // belongs to.
    Engine::Framework::ApplicationUtils::EmitMessage(GetId(), GB::BonusPositionMessage{message.receiverId, kind, position});
}

void GameBoardHUDSceneComponentLogic::OnCreateBoxMask(unsigned long, const Tutorial::CreateBoxMask& message)
{
    const int type = message.maskKind;
    // These three masks surround things the render component looks after, so the request goes to
    // it unchanged.
    if (type == kMaskOrb || type == kMaskLineblast || type == kMaskDynamite)
    {
        if (mOwner.IsAlive())
        {
            mOwner.GetMessageManager().EmitMessage(GetId(), message);
        }
        return;
    }
    const bool landscape = IsLandscape();
    const Layout& layout = Current();
    Tutorial::AddBoxMask mask;
    float width = 0.0f;
    float height = 0.0f;
    switch (type)
    {
    case kMaskGoal:
        // The box gives the size, but the centre comes from the rescue icon and number, so all
        // three are needed.
        if (!layout.goalsBox || !layout.goalRescueIcon || !layout.goalRescueNumber)
        {
            return;
        }
        BoundsSize(layout.goalsBox, width, height);
        mask.width = width;
        // A box of 200 by 100 gives a mask of 200 by 130 in landscape and 200 by 100 in portrait.
        mask.height = landscape ? height * 1.3f : height;
        mask.offset = Middle(layout.goalRescueIcon->GetPosition(), layout.goalRescueNumber->GetPosition());
        mask.sceneFile = CString(kRoundingMaskScene);
        break;
    case kMaskScoreBar:
        if (!layout.scoreFrame)
        {
            return;
        }
        BoundsSize(layout.scoreFrame, width, height);
        // The two factors change places with the orientation. A frame of 100 by 20 in portrait
        // gives 120 by 36, and one of 20 by 100 in landscape gives 36 by 120.
        mask.width = width * (landscape ? 1.8f : 1.2f);
        mask.height = height * (landscape ? 1.2f : 1.8f);
        mask.offset = layout.scoreFrame->GetPosition();
        mask.sceneFile = CString(kRoundingMaskScene);
        break;
    case kMaskMoves:
        if (!layout.moves)
        {
            return;
        }
        BoundsSize(layout.moves, width, height);
        mask.width = width * 2.0f;
        // Both sides come from the text's width, which makes the mask a square: a text 40 wide
        // gives 80 by 80.
        mask.height = width * 2.0f;
        mask.offset = layout.moves->GetPosition() + MovesShift(landscape);
        mask.sceneFile = CString(kMaskScene);
        break;
    default:
        // An unknown kind leaves before the shared part below, so no half-filled mask is sent.
        return;
    }
    // The steps from here on are shared by all three kinds. The depth of the measured object is
    // dropped, and only x and y place the mask.
    mask.offset.z = 0.0f;
    mask.target = mOwner;
    mask.layoutFile = CString("");
    mask.flag = 1;
    mask.targetName = message.name;
    mask.renderableIndex = -1;
    mask.maskType = type;
    Engine::Framework::ApplicationUtils::EmitMessage(GetId(), mask);
}
