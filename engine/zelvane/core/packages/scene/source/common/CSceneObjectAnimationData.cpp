/*
 * Samples a clip's key-frame tracks at a given time and writes the results to a transformation, to
 * the visibility of child nodes, to a Spine skeleton, or to vertex and material colours.
 * Translation, scale and rotation are blended onto what the target already holds, so the caller
 * must reset it before the first clip of a pass. The colour functions overwrite instead and expect
 * a colour that is already blended. Events carry a parameter list that copies share until one of
 * them changes it.
 */
#include "core/CSceneObjectAnimationData.h"

#include "core/CBoneAnimationData.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CSceneObject.h"
#include "core/CSpineSkeletonData.h"
#include "core/CTransformation.h"
#include "core/CVertexBuffer.h"

#include <algorithm>

namespace
{
// Writes one colour to each vertex, stepping by the buffer's component count. With 3 components
// only r, g and b are stored and an alpha-only write changes nothing; with more than 4 the extra
// ones keep their values. A missing buffer or missing float data is ignored.
void SetColors(CVertexBuffer* buffer, const CColorf& color, bool alphaOnly)
{
    float* data = buffer != nullptr ? buffer->GetFloatData() : nullptr;
    if (data == nullptr)
    {
        return;
    }
    const int components = buffer->GetNumComponents();
    const float values[4] = {color.r, color.g, color.b, color.a};
    const int vertices = buffer->GetVertexCount();
    for (int v = 0; v < vertices; ++v)
    {
        float* vertex = data + v * components;
        if (alphaOnly)
        {
            if (components >= 4)
            {
                vertex[3] = color.a;
            }
            continue;
        }
        for (int c = 0; c < components && c < 4; ++c)
        {
            vertex[c] = values[c];
        }
    }
}
} // namespace

Math::CQuaternion
CSceneObjectAnimationData::SQuaternionKeyFrameInterpolator::Interpolate(const Math::CQuaternion& a,
                                                                        const Math::CQuaternion& b, float f)
{
    Math::CQuaternion result;
    result.Slerp(a, b, f);
    return result;
}

// Returns null when the name is absent but an empty string when it is present without text, so
// callers can tell the two apart.
const char* CSceneObjectAnimationData::CEventData::GetParameter(const CStringId& name) const
{
    if (!mParameters.IsNull())
    {
        for (const SParameter& parameter : *mParameters)
        {
            if (parameter.mName == name)
            {
                return parameter.mValue.GetText() != nullptr ? parameter.mValue.GetText() : "";
            }
        }
    }
    return nullptr;
}

void CSceneObjectAnimationData::CEventData::AddParameter(const CStringId& name, const char* value)
{
    if (mParameters.IsNull())
    {
        mParameters = SP<CVector<SParameter>>(new CVector<SParameter>());
    }
    else if (mParameters.GetReferenceCount() > 1)
    {
        // Copies of an event share its list; this one gets its own before it changes, so an event
        // already handed on (a queued message) keeps the parameters it had.
        mParameters = SP<CVector<SParameter>>(new CVector<SParameter>(*mParameters));
    }
    // Names added here stay unique: a known name has its value replaced, and only a new one is
    // appended. A null value is stored as an empty string.
    for (SParameter& parameter : *mParameters)
    {
        if (parameter.mName == name)
        {
            parameter.mValue.Set(value != nullptr ? value : "");
            return;
        }
    }
    mParameters->PushBack(SParameter{name, CString(value != nullptr ? value : "")});
}

CSceneObjectAnimationData::CSceneObjectAnimationData() = default;
CSceneObjectAnimationData::~CSceneObjectAnimationData() = default;

void CSceneObjectAnimationData::Clear()
{
    mTranslation.Clear();
    mScale.Clear();
    mRotation.Clear();
    mVertexColor.Clear();
    mVertexColor2.Clear();
    mMaterialColor.Clear();
    mFrame.Clear();
    mEvents.Clear();
    mColorBlendModeMultiply = true;
    mAlphaOnlyForVertexColors = false;
    mRecursiveForVertexColors = false;
    mAlphaOnlyForMaterialColors = false;
    mRecursiveForMaterialColors = false;
}

// The longest track decides, so tracks of 0.5 and 2 give 2. Bone and spine data are not counted;
// the CSceneObjectAnimation constructor that takes interpolateFrames works out their length.
float CSceneObjectAnimationData::GetLength() const
{
    float length = 0.0f;
    length = std::max(length, mTranslation.GetLength());
    length = std::max(length, mScale.GetLength());
    length = std::max(length, mRotation.GetLength());
    length = std::max(length, mVertexColor.GetLength());
    length = std::max(length, mVertexColor2.GetLength());
    length = std::max(length, mMaterialColor.GetLength());
    length = std::max(length, mFrame.GetLength());
    length = std::max(length, mEvents.GetLength());
    return length;
}

void CSceneObjectAnimationData::ScaleTimes(float speed)
{
    mTranslation.ScaleTimes(speed);
    mScale.ScaleTimes(speed);
    mRotation.ScaleTimes(speed);
    mVertexColor.ScaleTimes(speed);
    mVertexColor2.ScaleTimes(speed);
    mMaterialColor.ScaleTimes(speed);
    mFrame.ScaleTimes(speed);
    mEvents.ScaleTimes(speed);
}

// Puts this clip on top of the current transformation. The offset is scaled by the weight and the
// scale factor is blended from 1: at weight 0.25 an offset of 8 adds 2, and a factor of 3
// multiplies by 0.75 + 0.75 = 1.5. Calling it twice applies the clip twice.
void CSceneObjectAnimationData::ApplyTransformation(CTransformation& transformation, float weight,
                                                    float time) const
{
    const Math::CVector3f offset = mTranslation.GetValue(time);
    const Math::CVector3f& base = transformation.GetTranslation();
    transformation.SetTranslation(
        Math::CVector3f(base.x + weight * offset.x, base.y + weight * offset.y, base.z + weight * offset.z));

    const Math::CVector3f factor = mScale.GetValue(time);
    const Math::CVector3f& scale = transformation.GetScale();
    transformation.SetScale(Math::CVector3f(scale.x * ((1.0f - weight) + weight * factor.x),
                                            scale.y * ((1.0f - weight) + weight * factor.y),
                                            scale.z * ((1.0f - weight) + weight * factor.z)));

    Math::CQuaternion partial;
    // Slerp from a default quaternion takes only the weighted share of the clip's turn. The result
    // multiplies the current rotation on the right, so the order of clips matters when their axes
    // differ.
    partial.Slerp(Math::CQuaternion(), mRotation.GetValue(time), weight);
    partial.Normalize();
    transformation.SetRotation(transformation.GetRotation() * partial);
    transformation.SetDirty(true);
}

// Shows the child whose name equals the key's value and hides the others; with no match, none of
// the switched children is shown. Children set to always visible take no part. There is no weight,
// so with several frame clips on a node the last one applied wins.
void CSceneObjectAnimationData::ApplyFrame(const CVector<CSceneObject*>* children, float time) const
{
    const CFrameKeyFrames::SKeyFrame* key = mFrame.GetStepKey(time);
    if (children == nullptr || key == nullptr)
    {
        return;
    }
    for (CSceneObject* child : *children)
    {
        if (child->GetVisibility() == CSceneObject::EVisibility_Always)
        {
            continue;
        }
        child->SetVisibility(child->GetName() == key->mValue ? CSceneObject::EVisibility_Inherit
                                                             : CSceneObject::EVisibility_Never);
    }
}

void CSceneObjectAnimationData::ApplySpine(CMesh* mesh, float previous, float time, float weight) const
{
    if (mesh != nullptr && !mSpineAnimation.IsNull() && mesh->GetSpineSkeleton() != nullptr)
    {
        mSpineAnimation->Apply(mesh->GetSpineSkeleton(), previous, time, weight);
    }
}

void CSceneObjectAnimationData::ApplyVertexColor(CMesh* mesh, const CColorf& color, bool alphaOnly)
{
    if (mesh != nullptr)
    {
        SetColors(mesh->GetVertexBuffer(CMeshData::mColorsBufferName), color, alphaOnly);
    }
}

void CSceneObjectAnimationData::ApplyVertexColor2(CMesh* mesh, const CColorf& color, bool alphaOnly)
{
    if (mesh != nullptr)
    {
        SetColors(mesh->GetVertexBuffer(CMeshData::mColors2BufferName), color, alphaOnly);
    }
}

void CSceneObjectAnimationData::ApplyMaterialColor(CMaterial* material, const CColorf& color, bool alphaOnly)
{
    if (material == nullptr)
    {
        return;
    }
    if (alphaOnly)
    {
        material->mColor.a = color.a;
    }
    else
    {
        material->mColor = color;
    }
}
