#pragma once

#include "core/CEffects.h"
#include "core/CString.h"
#include "core/CStringId.h"
#include "core/CStringIdHashMap.h"
#include "core/CVector.h"
#include "core/ISoundManager.h"

// One loaded sound of the catalogue: its handle in the sound output and what its last start was.
struct CSoundHandle
{
    ISoundManager* mManager = nullptr;
    int mHandle = -1;
    long long mLastStartMs = 0; // CTime::GetMs of the last start
    bool mLooping = false;
    int mMinimumRestartIntervalMs = 0;
    double mLength = -1.0; // seconds; -1.0 when unknown
    float mVolume = 0.0f;  // decibels of the last start
    float mPan = 0.0f;     // pan of the last start
};

// Named sound effects and named music over any sound output. A request for a sound that still
// plays starts it again only when its last start was not a looping one and at least the minimum
// restart interval has passed since then. Effects can be switched off (music is not affected);
// the music switch is the sound output's own flag.
class CSounds : public ISoundPlayer
{
public:
    struct SPlayMusicParams
    {
        CStringId musicId;
        bool load = true;
        bool unloadOthers = true;
        int loops = 0; // 0 loops forever
        float volume = 0.0f;
        float pan = 0.0f;
    };

    // The clock the restart rule reads, in milliseconds.
    using NowFunction = long long (*)();

    // The manager is not owned and may be null (no sound output: every request is ignored).
    CSounds(ISoundManager* manager, int minimumRestartIntervalMs);
    ~CSounds() override;
    CSounds(const CSounds&) = delete;
    CSounds& operator=(const CSounds&) = delete;

    // Register or replace the file name of a name.
    void AddSound(const CStringId& id, const char* fileName);
    void AddMusic(const CStringId& id, const char* fileName);

    // Releases every loaded effect and loads every registered effect again, in registration order.
    void LoadSounds();
    // Loads the listed music that is not loaded yet; with unloadOthers, music not in the list is
    // released first.
    void LoadMusic(const CVector<CStringId>& ids, bool unloadOthers);

    // 0 while effects are off, -1 for a name without a record, else 1 when asked to loop (loops 0)
    // and 0 when asked to play a number of times.
    int PlaySound(const CStringId& id, int loops, float volume, float pan) override;
    void StopSound(const CStringId& id) override;
    bool IsPlayingSound(const CStringId& id) const override;

    void PlayMusic(const SPlayMusicParams& params);
    void StopMusic();
    bool IsMusicPlaying() const;

    void EnableSound(bool enabled) { mEffectsEnabled = enabled; }
    bool IsSoundEnabled() const { return mEffectsEnabled; }
    void EnableMusic(bool enabled);
    bool IsMusicEnabled() const;

    const CStringId& GetCurrentMusic() const { return mCurrentMusic; }
    int GetMinimumRestartInterval() const { return mMinimumRestartIntervalMs; }
    // The record of a name, or null.
    const CSoundHandle* GetSound(const CStringId& id) const;
    const CSoundHandle* GetMusic(const CStringId& id) const;

    // Replaces the clock (CTime::GetMs by default).
    void SetClock(NowFunction now) { mNow = now != nullptr ? now : &DefaultNow; }

private:
    static long long DefaultNow();
    // The restart rule: starts the record unless it plays and was started within the interval or
    // as a looping sound.
    void Restart(CSoundHandle& record, int loops, float volume, float pan);
    void StopRecord(CSoundHandle& record);
    void StopAllMusic();
    bool IsPlaying(const CSoundHandle* record) const;
    CSoundHandle* NewRecord(int handle, double length) const;

    CStringIdHashMap<CSoundHandle*> mSounds;
    CStringIdHashMap<CString> mSoundFiles;
    CStringIdHashMap<CSoundHandle*> mMusic;
    CStringIdHashMap<CString> mMusicFiles;
    ISoundManager* mManager;
    CStringId mCurrentMusic;
    bool mEffectsEnabled = true;
    int mMinimumRestartIntervalMs;
    // The music switch when there is no sound output to hold it.
    bool mMusicEnabledWithoutManager = true;
    NowFunction mNow = &DefaultNow;
};
