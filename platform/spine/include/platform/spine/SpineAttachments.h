#pragma once

#include "core/CString.h"
#include "core/CVector.h"

class spBone;
class spSlot;
class spSkin;

// The kinds of attachment a slot can show. The values are the runtime's attachment type numbers.
enum spAttachmentType
{
    SP_ATTACHMENT_REGION = 0,
    SP_ATTACHMENT_BOUNDING_BOX = 1,
    SP_ATTACHMENT_MESH = 2,
    SP_ATTACHMENT_SKINNED_MESH = 3
};

// Something a slot shows: an image region, a mesh, a skinned mesh or a bounding polygon. Skins own
// their attachments.
class spAttachment
{
public:
    virtual ~spAttachment() = default;

    spAttachment(const spAttachment&) = delete;
    spAttachment& operator=(const spAttachment&) = delete;

    spAttachmentType GetType() const { return mType; }
    const char* GetName() const { return mName.GetText() != nullptr ? mName.GetText() : ""; }

    CString mName;

protected:
    spAttachment(const char* name, spAttachmentType type) : mName(name), mType(type) {}

private:
    spAttachmentType mType;
};

// Where an attachment's image lies in its texture: the UV rectangle as handed over (u, v, u2, v2)
// and whether the image is stored turned by a quarter.
struct spRegionUVs
{
    float u = 0.0f;
    float v = 0.0f;
    float u2 = 1.0f;
    float v2 = 1.0f;
    bool rotate = false;
};

// A rectangular image placed in its bone's space. Vertices and UVs run bottom-left, top-left,
// top-right, bottom-right (8 values each).
class spRegionAttachment : public spAttachment
{
public:
    explicit spRegionAttachment(const char* name) : spAttachment(name, SP_ATTACHMENT_REGION) {}

    // The texture rectangle; a rotated image is handed over as (u1, v1, u0, v0).
    void SetUVs(float u, float v, float u2, float v2, bool rotate);
    // Recomputes the four corners from placement, size and region offsets.
    void UpdateOffset();
    // The four corners in skeleton space through the bone's world transform (8 floats).
    void ComputeWorldVertices(const spBone& bone, float* out) const;

    CString mPath;
    float mX = 0.0f, mY = 0.0f, mScaleX = 1.0f, mScaleY = 1.0f, mRotation = 0.0f;
    float mWidth = 0.0f, mHeight = 0.0f;
    float mR = 1.0f, mG = 1.0f, mB = 1.0f, mA = 1.0f;
    // The image's trimmed part within its untrimmed extent, in image pixels.
    int mRegionOffsetX = 0, mRegionOffsetY = 0;
    int mRegionWidth = 0, mRegionHeight = 0;
    int mRegionOriginalWidth = 0, mRegionOriginalHeight = 0;
    float mOffset[8] = {};
    float mUVs[8] = {};
};

// A polygon in bone space, used for hit tests; it is never drawn.
class spBoundingBoxAttachment : public spAttachment
{
public:
    explicit spBoundingBoxAttachment(const char* name) : spAttachment(name, SP_ATTACHMENT_BOUNDING_BOX) {}

    // vertices.GetSize() floats.
    void ComputeWorldVertices(const spBone& bone, float* out) const;

    CVector<float> mVertices;
};

// What the two mesh kinds share: the image region, UVs, triangles and colour.
class spMeshBase : public spAttachment
{
public:
    // Maps the region UVs (0 to 1 over the image, v down) into the texture rectangle.
    void UpdateUVs();

    // The number of vertices (UV pairs).
    int GetVertexCount() const { return mRegionUVs.GetSize() / 2; }

    CString mPath;
    spRegionUVs mRegion;
    CVector<float> mRegionUVs;
    CVector<float> mUVs;
    CVector<int> mTriangles;
    int mHullLength = 0;
    float mWidth = 0.0f, mHeight = 0.0f;
    float mR = 1.0f, mG = 1.0f, mB = 1.0f, mA = 1.0f;

protected:
    spMeshBase(const char* name, spAttachmentType type) : spAttachment(name, type) {}
};

// A mesh whose vertices follow the slot's bone.
class spMeshAttachment : public spMeshBase
{
public:
    explicit spMeshAttachment(const char* name) : spMeshBase(name, SP_ATTACHMENT_MESH) {}

    // Vertex-coordinate count floats; uses the slot's deformed vertices when it has a full set.
    void ComputeWorldVertices(const spSlot& slot, float* out) const;

    // x, y pairs in bone space.
    CVector<float> mVertices;
};

// A mesh whose vertices are weighted over several bones of the skeleton.
class spSkinnedMeshAttachment : public spMeshBase
{
public:
    explicit spSkinnedMeshAttachment(const char* name) : spMeshBase(name, SP_ATTACHMENT_SKINNED_MESH) {}

    // 2 x vertex-count floats; the slot's deformed weights (x, y per influence) replace the stored
    // ones when it has a full set.
    void ComputeWorldVertices(const spSlot& slot, float* out) const;

    // Per vertex: the influence count, then that many bone indices.
    CVector<int> mBones;
    // Per influence: x, y in the bone's space and the weight.
    CVector<float> mWeights;
    // The number of influences (mWeights.GetSize() / 3).
    int GetInfluenceCount() const { return mWeights.GetSize() / 3; }
};

// Creates the attachments a skeleton file names. The reader asks for every attachment of every
// skin; a loader that gives null leaves that attachment out of the skin.
class spAttachmentLoader
{
public:
    virtual ~spAttachmentLoader() = default;
    virtual spAttachment* NewAttachment(spSkin& skin, spAttachmentType type, const char* name,
                                        const char* path) = 0;
};

// Creates every kind, with the whole texture as the image of regions and meshes.
class spDefaultAttachmentLoader : public spAttachmentLoader
{
public:
    spAttachment* NewAttachment(spSkin& skin, spAttachmentType type, const char* name,
                                const char* path) override;
};
