#pragma once

// The board rules' sound effects. They play through the application's audio system by the name of
// the sound list; without an audio system nothing plays.
namespace BoardSounds
{
void PlaySound(const char* name, int plays);
} // namespace BoardSounds
