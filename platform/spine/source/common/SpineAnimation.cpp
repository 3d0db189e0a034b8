/*
 * Plays keyframed changes onto a skeleton. Mix wraps the times for looping and hands them to each
 * timeline in list order; a timeline finds its current frame, eases towards the next one where it
 * has curves, and blends the result into a bone, a slot or the draw order. The Apply methods here
 * change local bone values and slot state but no world transform, so
 * spSkeleton::UpdateWorldTransform has to run after Mix before world positions follow. Frame times
 * must ascend, because frames are found by binary search.
 */
#include "platform/spine/SpineAnimation.h"

#include "platform/spine/SpineSkeleton.h"
#include "platform/spine/SpineSkeletonData.h"

#include <cmath>

namespace
{
// The curve kinds, stored as the first float of each frame's curve.
constexpr float CURVE_LINEAR = 0.0f;
// The value of the frame holds until the next one starts, because GetCurvePercent answers 0 for
// the whole span.
constexpr float CURVE_STEPPED = 1.0f;
constexpr float CURVE_BEZIER = 2.0f;

// An angle difference brought into (-180, 180].
float WrapDegrees(float angle)
{
    // fmod leaves a value strictly between -360 and 360, so one correction is enough: 350 becomes
    // -10, -190 becomes 170 and -180 becomes 180.
    angle = std::fmod(angle, 360.0f);
    if (angle > 180.0f)
    {
        angle -= 360.0f;
    }
    else if (angle <= -180.0f)
    {
        angle += 360.0f;
    }
    return angle;
}

spBone* BoneAt(spSkeleton& skeleton, int index)
{
    return index >= 0 && index < skeleton.mBones.GetSize() ? skeleton.mBones[index] : nullptr;
}

spSlot* SlotAt(spSkeleton& skeleton, int index)
{
    return index >= 0 && index < skeleton.mSlots.GetSize() ? skeleton.mSlots[index] : nullptr;
}
} // namespace

// Answers 0 both for an empty list and for a time before the first frame, so callers test those
// cases first. Rounding middle up guarantees progress when two frames are left; rounding down
// would loop forever on low = middle. For times 0, 1, 2 and time 1.5 the result is 1.
int spTimeline::FindFrame(float time) const
{
    // Binary search for the last frame whose start is <= time.
    int low = 0;
    int high = mTimes.GetSize() - 1;
    while (low < high)
    {
        const int middle = (low + high + 1) / 2;
        if (mTimes[middle] <= time)
        {
            low = middle;
        }
        else
        {
            high = middle - 1;
        }
    }
    return low;
}

// Each gap between two frames has one curve record, so 4 frames give 3 records and the last frame
// has none. mTimes needs its final size before this call, and curves are set after it, since every
// record is reset to linear here.
bool spCurveTimeline::ResizeCurves()
{
    const int spans = mTimes.GetSize() > 1 ? mTimes.GetSize() - 1 : 0;
    if (!mCurves.Resize(spans * STRIDE))
    {
        return false;
    }
    for (int i = 0; i < spans; ++i)
    {
        mCurves[i * STRIDE] = CURVE_LINEAR;
    }
    return true;
}

void spCurveTimeline::SetLinear(int frame)
{
    // The bound also drops a call for the last frame, which has no span to shape.
    if (frame >= 0 && (frame + 1) * STRIDE <= mCurves.GetSize())
    {
        mCurves[frame * STRIDE] = CURVE_LINEAR;
    }
}

void spCurveTimeline::SetStepped(int frame)
{
    if (frame >= 0 && (frame + 1) * STRIDE <= mCurves.GetSize())
    {
        mCurves[frame * STRIDE] = CURVE_STEPPED;
    }
}

void spCurveTimeline::SetCurve(int frame, float cx1, float cy1, float cx2, float cy2)
{
    if (frame < 0 || (frame + 1) * STRIDE > mCurves.GetSize())
    {
        return;
    }
    float* curve = &mCurves[frame * STRIDE];
    curve[0] = CURVE_BEZIER;
    // Samples of the cubic from (0, 0) through the two control points to (1, 1).
    for (int i = 1; i <= SAMPLES; ++i)
    {
        // The end points are not stored because GetCurvePercent supplies them. At t = 0.5 the
        // factors a, b and c are 0.375, 0.375 and 0.125, so control points (0.25, 0.1) and (0.25,
        // 1) would give the sample (0.3125, 0.5375).
        const float t = static_cast<float>(i) / static_cast<float>(SAMPLES + 1);
        const float u = 1.0f - t;
        const float a = 3.0f * u * u * t;
        const float b = 3.0f * u * t * t;
        const float c = t * t * t;
        curve[2 * i - 1] = a * cx1 + b * cx2 + c;
        curve[2 * i] = a * cy1 + b * cy2 + c;
    }
}

// Turns linear progress into eased progress by finding the first sample whose x reaches percent.
// Between samples (0.3, 0.1) and (0.5, 0.4) a percent of 0.4 gives 0.25. A frame without a curve
// record gets the clamped percent back.
float spCurveTimeline::GetCurvePercent(int frame, float percent) const
{
    percent = percent < 0.0f ? 0.0f : (percent > 1.0f ? 1.0f : percent);
    if (frame < 0 || (frame + 1) * STRIDE > mCurves.GetSize())
    {
        return percent;
    }
    const float* curve = &mCurves[frame * STRIDE];
    if (curve[0] == CURVE_STEPPED)
    {
        return 0.0f;
    }
    if (curve[0] != CURVE_BEZIER)
    {
        return percent;
    }
    // Piecewise linear between the samples, with (0, 0) and (1, 1) at the ends.
    float previousX = 0.0f;
    float previousY = 0.0f;
    for (int i = 1; i <= SAMPLES + 1; ++i)
    {
        const float x = i <= SAMPLES ? curve[2 * i - 1] : 1.0f;
        const float y = i <= SAMPLES ? curve[2 * i] : 1.0f;
        if (x >= percent)
        {
            // Neighbouring samples may share an x; y is then taken as it is, which avoids a
            // division by zero.
            const float span = x - previousX;
            return span > 0.0f ? previousY + (y - previousY) * (percent - previousX) / span : y;
        }
        previousX = x;
        previousY = y;
    }
    return 1.0f;
}

// False means nothing is to be applied: there are no frames, or time lies before the first. From
// the last frame on, percent is 0, which keeps callers from reading a frame + 1 that does not
// exist. Times 0, 2, 4 and time 3 give frame 1 and a linear progress of 0.5.
bool spCurveTimeline::Locate(float time, int& frame, float& percent) const
{
    const int count = mTimes.GetSize();
    if (count == 0 || time < mTimes[0])
    {
        return false;
    }
    frame = FindFrame(time);
    if (frame >= count - 1)
    {
        frame = count - 1;
        percent = 0.0f;
        return true;
    }
    const float start = mTimes[frame];
    const float span = mTimes[frame + 1] - start;
    const float linear = span > 0.0f ? (time - start) / span : 0.0f;
    percent = GetCurvePercent(frame, linear);
    return true;
}

void spRotateTimeline::Apply(spSkeleton& skeleton, float, float time, float alpha) const
{
    spBone* bone = BoneAt(skeleton, mBone);
    int frame;
    float percent;
    if (bone == nullptr || mAngles.GetSize() != mTimes.GetSize() || !Locate(time, frame, percent))
    {
        return;
    }
    float angle = mAngles[frame];
    if (percent > 0.0f)
    {
        // Turns the short way round: from 170 to -170 the wrapped difference is 20, so halfway is
        // 180 rather than 0.
        angle += WrapDegrees(mAngles[frame + 1] - angle) * percent;
    }
    const float target = bone->mData->mRotation + angle;
    bone->mRotation += WrapDegrees(target - bone->mRotation) * alpha;
}

// Shared by the translate and scale timelines. x and y are set only when a bone is returned; null
// means an unknown bone, a value count that does not match the frames, or a time before the first
// frame.
spBone* spTranslateTimeline::Sample(spSkeleton& skeleton, float time, float& x, float& y) const
{
    spBone* bone = BoneAt(skeleton, mBone);
    int frame;
    float percent;
    if (bone == nullptr || mValues.GetSize() != 2 * mTimes.GetSize() || !Locate(time, frame, percent))
    {
        return nullptr;
    }
    x = mValues[2 * frame];
    y = mValues[2 * frame + 1];
    if (percent > 0.0f)
    {
        x += (mValues[2 * frame + 2] - x) * percent;
        y += (mValues[2 * frame + 3] - y) * percent;
    }
    return bone;
}

void spTranslateTimeline::Apply(spSkeleton& skeleton, float, float time, float alpha) const
{
    float x, y;
    if (spBone* bone = Sample(skeleton, time, x, y))
    {
        // Frame values are offsets from the setup pose. With setup 4, frame value 10, current 10
        // and alpha 0.25, the target is 14 and the result 11.
        bone->mX += (bone->mData->mX + x - bone->mX) * alpha;
        bone->mY += (bone->mData->mY + y - bone->mY) * alpha;
    }
}

void spScaleTimeline::Apply(spSkeleton& skeleton, float, float time, float alpha) const
{
    float x, y;
    if (spBone* bone = Sample(skeleton, time, x, y))
    {
        // Here the frame value is a factor on the setup scale, so 1 means unchanged.
        bone->mScaleX += (bone->mData->mScaleX * x - bone->mScaleX) * alpha;
        bone->mScaleY += (bone->mData->mScaleY * y - bone->mScaleY) * alpha;
    }
}

// Colours are absolute: unlike the bone timelines, this one takes no account of the slot's setup
// values.
void spColorTimeline::Apply(spSkeleton& skeleton, float, float time, float alpha) const
{
    spSlot* slot = SlotAt(skeleton, mSlot);
    int frame;
    float percent;
    if (slot == nullptr || mValues.GetSize() != 4 * mTimes.GetSize() || !Locate(time, frame, percent))
    {
        return;
    }
    float c[4];
    for (int i = 0; i < 4; ++i)
    {
        c[i] = mValues[4 * frame + i];
        if (percent > 0.0f)
        {
            c[i] += (mValues[4 * frame + 4 + i] - c[i]) * percent;
        }
    }
    if (alpha < 1.0f)
    {
        slot->mR += (c[0] - slot->mR) * alpha;
        slot->mG += (c[1] - slot->mG) * alpha;
        slot->mB += (c[2] - slot->mB) * alpha;
        slot->mA += (c[3] - slot->mA) * alpha;
    }
    else
    {
        slot->mR = c[0];
        slot->mG = c[1];
        slot->mB = c[2];
        slot->mA = c[3];
    }
}

// Names cannot be blended, so alpha is ignored. A frame without a name, or with one that
// GetAttachment cannot find, empties the slot.
void spAttachmentTimeline::Apply(spSkeleton& skeleton, float, float time, float) const
{
    spSlot* slot = SlotAt(skeleton, mSlot);
    if (slot == nullptr || mTimes.IsEmpty() || mNames.GetSize() != mTimes.GetSize() || time < mTimes[0])
    {
        return;
    }
    const char* name = mNames[FindFrame(time)].GetText();
    slot->SetAttachment(name != nullptr ? skeleton.GetAttachment(mSlot, name) : nullptr);
}

void spDrawOrderTimeline::Apply(spSkeleton& skeleton, float, float time, float) const
{
    if (mTimes.IsEmpty() || mDrawOrders.GetSize() != mTimes.GetSize() || time < mTimes[0])
    {
        return;
    }
    const CVector<int>& order = mDrawOrders[FindFrame(time)];
    const int count = skeleton.mSlots.GetSize();
    // An empty list stands for the setup order, which is the order of mSlots.
    if (order.IsEmpty())
    {
        for (int i = 0; i < count && i < skeleton.mDrawOrder.GetSize(); ++i)
        {
            skeleton.mDrawOrder[i] = skeleton.mSlots[i];
        }
        return;
    }
    if (order.GetSize() != count || skeleton.mDrawOrder.GetSize() != count)
    {
        return;
    }
    // All indices are checked before the first write, so a bad list leaves the current draw order
    // whole.
    for (int i = 0; i < count; ++i)
    {
        if (order[i] < 0 || order[i] >= count)
        {
            return;
        }
    }
    for (int i = 0; i < count; ++i)
    {
        skeleton.mDrawOrder[i] = skeleton.mSlots[order[i]];
    }
}

// Deforms the slot only while it shows the very attachment the frames were made for; the values
// would not fit another one.
void spFFDTimeline::Apply(spSkeleton& skeleton, float, float time, float alpha) const
{
    spSlot* slot = SlotAt(skeleton, mSlot);
    int frame;
    float percent;
    if (slot == nullptr || slot->mAttachment != mAttachment || mFrameVertices.GetSize() != mTimes.GetSize() ||
        !Locate(time, frame, percent))
    {
        return;
    }
    const CVector<float>& from = mFrameVertices[frame];
    const int count = from.GetSize();
    const CVector<float>* to = percent > 0.0f ? &mFrameVertices[frame + 1] : nullptr;
    if (to != nullptr && to->GetSize() != count)
    {
        return;
    }
    CVector<float>& vertices = slot->mAttachmentVertices;
    // Mixing needs a current set of the same size; otherwise the timeline's values are taken.
    const bool mix = alpha < 1.0f && vertices.GetSize() == count;
    // SetAttachment clears the deformed vertices, so the first deform after a change resizes them
    // and ignores alpha. If resizing fails they are cleared, and the mesh is drawn from its own
    // vertices.
    if (vertices.GetSize() != count && !vertices.Resize(count))
    {
        vertices.Clear();
        return;
    }
    for (int i = 0; i < count; ++i)
    {
        float value = from[i];
        if (to != nullptr)
        {
            value += ((*to)[i] - value) * percent;
        }
        vertices[i] = mix ? vertices[i] + (value - vertices[i]) * alpha : value;
    }
}

spAnimation::~spAnimation()
{
    for (spTimeline* timeline : mTimelines)
    {
        delete timeline;
    }
}

// With a duration of 2, time 5 plays as 1 and time 2 as 0. Both times wrap separately, so lastTime
// may end up larger than time: 1.9 and 2.1 become 1.9 and 0.1. The duration test also avoids fmod
// by zero.
void spAnimation::Mix(spSkeleton& skeleton, float lastTime, float time, bool loop, float alpha) const
{
    if (loop && mDuration > 0.0f)
    {
        time = std::fmod(time, mDuration);
        lastTime = std::fmod(lastTime, mDuration);
    }
    for (const spTimeline* timeline : mTimelines)
    {
        timeline->Apply(skeleton, lastTime, time, alpha);
    }
}
