/*
 * Draws the scene as a stack of layers, each with its own camera, projection and root object: a
 * default layer first, then named layers in the order SetViewport created them. Init builds the
 * default layer, the scene and the particle system, and has to come before drawing. In each frame
 * DoUpdate brings animations, object trees and particles up to date, and Render then passes the
 * layers to the renderer. The game size sets the units of the default projection, the screen size
 * the pixels of the viewport. World effects hang in holder objects that are owned here until their
 * effect is gone.
 */
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"

#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWRenderObject.h"
#include "Framework/Messages/RenderMessages.h"
#include "core/CFile.h"
#include "core/Log.h"
#include "core/CParticleEffectLoader.h"
#include "core/CParticleEffects.h"
#include "core/CParticleSystem.h"
#include "core/CScene.h"
#include "core/CSceneCamera.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimationSystem.h"
#include "core/CSceneObjectUtil.h"
#include "core/CSceneResources.h"
#include "core/IFileLocator.h"
#include "core/IRenderer.h"

#include <cfloat>
#include <cmath>
#include <string>

namespace Engine::Framework::ZelvaneWrapper
{
namespace
{
using Engine::Common::SharedPtr;
using Engine::Common::StringId;

constexpr StringId kDefaultLayerName("DEFAULT_LAYER");
constexpr int kParticleSlots = 256;

// The camera draws with the matrix it was given, so a change to the layer's projection shows only
// after it has been passed on here.
void ApplyProjection(RenderMng::RenderLayer& layer)
{
    layer.projection.SetDirty(true);
    layer.projection.UpdateProjectionMatrix();
    layer.camera->SetProjectionMatrix(layer.projection.GetProjectionMatrix());
}

// The layer comes without a viewport or projection range; the caller must set both before it is
// drawn.
SharedPtr<RenderMng::RenderLayer> MakeLayer(const StringId& name)
{
    SharedPtr<RenderMng::RenderLayer> layer(new RenderMng::RenderLayer());
    layer->name = name;
    layer->projection.SetDirty(true);
    layer->camera.reset(new CSceneCamera());
    layer->root.reset(new CSceneObject());
    return layer;
}

// The new object is already attached to the parent, but the caller has to take ownership of the
// pointer. The name is what lets CreateParticleEffect find an existing holder again.
CSceneObject* MakeHolder(CSceneObject* parent)
{
    CSceneObject* holder = new CSceneObject(parent);
    holder->SetName(CStringId(RenderMng::kParticleHolderId));
    holder->SetVisibility(CSceneObject::EVisibility_Always);
    return holder;
}

// Writes one line per node, parents before children, with one tab per level: a root with two
// children gives one line without a tab and two lines with one.
void DumpTree(const CSceneObject* node, int depth, std::string& text)
{
    text.append(static_cast<std::size_t>(depth), '\t');
    text += "UNKNOWN_STRING_ID\n";
    for (const CSceneObject* child : node->GetChildren())
    {
        DumpTree(child, depth + 1, text);
    }
}
} // namespace

RenderMng::RenderMng() = default;

RenderMng::~RenderMng()
{
    // The holders hang under the layer roots, so they go while those roots still exist.
    mWorldHolders.clear();
    if (mParticleSystem != nullptr)
    {
        mParticleSystem->ClearEffects();
    }
    if (mParticleEffects != nullptr)
    {
        mParticleEffects->Clear();
        // The effects were built with a pointer to the particle system and therefore go before it.
        delete mParticleEffects;
    }
    delete mParticleSystem;
    delete mScene;
    mDefaultLayer.reset();
    // Popping from the back destroys the layers in reverse order of creation, which clearing the
    // vector would not promise.
    while (!mLayers.empty())
    {
        mLayers.pop_back();
    }
    DetachComponents();
}

RenderMng* RenderMng::Get()
{
    // Null when the registered render manager is of another type, so callers check the result.
    return dynamic_cast<RenderMng*>(Engine::Common::Singleton<IFrameRenderManager*>::Get());
}

void RenderMng::Init(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize, IRenderer<CMesh>* renderer,
                     CDefaultShaderProgram* sceneProgram, CDefaultShaderProgram* particleProgram,
                     CSceneObjectAnimationSystem* animations, int vertexLimit, int batchCapacity)
{
    mRenderer = renderer;
    mSceneProgram = sceneProgram;
    mAnimations = animations;

    mDefaultLayer = MakeLayer(kDefaultLayerName);
    // This layer is drawn first and clears colour and depth for the whole frame. Layers made by
    // SetViewport clear nothing, or they would wipe out what lies below them.
    CClearData& clear = mDefaultLayer->camera->GetClearData();
    clear.mClearColor = true;
    clear.mClearDepth = true;
    clear.mClearStencil = false;
    clear.mColor = CColorf::Black;
    clear.mStencilValue = 0;
    clear.mStencilMask = 255;
    mDefaultLayer->camera->GetViewport() = CViewport{0, 0, screenSize.x, screenSize.y};

    SRenderQueueSettings queue;
    queue.mBatching = true;
    queue.mDebugProgram = sceneProgram;
    queue.mDebugDrawing = false;
    queue.mBatchableVertexLimit = vertexLimit;
    queue.mBatchCapacity = batchCapacity;
    // Init may run again, so the objects of an earlier run are freed before they are replaced. On
    // the first run the pointer is null and the delete does nothing.
    delete mScene;
    mScene = new CScene(0, queue);

    if (mParticleSystem != nullptr)
    {
        mParticleSystem->ClearEffects();
    }
    // As in the destructor, the effects go before the system they point to.
    delete mParticleEffects;
    delete mParticleSystem;
    mParticleSystem = new CParticleSystem(kParticleSlots);
    Application* application = Application::ms_pInstance;
    mParticleEffects = new CParticleEffects(application != nullptr ? application->GetTextureManager() : nullptr,
                                            particleProgram, mParticleSystem);
    IFileLocator* locator = application != nullptr ? application->GetFileLocator() : nullptr;
    char path[256] = {};
    // The located path serves only to find out whether the file is there; the loader gets the
    // short name and looks it up through the locator itself. Without an application there is no
    // locator and no effects are loaded.
    if (locator != nullptr && locator->Locate("particles/particles.xml", path, sizeof(path)))
    {
        CParticleEffectsLoader::Load(*mParticleEffects, "particles/particles.xml", locator);
    }

    // This comes last because it needs the default layer. It also resizes named layers left from
    // before and tells listeners about the new sizes.
    UpdateProjection(gameSize, screenSize);
}

RenderMng::RenderLayer* RenderMng::FindLayer(const StringId& name) const
{
    // The default layer is not kept in mLayers, so it needs its own test. Before Init its pointer
    // is null, and the result then looks the same as for an unknown name.
    if (name == kDefaultLayerName)
    {
        return mDefaultLayer.get();
    }
    for (const SharedPtr<RenderLayer>& layer : mLayers)
    {
        if (layer->name == name)
        {
            return layer.get();
        }
    }
    return nullptr;
}

// Lets the layer fill the screen and show the whole game area, with y growing downwards from the
// top left corner. A viewport or zoom set earlier is lost, but the camera keeps its translation.
void RenderMng::ResetLayer(RenderLayer& layer)
{
    layer.projection.SetOrtho(0.0f, static_cast<float>(mGameSize.x), static_cast<float>(mGameSize.y), 0.0f, -1000.0f,
                              1000.0f);
    layer.projection.SetRotation(0.0f);
    layer.contentSize = mGameSize;
    layer.camera->GetViewport() = CViewport{0, 0, mScreenSize.x, mScreenSize.y};
    ApplyProjection(layer);
    layer.camera->UpdateFrustum();
}

void RenderMng::UpdateProjection(const Math::CVector2i& gameSize, const Math::CVector2i& screenSize)
{
    mGameSize = gameSize;
    mScreenSize = screenSize;
    if (mDefaultLayer)
    {
        ResetLayer(*mDefaultLayer);
    }
    for (const SharedPtr<RenderLayer>& layer : mLayers)
    {
        ResetLayer(*layer);
    }
    // Sent after every layer has been reset, so that a viewport set by a handler is not
    // overwritten again by the loop above.
    ApplicationUtils::EmitMessage(0, Messages::ProjectionUpdateMessage{gameSize, screenSize});
}

void RenderMng::SetViewport(const StringId& name, const Math::CVector2i& size, const Math::CVector2i& position,
                            const Math::CVector2i& contentSize)
{
    // The zero translation is applied too, so this overload also moves a shifted camera back to
    // the origin.
    SetViewport(name, Math::CVector3f(0.0f, 0.0f, 0.0f), size, position, contentSize);
}

void RenderMng::SetViewport(const StringId& name, const Math::CVector3f& cameraTranslation,
                            const Math::CVector2i& size, const Math::CVector2i& position,
                            const Math::CVector2i& contentSize)
{
    // An unknown name creates the layer, a known one is only adjusted and keeps its clear settings
    // and its place in the drawing order.
    RenderLayer* layer = FindLayer(name);
    if (layer == nullptr)
    {
        SharedPtr<RenderLayer> created = MakeLayer(name);
        created->camera->GetClearData() = CClearData{};
        created->camera->GetClearData().mClearColor = false;
        created->camera->GetClearData().mClearDepth = false;
        created->camera->GetClearData().mClearStencil = false;
        created->camera->GetViewport() = CViewport{position.x, position.y, size.x, size.y};
        // Appending puts the new layer on top of the earlier ones. The vector shares ownership, so
        // the raw pointer taken next stays valid after created goes out of scope.
        mLayers.push_back(created);
        layer = created.get();
    }
    layer->projection.SetOrtho(0.0f, static_cast<float>(contentSize.x), static_cast<float>(contentSize.y), 0.0f,
                               -1000.0f, 3000.0f);
    layer->contentSize = contentSize;
    ApplyProjection(*layer);
    layer->camera->GetTransformation().SetTranslation(cameraTranslation);
    // The position counts from the top of the screen, the viewport from the bottom. On a screen
    // 720 high, position 100 and size 200 give 720 - 100 - 200 = 420.
    layer->camera->GetViewport() = CViewport{position.x, mScreenSize.y - position.y - size.y, size.x, size.y};
    layer->camera->UpdateFrustum();
    ApplicationUtils::EmitMessage(0, Messages::ViewportUpdateMessage{name});
}

void RenderMng::ApplyZoom(const StringId& name, float zoom)
{
    RenderLayer* layer = FindLayer(name);
    if (layer == nullptr || !layer->camera)
    {
        return;
    }
    const float w = static_cast<float>(mGameSize.x);
    const float h = static_cast<float>(mGameSize.y);
    // The margin cut off at each side. With a width of 1000 and a zoom of 2 it is 1000 * 0.5 * 0.5
    // = 250, so 250 to 750 stays visible. A zoom of 1 cuts nothing, and one between 0 and 1 gives
    // a negative margin that shows more than the game area.
    const float mx = w * (1.0f - 1.0f / zoom) * 0.5f;
    // Scaling by h / w keeps the proportions: a height of 600 gives 0.6 * 250 = 150. The test
    // avoids dividing by a zero width.
    const float my = w != 0.0f ? (h / w) * mx : 0.0f;
    layer->projection.SetOrtho(mx, w - mx, h - my, my, -1000.0f, 1000.0f);
    layer->projection.SetRotation(0.0f);
    layer->contentSize = mGameSize;
    // Zooming works on the full screen, so it replaces a viewport given through SetViewport.
    layer->camera->GetViewport() = CViewport{0, 0, mScreenSize.x, mScreenSize.y};
    ApplyProjection(*layer);
    layer->camera->UpdateFrustum();
}

void RenderMng::DoUpdate(const CTimer& timer)
{
    ComponentManager::DoUpdate(timer);
    if (mAnimations != nullptr)
    {
        mAnimations->CheckAllEvents();
        // The instances of destroyed renderables go now: the engine advances the instances itself
        // and never runs the system's own Update, which would free them. Only here, with no
        // triggered event left, may the cleanup renumber the instances that events refer to.
        mAnimations->PerformCleanup();
    }
    const auto step = [this](RenderLayer& layer)
    {
        if (mAnimations != nullptr)
        {
            // The animated values must be in the tree before Update works through it, or the frame
            // would show those of the frame before.
            mAnimations->Apply(layer.root.get());
        }
        layer.root->Update(false);
    };
    if (mDefaultLayer)
    {
        step(*mDefaultLayer);
    }
    for (const SharedPtr<RenderLayer>& layer : mLayers)
    {
        step(*layer);
    }
    if (mParticleSystem != nullptr)
    {
        mParticleSystem->Update(timer);
    }
    // Must follow the particle update, which is where effects run out and leave their holders
    // empty.
    ReclaimWorldHolders();
    mSceneTime += timer.delta;
}

void RenderMng::ReclaimWorldHolders()
{
    // A dead effect takes its scene object out of the holder, so an empty holder has nothing left.
    for (std::size_t i = 0; i < mWorldHolders.size();)
    {
        if (mWorldHolders[i]->GetChildren().IsEmpty())
        {
            // The holder leaves its parent before the erase frees it.
            mWorldHolders[i]->RemoveFromParent();
            // The erase moves the next holder into slot i, so the index must stay where it is or
            // that holder would be skipped.
            mWorldHolders.erase(mWorldHolders.begin() + static_cast<std::ptrdiff_t>(i));
        }
        else
        {
            ++i;
        }
    }
}

void RenderMng::RenderLayers(CSceneStats* stats)
{
    // Needs the scene and the default layer, which Render checks beforehand. The default layer is
    // drawn even when it is empty, because its camera does the clearing.
    mScene->RenderTree(mDefaultLayer->root.get(), mRenderer, 1.0f, mDefaultLayer->camera.get(), false, stats);
    for (const SharedPtr<RenderLayer>& layer : mLayers)
    {
        if (layer->root->GetChildren().IsEmpty())
        {
            continue;
        }
        mScene->RenderTree(layer->root.get(), mRenderer, mSceneTime, layer->camera.get(), false, stats);
    }
}

void RenderMng::Render()
{
    // Resetting first means that an early return or an unchanged frame leaves zero counts, not
    // those of an older frame.
    mStats = CSceneStats();
    if (mScene == nullptr || !mDefaultLayer)
    {
        return;
    }
    // The frame is drawn where it differs from the one before, which the frame buffer still holds:
    // the layers go to the renderer once to be compared, then again to draw. A post-render hook
    // draws on top of every frame, so with one the frames are drawn whole.
    EFrameChange change = EFrameChange::Whole;
    // BeginFrameCheck stands last so that a check is started only when all other conditions hold;
    // once started, it has to be closed by EndFrameCheck.
    if (mRenderer != nullptr && mPostRenderHook == nullptr && mPartialFrames && mRenderer->BeginFrameCheck())
    {
        // The comparing pass counts into a throwaway object, otherwise a drawn frame would be
        // counted twice in mStats.
        CSceneStats checked;
        RenderLayers(&checked);
        change = mRenderer->EndFrameCheck();
    }
    // The enum value serves as the index, so the array needs a slot for each kind of change.
    ++mFrameCounts[static_cast<int>(change)];
    if (change != EFrameChange::None)
    {
        RenderLayers(&mStats);
    }
    if (mRenderer != nullptr)
    {
        // Ends the frame even when nothing was drawn.
        mRenderer->EndFrame();
    }
    if (mPostRenderHook != nullptr)
    {
        mPostRenderHook(mRenderer, &mStats);
    }
}

void RenderMng::RenderToTexture(const std::vector<CSceneObject*>& roots, CSceneCamera* camera)
{
    if (mScene == nullptr)
    {
        return;
    }
    {
        // This root lives only for the inner block and gathers the trees under one object, as
        // RenderTree takes a single root.
        CSceneObject temporary;
        for (CSceneObject* root : roots)
        {
            if (root != nullptr)
            {
                // These trees need not belong to a layer, so DoUpdate may not have updated them.
                root->Update(false);
                temporary.AddSceneObject(root);
            }
        }
        mScene->RenderTree(&temporary, mRenderer, 0.0f, camera, false, nullptr);
        // The trees must not move to a parent when the temporary root goes.
        while (!temporary.GetChildren().IsEmpty())
        {
            // Each removal shortens the list, so index 0 is always the next tree. Afterwards the
            // roots have no parent.
            temporary.GetChildren()[0]->RemoveFromParent();
        }
    }
}

void RenderMng::InvalidateRendererCache()
{
    if (mRenderer != nullptr)
    {
        mRenderer->InvalidateCache();
    }
}

void RenderMng::ToggleRenderDebugPivots()
{
    if (mScene != nullptr)
    {
        mScene->SetDebugPivots(!mScene->GetDebugPivots());
    }
}

void RenderMng::ToggleRenderDebugBoxes()
{
    if (mScene != nullptr)
    {
        mScene->SetDebugBoundingBoxes(!mScene->GetDebugBoundingBoxes());
    }
}

void RenderMng::ToggleRenderOverdraw()
{
    if (mScene == nullptr)
    {
        return;
    }
    // Acts as a switch: whatever override material is set gets removed, and only when there is
    // none is the overdraw material put in.
    if (mScene->GetOverrideMaterial() != nullptr)
    {
        mScene->SetOverrideMaterial(nullptr);
    }
    else if (Application::ms_pInstance != nullptr)
    {
        mScene->SetOverrideMaterial(Application::ms_pInstance->GetOverdrawMaterial());
    }
}

void RenderMng::ReloadParticleEffects()
{
    if (mParticleEffects != nullptr)
    {
        mParticleEffects->ReloadParticleEffects();
    }
}

void RenderMng::DumpSceneGraphToFile()
{
    std::string text;
    const auto dump = [&text](const RenderLayer& layer)
    {
        text += "Graph of layer: UNKNOWN_STRING_ID\n";
        DumpTree(layer.root.get(), 0, text);
        text += "\n\n";
    };
    if (mDefaultLayer)
    {
        dump(*mDefaultLayer);
    }
    for (const SharedPtr<RenderLayer>& layer : mLayers)
    {
        dump(*layer);
    }
    CFile file("scenegraph.txt", CFile::EFileMode_Write);
    // A short write counts as a failure just like a file that does not open.
    if (!file.IsOpen() || file.Write(text.data(), static_cast<unsigned int>(text.size())) != text.size())
    {
        ZV_LOG_WARNING("render", "scenegraph.txt could not be written");
    }
}

Engine::Common::WeakPtr<CSceneCamera> RenderMng::GetCamera(const StringId& name) const
{
    const RenderLayer* layer = FindLayer(name);
    // The weak pointer does not keep the layer alive. It is empty for an unknown name and expires
    // when the layer is destroyed, for example when Init replaces the default layer.
    return layer != nullptr ? Engine::Common::WeakPtr<CSceneCamera>(layer->camera)
                            : Engine::Common::WeakPtr<CSceneCamera>();
}

Engine::Common::WeakPtr<CSceneObject> RenderMng::GetRoot(const StringId& name) const
{
    const RenderLayer* layer = FindLayer(name);
    // Weak for the same reason as the camera, so callers lock it each time they use it.
    return layer != nullptr ? Engine::Common::WeakPtr<CSceneObject>(layer->root)
                            : Engine::Common::WeakPtr<CSceneObject>();
}

int RenderMng::GetViewportLayerDepth(const StringId& name) const
{
    if (name == kDefaultLayerName)
    {
        return 0;
    }
    for (std::size_t i = 0; i < mLayers.size(); ++i)
    {
        if (mLayers[i]->name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void RenderMng::SetCameraTranslation(const StringId& name, const Math::CVector3f& translation)
{
    RenderLayer* layer = FindLayer(name);
    if (layer == nullptr)
    {
        return;
    }
    layer->camera->GetTransformation().SetTranslation(translation);
    // The frustum depends on where the camera stands and has to follow the new translation.
    layer->camera->UpdateFrustum();
}

Math::CVector3f RenderMng::GetCameraTranslation(const StringId& name) const
{
    RenderLayer* layer = FindLayer(name);
    if (layer == nullptr)
    {
        return Math::CVector3f(0.0f, 0.0f, 0.0f);
    }
    layer->camera->GetTransformation().SetDirty(true);
    return layer->camera->GetTransformation().GetTranslation();
}

Math::CVector2i RenderMng::GetProjectionSize(const StringId& name) const
{
    const RenderLayer* layer = FindLayer(name);
    if (layer == nullptr || !layer->camera)
    {
        // One by one instead of zero lets callers divide by the size.
        return Math::CVector2i(1, 1);
    }
    const Math::CMatrix4f& m = layer->camera->GetProjectionMatrix();
    // Reads the visible size back from the matrix, where an orthographic projection holds 2 /
    // width and, with y downwards, -2 / height. A width of 800 is stored as 0.0025, and 2 / 0.0025
    // gives 800 again. Rounding matters because a plain cast would turn 799.99 into 799. After a
    // zoom this is the zoomed area, not the game size.
    return Math::CVector2i(static_cast<int>(std::lround(2.0f / m[0])), static_cast<int>(std::lround(-2.0f / m[5])));
}

ScreenRect RenderMng::GetViewportRect(const StringId& name) const
{
    const RenderLayer* layer = FindLayer(name);
    if (layer == nullptr || !layer->camera)
    {
        return ScreenRect{};
    }
    const CViewport& v = layer->camera->GetViewport();
    const float hs = static_cast<float>(mScreenSize.y);
    // Undoes the flip made in SetViewport: on a screen 720 high, a viewport at 420 with height 200
    // gives a top of 720 - 620 = 100 and a bottom of 720 - 420 = 300.
    return ScreenRect{static_cast<float>(v.mX), hs - static_cast<float>(v.mY + v.mHeight),
                      static_cast<float>(v.mX + v.mWidth), hs - static_cast<float>(v.mY)};
}

CAABB3D RenderMng::GetViewportContentBox(const StringId& name) const
{
    const RenderLayer* layer = FindLayer(name);
    const CAABB3D zero(Math::CVector3f(0.0f, 0.0f, 0.0f), Math::CVector3f(0.0f, 0.0f, 0.0f));
    if (layer == nullptr)
    {
        return zero;
    }
    const CAABB3D box = CSceneObjectUtil::GetWorldBoundRecursive(layer->root.get());
    // A tree without any bounds comes back as an inside-out box, with the largest float as
    // minimum. It is turned into a zero box so that GetViewportContentSize yields zero and not a
    // huge negative size.
    return box.min.x == FLT_MAX && box.max.x == -FLT_MAX ? zero : box;
}

Math::CVector3f RenderMng::GetViewportContentSize(const StringId& name) const
{
    const CAABB3D box = GetViewportContentBox(name);
    return Math::CVector3f(box.max.x - box.min.x, box.max.y - box.min.y, box.max.z - box.min.z);
}

Math::CMatrix4f RenderMng::ViewProjection(const RenderLayer& layer) const
{
    // Works on a copy, so the camera's own view matrix stays as it is. View comes before
    // projection, and the conversions below read the translation from elements 12 to 14.
    Math::CMatrix4f m = layer.camera->GetViewMatrix();
    m *= layer.camera->GetProjectionMatrix();
    return m;
}

Math::CVector2i RenderMng::WorldToScreen(const Math::CVector3f& p, const StringId& name) const
{
    const RenderLayer* layer = FindLayer(name);
    if (layer == nullptr)
    {
        return Math::CVector2i(0, 0);
    }
    const Math::CMatrix4f m = ViewProjection(*layer);
    // The layers use orthographic projections, so no division by w is needed and the depth is not
    // computed.
    const float cx = p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12];
    const float cy = p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13];
    const ScreenRect r = GetViewportRect(name);
    // Maps -1 to 1 onto the viewport, with y flipped because screen rows count downwards. In a
    // viewport from 100 to 500 across and 100 to 300 down, cx = 0 gives 100 + 400 * 0.5 = 300 and
    // cy = 0.5 gives 100 + 200 * 0.25 = 150. The casts drop the fraction.
    return Math::CVector2i(static_cast<int>(r.left + (r.right - r.left) * (cx + 1.0f) * 0.5f),
                           static_cast<int>(r.top + (r.bottom - r.top) * (1.0f - cy) * 0.5f));
}

Math::CVector3f RenderMng::ScreenToWorld(const Math::CVector2i& s, const StringId& name) const
{
    const RenderLayer* layer = FindLayer(name);
    if (layer == nullptr)
    {
        return Math::CVector3f(0.0f, 0.0f, 0.0f);
    }
    const ScreenRect r = GetViewportRect(name);
    float width = r.right - r.left;
    float height = r.bottom - r.top;
    // A viewport without extent counts as one pixel, which avoids a division by zero.
    width = width == 0.0f ? 1.0f : width;
    height = height == 0.0f ? 1.0f : height;
    // The reverse of WorldToScreen: with the same viewport, x = 300 gives 200 / 400 * 2 - 1 = 0,
    // and y = 150 gives -(50 / 200 * 2 - 1) = 0.5.
    const float nx = (static_cast<float>(s.x) - r.left) / width * 2.0f - 1.0f;
    const float ny = -((static_cast<float>(s.y) - r.top) / height * 2.0f - 1.0f);
    Math::CMatrix4f i = ViewProjection(*layer);
    i.Invert();
    // A screen point has no depth, so a fixed -0.5 is put in before the inverse matrix is applied.
    // The z returned follows from that value and not from any object under the point.
    return Math::CVector3f(nx * i[0] + ny * i[4] - 0.5f * i[8] + i[12], nx * i[1] + ny * i[5] - 0.5f * i[9] + i[13],
                           nx * i[2] + ny * i[6] - 0.5f * i[10] + i[14]);
}

CParticleEffectHandle RenderMng::CreateParticleEffect(const StringId& effect, const Math::CVector2f& position,
                                                      CSceneObject* object, CSceneResources* resources, float depth,
                                                      int extra)
{
    if (object == nullptr || mParticleEffects == nullptr)
    {
        return CParticleEffectHandle();
    }
    CSceneObject* holder = nullptr;
    // Effects on the same object share one holder; only direct children are searched for it.
    for (CSceneObject* child : object->GetChildren())
    {
        if (child->GetName() == CStringId(kParticleHolderId))
        {
            holder = child;
            break;
        }
    }
    if (holder == nullptr)
    {
        if (resources == nullptr)
        {
            return CParticleEffectHandle(); // nobody would own the holder
        }
        // The resources take ownership of the new holder, while the object is just its parent in
        // the tree.
        holder = resources->AddSceneObject(MakeHolder(object));
    }
    return mParticleEffects->CreateParticleEffect(effect, position, holder, depth, extra);
}

CParticleEffectHandle RenderMng::CreateParticleEffect(const StringId& effect, const Math::CVector2f& position,
                                                      const SharedPtr<IRenderObject>& object, float depth, int extra)
{
    // An empty pointer and a render object of another kind both give null here, and so an empty
    // handle.
    const ZVWRenderObject* renderObject = dynamic_cast<const ZVWRenderObject*>(object.get());
    if (renderObject == nullptr)
    {
        return CParticleEffectHandle();
    }
    // The lock keeps the resources alive during the call. If they are already gone, null is passed
    // on and the effect can start only where a holder already exists.
    const SharedPtr<CSceneResources> resources = renderObject->GetResources().lock();
    return CreateParticleEffect(effect, position, renderObject->GetSceneObject(), resources.get(), depth, extra);
}

CParticleEffectHandle RenderMng::CreateParticleEffectWorld(const StringId& effect, const Math::CVector2f& position,
                                                           const StringId& viewport, float depth, int extra)
{
    RenderLayer* layer = FindLayer(viewport);
    if (layer == nullptr || mParticleEffects == nullptr)
    {
        return CParticleEffectHandle();
    }
    // Each world effect gets a holder of its own, so that ReclaimWorldHolders can free it as soon
    // as that one effect ends.
    std::unique_ptr<CSceneObject> holder(MakeHolder(layer->root.get()));
    CParticleEffectHandle handle = mParticleEffects->CreateParticleEffect(effect, position, holder.get(), depth, extra);
    // A started effect has put its scene object into the holder by now, so an empty holder means
    // that none was started.
    if (holder->GetChildren().IsEmpty())
    {
        holder->RemoveFromParent(); // no effect of that name: nothing to hold
        return handle;
    }
    // From here the holder lives until ReclaimWorldHolders finds it empty or the manager is
    // destroyed.
    mWorldHolders.push_back(std::move(holder));
    return handle;
}
} // namespace Engine::Framework::ZelvaneWrapper
