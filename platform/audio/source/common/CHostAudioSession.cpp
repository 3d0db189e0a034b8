/*
 * Keeps the session in process-wide variables without a lock; setting it up and choosing the
 * category need no work here, and activation is just remembered.
 */
#include "platform/CHostAudioSession.h"

namespace
{
bool gActive = false;
bool gOtherAudio = false;
int gQueries = 0;
} // namespace

void CHostAudioSession::Initialize() {}

void CHostAudioSession::SetCategoryAmbient() {}

void CHostAudioSession::SetActive(bool active)
{
    gActive = active;
}

bool CHostAudioSession::IsActive()
{
    return gActive;
}

bool CHostAudioSession::IsOtherAudioPlaying()
{
    ++gQueries;
    return gOtherAudio;
}

int CHostAudioSession::GetOtherAudioQueries()
{
    return gQueries;
}

void CHostAudioSession::SetOtherAudioPlaying(bool playing)
{
    gOtherAudio = playing;
}
