#pragma once

#include <deque>
#include <memory>
#include <vector>

// What a music player tells its delegate.
class IHostAudioPlayerDelegate
{
public:
    virtual ~IHostAudioPlayerDelegate() = default;
    virtual void OnPlayerFinished(bool successfully) = 0;
    virtual void OnPlayerDecodeError() = 0;
    virtual void OnPlayerInterruptionBegan() = 0;
    virtual void OnPlayerInterruptionEnded() = 0;
};

// The host's music player: decodes a wave file image into PCM and streams it through one OpenAL
// source, a few buffers at a time, refilled by Pump (called once per frame). A number of loops n
// of 0 or more plays n + 1 times; a negative number loops endlessly.
class CHostAudioPlayer
{
public:
    // Null when the image is no playable wave file or there is no current OpenAL context.
    static std::unique_ptr<CHostAudioPlayer> Create(const unsigned char* image, unsigned int size);
    ~CHostAudioPlayer();
    CHostAudioPlayer(const CHostAudioPlayer&) = delete;
    CHostAudioPlayer& operator=(const CHostAudioPlayer&) = delete;

    void SetDelegate(IHostAudioPlayerDelegate* delegate) { mDelegate = delegate; }
    void SetNumberOfLoops(int loops) { mLoops = loops; }
    int GetNumberOfLoops() const { return mLoops; }
    // 0 to 1.
    void SetVolume(float volume);
    float GetVolume() const { return mVolume; }
    // -1 left to +1 right.
    void SetPan(float pan);
    float GetPan() const { return mPan; }

    // Starts or continues playback; false when the source cannot play.
    bool Play();
    // Holds playback where it is.
    void Pause();
    // Ends playback; the position stays.
    void Stop();
    bool IsPlaying() const { return mPlaying; }
    // Seconds from the start of the sound.
    double GetCurrentTime() const;
    void SetCurrentTime(double seconds);
    double GetDuration() const;

    // Refills the source's queue; ends playback (and tells the delegate) after the last loop.
    void Pump();
    // The host announces that another application took the audio: playback stops.
    void Interrupt();

private:
    CHostAudioPlayer() = default;
    void Unqueue();
    // Queues the next chunk; false when nothing is left to play.
    bool QueueChunk();
    void Fill();
    unsigned int FrameCount() const;

    std::vector<unsigned char> mPcm;
    int mFormat = 0;
    int mSampleRate = 0;
    unsigned int mFrameBytes = 1;
    unsigned int mSource = 0;
    std::vector<unsigned int> mBuffers;
    std::vector<unsigned int> mFreeBuffers;
    std::deque<unsigned int> mQueuedStarts; // first frame of each queued buffer
    unsigned int mNextFrame = 0;            // first frame not queued yet
    int mLoopsLeft = 0;
    int mLoops = 0;
    float mVolume = 1.0f;
    float mPan = 0.0f;
    bool mPlaying = false;
    IHostAudioPlayerDelegate* mDelegate = nullptr;
};
