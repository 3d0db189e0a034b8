#pragma once

#include "core/CSceneObjectEffectsLoader.h"
#include "core/CStringId.h"
#include "core/CStringIdHashMap.h"
#include "core/CTextProcessor.h"
#include "core/CVector.h"
#include "core/CXmlNode.h"
#include "core/SMemoryChunk.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Xml
{
class CProcessedXmlFile;
class CXmlFile;
} // namespace Xml
class CDefaultShaderProgram;
class CEffects;
class CMaterialManager;
class CMesh;
class CModelCache;
class CSceneObject;
class CSceneObjectAnimationSystem;
class CSceneResources;
class CShaders;
class CTextureManager;
class IFileLocator;
class ISceneObjectLoader;
struct CMaterial;

// Reads scene XML files into trees of scene objects, creating their meshes (sprites, nine-slice
// panels, progress clocks, cubes, models, Spine skeletons) and materials and handing everything to
// a CSceneResources. The text goes through parameter substitution first; "Import" elements load
// other scene files in place. Elements the loader does not know are handed to tag loaders.
// Nothing is reported to the caller: what can be read is loaded, the rest is skipped.
class CSceneLoader
{
public:
    struct CTagLoader
    {
        CStringId mTag;
        ISceneObjectLoader* mLoader;
    };

    // A scene object that a deferring load left out (with everything below it), and what it takes
    // to load it later in its place. The same for every load of the same file with the same names.
    struct SDeferredObject
    {
        CStringId mName;
        // In the document of the deferred scene that holds it.
        Xml::CXmlNode mElement;
        // How many scene objects of the file come before it under the node the file puts it under
        // (loaded or left out).
        int mPlace = 0;
        // Its nesting depth in the file.
        int mDepth = 0;
        // The names of the animations in its subtree.
        std::shared_ptr<const CVector<CStringId>> mAnimations;
    };
    // What a deferring load left out, with the document the left-out elements are read from. The
    // document and the list of left-out objects are shared by every load of the same file; each
    // load keeps only where its objects go and which of them it has loaded since.
    struct SDeferredScene
    {
        std::shared_ptr<const Xml::CProcessedXmlFile> mDocument;
        std::shared_ptr<const CVector<SDeferredObject>> mObjects;
        // Per left-out object: the node of this load the file puts it under, and whether it was
        // loaded since.
        CVector<CSceneObject*> mParents;
        CVector<bool> mLoaded;

        int GetSize() const { return mObjects ? mObjects->GetSize() : 0; }
        const SDeferredObject& At(int index) const { return (*mObjects)[index]; }
        // An object without a record counts as loaded: it is never loaded.
        bool IsLoaded(int index) const { return index >= mLoaded.GetSize() || mLoaded[index]; }
    };

    // Imports nested deeper than this are refused.
    static constexpr int kMaxImportDepth = 32;
    // Scene objects nested deeper than this (through imports too) are refused: every walk over the
    // tree recurses, and a hostile file must not exhaust the stack.
    static constexpr int kMaxSceneObjectDepth = 256;
    // Path buffers, including the terminating zero.
    static constexpr unsigned int kMaxPath = 1024;

    // None of the managers is owned; any may be null, which leaves out what needs it. The loader's
    // own effects loader reads "Effects" and "Effect" elements.
    CSceneLoader(CTextureManager* textures, CSceneObjectAnimationSystem* animations, CShaders* shaders,
                 CEffects* effects, IFileLocator* locator, CModelCache* models, CMaterialManager* materials,
                 bool cacheFiles);
    ~CSceneLoader();

    CSceneLoader(const CSceneLoader&) = delete;
    CSceneLoader& operator=(const CSceneLoader&) = delete;

    // Appends a loader (not owned) for elements of that tag: scene-object loaders read elements of
    // scene objects ("Animation", "Reference", ...), mesh loaders mesh elements ("Text"). The first
    // loader registered for a tag wins.
    void AddSceneObjectLoader(const CStringId& tag, ISceneObjectLoader* loader);
    void AddMeshLoader(const CStringId& tag, ISceneObjectLoader* loader);
    void SetDefaultShader(const CStringId& shader) { mDefaultShader = shader; }
    const CStringId& GetDefaultShader() const { return mDefaultShader; }

    void Load(CSceneResources& resources, const char* name, CSceneObject* parent);
    void Load(CSceneResources& resources, const SMemoryChunk& chunk, CSceneObject* parent);
    // Locates the name, reads the file and loads it; a name that cannot be located loads nothing.
    void Load(CSceneResources& resources, const char* name, CSceneObject* parent,
              const STextProcessorCommand& command);
    // Loads the text (or, with the file cache on and a name given, the cached file of that name).
    void Load(CSceneResources& resources, const SMemoryChunk& chunk, const char* name, CSceneObject* parent,
              const STextProcessorCommand& command);

    // Loads the file as Load does, but leaves out the hidden scene objects (visibility "never")
    // whose name is one of names, each with its subtree, and records them in out to be loaded on
    // demand. Only objects of the
    // file itself that have a parent object of the file are left out (not those at the top or in
    // imports).
    void LoadDeferring(CSceneResources& resources, const char* name, CSceneObject* parent,
                       const CVector<CStringId>& names, SDeferredScene& out);
    // Loads the left-out object at index of scene into the resources, under its parent and in the
    // place the file gives it among the children there, as a full load would have made it. Null
    // (nothing loaded) for an index out of range, an object loaded before or one that fails.
    CSceneObject* LoadDeferred(CSceneResources& resources, SDeferredScene& scene, int index);

    // Deletes every cached file.
    void ClearCache();

    // The element readers.
    void Parse(CSceneResources& resources, const Xml::CXmlNode& root, CSceneObject* parent,
               const STextProcessorCommand& command);
    void LoadSceneObjects(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* parent,
                          const STextProcessorCommand& command);
    CSceneObject* LoadSceneObject(CSceneResources& resources, const Xml::CXmlNode& element,
                                  CSceneObject* parent, const STextProcessorCommand& command);
    void LoadMaterials(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* node);
    CMaterial* LoadMaterial(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* node);
    void LoadImport(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* parent,
                    const STextProcessorCommand& command);
    // The mesh elements among the children of element; then the default shader.
    void LoadMesh(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* node);
    bool LoadModel(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* node);
    bool LoadSpineModel(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* node);
    bool LoadPanel(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* node);
    void LoadBoneAnimations(const Xml::CXmlNode& element, CSceneObject* node);
    void LoadSpineAnimations(const Xml::CXmlNode& element, CSceneObject* node, const char* path);
    // Hands the element to the loader registered for its tag; false when none is.
    bool LoadWithSceneLoaders(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* node);
    void ApplyDefaultShader(CSceneResources& resources, CSceneObject* node);
    static void TransformTexCoordsToAtlas(CSceneObject* node, CMesh* mesh);

    CTextureManager* GetTextureManager() const { return mTextures; }
    CSceneObjectAnimationSystem* GetAnimationSystem() const { return mAnimations; }
    IFileLocator* GetFileLocator() const { return mLocator; }
    CEffects* GetEffects() const { return mEffects; }

private:
    // Sprite, ProgressClock, Cube and Panel.
    bool LoadSpriteMesh(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* node);
    // The "Animation" children, also those of one "Animations" list (insideList: element is one).
    void LoadAnimationChildren(const Xml::CXmlNode& element, CSceneObject* node, const char* path, bool spine,
                               bool insideList);
    CMaterial* EnsureMaterial(CSceneResources& resources, CSceneObject* node);
    // The loader's default shader when one is set, else the registry's default program.
    CDefaultShaderProgram* GetDefaultProgram() const;
    static ISceneObjectLoader* FindLoader(const CVector<CTagLoader>& loaders, const CStringId& tag);
    // The located path of name in out; the name itself (cut to the buffer) when it is not found.
    void LocateOrKeep(const char* name, char (&out)[kMaxPath]) const;
    // The root of a cached file's text processed without parameters, made on its first load.
    Xml::CXmlNode PlainRoot(const CStringId& id, const SMemoryChunk& text, const char* name);
    // The located path of a scene file; false (with a warning) when it is not found.
    bool LocateScene(const char* name, char (&path)[kMaxPath]) const;

    CTextureManager* mTextures;
    CMaterialManager* mMaterials;
    CSceneObjectAnimationSystem* mAnimations;
    CShaders* mShaders;
    CEffects* mEffects;
    IFileLocator* mLocator;
    CModelCache* mModels;
    CVector<CTagLoader> mMeshLoaders;
    CVector<CTagLoader> mSceneObjectLoaders;
    bool mCacheFiles;
    CStringIdHashMap<Xml::CXmlFile*> mFileCache{20, true};
    // The cached files' documents for loads without parameters, by the same ids: the substituted
    // and parsed text when a file's own defaults replace something, else null, and the cached
    // file's own document serves. A file loaded again is then neither processed nor parsed again.
    CStringIdHashMap<Xml::CProcessedXmlFile*> mPlainDocuments{20, true};
    CStringId mDefaultShader;
    // The files being loaded, outermost first, by the id of their name: an import of one of them
    // would never end.
    CVector<CStringId> mLoadStack;
    // The scene objects being loaded, counted through imports.
    int mSceneObjectDepth = 0;
    // While a deferring load runs: the names it leaves out and where it records them.
    const CVector<CStringId>* mDeferNames = nullptr;
    struct SDeferralBuild
    {
        CVector<SDeferredObject> objects;
        CVector<CSceneObject*> parents;
    };
    SDeferralBuild* mDeferInto = nullptr;
    CSceneObject* mDeferParent = nullptr;
    // What the deferring loads found of an element of their documents: its name, whether the file
    // hides it, and the animations below it; by element, forgotten with the documents.
    struct SDeferralCandidate
    {
        CStringId mName;
        bool mHidden = false;
        std::shared_ptr<const CVector<CStringId>> mAnimations;
    };
    const SDeferralCandidate& DeferralCandidate(const Xml::CXmlNode& element);
    std::unordered_map<const void*, SDeferralCandidate> mDeferralCandidates;
    // The parsed documents of deferring loads, by the id of their located path.
    std::vector<std::pair<CStringId, std::shared_ptr<const Xml::CProcessedXmlFile>>> mDeferringDocuments;
    // The lists of left-out objects of the deferring loads, by the id of the located path and the
    // names left out: every later load of the file that leaves out the same objects shares it.
    struct SSharedDeferrals
    {
        CStringId mPath;
        CVector<CStringId> mNames;
        std::shared_ptr<const CVector<SDeferredObject>> mObjects;
    };
    std::vector<SSharedDeferrals> mSharedDeferrals;
    CSceneObjectEffectsLoader mEffectsLoader;
};
