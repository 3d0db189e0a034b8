/*
 * Compares a manifest of asset names with what a game bundle provides, in both directions.
 * FindMisses asks the running engine for the names and turns failures into text lines; it needs a
 * host that has started, because the lookups go through the engine's live singletons. Scenes take
 * the longest path: CheckScene locates the file, loads it into an object tree, scans its raw text
 * for textures, styles and keys, and then searches the tree for the objects, animations and
 * events. FindUnused works the other way, reading the bundle's list files from disk and
 * subtracting the names that the manifest or its scenes mention. Both return plain strings, so an
 * empty vector means there is nothing to report.
 */
#include "AssetCheck.h"

#include "AssetHost.h"
#include "Audio/IAudioSystem.h"
#include "Ostrel/ViewsResources.h"
#include "Common/Singleton.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "Framework/RenderingSystems.h"
#include "Render/Renderable.h"
#include "core/CFileData.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/CLocalizationSystem.h"
#include "core/CMaterial.h"
#include "core/CParticleEffects.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimation.h"
#include "core/CSceneObjectAnimationData.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneLoader.h"
#include "core/CSceneObjectLayouts.h"
#include "core/CSceneResources.h"
#include "core/CSounds.h"
#include "core/CTextStyles.h"
#include "core/CTextureManager.h"
#include "core/CTextureResource.h"
#include "core/CXmlFile.h"
#include "core/CXmlNode.h"
#include "core/IFileLocator.h"

#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace GameAssets
{
namespace
{
using Engine::Framework::RenderingSystems;
using Engine::Framework::ZelvaneWrapper::RenderMng;
using Engine::Framework::ZelvaneWrapper::ZVWResourceMng;

// The singleton is held as the IFrameGraphics interface, so the cast gives null both when nothing
// is registered and when the registered object is not a RenderingSystems. Callers have to test the
// result before using it.
RenderingSystems* Graphics()
{
    return dynamic_cast<RenderingSystems*>(Engine::Common::Singleton<Engine::Framework::IFrameGraphics*>::Get());
}

std::string Asker(const std::string& reader, const std::string& origin)
{
    return " (asked for by " + reader + ", " + origin + ")";
}

// The bytes of a located resource file, read as the engine reads it (a located path may be
// relative to the bundle root); "" when it cannot be read.
std::string ReadText(const std::string& path)
{
    // The length is passed explicitly when the string is built, so a zero byte inside the file
    // does not cut the text short.
    CFileData file;
    if (!file.LoadFile(path.c_str(), false, false))
    {
        return std::string();
    }
    return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetSize());
}

// Puts the engine locator's C buffer behind a std::string. A null locator counts as not found, and
// path is written only on success, so a caller's earlier value survives a failed lookup.
bool Locate(IFileLocator* locator, const std::string& name, std::string& path)
{
    char located[1024] = {};
    if (locator == nullptr || !locator->Locate(name.c_str(), located, sizeof(located)))
    {
        return false;
    }
    path = located;
    return true;
}

// Every value of the attribute in the text, in order of appearance.
std::vector<std::string> AttributeValues(const std::string& text, const std::string& attribute)
{
    std::vector<std::string> values;
    // The text is matched as it stands and not parsed as XML, so the element that carries the
    // attribute makes no difference. The word boundary keeps longer names out: asking for "key" in
    // key="a" monkey="b" gives only "a". An empty value matches too and comes back as "".
    const std::regex pattern("\\b" + attribute + "=\"([^\"]*)\"");
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
    {
        values.push_back((*it)[1].str());
    }
    return values;
}

// Decides by extension alone, ignoring case: "ui/Icon.PNG" is an image, "scenes/menu.xml" is not.
// Scene files use the same "filename" attribute for images and for other files, and this tells
// them apart.
bool IsImageName(const std::string& name)
{
    static const std::regex image(".*\\.(png|jpg|jpeg|pvr|ktx|dds)$", std::regex::icase);
    return std::regex_match(name, image);
}

// A non-null texture is not enough to prove that the file was there, since the resource behind it
// can be a placeholder. The name passes only if there is a texture, it has a resource, and that
// resource is not a placeholder.
bool TextureLoads(const std::string& name)
{
    CTextureManager* textures = Graphics() != nullptr ? Graphics()->GetTextureManager() : nullptr;
    if (textures == nullptr)
    {
        return false;
    }
    const SP<CTexture> texture = textures->LoadTexture(name.c_str());
    return !texture.IsNull() && texture->GetResource() != nullptr && !texture->GetResource()->IsPlaceholder();
}

// The node and every node below it.
void Walk(CSceneObject* node, const std::function<void(CSceneObject*)>& visit)
{
    if (node == nullptr)
    {
        return;
    }
    // The parent is visited before its children, and the children are read after the visit, so a
    // visitor that changed the child list would change what is walked next.
    visit(node);
    for (CSceneObject* child : node->GetChildren())
    {
        Walk(child, visit);
    }
}

// "Parent/Child" finds Child below Parent; a plain name is the first node of that name.
CSceneObject* FindObject(CSceneObject* root, const std::string& path)
{
    CSceneObject* node = root;
    size_t start = 0;
    while (node != nullptr && start <= path.size())
    {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Each part is searched from the node that the previous part found. For "Panel/Button" the
        // first pass takes "Panel" with slash at 5, start becomes 6, and the second pass takes
        // "Button" and stops because no slash is left. A part that is not found makes node null,
        // which ends the loop and is returned as the failure.
        node = node->Find(CStringId(part.c_str()));
        if (slash == std::string::npos)
        {
            break;
        }
        start = slash + 1;
    }
    return node;
}

// Accepts a null node, so the result of FindObject can be passed in unchecked. Null comes back for
// a missing node, a node without an animations component, and an unknown animation name alike.
CSceneObjectAnimation* FindAnimation(CSceneObject* node, const std::string& name)
{
    CSceneObjectAnimations* animations = node != nullptr ? node->GetComponent<CSceneObjectAnimations>() : nullptr;
    return animations != nullptr ? animations->GetAnimation(CStringId(name.c_str())) : nullptr;
}

// Looks through the keys of the clip's event track for one whose value has this name. An animation
// that is null or has no clip counts as lacking the event, which lets the caller chain FindObject,
// FindAnimation and this without tests in between.
bool HasEvent(CSceneObjectAnimation* animation, const std::string& name)
{
    const CSceneObjectAnimationData* clip = animation != nullptr ? animation->GetAnimationData() : nullptr;
    if (clip == nullptr)
    {
        return false;
    }
    const CStringId id(name.c_str());
    for (int i = 0; i < clip->mEvents.GetNumKeys(); ++i)
    {
        if (clip->mEvents.GetKey(i).mValue.GetName() == id)
        {
            return true;
        }
    }
    return false;
}

// The scenes of a resource tree with loaders of its own (the account screens) are loaded through
// them and their styles and keys looked up in their own tables; null: the game's.
void CheckScene(const SScene& scene, CAssetHost& host, std::vector<std::string>& misses,
                Ostrel::CViewsResources* views = nullptr)
{
    // Used for misses of the scene as a whole. Objects, animations and events carry a reader and
    // origin of their own, so their messages build a separate suffix.
    const std::string asker = Asker(scene.reader, scene.origin);
    std::string path;
    // Without the file there is nothing to load or scan, so one miss is reported here in place of
    // one for every object and animation in it.
    if (!Locate(host.Locator(), scene.file, path))
    {
        misses.push_back("missing scene file '" + scene.file + "'" + asker);
        return;
    }
    if (!scene.layout.empty())
    {
        // The layout is loaded into a throwaway object just to learn whether it can be loaded. A
        // failure is recorded but does not stop the check, because the scene itself may still load
        // and have misses of its own.
        CSceneObjectLayouts layouts;
        std::string layoutPath;
        if (!Locate(host.Locator(), scene.layout, layoutPath) || ZVWResourceMng::m_Instance == nullptr ||
            !ZVWResourceMng::m_Instance->LoadLayout(&layouts, scene.layout.c_str()))
        {
            misses.push_back("missing layout file '" + scene.layout + "' of scene '" + scene.file + "'" + asker);
        }
    }

    // These locals own the loaded tree, and root only points into it, so they have to stay at
    // function scope until the last lookup. viewsRoot is declared after viewsResources and is
    // therefore destroyed before the resources it was loaded with.
    Engine::Framework::IRenderable renderable;
    CSceneResources viewsResources;
    CSceneObject viewsRoot;
    CSceneObject* root = nullptr;
    if (views != nullptr)
    {
        views->GetSceneLoader()->Load(viewsResources, scene.file.c_str(), &viewsRoot);
        root = &viewsRoot;
    }
    else
    {
        renderable = Engine::Framework::IRenderable::CreateFromScene(scene.file.c_str(),
                                                                     scene.layout.empty() ? nullptr : scene.layout.c_str());
        root = renderable.GetRenderable() != nullptr ? renderable.GetRenderable()->GetRoot() : nullptr;
    }
    // In the views branch root is the address of a local and cannot be null, so the empty child
    // list is what reveals a failed load there. A scene that loads but holds no objects is
    // reported the same way.
    if (root == nullptr || root->GetChildren().IsEmpty())
    {
        misses.push_back("scene file '" + scene.file + "' loads no object" + asker);
        return;
    }

    // What the file itself draws and writes.
    const std::string text = ReadText(path);
    // Names that are not images are passed over here. An image used by several elements is tested
    // and reported once for each mention, since the values are not made unique.
    for (const std::string& name : AttributeValues(text, "filename"))
    {
        if (IsImageName(name) && !TextureLoads(name))
        {
            misses.push_back("missing texture '" + name + "' drawn by scene '" + scene.file + "'" + asker);
        }
    }
    // Counts placeholders in the materials of the loaded tree, which also covers textures that
    // were not found through a "filename" in the text above. The count is per texture slot: one
    // absent texture used by two materials adds two.
    int placeholders = 0;
    Walk(root,
         [&](CSceneObject* node)
         {
             for (const CMaterial* material : node->GetMaterials())
             {
                 // The null test sits in the loop condition, so a null material runs no iterations
                 // and its texture list is not touched.
                 for (int i = 0; material != nullptr && i < material->mTextures.GetSize(); ++i)
                 {
                     const SP<CTexture>& texture = material->mTextures[i].mTexture;
                     if (!texture.IsNull() && texture->GetResource() != nullptr &&
                         texture->GetResource()->IsPlaceholder())
                     {
                         ++placeholders;
                     }
                 }
             }
         });
    if (placeholders > 0)
    {
        misses.push_back("scene '" + scene.file + "' draws " + std::to_string(placeholders) +
                         " texture(s) that do not load (placeholders)" + asker);
    }
    RenderingSystems* graphics = Graphics();
    // With views given, its own tables are used and the game's are not consulted. If neither
    // source gives a table the pointer stays null, and the loops below then report each style or
    // key as missing.
    CTextStyles* styles = views != nullptr ? views->GetTextStyles() : graphics != nullptr ? graphics->GetTextStyles() : nullptr;
    CLocalizationSystem* keys =
        views != nullptr ? views->GetLocalization() : graphics != nullptr ? graphics->GetLocalizationSystem() : nullptr;
    for (const std::string& style : AttributeValues(text, "style"))
    {
        if (styles == nullptr || styles->GetTextStyle(CStringId(style.c_str())) == nullptr)
        {
            misses.push_back("missing text style '" + style + "' of scene '" + scene.file + "'" + asker);
        }
    }
    for (const std::string& key : AttributeValues(text, "key"))
    {
        if (keys == nullptr || !keys->HasString(CStringId(key.c_str())))
        {
            misses.push_back("missing text key '" + key + "' of scene '" + scene.file + "'" + asker);
        }
    }

    for (const SEntry& object : scene.objects)
    {
        // Objects are looked up in the loaded tree and not in the text, so the path has to match
        // the hierarchy as the loader built it.
        if (FindObject(root, object.name) == nullptr)
        {
            misses.push_back("missing object '" + object.name + "' in scene '" + scene.file + "'" +
                             Asker(object.reader, object.origin));
        }
    }
    for (const SAnimationEntry& animation : scene.animations)
    {
        CSceneObject* node = FindObject(root, animation.object);
        // Three outcomes are told apart so that the message names the real cause: no such object,
        // an object without that animation, and an animation that exists but has no clip data.
        if (node == nullptr)
        {
            misses.push_back("missing object '" + animation.object + "' (of animation '" + animation.name +
                             "') in scene '" + scene.file + "'" + Asker(animation.reader, animation.origin));
        }
        else if (CSceneObjectAnimation* found = FindAnimation(node, animation.name); found == nullptr)
        {
            misses.push_back("missing animation '" + animation.name + "' of object '" + animation.object +
                             "' in scene '" + scene.file + "'" + Asker(animation.reader, animation.origin));
        }
        else if (found->GetAnimationData() == nullptr)
        {
            misses.push_back("animation '" + animation.name + "' of object '" + animation.object + "' in scene '" +
                             scene.file + "' plays no clip" + Asker(animation.reader, animation.origin));
        }
    }
    for (const SEventEntry& event : scene.events)
    {
        // A missing object or animation passes through as null and ends as a missing event. An
        // event on an object that is also listed under animations can therefore give two lines for
        // one cause.
        CSceneObject* node = FindObject(root, event.object);
        CSceneObjectAnimation* animation = FindAnimation(node, event.animation);
        if (!HasEvent(animation, event.name))
        {
            misses.push_back("missing event '" + event.name + "' of animation '" + event.animation + "' of object '" +
                             event.object + "' in scene '" + scene.file + "'" + Asker(event.reader, event.origin));
        }
    }
}

// Sound effects are tried first and music second, since the manifest keeps both in one list. A
// name known as an effect is settled by that handle alone: if it is negative the answer is false
// and music is not tried.
bool SoundLoads(const std::string& name)
{
    CSounds* sounds = Engine::Audio::IAudioSystem::Get().GetSounds();
    if (sounds == nullptr)
    {
        return false;
    }
    const CStringId id(name.c_str());
    if (const CSoundHandle* effect = sounds->GetSound(id))
    {
        return effect->mHandle >= 0;
    }
    // The music track is asked to load before its handle is read, so the check covers the file and
    // not just the entry in the list. Only the one name is put in the request.
    CVector<CStringId> music;
    music.PushBack(id);
    sounds->LoadMusic(music, false);
    const CSoundHandle* track = sounds->GetMusic(id);
    return track != nullptr && track->mHandle >= 0;
}

// The members of "debug-parameters.json" by name: true when the value is a string (the only
// values the store reads).
std::map<std::string, bool> DebugParameterFile(IFileLocator* locator)
{
    std::map<std::string, bool> members;
    std::string path;
    if (!Locate(locator, "debug-parameters.json", path))
    {
        // A file that cannot be located gives an empty map, and so does one whose root is not an
        // object. FindMisses then reports no debug parameters and FindUnused lists none.
        return members;
    }
    const std::string text = ReadText(path);
    Json::CJsonParser parser;
    Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    const Json::CJsonNode* root = parser.GetRoot();
    if (root == nullptr || !root->IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        return members;
    }
    for (const Json::CJsonNamedNode* member : root->GetObjectMembers())
    {
        if (member != nullptr)
        {
            // Members of other types are kept with false, so that FindMisses can tell a wrongly
            // typed value from an absent one. If a name occurs twice, the later member decides.
            members[member->GetName()] =
                member->GetValue() != nullptr && member->GetValue()->IsType(Json::CJsonNode::TYPE_STRING);
        }
    }
    return members;
}
} // namespace

std::vector<std::string> FindMisses(const SManifest& manifest, CAssetHost& host)
{
    std::vector<std::string> misses;
    RenderingSystems* graphics = Graphics();
    // The checks below use graphics and the render manager without testing them again, so this has
    // to come first. A failed start yields this single line, not a miss for every name in the
    // manifest.
    if (!host.Started() || graphics == nullptr || RenderMng::Get() == nullptr)
    {
        misses.push_back("the engine's rendering systems did not start over the bundle");
        return misses;
    }
    for (const SScene& scene : manifest.scenes)
    {
        // No views are passed, so these scenes are loaded and checked through the game's own
        // renderables, styles and keys.
        CheckScene(scene, host, misses);
    }
    for (const SEntry& texture : manifest.textures)
    {
        if (!TextureLoads(texture.name))
        {
            misses.push_back("missing texture '" + texture.name + "'" + Asker(texture.reader, texture.origin));
        }
    }
    for (const SEntry& sound : manifest.sounds)
    {
        if (!SoundLoads(sound.name))
        {
            misses.push_back("missing sound '" + sound.name + "'" + Asker(sound.reader, sound.origin));
        }
    }
    for (const SEntry& particle : manifest.particles)
    {
        if (RenderMng::Get()->GetParticleEffects()->GetDefinition(CStringId(particle.name.c_str())) == nullptr)
        {
            misses.push_back("missing particle effect '" + particle.name + "'" + Asker(particle.reader, particle.origin));
        }
    }
    for (const SEntry& style : manifest.textStyles)
    {
        if (graphics->GetTextStyles()->GetTextStyle(CStringId(style.name.c_str())) == nullptr)
        {
            misses.push_back("missing text style '" + style.name + "'" + Asker(style.reader, style.origin));
        }
    }
    for (const SEntry& key : manifest.textKeys)
    {
        if (!graphics->GetLocalizationSystem()->HasString(CStringId(key.name.c_str())))
        {
            misses.push_back("missing text key '" + key.name + "'" + Asker(key.reader, key.origin));
        }
    }
    // Read once before the loop, because building the map locates and parses the file each time.
    const std::map<std::string, bool> parameters = DebugParameterFile(host.Locator());
    for (const SEntry& parameter : manifest.debugParameters)
    {
        const auto found = parameters.find(parameter.name);
        // A parameter absent from the file is no miss. Only one that is present with a value other
        // than a string is reported: "speed": 2 gives a line, "speed": "2" does not.
        if (found != parameters.end() && !found->second)
        {
            misses.push_back("debug parameter '" + parameter.name +
                             "' is not a string in debug-parameters.json, so its default applies" +
                             Asker(parameter.reader, parameter.origin));
        }
    }

    // The account screens' names, through their own loaders over the game's shared sets.
    const SManifest::SAccountScreens& account = manifest.accountScreens;
    // Building and loading a second set of resources is skipped when the manifest asks nothing of
    // it.
    if (account.scenes.empty() && account.textStyles.empty() && account.textKeys.empty() && account.sounds.empty())
    {
        return misses;
    }
    // Borrows the game's texture, shader, font and material managers, and has its own styles,
    // localisation and scene loader. It is a local that CheckScene uses by pointer, so it has to
    // outlive the loop over the account scenes.
    Ostrel::CViewsResources views(graphics->GetTextureManager(), graphics->GetShaders(), graphics->GetFonts(),
                                  graphics->GetMaterialManager(), host.Locator());
    views.Load("en");
    // The sounds go into the audio system's shared set. That is why SoundLoads, which knows
    // nothing of views, can be used for the account sounds below, and why this call has to come
    // before them.
    views.LoadSounds(Engine::Audio::IAudioSystem::Get().GetSounds());
    for (const SScene& scene : account.scenes)
    {
        // The same check as for the game's scenes, but passing views switches both the loader and
        // the style and key tables.
        CheckScene(scene, host, misses, &views);
    }
    for (const SEntry& style : account.textStyles)
    {
        if (views.GetTextStyles()->GetTextStyle(CStringId(style.name.c_str())) == nullptr)
        {
            misses.push_back("missing account-screen text style '" + style.name + "'" + Asker(style.reader, style.origin));
        }
    }
    for (const SEntry& key : account.textKeys)
    {
        if (!views.GetLocalization()->HasString(CStringId(key.name.c_str())))
        {
            misses.push_back("missing account-screen text key '" + key.name + "'" + Asker(key.reader, key.origin));
        }
    }
    for (const SEntry& sound : account.sounds)
    {
        if (!SoundLoads(sound.name))
        {
            misses.push_back("missing account-screen sound '" + sound.name + "'" + Asker(sound.reader, sound.origin));
        }
    }
    return misses;
}

// Collects the names in use, then the names the bundle defines, and reports the difference kind by
// kind. Within a kind the lines are sorted by name because both sides are sets. bundleRoot has to
// end with a separator, since the list file names are appended to it directly: "assets/" and
// "textures.xml" give "assets/textures.xml".
std::vector<std::string> FindUnused(const SManifest& manifest, CAssetHost& host, const std::string& bundleRoot)
{
    std::vector<std::string> unused;
    // Indexed by the enum below. A new kind needs a larger array as well as a new enumerator.
    std::set<std::string> asked[7];
    enum
    {
        Scenes,
        Textures,
        Sounds,
        Particles,
        Styles,
        Keys,
        Parameters
    };
    const auto add = [](std::set<std::string>& set, const std::vector<SEntry>& entries)
    {
        for (const SEntry& entry : entries)
        {
            set.insert(entry.name);
        }
    };
    add(asked[Textures], manifest.textures);
    add(asked[Sounds], manifest.sounds);
    add(asked[Particles], manifest.particles);
    add(asked[Styles], manifest.textStyles);
    add(asked[Keys], manifest.textKeys);
    add(asked[Parameters], manifest.debugParameters);
    for (const SScene& scene : manifest.scenes)
    {
        // The scene and its layout count as used before the file is looked for, so a scene that
        // cannot be located still marks its own name and only its contents are skipped.
        asked[Scenes].insert(scene.file);
        if (!scene.layout.empty())
        {
            asked[Scenes].insert(scene.layout);
        }
        std::string path;
        if (!Locate(host.Locator(), scene.file, path))
        {
            continue;
        }
        const std::string text = ReadText(path);
        // One attribute feeds two kinds: "ui/icon.png" marks a texture as used, while
        // "scenes/popup.xml" marks a scene file. Only the text of the listed scene is read; the
        // files it names are not opened in turn.
        for (const std::string& name : AttributeValues(text, "filename"))
        {
            (IsImageName(name) ? asked[Textures] : asked[Scenes]).insert(name);
        }
        for (const std::string& style : AttributeValues(text, "style"))
        {
            asked[Styles].insert(style);
        }
        for (const std::string& key : AttributeValues(text, "key"))
        {
            asked[Keys].insert(key);
        }
    }

    // Plain set difference. The names have to be spelled alike on both sides, including directory,
    // extension and case.
    const auto report = [&](const char* kind, const std::set<std::string>& defined, const std::set<std::string>& used)
    {
        for (const std::string& name : defined)
        {
            if (used.count(name) == 0)
            {
                unused.push_back(std::string(kind) + " " + name);
            }
        }
    };
    // Every element of the list file with that tag, by the attribute.
    const auto listed = [&](const std::string& file, const char* tag, const char* attribute)
    {
        std::set<std::string> names;
        const Xml::CXmlFile xml((bundleRoot + file).c_str());
        const Xml::CXmlNode root(xml.GetDocument());
        // Only direct children of the root are read. A file that does not load gives an invalid
        // root and so an empty set, which means nothing of that kind is reported.
        for (unsigned int i = 0; root.IsValid() && i < root.GetNumChildren(); ++i)
        {
            const Xml::CXmlNode child = root[i];
            CString value;
            child.GetAttribute(attribute, value, "");
            // A child with another tag is skipped, and so is one where the attribute is absent,
            // since it then reads as the empty default.
            if (child.CompareName(tag) && value.GetText() != nullptr && value.GetText()[0] != 0)
            {
                names.insert(value.GetText());
            }
        }
        return names;
    };

    // Scene files under scenes/.
    std::set<std::string> scenes;
    std::error_code error;
    namespace fs = std::filesystem;
    const fs::path sceneRoot = fs::path(bundleRoot) / "scenes";
    if (fs::is_directory(sceneRoot, error))
    {
        // The error_code overloads are used so that an unreadable folder ends the walk instead of
        // throwing. The names found up to that point are still reported.
        for (fs::recursive_directory_iterator it(sceneRoot, error), end; !error && it != end; it.increment(error))
        {
            if (it->is_regular_file() && it->path().extension() == ".xml")
            {
                // Made relative to the bundle root with forward slashes on every platform, giving
                // names such as "scenes/menu/main.xml" that can be compared with the names
                // collected above.
                scenes.insert(fs::relative(it->path(), bundleRoot).generic_string());
            }
        }
    }
    report("scene", scenes, asked[Scenes]);

    // Textures: the sprites of every atlas textures.xml lists, and its plain textures.
    std::set<std::string> textures;
    for (const std::string& image : listed("textures.xml", "Texture", "filename"))
    {
        const size_t dot = image.rfind('.');
        const size_t slash = image.rfind('/');
        // Keeps the trailing slash so that a sprite name can be appended: "ui/icons.png" gives
        // "ui/", and "icons.png" gives "".
        const std::string directory = slash == std::string::npos ? "" : image.substr(0, slash + 1);
        // An atlas is recognised by an XML file beside the image with the same base name: for
        // "ui/icons.png" this opens "ui/icons.xml".
        const Xml::CXmlFile atlas((bundleRoot + image.substr(0, dot) + ".xml").c_str());
        const Xml::CXmlNode root(atlas.GetDocument());
        // Without such a file, or when its root is something else, the image is a plain texture
        // and is listed under its own name. For an atlas only the sprites are listed, not the
        // sheet image.
        if (!root.IsValid() || !root.CompareName("TextureAtlas"))
        {
            textures.insert(image);
            continue;
        }
        for (unsigned int i = 0; i < root.GetNumChildren(); ++i)
        {
            CString name;
            root[i].GetAttribute("n", name, "");
            if (root[i].CompareName("sprite") && name.GetText() != nullptr && name.GetText()[0] != 0)
            {
                std::string sprite = directory + name.GetText();
                // Sprites are listed with or without an extension, and both forms end up with one:
                // in directory "ui/", "ok" and "ok.png" both become "ui/ok.png". The length test
                // comes first because size() - 4 would wrap around for a shorter name.
                if (sprite.size() < 4 || sprite.compare(sprite.size() - 4, 4, ".png") != 0)
                {
                    sprite += ".png";
                }
                textures.insert(sprite);
            }
        }
    }
    report("texture", textures, asked[Textures]);

    std::set<std::string> sounds = listed("sound/sounds.xml", "Sound", "name");
    const std::set<std::string> music = listed("sound/music.xml", "Sound", "name");
    // Effects and music are merged before the report because the manifest asks for both through
    // the same sound list.
    sounds.insert(music.begin(), music.end());
    report("sound", sounds, asked[Sounds]);
    report("particle", listed("particles/particles.xml", "ParticleEffect", "name"), asked[Particles]);
    report("textStyle", listed("textstyles.xml", "TextStyle", "name"), asked[Styles]);

    // Localisation keys: the first field of every line of the bundled tables.
    std::set<std::string> keys;
    const fs::path tables = fs::path(bundleRoot) / "localization";
    if (fs::is_directory(tables, error))
    {
        // Takes the text between the opening quote of the line and its closing quote; a doubled
        // quote inside does not end the field. The line "MENU_OK","Fine" yields MENU_OK, and a
        // line that does not begin with a quote yields nothing.
        static const std::regex first("^\"((?:[^\"]|\"\")*)\"");
        for (fs::directory_iterator it(tables, error), end; !error && it != end; it.increment(error))
        {
            std::istringstream lines(ReadText(it->path().string()));
            for (std::string line; std::getline(lines, line);)
            {
                std::smatch match;
                if (std::regex_search(line, match, first))
                {
                    // The tables share one set, so a key that appears in several of them is
                    // reported once.
                    keys.insert(match[1].str());
                }
            }
        }
    }
    report("textKey", keys, asked[Keys]);

    std::set<std::string> parameters;
    // Only the names matter here. A member whose value is not a string is still defined by the
    // file and is listed if nothing asks for it.
    for (const auto& [name, isString] : DebugParameterFile(host.Locator()))
    {
        parameters.insert(name);
    }
    report("debugParameter", parameters, asked[Parameters]);
    return unused;
}
} // namespace GameAssets
