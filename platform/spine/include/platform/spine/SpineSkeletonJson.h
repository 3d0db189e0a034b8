#pragma once

#include "core/CString.h"

class spAttachmentLoader;
class spSkeletonData;

// Reads skeleton data from skeleton JSON text, creating the attachments through a loader (not
// owned, used only during a read).
class spSkeletonJson
{
public:
    explicit spSkeletonJson(spAttachmentLoader* loader) : mLoader(loader) {}

    // New skeleton data (the caller's), or null with GetError() saying why. The text need not be
    // zero-terminated.
    spSkeletonData* ReadSkeletonData(const char* json, int length);

    const char* GetError() const { return mError.GetText() != nullptr ? mError.GetText() : ""; }

    // Multiplies every length and position read.
    float mScale = 1.0f;

private:
    friend class SkeletonJsonReading;
    spAttachmentLoader* mLoader;
    CString mError;
};
