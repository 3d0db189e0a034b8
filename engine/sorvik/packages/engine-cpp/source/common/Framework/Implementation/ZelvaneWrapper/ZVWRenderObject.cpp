/*
 * Wraps one scene node and offers its visibility, transformation, colours, materials, bounds,
 * text, animations and textures to the rest of the engine. Calls go straight to the node, and the
 * owner is told when animations, animated transformations or the layout change. Work on a whole
 * subtree is done by small recursive helpers that take a function object. Material setters share
 * OwnMaterial, and the ways of changing a texture meet in SetTextureInMaterialSlot. The node and
 * the owner are plain pointers that are checked before most uses and are not deleted here.
 */
#include "Framework/Implementation/ZelvaneWrapper/ZVWRenderObject.h"

#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CQuadFactory.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimation.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneObjectText.h"
#include "core/CSceneObjectUtil.h"
#include "core/CShaders.h"
#include "core/CSpriteFactory.h"
#include "core/CTransformation.h"
#include "core/CVertexBuffer.h"

#include <algorithm>

namespace Engine::Framework::ZelvaneWrapper
{
namespace
{
using Engine::Common::StringId;

const CStringId kColors("Colors");

// A null node gives null as well, so callers have a single result to test.
CSceneObjectAnimations* Animations(const CSceneObject* node)
{
    return node != nullptr ? node->GetComponent<CSceneObjectAnimations>() : nullptr;
}

// The "Colors" stream of the node's mesh data when it holds data.
CVertexBuffer* Colors(const CSceneObject* node)
{
    CMesh* mesh = node != nullptr ? node->GetMesh() : nullptr;
    CMeshData* data = mesh != nullptr ? mesh->GetMeshData().Get() : nullptr;
    CVertexBuffer* colors = data != nullptr ? data->GetVertexBuffer(kColors) : nullptr;
    return colors != nullptr && colors->GetFloatData() != nullptr ? colors : nullptr;
}

class FnHaveVertexColor : public ZVWRenderObject::FunctionObject<bool, CSceneObject*>
{
public:
    bool operator()(CSceneObject* node) override { return Colors(node) != nullptr; }
};

// Writes one colour into the vertex colours of a node. The writer decides which components change,
// so the loop over the vertices is shared by full colour and alpha alone. The answer is false when
// the node has no usable colour stream.
class FnManipulateColor : public ZVWRenderObject::FunctionObject<bool, CSceneObject*>
{
public:
    using Writer = void (*)(float* vertex, int components, const CColorf& color);

    FnManipulateColor(const CColorf& color, Writer writer) : mColor(color), mWriter(writer) {}

    static void SetColor(float* vertex, int components, const CColorf& color)
    {
        const float values[4] = {color.r, color.g, color.b, color.a};
        // At most four floats are copied, and no more than the vertex has: with three components
        // the alpha is left out instead of running into the next vertex.
        std::copy(values, values + std::min(components, 4), vertex);
    }
    static void SetAlpha(float* vertex, int components, const CColorf& color)
    {
        // A stream with fewer than four components has no alpha, so it stays as it is.
        if (components >= 4)
        {
            vertex[3] = color.a;
        }
    }

    bool operator()(CSceneObject* node) override
    {
        CVertexBuffer* colors = Colors(node);
        if (colors == nullptr)
        {
            return false;
        }
        // The mesh data and the stream each have their own vertex count; the smaller one keeps the
        // writes inside both.
        const int n = std::min(node->GetMesh()->GetMeshData()->GetVertexCount(), colors->GetVertexCount());
        const int d = colors->GetNumComponents();
        float* data = colors->GetFloatData();
        for (int i = 0; i < n; ++i)
        {
            // The vertices are taken as tightly packed, d floats apart: with four components,
            // vertex 5 starts at float 20.
            mWriter(data + i * d, d, mColor);
        }
        return true;
    }

private:
    CColorf mColor;
    Writer mWriter;
};

// Any node of the subtree (depth first, children in order) for which the function answers true.
bool AnyInSubtree(CSceneObject* node, ZVWRenderObject::FunctionObject<bool, CSceneObject*>& function)
{
    if (function(node))
    {
        return true;
    }
    for (CSceneObject* child : node->GetChildren())
    {
        if (AnyInSubtree(child, function))
        {
            return true;
        }
    }
    return false;
}

// The answer of the function is ignored on purpose of reaching all nodes: FnManipulateColor
// answers true after a write, so AnyInSubtree would stop at the first coloured node. The loop runs
// over its own copy of the child list, so it does not depend on that list staying unchanged during
// the visit.
void EveryInSubtree(CSceneObject* node, ZVWRenderObject::FunctionObject<bool, CSceneObject*>& function)
{
    function(node);
    const CVector<CSceneObject*> children = node->GetChildren();
    for (CSceneObject* child : children)
    {
        EveryInSubtree(child, function);
    }
}

// Nodes without an animation component are passed over, but their children are still visited.
void PauseInSubtree(CSceneObject* node, const CStringId& animation)
{
    if (CSceneObjectAnimations* animations = Animations(node))
    {
        animations->Pause(animation);
    }
    for (CSceneObject* child : node->GetChildren())
    {
        PauseInSubtree(child, animation);
    }
}

ScreenRect Screen(const CAABB3D& box, const StringId& viewport, bool clip)
{
    const RenderMng* render = RenderMng::Get();
    // A hidden subtree or one without meshes has no bounds: it covers nothing on the screen.
    if (render == nullptr || box.IsEmpty())
    {
        return ScreenRect{};
    }
    const Math::CVector2i a = render->WorldToScreen(box.min, viewport);
    const Math::CVector2i b = render->WorldToScreen(box.max, viewport);
    ScreenRect rect{static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(b.x),
                    static_cast<float>(b.y)};
    // Clipping takes the overlap with the viewport. A box from 700 to 900 in a viewport from 0 to
    // 800 becomes 700 to 800. Without any overlap the edges cross: 900 to 950 gives left 900 and
    // right 800.
    if (clip)
    {
        const ScreenRect v = render->GetViewportRect(viewport);
        rect = ScreenRect{std::max(rect.left, v.left), std::max(rect.top, v.top), std::min(rect.right, v.right),
                          std::min(rect.bottom, v.bottom)};
    }
    return rect;
}

CMaterial* FirstMaterial(const CSceneObject* node)
{
    return node != nullptr ? node->GetMaterial(0) : nullptr;
}
} // namespace

// Setters fetch their material here through GetMaterialToChange, while getters go through
// FirstMaterial, so a plain read does not request a material for changing. The result is null
// without a node.
CMaterial* ZVWRenderObject::OwnMaterial(int index) const
{
    return mObject != nullptr ? mObject->GetMaterialToChange(index) : nullptr;
}

// The name is copied from the node once, at construction. The resources are held weakly, so this
// wrapper does not keep them alive.
ZVWRenderObject::ZVWRenderObject(IRenderObjectOwner* owner, CSceneObject* object,
                                 const Engine::Common::WeakPtr<CSceneResources>& resources)
    : mOwner(owner), mObject(object), mResources(resources),
      mName(object != nullptr ? StringId(object->GetName()) : StringId())
{
}

// Only the references are dropped; the node itself is not destroyed here.
ZVWRenderObject::~ZVWRenderObject()
{
    mObject = nullptr;
    mResources.reset();
}

void ZVWRenderObject::SetVisible(bool visible)
{
    if (mObject != nullptr)
    {
        // Showing means inheriting from the parent, not forcing visibility, so a node under a
        // hidden parent remains hidden.
        mObject->SetVisibility(visible ? CSceneObject::EVisibility_Inherit : CSceneObject::EVisibility_Never);
    }
}

// Looks at the setting of this node alone: a node that inherits counts as visible here even when
// its parent is hidden. IsVisibleRecursive takes the parents into account.
bool ZVWRenderObject::IsVisible() const
{
    return mObject != nullptr && mObject->GetVisibility() != CSceneObject::EVisibility_Never;
}

// Climbs towards the root until a node settles the matter. Never hides the whole branch, Inherit
// passes the question to the parent, and any other setting answers true without looking further
// up. When all nodes up to the root inherit, the answer is true.
bool ZVWRenderObject::IsVisibleRecursive() const
{
    for (const CSceneObject* node = mObject; node != nullptr; node = node->GetParent())
    {
        if (node->GetVisibility() == CSceneObject::EVisibility_Never)
        {
            return false;
        }
        if (node->GetVisibility() != CSceneObject::EVisibility_Inherit)
        {
            return true;
        }
    }
    return mObject != nullptr;
}

Math::CVector3f ZVWRenderObject::GetPosition() const
{
    return mObject != nullptr ? mObject->GetWorldPosition(-1, Math::CVector3f(0, 0, 0)) : Math::CVector3f(0, 0, 0);
}

// Picks the transformation that the local getters and setters work on: the base transformation of
// the animation component if there is one, otherwise that of the node. Both sides use the same
// choice, so a value that was set is also the one read back. It returns a reference and therefore
// needs a node; mObject must not be null.
CTransformation& ZVWRenderObject::EditableTransformation() const
{
    if (CSceneObjectAnimations* animations = Animations(mObject))
    {
        return animations->GetBaseTransformation();
    }
    return mObject->GetTransformation();
}

// Must follow each change made by a setter. The dirty flag goes to the same transformation that
// was edited, and the owner is told only for nodes with animations, whose base transformation has
// changed.
void ZVWRenderObject::TransformationChanged()
{
    EditableTransformation().SetDirty(true);
    if (Animations(mObject) != nullptr && mOwner != nullptr)
    {
        mOwner->UpdateAnimationsTransformation();
    }
}

// The reference allows direct writes, but these do not run TransformationChanged, so the owner is
// not told. SetLocalPosition does both steps.
Math::CVector3f& ZVWRenderObject::GetLocalPosition()
{
    return EditableTransformation().EditTranslation();
}

void ZVWRenderObject::SetLocalPosition(const Math::CVector3f& position)
{
    EditableTransformation().SetTranslation(position);
    TransformationChanged();
}

Math::CVector3f ZVWRenderObject::GetScale()
{
    return EditableTransformation().EditScale();
}

void ZVWRenderObject::SetScale(const Math::CVector3f& scale)
{
    EditableTransformation().SetScale(scale);
    TransformationChanged();
}

const Math::CQuaternion& ZVWRenderObject::GetLocalRotation()
{
    return EditableTransformation().EditRotation();
}

void ZVWRenderObject::SetLocalRotation(const Math::CQuaternion& rotation)
{
    EditableTransformation().SetRotation(rotation);
    TransformationChanged();
}

// The flag is the reverse of the one in the setters: true means this node alone here, while true
// means the whole subtree in SetVertexColors. The subtree search ends at the first node with
// colours.
bool ZVWRenderObject::HasVertexColors(bool onlyThis)
{
    if (mObject == nullptr)
    {
        return false;
    }
    FnHaveVertexColor test;
    return onlyThis ? test(mObject) : AnyInSubtree(mObject, test);
}

void ZVWRenderObject::SetVertexColors(const CColorf& color, bool recursive)
{
    if (mObject == nullptr)
    {
        return;
    }
    FnManipulateColor write(color, &FnManipulateColor::SetColor);
    // Both branches of the conditional need the same type, so the bool answer is cast to void to
    // match EveryInSubtree.
    recursive ? EveryInSubtree(mObject, write) : static_cast<void>(write(mObject));
}

void ZVWRenderObject::SetVertexColorAlpha(float alpha, bool recursive)
{
    if (mObject == nullptr)
    {
        return;
    }
    // The three zeros are never written, since SetAlpha reads only the alpha.
    FnManipulateColor write(CColorf(0, 0, 0, alpha), &FnManipulateColor::SetAlpha);
    recursive ? EveryInSubtree(mObject, write) : static_cast<void>(write(mObject));
}

void ZVWRenderObject::SetMaterialColor(const CColorf& color)
{
    if (CMaterial* material = OwnMaterial(0))
    {
        material->mColor = color;
    }
}

void ZVWRenderObject::SetAmbientColor(const CColorf& color)
{
    if (CMaterial* material = OwnMaterial(0))
    {
        material->mLightState.mAmbient = color;
    }
}

void ZVWRenderObject::SetDiffuseColor(const CColorf& color)
{
    if (CMaterial* material = OwnMaterial(0))
    {
        material->mLightState.mDiffuse = color;
    }
}

void ZVWRenderObject::SetSpecularColor(const CColorf& color)
{
    if (CMaterial* material = OwnMaterial(0))
    {
        material->mLightState.mSpecular = color;
    }
}

void ZVWRenderObject::SetEmissiveColor(const CColorf& color)
{
    if (CMaterial* material = OwnMaterial(0))
    {
        material->mLightState.mEmissive = color;
    }
}

void ZVWRenderObject::SetMaterialShiness(float shininess)
{
    if (CMaterial* material = OwnMaterial(0))
    {
        // Values outside 0 to 128 are moved to the nearer end: 200 is stored as 128 and -5 as 0.
        material->mLightState.mShininess = std::clamp(shininess, 0.0f, 128.0f);
    }
}

void ZVWRenderObject::SetShaderToMaterial(unsigned int index, const StringId& shader)
{
    // The index is checked against the number of materials before one is requested for changing.
    // Being unsigned, a negative number passed by a caller turns into a huge one and fails the
    // same check.
    CMaterial* material = mObject != nullptr && index < static_cast<unsigned int>(mObject->GetMaterials().GetSize())
                              ? OwnMaterial(static_cast<int>(index))
                              : nullptr;
    CShaders* shaders = Application::ms_pInstance != nullptr ? Application::ms_pInstance->GetShaders() : nullptr;
    if (material == nullptr || shaders == nullptr)
    {
        return;
    }
    // An unknown shader name leaves the current program in place.
    if (CDefaultShaderProgram* program = shaders->GetShaderProgram(shader))
    {
        material->mShaderProgram = program;
    }
}

// Without a node or a material the answer is opaque white, so a caller cannot tell this from a
// material that really has that colour.
CColorf ZVWRenderObject::GetAmbientColor() const
{
    const CMaterial* material = FirstMaterial(mObject);
    return material != nullptr ? material->mLightState.mAmbient : CColorf(1, 1, 1, 1);
}

float ZVWRenderObject::GetMaterialShiness() const
{
    const CMaterial* material = FirstMaterial(mObject);
    return material != nullptr ? material->mLightState.mShininess : 0.0f;
}

// This is the box of the mesh itself, not moved into the world; GetWorldBounds gives that one.
// Without a mesh or a box the result is a default box.
CAABB3D ZVWRenderObject::GetBox() const
{
    const CAABB3D* box = mObject != nullptr && mObject->GetMesh() != nullptr ? mObject->GetMesh()->GetBoundingBox()
                                                                             : nullptr;
    return box != nullptr ? *box : CAABB3D();
}

// Uses the same mesh box as GetBox and drops the depth: the smallest x and y become left and top,
// the largest become right and bottom.
ScreenRect ZVWRenderObject::GetRect() const
{
    const CAABB3D* box = mObject != nullptr && mObject->GetMesh() != nullptr ? mObject->GetMesh()->GetBoundingBox()
                                                                             : nullptr;
    return box != nullptr ? ScreenRect{box->min.x, box->min.y, box->max.x, box->max.y} : ScreenRect{};
}

ScreenRect ZVWRenderObject::GetScreenRect(const StringId& viewport, bool clip) const
{
    return Screen(GetWorldBounds(), viewport, clip);
}

ScreenRect ZVWRenderObject::GetScreenRectRecursive(const StringId& viewport, float margin, bool clip) const
{
    const CAABB3D box = GetWorldBoundsRecursive();
    if (box.IsEmpty())
    {
        return ScreenRect{};
    }
    ScreenRect rect = Screen(box, viewport, clip);
    if (clip)
    {
        // The margin is the total growth per axis, so 10 adds 5 on each side. It is added after
        // clipping and may therefore reach beyond the viewport. Without clipping the margin has no
        // effect.
        const float half = margin * 0.5f;
        rect = ScreenRect{rect.left - half, rect.top - half, rect.right + half, rect.bottom + half};
    }
    return rect;
}

bool ZVWRenderObject::IsScreenPointInsideBoundingBox(const Math::CVector2i& point, const StringId& viewport,
                                                     float margin) const
{
    if (mObject == nullptr)
    {
        return false;
    }
    // Clipping has to be on here, because the margin is applied only then.
    return GetScreenRectRecursive(viewport, margin, true).Contains(static_cast<float>(point.x),
                                                                   static_cast<float>(point.y));
}

CAABB3D ZVWRenderObject::GetWorldBoundsRecursive() const
{
    return mObject != nullptr ? CSceneObjectUtil::GetWorldBoundRecursive(mObject) : CAABB3D();
}

CAABB3D ZVWRenderObject::GetWorldBounds() const
{
    return mObject != nullptr ? mObject->GetWorldBound() : CAABB3D();
}

void ZVWRenderObject::SetText(const char* text)
{
    CSceneObjectText* component = mObject != nullptr ? mObject->GetComponent<CSceneObjectText>() : nullptr;
    if (component != nullptr)
    {
        // The component gets its own current key id back, with the new text in both of the other
        // arguments.
        component->Print(component->GetKeyId(), text, text);
    }
}

bool ZVWRenderObject::IsPlaying(const StringId& animation)
{
    return mObject != nullptr && CSceneObjectAnimations::IsPlaying(mObject, animation);
}

bool ZVWRenderObject::IsPlayingForChildren(const StringId& animation)
{
    return mObject != nullptr && CSceneObjectAnimations::IsPlayingForChildren(mObject, animation);
}

// Like the other calls that start, pause or stop animations, this marks the owner's animations
// dirty after the change, and does so even when there is no node.
void ZVWRenderObject::Play(const StringId& animation, float crossFade)
{
    if (mObject != nullptr)
    {
        CSceneObjectAnimations::Play(mObject, animation, crossFade);
    }
    if (mOwner != nullptr)
    {
        mOwner->MarkAnimationsDirty();
    }
}

void ZVWRenderObject::PlayForChildren(const StringId& animation, float crossFade)
{
    if (mObject != nullptr)
    {
        CSceneObjectAnimations::PlayForChildren(mObject, animation, crossFade);
    }
    if (mOwner != nullptr)
    {
        mOwner->MarkAnimationsDirty();
    }
}

// Acts on this node alone and does nothing to it without an animation component; PauseForChildren
// covers this node and everything below it.
void ZVWRenderObject::Pause(const StringId& animation)
{
    if (CSceneObjectAnimations* animations = Animations(mObject))
    {
        animations->Pause(animation);
    }
    if (mOwner != nullptr)
    {
        mOwner->MarkAnimationsDirty();
    }
}

void ZVWRenderObject::PauseForChildren(const StringId& animation)
{
    if (mObject != nullptr)
    {
        PauseInSubtree(mObject, animation);
    }
    if (mOwner != nullptr)
    {
        mOwner->MarkAnimationsDirty();
    }
}

// Searches only the component of this node. An unknown animation gives 0, the same as one without
// length.
float ZVWRenderObject::GetAnimationLength(const StringId& animation)
{
    CSceneObjectAnimations* animations = Animations(mObject);
    const CSceneObjectAnimation* found = animations != nullptr ? animations->GetAnimation(animation) : nullptr;
    return found != nullptr ? found->GetAnimation().GetLength() : 0.0f;
}

void ZVWRenderObject::SetAnimationSpeed(const StringId& animation, float speed)
{
    CSceneObjectAnimations* animations = Animations(mObject);
    if (CSceneObjectAnimation* found = animations != nullptr ? animations->GetAnimation(animation) : nullptr)
    {
        found->GetAnimation().SetSpeed(speed);
    }
}

void ZVWRenderObject::StopAllForChildren(float crossFade)
{
    if (mObject != nullptr)
    {
        CSceneObjectAnimations::StopAllForChildren(mObject, crossFade);
    }
    if (mOwner != nullptr)
    {
        mOwner->MarkAnimationsDirty();
    }
}

// Finds the node first and then asks the owner for the matching render object. Without an owner
// the result is empty, even where HasChildObject answers true for the same name.
Engine::Common::WeakPtr<IRenderObject> ZVWRenderObject::GetChildObject(const StringId& name)
{
    CSceneObject* found = mObject != nullptr ? mObject->Find(name) : nullptr;
    return found != nullptr && mOwner != nullptr ? mOwner->FindRenderObject(found)
                                                 : Engine::Common::WeakPtr<IRenderObject>();
}

// Names are appended, so whatever ids already holds stays in front. Only direct children are
// listed, not deeper ones.
void ZVWRenderObject::GetChildrenIds(Engine::Common::Vector<StringId>& ids)
{
    if (mObject == nullptr)
    {
        return;
    }
    const CVector<CSceneObject*> children = mObject->GetChildren();
    for (const CSceneObject* child : children)
    {
        ids.push_back(StringId(child->GetName()));
    }
}

bool ZVWRenderObject::HasChildObject(const StringId& name)
{
    return mObject != nullptr && mObject->Find(name) != nullptr;
}

// Fits the texture coordinates of the existing mesh to the new sprite, then puts the texture into
// the first material. All checks come before the first change, so false means that neither the
// mesh nor the material was touched.
bool ZVWRenderObject::ReplaceTexture(const SP<CTexture>& texture)
{
    CMesh* mesh = mObject != nullptr ? mObject->GetMesh() : nullptr;
    CMeshData* data = mesh != nullptr ? mesh->GetMeshData().Get() : nullptr;
    CMaterial* material = FirstMaterial(mObject);
    if (!texture || data == nullptr || material == nullptr)
    {
        return false;
    }
    const SSpriteTemplateData& sprite = texture->GetSpriteTemplateData();
    const float sw = sprite.rectangle.max.x - sprite.rectangle.min.x;
    const float sh = sprite.rectangle.max.y - sprite.rectangle.min.y;
    if (sw == 0.0f || sh == 0.0f)
    {
        return false; // a sprite without size has no place on the mesh
    }
    const CAABB3D& box = data->GetBoundingBox();
    const CAABB3D* meshBox = mesh->GetBoundingBox();
    const float w = box.max.x - box.min.x;
    const float h = box.max.y - box.min.y;
    const float bx = meshBox != nullptr ? meshBox->min.x : box.min.x;
    const float by = meshBox != nullptr ? meshBox->min.y : box.min.y;
    // The sprite rectangle is scaled until its size equals that of the mesh, keeping its own
    // offset in proportion. With w = 100, sw = 50 and a rectangle from 10 to 60, the quad runs
    // from bx + 20 to bx + 120, which is again 100 wide.
    CQuadFactory::SetQuadUV(data, bx + w * sprite.rectangle.min.x / sw, by + h * sprite.rectangle.min.y / sh,
                            bx + w * sprite.rectangle.max.x / sw, by + h * sprite.rectangle.max.y / sh, 0.0f, sprite.u0,
                            sprite.v0, sprite.u1, sprite.v1, sprite.rotated);
    SetTextureInMaterialSlot(texture, 0);
    return true;
}

// The slot selects the material, not a texture within it: the texture always becomes the first
// entry of that material.
void ZVWRenderObject::SetTextureInMaterialSlot(const SP<CTexture>& texture, int slot)
{
    CMaterial* material = OwnMaterial(slot);
    if (material == nullptr)
    {
        return;
    }
    // A material without textures has no entry to write to, so one is added first.
    if (material->mTextures.IsEmpty())
    {
        material->mTextures.PushBack(CMaterialTexture());
    }
    material->mTextures[0].mTexture = texture;
}

void ZVWRenderObject::SetTexture(const Engine::Common::String& texture)
{
    if (ZVWResourceMng::m_Instance != nullptr)
    {
        // A texture that is not found comes back empty and is refused by ReplaceTexture, so the
        // old one stays.
        ReplaceTexture(ZVWResourceMng::m_Instance->GetTexture(texture.GetText()));
    }
}

// Reads the anchor as a cell of a three by three grid: the remainder by 3 is the column, the
// quotient is the row, and each step is half the size. Anchor 5 with width 40 and height 20 has
// column 2 and row 1, which gives (40, 10). Values outside 0 to 8 give no offset.
Math::CVector2f ZVWRenderObject::AnchorOffset(int anchor, float width, float height)
{
    if (anchor < 0 || anchor > 8)
    {
        return Math::CVector2f(0, 0);
    }
    return Math::CVector2f(static_cast<float>(anchor % 3) * width / 2.0f, static_cast<float>(anchor / 3) * height / 2.0f);
}

void ZVWRenderObject::SetSprite(const Engine::Common::String& texture, const Math::CVector2f& size,
                                const Math::CVector2f& offset, int materialSlot)
{
    SP<CTexture> found = ZVWResourceMng::m_Instance != nullptr ? ZVWResourceMng::m_Instance->GetTexture(texture.GetText())
                                                               : SP<CTexture>();
    CMesh* mesh = mObject != nullptr ? mObject->GetMesh() : nullptr;
    // The material is checked before the mesh is rebuilt, so the mesh does not get the shape of a
    // sprite whose texture has no slot to go to.
    if (!found || mesh == nullptr || mObject->GetMaterial(materialSlot) == nullptr)
    {
        return;
    }
    CSpriteFactory::SetSprite(mesh, found->GetSpriteTemplateData(), size, offset);
    SetTextureInMaterialSlot(found, materialSlot);
}

// Turns the anchor into an offset and leaves the rest to the other overload, which looks the
// texture up again by name. The offset is measured on the sprite's own rectangle and not on the
// requested size.
void ZVWRenderObject::SetSprite(const Engine::Common::String& texture, const Math::CVector2f& size,
                                SpriteAnchor anchor, int materialSlot)
{
    SP<CTexture> found = ZVWResourceMng::m_Instance != nullptr ? ZVWResourceMng::m_Instance->GetTexture(texture.GetText())
                                                               : SP<CTexture>();
    if (!found)
    {
        return;
    }
    const SSpriteTemplateData& sprite = found->GetSpriteTemplateData();
    SetSprite(texture, size,
              AnchorOffset(anchor, sprite.rectangle.max.x - sprite.rectangle.min.x,
                           sprite.rectangle.max.y - sprite.rectangle.min.y),
              materialSlot);
}

void ZVWRenderObject::Update(bool updateHidden)
{
    if (mObject != nullptr)
    {
        mObject->Update(updateHidden);
    }
}

// True means that the texture is on the mesh. A missing atlas texture and a refusal by
// ReplaceTexture both give false, with the old texture kept.
bool ZVWRenderObject::SetTextureFromDynamicAtlas(const char* name, const StringId& atlas)
{
    if (ZVWResourceMng::m_Instance == nullptr || name == nullptr || name[0] == 0)
    {
        return false;
    }
    const SP<CTexture> texture = ZVWResourceMng::m_Instance->GetTextureFromDynamicAtlas(name, atlas);
    return texture && ReplaceTexture(texture);
}

StringId ZVWRenderObject::GetViewportName()
{
    return mOwner != nullptr ? mOwner->GetViewportName() : StringId();
}

// The layout is applied during this call and not queued, so changes that affect it have to be made
// before. Without an owner nothing happens.
void ZVWRenderObject::RequestReLayout()
{
    if (mOwner != nullptr)
    {
        mOwner->ApplyLayout();
    }
}
} // namespace Engine::Framework::ZelvaneWrapper
