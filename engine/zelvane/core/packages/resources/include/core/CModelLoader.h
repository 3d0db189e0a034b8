#pragma once

class CMeshData;
class CTextureManager;
class ISpineSpriteSource;

namespace AnimationSystemInternal
{
class CBoneAnimationData;
class CSpineSkeletonData;
} // namespace AnimationSystemInternal

// Reads model files: binary models (the chunked "ZVM" layout and the older headerless one), bone
// animations and Spine skeletons. Every function returns a new object for the caller, or null for
// a missing, unreadable or invalid file.
class CModelLoader
{
public:
    // When false the older layout creates no normal stream.
    static bool mAllowModelNormals;

    // A path ending in 'z' is read as a packed file, any other as a plain one.
    static CMeshData* LoadZVModelFromFile(const char* path);
    // Counts, indices and bone references are checked against the buffer and each other: a model
    // whose data does not fit is rejected, never read past.
    static CMeshData* LoadZVModelFromBuffer(const unsigned char* data, unsigned int size);

    static AnimationSystemInternal::CBoneAnimationData* LoadZVAnimationFromFile(const char* path);
    static AnimationSystemInternal::CBoneAnimationData* LoadZVAnimationFromBuffer(const unsigned char* data,
                                                                                  unsigned int size);

    // Reads the skeleton JSON file with the engine's attachment loader, which resolves attachment
    // images to sprites of the source in imageDirectory.
    static AnimationSystemInternal::CSpineSkeletonData*
    LoadSpineSkeletonDataFromFile(const char* path, const char* imageDirectory, ISpineSpriteSource* sprites);
    // The same with images resolved by the texture manager (its sprites in imageDirectory).
    static AnimationSystemInternal::CSpineSkeletonData*
    LoadSpineSkeletonDataFromFile(const char* path, const char* imageDirectory, CTextureManager* textures);
    // The same over skeleton JSON text in memory; path is kept with the data.
    static AnimationSystemInternal::CSpineSkeletonData*
    LoadSpineSkeletonDataFromBuffer(const char* json, unsigned int size, const char* path,
                                    const char* imageDirectory, ISpineSpriteSource* sprites);
};
