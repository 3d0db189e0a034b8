#pragma once

#include "core/CColorf.h"
#include "core/CStringId.h"
#include "core/CStringIdHashMap.h"
#include "core/CVector.h"
#include "core/IAnimationListener.h"

class CSceneObject;
class CSceneObjectAnimation;
class CSceneObjectAnimationData;
class ISceneObjectAnimationEventListener;

namespace AnimationSystemInternal
{
// A colour mapping handed down the tree: x -> add + multiply x.
struct SColorTransform
{
    CColorf mAdd;
    CColorf mMultiply;
    bool mAlphaOnly;
};
} // namespace AnimationSystemInternal

// The clips by name id and every playing instance: applies the clips to trees (transformations from
// a base pose, colours accumulated down the tree, flipbook children) and reports key-frame events to
// the listeners of the animated node and its ancestors.
class CSceneObjectAnimationSystem
{
public:
    class CAnimationEventChecker : public IAnimationListener
    {
    public:
        struct STriggeredEvent
        {
            int mAnimationIndex;
            int mEventIndex;
        };

        CAnimationEventChecker(const CSceneObjectAnimationData* clip, CVector<STriggeredEvent>* triggered,
                               int index)
            : mClip(clip), mTriggered(triggered), mIndex(index)
        {
        }
        void Animated(float from, float to) override;
        void UpdateAnimation() override {}
        void SetIndex(int index) { mIndex = index; }
        void SetClip(const CSceneObjectAnimationData* clip) { mClip = clip; }

    private:
        const CSceneObjectAnimationData* mClip;
        CVector<STriggeredEvent>* mTriggered;
        int mIndex;
    };

    struct SEventAnimation
    {
        CSceneObjectAnimation* mAnimation;
        CAnimationEventChecker* mChecker;
    };
    struct SAssignedListener
    {
        ISceneObjectAnimationEventListener* mListener;
        CSceneObject* mSceneObject;
    };

    // add (0, 0, 0, 0), multiply (1, 1, 1, 1), alpha only.
    static const AnimationSystemInternal::SColorTransform mNeutral;

    explicit CSceneObjectAnimationSystem(int buckets);
    ~CSceneObjectAnimationSystem();
    CSceneObjectAnimationSystem(const CSceneObjectAnimationSystem&) = delete;
    CSceneObjectAnimationSystem& operator=(const CSceneObjectAnimationSystem&) = delete;

    // The clip of that id, created empty when missing.
    CSceneObjectAnimationData* GetOrAddAnimationData(const CStringId& id);
    CSceneObjectAnimationData* GetAnimationData(const CStringId& id) const;

    // A new instance of the system's clip (an unknown id still makes one, without clip and length),
    // attached to the node (component created when missing). Null for a null node.
    CSceneObjectAnimation* AddAnimationToObject(CSceneObject* node, const CStringId& name,
                                                const CStringId& clipId);
    // The same over a clip the instance owns; with a null clip the instance is returned unattached.
    CSceneObjectAnimation* AddAnimationToObject(CSceneObject* node, const CStringId& name,
                                                CSceneObjectAnimationData* ownClip);
    // Attaches an existing instance (to the system once, for events once).
    CSceneObjectAnimation* AddAnimationToObject(CSceneObject* node, CSceneObjectAnimation* animation);
    // The same for an instance just made, which the system cannot have listed yet (no look-up).
    CSceneObjectAnimation* AddNewAnimationToObject(CSceneObject* node, CSceneObjectAnimation* animation);

    // One listener per node; a second one for the same node is ignored.
    void AddAnimationListener(ISceneObjectAnimationEventListener* listener, CSceneObject* node);
    void RemoveAnimationListener(ISceneObjectAnimationEventListener* listener);

    // Cleanup, every instance advanced, then the event check.
    void Update(float dt);
    void CheckAllEvents();
    // Applies every clip to the tree.
    void Apply(CSceneObject* root);
    // Deletes every clip.
    void ClearOfflineData();
    // Forgets the checkers of dead instances and deletes dead instances.
    void PerformCleanup();

    const CVector<CSceneObjectAnimation*>& GetAnimations() const { return mAnimations; }
    const CStringIdHashMap<CSceneObjectAnimationData*>& GetAnimationDataMap() const { return mClips; }
    bool AreClipsChanged() const { return mClipsChanged; }

private:
    // Hangs the instance on the node's bone animation and lists it; mayBeKnown when it may be listed
    // already (an instance handed in rather than made here).
    CSceneObjectAnimation* Attach(CSceneObject* node, CSceneObjectAnimation* animation, bool mayBeKnown);
    void RegisterForEvents(CSceneObjectAnimation* animation, bool mayBeKnown);
    void RecursiveApply(CSceneObject* node, const AnimationSystemInternal::SColorTransform& material,
                        const AnimationSystemInternal::SColorTransform& vertex,
                        const AnimationSystemInternal::SColorTransform& vertex2, bool forceMaterial,
                        bool forceVertex);
    ISceneObjectAnimationEventListener* FindListener(const CSceneObject* node) const;

    CStringIdHashMap<CSceneObjectAnimationData*> mClips;
    bool mClipsChanged = false;
    CVector<CSceneObjectAnimation*> mAnimations;
    CVector<SEventAnimation> mEventAnimations;
    CVector<CAnimationEventChecker::STriggeredEvent> mTriggeredEvents;
    CVector<SAssignedListener> mListeners;
    // The process's death count at the last cleanup; a dead instance listed later forces the next.
    unsigned int mCleanedDeaths = 0;
    bool mCleanupForced = false;
};
