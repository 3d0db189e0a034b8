#pragma once

#include "core/CBoneAnimationData.h"
#include "core/CMeshData.h"
#include "core/CSpineSkeletonData.h"
#include "core/CStringId.h"
#include "core/CStringIdHashMap.h"
#include "core/SP.h"

struct CMaterial;
class CTextureManager;
class ISpineSpriteSource;

// What was loaded from model files, keyed by the id of the file name, so that every user of one
// file shares its mesh data, bone animation or Spine skeleton. Failed loads are not cached (except
// Spine models, whose entry also records the texture they belong to).
class CModelCache
{
public:
    struct SSpineModelCacheEntry
    {
        CStringId mTextureId;
        SP<AnimationSystemInternal::CSpineSkeletonData> mSkeletonData;
    };

    CModelCache() = default;
    ~CModelCache() { Release(); }

    CModelCache(const CModelCache&) = delete;
    CModelCache& operator=(const CModelCache&) = delete;

    SP<CMeshData> LoadModel(const char* file);
    SP<AnimationSystemInternal::CBoneAnimationData> LoadAnimation(const char* file);

    // New mesh data over the Spine skeleton of file (each Spine instance writes its own vertices;
    // the skeleton data is shared). textureFileName is the atlas image that holds the model's
    // attachments; the images are looked up in its directory. One Spine file goes with one texture:
    // asking with another texture than the first gives null.
    SP<CMeshData> LoadSpineModel(const char* file, const char* textureFileName, ISpineSpriteSource* sprites);
    // The same with the atlas image behind the material's first texture slot and images resolved
    // by the texture manager. Null without a texture manager.
    SP<CMeshData> LoadSpineModel(const char* file, CMaterial* material, CTextureManager* textures);
    // The named animation of a cached Spine model; null when the model is not cached or has no such
    // animation.
    SP<AnimationSystemInternal::CSpineAnimationData> LoadSpineAnimation(const char* file,
                                                                        const char* animation);

    // Drops the cache's reference of every entry; objects held elsewhere live on.
    void Release();

private:
    CStringIdHashMap<SP<CMeshData>> mModels{64, true};
    CStringIdHashMap<SP<AnimationSystemInternal::CBoneAnimationData>> mBoneAnimations{64, true};
    CStringIdHashMap<SSpineModelCacheEntry> mSpineModels{64, true};
    CStringIdHashMap<SP<AnimationSystemInternal::CSpineAnimationData>> mSpineAnimations{64, true};
};
