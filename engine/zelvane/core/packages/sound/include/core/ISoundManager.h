#pragma once

// The sound output: loads sound files into numbered handles and plays them. A handle is counted up
// from 0 for every successful load; -1 means no sound and every operation ignores it.
class ISoundManager
{
public:
    enum ESoundType : int
    {
        ESoundType_Effect = 1, // a wave file, decoded into a mixer buffer
        ESoundType_Music = 2   // a file the music player decodes and streams
    };

    struct SPlaySoundParams
    {
        int handle = -1;
        int loops = 1;       // 0 loops forever
        float volume = 0.0f; // decibels; 0 is full level
        float pan = 0.0f;    // -1 left to +1 right
    };

    // The GetState answer while a handle plays.
    static constexpr int kStatePlaying = 2;

    virtual ~ISoundManager() = default;

    virtual void Update() = 0;
    // A new handle, or -1; length becomes the sound's length in seconds (-1.0 when unknown).
    virtual int LoadSound(const char* file, ESoundType type, double* length) = 0;
    virtual void ReleaseSound(int handle) = 0;
    virtual void PlaySound(const SPlaySoundParams& params) = 0;
    virtual void StopSound(int handle) = 0;
    // kStatePlaying while the handle plays, else 0.
    virtual int GetState(int handle) = 0;
    virtual void Resume() = 0;
    virtual void Suspend() = 0;
    virtual void EnableMusic(bool enabled) = 0;
    virtual bool IsMusicEnabled() = 0;
    virtual void SetVolume(int handle, float decibels) = 0;
    virtual void SetPan(int handle, float pan) = 0;
    // Opens the output; true on success.
    virtual bool Init() = 0;
};
