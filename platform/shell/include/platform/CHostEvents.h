#pragma once

// The host's event stream, standing in for the phone OS's touch delivery and lifecycle callbacks.
// Mouse presses and fingers become touches (one id per finger, the mouse always kMouseTouchId),
// window focus, minimise and restore, quit and low memory become lifecycle events, and typing
// reaches the focused text entry. The only code besides the GL view that knows SDL.

struct SHostTouch
{
    float x = 0.0f; // drawable pixels
    float y = 0.0f;
    int id = 0;
    double timestamp = 0.0; // seconds
    int phase = 0;          // 0 began, 1 moved, 3 ended, 4 cancelled
};

enum class EHostLifecycle
{
    WillResignActive,
    DidBecomeActive,
    WillTerminate,
    DidEnterBackground,
    WillEnterForeground,
    MemoryWarning,
};

enum class EHostTextKey
{
    Backspace,
    Return,
    // The player puts the keyboard away (the escape key).
    Dismiss,
};

class IHostEventListener
{
public:
    virtual void OnHostTouch(const SHostTouch& touch) = 0;
    virtual void OnHostLifecycle(EHostLifecycle event) = 0;
    // The window's drawable changed size.
    virtual void OnHostResize() = 0;
    // Typed text (UTF-8, one or more characters) and the editing keys, while text input is on.
    virtual void OnHostText(const char* text) = 0;
    virtual void OnHostTextKey(EHostTextKey key) = 0;

protected:
    ~IHostEventListener() = default;
};

class CHostEvents
{
public:
    static constexpr int kMouseTouchId = 1;

    // Starts the event queue (also without a display). False when it cannot be started.
    static bool Init();
    static void Shutdown();

    // Hands every pending event to the listener; false once quitting was asked for (the quit is
    // reported as WillTerminate first). Waits up to timeoutMs for the first event when positive.
    static bool Pump(IHostEventListener& listener, int timeoutMs = 0);

    // Typing goes to the listener only between these.
    static void StartTextInput();
    static void StopTextInput();

    // Scripted input (tests, automation), queued like the host's own events. Positions are in
    // drawable pixels of a view of the given size.
    static bool PushMouseButton(bool down, int x, int y);
    static bool PushMouseMotion(int x, int y);
    static bool PushFocus(bool gained);
    static bool PushMinimised(bool minimised);
    static bool PushQuit();
    static bool PushLowMemory();
    // Typing (UTF-8; a long text becomes several events, never splitting a character) and the
    // editing keys. Like the host's own typing, text is queued only while text input is on (false
    // otherwise) and keys reach the listener only then.
    static bool PushText(const char* text);
    static bool PushTextKey(EHostTextKey key);
};

// Paces frames: with vsync the display's swap does it; otherwise it sleeps until the next frame
// at interval / 60 seconds after the previous one.
class CHostFrameClock
{
public:
    // An interval below 1 counts as 1.
    explicit CHostFrameClock(int interval);

    void SetInterval(int interval);
    int GetInterval() const { return mInterval; }
    double GetPeriod() const { return mInterval / 60.0; }
    // Lets the display's refresh pace the current window's buffer swaps, one swap per interval
    // refreshes; false (the clock then sleeps) without a window or when the driver refuses.
    bool EnableVsync();
    // Takes the driver's word that its swaps wait for the display (what EnableVsync does once the
    // driver accepted); for tests of a driver that accepts and does not wait.
    void AssumeVsync() { mVsync = true; }
    bool IsVsyncPacing() const { return mVsync; }
    // Sleeps until the next frame is due (drops missed frames instead of catching up). While vsync
    // paces the frames it returns at once, but it watches them: a driver that accepted vsync and
    // still swaps without waiting (frames over a second come at well above the display's rate) is
    // paced by the clock from then on, at 60 Hz per interval.
    void WaitForNextFrame();

private:
    static constexpr int kVsyncCheckFrames = 30;

    int mInterval;
    bool mVsync = false;
    double mNextFrame = 0.0;
    double mCheckStart = 0.0;
    int mCheckFrames = 0;
};
