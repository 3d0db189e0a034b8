/*
 * Maps names to file names and to loaded records, and turns play and stop requests into calls on
 * the sound output. AddSound and AddMusic only note a file; a record appears when LoadSounds,
 * LoadMusic or PlayMusic loads it. Effects and music share Restart, which decides from the
 * record's last start whether a playing sound starts again, and StopRecord, which clears that
 * history. Music slots can hold null after an unload, so lookups test both the slot and the
 * pointer.
 */
#include "core/CSounds.h"

#include "core/CTime.h"

CSounds::CSounds(ISoundManager* manager, int minimumRestartIntervalMs)
    : mSounds(100), mSoundFiles(100), mMusic(10), mMusicFiles(10), mManager(manager),
      mMinimumRestartIntervalMs(minimumRestartIntervalMs)
{
}

// Deletes the records without calling the manager, so the handles are not released here; deleting
// the null left in an unloaded music slot does nothing.
CSounds::~CSounds()
{
    for (CStringIdHashMap<CSoundHandle*>* records : {&mSounds, &mMusic})
    {
        for (int i = 0; i < records->GetSize(); ++i)
        {
            delete records->GetValueAt(i);
        }
    }
}

long long CSounds::DefaultNow()
{
    return CTime::GetMs();
}

// An effect that is already loaded keeps its old file; the new name counts from the next
// LoadSounds.
void CSounds::AddSound(const CStringId& id, const char* fileName)
{
    mSoundFiles[id].Set(fileName);
}

void CSounds::AddMusic(const CStringId& id, const char* fileName)
{
    mMusicFiles[id].Set(fileName);
}

CSoundHandle* CSounds::NewRecord(int handle, double length) const
{
    CSoundHandle* record = new CSoundHandle();
    record->mManager = mManager;
    record->mHandle = handle;
    record->mMinimumRestartIntervalMs = mMinimumRestartIntervalMs;
    record->mLength = length;
    return record;
}

void CSounds::LoadSounds()
{
    if (mManager == nullptr)
    {
        return;
    }
    for (int i = 0; i < mSounds.GetSize(); ++i)
    {
        if (CSoundHandle* record = mSounds.GetValueAt(i))
        {
            mManager->ReleaseSound(record->mHandle);
            delete record;
        }
    }
    mSounds.Clear();
    for (int i = 0; i < mSoundFiles.GetSize(); ++i)
    {
        double length = -1.0;
        const int handle = mManager->LoadSound(mSoundFiles.GetValueAt(i).GetText(),
                                               ISoundManager::ESoundType_Effect, &length);
        // Kept also for a failed load, so requests for the name are quietly ignored.
        mSounds[mSoundFiles.GetKeyAt(i)] = NewRecord(handle, length);
    }
}

void CSounds::LoadMusic(const CVector<CStringId>& ids, bool unloadOthers)
{
    if (mManager == nullptr)
    {
        return;
    }
    if (unloadOthers)
    {
        for (int i = 0; i < mMusic.GetSize(); ++i)
        {
            // A reference to the slot, so that an unloaded record can be set to null in place; the
            // map keeps its size and the loop index stays valid.
            CSoundHandle*& record = mMusic.GetValueAt(i);
            if (record == nullptr)
            {
                continue;
            }
            bool listed = false;
            for (int j = 0; j < ids.GetSize() && !listed; ++j)
            {
                listed = ids[j] == mMusic.GetKeyAt(i);
            }
            if (!listed)
            {
                mManager->ReleaseSound(record->mHandle);
                delete record;
                record = nullptr;
            }
        }
    }
    for (int j = 0; j < ids.GetSize(); ++j)
    {
        const CString* file = mMusicFiles.Find(ids[j]);
        CSoundHandle** existing = mMusic.Find(ids[j]);
        // A failed load also leaves a record, with handle -1, so it is not tried again until the
        // music is unloaded. An id listed twice loads once, as the second pass finds the first
        // record.
        if (file == nullptr || (existing != nullptr && *existing != nullptr))
        {
            continue;
        }
        double length = -1.0;
        const int handle = mManager->LoadSound(file->GetText(), ISoundManager::ESoundType_Music, &length);
        mMusic[ids[j]] = NewRecord(handle, length);
    }
}

bool CSounds::IsPlaying(const CSoundHandle* record) const
{
    return record != nullptr && mManager != nullptr &&
           mManager->GetState(record->mHandle) == ISoundManager::kStatePlaying;
}

// Callers must have checked that there is a manager. With an interval of 256 ms and a last start
// at 1000, a request at 1200 is dropped while the sound plays, and one at 1256 starts it again; a
// sound that no longer plays starts at once. A dropped request leaves the recorded volume, pan and
// start time alone.
void CSounds::Restart(CSoundHandle& record, int loops, float volume, float pan)
{
    const long long now = mNow();
    const bool intervalPassed = now >= record.mLastStartMs + record.mMinimumRestartIntervalMs;
    if (!IsPlaying(&record) || (intervalPassed && !record.mLooping))
    {
        ISoundManager::SPlaySoundParams params;
        params.handle = record.mHandle;
        params.loops = loops;
        params.volume = volume;
        params.pan = pan;
        mManager->PlaySound(params);
        record.mVolume = volume;
        record.mPan = pan;
        record.mLastStartMs = now;
    }
}

int CSounds::PlaySound(const CStringId& id, int loops, float volume, float pan)
{
    if (!mEffectsEnabled)
    {
        return 0;
    }
    CSoundHandle** found = mSounds.Find(id);
    if (found == nullptr || *found == nullptr || mManager == nullptr)
    {
        return -1;
    }
    CSoundHandle& record = **found;
    Restart(record, loops, volume, pan);
    // Set after Restart, which has to see whether the previous start was a looping one.
    record.mLooping = loops == 0;
    return record.mLooping ? 1 : 0;
}

void CSounds::StopRecord(CSoundHandle& record)
{
    record.mLooping = false;
    if (mManager != nullptr)
    {
        mManager->StopSound(record.mHandle);
    }
    // With the start time at 0 the interval counts as passed on any clock reading at or above it,
    // so a new request starts even if the output still reports the handle as playing.
    record.mLastStartMs = 0;
}

void CSounds::StopSound(const CStringId& id)
{
    CSoundHandle** found = mSounds.Find(id);
    if (found != nullptr && *found != nullptr)
    {
        StopRecord(**found);
    }
}

bool CSounds::IsPlayingSound(const CStringId& id) const
{
    const CSoundHandle* const* found = mSounds.Find(id);
    return found != nullptr && IsPlaying(*found);
}

void CSounds::StopAllMusic()
{
    for (int i = 0; i < mMusic.GetSize(); ++i)
    {
        if (CSoundHandle* record = mMusic.GetValueAt(i))
        {
            StopRecord(*record);
        }
    }
}

void CSounds::PlayMusic(const SPlayMusicParams& params)
{
    if (params.load)
    {
        CVector<CStringId> ids;
        ids.PushBack(params.musicId);
        LoadMusic(ids, params.unloadOthers);
    }
    for (int i = 0; i < mMusic.GetSize(); ++i)
    {
        CSoundHandle* record = mMusic.GetValueAt(i);
        if (record != nullptr && !(mMusic.GetKeyAt(i) == params.musicId))
        {
            StopRecord(*record);
        }
    }
    // Noted even when music is switched off or the track has no record, because EnableMusic looks
    // here for what to start.
    mCurrentMusic = params.musicId;
    // Id 0 asks for no music; the other tracks were stopped above.
    if (params.musicId.GetId() == 0)
    {
        return;
    }
    CSoundHandle** found = mMusic.Find(params.musicId);
    if (found == nullptr || *found == nullptr || mManager == nullptr || !mManager->IsMusicEnabled())
    {
        return;
    }
    CSoundHandle& record = **found;
    Restart(record, params.loops, params.volume, params.pan);
    record.mLooping = params.loops == 0;
}

void CSounds::StopMusic()
{
    StopAllMusic();
    mCurrentMusic = CStringId();
}

bool CSounds::IsMusicPlaying() const
{
    for (int i = 0; i < mMusic.GetSize(); ++i)
    {
        if (IsPlaying(mMusic.GetValueAt(i)))
        {
            return true;
        }
    }
    return false;
}

void CSounds::EnableMusic(bool enabled)
{
    if (mManager == nullptr)
    {
        mMusicEnabledWithoutManager = enabled;
        return;
    }
    mManager->EnableMusic(enabled);
    // The output's own flag decides, not the argument. StopAllMusic leaves mCurrentMusic in place,
    // unlike StopMusic, so switching music on later can start the same track.
    if (!mManager->IsMusicEnabled())
    {
        StopAllMusic();
        return;
    }
    CSoundHandle** found = mMusic.Find(mCurrentMusic);
    if (mCurrentMusic.GetId() != 0 && found != nullptr && *found != nullptr)
    {
        CSoundHandle& record = **found;
        Restart(record, -1, record.mVolume, record.mPan);
        record.mLooping = false;
    }
}

bool CSounds::IsMusicEnabled() const
{
    return mManager != nullptr ? mManager->IsMusicEnabled() : mMusicEnabledWithoutManager;
}

const CSoundHandle* CSounds::GetSound(const CStringId& id) const
{
    const CSoundHandle* const* found = mSounds.Find(id);
    return found != nullptr ? *found : nullptr;
}

const CSoundHandle* CSounds::GetMusic(const CStringId& id) const
{
    const CSoundHandle* const* found = mMusic.Find(id);
    return found != nullptr ? *found : nullptr;
}
