#pragma once

// The host's audio session: its category, whether it is active, and whether another application's
// audio is playing. This host has no such signal, so other audio never plays unless set here.
class CHostAudioSession
{
public:
    static void Initialize();
    static void SetCategoryAmbient();
    static void SetActive(bool active);
    static bool IsActive();
    // Each call counts as one query of the session.
    static bool IsOtherAudioPlaying();
    static int GetOtherAudioQueries();
    // What IsOtherAudioPlaying answers from now on (false at start).
    static void SetOtherAudioPlaying(bool playing);
};
