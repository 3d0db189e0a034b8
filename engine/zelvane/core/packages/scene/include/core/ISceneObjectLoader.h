#pragma once

namespace Xml
{
class CXmlNode;
}
class CSceneObject;
class CSceneResources;

// Reads one kind of scene-file element that the scene loader does not know itself (text meshes,
// animations, effects, references to other scene files), registered with the loader by tag.
class ISceneObjectLoader
{
public:
    virtual ~ISceneObjectLoader() = default;
    // Reads the element for the node; false when it could not be read (the loader goes on).
    virtual bool Load(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* node) = 0;
};
