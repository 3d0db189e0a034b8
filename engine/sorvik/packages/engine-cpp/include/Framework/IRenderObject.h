#pragma once

#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "Common/Vector.h"
#include "UserInterface/IScreenBoxObject.h"
#include "core/CAABB3D.h"
#include "core/CColorf.h"
#include "core/CQuaternion.h"
#include "core/CVector2f.h"
#include "core/CVector3f.h"

namespace Engine::Framework
{
// The component engine's handle on one node of a drawn scene tree: visibility, transformation,
// colours and materials, text, textures and sprites, animations, screen boxes and children.
class IRenderObject : public IScreenBoxObject
{
public:
    // Where a sprite's pivot lies: column a mod 3 and row a div 3 in halves of the sprite.
    enum SpriteAnchor : int
    {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        MiddleLeft = 3,
        Center = 4,
        MiddleRight = 5,
        BottomLeft = 6,
        BottomCenter = 7,
        BottomRight = 8
    };

    ~IRenderObject() override = default;

    virtual const Engine::Common::StringId& GetName() const = 0;
    void SetVisible(bool visible) override = 0;
    virtual bool IsVisible() const = 0;
    bool IsVisibleRecursive() const override = 0;
    virtual Math::CVector3f GetPosition() const = 0;
    virtual Math::CVector3f& GetLocalPosition() = 0;
    virtual bool HasVertexColors(bool onlyThis) = 0;
    virtual void SetVertexColors(const CColorf& color, bool recursive) = 0;
    virtual void SetVertexColorAlpha(float alpha, bool recursive) = 0;
    virtual void SetMaterialColor(const CColorf& color) = 0;
    virtual void SetAmbientColor(const CColorf& color) = 0;
    virtual void SetDiffuseColor(const CColorf& color) = 0;
    virtual void SetSpecularColor(const CColorf& color) = 0;
    virtual void SetEmissiveColor(const CColorf& color) = 0;
    virtual void SetMaterialShiness(float shininess) = 0;
    virtual void SetShaderToMaterial(unsigned int index, const Engine::Common::StringId& shader) = 0;
    virtual CColorf GetAmbientColor() const = 0;
    virtual float GetMaterialShiness() const = 0;
    virtual Math::CVector3f GetScale() = 0;
    virtual void SetScale(const Math::CVector3f& scale) = 0;
    // The mesh's box in local space as (min x, min y, max x, max y).
    virtual ScreenRect GetRect() const = 0;
    virtual CAABB3D GetBox() const = 0;
    virtual ScreenRect GetScreenRect(const Engine::Common::StringId& viewport, bool clip) const = 0;
    ScreenRect GetScreenRectRecursive(const Engine::Common::StringId& viewport, float margin,
                                      bool clip) const override = 0;
    virtual CAABB3D GetWorldBoundsRecursive() const = 0;
    virtual CAABB3D GetWorldBounds() const = 0;
    virtual void SetLocalRotation(const Math::CQuaternion& rotation) = 0;
    virtual const Math::CQuaternion& GetLocalRotation() = 0;
    virtual void SetText(const char* text) = 0;
    virtual void SetLocalPosition(const Math::CVector3f& position) = 0;
    virtual bool IsPlaying(const Engine::Common::StringId& animation) = 0;
    virtual bool IsPlayingForChildren(const Engine::Common::StringId& animation) = 0;
    virtual void Play(const Engine::Common::StringId& animation, float crossFade) = 0;
    virtual void PlayForChildren(const Engine::Common::StringId& animation, float crossFade) = 0;
    virtual void Pause(const Engine::Common::StringId& animation) = 0;
    virtual void PauseForChildren(const Engine::Common::StringId& animation) = 0;
    virtual float GetAnimationLength(const Engine::Common::StringId& animation) = 0;
    virtual void SetAnimationSpeed(const Engine::Common::StringId& animation, float speed) = 0;
    virtual void StopAllForChildren(float crossFade) = 0;
    bool IsScreenPointInsideBoundingBox(const Math::CVector2i& point, const Engine::Common::StringId& viewport,
                                        float margin) const override = 0;
    virtual Engine::Common::WeakPtr<IRenderObject> GetChildObject(const Engine::Common::StringId& name) = 0;
    virtual void GetChildrenIds(Engine::Common::Vector<Engine::Common::StringId>& ids) = 0;
    virtual bool HasChildObject(const Engine::Common::StringId& name) = 0;
    virtual void SetTexture(const Engine::Common::String& texture) = 0;
    virtual void SetSprite(const Engine::Common::String& texture, const Math::CVector2f& size,
                           const Math::CVector2f& offset, int materialSlot) = 0;
    virtual void SetSprite(const Engine::Common::String& texture, const Math::CVector2f& size, SpriteAnchor anchor,
                           int materialSlot) = 0;
    virtual void Update(bool updateHidden) = 0;
    // The image file loaded into (or found in) the named dynamic atlas as the object's texture; true
    // when a texture was found and set. An empty or null name loads nothing.
    virtual bool SetTextureFromDynamicAtlas(const char* name, const Engine::Common::StringId& atlas) = 0;
    virtual Engine::Common::StringId GetViewportName() = 0;
};
} // namespace Engine::Framework
