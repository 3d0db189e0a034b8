#pragma once

#include "core/CStringId.h"
#include "core/ISceneObjectLoader.h"

class CSceneLoader;

// Reads the scene-file element "Reference": loads the scene file its "filename" attribute names
// under the element's node, with the scene loader it was made for. A file that references itself,
// directly or through other files, is refused by that loader, which never loads a file again while
// it is being loaded.
class CSceneObjectReferenceLoader : public ISceneObjectLoader
{
public:
    // The element it reads; the scene loader's tag loaders are registered by this id.
    static constexpr CStringId kTag{"Reference"};
    static_assert(kTag.GetId() == 0xCD0B544Eu);

    explicit CSceneObjectReferenceLoader(CSceneLoader* loader) : mLoader(loader) {}

    // True when the element names a file (which is then loaded); false without a file name.
    bool Load(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* parent) override;

private:
    CSceneLoader* mLoader;
};
