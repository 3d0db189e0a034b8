/*
 * Plays no sound: it notes requests as text in calls and play parameters in plays, and keeps in
 * playing which handles count as playing. PlaySound and StopSound set that entry and GetState
 * reads it, so a handle plays until it is stopped or a test clears it.
 */
#pragma once

#include "core/ISoundManager.h"

#include <map>
#include <string>
#include <vector>

// A sound output that records every call; a test says which handles play.
class CRecordingSoundManager : public ISoundManager
{
public:
    void Update() override { calls.push_back("Update"); }
    int LoadSound(const char* file, ESoundType type, double* length) override
    {
        calls.push_back(std::string("Load ") + (file != nullptr ? file : "") + " " + std::to_string(type));
        *length = -1.0;
        // A file name containing "missing" fails to load, with handle -1 and length -1.0, and no
        // handle number is used up.
        if (file == nullptr || std::string(file).find("missing") != std::string::npos)
        {
            return -1;
        }
        *length = 0.5;
        return nextHandle++;
    }
    void ReleaseSound(int handle) override { calls.push_back("Release " + std::to_string(handle)); }
    void PlaySound(const SPlaySoundParams& params) override
    {
        plays.push_back(params);
        playing[params.handle] = true;
    }
    void StopSound(int handle) override
    {
        calls.push_back("Stop " + std::to_string(handle));
        playing[handle] = false;
    }
    int GetState(int handle) override
    {
        // Uses find because operator[] would add an entry for a handle that was never played.
        auto it = playing.find(handle);
        return it != playing.end() && it->second ? kStatePlaying : 0;
    }
    void Resume() override {}
    void Suspend() override {}
    void EnableMusic(bool enabled) override { musicEnabled = enabled; }
    bool IsMusicEnabled() override { return musicEnabled; }
    void SetVolume(int, float) override {}
    void SetPan(int, float) override {}
    bool Init() override { return true; }

    std::vector<std::string> calls;
    std::vector<SPlaySoundParams> plays;
    std::map<int, bool> playing;
    bool musicEnabled = true;
    int nextHandle = 0;
};
