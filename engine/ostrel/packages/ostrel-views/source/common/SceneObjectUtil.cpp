/*
 * Prepares scene objects for the views and runs their small behaviours. Marker classes on the
 * objects steer much of it: recursive walks turn them into buttons, centre them or put a frame
 * round them, and the frames carry a class that keeps their own meshes out of later measurements.
 * Button behaviours recolour or swap pictures on touch, while the error banner is a state machine
 * whose slides are started by requests and finished by Update. The avatar code builds a sprite
 * from a downloaded picture on first use and afterwards changes that same sprite in place.
 */
#include "Ostrel/SceneObjectUtil.h"

#include "Ostrel/Names.h"
#include "Ostrel/SocialAdapter.h"
#include "Ostrel/Systems.h"
#include "Ostrel/TopBar.h"

#include "core/CAABB3D.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CPanelFactory.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimation.h"
#include "core/CSceneObjectAnimationSystem.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneObjectLayouts.h"
#include "core/CSceneObjectTextUtil.h"
#include "core/CSceneObjectUtil.h"
#include "core/CSceneResources.h"
#include "core/CShaders.h"
#include "core/CSpriteFactory.h"
#include "core/CSpriteSceneObjectFactory.h"
#include "core/CTextureManager.h"
#include "core/CTextureResource.h"
#include "core/CVertexBuffer.h"
#include "core/Log.h"
#include "core/MeshUtil.h"

#include <algorithm>

namespace Gui
{
namespace
{
// Walks the whole tree below the object and does not stop at a button, so a button nested inside
// another gets an entry of its own. The object must not be null; AddButtons checks that once for
// the root.
void AddButtonsOf(CButtons& buttons, CSceneObject* object)
{
    if (object->HasClass(Ostrel::SceneObjectClasses::Button))
    {
        CButton* button = buttons.AddButton();
        button->SetName(object->GetName());
        button->SetSceneObject(object);
        button->AddBehavior(new CButtonBehaviorColor(CColorf(1.0f, 1.0f, 1.0f, 1.0f), CColorf(1.2f, 1.2f, 1.2f, 1.0f),
                                                     CColorf(0.5f, 0.5f, 0.5f, 1.0f)));
        button->AddBehavior(new CButtonBehaviorAnimate(Ostrel::AnimationNames::OnPress, Ostrel::AnimationNames::OnRelease));
    }
    for (CSceneObject* child : object->GetChildren())
    {
        AddButtonsOf(buttons, child);
    }
}
} // namespace

void CButtonUtils::AddButtons(CButtons& buttons, CSceneObject* object)
{
    if (object != nullptr)
    {
        AddButtonsOf(buttons, object);
    }
}
} // namespace Gui

namespace Ostrel
{
void ShowSceneObject(CSceneObject* object, bool shown)
{
    if (object != nullptr)
    {
        // Showing sets Inherit rather than forcing the object visible, so the state of its parents
        // still counts.
        object->SetVisibility(shown ? CSceneObject::EVisibility_Inherit : CSceneObject::EVisibility_Never);
    }
}

// A null object gives a null result, so a lookup can follow one that failed; the error banner's
// constructor relies on this when it has no banner.
CSceneObject* FindSceneObject(CSceneObject* object, const CStringId& name)
{
    return object != nullptr ? object->Find(name) : nullptr;
}

namespace
{
// The transformation animations are applied onto when the object has them, else its own.
CTransformation& BaseTransformation(CSceneObject* object)
{
    CSceneObjectAnimations* animations = object->GetComponent<CSceneObjectAnimations>();
    return animations != nullptr ? animations->GetBaseTransformation() : object->GetOwnTransformation();
}

// Merges the object's own mesh into the box, leaving its children to the caller. With first set,
// the mesh bound replaces the box instead of widening it. An object that is switched off, or has
// no mesh or an empty one, leaves the box untouched even when first is set.
void AddMeshBound(CSceneObject* object, CAABB3D& box, bool first, bool ownMatrix)
{
    const CAABB3D* meshBox = object->GetMesh() != nullptr ? object->GetMesh()->GetBoundingBox() : nullptr;
    if (object->GetVisibility() == CSceneObject::EVisibility_Never || meshBox == nullptr || meshBox->IsEmpty())
    {
        return;
    }
    CAABB3D moved = *meshBox;
    // Without the matrix the bound stays in the object's own space; with it, the bound is moved
    // into the space of the object's parent.
    if (ownMatrix)
    {
        Math::CMatrix4f matrix;
        BaseTransformation(object).GetMatrix(matrix);
        moved.Transform(matrix);
    }
    if (first)
    {
        box = moved;
    }
    else
    {
        box.AddBox(moved);
    }
}

// The bound of the object's content in its own space: its mesh as it is, its children by their
// own matrices.
CAABB3D OwnSpaceBound(CSceneObject* object)
{
    CAABB3D box;
    if (!object->HasClass(SceneObjectClasses::ExcludeFromCenterBoundingBox))
    {
        AddMeshBound(object, box, true, false);
    }
    for (CSceneObject* child : object->GetChildren())
    {
        COstrelSceneObjectUtil::GetLocalBound(child, box, false);
    }
    return box;
}
} // namespace

// ---- Layouts ----

void CLayoutUtils::ApplyLayouts(const Math::CVector2i& size, CSceneObject* root, CSceneObjectLayouts* layouts,
                                bool profileCardLayout)
{
    if (root == nullptr || layouts == nullptr)
    {
        return;
    }
    CVector<CStringId> names;
    // The comparison is strict: 1280 by 720 is landscape, while a square 800 by 800 counts as
    // portrait.
    names.PushBack(size.x > size.y ? SceneObjectLayout::Landscape : SceneObjectLayout::Portrait);
    names.PushBack(profileCardLayout ? SceneObjectLayout::ProfileCardEnabled : SceneObjectLayout::ProfileCardDisabled);
    names.PushBack(SceneObjectLayout::Default);
    layouts->ApplyLayouts(root, Math::CVector2f(static_cast<float>(size.x), static_cast<float>(size.y)), names);
}

// ---- Bounds, centring, frames and colours ----

void COstrelSceneObjectUtil::GetLocalBound(CSceneObject* object, CAABB3D& box, bool first)
{
    if (object == nullptr)
    {
        return;
    }
    // The class leaves out the object's own mesh and nothing more; its children are still measured
    // below.
    if (!object->HasClass(SceneObjectClasses::ExcludeFromCenterBoundingBox))
    {
        AddMeshBound(object, box, first, true);
    }
    for (CSceneObject* child : object->GetChildren())
    {
        GetLocalBound(child, box, false);
    }
}

void COstrelSceneObjectUtil::CenterObjects(CSceneObject* object, bool recursive)
{
    if (object == nullptr)
    {
        return;
    }
    // Children are centred before their parent, because moving them changes the bound the parent
    // is measured by.
    if (recursive)
    {
        for (CSceneObject* child : object->GetChildren())
        {
            CenterObjects(child, true);
        }
    }
    const bool horizontal = object->HasClass(SceneObjectClasses::CenterHorizontally);
    const bool vertical = object->HasClass(SceneObjectClasses::CenterVertically);
    // Objects without either class keep their position and skip the cost of measuring; their
    // children have already been handled above.
    if (!horizontal && !vertical)
    {
        return;
    }
    object->Update(false);
    CAABB3D box;
    GetLocalBound(object, box, true);
    if (box.IsEmpty())
    {
        return;
    }
    CTransformation& transformation = BaseTransformation(object);
    Math::CVector3f position = transformation.GetTranslation();
    if (horizontal)
    {
        position.x = -(box.min.x + (box.max.x - box.min.x) / 2.0f);
    }
    if (vertical)
    {
        position.y = -(box.min.y + (box.max.y - box.min.y) / 2.0f);
    }
    transformation.SetTranslation(position);
    object->MarkChanged();
}

void COstrelSceneObjectUtil::BorderObjects(CSceneObject* object, bool recursive, SSystems* systems,
                                           CSceneResources* resources)
{
    if (object == nullptr)
    {
        return;
    }
    // The walk comes before the class check, so that marked objects are found even beneath
    // unmarked ones.
    if (recursive)
    {
        // The frame added below is a child of its own; walk a copy of the list as it was.
        const CVector<CSceneObject*> children = object->GetChildren();
        for (CSceneObject* child : children)
        {
            BorderObjects(child, true, systems, resources);
        }
    }
    // This and the later early returns come before the old frame is removed, so a call that cannot
    // build a new frame leaves the existing one in place.
    if (!object->HasClass(SceneObjectClasses::LinkBorder) || systems == nullptr || systems->textureManager == nullptr ||
        resources == nullptr)
    {
        return;
    }
    // A frame from an earlier call is still attached while measuring, but its exclusion class
    // keeps its mesh out of the bound. Without that, each repeated call would measure the last
    // frame and grow the next one further.
    object->Update(false);
    // The frame becomes the object's child, so it is measured in the object's own space.
    const CAABB3D bound = OwnSpaceBound(object);
    // Written as a negated greater-than so that a NaN extent is refused along with a zero or
    // negative one. A flat object, such as one 100 wide and 0 high, gets no frame.
    if (bound.IsEmpty() || !(bound.max.x - bound.min.x > 0.0f) || !(bound.max.y - bound.min.y > 0.0f))
    {
        return;
    }
    const SP<CTexture> image = systems->textureManager->LoadTexture(kLinksFrameTexture);
    if (image.IsNull() || image->GetResource() == nullptr || image->GetResource()->IsPlaceholder())
    {
        ZV_LOG_WARNING("ostrel", "the link frame %s did not load", kLinksFrameTexture);
        return;
    }
    SPanelProperties panel;
    panel.texture = image;
    // The whole image: its own region when it lives in an atlas.
    panel.spriteData = image->GetSpriteTemplateData();
    // The copied sprite data keeps the picture's region in its texture, while the rectangle is
    // replaced by the bound grown on all four sides. Width therefore increases by twice
    // kBorderGrowX and height by twice kBorderGrowY.
    panel.spriteData.rectangle = {bound.min.x - kBorderGrowX, bound.min.y - kBorderGrowY, bound.max.x + kBorderGrowX,
                                  bound.max.y + kBorderGrowY};
    panel.spriteData.originalRectangle = panel.spriteData.rectangle;
    panel.insets = {kBorderSlice, kBorderSlice, kBorderSlice, kBorderSlice};
    // Vertex colours, so that the fades the frame shares with its object reach it.
    panel.vertexColors = true;
    CMesh* mesh = CPanelFactory::CreatePanel(panel);
    if (mesh == nullptr)
    {
        return;
    }
    MeshUtil::SetVertexColors(mesh, CColorf(1.0f, 1.0f, 1.0f, 1.0f));
    resources->AddMesh(mesh);

    CSceneObject* frame = CSceneObjectUtil::CreateSceneObjectWithMaterial(*resources);
    frame->AddClass(SceneObjectClasses::ExcludeFromCenterBoundingBox);
    frame->AddClass(SceneObjectClasses::LinkBorderImpl);
    frame->SetMesh(mesh);
    frame->SetLayerFlags(object->GetLayerFlags());
    if (CMaterial* material = frame->GetMaterial(0))
    {
        CMaterialTexture slot;
        slot.mTexture = image;
        slot.mTextureId = CStringId(kLinksFrameTexture);
        material->mTextures.PushBack(slot);
        material->mShaderProgram =
            systems->shaders != nullptr ? systems->shaders->GetShaderProgram(Resources::textureColorShader) : nullptr;
        CMaterialUtil::SetBlend(material, true, false);
    }
    const CSceneObjectAnimations* animations = object->GetComponent<CSceneObjectAnimations>();
    if (animations != nullptr && systems->animationSystem != nullptr)
    {
        // The frame is given the same named animations as its object, so that playing a name on
        // both moves or fades them together. Entries with an empty data id have nothing to look up
        // and are passed over.
        for (const CSceneObjectAnimation* animation : animations->GetAnimations())
        {
            if (animation->GetAnimationDataId() != CStringId())
            {
                systems->animationSystem->AddAnimationToObject(frame, animation->GetName(),
                                                               animation->GetAnimationDataId());
            }
        }
    }
    // The old frame goes before the new one is added, since both carry the same class and the
    // search could not tell them apart. The loop must stop right after the removal, which changes
    // the very list being walked.
    for (CSceneObject* child : object->GetChildren())
    {
        if (child->HasClass(SceneObjectClasses::LinkBorderImpl))
        {
            child->RemoveFromParent();
            break;
        }
    }
    object->AddSceneObject(frame);
}

void COstrelSceneObjectUtil::ColorSceneObject(CSceneObject* object, const CColorf& colour)
{
    if (object == nullptr)
    {
        return;
    }
    CMesh* mesh = object->GetMesh();
    // A mesh that carries vertex colours is painted through them and its material is left alone;
    // the material colour is the fallback for objects without such a buffer, or without a mesh.
    // Using one or the other keeps the tint from being applied twice.
    if (mesh != nullptr && mesh->GetVertexBuffer(CMeshData::mColorsBufferName) != nullptr)
    {
        MeshUtil::SetVertexColors(mesh, colour);
    }
    else if (object->GetMaterial(0) != nullptr)
    {
        if (CMaterial* material = object->GetMaterialToChange(0))
        {
            material->mColor = colour;
        }
    }
    for (CSceneObject* child : object->GetChildren())
    {
        ColorSceneObject(child, colour);
    }
}

// ---- Printing ----

void COstrelTextUtil::PrintRaw(CSceneObject* object, const char* text)
{
    if (object == nullptr)
    {
        return;
    }
    CSceneObjectTextUtil::PrintRaw(object, text);
    // New text changes the size of the object and so the bounds of everything above it. Each
    // ancestor is centred again from the inside out, without recursion, because the siblings along
    // the way have not changed.
    for (CSceneObject* node = object; node != nullptr; node = node->GetParent())
    {
        COstrelSceneObjectUtil::CenterObjects(node, false);
    }
}

// ---- Button behaviours ----

namespace
{
// Children first, then the object; objects without a mesh are entered only when they are buttons.
void SetButtonVertexColors(CSceneObject* object, const CColorf& colour, bool top)
{
    if (object == nullptr)
    {
        return;
    }
    // Stopping here also cuts off everything below: a mesh under a plain group without a mesh
    // keeps its colour. The top object is let through even when it has neither a mesh nor the
    // button class.
    if (object->GetMesh() == nullptr && !top && !object->HasClass(SceneObjectClasses::Button))
    {
        return;
    }
    for (CSceneObject* child : object->GetChildren())
    {
        SetButtonVertexColors(child, colour, false);
    }
    if (object->GetMesh() != nullptr)
    {
        MeshUtil::SetVertexColors(object->GetMesh(), colour);
    }
}

bool IsPressedResult(Gui::CButton::ETouchResult result)
{
    // Sliding back onto the button counts as a press, and sliding off it as a release, so the look
    // follows the finger while it is held down.
    return result == Gui::CButton::ETouchResult_Pressed || result == Gui::CButton::ETouchResult_Entered;
}

bool IsReleasedResult(Gui::CButton::ETouchResult result)
{
    return result == Gui::CButton::ETouchResult_ReleasedInside || result == Gui::CButton::ETouchResult_Left;
}
} // namespace

void CButtonBehaviorVertexColor::OnTouch(Gui::CButton* button, const Math::CVector2f&, Gui::CButton::ETouchResult result)
{
    if (IsPressedResult(result))
    {
        SetButtonVertexColors(button->GetSceneObject(), mPressed, true);
    }
    else if (IsReleasedResult(result))
    {
        SetButtonVertexColors(button->GetSceneObject(), mNormal, true);
    }
}

void CButtonBehaviorVertexColor::OnEnabledChanged(Gui::CButton* button, bool enabled)
{
    SetButtonVertexColors(button->GetSceneObject(), enabled ? mNormal : mDisabled, true);
}

void CButtonBehaviorVertexColor::OnReset(Gui::CButton* button)
{
    // A disabled button is left alone, or the reset would paint the normal colour over the
    // disabled one set by OnEnabledChanged.
    if (button->GetLogic().IsEnabled())
    {
        SetButtonVertexColors(button->GetSceneObject(), mNormal, true);
    }
}

void CButtonBehaviorImageSwap::Show(bool down)
{
    // Both pictures are required: with one missing, a swap would hide the other and leave the
    // button blank in one of its states.
    if (mUp == nullptr || mDown == nullptr)
    {
        return;
    }
    ShowSceneObject(mUp, !down);
    ShowSceneObject(mDown, down);
}

void CButtonBehaviorImageSwap::OnTouch(Gui::CButton*, const Math::CVector2f&, Gui::CButton::ETouchResult result)
{
    if (IsPressedResult(result))
    {
        Show(true);
    }
    else if (IsReleasedResult(result))
    {
        Show(false);
    }
}

void CButtonBehaviorImageSwap::OnReset(Gui::CButton* button)
{
    if (button->GetLogic().IsEnabled())
    {
        Show(false);
    }
}

// ---- Error banner ----

COstrelErrorDisplay::COstrelErrorDisplay(CSceneObject* banner, SSystems* systems, COstrelTopBar* topBar)
    : mBanner(banner), mTextObject(FindSceneObject(banner, SceneObjectNames::ErrorDisplayText)), mSystems(systems),
      mTopBar(topBar)
{
    // The banner starts hidden, and SlideDown makes it visible again before its animation plays.
    ShowSceneObject(mBanner, false);
}

void COstrelErrorDisplay::SlideDown()
{
    ShowSceneObject(mBanner, true);
    mState = EState_SlidingDown;
    if (mBanner != nullptr)
    {
        CSceneObjectAnimations::PlayForChildren(mBanner, AnimationNames::OnErrorDisplaySlideDown, 0.0f);
    }
    if (mTopBar != nullptr)
    {
        mTopBar->MoveUpBottomLine();
    }
}

void COstrelErrorDisplay::SlideUp()
{
    // The banner stays visible while it slides away; Update hides it once the animation has ended.
    mState = EState_SlidingUp;
    if (mBanner != nullptr)
    {
        CSceneObjectAnimations::PlayForChildren(mBanner, AnimationNames::OnErrorDisplaySlideUp, 0.0f);
    }
    if (mTopBar != nullptr)
    {
        mTopBar->MoveDownBottomLine();
    }
}

void COstrelErrorDisplay::ShowErrorMessage(const CStringId& textKey)
{
    if (mTextObject != nullptr && mSystems != nullptr && mSystems->localization != nullptr)
    {
        CSceneObjectTextUtil::Print(mSystems->localization, mTextObject, textKey, CVector<const CLocalizationParameter*>());
    }
    switch (mState)
    {
    // A slide already running is not interrupted. The request is noted, and Update starts the
    // slide down when the banner has gone, by which time the new text is already printed.
    case EState_SlidingUp:
        mQueued = EQueued_Show;
        break;
    case EState_Hidden:
        SlideDown();
        break;
    default:
        // A hide asked for while the banner slides in is overtaken by this newer text.
        mQueued = EQueued_Nothing;
        break;
    }
}

void COstrelErrorDisplay::HideErrorMessage()
{
    // A hide during the slide down is held back until the banner is fully shown, so Update begins
    // the slide up from rest.
    if (mState == EState_SlidingDown)
    {
        mQueued = EQueued_Hide;
    }
    else if (mState == EState_Shown)
    {
        mQueued = EQueued_Nothing;
        SlideUp();
    }
}

void COstrelErrorDisplay::Update()
{
    if (mBanner == nullptr)
    {
        return;
    }
    // The end of a slide is found by polling the animation, so the state advances solely when
    // Update is called.
    if (mState == EState_SlidingUp &&
        !CSceneObjectAnimations::IsPlayingForChildren(mBanner, AnimationNames::OnErrorDisplaySlideUp))
    {
        mState = EState_Hidden;
        ShowSceneObject(mBanner, false);
    }
    else if (mState == EState_SlidingDown &&
             !CSceneObjectAnimations::IsPlayingForChildren(mBanner, AnimationNames::OnErrorDisplaySlideDown))
    {
        mState = EState_Shown;
    }
    // Requests are taken up at rest, in the same call that ended the slide. A show queued while
    // sliding up thus goes from sliding up to hidden to sliding down within one Update, and
    // SlideDown undoes the hiding done just above.
    if (mState == EState_Hidden || mState == EState_Shown)
    {
        if (mQueued == EQueued_Show && mState == EState_Hidden)
        {
            SlideDown();
        }
        else if (mQueued == EQueued_Hide && mState == EState_Shown)
        {
            SlideUp();
        }
        // Cleared whether or not the request matched the state, so that it is carried out at most
        // once and a stale one cannot fire after a later slide.
        mQueued = EQueued_Nothing;
    }
}

// ---- Avatar sprites ----

void COstrelSceneObjectUtil::SetMaskCoordinates(CMesh* mesh)
{
    static const CStringId kMaskUvs("MaskUVs");
    const CVertexBuffer* positions = mesh != nullptr ? mesh->GetVertexBuffer(CMeshData::mPositionsBufferName) : nullptr;
    if (positions == nullptr || positions->GetFloatData() == nullptr || positions->GetNumComponents() < 2)
    {
        return;
    }
    // An existing mask buffer is reused, so calling this again after the sprite has changed
    // rewrites the coordinates instead of adding a second buffer.
    CVertexBuffer* mask = mesh->GetVertexBuffer(kMaskUvs);
    if (mask == nullptr)
    {
        mask = mesh->AddVertexBuffer(kMaskUvs, CVertexBuffer::EDataType_Float, CVertexBuffer::EContentType_Data, 2,
                                     false);
    }
    const int count = positions->GetVertexCount();
    // A reused buffer may be shorter than the positions, and writing one entry per vertex would
    // then run past its end. The count check also protects the read of the first vertex below.
    if (mask == nullptr || mask->GetFloatData() == nullptr || mask->GetVertexCount() < count || count == 0)
    {
        return;
    }
    const float* p = positions->GetFloatData();
    const int stride = positions->GetNumComponents();
    float minX = p[0], maxX = p[0], minY = p[1], maxY = p[1];
    for (int v = 1; v < count; ++v)
    {
        minX = std::min(minX, p[v * stride]);
        maxX = std::max(maxX, p[v * stride]);
        minY = std::min(minY, p[v * stride + 1]);
        maxY = std::max(maxY, p[v * stride + 1]);
    }
    // A mesh with no width or no height would cause a division by zero further down.
    if (!(maxX > minX) || !(maxY > minY))
    {
        return;
    }
    float* out = mask->GetFloatData();
    const int maskStride = mask->GetNumComponents();
    // Stretches the positions to the range 0 to 1 on each axis, whatever the mesh's size or
    // origin: with x running from -20 to 60, a vertex at 20 gets (20 + 20) / 80 = 0.5. Both
    // buffers are stepped by their own component count, as positions may hold more than two.
    for (int v = 0; v < count; ++v)
    {
        out[v * maskStride] = (p[v * stride] - minX) / (maxX - minX);
        out[v * maskStride + 1] = (p[v * stride + 1] - minY) / (maxY - minY);
    }
}

// Numbers the nine anchor points row by row: the remainder by 3 picks the column and the whole
// quotient the row, each step being half a side. For pivot 5 and a 100 by 60 picture that is
// column 2, row 1, giving (100, 30); pivot 4 is the middle. Numbers outside 0 to 8 give the
// origin.
Math::CVector2f CMenuComponentAvatarHelper::Pivot(int pivot, float width, float height)
{
    if (pivot < 0 || pivot > 8)
    {
        return Math::CVector2f(0.0f, 0.0f);
    }
    return Math::CVector2f(static_cast<float>(pivot % 3) * width / 2.0f, static_cast<float>(pivot / 3) * height / 2.0f);
}

void CMenuComponentAvatarHelper::CreateAvatarSprite(const char* url, SSystems* systems, CSceneResources* resources,
                                                    CSceneObject* parent, CSceneObject*& sprite, int pivot)
{
    if (url == nullptr || url[0] == '\0' || systems == nullptr || systems->socialAdapter == nullptr)
    {
        return;
    }
    const char* path = systems->socialAdapter->GetAvatarFilePath(url);
    if (path == nullptr)
    {
        // With no local file yet, the download is started and the sprite left as it is. The caller
        // has to call again later to get the picture.
        systems->socialAdapter->DownloadCustomAvatar(url);
        return;
    }
    CTextureManager* textures = systems->textureManager;
    if (textures == nullptr || !textures->DynamicAtlasExists(systems->sharedAvatarAtlas))
    {
        return;
    }
    CTextureManager::ELoadTextureResult result = CTextureManager::ELoadTextureResult_Failed;
    const SP<CTexture> texture = textures->LoadTextureToDynamicAtlas(path, systems->sharedAvatarAtlas, &result);
    if (texture.IsNull() || result != CTextureManager::ELoadTextureResult_Loaded)
    {
        ZV_LOG_WARNING("ostrel", "avatar image %s did not load (%d)", path, static_cast<int>(result));
        return;
    }
    const CSpriteTemplate sprite_template(texture, texture->GetSpriteTemplateData());
    const auto& rectangle = texture->GetSpriteTemplateData().rectangle;
    const float width = rectangle.max.x - rectangle.min.x;
    const float height = rectangle.max.y - rectangle.min.y;
    if (!(width > 0.0f) || !(height > 0.0f))
    {
        return;
    }
    // Each axis has its own scale, so the picture fills a square of kAvatarSize whatever its
    // proportions; one that is not square is stretched.
    const Math::CVector2f scale(kAvatarSize / width, kAvatarSize / height);
    const Math::CVector2f origin = Pivot(pivot, width, height);
    // The sprite pointer belongs to the caller and is passed by reference: null means create one,
    // anything else means update that object. An update keeps the sprite's parent, layer flags and
    // shader, and changes its mesh and texture.
    if (sprite != nullptr)
    {
        if (sprite->GetMesh() != nullptr)
        {
            CSpriteFactory::SetSprite(sprite->GetMesh(), sprite_template, scale, origin);
            // The mask coordinates are derived from the vertex positions, so they are worked out
            // again after the mesh has been given the new picture.
            COstrelSceneObjectUtil::SetMaskCoordinates(sprite->GetMesh());
            sprite->MarkChanged();
        }
        if (CMaterial* material = sprite->GetMaterialToChange(0))
        {
            if (material->mTextures.IsEmpty())
            {
                material->mTextures.PushBack(CMaterialTexture());
            }
            material->mTextures[0].mTexture = texture;
        }
        return;
    }
    // Needed just for creating a sprite, which is why an update above works without them.
    if (resources == nullptr || parent == nullptr)
    {
        return;
    }
    // With opaque white vertex colours: the views' shaders tint by the vertex colour, and a mesh
    // without colours would take the sprite material's transparent colour and draw nothing.
    sprite = CSpriteSceneObjectFactory::CreateSprite(*resources, sprite_template, scale, origin, true, false);
    if (sprite != nullptr)
    {
        sprite->SetLayerFlags(parent->GetLayerFlags());
        // The picture is cut round inside a gold ring of its own, so it takes the place of the
        // default picture, which no longer shows beneath it.
        if (CMaterial* material = sprite->GetMaterialToChange(0))
        {
            if (systems->shaders != nullptr)
            {
                material->mShaderProgram = systems->shaders->GetShaderProgram(Resources::ringedAvatarShader);
            }
        }
        COstrelSceneObjectUtil::SetMaskCoordinates(sprite->GetMesh());
        // Runs before the sprite is added, or it would hide the new sprite along with the other
        // children.
        for (CSceneObject* child : parent->GetChildren())
        {
            child->SetVisibility(CSceneObject::EVisibility_Never);
        }
        parent->AddSceneObject(sprite);
    }
}
} // namespace Ostrel
