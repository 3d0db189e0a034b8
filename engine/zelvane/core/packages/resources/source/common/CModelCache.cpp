/*
 * Keeps loaded models, bone animations, Spine skeletons and Spine animations in four maps keyed by
 * id, so that a repeated request skips the file. Each load method checks its arguments, looks in
 * its map, and on a miss calls the loader and stores the result. Spine models differ: the skeleton
 * data is cached, while a mesh is built from it on every call. Spine animations are made from that
 * cached skeleton, so LoadSpineModel must have run for the same file before LoadSpineAnimation can
 * succeed.
 */
#include "core/CModelCache.h"

#include "core/CMaterial.h"
#include "core/CModelLoader.h"
#include "core/CSpineAttachmentLoader.h"
#include "core/CSpineUtilInternal.h"
#include "core/CTextureManager.h"
#include "core/ZvStdLib.h"

namespace
{
// Drops every value's reference before emptying the map (emptying alone keeps the old values).
template <typename V> void DropAll(CStringIdHashMap<V>& map)
{
    for (int i = 0; i < map.GetSize(); ++i)
    {
        map.GetValueAt(i) = V();
    }
    map.Clear();
}

// Stores value under id; false when the map is out of memory (then nothing is stored).
template <typename V> bool Store(CStringIdHashMap<V>& map, const CStringId& id, const V& value)
{
    // The lookup inserts a missing id, so its presence has to be tested again before the slot can
    // be trusted to belong to the map.
    V& slot = map[id];
    if (!map.Contains(id))
    {
        slot = V(); // the map handed out its scratch value
        return false;
    }
    slot = value;
    return true;
}
} // namespace

SP<CMeshData> CModelCache::LoadModel(const char* file)
{
    if (file == nullptr)
    {
        return SP<CMeshData>();
    }
    const CStringId id(file);
    if (const SP<CMeshData>* cached = mModels.Find(id))
    {
        return *cached;
    }
    SP<CMeshData> model(CModelLoader::LoadZVModelFromFile(file));
    // A failed load is not stored, so the next request tries the file again. If storing fails, the
    // caller still gets the model, but it will be loaded anew next time.
    if (model)
    {
        Store(mModels, id, model);
    }
    return model;
}

SP<AnimationSystemInternal::CBoneAnimationData> CModelCache::LoadAnimation(const char* file)
{
    using AnimationSystemInternal::CBoneAnimationData;
    if (file == nullptr)
    {
        return SP<CBoneAnimationData>();
    }
    const CStringId id(file);
    if (const SP<CBoneAnimationData>* cached = mBoneAnimations.Find(id))
    {
        return *cached;
    }
    SP<CBoneAnimationData> animation(CModelLoader::LoadZVAnimationFromFile(file));
    if (animation)
    {
        Store(mBoneAnimations, id, animation);
    }
    return animation;
}

// Returns a newly built mesh on each successful call, with the skeleton data behind it coming from
// the cache. Asking for a cached file with another texture gives an empty result.
SP<CMeshData> CModelCache::LoadSpineModel(const char* file, const char* textureFileName,
                                          ISpineSpriteSource* sprites)
{
    using AnimationSystemInternal::CSpineSkeletonData;
    if (file == nullptr)
    {
        return SP<CMeshData>();
    }
    const char* texture = textureFileName != nullptr ? textureFileName : "";
    const CStringId textureId(texture);
    const CStringId id(file);
    SP<CSpineSkeletonData> skeletonData;
    if (const SSpineModelCacheEntry* entry = mSpineModels.Find(id))
    {
        if (entry->mTextureId != textureId)
        {
            return SP<CMeshData>(); // one Spine file goes with one texture
        }
        skeletonData = entry->mSkeletonData;
    }
    else
    {
        // The attachments' images lie beside the texture.
        const char* slash = zvStrrChr(texture, '/');
        // Takes the part before the last slash: "spine/hero.png" has it at offset 5, giving
        // "spine". Without a slash the length passed is 0.
        const CString directory(texture, slash != nullptr ? static_cast<int>(slash - texture) : 0);
        skeletonData = SP<CSpineSkeletonData>(
            CModelLoader::LoadSpineSkeletonDataFromFile(file, directory.GetText(), sprites));
        SSpineModelCacheEntry loaded;
        loaded.mTextureId = textureId;
        loaded.mSkeletonData = skeletonData;
        // The entry is stored even when the loader returned null, so later calls find it and do
        // not parse the file again until Release().
        Store(mSpineModels, id, loaded);
    }
    return SP<CMeshData>(
        AnimationSystemInternal::CSpineUtilInternal::CreateMeshDataFromSkeletonData(skeletonData));
}

// Finds the texture's file name from the first texture of the material, then uses the overload
// above. With no material or texture the name stays null, which that overload accepts.
SP<CMeshData> CModelCache::LoadSpineModel(const char* file, CMaterial* material, CTextureManager* textures)
{
    if (textures == nullptr)
    {
        return SP<CMeshData>();
    }
    const char* textureFileName = nullptr;
    if (material != nullptr && material->mTextures.GetSize() > 0 && material->mTextures[0].mTexture)
    {
        CStringId textureId;
        textureFileName = textures->FindFilenameFromTextureResource(
            material->mTextures[0].mTexture->GetResource(), textureId);
    }
    CTextureManagerSpineSpriteSource sprites(*textures);
    return LoadSpineModel(file, textureFileName, &sprites);
}

SP<AnimationSystemInternal::CSpineAnimationData> CModelCache::LoadSpineAnimation(const char* file,
                                                                                 const char* animation)
{
    using AnimationSystemInternal::CSpineAnimationData;
    using AnimationSystemInternal::CSpineUtilInternal;
    if (file == nullptr || animation == nullptr)
    {
        return SP<CSpineAnimationData>();
    }
    const CStringId id = CSpineUtilInternal::CreateSpineAnimationId(file, animation);
    if (const SP<CSpineAnimationData>* cached = mSpineAnimations.Find(id))
    {
        return *cached;
    }
    const SSpineModelCacheEntry* model = mSpineModels.Find(CStringId(file));
    // The animation is looked up inside skeleton data that is already loaded; this method never
    // loads the Spine file itself.
    if (model == nullptr || !model->mSkeletonData)
    {
        return SP<CSpineAnimationData>();
    }
    SP<CSpineAnimationData> data(
        CSpineUtilInternal::CreateSpineAnimationData(model->mSkeletonData, animation));
    if (data)
    {
        Store(mSpineAnimations, id, data);
    }
    return data;
}

// Every map is emptied, so the next request for any id goes back to the loader, and Spine
// animations need their model loaded again first.
void CModelCache::Release()
{
    DropAll(mModels);
    DropAll(mBoneAnimations);
    DropAll(mSpineModels);
    DropAll(mSpineAnimations);
}
