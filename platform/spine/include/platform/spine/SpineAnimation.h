#pragma once

#include "core/CString.h"
#include "core/CVector.h"

class spBone;
class spSkeleton;
class spAttachment;

// The runtime's timeline type numbers.
enum spTimelineType
{
    SP_TIMELINE_ROTATE = 0,
    SP_TIMELINE_SCALE = 1,
    SP_TIMELINE_TRANSLATE = 2,
    SP_TIMELINE_COLOR = 3,
    SP_TIMELINE_ATTACHMENT = 4,
    SP_TIMELINE_EVENT = 5,
    SP_TIMELINE_DRAWORDER = 6,
    SP_TIMELINE_FFD = 7
};

// Keyed values over time for one property. Frames are sorted by time.
class spTimeline
{
public:
    virtual ~spTimeline() = default;

    spTimeline(const spTimeline&) = delete;
    spTimeline& operator=(const spTimeline&) = delete;

    // Poses the skeleton at time, mixed with its current pose by alpha (0 keeps the pose, 1 takes
    // the timeline's value). Indices that do not fit the skeleton are ignored.
    virtual void Apply(spSkeleton& skeleton, float lastTime, float time, float alpha) const = 0;

    spTimelineType GetType() const { return mType; }
    int GetFrameCount() const { return mTimes.GetSize(); }
    float GetDuration() const { return mTimes.IsEmpty() ? 0.0f : mTimes.Back(); }

    // Frame start times.
    CVector<float> mTimes;

protected:
    explicit spTimeline(spTimelineType type) : mType(type) {}

    // The index of the last frame that starts at or before time (time at or after the first frame).
    int FindFrame(float time) const;

private:
    spTimelineType mType;
};

// A timeline whose values are interpolated between frames: linearly, stepped or along a cubic
// Bezier curve per frame.
class spCurveTimeline : public spTimeline
{
public:
    // The curve from frame to the next: linear, stepped, or a Bezier with control points
    // (cx1, cy1) and (cx2, cy2) in 0-1 (x is time, y is the value's progress).
    void SetLinear(int frame);
    void SetStepped(int frame);
    void SetCurve(int frame, float cx1, float cy1, float cx2, float cy2);
    // The value progress at a linear time progress within frame's span (both 0-1).
    float GetCurvePercent(int frame, float percent) const;

    // Sizes the per-frame curves (all linear) to the frame count; false when memory ran out.
    bool ResizeCurves();

protected:
    explicit spCurveTimeline(spTimelineType type) : spTimeline(type) {}

    // Frame index and curved progress between it and the next for time; false before the first
    // frame. At or after the last frame the index is the last and the progress 0.
    bool Locate(float time, int& frame, float& percent) const;

private:
    static constexpr int SAMPLES = 10;
    static constexpr int STRIDE = 1 + 2 * SAMPLES; // kind, then (x, y) samples
    CVector<float> mCurves;
};

class spRotateTimeline : public spCurveTimeline
{
public:
    spRotateTimeline() : spCurveTimeline(SP_TIMELINE_ROTATE) {}
    void Apply(spSkeleton& skeleton, float lastTime, float time, float alpha) const override;

    int mBone = 0;
    CVector<float> mAngles; // degrees, added to the setup rotation
};

// Translation (offsets added to the setup position) or scale (factors of the setup scale).
class spTranslateTimeline : public spCurveTimeline
{
public:
    spTranslateTimeline() : spCurveTimeline(SP_TIMELINE_TRANSLATE) {}
    void Apply(spSkeleton& skeleton, float lastTime, float time, float alpha) const override;

    int mBone = 0;
    CVector<float> mValues; // x, y per frame

protected:
    explicit spTranslateTimeline(spTimelineType type) : spCurveTimeline(type) {}
    // The animated bone and the pair of values at time, interpolated between frames; null when the
    // bone is missing, the frames are inconsistent or time lies before the first frame.
    spBone* Sample(spSkeleton& skeleton, float time, float& x, float& y) const;
};

class spScaleTimeline : public spTranslateTimeline
{
public:
    spScaleTimeline() : spTranslateTimeline(SP_TIMELINE_SCALE) {}
    void Apply(spSkeleton& skeleton, float lastTime, float time, float alpha) const override;
};

class spColorTimeline : public spCurveTimeline
{
public:
    spColorTimeline() : spCurveTimeline(SP_TIMELINE_COLOR) {}
    void Apply(spSkeleton& skeleton, float lastTime, float time, float alpha) const override;

    int mSlot = 0;
    CVector<float> mValues; // r, g, b, a per frame
};

// Switches a slot's attachment by name (a null name clears it); not mixed.
class spAttachmentTimeline : public spTimeline
{
public:
    spAttachmentTimeline() : spTimeline(SP_TIMELINE_ATTACHMENT) {}
    void Apply(spSkeleton& skeleton, float lastTime, float time, float alpha) const override;

    int mSlot = 0;
    CVector<CString> mNames;
};

// Named events at points in time. Nothing collects them here, so applying does nothing.
class spEventTimeline : public spTimeline
{
public:
    spEventTimeline() : spTimeline(SP_TIMELINE_EVENT) {}
    void Apply(spSkeleton&, float, float, float) const override {}

    CVector<CString> mNames;
};

// Replaces the draw order: per frame, the slot index at each draw position (empty: setup order).
class spDrawOrderTimeline : public spTimeline
{
public:
    spDrawOrderTimeline() : spTimeline(SP_TIMELINE_DRAWORDER) {}
    void Apply(spSkeleton& skeleton, float lastTime, float time, float alpha) const override;

    CVector<CVector<int>> mDrawOrders;
};

// Deforms a mesh attachment of one slot: per frame, the full set of its local vertex values (the
// x, y of a mesh's vertices, or of a skinned mesh's influences).
class spFFDTimeline : public spCurveTimeline
{
public:
    spFFDTimeline() : spCurveTimeline(SP_TIMELINE_FFD) {}
    void Apply(spSkeleton& skeleton, float lastTime, float time, float alpha) const override;

    int mSlot = 0;
    const spAttachment* mAttachment = nullptr;
    CVector<CVector<float>> mFrameVertices;
};

// A named set of timelines. Owns them.
class spAnimation
{
public:
    explicit spAnimation(const char* name) : mName(name) {}
    ~spAnimation();

    spAnimation(const spAnimation&) = delete;
    spAnimation& operator=(const spAnimation&) = delete;

    // Poses the skeleton at time, mixed by alpha with its current pose. With loop the times wrap
    // around the duration. Events are not collected.
    void Mix(spSkeleton& skeleton, float lastTime, float time, bool loop, float alpha) const;
    void Apply(spSkeleton& skeleton, float lastTime, float time, bool loop) const
    {
        Mix(skeleton, lastTime, time, loop, 1.0f);
    }

    const char* GetName() const { return mName.GetText() != nullptr ? mName.GetText() : ""; }

    CString mName;
    float mDuration = 0.0f;
    CVector<spTimeline*> mTimelines;
};
