#pragma once

#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "Common/Vector.h"
#include "Framework/RenderObjectFinder.h"
#include "core/CColorf.h"
#include "core/CSceneObjectAnimationData.h"

namespace Engine::Framework
{
class IRenderObject;
}

// What an entity's render component reports and the requests it acts on, all on the entity's own
// message manager unless stated. Render objects travel as weak pointers and finders as copies, so a
// message waiting in a queue holds nothing that its sender owns.
namespace Engine::Framework::Messages
{
// An animation event of one of the component's render objects (the object whose animation raised
// it). The event shares its parameter list with the animation that holds it.
struct EventInvokedMessage
{
    CSceneObjectAnimationData::CEventData event;
    Engine::Common::WeakPtr<IRenderObject> renderObject;
};
// The same, for an event a renderable lets through, on the application's manager with sender 0.
struct GlovalEventInvokedMessage
{
    CSceneObjectAnimationData::CEventData event;
    Engine::Common::WeakPtr<IRenderObject> renderObject;
};

// Plays animation on the named child of renderObject (on renderObject itself for the empty name);
// with no object, on every render object of that name in the component. A cross-fade time of 0 or
// less starts the animation at once.
struct RenderPlayAnimationMessage
{
    Engine::Common::StringId renderObjectName;
    Engine::Common::StringId animation;
    float crossFadeTime = 0.0f;
    Engine::Common::WeakPtr<IRenderObject> renderObject;
};
// Plays animation on the children of the object the finder finds, or with useObject on the
// children of the named child of renderObject.
struct RenderPlayAnimationForChildrenMessage
{
    RenderObjectFinder finder;
    Engine::Common::StringId renderObjectName;
    Engine::Common::WeakPtr<IRenderObject> renderObject;
    Engine::Common::StringId animation;
    float crossFadeTime = 0.0f;
    bool useObject = false;
};
struct RenderStopAllAnimationsForChildrenMessage
{
    Engine::Common::StringId renderObjectName;
    float crossFadeTime = 0.0f;
    Engine::Common::WeakPtr<IRenderObject> renderObject;
};
// An animation the component started has finished (the name is empty for the object itself).
struct RenderAnimationFinishedMessage
{
    Engine::Common::StringId renderObjectName;
    Engine::Common::StringId animation;
    bool forChildren = false;
    Engine::Common::WeakPtr<IRenderObject> renderObject;
};

struct EntityRenderEnable
{
};
struct EntityRenderDisable
{
};
// Kills the component's particle effects and drops them.
struct RenderKillParticles
{
};
// Kills the component's particle effects.
struct StopParticleEffects
{
};

struct SetAnimationEventsCondition
{
    Engine::Common::StringId condition;
};
struct UnsetAnimationEventsCondition
{
    Engine::Common::StringId condition;
};

struct SetTextForRenderObject
{
    RenderObjectFinder finder;
    Engine::Common::String text;
};
struct SetLocalizedTextForRenderObject
{
    Engine::Common::StringId textKey;
    RenderObjectFinder finder;
    Engine::Common::Vector<Engine::Common::String> parameters;
};
struct SetLocalizedTextParametersForRenderObject
{
    RenderObjectFinder finder;
    Engine::Common::Vector<Engine::Common::String> parameters;
};
struct SetMaterialColor
{
    RenderObjectFinder finder;
    CColorf color;
};
// The vertex colours of the found object, and of all its descendants when recursive.
struct SetRenderObjectVertexColor
{
    RenderObjectFinder finder;
    CColorf color;
    bool recursive = false;
};
struct SetRenderObjectVertexColorAlpha
{
    RenderObjectFinder finder;
    float alpha = 1.0f;
    bool recursive = false;
};
struct SetRenderObjectVisibility
{
    SetRenderObjectVisibility() = default;
    SetRenderObjectVisibility(const RenderObjectFinder& finder_, bool visible_) : finder(finder_), visible(visible_) {}
    // From an animation event sent by name: "Visible" must be exactly "true" to show, "SceneObject"
    // names the object in any renderable (without it nothing is found). The source is not used.
    SetRenderObjectVisibility(const Engine::Common::WeakPtr<IRenderObject>&,
                              const CSceneObjectAnimationData::CEventData& event)
    {
        const char* shown = event.GetParameter(CStringId("Visible"));
        visible = shown != nullptr && CStringId(shown) == CStringId("true");
        if (const char* name = event.GetParameter(CStringId("SceneObject")))
        {
            finder = RenderObjectFinder::CreateRenderableAgnostic(Engine::Common::StringId(name));
        }
    }

    RenderObjectFinder finder;
    bool visible = false;
};
// The vertex colours of the component's renderable at renderableIndex, of all of them for a
// negative index; an index past the end changes nothing.
struct SetVertexColor
{
    CColorf color;
    int renderableIndex = -1;
};
struct SetVertexColorAlpha
{
    float alpha = 1.0f;
    int renderableIndex = -1;
};

// Puts the texture behind url on a render object: renderObject when it is alive, else the object
// of renderObjectName. The finder is the single name "-1" in any renderable. flag is the sender's
// own value, carried unchanged into the answer.
struct SetURLTexture
{
    SetURLTexture(const Engine::Common::StringId& renderObjectName_, const Engine::Common::String& url_,
                  bool flag_)
        : finder(RenderObjectFinder::CreateRenderableAgnostic(Engine::Common::StringId("-1"))),
          renderObjectName(renderObjectName_), url(url_), flag(flag_)
    {
    }
    SetURLTexture(const Engine::Common::WeakPtr<IRenderObject>& renderObject_,
                  const Engine::Common::String& url_, bool flag_)
        : finder(RenderObjectFinder::CreateRenderableAgnostic(Engine::Common::StringId("-1"))),
          renderObject(renderObject_), renderObjectName(Engine::Common::StringId::Empty), url(url_),
          flag(flag_)
    {
    }

    RenderObjectFinder finder;
    Engine::Common::WeakPtr<IRenderObject> renderObject;
    Engine::Common::StringId renderObjectName;
    Engine::Common::String url;
    bool flag = false;
};
// The answer to a SetURLTexture: the request, then the local file the texture was stored in (empty
// when the download failed).
struct URLTextureDownloaded : SetURLTexture
{
    URLTextureDownloaded(const SetURLTexture& request, const Engine::Common::String& localPath_)
        : SetURLTexture(request), localPath(localPath_)
    {
    }

    Engine::Common::String localPath;
};
} // namespace Engine::Framework::Messages
