/*
 * Builds scene objects with their materials, meshes and animations from XML scenes and hands what
 * it creates to a CSceneResources. Loads come down to Parse, which walks the children of the root
 * and passes objects, materials and imports on; objects may hold objects, and an import starts a
 * load of its own under the same parent, so the methods call one another recursively. The load
 * stack, the object depth and the deferral pointers are members shared by these nested calls, and
 * a call that changes them puts them back. With caching on, files and their parsed documents are
 * kept under the located path until ClearCache. LoadDeferring runs the same walk but records
 * certain hidden objects instead of building them, and LoadDeferred builds one of those later at
 * the place it would have had.
 */
#include "core/CSceneLoader.h"

#include "core/CCubeFactory.h"
#include "core/CFileData.h"
#include "core/CFileUtil.h"
#include "core/CMaterial.h"
#include "core/CMaterialManager.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CModelCache.h"
#include "core/CPanelFactory.h"
#include "core/CProcessedXmlFile.h"
#include "core/CSceneLoaderUtil.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimation.h"
#include "core/CSceneObjectAnimationData.h"
#include "core/CSceneObjectAnimationSystem.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneResources.h"
#include "core/CShaders.h"
#include "core/CSkeletonData.h"
#include "core/CSpineSkeletonData.h"
#include "core/CSpineUtil.h"
#include "core/CSpriteFactory.h"
#include "core/CSquareProgressClockFactory.h"
#include "core/CTextureManager.h"
#include "core/CTextureResource.h"
#include "core/CXmlFile.h"
#include "core/CXmlNode.h"
#include "core/CXmlObjectsParser.h"
#include "core/IFileLocator.h"
#include "core/ISceneObjectLoader.h"
#include "core/Log.h"
#include "core/MeshUtil.h"
#include "core/SceneObjectAnimationParser.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

namespace
{
using SRect = MathInternal::SRectangleTemplate<float, Math::CVector2f>;

// What the common sprite description of Sprite, ProgressClock, Cube and Panel asks for.
struct SSpriteDescription
{
    char fileName[CSceneLoader::kMaxPath] = {};
    // False means that the node's own first texture is used; see ResolveTexture.
    bool hasFileName = false;
    bool vertexColors = false;
    bool normals = false;
    SSpriteAttributes attributes;
    SSpriteTransform transform;
    // Set only by a VertexColor child. Without it the white below is never written to the mesh.
    bool hasVertexColor = false;
    CColorf vertexColor{1.0f, 1.0f, 1.0f, 1.0f};
    CTextureFilters filters;
};

// Turns the anchor name into fractions of width and height counted from the top left, so "right"
// gives (1, 0.5). A name that is not in the table gives the same result as "topLeft".
Math::CVector2f ParseAnchor(const Xml::CXmlNode& pivot)
{
    static const struct
    {
        const char* name;
        float x;
        float y;
    } kAnchors[] = {{"topLeft", 0.0f, 0.0f},    {"top", 0.5f, 0.0f},    {"topRight", 1.0f, 0.0f},
                    {"left", 0.0f, 0.5f},       {"center", 0.5f, 0.5f}, {"right", 1.0f, 0.5f},
                    {"bottomLeft", 0.0f, 1.0f}, {"bottom", 0.5f, 1.0f}, {"bottomRight", 1.0f, 1.0f}};
    const Xml::CXmlAttribute anchor = pivot.FindAttribute("anchor");
    for (const auto& entry : kAnchors)
    {
        if (anchor.CompareValue(entry.name))
        {
            return Math::CVector2f(entry.x, entry.y);
        }
    }
    return Math::CVector2f(0.0f, 0.0f);
}

// Reads the attributes first and then the children in file order. A repeated child overrides the
// values of the earlier one, while flags only add up. What the element does not mention keeps the
// defaults of SSpriteDescription, and children with other names, such as Insets or RemoveQuads,
// are left for the caller to read.
void ParseSpriteDescription(const Xml::CXmlNode& element, SSpriteDescription& out)
{
    out.hasFileName = element.CopyAttribute("filename", out.fileName, sizeof(out.fileName));
    out.vertexColors = element.GetAttributeBool("vertexColors", false);
    out.normals = element.GetAttributeBool("normals", false);
    if (element.GetAttributeBool("rotate", false))
    {
        out.attributes.flags |= SSpriteAttributes::Rotate;
    }
    CXmlObjectsParser::ParseTextureProperties(element, out.filters);

    const unsigned int count = element.GetNumChildren();
    for (unsigned int i = 0; i < count; ++i)
    {
        const Xml::CXmlNode child = element[i];
        if (child.CompareName("Rectangle"))
        {
            out.attributes.flags |= SSpriteAttributes::UserRectangle;
            // An edge that is not given is 0, not the edge of the texture, so a Rectangle should
            // name at least maxX and maxY.
            out.attributes.userRectangle =
                SRect(child.GetAttributeFloat("minX", 0.0f), child.GetAttributeFloat("minY", 0.0f),
                      child.GetAttributeFloat("maxX", 0.0f), child.GetAttributeFloat("maxY", 0.0f));
        }
        else if (child.CompareName("Pivot"))
        {
            Math::CVector2f offset(0.0f, 0.0f);
            CXmlObjectsParser::ParseVector2f(child, offset);
            out.transform.offset = offset;
            out.transform.anchor = ParseAnchor(child);
        }
        else if (child.CompareName("Scale"))
        {
            // The axes are independent: a Scale with only x="2" gives (2, 1).
            out.transform.scale =
                Math::CVector2f(child.GetAttributeFloat("x", 1.0f), child.GetAttributeFloat("y", 1.0f));
        }
        else if (child.CompareName("Size"))
        {
            // A side that is not given is passed on as -1, so a Size with only a width of 64
            // becomes (64, -1).
            out.transform.size = Math::CVector2f(child.GetAttributeFloat("width", -1.0f),
                                                 child.GetAttributeFloat("height", -1.0f));
        }
        else if (child.CompareName("Flip"))
        {
            if (child.GetAttributeBool("u", false))
            {
                out.attributes.flags |= SSpriteAttributes::FlipHorizontal;
            }
            if (child.GetAttributeBool("v", false))
            {
                out.attributes.flags |= SSpriteAttributes::FlipVertical;
            }
        }
        else if (child.CompareName("VertexColor"))
        {
            out.hasVertexColor = true;
            // The colour needs a colour stream in the mesh to be written to, so this child turns
            // vertex colours on even if the vertexColors attribute says false.
            out.vertexColors = true;
            CXmlObjectsParser::ParseColor255(child, out.vertexColor);
        }
    }
}

// A null texture, or one that has no resource, counts as not premultiplied.
bool IsPremultiplied(const SP<CTexture>& texture)
{
    return !texture.IsNull() && texture->GetResource() != nullptr &&
           texture->GetResource()->IsPremultipliedAlpha();
}

// The first texture of the node's first material, or none.
SP<CTexture> FirstTexture(const CSceneObject* node)
{
    const CMaterial* material = node->GetMaterial(0);
    return material != nullptr && !material->mTextures.IsEmpty() ? material->mTextures[0].mTexture
                                                                 : SP<CTexture>();
}

// Replaces the mesh's bounding box by the one in the Bound child. A side that is not given keeps
// the mesh's own value, so a Bound with only maxY="5" moves just that side. Nothing happens
// without the child, a mesh or a box to start from.
void ApplyBound(const Xml::CXmlNode& element, CMesh* mesh)
{
    const Xml::CXmlNode bound = element.Find("Bound");
    if (!bound.IsValid() || mesh == nullptr || mesh->GetBoundingBox() == nullptr)
    {
        return;
    }
    const CAABB3D& own = *mesh->GetBoundingBox();
    const CAABB3D box(Math::CVector3f(bound.GetAttributeFloat("minX", own.min.x),
                                      bound.GetAttributeFloat("minY", own.min.y),
                                      bound.GetAttributeFloat("minZ", own.min.z)),
                      Math::CVector3f(bound.GetAttributeFloat("maxX", own.max.x),
                                      bound.GetAttributeFloat("maxY", own.max.y),
                                      bound.GetAttributeFloat("maxZ", own.max.z)));
    mesh->SetOverrideBoundingBox(&box);
}
} // namespace

CSceneLoader::CSceneLoader(CTextureManager* textures, CSceneObjectAnimationSystem* animations,
                           CShaders* shaders, CEffects* effects, IFileLocator* locator, CModelCache* models,
                           CMaterialManager* materials, bool cacheFiles)
    : mTextures(textures), mMaterials(materials), mAnimations(animations), mShaders(shaders),
      mEffects(effects), mLocator(locator), mModels(models), mCacheFiles(cacheFiles), mEffectsLoader(effects)
{
    // Both tag names lead to the same loader, which is a member of this class.
    AddSceneObjectLoader(CStringId("Effects"), &mEffectsLoader);
    AddSceneObjectLoader(CStringId("Effect"), &mEffectsLoader);
}

CSceneLoader::~CSceneLoader()
{
    ClearCache();
}

// Null is ignored. Tags are not checked for duplicates and FindLoader takes the earliest match, so
// a second loader for the same tag is never picked; "Effects" and "Effect" are already taken by
// the constructor.
void CSceneLoader::AddSceneObjectLoader(const CStringId& tag, ISceneObjectLoader* loader)
{
    if (loader != nullptr)
    {
        mSceneObjectLoaders.PushBack(CTagLoader{tag, loader});
    }
}

// LoadMesh asks these loaders before it looks at its built-in tags, so a loader added for "Sprite"
// takes the place of the built-in sprite code.
void CSceneLoader::AddMeshLoader(const CStringId& tag, ISceneObjectLoader* loader)
{
    if (loader != nullptr)
    {
        mMeshLoaders.PushBack(CTagLoader{tag, loader});
    }
}

// Searches in the order of registration. Callers take null to mean that nobody handles the tag.
ISceneObjectLoader* CSceneLoader::FindLoader(const CVector<CTagLoader>& loaders, const CStringId& tag)
{
    for (const CTagLoader& entry : loaders)
    {
        if (entry.mTag == tag)
        {
            return entry.mLoader;
        }
    }
    return nullptr;
}

// The buffer is passed as a reference to an array, so sizeof(out) is the full kMaxPath and not the
// size of a pointer.
void CSceneLoader::LocateOrKeep(const char* name, char (&out)[kMaxPath]) const
{
    CFileUtil::LocateOrKeep(mLocator, name, out, sizeof(out));
}

// Frees the cached files and the documents parsed from them. Nodes handed out by PlainRoot must
// not be used afterwards, so this must not run while a cached scene is being loaded.
void CSceneLoader::ClearCache()
{
    for (int i = 0; i < mFileCache.GetSize(); ++i)
    {
        delete mFileCache.GetValueAt(i);
    }
    mFileCache.Clear();
    for (int i = 0; i < mPlainDocuments.GetSize(); ++i)
    {
        // An entry may be null, which marks a file whose own document is used; deleting null does
        // nothing.
        delete mPlainDocuments.GetValueAt(i);
    }
    mPlainDocuments.Clear();
    // The keys are addresses of XML nodes. Once the documents are gone, a new node could get an
    // old address and would find the wrong entry.
    mDeferralCandidates.clear();
    // Scenes loaded with deferral keep their own document.
    mDeferringDocuments.clear();
    // Scenes hold these lists through shared pointers, so clearing here only stops later loads
    // from reusing them.
    mSharedDeferrals.clear();
}

void CSceneLoader::Load(CSceneResources& resources, const char* name, CSceneObject* parent)
{
    Load(resources, name, parent, STextProcessorCommand());
}

// Text from memory has no name, so it is neither cached nor checked for importing itself; only the
// depth limit applies to it.
void CSceneLoader::Load(CSceneResources& resources, const SMemoryChunk& chunk, CSceneObject* parent)
{
    Load(resources, chunk, nullptr, parent, STextProcessorCommand());
}

// Writes the located path and returns true, or returns false: silently for a null name or no
// locator, with a warning if the file is not found.
bool CSceneLoader::LocateScene(const char* name, char (&path)[kMaxPath]) const
{
    if (name == nullptr || mLocator == nullptr)
    {
        return false;
    }
    if (!mLocator->Locate(name, path, sizeof(path)))
    {
        ZV_LOG_WARNING("SceneLoader", "scene file %s not found", name);
        return false;
    }
    // Ends the string even if the locator filled the whole buffer.
    path[kMaxPath - 1] = 0;
    return true;
}

// Finds the file and passes its text to the overload below under the located path. That path is
// both the cache key and the entry on the load stack, so two names that lead to the same path
// count as the same file.
void CSceneLoader::Load(CSceneResources& resources, const char* name, CSceneObject* parent,
                        const STextProcessorCommand& command)
{
    char path[kMaxPath];
    if (!LocateScene(name, path))
    {
        return;
    }
    // The overload below returns at once on an empty chunk. As the file is in the cache by the
    // time of the call, one dummy byte gets past that check, and the overload then swaps the chunk
    // for the cached text.
    static const unsigned char kPresent = 0;
    if (mCacheFiles)
    {
        const CStringId id(path);
        if (!mFileCache.Contains(id))
        {
            // Read once, straight into the cache.
            Xml::CXmlFile* file = new (std::nothrow) Xml::CXmlFile(path);
            if (file == nullptr || file->GetSize() == 0)
            {
                delete file;
                ZV_LOG_WARNING("SceneLoader", "scene file %s cannot be read", path);
                return;
            }
            // There is nothing to build. The file is not kept either, so the next load reads it
            // anew.
            if (file->GetDocument().mNodes.IsEmpty())
            {
                delete file;
                return;
            }
            mFileCache[id] = file;
        }
        // The cached text is used; the file need not be read again.
        Load(resources, SMemoryChunk(&kPresent, 1), path, parent, command);
        return;
    }
    CFileData file(path, false, false);
    if (!file.IsLoaded())
    {
        ZV_LOG_WARNING("SceneLoader", "scene file %s cannot be read", path);
        return;
    }
    // The chunk points into the local file object, which stays alive until this call has finished
    // parsing and building.
    Load(resources, SMemoryChunk(file.GetData(), file.GetSize()), path, parent, command);
}

// The other Load overloads end here. It checks the import limits, chooses the text, and keeps the
// id on the load stack while Parse runs. An import found by Parse comes back here through
// LoadImport, one level deeper.
void CSceneLoader::Load(CSceneResources& resources, const SMemoryChunk& chunk, const char* name,
                        CSceneObject* parent, const STextProcessorCommand& command)
{
    if (chunk.IsEmpty())
    {
        return;
    }
    const bool named = name != nullptr && name[0] != 0;
    const CStringId id = named ? CStringId(name) : CStringId();
    // Imports that come back to a file being loaded, or nest without end, are refused.
    if (mLoadStack.GetSize() >= kMaxImportDepth)
    {
        ZV_LOG_ERROR("SceneLoader", "imports nested deeper than %d; %s not loaded", kMaxImportDepth,
                     named ? name : "(memory)");
        return;
    }
    // The stack holds only loads still in progress. If a imports b and b imports a, the second a
    // is refused, but a file imported twice side by side is loaded twice, since the first import
    // has been popped by then.
    if (named && mLoadStack.Find(id) >= 0)
    {
        ZV_LOG_ERROR("SceneLoader", "scene file %s imports itself; import refused", name);
        return;
    }

    SMemoryChunk text = chunk;
    // With caching on, the bytes passed in for a named scene are not used: the text comes from the
    // cached file, which is read here if it is not there yet.
    if (mCacheFiles && named)
    {
        Xml::CXmlFile** cached = mFileCache.Find(id);
        if (cached == nullptr)
        {
            Xml::CXmlFile* file = new (std::nothrow) Xml::CXmlFile(name);
            if (file == nullptr || file->GetDocument().mNodes.IsEmpty())
            {
                delete file;
                return;
            }
            mFileCache[id] = file;
            cached = mFileCache.Find(id);
        }
        text = SMemoryChunk((*cached)->GetText(), (*cached)->GetSize());
    }

    // A scene without a name pushes an empty id, so that it still counts towards the depth. The
    // push must be matched by the pop at the end, or the file would be refused as importing itself
    // from then on.
    mLoadStack.PushBack(id);
    // The kept document fits only a command that changes nothing. Replacements can differ from
    // import to import, so with any of them the text is processed and parsed for this load alone,
    // and the document goes away at the end of the else branch.
    if (mCacheFiles && named && command.mSearchReplace.IsEmpty() && command.mNext == nullptr)
    {
        Parse(resources, PlainRoot(id, text, name), parent, command);
    }
    else
    {
        const Xml::CProcessedXmlFile processed(text, command, named ? name : "");
        const Xml::CXmlNode root = processed.GetRoot();
        if (root.IsValid())
        {
            Parse(resources, root, parent, command);
        }
    }
    mLoadStack.PopBack();
}

// Gives the root of the file's text processed with an empty command, parsed at most once for each
// file. In mPlainDocuments no entry means not yet processed, a null entry means that the cached
// file's own document serves, and anything else is a separate document. The node belongs to a
// document owned by the cache and is valid until ClearCache. If the file is not cached or memory
// runs out, the node is invalid and Parse ignores it.
Xml::CXmlNode CSceneLoader::PlainRoot(const CStringId& id, const SMemoryChunk& text, const char* name)
{
    Xml::CXmlFile* const* file = mFileCache.Find(id);
    if (file == nullptr)
    {
        return Xml::CXmlNode();
    }
    if (Xml::CProcessedXmlFile* const* kept = mPlainDocuments.Find(id))
    {
        return *kept != nullptr ? (*kept)->GetRoot() : Xml::CXmlNode((*file)->GetDocument());
    }
    Xml::CProcessedXmlFile* processed = new (std::nothrow) Xml::CProcessedXmlFile(text, STextProcessorCommand(), name);
    if (processed == nullptr)
    {
        return Xml::CXmlNode();
    }
    // Addresses are compared here, not contents: the same address means that the processor passed
    // its input through.
    if (processed->GetProcessor().GetData() == reinterpret_cast<const char*>(text.mData))
    {
        // Nothing was replaced: the text parses to the document the cached file holds already.
        delete processed;
        processed = nullptr;
    }
    mPlainDocuments[id] = processed;
    return processed != nullptr ? processed->GetRoot() : Xml::CXmlNode((*file)->GetDocument());
}

namespace
{
// The text of a deferring load and its parsed document, which points into the text.
struct SDeferringDocument
{
    // Declared before processed and therefore destroyed after it, which matters because the parsed
    // document points into this buffer. For the same reason the buffer must not change once it is
    // parsed.
    std::vector<char> text;
    std::unique_ptr<Xml::CProcessedXmlFile> processed;
};

// The names of the animations in the element's subtree, each once; elements nested deeper than
// a load would ever read are not visited.
void CollectAnimationNames(const Xml::CXmlNode& element, CVector<CStringId>& names, int depth)
{
    // An object can sit inside a SceneObjects element, so one level of objects can take two levels
    // of XML; hence twice the object limit.
    if (depth > 2 * CSceneLoader::kMaxSceneObjectDepth)
    {
        return;
    }
    const unsigned int count = element.GetNumChildren();
    for (unsigned int i = 0; i < count; ++i)
    {
        const Xml::CXmlNode child = element[i];
        if (child.CompareName("Animation"))
        {
            const CStringId name = child.GetAttributeStringId("name", CStringId());
            if (!name.IsEmpty() && names.Find(name) < 0)
            {
                names.PushBack(name);
            }
        }
        CollectAnimationNames(child, names, depth + 1);
    }
}
} // namespace

// Loads the scene like Load, but leaves out objects with visibility "never" whose name is in
// names, and records them in out for LoadDeferred. It uses neither mFileCache nor mPlainDocuments:
// the recorded elements point into the document, so out shares ownership of it and can outlive a
// ClearCache. Whatever out held before is dropped first, and after an early return it has no
// recorded objects.
void CSceneLoader::LoadDeferring(CSceneResources& resources, const char* name, CSceneObject* parent,
                                 const CVector<CStringId>& names, SDeferredScene& out)
{
    out = SDeferredScene();
    char path[kMaxPath];
    if (!LocateScene(name, path))
    {
        return;
    }
    const CStringId id(path);
    for (const auto& entry : mDeferringDocuments)
    {
        if (entry.first == id)
        {
            out.mDocument = entry.second;
        }
    }
    if (!out.mDocument)
    {
        auto document = std::make_shared<SDeferringDocument>();
        CFileData file(path, false, false);
        if (!file.IsLoaded() || file.GetSize() == 0)
        {
            ZV_LOG_WARNING("SceneLoader", "scene file %s cannot be read", path);
            return;
        }
        const unsigned char* bytes = file.GetData();
        document->text.assign(bytes, bytes + file.GetSize());
        document->processed.reset(new (std::nothrow) Xml::CProcessedXmlFile(
            SMemoryChunk(reinterpret_cast<const unsigned char*>(document->text.data()),
                         static_cast<unsigned int>(document->text.size())),
            STextProcessorCommand(), path));
        if (!document->processed)
        {
            return;
        }
        // This pointer leads to the parsed document but shares ownership of the whole
        // SDeferringDocument, so the text lives as long as anybody holds the document.
        out.mDocument = std::shared_ptr<const Xml::CProcessedXmlFile>(document, document->processed.get());
        mDeferringDocuments.emplace_back(id, out.mDocument);
    }
    // The same two limits as in Load, needed here because this path goes to Parse directly.
    if (mLoadStack.GetSize() >= kMaxImportDepth || mLoadStack.Find(id) >= 0)
    {
        return;
    }
    const Xml::CXmlNode root = out.mDocument->GetRoot();
    if (!root.IsValid())
    {
        return;
    }
    SSharedDeferrals* shared = nullptr;
    for (SSharedDeferrals& entry : mSharedDeferrals)
    {
        // The names are compared position by position, so the same names in another order count as
        // a different request and get a list of their own.
        if (entry.mPath == id && entry.mNames.GetSize() == names.GetSize() &&
            std::equal(entry.mNames.begin(), entry.mNames.end(), names.begin()))
        {
            shared = &entry;
        }
    }
    // Saved and put back after Parse, so that a deferring load started inside another one does not
    // end the outer one's recording.
    const CVector<CStringId>* outerNames = mDeferNames;
    SDeferralBuild* outerInto = mDeferInto;
    CSceneObject* outerParent = mDeferParent;
    SDeferralBuild build;
    if (shared != nullptr)
    {
        // The count of an earlier load with the same path and names serves as the size to reserve.
        build.objects.Reserve(shared->mObjects->GetSize());
        build.parents.Reserve(shared->mObjects->GetSize());
    }
    mDeferNames = &names;
    mDeferInto = &build;
    // Objects directly under this parent are built even if they match; see the test in
    // LoadSceneObject.
    mDeferParent = parent;
    mLoadStack.PushBack(id);
    Parse(resources, root, parent, STextProcessorCommand());
    mLoadStack.PopBack();
    mDeferNames = outerNames;
    mDeferInto = outerInto;
    mDeferParent = outerParent;

    // Every load of a file leaves out the same objects: the list is kept once, and each load keeps
    // only its parents (the boards keep hundreds of deferring renderables of a few files).
    const auto same = [&build](const CVector<SDeferredObject>& list) {
        if (list.GetSize() != build.objects.GetSize())
        {
            return false;
        }
        for (int i = 0; i < list.GetSize(); ++i)
        {
            const SDeferredObject& a = list[i];
            const SDeferredObject& b = build.objects[i];
            // Nodes and animation lists are compared by address. That works because loads of one
            // file share the document in mDeferringDocuments, and DeferralCandidate makes the
            // animation list once for each element.
            if (a.mElement.GetNode() != b.mElement.GetNode() || !(a.mName == b.mName) || a.mPlace != b.mPlace ||
                a.mDepth != b.mDepth || a.mAnimations != b.mAnimations)
            {
                return false;
            }
        }
        return true;
    };
    if (shared != nullptr && same(*shared->mObjects))
    {
        out.mObjects = shared->mObjects;
    }
    else
    {
        build.objects.ShrinkToSize();
        auto objects = std::make_shared<const CVector<SDeferredObject>>(std::move(build.objects));
        if (shared != nullptr)
        {
            // Scenes loaded earlier keep the old list through their own pointers; only later loads
            // get the new one.
            shared->mObjects = objects;
        }
        else
        {
            mSharedDeferrals.push_back(SSharedDeferrals{id, names, objects});
        }
        out.mObjects = std::move(objects);
    }
    build.parents.ShrinkToSize();
    // The shared list, the parents and the loaded flags run in parallel: entry i of each belongs
    // to the same left-out object, so their sizes must match.
    out.mParents = std::move(build.parents);
    out.mLoaded.Resize(out.mParents.GetSize()); // none loaded yet
    out.mLoaded.ShrinkToSize();
}

// Works out once for each element whether it can be deferred, and which animations its subtree
// names. The key is the address of the node, so an entry has a meaning only as long as the
// document it came from.
const CSceneLoader::SDeferralCandidate& CSceneLoader::DeferralCandidate(const Xml::CXmlNode& element)
{
    // Every load of a file meets the same elements: each is looked at once.
    const auto [found, added] = mDeferralCandidates.try_emplace(element.GetNode());
    SDeferralCandidate& candidate = found->second;
    if (added)
    {
        candidate.mName = element.GetAttributeStringId("name", CStringId());
        // An object without a name could not be asked for by name, so it does not count as hidden
        // here, and its subtree is not searched for animations.
        candidate.mHidden = !candidate.mName.IsEmpty() && element.FindAttribute("visibility").CompareValue("never");
        if (candidate.mHidden)
        {
            auto animations = std::make_shared<CVector<CStringId>>();
            CollectAnimationNames(element, *animations, 0);
            candidate.mAnimations = std::move(animations);
        }
    }
    return candidate;
}

// Builds one recorded object with its subtree and moves it to its place among its siblings.
// Returns null for an index out of range, for an entry that was loaded before, and if the object
// cannot be built; each entry is tried only once. The parent recorded by LoadDeferring must still
// exist, since it is a plain pointer.
CSceneObject* CSceneLoader::LoadDeferred(CSceneResources& resources, SDeferredScene& scene, int index)
{
    if (index < 0 || index >= scene.GetSize() || index >= scene.mParents.GetSize() ||
        index >= scene.mLoaded.GetSize() || scene.mLoaded[index] || !scene.mDocument)
    {
        return nullptr;
    }
    const SDeferredObject& deferred = scene.At(index);
    CSceneObject* parent = scene.mParents[index];
    // Marked before the build, so that a nested call for the same entry stops at the check above.
    scene.mLoaded[index] = true;
    // Loaded as the file would have loaded it: at its depth, with nothing left out below it.
    const int depth = mSceneObjectDepth;
    const CVector<CStringId>* outerNames = mDeferNames;
    SDeferralBuild* outerInto = mDeferInto;
    mDeferNames = nullptr;
    mDeferInto = nullptr;
    mSceneObjectDepth = deferred.mDepth;
    // The empty command is the one the recorded element was met with: records are made only from
    // the file LoadDeferring parses itself, not from its imports.
    CSceneObject* node = LoadSceneObject(resources, deferred.mElement, parent, STextProcessorCommand());
    mSceneObjectDepth = depth;
    mDeferNames = outerNames;
    mDeferInto = outerInto;
    if (node == nullptr)
    {
        return nullptr;
    }
    // Its place among the children is after the objects of the file before it that are there.
    int place = deferred.mPlace;
    // mPlace counts earlier siblings whether built or left out, so those still left out are
    // subtracted. With A built and B and C recorded at places 1 and 2, loading C first gives 2 - 1
    // = 1, right after A. Loading B afterwards gives 1 and pushes C to 2.
    for (int i = 0; i < scene.GetSize(); ++i)
    {
        if (i != index && !scene.mLoaded[i] && scene.mParents[i] == parent && scene.At(i).mPlace < deferred.mPlace)
        {
            --place;
        }
    }
    parent->MoveChild(node, place);
    return node;
}

// Ignores anything but a Scene root with children. The children are taken in file order, and
// materials at this level go to the resources only, as there is no node to attach them to. Objects
// can copy them by name, so such a material has to stand before the objects that do.
void CSceneLoader::Parse(CSceneResources& resources, const Xml::CXmlNode& root, CSceneObject* parent,
                         const STextProcessorCommand& command)
{
    if (!root.IsValid() || !root.CompareName("Scene") || root.GetNumChildren() == 0)
    {
        return;
    }
    const unsigned int count = root.GetNumChildren();
    for (unsigned int i = 0; i < count; ++i)
    {
        const Xml::CXmlNode child = root[i];
        if (child.CompareName("SceneObjects"))
        {
            LoadSceneObjects(resources, child, parent, command);
        }
        else if (child.CompareName("SceneObject"))
        {
            LoadSceneObject(resources, child, parent, command);
        }
        else if (child.CompareName("Materials"))
        {
            LoadMaterials(resources, child, nullptr);
        }
        else if (child.CompareName("Material"))
        {
            LoadMaterial(resources, child, nullptr);
        }
        else if (child.CompareName("Import"))
        {
            LoadImport(resources, child, parent, command);
        }
    }
}

// A SceneObjects element only groups: it makes no node and adds no object depth, and its contents
// attach straight to parent. Tags other than SceneObject and Import are passed over here,
// materials included.
void CSceneLoader::LoadSceneObjects(CSceneResources& resources, const Xml::CXmlNode& element,
                                    CSceneObject* parent, const STextProcessorCommand& command)
{
    const unsigned int count = element.GetNumChildren();
    for (unsigned int i = 0; i < count; ++i)
    {
        const Xml::CXmlNode child = element[i];
        if (child.CompareName("SceneObject"))
        {
            LoadSceneObject(resources, child, parent, command);
        }
        else if (child.CompareName("Import"))
        {
            LoadImport(resources, child, parent, command);
        }
    }
}

// Builds one object and everything below it. The steps depend on each other: materials come before
// the meshes that use them, the transformation is complete before it is copied to the animations,
// and the registered loaders run last, so that they see a finished object. Returns null at the
// depth limit, when memory runs out, and for an object left out by a deferring load.
CSceneObject* CSceneLoader::LoadSceneObject(CSceneResources& resources, const Xml::CXmlNode& element,
                                            CSceneObject* parent, const STextProcessorCommand& command)
{
    // The depth is a member and not a parameter, so it keeps counting through imports, where
    // objects of one file are nested into those of another.
    if (mSceneObjectDepth >= kMaxSceneObjectDepth)
    {
        ZV_LOG_ERROR("SceneLoader", "scene objects nested deeper than %d; the subtree is not loaded",
                     kMaxSceneObjectDepth);
        return nullptr;
    }
    // Only objects of the file LoadDeferring parses itself are left out, hence the stack size of
    // 1: its document is the one the scene keeps, while an imported file's document may be gone
    // after its load. Objects without a parent, or right under the parent given to the load, are
    // built in any case.
    if (mDeferNames != nullptr && parent != nullptr && parent != mDeferParent && mLoadStack.GetSize() == 1)
    {
        // Only an object the file hides is left out: until somebody shows it, it draws nothing
        // and nothing below it moves or draws.
        const SDeferralCandidate& candidate = DeferralCandidate(element);
        if (candidate.mHidden && mDeferNames->Find(candidate.mName) >= 0)
        {
            SDeferredObject deferred;
            deferred.mName = candidate.mName;
            deferred.mElement = element;
            // The place it would have if nothing had been left out: siblings present so far plus
            // the earlier recorded ones of the same parent. With two built and one left out before
            // it, the place is 2 + 1 = 3.
            deferred.mPlace = parent->GetChildren().GetSize();
            for (CSceneObject* other : mDeferInto->parents)
            {
                if (other == parent)
                {
                    ++deferred.mPlace;
                }
            }
            deferred.mDepth = mSceneObjectDepth;
            deferred.mAnimations = candidate.mAnimations;
            // The two lists must stay equally long, and a negative result counts as a failed
            // insertion. If the parent cannot be stored, the record just added is taken out again.
            if (mDeferInto->objects.PushBack(std::move(deferred)) >= 0 && mDeferInto->parents.PushBack(parent) < 0)
            {
                mDeferInto->objects.PopBack();
            }
            return nullptr;
        }
    }
    CSceneObject* node = new (std::nothrow) CSceneObject(parent, element.GetAttributeInt("parentBoneId", -1));
    if (node == nullptr)
    {
        return nullptr;
    }
    // Any path from here on has to reach the decrement at the end, or later loads would hit the
    // depth limit too early.
    ++mSceneObjectDepth;
    resources.AddSceneObject(node);
    node->SetName(element.GetAttributeStringId("name", CStringId()));
    CStringIdSet classes;
    CSceneLoaderUtil::ParseClasses(classes, element.FindAttribute("class"));
    for (const CStringId& id : classes)
    {
        node->AddClass(id);
    }
    node->SetLayerFlags(element.GetAttributeInt("layerFlags", CSceneObject::LAYER_FLAGS_INHERIT));
    // A value that is none of the three gives Inherit. The word "never" is also what
    // DeferralCandidate looks for, so the two tests belong together.
    const Xml::CXmlAttribute visibility = element.FindAttribute("visibility");
    node->SetVisibility(visibility.CompareValue("dynamic")  ? CSceneObject::EVisibility_Dynamic
                        : visibility.CompareValue("always") ? CSceneObject::EVisibility_Always
                        : visibility.CompareValue("never")  ? CSceneObject::EVisibility_Never
                                                            : CSceneObject::EVisibility_Inherit);

    const unsigned int count = element.GetNumChildren();
    // Materials first, so that meshes find them whatever the order of the file.
    for (unsigned int i = 0; i < count; ++i)
    {
        const Xml::CXmlNode child = element[i];
        if (child.CompareName("Materials"))
        {
            LoadMaterials(resources, child, node);
        }
        else if (child.CompareName("Material"))
        {
            LoadMaterial(resources, child, node);
        }
    }
    for (unsigned int i = 0; i < count; ++i)
    {
        const Xml::CXmlNode child = element[i];
        // Editor elements get their registered loader here, in file order with the meshes and
        // child objects. The last loop leaves them out so that the loader does not run twice.
        if (child.CompareName("Editor"))
        {
            LoadWithSceneLoaders(resources, child, node);
        }
        else if (child.CompareName("Mesh"))
        {
            LoadMesh(resources, child, node);
        }
        else if (child.CompareName("Transformation"))
        {
            CXmlObjectsParser::ParseTransformation(child, node->GetOwnTransformation());
        }
        else if (child.CompareName("SceneObjects"))
        {
            LoadSceneObjects(resources, child, node, command);
        }
        else if (child.CompareName("SceneObject"))
        {
            LoadSceneObject(resources, child, node, command);
        }
        else if (child.CompareName("Import"))
        {
            LoadImport(resources, child, node, command);
        }
        else if (child.CompareName("Extensions"))
        {
            // Each child of Extensions goes to the loader registered for its own tag; a child that
            // has none is passed over.
            const unsigned int extensions = child.GetNumChildren();
            for (unsigned int e = 0; e < extensions; ++e)
            {
                LoadWithSceneLoaders(resources, child[e], node);
            }
        }
    }
    // A Sprite, Model or other mesh tag may stand directly in the object without a Mesh element
    // around it, so the object's own element is read as a mesh too.
    LoadMesh(resources, element, node);
    // Read after the Transformation children and into the same transformation, so what the
    // object's own element says comes last.
    CXmlObjectsParser::ParseTransformation(element, node->GetOwnTransformation());
    // An animations component that exists by now takes the finished transformation as its base.
    // Done earlier, the base would lack what was just read.
    if (CSceneObjectAnimations* animations = node->GetComponent<CSceneObjectAnimations>())
    {
        animations->GetBaseTransformation() = node->GetOwnTransformation();
    }
    // Mesh, material and object children are offered here as well; they do nothing unless a loader
    // is registered for their tag.
    for (unsigned int i = 0; i < count; ++i)
    {
        const Xml::CXmlNode child = element[i];
        if (!child.CompareName("Editor"))
        {
            LoadWithSceneLoaders(resources, child, node);
        }
    }
    --mSceneObjectDepth;
    return node;
}

void CSceneLoader::LoadMaterials(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* node)
{
    const unsigned int count = element.GetNumChildren();
    for (unsigned int i = 0; i < count; ++i)
    {
        const Xml::CXmlNode child = element[i];
        if (child.CompareName("Material"))
        {
            LoadMaterial(resources, child, node);
        }
    }
}

// With sharedMaterial the manager's material is attached as it is, and the rest of the element is
// not read. Otherwise a new material is made, starting from the default program or from a copy of
// a named material, then filled from the element and added to the resources. A null node is
// allowed and leaves the new material unattached.
CMaterial* CSceneLoader::LoadMaterial(CSceneResources& resources, const Xml::CXmlNode& element,
                                      CSceneObject* node)
{
    const Xml::CXmlAttribute shared = element.FindAttribute("sharedMaterial");
    if (shared.IsValid())
    {
        // The same object is used by every node that names it, so it is not added to the resources
        // of this scene. Without a node to attach to, the element has no effect and null is
        // returned.
        CMaterial* material =
            mMaterials != nullptr ? mMaterials->GetMaterial(shared.GetValueStringId(CStringId())) : nullptr;
        if (material != nullptr && node != nullptr)
        {
            node->AddMaterial(material);
            return material;
        }
        return nullptr;
    }
    CMaterial* material = new (std::nothrow) CMaterial();
    if (material == nullptr)
    {
        return nullptr;
    }
    material->mShaderProgram = GetDefaultProgram();
    // Both attributes do the same thing here: start from a copy. If both are given, parentMaterial
    // is the one followed.
    Xml::CXmlAttribute source = element.FindAttribute("parentMaterial");
    if (!source.IsValid())
    {
        source = element.FindAttribute("copyMaterial");
    }
    if (source.IsValid())
    {
        const CStringId id = source.GetValueStringId(CStringId());
        // A material of this scene's resources is preferred to one of the same name in the
        // manager. If neither has it, the new material just keeps its default program.
        const CMaterial* original = resources.GetMaterial(id);
        if (original == nullptr && mMaterials != nullptr)
        {
            original = mMaterials->GetMaterial(id);
        }
        if (original != nullptr)
        {
            *material = *original;
            // The assignment copied the name along with everything else. It is cleared so that the
            // copy does not go by the original's name unless ParseMaterial gives it one.
            material->mName = CStringId();
        }
    }
    CXmlObjectsParser::ParseMaterial(element, *material, mTextures, mShaders);
    resources.AddMaterial(material);
    if (node != nullptr && !node->AddMaterial(material))
    {
        ZV_LOG_DEBUG("SceneLoader", "a node holds %d materials; a further one is kept unattached",
                     CSceneObject::MAX_MATERIALS);
    }
    return material;
}

// Without children the import passes on the command it was given. With children, a copy of that
// command is extended by them, so the replacements of the outer file still reach the inner one,
// and the caller's command stays unchanged for the siblings that follow. An import without a file
// name is passed over silently.
void CSceneLoader::LoadImport(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* parent,
                              const STextProcessorCommand& command)
{
    char name[kMaxPath];
    if (!element.CopyAttribute("filename", name, sizeof(name)) || name[0] == 0)
    {
        return;
    }
    if (element.GetNumChildren() == 0)
    {
        Load(resources, name, parent, command);
        return;
    }
    STextProcessorCommand inner;
    inner.mSearchReplace = command.mSearchReplace;
    inner.mNext = command.mNext;
    CSceneLoaderUtil::UpdateTextProcessorCommandFromImportNode(element, inner);
    Load(resources, name, parent, inner);
}

// False can mean that no loader is registered or that the loader failed; LoadSceneObject ignores
// the result either way.
bool CSceneLoader::LoadWithSceneLoaders(CSceneResources& resources, const Xml::CXmlNode& element,
                                        CSceneObject* node)
{
    ISceneObjectLoader* loader = FindLoader(mSceneObjectLoaders, element.GetNameStringId());
    return loader != nullptr && loader->Load(resources, element, node);
}

// The program named by mDefaultShader if one is set, otherwise the default of the shader
// collection, and null if there is no collection.
CDefaultShaderProgram* CSceneLoader::GetDefaultProgram() const
{
    if (mShaders == nullptr)
    {
        return nullptr;
    }
    return mShaders->GetShaderProgram(mDefaultShader.IsEmpty() ? mShaders->GetDefaultProgramId()
                                                               : mDefaultShader);
}

// Makes sure there is a material 0 to hold the texture of a sprite or panel. A new one starts with
// blending on and not premultiplied; ResolveTexture corrects the latter when a named texture is
// loaded. Null is returned only if memory runs out.
CMaterial* CSceneLoader::EnsureMaterial(CSceneResources& resources, CSceneObject* node)
{
    if (CMaterial* material = node->GetMaterial(0))
    {
        return material;
    }
    CMaterial* material = new (std::nothrow) CMaterial();
    if (material == nullptr)
    {
        return nullptr;
    }
    material->mShaderProgram = GetDefaultProgram();
    CMaterialUtil::SetBlend(material, true, false);
    resources.AddMaterial(material);
    node->AddMaterial(material);
    return material;
}

// Called for each Mesh element and once more for the object's own element. Registered mesh loaders
// come first, then the built-in tags; other children are passed over.
void CSceneLoader::LoadMesh(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* node)
{
    const unsigned int count = element.GetNumChildren();
    for (unsigned int i = 0; i < count; ++i)
    {
        const Xml::CXmlNode child = element[i];
        if (ISceneObjectLoader* loader = FindLoader(mMeshLoaders, child.GetNameStringId()))
        {
            loader->Load(resources, child, node);
        }
        else if (child.CompareName("Sprite") || child.CompareName("ProgressClock") ||
                 child.CompareName("Cube"))
        {
            LoadSpriteMesh(resources, child, node);
        }
        else if (child.CompareName("Panel"))
        {
            LoadPanel(resources, child, node);
        }
        else if (child.CompareName("Model"))
        {
            LoadModel(resources, child, node);
        }
        else if (child.CompareName("Spine"))
        {
            LoadSpineModel(resources, child, node);
        }
    }
    ApplyDefaultShader(resources, node);
}

// Has an effect only if mDefaultShader names a program that can be found, and a material that has
// a program keeps it. LoadMesh ends here for each object built, so with a default shader set, even
// an object without a mesh gets a material.
void CSceneLoader::ApplyDefaultShader(CSceneResources& resources, CSceneObject* node)
{
    if (mDefaultShader.IsEmpty() || mShaders == nullptr)
    {
        return;
    }
    CDefaultShaderProgram* program = mShaders->GetShaderProgram(mDefaultShader);
    if (program == nullptr)
    {
        return;
    }
    if (node->GetMaterials().IsEmpty())
    {
        CMaterial* material = new (std::nothrow) CMaterial();
        if (material == nullptr)
        {
            return;
        }
        CMaterialUtil::SetBlend(material, true, false);
        resources.AddMaterial(material);
        node->AddMaterial(material);
    }
    for (CMaterial* material : node->GetMaterials())
    {
        if (material->mShaderProgram == nullptr)
        {
            material->mShaderProgram = program;
        }
    }
}

namespace
{
// Loads the named texture, or takes the node's first one; a named texture switches blending on.
SP<CTexture> ResolveTexture(CTextureManager* textures, const SSpriteDescription& description,
                            CSceneObject* node)
{
    // Without a file name the texture comes from the node's material, and the blending set up
    // there is left as it is. The result is null if the material has no texture.
    if (!description.hasFileName)
    {
        return FirstTexture(node);
    }
    // This can be null too. The callers still build the mesh in that case, and SetFirstTexture
    // then leaves the material's textures alone.
    SP<CTexture> texture = textures != nullptr ? textures->LoadTexture(description.fileName) : SP<CTexture>();
    if (!texture.IsNull())
    {
        // Material 0 exists here because both callers run EnsureMaterial first.
        CMaterialUtil::SetBlend(node->GetMaterial(0), true, IsPremultiplied(texture));
    }
    return texture;
}

// The texture becomes the first texture of the node's first material, with the parsed filters.
void SetFirstTexture(CSceneObject* node, const SP<CTexture>& texture, const SSpriteDescription& description)
{
    CMaterial* material = node->GetMaterial(0);
    if (material == nullptr || texture.IsNull())
    {
        return;
    }
    if (material->mTextures.IsEmpty())
    {
        CMaterialTexture slot;
        material->mTextures.PushBack(slot);
    }
    CMaterialTexture& slot = material->mTextures[0];
    // A texture that came from this very slot keeps its id, and only the filters are rewritten. A
    // newly loaded one brings its file name as id.
    if (slot.mTexture.Get() != texture.Get())
    {
        slot.mTexture = texture;
        slot.mTextureId = description.hasFileName ? CStringId(description.fileName) : slot.mTextureId;
    }
    slot.mFilters = description.filters;
}
} // namespace

// Loads Sprite, ProgressClock and Cube, which share the description, the material and the sprite
// template and differ only in the factory that makes the mesh. If the material or the mesh cannot
// be made, it returns false and the node keeps the mesh it had.
bool CSceneLoader::LoadSpriteMesh(CSceneResources& resources, const Xml::CXmlNode& element,
                                  CSceneObject* node)
{
    SSpriteDescription description;
    ParseSpriteDescription(element, description);
    if (EnsureMaterial(resources, node) == nullptr)
    {
        return false;
    }
    const SP<CTexture> texture = ResolveTexture(mTextures, description, node);
    CSpriteTemplate sprite = CSpriteFactory::CreateSpriteTemplate(texture, description.attributes);
    SSpriteTemplateData& data = sprite.GetSpriteTemplateData();
    // Anchor, offset, scale and size are worked into the rectangle before a mesh is made, so they
    // apply alike to all three kinds.
    data.rectangle =
        CSpriteFactory::TransformSpriteRect(data.rectangle, data.originalRectangle, description.transform);

    CMesh* mesh = nullptr;
    if (element.CompareName("Sprite"))
    {
        mesh = CSpriteFactory::CreateSprite(sprite, description.vertexColors, description.normals);
    }
    else if (element.CompareName("ProgressClock"))
    {
        // The second argument is the opposite of the clockwise attribute: without the attribute,
        // which defaults to true, false is passed.
        mesh = CSquareProgressClockFactory::CreateProgressClock(
            sprite, element.GetAttributeFloat("progress", 1.0f), !element.GetAttributeBool("clockwise", true),
            description.vertexColors);
    }
    else
    {
        const Xml::CXmlNode size = element.Find("Size");
        // The depth comes from the depth attribute, else from z, else from twice the upper y of
        // the rectangle, which is the full height if the rectangle is centred on 0. With y from
        // -32 to 32 and neither attribute, the depth is 64 and the box runs from -32 to 32 in z as
        // well.
        const float z = size.GetAttributeFloat("z", 2.0f * data.rectangle.max.y);
        const float depth = size.GetAttributeFloat("depth", z);
        const CAABB3D box(Math::CVector3f(data.rectangle.min.x, data.rectangle.min.y, -depth / 2.0f),
                          Math::CVector3f(data.rectangle.max.x, data.rectangle.max.y, depth / 2.0f));
        CMeshData* cube = CCubeFactory::CreateCube(box, Math::CVector2f(data.u0, data.v0),
                                                   Math::CVector2f(data.u1, data.v1), data.rotated,
                                                   description.vertexColors, description.normals);
        if (cube != nullptr)
        {
            mesh = new (std::nothrow) CMesh(SP<CMeshData>(cube));
        }
        // Unlike the flat meshes, a cube has faces that point away from the viewer or lie behind
        // others, so it needs culling and depth testing. Both are set on the node's first material
        // and apply to whatever else is drawn with it.
        if (CMaterial* material = node->GetMaterial(0))
        {
            material->SetCullEnabled(true);
            material->SetDepthTestEnabled(true);
        }
    }
    if (mesh == nullptr)
    {
        return false;
    }
    if (description.hasVertexColor)
    {
        MeshUtil::SetVertexColors(mesh, description.vertexColor);
    }
    node->SetMesh(resources.AddMesh(mesh));
    SetFirstTexture(node, texture, description);
    return true;
}

// Starts like LoadSpriteMesh, then works out the insets, the removed quads and the tile counts,
// and leaves the mesh of nine quads to CPanelFactory. Returns false without changing the node's
// mesh if the material or the panel cannot be made.
bool CSceneLoader::LoadPanel(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* node)
{
    SSpriteDescription description;
    ParseSpriteDescription(element, description);
    if (EnsureMaterial(resources, node) == nullptr)
    {
        return false;
    }
    const SP<CTexture> texture = ResolveTexture(mTextures, description, node);
    const CSpriteTemplate sprite = CSpriteFactory::CreateSpriteTemplate(texture, description.attributes);
    const SSpriteTemplateData& data = sprite.GetSpriteTemplateData();

    // The right and bottom insets carry the opposite sign of the left and top ones. These defaults
    // apply only if there is no Insets element: one that is there replaces all four, and a side it
    // does not name is 0, not 10.
    SRect insets(10.0f, 10.0f, -10.0f, -10.0f);
    const Xml::CXmlNode insetsElement = element.Find("Insets");
    if (insetsElement.IsValid())
    {
        insets = SRect(
            insetsElement.GetAttributeFloat("left", 0.0f), insetsElement.GetAttributeFloat("top", 0.0f),
            insetsElement.GetAttributeFloat("right", 0.0f), insetsElement.GetAttributeFloat("bottom", 0.0f));
    }
    const int flags = description.attributes.flags;
    insets = CPanelFactory::TransformInsets(insets, (flags & SSpriteAttributes::FlipHorizontal) != 0,
                                            (flags & SSpriteAttributes::FlipVertical) != 0,
                                            (flags & SSpriteAttributes::Rotate) != 0);
    const Math::CVector2f originalOrigin = data.originalRectangle.min;
    const Math::CVector2f originalSize(data.originalRectangle.GetWidth(), data.originalRectangle.GetHeight());
    const Math::CVector2f trimmedSize(data.rectangle.GetWidth(), data.rectangle.GetHeight());
    // The insets are turned first and trimmed second, because the sizes used here come from a
    // template made with the same flip and rotate flags.
    insets = CPanelFactory::TrimInsets(insets, originalOrigin, originalSize, trimmedSize);

    int removed = 0;
    const Xml::CXmlNode remove = element.Find("RemoveQuads");
    static const char* const kQuads[] = {"topLeft", "top",        "topRight", "left",       "center",
                                         "right",   "bottomLeft", "bottom",   "bottomRight"};
    // Bit i stands for quad i, counted row by row from the top left, so the order of the names in
    // kQuads matters. Removing "top" and "bottom" gives 2 + 128 = 130.
    for (int i = 0; i < 9; ++i)
    {
        if (remove.GetAttributeBool(kQuads[i], false))
        {
            removed |= 1 << i;
        }
    }
    const Xml::CXmlNode tiles = element.Find("MiddleTiles");

    SPanelProperties properties;
    properties.texture = texture;
    properties.spriteData = data;
    // Has to follow the assignment of the whole sprite data, which would otherwise put the
    // untransformed rectangle back.
    properties.spriteData.rectangle = CPanelFactory::CreateTransformedSpriteRect(
        originalOrigin, originalSize, trimmedSize, description.transform);
    properties.insets = insets;
    properties.vertexColors = description.vertexColors;
    properties.removedQuads = removed;
    properties.tilesAcross = tiles.GetAttributeInt("countX", 1);
    properties.tilesDown = tiles.GetAttributeInt("countY", 1);
    CMesh* mesh = CPanelFactory::CreatePanel(properties);
    if (mesh == nullptr)
    {
        return false;
    }
    if (description.hasVertexColor)
    {
        MeshUtil::SetVertexColors(mesh, description.vertexColor);
    }
    node->SetMesh(resources.AddMesh(mesh));
    SetFirstTexture(node, texture, description);
    return true;
}

// Maps the model's texture coordinates from 0..1 into the region its texture takes up in an atlas.
// With a region from 0.5 to 1 across, a u of 0.25 becomes 0.5 + 0.5 * 0.25 = 0.625. The region is
// that of the first texture of the node's material, so the mapping is done only if the node has
// exactly one material and that one has a texture; otherwise the coordinates stay as they are.
void CSceneLoader::TransformTexCoordsToAtlas(CSceneObject* node, CMesh* mesh)
{
    if (node == nullptr || mesh == nullptr || node->GetMaterials().GetSize() != 1)
    {
        return;
    }
    const CMaterial* material = node->GetMaterial(0);
    if (material->mTextures.IsEmpty() || material->mTextures[0].mTexture.IsNull())
    {
        return;
    }
    const CVertexBuffer* source = mesh->GetVertexBuffer(CMeshData::mUvsBufferName);
    const float* uvs = source != nullptr ? source->GetFloatData() : nullptr;
    if (uvs == nullptr || source->GetNumComponents() < 2)
    {
        return;
    }
    const SSpriteTemplateData& region = material->mTextures[0].mTexture->GetSpriteTemplateData();
    // A copy of the source first: the new stream may replace the one read from.
    const int vertices = source->GetVertexCount();
    // A vertex may carry more than two numbers in this stream. The first two are read, and this is
    // the step from one vertex to the next.
    const int components = source->GetNumComponents();
    CVector<float> original;
    if (!original.Resize(vertices * 2))
    {
        return;
    }
    for (int v = 0; v < vertices; ++v)
    {
        original[v * 2] = uvs[v * components];
        original[v * 2 + 1] = uvs[v * components + 1];
    }
    CVertexBuffer* target = nullptr;
    // The result goes into a buffer of the mesh itself, added if there is none, and not into the
    // mesh data, which other meshes of the same model may use. Mapping that data in place would
    // map it again for the next node.
    if (const CStringIdHashMap<CVertexBuffer*>* own = mesh->GetOwnVertexBuffers())
    {
        if (CVertexBuffer* const* existing = own->Find(CMeshData::mUvsBufferName))
        {
            target = *existing;
        }
    }
    if (target == nullptr)
    {
        target = mesh->AddVertexBuffer(CMeshData::mUvsBufferName, CVertexBuffer::EDataType_Float,
                                       CVertexBuffer::EContentType_Data, 2, false);
    }
    float* out = target != nullptr ? target->GetFloatData() : nullptr;
    if (out == nullptr || target->GetNumComponents() != 2)
    {
        return;
    }
    // The two buffers can differ in length, so the shorter one sets the limit.
    const int count = vertices < target->GetVertexCount() ? vertices : target->GetVertexCount();
    const float l = region.u0;
    const float t = region.v0;
    const float r = region.u1;
    const float b = region.v1;
    for (int v = 0; v < count; ++v)
    {
        const float u = original[v * 2];
        const float w = original[v * 2 + 1];
        // In a rotated region the picture lies turned by a quarter: u runs down the atlas and w
        // runs from right to left. With l = 0, r = 0.5, t = 0 and b = 1, the point (0.25, 0)
        // becomes (0.5, 0.25).
        if (region.rotated)
        {
            out[v * 2] = l + (r - l) * (1.0f - w);
            out[v * 2 + 1] = t + (b - t) * u;
        }
        else
        {
            out[v * 2] = l + (r - l) * u;
            out[v * 2 + 1] = t + (b - t) * w;
        }
    }
}

// Takes the mesh data from the model cache, makes a mesh of it and gives it to the node, with
// bones and animations if it has a skeleton. The node's materials must be loaded before, since the
// texture coordinates are fitted to them.
bool CSceneLoader::LoadModel(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* node)
{
    char name[kMaxPath];
    element.CopyAttribute("filename", name, sizeof(name));
    char path[kMaxPath];
    LocateOrKeep(name, path);
    SP<CMeshData> data = mModels != nullptr && name[0] != 0 ? mModels->LoadModel(path) : SP<CMeshData>();
    if (data.IsNull())
    {
        ZV_LOG_WARNING("SceneLoader", "model %s cannot be loaded", path);
        // The node gets a mesh without data here, while false still tells the caller that the
        // model failed.
        node->SetMesh(resources.AddMesh(new CMesh(SP<CMeshData>())));
        return false;
    }
    const Xml::CXmlAttribute zSort = element.FindAttribute("zSort");
    // The sort works on the mesh data itself and so comes before the mesh is made from it. Any
    // other value leaves the triangles in their order.
    if (zSort.CompareValue("backToFront"))
    {
        MeshUtil::SortTriangles(*data, MeshUtil::ETriangleSortMode_BackToFront);
    }
    else if (zSort.CompareValue("frontToBack"))
    {
        MeshUtil::SortTriangles(*data, MeshUtil::ETriangleSortMode_FrontToBack);
    }
    // A skeleton without bones counts as not skinned. Normals are skinned by default, but only if
    // the data is skinned and has bind normals, whatever the attribute says.
    const bool skinned = data->GetSkeletonData() != nullptr && data->GetSkeletonData()->GetNumBones() >= 1;
    const bool skinNormals = element.GetAttributeBool("skinNormals", true) &&
                             data->GetVertexBuffer(CMeshData::mBindNormalsBufferName) != nullptr;
    CMesh* mesh = new (std::nothrow) CMesh(data, skinned, skinned && skinNormals);
    if (mesh == nullptr)
    {
        return false;
    }
    TransformTexCoordsToAtlas(node, mesh);
    node->SetMesh(resources.AddMesh(mesh));
    // Animation children are read only for a model with bones; for others they are passed over.
    if (skinned)
    {
        node->CreateBoneAnimation();
        LoadBoneAnimations(element, node);
    }
    ApplyBound(element, mesh);
    return true;
}

// Reads Animation elements that stand directly under element or inside an Animations list there;
// insideList keeps a list within a list from being entered. With spine set, path is the model's
// file and the clips must be registered already. Otherwise each clip is loaded from its own file
// and path is not used. An element whose clip cannot be had is skipped, and the rest go on.
void CSceneLoader::LoadAnimationChildren(const Xml::CXmlNode& element, CSceneObject* node, const char* path,
                                         bool spine, bool insideList)
{
    const unsigned int count = element.GetNumChildren();
    for (unsigned int i = 0; i < count; ++i)
    {
        const Xml::CXmlNode child = element[i];
        if (child.CompareName("Animations") && !insideList)
        {
            LoadAnimationChildren(child, node, path, spine, true);
            continue;
        }
        if (!child.CompareName("Animation") || mAnimations == nullptr)
        {
            continue;
        }
        CSceneObjectAnimationData* clip = nullptr;
        if (spine)
        {
            char animationName[256];
            child.CopyAttribute("spineAnimation", animationName, sizeof(animationName));
            // This only looks the clip up. LoadSpineModel registered it under an id made from the
            // same path and name, so a name the skeleton does not have gives null and is skipped
            // below.
            clip = mAnimations->GetAnimationData(
                AnimationSystemInternal::CSpineUtilInternal::CreateSpineAnimationId(path, animationName));
        }
        else if (mModels != nullptr)
        {
            char name[kMaxPath];
            child.CopyAttribute("filename", name, sizeof(name));
            char located[kMaxPath];
            LocateOrKeep(name, located);
            SP<AnimationSystemInternal::CBoneAnimationData> bones = mModels->LoadAnimation(located);
            if (!bones.IsNull())
            {
                // The located path is the id, so nodes that use the same animation file share one
                // entry.
                clip = mAnimations->GetOrAddAnimationData(CStringId(located));
                clip->mBoneAnimation = bones;
            }
        }
        if (clip == nullptr)
        {
            continue;
        }
        CString userData;
        child.GetAttribute("userdata", userData, "");
        CSceneObjectAnimation* animation = new (std::nothrow) CSceneObjectAnimation(
            child.GetAttributeStringId("name", CStringId()), child.GetAttributeStringId("tag", CStringId()),
            userData.GetText(), clip, child.GetAttributeBool("interpolateFrame", true));
        if (animation == nullptr)
        {
            continue;
        }
        mAnimations->AddNewAnimationToObject(node, animation);
        SceneObjectAnimationParser::ParseAndValidateAnimationParameters(child, *animation);
    }
}

// The path may be null because it is read only for Spine animations.
void CSceneLoader::LoadBoneAnimations(const Xml::CXmlNode& element, CSceneObject* node)
{
    LoadAnimationChildren(element, node, nullptr, false, false);
}

// The path must be the located one that LoadSpineModel used to register the clips, since it is
// part of their ids.
void CSceneLoader::LoadSpineAnimations(const Xml::CXmlNode& element, CSceneObject* node, const char* path)
{
    LoadAnimationChildren(element, node, path, true, false);
}

// Needs a textured material on the node beforehand, because the material takes part in loading the
// model. The animations of the skeleton are registered before the Animation children are read,
// which only look them up; the other way round they would find nothing. On failure it returns
// false and leaves the node's mesh alone.
bool CSceneLoader::LoadSpineModel(CSceneResources& resources, const Xml::CXmlNode& element,
                                  CSceneObject* node)
{
    CMaterial* material = node->GetMaterial(0);
    if (material == nullptr || material->mTextures.IsEmpty() || mModels == nullptr)
    {
        ZV_LOG_WARNING("SceneLoader", "a Spine model needs a node with a textured material");
        return false;
    }
    char name[kMaxPath];
    element.CopyAttribute("filename", name, sizeof(name));
    char path[kMaxPath];
    LocateOrKeep(name, path);
    char skin[128];
    if (!element.CopyAttribute("skin", skin, sizeof(skin)))
    {
        std::strcpy(skin, "default");
    }
    SP<CMeshData> data = mModels->LoadSpineModel(path, material, mTextures);
    if (data.IsNull())
    {
        ZV_LOG_WARNING("SceneLoader", "Spine model %s cannot be loaded", path);
        return false;
    }
    const SP<AnimationSystemInternal::CSpineSkeletonData>& skeleton = data->GetSpineSkeletonData();
    if (mAnimations != nullptr && !skeleton.IsNull())
    {
        for (int i = 0; i < skeleton->GetAnimationsCount(); ++i)
        {
            const char* animationName = skeleton->GetAnimationNameByIndex(i);
            const CStringId id =
                AnimationSystemInternal::CSpineUtilInternal::CreateSpineAnimationId(path, animationName);
            // A clip that is already registered is not loaded again, so a second node with the
            // same model reuses the clips of the first.
            if (animationName == nullptr || mAnimations->GetAnimationData(id) != nullptr)
            {
                continue;
            }
            SP<AnimationSystemInternal::CSpineAnimationData> animation =
                mModels->LoadSpineAnimation(path, animationName);
            if (!animation.IsNull())
            {
                mAnimations->GetOrAddAnimationData(id)->mSpineAnimation = animation;
            }
        }
    }
    CMesh* mesh = new (std::nothrow) CMesh(data);
    if (mesh == nullptr)
    {
        return false;
    }
    node->SetMesh(resources.AddMesh(mesh));
    LoadSpineAnimations(element, node, path);
    // Needs the finished mesh, so the skin name read at the start is applied only here.
    CSpineUtil::SetSpineSkin(mesh, skin);
    ApplyBound(element, mesh);
    return true;
}
