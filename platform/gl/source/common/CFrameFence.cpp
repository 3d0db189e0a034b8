#include "platform/CFrameFence.h"

#include "ExtensionList.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>


namespace
{
struct SFenceCalls
{
    PFNEGLCREATESYNCKHRPROC create = nullptr;
    PFNEGLCLIENTWAITSYNCKHRPROC wait = nullptr;
    PFNEGLDESTROYSYNCKHRPROC destroy = nullptr;
};

// The display's fence functions, or none when the display does not offer fence syncs; the answer
// for the last display asked is kept, as presents ask once a frame.
SFenceCalls FenceCalls(EGLDisplay display)
{
    static EGLDisplay lastDisplay = EGL_NO_DISPLAY;
    static SFenceCalls lastCalls;
    if (display == lastDisplay)
    {
        return lastCalls;
    }
    SFenceCalls calls;
    lastDisplay = display;
    lastCalls = calls;
    const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
    if (!HasExtensionToken(extensions, "EGL_KHR_fence_sync"))
    {
        return calls;
    }
    calls.create = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
    calls.wait = reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR"));
    calls.destroy = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
    if (calls.create == nullptr || calls.wait == nullptr || calls.destroy == nullptr)
    {
        calls = SFenceCalls();
    }
    lastCalls = calls;
    return calls;
}

void WaitAndDestroy(EGLDisplay display, EGLSyncKHR sync)
{
    const SFenceCalls calls = FenceCalls(display);
    if (calls.wait != nullptr)
    {
        calls.wait(display, sync, EGL_SYNC_FLUSH_COMMANDS_BIT_KHR, EGL_FOREVER_KHR);
        calls.destroy(display, sync);
    }
}
} // namespace

CFrameFence::~CFrameFence()
{
    Reset();
}

bool CFrameFence::EndFrame()
{
    const EGLDisplay display = eglGetCurrentDisplay();
    if (display == EGL_NO_DISPLAY || eglGetCurrentContext() == EGL_NO_CONTEXT)
    {
        Reset();
        return false;
    }
    const SFenceCalls calls = FenceCalls(display);
    if (calls.create == nullptr)
    {
        Reset();
        return false;
    }
    const EGLSyncKHR sync = calls.create(display, EGL_SYNC_FENCE_KHR, nullptr);
    // The previous frame's fence is waited for after this frame's is set, so the driver draws
    // the previous frame and receives this one meanwhile.
    Reset();
    if (sync == EGL_NO_SYNC_KHR)
    {
        return false;
    }
    mDisplay = display;
    mSync = sync;
    return true;
}

void CFrameFence::Reset()
{
    if (mSync == nullptr)
    {
        return;
    }
    const EGLDisplay display = static_cast<EGLDisplay>(mDisplay);
    const EGLSyncKHR sync = static_cast<EGLSyncKHR>(mSync);
    mDisplay = nullptr;
    mSync = nullptr;
    // A display that is no longer current may be terminated; its syncs went with it.
    if (eglGetCurrentDisplay() == display)
    {
        WaitAndDestroy(display, sync);
    }
}
