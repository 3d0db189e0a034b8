#pragma once

#include "core/CColorf.h"
#include "core/CKeyFrames.h"
#include "core/CQuaternion.h"
#include "core/CString.h"
#include "core/CStringId.h"
#include "core/CVector.h"
#include "core/CVector3f.h"
#include "core/SP.h"

class CMesh;
class CSceneObject;
class CTransformation;
struct CMaterial;

namespace AnimationSystemInternal
{
class CBoneAnimationData;
class CSpineAnimationData;
} // namespace AnimationSystemInternal

// One key-frame clip for scene objects: translation, scale and rotation tracks, two vertex colours,
// the material colour, a flipbook of child names and timed events. Bone and Spine clips carry their
// own data instead.
class CSceneObjectAnimationData
{
public:
    struct SLinearInterpolator
    {
        static Math::CVector3f Interpolate(const Math::CVector3f& a, const Math::CVector3f& b, float f)
        {
            return Math::CVector3f(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f);
        }
        static CColorf Interpolate(const CColorf& a, const CColorf& b, float f)
        {
            return CColorf(a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
                           a.a + (b.a - a.a) * f);
        }
    };
    struct SQuaternionKeyFrameInterpolator
    {
        static Math::CQuaternion Interpolate(const Math::CQuaternion& a, const Math::CQuaternion& b, float f);
    };
    // Stepped tracks keep the earlier key's value.
    template <typename T> struct SStepInterpolator
    {
        static T Interpolate(const T& a, const T&, float) { return a; }
    };

    // A timed event: a name and parameters; copies share the parameter list.
    class CEventData
    {
    public:
        struct SParameter
        {
            CStringId mName;
            CString mValue;
        };

        CEventData() = default;
        explicit CEventData(const CStringId& name) : mName(name) {}

        const CStringId& GetName() const { return mName; }
        // The value's characters, or null.
        const char* GetParameter(const CStringId& name) const;
        // Replaces the value of an existing name or appends; copies of this event keep their values.
        void AddParameter(const CStringId& name, const char* value);
        int GetNumParameters() const { return mParameters.IsNull() ? 0 : mParameters->GetSize(); }

    private:
        CStringId mName;
        SP<CVector<SParameter>> mParameters;
    };

    using CVectorKeyFrames = CKeyFrames<Math::CVector3f, float, SLinearInterpolator>;
    using CQuaternionKeyFrames = CKeyFrames<Math::CQuaternion, float, SQuaternionKeyFrameInterpolator>;
    using CColorKeyFrames = CKeyFrames<CColorf, float, SLinearInterpolator>;
    using CFrameKeyFrames = CKeyFrames<CStringId, float, SStepInterpolator<CStringId>>;
    using CEventKeyFrames = CKeyFrames<CEventData, float, SStepInterpolator<CEventData>>;

    CSceneObjectAnimationData();
    ~CSceneObjectAnimationData();
    CSceneObjectAnimationData(const CSceneObjectAnimationData&) = delete;
    CSceneObjectAnimationData& operator=(const CSceneObjectAnimationData&) = delete;

    // Empties every track and sets multiply mode with the four flags off; bone and Spine data stay.
    void Clear();
    // The largest last-key time over the eight tracks, 0 for an empty clip.
    float GetLength() const;
    // Every key time divided by speed (ignored unless speed is above 0 and finite).
    void ScaleTimes(float speed);

    // Adds the weighted translation offset, scales by the weighted factor and composes the weighted
    // rotation; sets the changed flag.
    void ApplyTransformation(CTransformation& transformation, float weight, float time) const;
    // Shows the child named by the frame key in force and hides the others (children drawn
    // "always" are left alone).
    void ApplyFrame(const CVector<CSceneObject*>* children, float time) const;
    void ApplySpine(CMesh* mesh, float previous, float time, float weight) const;

    bool HasVertexColorData() const { return !mVertexColor.IsEmpty(); }
    bool HasVertexColor2Data() const { return !mVertexColor2.IsEmpty(); }
    bool HasMaterialColorData() const { return !mMaterialColor.IsEmpty(); }
    bool HasFrameData() const { return !mFrame.IsEmpty(); }
    bool HasEventData() const { return !mEvents.IsEmpty(); }
    CColorf GetVertexColor(float t) const { return mVertexColor.GetValue(t); }
    CColorf GetVertexColor2(float t) const { return mVertexColor2.GetValue(t); }
    CColorf GetMaterialColor(float t) const { return mMaterialColor.GetValue(t); }

    // Every vertex of the mesh's first (second) colour stream gets the colour, or only its alpha.
    static void ApplyVertexColor(CMesh* mesh, const CColorf& color, bool alphaOnly);
    static void ApplyVertexColor2(CMesh* mesh, const CColorf& color, bool alphaOnly);
    static void ApplyMaterialColor(CMaterial* material, const CColorf& color, bool alphaOnly);

    CVectorKeyFrames mTranslation{Math::CVector3f(0.0f, 0.0f, 0.0f)};
    CVectorKeyFrames mScale{Math::CVector3f(1.0f, 1.0f, 1.0f)};
    CQuaternionKeyFrames mRotation{Math::CQuaternion()};
    CColorKeyFrames mVertexColor{CColorf(1.0f, 1.0f, 1.0f, 1.0f)};
    CColorKeyFrames mVertexColor2{CColorf(1.0f, 1.0f, 1.0f, 1.0f)};
    CColorKeyFrames mMaterialColor{CColorf(1.0f, 1.0f, 1.0f, 1.0f)};
    CFrameKeyFrames mFrame;
    CEventKeyFrames mEvents;
    // True: colours multiply; false: they add.
    bool mColorBlendModeMultiply = true;
    bool mAlphaOnlyForVertexColors = false;
    bool mRecursiveForVertexColors = false;
    bool mAlphaOnlyForMaterialColors = false;
    bool mRecursiveForMaterialColors = false;
    SP<AnimationSystemInternal::CBoneAnimationData> mBoneAnimation;
    SP<AnimationSystemInternal::CSpineAnimationData> mSpineAnimation;
};
