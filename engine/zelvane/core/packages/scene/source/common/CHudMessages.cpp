/*
 * Shows short messages in a fixed ring of slots, each with its own scene object and remaining
 * time. Update walks the ring from mFirstIndex, stacks the running messages without gaps and
 * detaches those whose time is up. Without slots, only the root object is set up and Update does
 * nothing.
 */
#include "core/CHudMessages.h"

#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CSceneObject.h"
#include "core/CSceneResources.h"
#include "core/CTimer.h"

CHudMessages::CHudMessages(CSceneObject* parent, CFonts* fonts, const CStringId& fontId,
                           const Math::CVector3f& position, int layer, int displayTimeMs, bool createSlots)
    : mResources(new CSceneResources()), mRoot(new CSceneObject(parent)), mFontId(fontId), mFonts(fonts),
      mDisplayTimeMs(displayTimeMs), mSlotsCreated(createSlots)
{
    mRoot->GetOwnTransformation().SetTranslation(position);
    mRoot->SetLayerFlags(layer);
    if (!createSlots)
    {
        return;
    }
    for (SHudMessage& slot : mSlots)
    {
        CSceneObject* object = mResources->AddSceneObject(new CSceneObject());
        CMaterial* material = mResources->AddMaterial(new CMaterial());
        CMaterialUtil::SetBlend(material, true, false);
        object->AddMaterial(material);
        object->SetMesh(mResources->AddMesh(new CMesh(SP<CMeshData>(new CMeshData(0, 0, CMeshData::ERenderMode_Triangles)))));
        slot.mObject = object;
    }
}

CHudMessages::~CHudMessages()
{
    delete mRoot;
    delete mResources;
}

void CHudMessages::Update(const CTimer& timer)
{
    if (!mSlotsCreated)
    {
        return;
    }
    // Whole milliseconds only: a frame of 1/60 s counts as 16.
    const int elapsedMs = static_cast<int>(timer.delta * 1000.0f);
    int placed = 0;
    for (int i = 0; i < NUM_SLOTS; ++i)
    {
        // The second modulo keeps a negative start in range: with 4 slots, -1 gives -1, then 3.
        SHudMessage& slot = mSlots[((mFirstIndex + i) % NUM_SLOTS + NUM_SLOTS) % NUM_SLOTS];
        if (slot.mObject == nullptr)
        {
            continue;
        }
        slot.mObject->GetOwnTransformation().SetTranslation(
            Math::CVector3f(0.0f, LINE_SPACING * static_cast<float>(placed), 0.0f));
        // Counted down after placing: an expired slot does not raise placed, so the next running
        // message takes its row in the same frame.
        slot.mRemainingMs -= elapsedMs;
        if (slot.mRemainingMs <= 0)
        {
            slot.mRemainingMs = 0;
            slot.mObject->RemoveFromParent();
        }
        else
        {
            ++placed;
        }
    }
}
