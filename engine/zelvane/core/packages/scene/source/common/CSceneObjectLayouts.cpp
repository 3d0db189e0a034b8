/*
 * Places scene nodes by rules that depend on a set of active conditions. ApplyLayouts looks up the
 * rules for a node by name, merges those whose conditions are active, writes visibility, scale,
 * translation and rotation, and then descends to the children with the area they may fill. The
 * transformation a node had before its first layout is cached, and later runs start from it.
 * Alignment comes last on each node, because it measures the content that the children have
 * already been laid out in.
 */
#include "core/CSceneObjectLayouts.h"

#include "core/CAABB3D.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CQuaternion.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneObjectUtil.h"
#include "core/CTransformation.h"

#include <cmath>

namespace
{
// The transformation a layout writes: the animations' base pose when the node has one.
CTransformation& TargetTransformation(CSceneObject* node)
{
    if (CSceneObjectAnimations* animations = node->GetComponent<CSceneObjectAnimations>())
    {
        return animations->GetBaseTransformation();
    }
    return node->GetTransformation();
}
} // namespace

// Merges the rules field by field, with earlier entries taking precedence. If the first gives a
// width of 0.5 and the second a width of 0.8 and a height of 0.3, the result has width 0.5 and
// height 0.3. This object must not be in the list itself, since it is reset before the list is
// read.
void CSceneObjectLayoutRules::GetCombinedRules(const CVector<const CSceneObjectLayoutRules*>& rules)
{
    *this = CSceneObjectLayoutRules();
    if (rules.IsEmpty())
    {
        return;
    }
    const auto firstWith = [&](unsigned short flag) -> const CSceneObjectLayoutRules*
    {
        for (const CSceneObjectLayoutRules* entry : rules)
        {
            if (entry->Has(flag))
            {
                return entry;
            }
        }
        return nullptr;
    };
    // The design and maximum sizes have no flag of their own; a value above zero is what marks
    // them as given.
    const auto firstPositive = [&](float CSceneObjectLayoutRules::*field) -> float
    {
        for (const CSceneObjectLayoutRules* entry : rules)
        {
            if (entry->*field > 0.0f)
            {
                return entry->*field;
            }
        }
        return 0.0f;
    };

    unsigned short given = 0;
    for (const CSceneObjectLayoutRules* entry : rules)
    {
        given = static_cast<unsigned short>(given | entry->mFlags);
    }
    const unsigned short unionBits = EFlag_Width | EFlag_Height | EFlag_X | EFlag_Y | EFlag_RotationX |
                                     EFlag_RotationY | EFlag_RotationZ | EFlag_VisibilityGiven |
                                     EFlag_ResetTransformation | EFlag_HorizontalAlignment |
                                     EFlag_VerticalAlignment;
    // Most flags are collected from all entries, but ForceUniform and Unused come from the first
    // entry alone. Visible starts out set and is corrected below only if an entry states a
    // visibility.
    mFlags = static_cast<unsigned short>(
        (given & unionBits) | (rules[0]->mFlags & (EFlag_ForceUniform | EFlag_Unused)) | EFlag_Visible);

    if (const CSceneObjectLayoutRules* entry = firstWith(EFlag_Width))
    {
        mWidthFraction = entry->mWidthFraction;
    }
    if (const CSceneObjectLayoutRules* entry = firstWith(EFlag_Height))
    {
        mHeightFraction = entry->mHeightFraction;
    }
    if (const CSceneObjectLayoutRules* entry = firstWith(EFlag_X))
    {
        mXFraction = entry->mXFraction;
    }
    if (const CSceneObjectLayoutRules* entry = firstWith(EFlag_Y))
    {
        mYFraction = entry->mYFraction;
    }
    if (const CSceneObjectLayoutRules* entry = firstWith(EFlag_RotationX))
    {
        mRotationX = entry->mRotationX;
    }
    if (const CSceneObjectLayoutRules* entry = firstWith(EFlag_RotationY))
    {
        mRotationY = entry->mRotationY;
    }
    if (const CSceneObjectLayoutRules* entry = firstWith(EFlag_RotationZ))
    {
        mRotationZ = entry->mRotationZ;
    }
    if (const CSceneObjectLayoutRules* entry = firstWith(EFlag_HorizontalAlignment))
    {
        mHorizontalAlignment = entry->mHorizontalAlignment;
    }
    if (const CSceneObjectLayoutRules* entry = firstWith(EFlag_VerticalAlignment))
    {
        mVerticalAlignment = entry->mVerticalAlignment;
    }
    if (const CSceneObjectLayoutRules* entry = firstWith(EFlag_VisibilityGiven))
    {
        Set(EFlag_Visible, entry->Has(EFlag_Visible));
    }
    mDesignWidth = firstPositive(&CSceneObjectLayoutRules::mDesignWidth);
    mDesignHeight = firstPositive(&CSceneObjectLayoutRules::mDesignHeight);
    mMaxWidth = firstPositive(&CSceneObjectLayoutRules::mMaxWidth);
    mMaxHeight = firstPositive(&CSceneObjectLayoutRules::mMaxHeight);
}

void CSceneObjectLayout::AddLayoutRules(const CStringId& condition, const CSceneObjectLayoutRules& rules)
{
    // Rules given again for the same condition replace the earlier ones.
    mRules[condition] = rules;
}

CSceneObjectLayouts::CSceneObjectLayouts(int id) : mId(id) {}

CSceneObjectLayouts::~CSceneObjectLayouts()
{
    Clear();
}

// The maps own the objects they point to, so these are deleted before the maps are emptied. The
// cached original states go too: the next ApplyLayouts records whatever transformation the node
// has by then as its original.
void CSceneObjectLayouts::Clear()
{
    for (int i = 0; i < mLayouts.GetSize(); ++i)
    {
        delete mLayouts.GetValueAt(i);
    }
    for (int i = 0; i < mCachedStates.GetSize(); ++i)
    {
        delete mCachedStates.GetValueAt(i);
    }
    mLayouts.Clear();
    mCachedStates.Clear();
}

// Returns the existing layout for a known name. The pointer stays owned by this object and is
// valid until Clear.
CSceneObjectLayout* CSceneObjectLayouts::CreateSceneObjectLayout(const CStringId& nodeName)
{
    if (CSceneObjectLayout* const* found = mLayouts.Find(nodeName))
    {
        return *found;
    }
    CSceneObjectLayout* layout = new CSceneObjectLayout();
    mLayouts[nodeName] = layout;
    return layout;
}

const CSceneObjectLayout* CSceneObjectLayouts::GetSceneObjectLayout(const CStringId& nodeName) const
{
    CSceneObjectLayout* const* found = mLayouts.Find(nodeName);
    return found != nullptr ? *found : nullptr;
}

const CSceneObjectLayouts::SCachedOriginalObjectState*
CSceneObjectLayouts::GetCachedState(const CStringId& nodeName) const
{
    SCachedOriginalObjectState* const* found = mCachedStates.Find(nodeName);
    return found != nullptr ? *found : nullptr;
}

// The order of the conditions sets the precedence of their rules. When no rule matches, the result
// is false and out is left unchanged.
bool CSceneObjectLayouts::GetCombinedRules(CSceneObjectLayoutRules& out, CSceneObject* node,
                                           const CVector<CStringId>& conditions) const
{
    const CSceneObjectLayout* layout = node != nullptr ? GetSceneObjectLayout(node->GetName()) : nullptr;
    if (layout == nullptr)
    {
        return false;
    }
    CVector<const CSceneObjectLayoutRules*> collected;
    for (const CStringId& condition : conditions)
    {
        if (const CSceneObjectLayoutRules* rules = layout->GetLayoutRules(condition))
        {
            collected.PushBack(rules);
        }
    }
    if (collected.IsEmpty())
    {
        return false;
    }
    out.GetCombinedRules(collected);
    return true;
}

// Lays out the node within the area and then its subtree. A node without matching rules still
// passes an area on to its children. Rules and cached states are both found by node name, so names
// should be unique within the tree.
void CSceneObjectLayouts::ApplyLayouts(CSceneObject* node, const Math::CVector2f& area,
                                       const CVector<CStringId>& conditions)
{
    if (node == nullptr)
    {
        return;
    }
    CSceneObjectLayoutRules rules;
    const bool found = GetCombinedRules(rules, node, conditions);
    using R = CSceneObjectLayoutRules;

    if (found && rules.Has(R::EFlag_VisibilityGiven))
    {
        const bool wanted = rules.Has(R::EFlag_Visible);
        const bool visible = node->GetVisibility() != CSceneObject::EVisibility_Never;
        // Written only when the outcome differs, so a visible node keeps its present visibility
        // mode instead of being forced to Inherit.
        if (wanted != visible)
        {
            node->SetVisibility(wanted ? CSceneObject::EVisibility_Inherit : CSceneObject::EVisibility_Never);
        }
    }

    float w = area.x;
    float h = area.y;
    if (found)
    {
        if (rules.Has(R::EFlag_Width))
        {
            w *= rules.mWidthFraction;
        }
        if (rules.Has(R::EFlag_Height))
        {
            h *= rules.mHeightFraction;
        }
        // The limits apply after the fractions: an area 1000 wide with a fraction of 0.5 gives
        // 500, and a maximum of 400 cuts that to 400.
        if (rules.mMaxWidth > 0.0f && w > rules.mMaxWidth)
        {
            w = rules.mMaxWidth;
        }
        if (rules.mMaxHeight > 0.0f && h > rules.mMaxHeight)
        {
            h = rules.mMaxHeight;
        }
    }

    // These are the unscaled extents that the wanted size is divided by to get the scale. They
    // come from the design size if one is given, otherwise from the mesh box if it has a positive
    // width and height, otherwise from the wanted size itself, which gives a factor of 1.
    float dw = w;
    float dh = h;
    Math::CVector2f childArea(w, h);
    const CMesh* mesh = node->GetMesh();
    const CAABB3D* meshBox =
        mesh != nullptr && !mesh->GetMeshData().IsNull() ? &mesh->GetMeshData()->GetBoundingBox() : nullptr;
    if (found &&
        std::sqrt(rules.mDesignWidth * rules.mDesignWidth + rules.mDesignHeight * rules.mDesignHeight) > 0.0f)
    {
        dw = rules.mDesignWidth;
        dh = rules.mDesignHeight;
        // Children live in the node's own units, before its scale. With a design width of 800
        // shown at 400, they are laid out in 800 and the node's scale of 0.5 brings them to size.
        childArea = Math::CVector2f(dw, dh);
    }
    else if (meshBox != nullptr && meshBox->max.x - meshBox->min.x > 0.0f &&
             meshBox->max.y - meshBox->min.y > 0.0f)
    {
        dw = meshBox->max.x - meshBox->min.x;
        dh = meshBox->max.y - meshBox->min.y;
        childArea = Math::CVector2f(dw, dh);
    }

    CTransformation& target = TargetTransformation(node);
    SCachedOriginalObjectState* const* cachedEntry = mCachedStates.Find(node->GetName());
    // A node whose rules no longer match returns to its original scale and position. The z
    // translation is not cached and keeps its current value.
    if ((!found || rules.Has(R::EFlag_ResetTransformation)) && cachedEntry != nullptr)
    {
        const SCachedOriginalObjectState& cached = **cachedEntry;
        target.SetScale(Math::CVector3f(cached.mScaleX, cached.mScaleY, cached.mScaleZ));
        const Math::CVector3f& t = target.GetTranslation();
        target.SetTranslation(Math::CVector3f(cached.mTranslationX, cached.mTranslationY, t.z));
    }

    if (found)
    {
        // Recorded just once, before the first change to scale or translation below, so that the
        // cache holds the original values and not the result of a layout.
        if (cachedEntry == nullptr)
        {
            const Math::CVector3f& s = target.GetScale();
            const Math::CVector3f& t = target.GetTranslation();
            mCachedStates[node->GetName()] = new SCachedOriginalObjectState{s.x, s.y, s.z, t.x, t.y};
            cachedEntry = mCachedStates.Find(node->GetName());
        }
        const SCachedOriginalObjectState& cached = **cachedEntry;

        const bool width = rules.Has(R::EFlag_Width);
        const bool height = rules.Has(R::EFlag_Height);
        if (width || height)
        {
            // An axis without a design extent has no factor; it keeps its scale.
            const bool sxValid = dw > 0.0f;
            const bool syValid = dh > 0.0f;
            const float sx = sxValid ? w / dw : 0.0f;
            const float sy = syValid ? h / dh : 0.0f;
            Math::CVector3f scale = target.GetScale();
            if (rules.Has(R::EFlag_ForceUniform))
            {
                float uniform = 0.0f;
                bool valid = true;
                if (width && height)
                {
                    valid = sxValid || syValid;
                    // With both axes given, the smaller factor is used so that the content fits in
                    // both directions: factors of 0.5 and 0.75 give 0.5. If only one axis has a
                    // factor, that one is used.
                    uniform = !sxValid ? sy : !syValid ? sx : (sx < sy ? sx : sy);
                }
                else
                {
                    valid = width ? sxValid : syValid;
                    // With a single axis given, its factor scales the other axis too, which keeps
                    // the proportions.
                    uniform = width ? sx : sy;
                }
                if (valid)
                {
                    scale.x = uniform;
                    scale.y = uniform;
                }
            }
            else
            {
                if (width && sxValid)
                {
                    scale.x = sx;
                }
                if (height && syValid)
                {
                    scale.y = sy;
                }
            }
            target.SetScale(scale);
        }

        const Math::CVector3f& t = target.GetTranslation();
        // The fractions refer to the area passed in, not to the node's own size: 0.25 of 800 gives
        // 200. An axis without a fraction starts again from the cached original, so that the shift
        // added by the alignment does not build up over repeated runs.
        target.SetTranslation(
            Math::CVector3f(rules.Has(R::EFlag_X) ? rules.mXFraction * area.x : cached.mTranslationX,
                            rules.Has(R::EFlag_Y) ? rules.mYFraction * area.y : cached.mTranslationY, t.z));
        // One given angle is enough to replace the whole rotation. The angles are passed on
        // unconverted, so the rules have to hold radians.
        if (rules.Has(R::EFlag_RotationX) || rules.Has(R::EFlag_RotationY) || rules.Has(R::EFlag_RotationZ))
        {
            target.SetRotation(
                Math::CQuaternion::FromEulerAnglesXYZ(rules.mRotationX, rules.mRotationY, rules.mRotationZ));
        }
    }

    for (CSceneObject* child : node->GetChildren())
    {
        // Has to run before the alignment below, which measures the node together with its
        // children.
        ApplyLayouts(child, childArea, conditions);
    }

    if (found && (rules.Has(R::EFlag_HorizontalAlignment) || rules.Has(R::EFlag_VerticalAlignment)))
    {
        ApplyAlignment(node, rules.Has(R::EFlag_HorizontalAlignment), rules.mHorizontalAlignment,
                       rules.Has(R::EFlag_VerticalAlignment), rules.mVerticalAlignment);
    }
}

void CSceneObjectLayouts::ApplyAlignment(CSceneObject* node, bool horizontal, float horizontalPercent,
                                         bool vertical, float verticalPercent)
{
    if (node == nullptr || (!horizontal && !vertical))
    {
        return;
    }
    // The layout has just changed transformations in this subtree, so they are brought up to date
    // before the bounds are taken.
    node->Update(true);
    CTransformation& target = TargetTransformation(node);
    // The content is measured with the node at its origin, so that the translation the layout gave
    // it is moved by the alignment and not replaced by it.
    const Math::CVector3f translation = target.GetTranslation();
    target.SetTranslation(Math::CVector3f(0.0f, 0.0f, translation.z));
    const CAABB3D box = CSceneObjectUtil::GetLocalBoundRecursive(node);
    // Put back before the check for an empty box, so that returning early leaves the node where
    // the layout placed it.
    target.SetTranslation(translation);
    // A minimum above the maximum means there is no content to align.
    if (box.min.x > box.max.x || box.min.y > box.max.y)
    {
        return;
    }
    Math::CVector3f moved = translation;
    if (horizontal)
    {
        // The percentage picks the point of the content that lands on the node's position: 0 is
        // the minimum edge, 50 the centre, 100 the maximum edge. For a box from -20 to 80, 50
        // percent gives -20 + 50 = 30, so a translation of 100 becomes 70 and the content is
        // centred on 100.
        moved.x -= box.min.x + horizontalPercent / 100.0f * (box.max.x - box.min.x);
    }
    if (vertical)
    {
        moved.y -= box.min.y + verticalPercent / 100.0f * (box.max.y - box.min.y);
    }
    target.SetTranslation(moved);
}
