/*
 * Owns the clips by id and the animation instances of scene nodes, advances the instances and
 * writes their results into the scene. Update frees dead instances, moves the clocks and then
 * delivers the events those clocks passed. Apply, called separately, walks the node tree and sets
 * transformations, frames and colours from the current times. Colours travel down the walk as an
 * add and a multiply term per channel, so a recursive clip also reaches descendants. Recorded
 * events refer to instances by index, so the cleanup that moves entries also renumbers their
 * checkers.
 */
#include "core/CSceneObjectAnimationSystem.h"

#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimation.h"
#include "core/CSceneObjectAnimationData.h"
#include "core/CSceneObjectAnimations.h"
#include "core/ISceneObjectAnimationEventListener.h"

#include <algorithm>
#include <functional>

using AnimationSystemInternal::SColorTransform;

// Adding 0 and multiplying by 1 changes nothing. The alpha-only flag starts true because clips are
// combined with a logical and: the first clip that colours r, g and b turns it off.
const SColorTransform CSceneObjectAnimationSystem::mNeutral{CColorf(0.0f, 0.0f, 0.0f, 0.0f),
                                                            CColorf(1.0f, 1.0f, 1.0f, 1.0f), true};

namespace
{
CColorf Map(const CColorf& add, const CColorf& multiply, const CColorf& x)
{
    return CColorf(add.r + multiply.r * x.r, add.g + multiply.g * x.g, add.b + multiply.b * x.b,
                   add.a + multiply.a * x.a);
}

CColorf MoveTowards(const CColorf& from, const CColorf& to, float weight, bool alphaOnly)
{
    CColorf result = from;
    if (!alphaOnly)
    {
        result.r += (to.r - from.r) * weight;
        result.g += (to.g - from.g) * weight;
        result.b += (to.b - from.b) * weight;
    }
    result.a += (to.a - from.a) * weight;
    return result;
}

// The colour state of one channel at one node while its clips are applied.
struct SChannel
{
    // Starts from what the parent passes down. The inherited transform is held by reference and
    // must outlive the channel; in RecursiveApply it is either mNeutral or lives in the parent
    // call's frame.
    explicit SChannel(const SColorTransform& inherited, bool force)
        : mInherited(inherited), mMultiply(inherited.mMultiply), mAdd(inherited.mAdd),
          mAlphaOnly(inherited.mAlphaOnly), mChild(inherited), mChildForce(force)
    {
    }

    // Folds one clip into the channel. Under a neutral parent, two multiplying clips of 0.5 at
    // weight 1 leave a factor of 0.25, while a single one at weight 0.5 leaves 0.75.
    void Apply(const CColorf& color, float weight, bool multiplyMode, bool alphaOnly, bool recursive)
    {
        CColorf add = mInherited.mAdd;
        CColorf multiply = mInherited.mMultiply;
        if (multiplyMode)
        {
            multiply = MoveTowards(multiply, color, weight, alphaOnly);
        }
        else
        {
            add = MoveTowards(add, color, weight, alphaOnly);
        }
        mMultiply = Map(add, multiply, mMultiply);
        mAdd = Map(add, multiply, mAdd);
        mAlphaOnly = mAlphaOnly && alphaOnly;
        // The summed weight tells RecursiveApply whether a clip had influence; at 0 the node's
        // colour is left as it is unless the parent forces a write.
        mWeight += weight;
        if (recursive)
        {
            mChild.mAdd = Map(add, multiply, mChild.mAdd);
            mChild.mMultiply = Map(add, multiply, mChild.mMultiply);
            mChild.mAlphaOnly = mChild.mAlphaOnly && alphaOnly;
            // Set even at weight 0, so descendants go on being written after the clip has faded
            // out and do not keep its last tint.
            mChildForce = true;
        }
    }

    CColorf GetColor() const
    {
        return CColorf(mMultiply.r + mAdd.r, mMultiply.g + mAdd.g, mMultiply.b + mAdd.b,
                       mMultiply.a + mAdd.a);
    }

    const SColorTransform& mInherited;
    CColorf mMultiply;
    CColorf mAdd;
    bool mAlphaOnly;
    float mWeight = 0.0f;
    SColorTransform mChild;
    bool mChildForce;
};
} // namespace

// The clock reports the time before and after a step here. Only pairs of entry index and key index
// are recorded; CheckAllEvents calls the listeners later.
void CSceneObjectAnimationSystem::CAnimationEventChecker::Animated(float from, float to)
{
    if (mClip == nullptr || mTriggered == nullptr)
    {
        return;
    }
    const CSceneObjectAnimationData::CEventKeyFrames& events = mClip->mEvents;
    const float length = mClip->GetLength();
    for (int i = 0; i < events.GetNumKeys(); ++i)
    {
        const float e = events.GetKey(i).mTime;
        // Half-open ranges keep an event on a step boundary from firing in both steps: going from
        // 0.4 to 0.5 to 0.6, an event at 0.5 belongs to the second step. An event at the very end
        // would fall outside such a range, so one at the full length, or at 0 when playing
        // backwards, is taken on arrival.
        const bool hit = to >= from ? (from <= e && e < to) || (e == to && to == length)
                                    : (to < e && e <= from) || (e == to && to == 0.0f);
        if (hit)
        {
            mTriggered->PushBack(STriggeredEvent{mIndex, i});
        }
    }
}

CSceneObjectAnimationSystem::CSceneObjectAnimationSystem(int buckets)
    : mClips(buckets > 0 ? buckets : 16, true)
{
}

CSceneObjectAnimationSystem::~CSceneObjectAnimationSystem()
{
    for (SEventAnimation& entry : mEventAnimations)
    {
        entry.mAnimation->GetAnimation().RemoveListener(entry.mChecker);
        delete entry.mChecker;
    }
    for (CSceneObjectAnimation* animation : mAnimations)
    {
        // A node that outlives the system must not reach a deleted instance.
        if (CSceneObjectAnimations* owner = animation->GetOwner())
        {
            owner->RemoveAnimation(animation);
        }
        delete animation;
    }
    for (int i = 0; i < mClips.GetSize(); ++i)
    {
        delete mClips.GetValueAt(i);
    }
}

CSceneObjectAnimationData* CSceneObjectAnimationSystem::GetOrAddAnimationData(const CStringId& id)
{
    if (CSceneObjectAnimationData* const* found = mClips.Find(id))
    {
        return *found;
    }
    CSceneObjectAnimationData* clip = new CSceneObjectAnimationData();
    mClips[id] = clip;
    // Makes the next Apply set the clocks' lengths from their clips again and visit hidden nodes
    // too. An instance takes its length when it is made, so a clip filled after that would leave
    // it with an old one.
    mClipsChanged = true;
    return clip;
}

CSceneObjectAnimationData* CSceneObjectAnimationSystem::GetAnimationData(const CStringId& id) const
{
    CSceneObjectAnimationData* const* found = mClips.Find(id);
    return found != nullptr ? *found : nullptr;
}

CSceneObjectAnimation* CSceneObjectAnimationSystem::AddAnimationToObject(CSceneObject* node,
                                                                         const CStringId& name,
                                                                         const CStringId& clipId)
{
    if (node == nullptr)
    {
        return nullptr;
    }
    CSceneObjectAnimationData* clip = GetAnimationData(clipId);
    // A spine clip needs the constructor that reads the length from the spine data, as the clip's
    // own GetLength covers key tracks only. An unknown id still yields an instance, with no clip
    // and length 0.
    CSceneObjectAnimation* animation = clip != nullptr && !clip->mSpineAnimation.IsNull()
                                           ? new CSceneObjectAnimation(name, CStringId(), "", clip, false)
                                           : new CSceneObjectAnimation(name, clipId, clip, CStringId(), "");
    return Attach(node, animation, false);
}

CSceneObjectAnimation* CSceneObjectAnimationSystem::AddAnimationToObject(CSceneObject* node,
                                                                         const CStringId& name,
                                                                         CSceneObjectAnimationData* ownClip)
{
    // Without a clip the instance is returned unattached and unlisted, so the system neither
    // updates nor deletes it and the caller is left to own it.
    if (ownClip == nullptr)
    {
        return new CSceneObjectAnimation(name, nullptr, CStringId(), "");
    }
    if (node == nullptr)
    {
        return nullptr;
    }
    return Attach(node, new CSceneObjectAnimation(name, ownClip, CStringId(), ""), false);
}

CSceneObjectAnimation* CSceneObjectAnimationSystem::AddAnimationToObject(CSceneObject* node,
                                                                         CSceneObjectAnimation* animation)
{
    if (node == nullptr || animation == nullptr)
    {
        return animation;
    }
    return Attach(node, animation, true);
}

// For an instance that is not listed yet: the look-up is skipped, so passing a listed one would
// enter it twice and cleanup would delete it twice.
CSceneObjectAnimation* CSceneObjectAnimationSystem::AddNewAnimationToObject(CSceneObject* node,
                                                                            CSceneObjectAnimation* animation)
{
    if (node == nullptr || animation == nullptr)
    {
        return animation;
    }
    return Attach(node, animation, false);
}

CSceneObjectAnimation* CSceneObjectAnimationSystem::Attach(CSceneObject* node, CSceneObjectAnimation* animation,
                                                         bool mayBeKnown)
{
    node->CreateBoneAnimation()->AddAnimation(animation);
    // An instance made here is new to the system; only one handed in may be listed already. The
    // lists hold every instance of every loaded scene, so a look-up per new instance would make
    // loading a scene quadratic in its animations.
    if (!mayBeKnown || mAnimations.Find(animation) < 0)
    {
        mAnimations.PushBack(animation);
    }
    // An instance that died before it was attached may already be counted by the last cleanup, so
    // the next one has to be forced to find it.
    mCleanupForced = mCleanupForced || animation->IsDead();
    RegisterForEvents(animation, mayBeKnown);
    return animation;
}

// Only a clip that has events at the moment of attaching gets a checker. The checker's index
// equals its entry's position in mEventAnimations, and PerformCleanup keeps the two equal.
void CSceneObjectAnimationSystem::RegisterForEvents(CSceneObjectAnimation* animation, bool mayBeKnown)
{
    const CSceneObjectAnimationData* clip = animation->GetAnimationData();
    if (clip == nullptr || !clip->HasEventData())
    {
        return;
    }
    for (int i = 0; mayBeKnown && i < mEventAnimations.GetSize(); ++i)
    {
        if (mEventAnimations[i].mAnimation == animation)
        {
            return;
        }
    }
    CAnimationEventChecker* checker =
        new CAnimationEventChecker(clip, &mTriggeredEvents, mEventAnimations.GetSize());
    animation->GetAnimation().AddListener(checker);
    mEventAnimations.PushBack(SEventAnimation{animation, checker});
}

void CSceneObjectAnimationSystem::AddAnimationListener(ISceneObjectAnimationEventListener* listener,
                                                       CSceneObject* node)
{
    if (listener == nullptr)
    {
        return;
    }
    // The list is kept sorted by node address for the binary search here and in FindListener;
    // std::less gives pointers a total order. A node has one listener, and a second for the same
    // node is ignored.
    const SAssignedListener* position =
        std::lower_bound(mListeners.begin(), mListeners.end(), node,
                         [](const SAssignedListener& entry, CSceneObject* key)
                         { return std::less<CSceneObject*>()(entry.mSceneObject, key); });
    const int index = static_cast<int>(position - mListeners.begin());
    if (index < mListeners.GetSize() && mListeners[index].mSceneObject == node)
    {
        return;
    }
    mListeners.Insert(index, SAssignedListener{listener, node});
}

void CSceneObjectAnimationSystem::RemoveAnimationListener(ISceneObjectAnimationEventListener* listener)
{
    for (int i = mListeners.GetSize() - 1; i >= 0; --i)
    {
        if (mListeners[i].mListener == listener)
        {
            mListeners.RemoveAt(i);
        }
    }
}

ISceneObjectAnimationEventListener* CSceneObjectAnimationSystem::FindListener(const CSceneObject* node) const
{
    const SAssignedListener* position =
        std::lower_bound(mListeners.begin(), mListeners.end(), node,
                         [](const SAssignedListener& entry, const CSceneObject* key)
                         { return std::less<const CSceneObject*>()(entry.mSceneObject, key); });
    return position != mListeners.end() && position->mSceneObject == node ? position->mListener : nullptr;
}

void CSceneObjectAnimationSystem::Update(float dt)
{
    // Cleanup comes first because it moves entries, and the indices the clocks record below must
    // still fit when CheckAllEvents reads them. Listeners are called only after the whole loop,
    // when the listed instances have taken this step.
    PerformCleanup();
    for (int i = 0; i < mAnimations.GetSize(); ++i)
    {
        mAnimations[i]->Update(dt);
    }
    CheckAllEvents();
}

void CSceneObjectAnimationSystem::CheckAllEvents()
{
    if (mTriggeredEvents.IsEmpty())
    {
        return;
    }
    // Listeners may add or remove animations and listeners: work on a copy of the list.
    const CVector<CAnimationEventChecker::STriggeredEvent> triggered = mTriggeredEvents;
    // Cleared before the calls, so an event recorded while a listener runs is kept for the next
    // check.
    mTriggeredEvents.Clear();
    for (const CAnimationEventChecker::STriggeredEvent& hit : triggered)
    {
        if (hit.mAnimationIndex < 0 || hit.mAnimationIndex >= mEventAnimations.GetSize())
        {
            continue;
        }
        CSceneObjectAnimation* animation = mEventAnimations[hit.mAnimationIndex].mAnimation;
        const CSceneObjectAnimationData* clip = animation->GetAnimationData();
        CSceneObjectAnimations* owner = animation->GetOwner();
        if (animation->IsDead() || owner == nullptr || clip == nullptr || hit.mEventIndex < 0 ||
            hit.mEventIndex >= clip->mEvents.GetNumKeys())
        {
            continue;
        }
        CSceneObject* animated = owner->GetSceneObject();
        const ISceneObjectAnimationEventListener::SAnimationEvent event{
            animation, &clip->mEvents.GetKey(hit.mEventIndex).mValue, animated};
        // The event climbs from the animated node towards the root, and a listener that returns
        // false ends the climb. The parent is read after the call, so the node must still exist
        // then.
        for (CSceneObject* node = animated; node != nullptr; node = node->GetParent())
        {
            ISceneObjectAnimationEventListener* listener = FindListener(node);
            if (listener != nullptr && !listener->OnAnimationEvent(event))
            {
                break;
            }
        }
    }
}

void CSceneObjectAnimationSystem::Apply(CSceneObject* root)
{
    if (root != nullptr)
    {
        RecursiveApply(root, mNeutral, mNeutral, mNeutral, false, false);
    }
    mClipsChanged = false;
}

void CSceneObjectAnimationSystem::RecursiveApply(CSceneObject* node, const SColorTransform& material,
                                                 const SColorTransform& vertex,
                                                 const SColorTransform& vertex2, bool forceMaterial,
                                                 bool forceVertex)
{
    // A hidden node keeps its whole subtree out of the walk, except after a clip was added, when
    // the clocks of hidden nodes need their lengths set too.
    if (node->GetVisibility() == CSceneObject::EVisibility_Never && !mClipsChanged)
    {
        return;
    }
    SChannel materialChannel(material, forceMaterial);
    SChannel vertexChannel(vertex, forceVertex);
    SChannel vertex2Channel(vertex2, forceVertex);
    CMaterial* firstMaterial = node->GetMaterial(0);
    CMesh* mesh = node->GetMesh();

    CSceneObjectAnimations* animations = node->GetComponent<CSceneObjectAnimations>();
    if (animations != nullptr)
    {
        animations->SetBonesDirty();
        CTransformation& own = node->GetOwnTransformation();
        // ApplyTransformation builds on what is there, so the node must go back to its base first,
        // or offsets would pile up from one Apply to the next.
        if (own != animations->GetBaseTransformation())
        {
            own = animations->GetBaseTransformation();
            own.SetDirty(true);
        }
        for (CSceneObjectAnimation* animation : animations->GetAnimations())
        {
            const CSceneObjectAnimationData* clip = animation->GetAnimationData();
            if (clip == nullptr || animation->IsBoneAnimation() || animation->IsSpineAnimation())
            {
                continue;
            }
            CAnimation& clock = animation->GetAnimation();
            if (mClipsChanged)
            {
                clock.SetLength(clip->GetLength());
            }
            const float t = clock.GetTime();
            // With weight 0.5 and fade 0.4 the clip counts for 0.2. At 0 the transformation is
            // skipped but the colour channels are not, because their recursive flag still matters.
            const float w = animation->GetWeight() * animation->GetFade();
            if (w > 0.0f)
            {
                clip->ApplyTransformation(own, w, t);
            }
            // The just-finished case lets the last frame be shown although the clip no longer
            // plays. Visibility is set before the children are visited below, so it takes effect
            // in this same walk.
            if ((animation->IsActive() || clock.IsJustFinished()) && clip->HasFrameData())
            {
                clip->ApplyFrame(&node->GetChildren(), t);
            }
            const bool multiply = clip->mColorBlendModeMultiply;
            if (firstMaterial != nullptr && clip->HasMaterialColorData())
            {
                materialChannel.Apply(clip->GetMaterialColor(t), w, multiply,
                                      clip->mAlphaOnlyForMaterialColors, clip->mRecursiveForMaterialColors);
            }
            if (mesh != nullptr && clip->HasVertexColorData())
            {
                vertexChannel.Apply(clip->GetVertexColor(t), w, multiply, clip->mAlphaOnlyForVertexColors,
                                    clip->mRecursiveForVertexColors);
            }
            if (mesh != nullptr && clip->HasVertexColor2Data())
            {
                vertex2Channel.Apply(clip->GetVertexColor2(t), w, multiply, clip->mAlphaOnlyForVertexColors,
                                     clip->mRecursiveForVertexColors);
            }
        }
        if (animations->CanPlaySpineAnimations())
        {
            animations->UpdateSpineBones(mesh);
            mesh->UpdateSpineSkin();
        }
    }

    // A forced node without colour clips of its own gets the inherited colour; a node neither
    // forced nor animated keeps what it has.
    if (firstMaterial != nullptr && (forceMaterial || materialChannel.mWeight > 0.0f))
    {
        // A sprite sharing its material with others takes a copy before its colour changes; the
        // neutral colour most nodes are given every update leaves the shared one alone.
        const CColorf color = materialChannel.GetColor();
        const CColorf& now = firstMaterial->mColor;
        if (materialChannel.mAlphaOnly ? now.a != color.a : now != color)
        {
            CSceneObjectAnimationData::ApplyMaterialColor(node->GetMaterialToChange(0), color,
                                                          materialChannel.mAlphaOnly);
        }
    }
    if (mesh != nullptr && (forceVertex || vertexChannel.mWeight > 0.0f))
    {
        CSceneObjectAnimationData::ApplyVertexColor(mesh, vertexChannel.GetColor(), vertexChannel.mAlphaOnly);
    }
    if (mesh != nullptr && (forceVertex || vertex2Channel.mWeight > 0.0f))
    {
        CSceneObjectAnimationData::ApplyVertexColor2(mesh, vertex2Channel.GetColor(),
                                                     vertex2Channel.mAlphaOnly);
    }

    // The two vertex channels share one force flag, so a recursive clip on either makes both be
    // written below.
    const bool childVertexForce = vertexChannel.mChildForce || vertex2Channel.mChildForce;
    for (CSceneObject* child : node->GetChildren())
    {
        RecursiveApply(child, materialChannel.mChild, vertexChannel.mChild, vertex2Channel.mChild,
                       materialChannel.mChildForce, childVertexForce);
    }
}

void CSceneObjectAnimationSystem::ClearOfflineData()
{
    for (int i = 0; i < mClips.GetSize(); ++i)
    {
        CSceneObjectAnimationData* clip = mClips.GetValueAt(i);
        // Instances that still play the clip forget it rather than keep a dangling pointer.
        for (CSceneObjectAnimation* animation : mAnimations)
        {
            if (animation->GetSharedAnimationData() == clip)
            {
                animation->ClearSharedAnimationData();
            }
        }
        for (SEventAnimation& entry : mEventAnimations)
        {
            // A checker holds its own clip pointer, which must be cleared along with the
            // instance's; Animated then returns at once.
            if (entry.mAnimation->GetSharedAnimationData() == nullptr &&
                entry.mAnimation->GetAnimationData() == nullptr)
            {
                entry.mChecker->SetClip(nullptr);
            }
        }
        delete clip;
    }
    mClips.Clear();
    PerformCleanup();
    mClipsChanged = false;
}

void CSceneObjectAnimationSystem::PerformCleanup()
{
    // Instances only die by being marked so; with no death since the last cleanup there is none
    // to free.
    const unsigned int deaths = CSceneObjectAnimation::GetDeathCount();
    // The count is static and so shared between systems: a death elsewhere costs one scan that
    // finds nothing here, while an unchanged count skips the scan.
    if (deaths == mCleanedDeaths && !mCleanupForced)
    {
        return;
    }
    mCleanedDeaths = deaths;
    mCleanupForced = false;
    // Entries are removed before the instances are deleted, since the test and RemoveListener both
    // use the instance.
    for (int i = 0; i < mEventAnimations.GetSize();)
    {
        SEventAnimation& entry = mEventAnimations[i];
        if (!entry.mAnimation->IsDead())
        {
            ++i;
            continue;
        }
        entry.mAnimation->GetAnimation().RemoveListener(entry.mChecker);
        delete entry.mChecker;
        const int last = mEventAnimations.GetSize() - 1;
        // The last entry fills the gap and takes over its index, which recorded events rely on.
        // With 4 entries and entry 1 dead, entry 3 becomes entry 1. The loop does not advance
        // here, so the moved entry is tested as well.
        if (i != last)
        {
            mEventAnimations[i] = mEventAnimations[last];
            mEventAnimations[i].mChecker->SetIndex(i);
        }
        mEventAnimations.PopBack();
    }
    for (int i = 0; i < mAnimations.GetSize();)
    {
        CSceneObjectAnimation* animation = mAnimations[i];
        if (!animation->IsDead())
        {
            ++i;
            continue;
        }
        delete animation;
        const int last = mAnimations.GetSize() - 1;
        if (i != last)
        {
            mAnimations[i] = mAnimations[last];
        }
        mAnimations.PopBack();
    }
}
