#pragma once

#include "Framework/ApplicationSystems.h"

#include <functional>

namespace Engine::Framework
{
// What the game's factory tells the application about itself; copied by the constructor.
struct ApplicationSettings
{
    using FileNameRedirect = std::function<const char*(const char*)>;

    // Registered as the scene "LoadingScreenScene" and loaded on the first frame.
    SceneCreationFunction bootSceneCreator = nullptr;
    // Release keeps the audio system and the rendering systems, and the will-terminate event does
    // nothing.
    bool keepSystemsOnRelease = false;
    // The render queue's sizes, handed to the rendering systems.
    int batchableVertexLimit = 200;
    int batchCapacity = 2048;
    // Copied into CPlatformData by SetupPlatform.
    bool platformFlag = true;
    // Devices with less physical memory (bytes) count as low-memory devices.
    unsigned int lowMemoryThreshold = 0x1F400000u;
    int defaultWidth = 1024;
    int defaultHeight = 768;
    int targetFrameRate = 60;
    // Given to the file locator; the identity when empty.
    FileNameRedirect fileNameRedirect;
};
} // namespace Engine::Framework
