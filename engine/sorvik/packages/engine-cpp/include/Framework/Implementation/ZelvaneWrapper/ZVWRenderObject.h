#pragma once

#include "Framework/IRenderObject.h"
#include "core/CTexture.h"
#include "core/SP.h"

struct CMaterial;
class CSceneObject;
class CSceneResources;
class CTransformation;

namespace Engine::Framework::ZelvaneWrapper
{
// What a render object asks of the renderable that owns it.
class IRenderObjectOwner
{
public:
    virtual ~IRenderObjectOwner() = default;
    // The animating state must be looked at again.
    virtual void MarkAnimationsDirty() = 0;
    // Re-applies every animation of the tree, so a new base transformation shows at once.
    virtual void UpdateAnimationsTransformation() = 0;
    // Applies the layout again.
    virtual void ApplyLayout() = 0;
    virtual Engine::Common::StringId GetViewportName() const = 0;
    // The render object of a node of the tree, or an empty pointer.
    virtual Engine::Common::WeakPtr<IRenderObject> FindRenderObject(const CSceneObject* node) const = 0;
};

// The render object over one scene object of a renderable (neither is owned).
class ZVWRenderObject : public IRenderObject
{
public:
    // A unary function object over scene objects, for the walks over a subtree.
    template <typename R, typename A> class FunctionObject
    {
    public:
        virtual ~FunctionObject() = default;
        virtual R operator()(A argument) = 0;
    };

    ZVWRenderObject(IRenderObjectOwner* owner, CSceneObject* object,
                    const Engine::Common::WeakPtr<CSceneResources>& resources);
    ~ZVWRenderObject() override;
    ZVWRenderObject(const ZVWRenderObject&) = delete;
    ZVWRenderObject& operator=(const ZVWRenderObject&) = delete;

    const Engine::Common::StringId& GetName() const override { return mName; }
    void SetVisible(bool visible) override;
    bool IsVisible() const override;
    bool IsVisibleRecursive() const override;
    Math::CVector3f GetPosition() const override;
    Math::CVector3f& GetLocalPosition() override;
    bool HasVertexColors(bool onlyThis) override;
    void SetVertexColors(const CColorf& color, bool recursive) override;
    void SetVertexColorAlpha(float alpha, bool recursive) override;
    void SetMaterialColor(const CColorf& color) override;
    void SetAmbientColor(const CColorf& color) override;
    void SetDiffuseColor(const CColorf& color) override;
    void SetSpecularColor(const CColorf& color) override;
    void SetEmissiveColor(const CColorf& color) override;
    void SetMaterialShiness(float shininess) override;
    void SetShaderToMaterial(unsigned int index, const Engine::Common::StringId& shader) override;
    CColorf GetAmbientColor() const override;
    float GetMaterialShiness() const override;
    Math::CVector3f GetScale() override;
    void SetScale(const Math::CVector3f& scale) override;
    ScreenRect GetRect() const override;
    CAABB3D GetBox() const override;
    ScreenRect GetScreenRect(const Engine::Common::StringId& viewport, bool clip) const override;
    ScreenRect GetScreenRectRecursive(const Engine::Common::StringId& viewport, float margin,
                                      bool clip) const override;
    CAABB3D GetWorldBoundsRecursive() const override;
    CAABB3D GetWorldBounds() const override;
    void SetLocalRotation(const Math::CQuaternion& rotation) override;
    const Math::CQuaternion& GetLocalRotation() override;
    void SetText(const char* text) override;
    void SetLocalPosition(const Math::CVector3f& position) override;
    bool IsPlaying(const Engine::Common::StringId& animation) override;
    bool IsPlayingForChildren(const Engine::Common::StringId& animation) override;
    void Play(const Engine::Common::StringId& animation, float crossFade) override;
    void PlayForChildren(const Engine::Common::StringId& animation, float crossFade) override;
    void Pause(const Engine::Common::StringId& animation) override;
    void PauseForChildren(const Engine::Common::StringId& animation) override;
    // 0 without an animations component or without that animation.
    float GetAnimationLength(const Engine::Common::StringId& animation) override;
    void SetAnimationSpeed(const Engine::Common::StringId& animation, float speed) override;
    void StopAllForChildren(float crossFade) override;
    bool IsScreenPointInsideBoundingBox(const Math::CVector2i& point, const Engine::Common::StringId& viewport,
                                        float margin) const override;
    Engine::Common::WeakPtr<IRenderObject> GetChildObject(const Engine::Common::StringId& name) override;
    void GetChildrenIds(Engine::Common::Vector<Engine::Common::StringId>& ids) override;
    bool HasChildObject(const Engine::Common::StringId& name) override;
    void SetTexture(const Engine::Common::String& texture) override;
    void SetSprite(const Engine::Common::String& texture, const Math::CVector2f& size, const Math::CVector2f& offset,
                   int materialSlot) override;
    void SetSprite(const Engine::Common::String& texture, const Math::CVector2f& size, SpriteAnchor anchor,
                   int materialSlot) override;
    void Update(bool updateHidden) override;
    bool SetTextureFromDynamicAtlas(const char* name, const Engine::Common::StringId& atlas) override;
    Engine::Common::StringId GetViewportName() override;
    float GetWorldZ() const override { return GetPosition().z; }

    // Applies the owner's layout again.
    void RequestReLayout();
    // Maps the texture's sprite onto the mesh's box and puts it into the first material; true when
    // it did. Nothing without a mesh, mesh data or material, or for a texture whose sprite has no
    // size.
    bool ReplaceTexture(const SP<CTexture>& texture);
    // Nothing for a slot outside the object's materials.
    void SetTextureInMaterialSlot(const SP<CTexture>& texture, int slot);

    // The pivot offset of an anchor on a sprite of that size.
    static Math::CVector2f AnchorOffset(int anchor, float width, float height);

    CSceneObject* GetSceneObject() const { return mObject; }
    const Engine::Common::WeakPtr<CSceneResources>& GetResources() const { return mResources; }

private:
    // The node's material at the index, made its own first when sprites share it, so that a change
    // reaches this object alone.
    CMaterial* OwnMaterial(int index) const;

    CTransformation& EditableTransformation() const;
    void TransformationChanged();

    IRenderObjectOwner* mOwner;
    CSceneObject* mObject;
    Engine::Common::WeakPtr<CSceneResources> mResources;
    Engine::Common::StringId mName;
};
} // namespace Engine::Framework::ZelvaneWrapper
