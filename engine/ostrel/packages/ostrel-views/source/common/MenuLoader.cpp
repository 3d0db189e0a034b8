/*
 * Reads menu definitions from XML and builds menus from them. CMenuLoader::Load walks a file and
 * its imports in document order, gathers each menu's settings into an SMenuDefinition on top of
 * that file's defaults, lets CreateMenu load the scene and bind the components, and stores the
 * result in the map under the hashed name. A stack of open paths runs through the recursion and
 * stops import cycles. A second, lighter path looks up just the name and file names of one menu,
 * which ReloadMenu then uses to give an existing menu a fresh scene and layout.
 */
#include "Ostrel/MenuLoader.h"

#include "Ostrel/AvatarComponents.h"
#include "Ostrel/InputValidators.h"
#include "Ostrel/Menu.h"
#include "Ostrel/MenuComponents.h"
#include "Ostrel/SceneObjectUtil.h"
#include "Ostrel/Systems.h"

#include "core/CSceneLoader.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectLayouts.h"
#include "core/CSceneObjectLayoutsLoader.h"
#include "core/CSceneResources.h"
#include "core/CXmlFile.h"
#include "core/CXmlNode.h"
#include "core/IFileLocator.h"
#include "core/Log.h"

#include <cstring>
#include <string>
#include <vector>

namespace Ostrel
{
namespace
{
// The files being read, outermost first: an import of one of them would never end.
using CFileStack = std::vector<std::string>;

// Holds the short words that Is compares, terminator included. The longest of them,
// "emailAddress", takes 13 bytes, so an attribute that gets cut to fit matches none of them.
constexpr int kModeBytes = 32;
constexpr int kValidatorTypeBytes = 128;

// Returns whether the attribute exists, while out ends up terminated in both cases, so callers may
// compare it without testing the result. The failing branch writes out[0] without looking at size,
// so size must be at least 1.
bool CopyAttribute(const Xml::CXmlNode& node, const char* name, char* out, int size)
{
    unsigned int length = 0;
    const char* value = node.GetAttribute(name, length, false);
    if (value == nullptr)
    {
        out[0] = '\0';
        return false;
    }
    // The length comes from the parser, so the copy does not depend on a terminator after the
    // value. Text that does not fit is shortened and still counts as found.
    CopyDefinitionText(out, size, value, static_cast<int>(length));
    return true;
}

// Hashes the attribute in place, so unlike CopyAttribute it has no length limit. A missing
// attribute gives a default CStringId.
CStringId AttributeId(const Xml::CXmlNode& node, const char* name)
{
    unsigned int length = 0;
    const char* value = node.GetAttribute(name, length, false);
    return value != nullptr ? CStringId(value, length) : CStringId();
}

// The match is exact and case-sensitive: "Back" is not "back".
bool Is(const char* text, const char* word)
{
    return std::strcmp(text, word) == 0;
}

// Writes just the fields whose elements are present. That lets a menu start from a copy of the
// defaults and override single values. When an element is repeated, the later one wins.
void ReadTopBarSettings(const Xml::CXmlNode& element, STopBarSettings& settings)
{
    for (unsigned int i = 0; i < element.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = element[i];
        if (child.CompareName("ShowLogo"))
        {
            settings.showLogo = child.GetAttributeBool("value", false);
        }
        else if (child.CompareName("ShowBottomLine"))
        {
            // The fallback here is true, whereas ShowLogo falls back to false: an element without
            // a value switches the line on but the logo off.
            settings.showBottomLine = child.GetAttributeBool("value", true);
        }
        else if (child.CompareName("LeftButton"))
        {
            char mode[kModeBytes];
            CopyAttribute(child, "mode", mode, sizeof(mode));
            // Anything but the three known words gives Cancel. That includes a missing attribute,
            // because mode is then an empty string.
            settings.leftButtonMode = Is(mode, "gameLogo") ? STopBarSettings::ETopBarLeftButtonMode_GameLogo
                                      : Is(mode, "back")   ? STopBarSettings::ETopBarLeftButtonMode_Back
                                      : Is(mode, "hide")   ? STopBarSettings::ETopBarLeftButtonMode_Hide
                                                           : STopBarSettings::ETopBarLeftButtonMode_Cancel;
        }
        else if (child.CompareName("TitleKey"))
        {
            // A title replaces the logo, which makes the order of the elements matter: a ShowLogo
            // set to true before TitleKey is undone here, while one after it brings the logo back.
            settings.titleKey = AttributeId(child, "key");
            settings.showLogo = false;
        }
    }
}

// Starts from the struct's own defaults, so a field changes just when its element appears.
// Elements with other names are ignored.
SComponentTextFieldSettings ReadTextFieldSettings(const Xml::CXmlNode& element)
{
    SComponentTextFieldSettings settings;
    for (unsigned int i = 0; i < element.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = element[i];
        if (child.CompareName("InputValidator"))
        {
            char type[kValidatorTypeBytes];
            CopyAttribute(child, "type", type, sizeof(type));
            // When the factory returns null for a type, the validator set by an earlier element
            // stays in place.
            if (IInputValidator* validator = CreateInputValidator(type))
            {
                // The earlier validator goes.
                settings.validator.reset(validator);
            }
        }
        else if (child.CompareName("Placeholder"))
        {
            settings.placeholderKey = AttributeId(child, "key");
        }
        else if (child.CompareName("InvalidSceneObject"))
        {
            settings.invalidSceneObject = AttributeId(child, "name");
        }
        else if (child.CompareName("ValidSceneObject"))
        {
            settings.validSceneObject = AttributeId(child, "name");
        }
        else if (child.CompareName("KeepFocus"))
        {
            settings.keepFocus = child.GetAttributeBool("value", false);
        }
        else if (child.CompareName("AutoCapitalization"))
        {
            char type[kModeBytes];
            if (CopyAttribute(child, "type", type, sizeof(type)))
            {
                // An unknown word leaves the setting as it was, unlike KeyboardType below, where
                // an unknown word selects the default keyboard.
                if (Is(type, "word"))
                {
                    settings.autoCapitalization = STextInputProperties::EAutoCapitalizationType_Words;
                }
                else if (Is(type, "none"))
                {
                    settings.autoCapitalization = STextInputProperties::EAutoCapitalizationType_None;
                }
            }
        }
        else if (child.CompareName("MaxLength"))
        {
            // The 25 applies to a MaxLength element without a value. With no such element at all,
            // the default of the settings struct stands.
            settings.maxLength = child.GetAttributeInt("value", 25);
        }
        else if (child.CompareName("DeleteTextOnFocus"))
        {
            settings.deleteTextOnFocus = child.GetAttributeBool("value", false);
        }
        else if (child.CompareName("KeyboardType"))
        {
            char type[kModeBytes];
            if (CopyAttribute(child, "type", type, sizeof(type)))
            {
                // A missing type skips this block and keeps the current value, but a type that is
                // present and unknown resets the keyboard to the default.
                settings.keyboardType = Is(type, "emailAddress") ? STextInputProperties::EKeyboardType_Email
                                        : Is(type, "numbers")    ? STextInputProperties::EKeyboardType_NumberPad
                                                                 : STextInputProperties::EKeyboardType_Default;
            }
        }
    }
    return settings;
}

// The component of an element of "Components"; null for an unknown element.
IMenuComponent* CreateComponent(const Xml::CXmlNode& element)
{
    // Each branch allocates a new component and hands it to the caller as a raw pointer, so the
    // caller has to pass it on to an owner.
    if (element.CompareName("Button"))
    {
        return new CComponentButton();
    }
    if (element.CompareName("TextField"))
    {
        return new CComponentTextField(ReadTextFieldSettings(element));
    }
    if (element.CompareName("AvatarBar"))
    {
        SComponentAvatarBarSettings settings;
        for (unsigned int i = 0; i < element.GetNumChildren(); ++i)
        {
            const Xml::CXmlNode child = element[i];
            if (child.CompareName("OverrideEmail"))
            {
                settings.overrideEmailKey = AttributeId(child, "key");
            }
            else if (child.CompareName("WelcomeMode"))
            {
                settings.welcomeMode = child.GetAttributeBool("value", false);
            }
        }
        return new CComponentAvatarBar(settings);
    }
    if (element.CompareName("AvatarCarousel"))
    {
        return new CComponentAvatarCarousel();
    }
    if (element.CompareName("Scrollable"))
    {
        SComponentScrollableSettings settings;
        for (unsigned int i = 0; i < element.GetNumChildren(); ++i)
        {
            const Xml::CXmlNode child = element[i];
            if (child.CompareName("ScrollArea"))
            {
                settings.scrollArea = AttributeId(child, "sceneObject");
            }
            else if (child.CompareName("Threshold"))
            {
                // The 10.0 is used for a Threshold element without a value; without the element
                // the struct's default remains.
                settings.threshold = child.GetAttributeFloat("value", 10.0f);
            }
        }
        return new CComponentScrollable(settings);
    }
    if (element.CompareName("ScrollBar"))
    {
        SComponentScrollBarSettings settings;
        for (unsigned int i = 0; i < element.GetNumChildren(); ++i)
        {
            const Xml::CXmlNode child = element[i];
            if (child.CompareName("Dragger"))
            {
                settings.dragger = AttributeId(child, "sceneObject");
            }
        }
        return new CComponentScrollBar(settings);
    }
    if (element.CompareName("UserInfo"))
    {
        return new CComponentUserInfo();
    }
    return nullptr;
}

// Appends one entry per usable child, in document order. CreateMenu later initialises the
// components in that same order.
void ReadComponents(const Xml::CXmlNode& element, SMenuDefinition& definition)
{
    for (unsigned int i = 0; i < element.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = element[i];
        char sceneObject[SMenuDefinition::kFilenameBytes];
        // The target name is checked before the component is created, so an element without one
        // allocates nothing that would then have no owner.
        if (!CopyAttribute(child, "sceneObject", sceneObject, sizeof(sceneObject)))
        {
            continue;
        }
        if (IMenuComponent* component = CreateComponent(child))
        {
            // The definition carries the raw pointer together with the id of the scene object to
            // bind. The object itself is looked up in CreateMenu, once the scene has been loaded.
            definition.components.PushBack(SMenuDefinition::SComponentData{component, CStringId(sceneObject)});
        }
    }
}

// Appends to what the definition already holds, so a menu's own animations follow those copied
// from the defaults and do not replace them.
void ReadDynamicAnimations(const Xml::CXmlNode& element, SMenuDefinition& definition)
{
    for (unsigned int i = 0; i < element.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = element[i];
        if (!child.CompareName("DynamicAnimation"))
        {
            continue;
        }
        SMenuDynamicAnimationData data;
        data.target = AttributeId(child, "target");
        data.from = AttributeId(child, "from");
        data.to = AttributeId(child, "to");
        data.forward = AttributeId(child, "forward");
        data.backward = AttributeId(child, "backward");
        // A DynamicAnimation without a duration gets 1.0. The ids read above become default ids
        // when their attributes are missing.
        data.duration = child.GetAttributeFloat("duration", 1.0f);
        definition.dynamicAnimations.PushBack(CMenuDynamicAnimation(data));
    }
}

// The children of a "Menu" or "Defaults" element. The defaults declare no components: every menu
// owns its own.
void LoadMenuDefinition(const Xml::CXmlNode& node, SMenuDefinition& definition, bool defaults, const char* file)
{
    // Children are applied in document order on top of the values already in the definition, and
    // unknown element names are passed over.
    for (unsigned int i = 0; i < node.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = node[i];
        if (child.CompareName("TopBarSettings"))
        {
            ReadTopBarSettings(child, definition.topBarSettings);
        }
        else if (child.CompareName("Components"))
        {
            if (defaults)
            {
                ZV_LOG_WARNING("ostrel", "%s: components of the defaults are skipped; a menu declares its own", file);
                continue;
            }
            ReadComponents(child, definition);
        }
        else if (child.CompareName("DynamicAnimations"))
        {
            ReadDynamicAnimations(child, definition);
        }
    }
}

// The readable path of the name; false when it is not found or a file being read.
bool Open(const char* fileName, IFileLocator* locator, const CFileStack& stack, char* path, unsigned long size)
{
    // The null tests must come before Locate, which fills path. The loop below relies on that
    // path.
    if (fileName == nullptr || locator == nullptr || !locator->Locate(fileName, path, size))
    {
        return false;
    }
    // Located paths are compared, not the names as written, so two spellings that resolve to the
    // same path count as one file. If a imports b and b imports a, the stack is [a, b] when a
    // comes up again, and that import is dropped. A file imported twice side by side is read
    // twice, since its first reading has been popped by then.
    for (const std::string& open : stack)
    {
        if (open == path)
        {
            ZV_LOG_WARNING("ostrel", "menu file %s imports itself; the import is skipped", fileName);
            return false;
        }
    }
    return true;
}

// Handles one file and calls itself for each Import, sharing the map and the stack. A file that
// cannot be opened or has another root element is skipped, and the importing file carries on.
void LoadFile(CMenuHashMap* menus, const char* fileName, SSystems* systems, bool profileCardLayout, CFileStack& stack)
{
    char path[SMenuDefinition::kFilenameBytes];
    // systems is tested before its fileLocator is read, so the order of these conditions matters.
    if (menus == nullptr || systems == nullptr || !Open(fileName, systems->fileLocator, stack, path, sizeof(path)))
    {
        return;
    }
    Xml::CXmlFile file(path);
    const Xml::CXmlNode root(file.GetDocument());
    if (!root.IsValid() || !root.CompareName("Menus"))
    {
        ZV_LOG_WARNING("ostrel", "menu file %s could not be read", fileName);
        return;
    }
    // Pushed after the last early return and popped at the end. The loop has no return of its own;
    // a new one would have to pop first, or later imports of this file would be taken for cycles.
    stack.emplace_back(path);
    // The defaults of this file only.
    SMenuDefinition defaults;
    // Order in the file counts: Defaults affect the menus after them, not those before. A second
    // Defaults element adds to the first, as both write into the same object.
    for (unsigned int i = 0; i < root.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode child = root[i];
        if (child.CompareName("Defaults"))
        {
            LoadMenuDefinition(child, defaults, true, fileName);
        }
        else if (child.CompareName("Menu"))
        {
            SMenuDefinition definition;
            // All three attributes are required. They are checked before the children are read, so
            // a menu that is skipped here has not created any components yet.
            if (!CopyAttribute(child, "name", definition.name, sizeof(definition.name)) ||
                !CopyAttribute(child, "sceneFilename", definition.sceneFilename, sizeof(definition.sceneFilename)) ||
                !CopyAttribute(child, "layoutFilename", definition.layoutFilename, sizeof(definition.layoutFilename)))
            {
                continue;
            }
            // Copied before the menu's own children are read, so those can override the top bar
            // and add animations. Reading them in the other order would let the defaults win.
            definition.topBarSettings = defaults.topBarSettings;
            definition.dynamicAnimations = defaults.dynamicAnimations;
            LoadMenuDefinition(child, definition, false, fileName);
            // With null resources CreateMenu makes a separate set for this menu.
            CMenu* menu = CreateMenu(definition, systems, profileCardLayout, nullptr);
            CMenu*& slot = (*menus)[CStringId(definition.name)];
            // The map is keyed by the hashed name and may already hold a menu from this file, an
            // import or an earlier Load. The old one is deleted before the slot is overwritten, as
            // the map would otherwise lose its last pointer to it.
            if (slot != nullptr && slot != menu)
            {
                ZV_LOG_INFO("ostrel", "menu %s is defined again; the later one is kept", definition.name);
                delete slot;
            }
            slot = menu;
        }
        else if (child.CompareName("Import"))
        {
            char imported[SMenuDefinition::kFilenameBytes];
            if (CopyAttribute(child, "filename", imported, sizeof(imported)))
            {
                // Imported menus go into the same map at this point of the walk, so a menu of the
                // same name further down in this file replaces the imported one.
                LoadFile(menus, imported, systems, profileCardLayout, stack);
            }
        }
    }
    stack.pop_back();
}

// Incomplete means the name matched but a file name was missing. It is kept apart from No because
// it ends the search, while No lets the importing file look further.
enum class EFound
{
    No,
    Yes,
    Incomplete,
};

// Searches the file and its imports depth first and stops at the first match. It fills in the name
// and the two file names, and neither creates components nor merges defaults, so it is cheap
// enough to run per menu on a reload.
EFound FindMenuDefinition(const char* fileName, const CStringId& menuName, SMenuDefinition& out,
                          IFileLocator* locator, CFileStack& stack)
{
    char path[SMenuDefinition::kFilenameBytes];
    if (!Open(fileName, locator, stack, path, sizeof(path)))
    {
        return EFound::No;
    }
    Xml::CXmlFile file(path);
    const Xml::CXmlNode root(file.GetDocument());
    // Nothing has been pushed yet, so returning here leaves the stack balanced.
    if (!root.IsValid() || !root.CompareName("Menus") || root.GetNumChildren() == 0)
    {
        return EFound::No;
    }
    stack.emplace_back(path);
    EFound found = EFound::No;
    for (unsigned int i = 0; i < root.GetNumChildren() && found == EFound::No; ++i)
    {
        const Xml::CXmlNode child = root[i];
        if (child.CompareName("Menu"))
        {
            char name[SMenuDefinition::kNameBytes];
            if (!CopyAttribute(child, "name", name, sizeof(name)))
            {
                // A nameless menu ends the search of this file.
                break;
            }
            if (CStringId(name) != menuName)
            {
                continue;
            }
            std::memcpy(out.name, name, sizeof(name));
            // Both attributes are read into their own variables first. Joined directly with &&, a
            // missing scene name would leave layoutFilename unread.
            const bool scene = CopyAttribute(child, "sceneFilename", out.sceneFilename, sizeof(out.sceneFilename));
            const bool layout = CopyAttribute(child, "layoutFilename", out.layoutFilename, sizeof(out.layoutFilename));
            found = scene && layout ? EFound::Yes : EFound::Incomplete;
        }
        else if (child.CompareName("Import"))
        {
            char imported[SMenuDefinition::kFilenameBytes];
            if (CopyAttribute(child, "filename", imported, sizeof(imported)))
            {
                // A nameless menu in the imported file ends the search of that file alone: it
                // comes back as No, and this loop goes on with the child after the import.
                found = FindMenuDefinition(imported, menuName, out, locator, stack);
            }
        }
    }
    stack.pop_back();
    return found;
}

// CreateMenu passes true and takes the in-memory chunk when there is one. ReloadMenu passes false
// so that the layout is read from its file again.
void LoadLayouts(CSceneObjectLayouts& layouts, const SMenuDefinition& definition, IFileLocator* locator,
                 bool useChunk)
{
    if (useChunk && definition.layoutChunk.mData != nullptr)
    {
        CSceneObjectLayoutsLoader::LoadLayouts(layouts, definition.layoutChunk, locator);
    }
    else
    {
        CSceneObjectLayoutsLoader::LoadLayouts(layouts, definition.layoutFilename, locator);
    }
}
} // namespace

SMenuDefinition::SMenuDefinition()
{
    components.Reserve(kInitialCapacity);
    dynamicAnimations.Reserve(kInitialCapacity);
}

// Copies at most size - 1 bytes and terminates the result. Null text or a length of zero or less
// gives an empty string; a null buffer or a size below 1 is left untouched.
void CopyDefinitionText(char* out, int size, const char* text, int length)
{
    if (out == nullptr || size <= 0)
    {
        return;
    }
    int count = text != nullptr && length > 0 ? length : 0;
    // Example with size 5 and the UTF-8 text "abcé", 5 bytes long: count becomes 4, text[4] is the
    // second byte of "é", so count drops to 3, where the lead byte stops the loop, and the result
    // is "abc". Reading text[count] stays within the text because count is below length here.
    if (count > size - 1)
    {
        count = size - 1;
        // Back to the start of the character that the limit would split.
        while (count > 0 && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80)
        {
            --count;
        }
    }
    if (count > 0)
    {
        std::memcpy(out, text, static_cast<size_t>(count));
    }
    out[count] = '\0';
}

// Adds to the given map and does not clear it. Every call starts with an empty stack, so cycles
// are detected within one call.
void CMenuLoader::Load(CMenuHashMap* menus, const char* fileName, SSystems* systems, bool profileCardLayout)
{
    CFileStack stack;
    LoadFile(menus, fileName, systems, profileCardLayout, stack);
}

// An incomplete menu also returns false, but out may then already hold the name and one of the
// file names, so use out after a true result.
bool CMenuLoader::LoadBasicMenuSettingsByName(const char* fileName, const CStringId& menuName, SMenuDefinition& out,
                                              IFileLocator* locator)
{
    CFileStack stack;
    return FindMenuDefinition(fileName, menuName, out, locator, stack) == EFound::Yes;
}

// The order matters: the scene has to be loaded before components can find their objects, and the
// layouts are applied to the finished tree. Without systems or a scene loader the root stays empty
// and each component is initialised according to what Find returns for it.
CMenu* CreateMenu(const SMenuDefinition& definition, SSystems* systems, bool profileCardLayout,
                  CSceneResources* resources)
{
    if (resources == nullptr)
    {
        resources = new CSceneResources();
    }
    auto* layouts = new CSceneObjectLayouts();
    auto* root = new CSceneObject();
    CSceneLoader* loader = systems != nullptr ? systems->sceneLoader : nullptr;
    if (loader != nullptr)
    {
        // A scene chunk in memory takes precedence over the file name.
        if (definition.sceneChunk.mData != nullptr)
        {
            loader->Load(*resources, definition.sceneChunk, root);
        }
        else
        {
            loader->Load(*resources, definition.sceneFilename, root);
        }
    }
    CVector<IMenuComponent*> components;
    components.Reserve(definition.components.GetSize() > 0 ? definition.components.GetSize() : 1);
    for (const SMenuDefinition::SComponentData& data : definition.components)
    {
        CSceneObject* object = root->Find(data.sceneObjectId);
        if (object == nullptr)
        {
            ZV_LOG_WARNING("ostrel", "menu %s: no scene object %08x for a component; it does nothing",
                           definition.name, static_cast<unsigned int>(data.sceneObjectId.GetId()));
        }
        // A component without a scene object is initialised with null and still joins the menu, so
        // components must cope with a null object.
        data.component->SetBoundName(data.sceneObjectId);
        data.component->Initialize(object, resources, systems, root);
        components.PushBack(data.component);
    }
    IFileLocator* locator = systems != nullptr ? systems->fileLocator : nullptr;
    LoadLayouts(*layouts, definition, locator, true);
    // Without systems the layouts are applied for a view size of 0 by 0.
    CLayoutUtils::ApplyLayouts(systems != nullptr ? systems->viewSize : Math::CVector2i(0, 0), root, layouts,
                               profileCardLayout);
    // The menu receives the raw pointers to the components, resources, layouts and root. Nothing
    // here deletes them afterwards.
    return new CMenu(CStringId(definition.name), std::move(components), resources, layouts, root,
                     definition.topBarSettings, systems != nullptr ? systems->animationSystem : nullptr,
                     definition.dynamicAnimations, systems);
}

// Swaps the scene, resources and layouts of an existing menu. A false result means the menu was
// not touched. The components and top bar settings in the definition are not used, so a definition
// from LoadBasicMenuSettingsByName is enough.
bool ReloadMenu(CMenu* menu, const SMenuDefinition& definition, SSystems* systems, bool profileCardLayout)
{
    if (menu == nullptr || systems == nullptr)
    {
        return false;
    }
    auto* resources = new CSceneResources();
    auto* layouts = new CSceneObjectLayouts();
    auto* root = new CSceneObject();
    char path[SMenuDefinition::kFilenameBytes];
    // Locate serves as a check that the scene exists before anything is replaced. Its path is not
    // used further, as the loader gets the file name.
    if (systems->fileLocator == nullptr || systems->sceneLoader == nullptr ||
        !systems->fileLocator->Locate(definition.sceneFilename, path, sizeof(path)))
    {
        ZV_LOG_WARNING("ostrel", "menu %s: scene %s not found; the menu is kept as it is", definition.name,
                       definition.sceneFilename);
        // The menu has not been given these three yet, so they are released here.
        delete resources;
        delete layouts;
        delete root;
        return false;
    }
    systems->sceneLoader->Load(*resources, definition.sceneFilename, root);
    LoadLayouts(*layouts, definition, systems->fileLocator, false);
    CLayoutUtils::ApplyLayouts(systems->viewSize, root, layouts, profileCardLayout);
    // The new scene is handed over after it has been loaded and laid out. From here on this
    // function no longer touches the three objects.
    menu->OnSceneReload(resources, root, layouts);
    return true;
}

// Deletes the menus before clearing, since the map holds raw pointers. A null entry is harmless,
// and the map can be filled again afterwards.
void DeleteMenus(CMenuHashMap& menus)
{
    for (int i = 0; i < menus.GetSize(); ++i)
    {
        delete menus.GetValueAt(i);
    }
    menus.Clear();
}
} // namespace Ostrel
