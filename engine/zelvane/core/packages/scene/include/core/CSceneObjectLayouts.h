#pragma once

#include "core/CStringId.h"
#include "core/CStringIdHashMap.h"
#include "core/CVector.h"
#include "core/CVector2f.h"

class CSceneObject;

// One rule set of a node under one condition: how its scale, translation, rotation, alignment and
// visibility follow the area it is laid out in.
class CSceneObjectLayoutRules
{
public:
    enum EFlag : unsigned short
    {
        EFlag_Width = 1,
        EFlag_Height = 2,
        EFlag_ForceUniform = 4,
        EFlag_X = 8,
        EFlag_Y = 16,
        EFlag_RotationX = 32,
        EFlag_RotationY = 64,
        EFlag_RotationZ = 128,
        EFlag_Visible = 256,
        EFlag_VisibilityGiven = 512,
        EFlag_ResetTransformation = 1024,
        EFlag_HorizontalAlignment = 2048,
        EFlag_VerticalAlignment = 4096,
        // Bits nobody reads; carried along as they are.
        EFlag_Unused = 0xE000
    };

    bool Has(unsigned short flag) const { return (mFlags & flag) != 0; }
    void Set(unsigned short flag, bool on)
    {
        mFlags = static_cast<unsigned short>(on ? (mFlags | flag) : (mFlags & ~flag));
    }

    // Combines the list into this object: the earliest entry that gives a value wins; the given
    // bits and the reset bit are the union; the force-uniform bit comes from the first entry.
    void GetCombinedRules(const CVector<const CSceneObjectLayoutRules*>& rules);

    float mDesignWidth = 0.0f;
    float mDesignHeight = 0.0f;
    float mWidthFraction = -1.0f;
    float mHeightFraction = -1.0f;
    float mMaxWidth = 0.0f;
    float mMaxHeight = 0.0f;
    float mXFraction = 0.0f;
    float mYFraction = 0.0f;
    float mRotationX = 0.0f;
    float mRotationY = 0.0f;
    float mRotationZ = 0.0f;
    float mHorizontalAlignment = 0.0f;
    float mVerticalAlignment = 0.0f;
    unsigned short mFlags = EFlag_ForceUniform | EFlag_Visible;
};

// The rule sets of one node name, by condition.
class CSceneObjectLayout
{
public:
    // Inserts or replaces.
    void AddLayoutRules(const CStringId& condition, const CSceneObjectLayoutRules& rules);
    const CSceneObjectLayoutRules* GetLayoutRules(const CStringId& condition) const
    {
        return mRules.Find(condition);
    }
    int GetNumLayoutRules() const { return mRules.GetSize(); }

private:
    CStringIdHashMap<CSceneObjectLayoutRules> mRules{5, true};
};

// The layouts of a screen, by node name, and the state each laid-out node name had before its first
// layout, so that laying out again for another screen size starts from the design values.
class CSceneObjectLayouts
{
public:
    struct SCachedOriginalObjectState
    {
        float mScaleX;
        float mScaleY;
        float mScaleZ;
        float mTranslationX;
        float mTranslationY;
    };

    explicit CSceneObjectLayouts(int id = 0);
    ~CSceneObjectLayouts();
    CSceneObjectLayouts(const CSceneObjectLayouts&) = delete;
    CSceneObjectLayouts& operator=(const CSceneObjectLayouts&) = delete;

    // Deletes every layout and cached state.
    void Clear();
    // The layout of that node name, created when missing.
    CSceneObjectLayout* CreateSceneObjectLayout(const CStringId& nodeName);
    const CSceneObjectLayout* GetSceneObjectLayout(const CStringId& nodeName) const;

    // Lays out the tree from node down for an area of that size; conditions come in priority order.
    void ApplyLayouts(CSceneObject* node, const Math::CVector2f& area, const CVector<CStringId>& conditions);
    // The node's rules under the conditions combined; false when none exist.
    bool GetCombinedRules(CSceneObjectLayoutRules& out, CSceneObject* node,
                          const CVector<CStringId>& conditions) const;
    // Moves the node so that the given percentage of its content box sits at its origin.
    void ApplyAlignment(CSceneObject* node, bool horizontal, float horizontalPercent, bool vertical,
                        float verticalPercent);

    int GetId() const { return mId; }
    const SCachedOriginalObjectState* GetCachedState(const CStringId& nodeName) const;

private:
    int mId;
    CStringIdHashMap<CSceneObjectLayout*> mLayouts{25, true};
    CStringIdHashMap<SCachedOriginalObjectState*> mCachedStates{25, true};
};
