#pragma once

#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "Common/Vector.h"

#include <utility>

namespace Engine::Framework
{
class IComponentRender;
class IRenderObject;
class IRenderable;

// Names a render object inside a render component by value: the path of names from a renderable's
// top object down (one name per level), and which renderables to search. Messages carry it as a
// copy, so it never points into the component it is resolved in.
class RenderObjectFinder
{
public:
    // The renderable index: a renderable found by name (any renderable when the name is empty),
    // every renderable in order, or 0 and more for the renderable at that index.
    static constexpr int kFindRenderableByName = -2;
    static constexpr int kSearchEveryRenderable = -1;

    // An empty path: it finds nothing.
    RenderObjectFinder() = default;
    RenderObjectFinder(Engine::Common::Vector<Engine::Common::StringId> path, int renderableIndex,
                       const Engine::Common::StringId& renderableName)
        : mPath(std::move(path)), mRenderableIndex(renderableIndex), mRenderableName(renderableName)
    {
    }

    // The path names in order, searched in the renderable of that name.
    static RenderObjectFinder CreateRenderableSpecific(const Engine::Common::StringId& name,
                                                       const Engine::Common::StringId& renderable)
    {
        return RenderObjectFinder({name}, kFindRenderableByName, renderable);
    }
    static RenderObjectFinder CreateRenderableSpecific(const Engine::Common::StringId& name1,
                                                       const Engine::Common::StringId& name2,
                                                       const Engine::Common::StringId& renderable)
    {
        return RenderObjectFinder({name1, name2}, kFindRenderableByName, renderable);
    }
    static RenderObjectFinder CreateRenderableSpecific(const Engine::Common::StringId& name1,
                                                       const Engine::Common::StringId& name2,
                                                       const Engine::Common::StringId& name3,
                                                       const Engine::Common::StringId& renderable)
    {
        return RenderObjectFinder({name1, name2, name3}, kFindRenderableByName, renderable);
    }

    // The path names in order, searched in every renderable.
    static RenderObjectFinder CreateRenderableAgnostic(const Engine::Common::StringId& name)
    {
        return CreateRenderableSpecific(name, Engine::Common::StringId::Empty);
    }
    static RenderObjectFinder CreateRenderableAgnostic(const Engine::Common::StringId& name1,
                                                       const Engine::Common::StringId& name2)
    {
        return CreateRenderableSpecific(name1, name2, Engine::Common::StringId::Empty);
    }
    static RenderObjectFinder CreateRenderableAgnostic(const Engine::Common::StringId& name1,
                                                       const Engine::Common::StringId& name2,
                                                       const Engine::Common::StringId& name3)
    {
        return CreateRenderableSpecific(name1, name2, name3, Engine::Common::StringId::Empty);
    }

    // The object in the component's renderables: for the renderable by name (any renderable for
    // the empty name) or every renderable, the first one in which the path leads to a live object;
    // for an index, the renderable there (nothing for an index past the end).
    Engine::Common::WeakPtr<IRenderObject> FindRenderObject(const IComponentRender& component) const;
    // The first name by the renderable's name search, every further one among the children of the
    // object found so far; empty for an empty path or as soon as a step finds nothing alive.
    Engine::Common::WeakPtr<IRenderObject> FindRenderObjectInRenderable(const IRenderable& renderable) const;

    const Engine::Common::Vector<Engine::Common::StringId>& GetPath() const { return mPath; }
    int GetRenderableIndex() const { return mRenderableIndex; }
    const Engine::Common::StringId& GetRenderableName() const { return mRenderableName; }

private:
    Engine::Common::Vector<Engine::Common::StringId> mPath;
    int mRenderableIndex = kSearchEveryRenderable;
    Engine::Common::StringId mRenderableName;
};
} // namespace Engine::Framework
