#pragma once

// The menu definition files of the account screens ("ostrel-views/menus/menus.xml" and the files
// it imports): one definition per menu (its scene and layout files, its components bound to named
// scene objects, its top-bar settings and dynamic animations), turned into live menus; and the
// rebuilding of one menu's scene when the views reload their resources.

#include "Ostrel/MenuRecords.h"

#include "core/CStringId.h"
#include "core/CVector.h"
#include "core/SMemoryChunk.h"

class CSceneResources;
class IFileLocator;

namespace Ostrel
{
class CMenu;
class IMenuComponent;
struct SSystems;

struct SMenuDefinition
{
    static constexpr int kNameBytes = 64;
    static constexpr int kFilenameBytes = 256;
    static constexpr int kInitialCapacity = 16;

    struct SComponentData
    {
        // Owned by the definition until CreateMenu hands it to the menu.
        IMenuComponent* component = nullptr;
        CStringId sceneObjectId;
    };

    SMenuDefinition();

    // Texts longer than their buffers are cut there, never inside a UTF-8 character.
    char name[kNameBytes] = {};
    char sceneFilename[kFilenameBytes] = {};
    // Used instead of the file when its data is set.
    SMemoryChunk sceneChunk;
    char layoutFilename[kFilenameBytes] = {};
    SMemoryChunk layoutChunk;
    CVector<SComponentData> components;
    STopBarSettings topBarSettings;
    CVector<CMenuDynamicAnimation> dynamicAnimations;
};

// Copies text into a buffer of size bytes, cut before the character that would not fit whole.
void CopyDefinitionText(char* out, int size, const char* text, int length);

class CMenuLoader
{
public:
    // Adds every menu of the file and of its imports to the map; a later menu of a name replaces
    // (and deletes) an earlier one. A file that cannot be read adds nothing.
    static void Load(CMenuHashMap* menus, const char* fileName, SSystems* systems, bool profileCardLayout);
    // Finds the menu's element in the file or its imports and fills only the three names of out;
    // true when it was found with all three.
    static bool LoadBasicMenuSettingsByName(const char* fileName, const CStringId& menuName, SMenuDefinition& out,
                                            IFileLocator* locator);
};

// A new menu from the definition, which hands it its components; null resources: new ones.
CMenu* CreateMenu(const SMenuDefinition& definition, SSystems* systems, bool profileCardLayout,
                  CSceneResources* resources);
// Rebuilds the menu's scene from the definition's files; false, with the menu unchanged, when the
// scene file cannot be found.
bool ReloadMenu(CMenu* menu, const SMenuDefinition& definition, SSystems* systems, bool profileCardLayout);
// Deletes every menu of the map and empties it.
void DeleteMenus(CMenuHashMap& menus);
} // namespace Ostrel
