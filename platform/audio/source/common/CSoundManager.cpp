/*
 * Turns sound handles into OpenAL playback. Init takes the device opened ahead on another thread,
 * or opens one, makes its context current and creates the sources. Effects and music draw their
 * handles from one counter, so a handle lives in one of two maps and the methods look in both.
 * mBindings ties each source to the handle last started on it, and an effect is stopped, adjusted
 * and queried through it. Update has to run once per frame, because the music players are refilled
 * there.
 */
#include "platform/CSoundManager.h"

#include "core/CFileData.h"
#include "core/CWaveFile.h"
#include "core/Log.h"
#include "platform/CHostAudioSession.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>
#include <alsa/asoundlib.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace
{
// The game plays no effects through auxiliary sends: a mixer without sends gives every one of its
// voices no send buffers.
const ALCint kContextAttributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};

// The ALSA library's own complaints (a machine without a sound card gives nine per attempt to open
// the default device) go to the log at debug level instead of the console.
void AlsaErrorToLog(const char* file, int line, const char* function, int error, const char* format, ...)
{
    // A longer message is cut to 511 characters and stays terminated.
    char message[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof(message), format, args);
    va_end(args);
    ZV_LOG_DEBUG("sound", "ALSA %s:%d (%s) %s%s%s", file != nullptr ? file : "", line,
                 function != nullptr ? function : "", message, error != 0 ? ": " : "",
                 error != 0 ? snd_strerror(error) : "");
}

// Before the first call into OpenAL: the mixer library's log stays off unless the user asked for
// it (ALSOFT_LOGLEVEL), and ALSA's errors reach the log. openal-soft opens the same ALSA library,
// so the handler applies to its attempts too.
void QuietenSoundLibraries()
{
    static std::once_flag once;
    // Both Start and Init come through here, and the first one does the work. The last argument of
    // setenv, 0, keeps a value that is already in the environment.
    std::call_once(once,
                   []
                   {
                       (void)setenv("ALSOFT_LOGLEVEL", "0", 0);
                       (void)snd_lib_error_set_handler(&AlsaErrorToLog);
                   });
}

// The default device and its mixer context, opened ahead by Prepare until an Init takes them.
class CPreparedDevice
{
public:
    // Goes through Take because that joins the thread: destroying a std::thread that is still
    // joinable ends the process. The context goes before the device it belongs to.
    ~CPreparedDevice()
    {
        ALCdevice* device = nullptr;
        ALCcontext* context = nullptr;
        Take(device, context);
        if (context != nullptr)
        {
            alcDestroyContext(context);
        }
        if (device != nullptr)
        {
            alcCloseDevice(device);
        }
    }

    void Start()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // joinable is asked first: while it is true the thread may still be writing mDevice, and
        // the short circuit keeps that from being read. Take clears all three conditions, so a
        // later Start opens again.
        if (mOpening.joinable() || mDevice != nullptr || mAttempted)
        {
            return;
        }
        // Has to come before the thread, whose first act is a call into OpenAL.
        QuietenSoundLibraries();
        mAttempted = true;
        mOpening = std::thread(
            [this]
            {
                // Written here and read only after the join.
                mDevice = alcOpenDevice(nullptr);
                mContext = mDevice != nullptr ? alcCreateContext(mDevice, kContextAttributes) : nullptr;
            });
    }

    // What was opened ahead, waiting while it opens; null and null when nothing was. attempted
    // tells whether an opening ran (and found no device when device is null), so the caller need
    // not ask the host again.
    void Take(ALCdevice*& device, ALCcontext*& context, bool* attempted = nullptr)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Joining under the lock cannot deadlock, since the thread does not take mMutex. After the
        // join its writes to mDevice and mContext are visible here.
        if (mOpening.joinable())
        {
            mOpening.join();
        }
        device = mDevice;
        context = mContext;
        if (attempted != nullptr)
        {
            *attempted = mAttempted;
        }
        // Ownership passes to the caller; a pointer left here would be closed a second time at
        // exit.
        mDevice = nullptr;
        mContext = nullptr;
        mAttempted = false;
    }

private:
    std::mutex mMutex;
    std::thread mOpening;
    ALCdevice* mDevice = nullptr;
    ALCcontext* mContext = nullptr;
    bool mAttempted = false;
};

CPreparedDevice& PreparedDevice()
{
    // Built on first use; the language guards this against two threads arriving together.
    static CPreparedDevice prepared;
    return prepared;
}

// Decibels to a linear factor: 0 gives 1, -20 gives 0.1 and +20 gives 10. The music player cuts
// the result to 1 at most, effect sources are given it as it is.
float GainOf(float decibels)
{
    return std::pow(10.0f, decibels / 20.0f);
}
} // namespace

void CSoundManager::CMusic::Play(bool otherAudioPlaying)
{
    // Update's periodic check makes the postponed start once the other audio has ended.
    if (otherAudioPlaying)
    {
        waiting = true;
        return;
    }
    // A start clears all three marks; a leftover one would make Update or Resume start this music
    // again later.
    waiting = false;
    paused = false;
    interrupted = false;
    player->Play();
}

// Deleting sources and buffers needs a current context, so it is made current first and destroyed
// after the players, effects and sources are gone. The device is closed last, when no context uses
// it.
CSoundManager::~CSoundManager()
{
    if (mContext != nullptr)
    {
        alcMakeContextCurrent(mContext); // also after a Suspend
    }
    mMusic.clear();
    for (auto& [handle, effect] : mEffects)
    {
        FreeEffect(effect);
    }
    mEffects.clear();
    if (mSourcesCreated)
    {
        alDeleteSources(kSourceCount, mSources);
    }
    if (mContext != nullptr)
    {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(mContext);
    }
    if (mDevice != nullptr)
    {
        alcCloseDevice(mDevice);
    }
}

bool CSoundManager::Init()
{
    CHostAudioSession::Initialize();
    CHostAudioSession::SetCategoryAmbient();
    mOtherAudioPlaying = CHostAudioSession::IsOtherAudioPlaying();
    CHostAudioSession::SetActive(true);
    QuietenSoundLibraries();
    bool attempted = false;
    // May wait for the opening thread to finish. When that thread found no device, none is tried
    // again here.
    PreparedDevice().Take(mDevice, mContext, &attempted);
    if (mDevice == nullptr && !attempted)
    {
        mDevice = alcOpenDevice(nullptr);
    }
    if (mDevice == nullptr)
    {
        // The one line a player sees about sound; without a device nothing else about it is said.
        ZV_LOG_INFO("sound", "No sound device; sound is off");
        return false;
    }
    // Reached without a context when the device was opened just above, or when creating one ahead
    // failed.
    if (mContext == nullptr)
    {
        mContext = alcCreateContext(mDevice, kContextAttributes);
    }
    if (mContext == nullptr || alcMakeContextCurrent(mContext) == ALC_FALSE)
    {
        ZV_LOG_WARNING("sound", "The audio device gave no mixer context; sound is off");
        if (mContext != nullptr)
        {
            alcDestroyContext(mContext);
            // A null mContext is how the other methods know that sound is off. The device stays
            // with the manager until its destructor.
            mContext = nullptr;
        }
        return false;
    }
    // A pan is used as the x position beside the listener. The clamped model treats distances
    // below the default reference distance of 1 as 1, so a pan from -1 to 1 moves a sound without
    // making it quieter.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    alGetError();
    alGenSources(kSourceCount, mSources);
    // The context stays in use after this failure: music can still be loaded and played, and
    // PlaySound skips effects because mSourcesCreated is false.
    if (alGetError() != AL_NO_ERROR)
    {
        ZV_LOG_WARNING("sound", "The mixer gave no %d sources; effects are off", kSourceCount);
        return false;
    }
    // From here on each source has an entry, -1 while unused. Without sources the map is empty and
    // the loops over it do nothing.
    for (unsigned int source : mSources)
    {
        mBindings[source] = -1;
    }
    mSourcesCreated = true;
    return true;
}

void CSoundManager::Update()
{
    // The host's players stream from here, once per frame.
    if (!mSuspended)
    {
        for (auto& [handle, music] : mMusic)
        {
            music->player->Pump();
        }
    }
    // Fourteen calls return here and the fifteenth goes on.
    if (--mCheckCountdown > 0)
    {
        return;
    }
    mCheckCountdown = kOtherAudioCheckInterval;
    mOtherAudioPlaying = CHostAudioSession::IsOtherAudioPlaying();
    for (auto& [handle, music] : mMusic)
    {
        if (mOtherAudioPlaying)
        {
            // Only music that is playing is held back. The waiting mark set here is what lets a
            // later check start it again, and a source that is still paused continues where it
            // was.
            if (music->player->IsPlaying())
            {
                music->player->Pause();
                music->paused = true;
                music->waiting = true;
            }
        }
        else if (music->waiting && !music->player->IsPlaying())
        {
            music->Play(false);
        }
    }
}

int CSoundManager::LoadSound(const char* file, ESoundType type, double* length)
{
    // Only effects fill in a length; music, like a failed load, leaves -1.
    if (length != nullptr)
    {
        *length = -1.0;
    }
    CFileData data(file, false, false);
    if (data.GetSize() == 0)
    {
        return -1;
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(data.GetData());
    if (type == ESoundType_Effect)
    {
        const CWaveFile wave(bytes, data.GetSize());
        if (length != nullptr)
        {
            *length = wave.GetLength();
        }
        SEffect effect;
        effect.handle = mNextHandle;
        // Without a context the effect still gets a handle, with buffer 0, so callers need no
        // special case for silence.
        if (mContext != nullptr)
        {
            const bool stereo = wave.GetChannels() > 1;
            const bool eightBit = wave.GetBitsPerSample() == 8;
            const int format = stereo ? (eightBit ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16)
                                      : (eightBit ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16);
            // Whole frames only; a file that is no usable wave gives a buffer without samples.
            const unsigned int frameBytes = (stereo ? 2u : 1u) * (eightBit ? 1u : 2u);
            const bool usable = wave.GetData() != nullptr && wave.GetSampleRate() > 0;
            const unsigned int size = usable ? wave.GetDataSize() - wave.GetDataSize() % frameBytes : 0;
            alGetError();
            alGenBuffers(1, &effect.buffer);
            // The rate of 22050 just fills the argument when there are no samples.
            alBufferData(effect.buffer, format, usable ? wave.GetData() : nullptr, static_cast<ALsizei>(size),
                         usable ? wave.GetSampleRate() : 22050);
            // The load still succeeds with a valid handle.
            if (alGetError() != AL_NO_ERROR)
            {
                ZV_LOG_WARNING("sound", "Sound %s could not be buffered; it stays silent", file);
            }
        }
        mEffects[mNextHandle] = effect;
    }
    else if (type == ESoundType_Music)
    {
        if (mContext == nullptr)
        {
            // Sound is off (Init said so once): no music player, and nothing more to say.
            ZV_LOG_DEBUG("sound", "Music %s stays silent: sound is off", file);
            return -1;
        }
        std::unique_ptr<CHostAudioPlayer> player = CHostAudioPlayer::Create(bytes, data.GetSize());
        if (player == nullptr)
        {
            ZV_LOG_WARNING("sound", "Music %s cannot be played", file);
            return -1;
        }
        auto music = std::make_unique<CMusic>();
        music->player = std::move(player);
        music->handle = mNextHandle;
        // Endless until PlaySound sets the count it was asked for.
        music->player->SetNumberOfLoops(-1);
        music->player->SetVolume(1.0f);
        // The player keeps a plain pointer to the CMusic. Moving the unique_ptr into the map does
        // not move the object, so the pointer stays good.
        music->player->SetDelegate(music.get());
        mMusic[mNextHandle] = std::move(music);
    }
    else
    {
        return -1;
    }
    // The counter moves only on success, and a released number is not handed out again.
    return mNextHandle++;
}

bool CSoundManager::IsSourcePlaying(unsigned int source) const
{
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// One effect can sound on several sources at once, so all bindings are searched. They are kept, as
// the buffer stays attached to the stopped source.
void CSoundManager::StopEffect(int handle)
{
    for (const auto& [source, bound] : mBindings)
    {
        if (bound == handle && IsSourcePlaying(source))
        {
            alSourceStop(source);
        }
    }
}

// OpenAL refuses to delete a buffer that is still attached to a source, and to detach one from a
// playing source. Hence the order: stop, detach, delete.
void CSoundManager::FreeEffect(SEffect& effect)
{
    StopEffect(effect.handle);
    for (auto& [source, bound] : mBindings)
    {
        if (bound == effect.handle)
        {
            alSourcei(source, AL_BUFFER, 0);
            bound = -1;
        }
    }
    if (mContext != nullptr)
    {
        alDeleteBuffers(1, &effect.buffer);
    }
}

void CSoundManager::PlaySound(const SPlaySoundParams& params)
{
    if (params.handle == -1 || mSuspended)
    {
        return;
    }
    if (auto found = mEffects.find(params.handle); found != mEffects.end())
    {
        if (!mSourcesCreated)
        {
            return;
        }
        SEffect& effect = found->second;
        int chosen = -1;
        // The search does not end at the first idle source, so the highest index wins: 31 when all
        // are idle, 30 while 31 is sounding.
        for (int i = 0; i < kSourceCount; ++i)
        {
            if (!IsSourcePlaying(mSources[i]))
            {
                chosen = i;
            }
        }
        if (chosen < 0)
        {
            return; // all sources busy: the effect is skipped
        }
        const unsigned int source = mSources[chosen];
        const int previous = mBindings[source];
        if (previous != params.handle)
        {
            if (auto other = mEffects.find(previous); other != mEffects.end())
            {
                other->second.source = -1;
            }
        }
        alGetError();
        alSourcei(source, AL_BUFFER, 0);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(effect.buffer));
        // Sources are reused, so each property is set anew; otherwise pitch, gain, position or
        // looping of the previous sound would carry over.
        alSourcef(source, AL_PITCH, 1.0f);
        alSourcef(source, AL_GAIN, GainOf(params.volume));
        alSource3f(source, AL_POSITION, params.pan, 0.0f, 0.0f);
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        // For an effect 0 means endless, and any other value plays it once.
        alSourcei(source, AL_LOOPING, params.loops == 0 ? AL_TRUE : AL_FALSE);
        if (alGetError() != AL_NO_ERROR)
        {
            // The source goes back to unbound, so that later calls for this handle do not touch
            // it.
            mBindings[source] = -1;
            effect.source = -1;
            alSourcei(source, AL_BUFFER, 0);
            return;
        }
        mBindings[source] = params.handle;
        effect.source = static_cast<int>(source);
        alSourcePlay(source);
        return;
    }
    if (auto found = mMusic.find(params.handle); found != mMusic.end())
    {
        CMusic& music = *found->second;
        // The player counts repeats after the first pass: loops 0 becomes -1, endless; 1 becomes
        // 0, played once; 3 becomes 2, played three times. Set before Play, which copies the count
        // on a fresh start; music that is already playing goes on without a restart.
        music.player->SetNumberOfLoops(params.loops - 1);
        music.Play(mOtherAudioPlaying);
        music.player->SetVolume(GainOf(params.volume));
    }
}

void CSoundManager::StopSound(int handle)
{
    if (handle == -1)
    {
        return;
    }
    if (mEffects.count(handle) != 0)
    {
        StopEffect(handle);
    }
    if (auto found = mMusic.find(handle); found != mMusic.end())
    {
        CMusic& music = *found->second;
        music.player->Stop();
        // Stop keeps the position, so the rewind is a step of its own.
        music.player->SetCurrentTime(0.0);
        // With the mark left on, Update would start the stopped music again.
        music.waiting = false;
        music.paused = false;
    }
}

// Paused or waiting music reports 0, the same as an unknown handle, and so does everything during
// a suspension.
int CSoundManager::GetState(int handle)
{
    if (handle == -1 || mSuspended)
    {
        return 0;
    }
    if (mEffects.count(handle) != 0)
    {
        for (const auto& [source, bound] : mBindings)
        {
            if (bound == handle && IsSourcePlaying(source))
            {
                return kStatePlaying;
            }
        }
        return 0;
    }
    auto found = mMusic.find(handle);
    return found != mMusic.end() && found->second->player->IsPlaying() ? kStatePlaying : 0;
}

void CSoundManager::SetVolume(int handle, float decibels)
{
    for (const auto& [source, bound] : mBindings)
    {
        // Unused sources are bound to -1, so without the first test a handle of -1 would match
        // them. The gain lasts until the next PlaySound, which sets its own.
        if (handle != -1 && bound == handle)
        {
            alSourcef(source, AL_GAIN, GainOf(decibels));
        }
    }
    if (auto found = mMusic.find(handle); found != mMusic.end())
    {
        found->second->player->SetVolume(GainOf(decibels));
    }
}

void CSoundManager::SetPan(int handle, float pan)
{
    if (handle == -1)
    {
        return;
    }
    for (const auto& [source, bound] : mBindings)
    {
        if (bound == handle)
        {
            alSource3f(source, AL_POSITION, pan, 0.0f, 0.0f);
        }
    }
    if (auto found = mMusic.find(handle); found != mMusic.end())
    {
        found->second->player->SetPan(pan);
    }
}

void CSoundManager::ReleaseSound(int handle)
{
    if (handle == -1)
    {
        return;
    }
    if (auto found = mEffects.find(handle); found != mEffects.end())
    {
        FreeEffect(found->second);
        mEffects.erase(found);
    }
    if (auto found = mMusic.find(handle); found != mMusic.end())
    {
        CMusic& music = *found->second;
        music.player->SetDelegate(nullptr);
        if (music.player->IsPlaying())
        {
            music.player->Stop();
        }
        // Destroys the player too, which deletes its source and buffers.
        mMusic.erase(found);
    }
}

void CSoundManager::Suspend()
{
    if (mSuspended)
    {
        return;
    }
    // The music is stopped while the context is still current, because the players' OpenAL calls
    // need it. It is rewound, so Resume plays it from the beginning, and the interrupted mark
    // picks out which music that is.
    for (auto& [handle, music] : mMusic)
    {
        if (music->player->IsPlaying())
        {
            music->player->Stop();
            music->player->SetCurrentTime(0.0);
            music->interrupted = true;
        }
    }
    CHostAudioSession::SetActive(false);
    mSuspended = true;
    if (mContext != nullptr)
    {
        alcSuspendContext(mContext);
        alcMakeContextCurrent(nullptr);
    }
}

void CSoundManager::Resume()
{
    if (!mSuspended)
    {
        return;
    }
    CHostAudioSession::SetCategoryAmbient();
    CHostAudioSession::SetActive(true);
    // The context must be current again before any music starts.
    if (mContext != nullptr)
    {
        alcMakeContextCurrent(mContext);
        alcProcessContext(mContext);
    }
    mSuspended = false;
    for (auto& [handle, music] : mMusic)
    {
        if (music->interrupted)
        {
            // Starts without asking about other audio; a later check in Update pauses the music if
            // some is playing.
            music->Play(false);
        }
    }
}

CHostAudioPlayer* CSoundManager::GetMusicPlayer(int handle)
{
    auto found = mMusic.find(handle);
    return found != mMusic.end() ? found->second->player.get() : nullptr;
}

ISoundManager* CSoundManagerFactory::Create(bool, bool, bool)
{
    CSoundManager* manager = new CSoundManager();
    // The result is not looked at: a manager whose Init failed is still usable and just plays less
    // or nothing.
    manager->Init();
    return manager;
}

void CSoundManagerFactory::Prepare()
{
    PreparedDevice().Start();
}

void CSoundManagerFactory::Release(ISoundManager* manager)
{
    delete manager;
}
