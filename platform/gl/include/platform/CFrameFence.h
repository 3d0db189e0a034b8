#pragma once

// Keeps the GL driver at most one frame behind the frames handed to it. A window's buffer swap
// waits for the drawing it shows; the offscreen view's present only flushes, so a driver that
// draws on threads of its own would otherwise queue frame after frame, each holding its binned
// geometry, while the game runs ahead. EndFrame after each present marks the frame just flushed
// and waits until the frame before it has been drawn.
//
// Uses the current EGL display's fence syncs; where the display has none, EndFrame does nothing.
class CFrameFence
{
public:
    CFrameFence() = default;
    // Releases a pending fence when its display is still current (see Reset).
    ~CFrameFence();

    CFrameFence(const CFrameFence&) = delete;
    CFrameFence& operator=(const CFrameFence&) = delete;

    // Call on the thread whose context just presented. Returns false when no fence could be set
    // (no current display or no fence syncs); the frame is then not held back.
    bool EndFrame();
    // Waits for and releases the pending fence; call before the context or display goes away.
    void Reset();
    // Whether a frame's fence is pending.
    bool IsPending() const { return mSync != nullptr; }

private:
    void* mDisplay = nullptr;
    void* mSync = nullptr;
};
