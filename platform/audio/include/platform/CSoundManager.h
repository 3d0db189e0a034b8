#pragma once

#include "core/ISoundManager.h"
#include "platform/CHostAudioPlayer.h"

#include <map>
#include <memory>

struct ALCcontext_struct;
struct ALCdevice_struct;

// The sound output on OpenAL: effects are wave files decoded once into mixer buffers and played on
// a pool of 32 sources made at Init; music goes through the host's music player, which yields to
// other audio the user plays (checked every 15th Update). Without an audio device Init answers
// false and every effect is skipped; nothing fails.
class CSoundManager : public ISoundManager
{
public:
    static constexpr int kSourceCount = 32;
    static constexpr int kOtherAudioCheckInterval = 15;

    CSoundManager() = default;
    ~CSoundManager() override;
    CSoundManager(const CSoundManager&) = delete;
    CSoundManager& operator=(const CSoundManager&) = delete;

    void Update() override;
    int LoadSound(const char* file, ESoundType type, double* length) override;
    void ReleaseSound(int handle) override;
    void PlaySound(const SPlaySoundParams& params) override;
    void StopSound(int handle) override;
    int GetState(int handle) override;
    void Resume() override;
    void Suspend() override;
    void EnableMusic(bool enabled) override { mMusicEnabled = enabled; }
    bool IsMusicEnabled() override { return mMusicEnabled; }
    void SetVolume(int handle, float decibels) override;
    void SetPan(int handle, float pan) override;
    bool Init() override;

    bool IsSuspended() const { return mSuspended; }
    bool HasSources() const { return mSourcesCreated; }
    // The host's player behind a music handle, or null.
    CHostAudioPlayer* GetMusicPlayer(int handle);
    // The handle last started on each source (-1 none), in source order.
    const std::map<unsigned int, int>& GetSourceBindings() const { return mBindings; }

private:
    struct SEffect
    {
        unsigned int buffer = 0;
        int source = -1; // the source it last started on, -1 none
        int handle = -1;
    };
    // A music handle: the host's player, and why it is not playing.
    class CMusic : public IHostAudioPlayerDelegate
    {
    public:
        std::unique_ptr<CHostAudioPlayer> player;
        int handle = -1;
        bool waiting = false; // for other audio to end
        bool paused = false;
        bool interrupted = false;

        // Starts unless other audio plays; then it only remembers to wait.
        void Play(bool otherAudioPlaying);
        void OnPlayerFinished(bool) override {}
        void OnPlayerDecodeError() override {}
        void OnPlayerInterruptionBegan() override { interrupted = true; }
        void OnPlayerInterruptionEnded() override {}
    };

    bool IsSourcePlaying(unsigned int source) const;
    void StopEffect(int handle);
    // Stops the effect, detaches its buffer from every source bound to it and deletes the buffer.
    void FreeEffect(SEffect& effect);

    int mNextHandle = 0;
    ALCcontext_struct* mContext = nullptr;
    ALCdevice_struct* mDevice = nullptr;
    bool mOtherAudioPlaying = false;
    bool mSuspended = false;
    unsigned int mSources[kSourceCount] = {};
    bool mSourcesCreated = false;
    bool mMusicEnabled = true;
    int mCheckCountdown = kOtherAudioCheckInterval;
    std::map<int, SEffect> mEffects;
    std::map<int, std::unique_ptr<CMusic>> mMusic;
    std::map<unsigned int, int> mBindings;
};

// Builds sound outputs for the host.
class CSoundManagerFactory
{
public:
    // A new manager after its Init, also when Init failed (it then stays silent). The flags are
    // not used.
    static ISoundManager* Create(bool a, bool b, bool c);
    // Starts opening the default audio device and its mixer context on a thread of its own, which
    // takes a few milliseconds; the next manager's Init takes them instead of opening its own. A
    // second call before that Init does nothing; what no Init takes is closed at exit.
    static void Prepare();
    // Deletes it; null is ignored.
    static void Release(ISoundManager* manager);
};
