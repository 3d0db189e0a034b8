#pragma once

#include "core/CTimer.h"
#include "core/CVector2i.h"

// The records and numbers exchanged between the platform host and the application.

// The GL API and the platform number are shared with the renderer, which defines their values;
// the fixed underlying type lets both sides name them without depending on each other.
enum EOpenGLVersion : int;
enum EPlatform : int;

// Screen rotations as bits, so that a set of them forms a mask.
enum EScreenRotation : int
{
    EScreenRotation_0 = 1,   // portrait
    EScreenRotation_90 = 2,  // landscape, the device's left side down
    EScreenRotation_180 = 4, // portrait upside down
    EScreenRotation_270 = 8, // landscape, right side down
    EScreenRotation_All = 15
};

// The occasions on which the host calls IApp::OnSystemEvent.
enum ESystemEvent : int
{
    ESystemEvent_LostFocus = 0,       // about to become inactive
    ESystemEvent_GotFocus = 1,        // became active
    ESystemEvent_WillTerminate = 2,   // about to terminate
    ESystemEvent_Suspend = 3,         // entered the background
    ESystemEvent_Resume = 4,          // about to enter the foreground
    ESystemEvent_RecreateContext = 5, // the GL context was lost and must be rebuilt
    ESystemEvent_LowMemory = 6
};

// Filled by the host with its defaults, then by IApp::SetupPlatform.
struct CPlatformData
{
    int width = 480;
    int height = 320;
    EScreenRotation rotation = EScreenRotation_90;
    EOpenGLVersion glVersion = static_cast<EOpenGLVersion>(0); // 0: OpenGL ES 2.0
    int targetFrameRate = 30;                                  // one frame per 2 refreshes at 30 or less
    bool hostFlag = false;
    bool platformFlag = true;
    int supportedOrientations = 0; // EScreenRotation bits
    bool retainedBacking = false;  // whether the GL surface keeps its contents between frames
};

// Given to IApp::Init once the host knows the view's size and orientation.
struct CAppInitData
{
    Math::CVector2i size;
    EScreenRotation rotation = EScreenRotation_0;
    EOpenGLVersion glVersion = static_cast<EOpenGLVersion>(0);
    EPlatform platform = static_cast<EPlatform>(0);
};

