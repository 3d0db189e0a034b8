#pragma once

#include "core/CSceneObjectAnimationData.h"

class CSceneObject;
class CSceneObjectAnimation;

// Told about the events of the clips playing on a node or on its descendants.
class ISceneObjectAnimationEventListener
{
public:
    struct SAnimationEvent
    {
        CSceneObjectAnimation* mAnimation;
        const CSceneObjectAnimationData::CEventData* mEvent;
        CSceneObject* mSceneObject;
    };

    // True lets the event travel on to the listeners of the node's ancestors.
    virtual bool OnAnimationEvent(const SAnimationEvent& event) = 0;
    virtual ~ISceneObjectAnimationEventListener() = default;
};
