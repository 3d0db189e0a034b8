/*
 * Plays one sound by cutting its PCM into chunks and rotating a few buffers through one OpenAL
 * source. mNextFrame is the write position, mQueuedStarts mirrors the source's queue in order, and
 * mFreeBuffers holds the buffers outside that queue; the three must change together. Play fills
 * the queue, Pump takes played buffers back and refills, and Unqueue empties everything at once.
 * The calls act on the current OpenAL context, so the context the player was created in must be
 * current.
 */
#include "platform/CHostAudioPlayer.h"

#include "core/CWaveFile.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace
{
// Four buffers of 4096 frames hold 16384 frames, about 0.37 seconds at 44100 Hz. A longer gap
// between two pumps lets the source run dry.
constexpr unsigned int kBufferCount = 4;
constexpr unsigned int kChunkFrames = 4096;
} // namespace

std::unique_ptr<CHostAudioPlayer> CHostAudioPlayer::Create(const unsigned char* image, unsigned int size)
{
    const CWaveFile wave(image, size);
    if (wave.GetData() == nullptr || wave.GetSampleRate() <= 0 || wave.GetChannels() <= 0 ||
        alcGetCurrentContext() == nullptr)
    {
        return nullptr;
    }
    std::unique_ptr<CHostAudioPlayer> player(new CHostAudioPlayer());
    const bool stereo = wave.GetChannels() > 1;
    const bool eightBit = wave.GetBitsPerSample() == 8;
    player->mFormat = stereo ? (eightBit ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16)
                             : (eightBit ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16);
    player->mFrameBytes = (stereo ? 2u : 1u) * (eightBit ? 1u : 2u);
    player->mSampleRate = wave.GetSampleRate();
    // A partial frame at the end is cut off: with 16-bit stereo (4 bytes a frame) 1003 bytes
    // become 1000.
    const unsigned int bytes = wave.GetDataSize() - wave.GetDataSize() % player->mFrameBytes;
    player->mPcm.assign(wave.GetData(), wave.GetData() + bytes);

    // Clears an older error, so that the check below speaks for these two calls alone.
    alGetError();
    alGenSources(1, &player->mSource);
    player->mBuffers.resize(kBufferCount);
    alGenBuffers(kBufferCount, player->mBuffers.data());
    if (alGetError() != AL_NO_ERROR)
    {
        // The player is destroyed on this return, and its destructor gives back whatever was
        // generated.
        return nullptr;
    }
    player->mFreeBuffers = player->mBuffers;
    alSourcei(player->mSource, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(player->mSource, AL_GAIN, player->mVolume);
    return player;
}

CHostAudioPlayer::~CHostAudioPlayer()
{
    if (mSource != 0)
    {
        alSourceStop(mSource);
        alSourcei(mSource, AL_BUFFER, 0);
        alDeleteSources(1, &mSource);
    }
    if (!mBuffers.empty())
    {
        alDeleteBuffers(static_cast<ALsizei>(mBuffers.size()), mBuffers.data());
    }
}

unsigned int CHostAudioPlayer::FrameCount() const
{
    return static_cast<unsigned int>(mPcm.size()) / mFrameBytes;
}

void CHostAudioPlayer::SetVolume(float volume)
{
    mVolume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    alSourcef(mSource, AL_GAIN, mVolume);
}

void CHostAudioPlayer::SetPan(float pan)
{
    mPan = pan < -1.0f ? -1.0f : (pan > 1.0f ? 1.0f : pan);
    // The source is relative to the listener, so x alone shifts the sound to the left or right.
    alSource3f(mSource, AL_POSITION, mPan, 0.0f, 0.0f);
}

bool CHostAudioPlayer::QueueChunk()
{
    if (mFreeBuffers.empty())
    {
        // No room now is not the end of the sound; false is kept for that.
        return true;
    }
    if (mNextFrame >= FrameCount())
    {
        if (mLoopsLeft == 0 || FrameCount() == 0)
        {
            return false;
        }
        // A negative count is left as it is and so never reaches 0, which makes the loop endless.
        if (mLoopsLeft > 0)
        {
            --mLoopsLeft;
        }
        mNextFrame = 0;
    }
    const unsigned int frames =
        FrameCount() - mNextFrame < kChunkFrames ? FrameCount() - mNextFrame : kChunkFrames;
    const unsigned int buffer = mFreeBuffers.back();
    mFreeBuffers.pop_back();
    alBufferData(buffer, mFormat, mPcm.data() + static_cast<std::size_t>(mNextFrame) * mFrameBytes,
                 static_cast<ALsizei>(frames * mFrameBytes), mSampleRate);
    alSourceQueueBuffers(mSource, 1, &buffer);
    mQueuedStarts.push_back(mNextFrame);
    mNextFrame += frames;
    return true;
}

void CHostAudioPlayer::Fill()
{
    while (!mFreeBuffers.empty() && QueueChunk())
    {
    }
}

void CHostAudioPlayer::Unqueue()
{
    // OpenAL refuses to change AL_BUFFER on a playing or paused source, so the stop comes first.
    // Buffer 0 then drops the whole queue, and all buffers are free again.
    alSourceStop(mSource);
    alSourcei(mSource, AL_BUFFER, 0);
    mFreeBuffers = mBuffers;
    mQueuedStarts.clear();
}

bool CHostAudioPlayer::Play()
{
    if (mPlaying)
    {
        return true;
    }
    ALint state = AL_STOPPED;
    // A paused source still has its queue and offset and just goes on. A source that ran dry
    // before Pause is stopped instead, and starts again from its oldest queued chunk.
    alGetSourcei(mSource, AL_SOURCE_STATE, &state);
    if (state != AL_PAUSED)
    {
        // A fresh start: from the current position, with the full number of loops.
        const unsigned int start = mQueuedStarts.empty() ? mNextFrame : mQueuedStarts.front();
        Unqueue();
        mNextFrame = start >= FrameCount() ? 0 : start;
        mLoopsLeft = mLoops;
        Fill();
    }
    alGetError();
    alSourcePlay(mSource);
    // A sound without frames queues nothing and counts as a failed start.
    mPlaying = alGetError() == AL_NO_ERROR && !mQueuedStarts.empty();
    return mPlaying;
}

void CHostAudioPlayer::Pause()
{
    if (mPlaying)
    {
        alSourcePause(mSource);
        mPlaying = false;
    }
}

void CHostAudioPlayer::Stop()
{
    // Read before Unqueue, which clears the queued starts the position is computed from.
    const double position = GetCurrentTime();
    Unqueue();
    mPlaying = false;
    SetCurrentTime(position);
}

double CHostAudioPlayer::GetCurrentTime() const
{
    if (mSampleRate <= 0)
    {
        return 0.0;
    }
    if (mQueuedStarts.empty())
    {
        return static_cast<double>(mNextFrame) / mSampleRate;
    }
    ALint offset = 0;
    alGetSourcei(mSource, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the oldest queued buffer and can run past the end into the next loop.
    // With 10000 frames, a start of 8192 and an offset of 2000 give 10192, which is frame 192.
    const unsigned int frame = mQueuedStarts.front() + static_cast<unsigned int>(offset > 0 ? offset : 0);
    return static_cast<double>(frame % (FrameCount() > 0 ? FrameCount() : 1)) / mSampleRate;
}

void CHostAudioPlayer::SetCurrentTime(double seconds)
{
    const bool wasPlaying = mPlaying;
    Unqueue();
    mPlaying = false;
    const double frame = seconds * mSampleRate;
    // Clamped to the sound; a position at the very end makes the next Play start from frame 0.
    mNextFrame = frame <= 0.0 ? 0 : (frame >= FrameCount() ? FrameCount() : static_cast<unsigned int>(frame));
    if (wasPlaying)
    {
        Play();
    }
}

double CHostAudioPlayer::GetDuration() const
{
    return mSampleRate > 0 ? static_cast<double>(FrameCount()) / mSampleRate : 0.0;
}

void CHostAudioPlayer::Pump()
{
    if (!mPlaying)
    {
        return;
    }
    ALint processed = 0;
    alGetSourcei(mSource, AL_BUFFERS_PROCESSED, &processed);
    // Buffers come back oldest first, so each one matches the front of mQueuedStarts.
    for (ALint i = 0; i < processed; ++i)
    {
        unsigned int buffer = 0;
        alSourceUnqueueBuffers(mSource, 1, &buffer);
        mFreeBuffers.push_back(buffer);
        if (!mQueuedStarts.empty())
        {
            mQueuedStarts.pop_front();
        }
    }
    Fill();
    ALint state = AL_STOPPED;
    alGetSourcei(mSource, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
    {
        return;
    }
    if (!mQueuedStarts.empty())
    {
        alSourcePlay(mSource); // ran dry between two pumps: go on
        return;
    }
    // The last loop has ended.
    mPlaying = false;
    // Everything is reset before the delegate is told, so a Play from inside that call starts at
    // the beginning.
    Unqueue();
    mNextFrame = 0;
    if (mDelegate != nullptr)
    {
        mDelegate->OnPlayerFinished(true);
    }
}

void CHostAudioPlayer::Interrupt()
{
    if (mPlaying)
    {
        Pause();
    }
    // The delegate hears of the interruption even when nothing was playing.
    if (mDelegate != nullptr)
    {
        mDelegate->OnPlayerInterruptionBegan();
    }
}
