#pragma once

#include "core/SMemoryChunk.h"

class CSceneObjectAnimationSystem;
class IFileLocator;
namespace Xml
{
class CXmlNode;
}

// Reads animation XML files (root "Animations", one "Animation" clip per child) into the clips of an
// animation system. A clip of a name that exists already is emptied and refilled in place.
class CSceneObjectAnimationSystemLoader
{
public:
    // Loads every file of the list file ("animations.xml"); true only when the list and every file
    // loaded.
    static bool Load(CSceneObjectAnimationSystem& system, const char* listFile, IFileLocator* locator);
    // One animation file, located through the locator (the name as given when it is not found).
    static bool LoadAnimationFile(CSceneObjectAnimationSystem& system, const char* name,
                                  IFileLocator* locator);
    // The same over text in memory.
    static bool LoadAnimationFile(CSceneObjectAnimationSystem& system, const SMemoryChunk& chunk,
                                  const char* name);
    // The clips of a parsed "Animations" element; false for another root.
    static bool LoadAnimations(CSceneObjectAnimationSystem& system, const Xml::CXmlNode& root);
};
