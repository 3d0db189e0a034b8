#pragma once

// Small lookups the menus and their components share.

#include "core/CStringId.h"

#include <string>

class CSceneObject;
class CSceneObjectText;

namespace Ostrel
{
struct SSystems;

namespace MenuUtil
{
// The first descendant of that name (the object itself not included); null for a null object.
CSceneObject* DirectChild(CSceneObject* object, const CStringId& name);
// The object's first text component, or null.
CSceneObjectText* FirstText(CSceneObject* object);
// The localised text of the key; "" without a localisation or for an unknown key.
std::string Localised(const SSystems* systems, const CStringId& key);
} // namespace MenuUtil
} // namespace Ostrel
