#pragma once

#include "core/CStringId.h"
#include "core/CVector3f.h"

class CFonts;
class CSceneObject;
class CSceneResources;
struct CTimer;

// A stack of timed message lines under one scene object: live lines are kept 25 units apart in
// ring order from the first slot, and a line whose time has run out is taken off.
class CHudMessages
{
public:
    static constexpr int NUM_SLOTS = 20;
    static constexpr float LINE_SPACING = 25.0f;

    struct SHudMessage
    {
        CSceneObject* mObject = nullptr;
        int mRemainingMs = 0;
    };

    CHudMessages(CSceneObject* parent, CFonts* fonts, const CStringId& fontId, const Math::CVector3f& position,
                 int layer, int displayTimeMs, bool createSlots);
    ~CHudMessages();

    CHudMessages(const CHudMessages&) = delete;
    CHudMessages& operator=(const CHudMessages&) = delete;

    void Update(const CTimer& timer);

    CSceneObject* GetRoot() const { return mRoot; }
    SHudMessage& GetSlot(int index) { return mSlots[index]; }
    int GetFirstIndex() const { return mFirstIndex; }
    void SetFirstIndex(int index) { mFirstIndex = index; }
    int GetDisplayTimeMs() const { return mDisplayTimeMs; }
    const CStringId& GetFontId() const { return mFontId; }
    CFonts* GetFonts() const { return mFonts; }

private:
    CSceneResources* mResources;
    SHudMessage mSlots[NUM_SLOTS];
    CSceneObject* mRoot;
    CStringId mFontId;
    CFonts* mFonts;
    int mFirstIndex = 0;
    int mDisplayTimeMs;
    bool mSlotsCreated;
};
