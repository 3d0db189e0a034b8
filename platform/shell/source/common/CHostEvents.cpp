/*
 * Turns SDL's event queue into listener calls, and scripted input into SDL events on that same
 * queue, so a scripted press takes the same path through Pump as a real one. The Push functions
 * fill in just the fields that Pump reads. Mouse and finger positions both end up in drawable
 * pixels before the listener sees them. Init has to succeed before events are pushed or pumped.
 * The frame clock stands apart from the queue: it sleeps between frames, or lets vsync pace them
 * while checking that the swaps really wait.
 */
#include "platform/CHostEvents.h"

#include "core/Log.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace
{
// The factor from window to drawable pixels (1 without a window).
void DrawableScale(Uint32 windowId, float& sx, float& sy)
{
    // Set first, so that each way out leaves a usable factor. Scripted events carry window id 0
    // and so keep their positions unscaled.
    sx = 1.0f;
    sy = 1.0f;
    SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : nullptr;
    if (window == nullptr)
    {
        return;
    }
    int w = 0;
    int h = 0;
    int dw = 0;
    int dh = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    // A zero size would divide by zero or collapse positions, so the factor then stays 1. A window
    // 800 wide with a drawable 1600 wide gives sx 2, and a mouse at x 10 lands on drawable pixel
    // 20.
    if (w > 0 && h > 0 && dw > 0 && dh > 0)
    {
        sx = static_cast<float>(dw) / static_cast<float>(w);
        sy = static_cast<float>(dh) / static_cast<float>(h);
    }
}

// The drawable size of the window with the id, for normalised finger positions.
void DrawableSize(Uint32 windowId, float& w, float& h)
{
    w = 0.0f;
    h = 0.0f;
    // Unlike DrawableScale, id 0 falls back to the window of the current GL context. With no
    // window at all the size stays 0 by 0.
    SDL_Window* window = windowId != 0 ? SDL_GetWindowFromID(windowId) : SDL_GL_GetCurrentWindow();
    if (window != nullptr)
    {
        int dw = 0;
        int dh = 0;
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        w = static_cast<float>(dw);
        h = static_cast<float>(dh);
    }
}

// SDL gives mouse positions in window units, so they are scaled here. The caller picks the phase,
// since press, motion and release all come through this one path.
void MouseTouch(IHostEventListener& listener, Uint32 windowId, int x, int y, Uint32 time, int phase)
{
    float sx = 1.0f;
    float sy = 1.0f;
    DrawableScale(windowId, sx, sy);
    SHostTouch touch;
    touch.x = static_cast<float>(x) * sx;
    touch.y = static_cast<float>(y) * sy;
    touch.id = CHostEvents::kMouseTouchId;
    // SDL counts in milliseconds: 1500 becomes 1.5.
    touch.timestamp = time / 1000.0;
    touch.phase = phase;
    listener.OnHostTouch(touch);
}

// SDL copies the event into its queue, so callers may pass a local. SDL_PushEvent answers 1 when
// queued, 0 when filtered out and a negative number on failure; the last two both read as false
// here.
bool Push(SDL_Event& event)
{
    event.common.timestamp = SDL_GetTicks();
    return SDL_PushEvent(&event) == 1;
}

// The window id stays 0, which is enough because Pump does not look at it for window events.
bool PushWindowEvent(Uint8 which)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = which;
    return Push(event);
}
} // namespace

bool CHostEvents::Init()
{
    // SDL counts the starts of a subsystem, so each successful Init needs its own Shutdown.
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
    {
        ZV_LOG_ERROR("shell", "cannot start the event queue: %s", SDL_GetError());
        return false;
    }
    return true;
}

void CHostEvents::Shutdown()
{
    SDL_StopTextInput();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Drains the queue in order, calling the listener synchronously. A quit does not end the loop:
// events queued behind it are still delivered. The answer is not remembered, so a later call
// without a quit returns true again and the caller must act on the first false.
bool CHostEvents::Pump(IHostEventListener& listener, int timeoutMs)
{
    SDL_Event event;
    bool running = true;
    // Only this first fetch may block; the fetch at the end of the loop polls, so a busy queue
    // adds no further waits.
    bool have = timeoutMs > 0 ? SDL_WaitEventTimeout(&event, timeoutMs) != 0 : SDL_PollEvent(&event) != 0;
    while (have)
    {
        switch (event.type)
        {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // Closing the last window normally makes SDL queue a quit as well. The flag keeps the
            // two from reporting WillTerminate twice within one call.
            if (running)
            {
                listener.OnHostLifecycle(EHostLifecycle::WillTerminate);
            }
            running = false;
            break;
        case SDL_APP_LOWMEMORY:
            listener.OnHostLifecycle(EHostLifecycle::MemoryWarning);
            break;
        // The phone-style background and foreground notices lead to the same four lifecycle events
        // that focus and minimise give in the window cases below.
        case SDL_APP_WILLENTERBACKGROUND:
            listener.OnHostLifecycle(EHostLifecycle::WillResignActive);
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            listener.OnHostLifecycle(EHostLifecycle::DidEnterBackground);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
            listener.OnHostLifecycle(EHostLifecycle::WillEnterForeground);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            listener.OnHostLifecycle(EHostLifecycle::DidBecomeActive);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event)
            {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                listener.OnHostLifecycle(EHostLifecycle::WillResignActive);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                listener.OnHostLifecycle(EHostLifecycle::DidBecomeActive);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                listener.OnHostLifecycle(EHostLifecycle::DidEnterBackground);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                listener.OnHostLifecycle(EHostLifecycle::WillEnterForeground);
                break;
            // SDL sends this for a size change by the user and by the program alike.
            // SDL_WINDOWEVENT_RESIZED, which can accompany it, falls to the default case, so one
            // change is reported once.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                listener.OnHostResize();
                break;
            case SDL_WINDOWEVENT_CLOSE:
                if (running)
                {
                    listener.OnHostLifecycle(EHostLifecycle::WillTerminate);
                }
                running = false;
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches already arrive as finger events; their mouse copies are not touches again.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            {
                MouseTouch(listener, event.button.windowID, event.button.x, event.button.y, event.button.timestamp,
                           event.type == SDL_MOUSEBUTTONDOWN ? 0 : 3);
            }
            break;
        case SDL_MOUSEMOTION:
            // Motion without the left button held is hovering, which has no counterpart in
            // touches.
            if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK) != 0)
            {
                MouseTouch(listener, event.motion.windowID, event.motion.x, event.motion.y, event.motion.timestamp, 1);
            }
            break;
        // Finger positions come normalised, so 0.5 across a drawable 1280 wide is 640. Finger 0
        // becomes touch id 2 and finger 3 becomes 5, above the mouse's 1. SDL's finger ids are 64
        // bits wide; the mask keeps 30 of them so that the sum fits an int.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        {
            float w = 0.0f;
            float h = 0.0f;
            DrawableSize(event.tfinger.windowID, w, h);
            SHostTouch touch;
            touch.x = event.tfinger.x * w;
            touch.y = event.tfinger.y * h;
            // Finger ids count from 0 per device; the mouse keeps its own id apart.
            touch.id = static_cast<int>(event.tfinger.fingerId & 0x3FFFFFFF) + kMouseTouchId + 1;
            touch.timestamp = event.tfinger.timestamp / 1000.0;
            touch.phase = event.type == SDL_FINGERDOWN ? 0 : (event.type == SDL_FINGERUP ? 3 : 1);
            listener.OnHostTouch(touch);
            break;
        }
        // The text lies inside the local event, which the next poll overwrites: a listener that
        // keeps it must copy it.
        case SDL_TEXTINPUT:
            listener.OnHostText(event.text.text);
            break;
        case SDL_KEYDOWN:
            // Checked when the key is delivered, not when it was queued: a key pushed while typing
            // was on is dropped if typing has stopped by now.
            if (SDL_IsTextInputActive())
            {
                if (event.key.keysym.sym == SDLK_BACKSPACE)
                {
                    listener.OnHostTextKey(EHostTextKey::Backspace);
                }
                else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                {
                    listener.OnHostTextKey(EHostTextKey::Return);
                }
                else if (event.key.keysym.sym == SDLK_ESCAPE)
                {
                    listener.OnHostTextKey(EHostTextKey::Dismiss);
                }
            }
            break;
        default:
            break;
        }
        have = SDL_PollEvent(&event) != 0;
    }
    return running;
}

void CHostEvents::StartTextInput()
{
    SDL_StartTextInput();
}

void CHostEvents::StopTextInput()
{
    SDL_StopTextInput();
}

// The zeroed fields matter: the device is not SDL's touch mouse, so Pump accepts the press, and
// there is no window, so a press at 10,20 arrives as 10,20.
bool CHostEvents::PushMouseButton(bool down, int x, int y)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return Push(event);
}

// The button mask makes this a drag; without it Pump would ignore the motion.
bool CHostEvents::PushMouseMotion(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = x;
    event.motion.y = y;
    return Push(event);
}

bool CHostEvents::PushFocus(bool gained)
{
    return PushWindowEvent(gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}

// Restoring yields WillEnterForeground alone; DidBecomeActive needs a PushFocus(true) after it.
bool CHostEvents::PushMinimised(bool minimised)
{
    return PushWindowEvent(minimised ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED);
}

bool CHostEvents::PushQuit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    return Push(event);
}

bool CHostEvents::PushLowMemory()
{
    SDL_Event event{};
    event.type = SDL_APP_LOWMEMORY;
    return Push(event);
}

// Fills each event with as many whole characters as fit, then goes on behind them. An empty text
// queues nothing and returns true.
bool CHostEvents::PushText(const char* text)
{
    // The host types nothing while text input is off; neither does a script.
    if (text == nullptr || !SDL_IsTextInputActive())
    {
        return false;
    }
    // Each event holds at most sizeof(text) - 1 bytes; whole characters only.
    constexpr size_t kCapacity = sizeof(SDL_TextInputEvent::text) - 1;
    bool pushed = true;
    const char* next = text;
    while (*next != '\0')
    {
        size_t length = 0;
        // With room for 31 bytes, ten three-byte characters take 30; the eleventh would make 33
        // and waits for the next event.
        for (;;)
        {
            // A character is its first byte plus the continuation bytes after it, which have the
            // top bits 10: 0xA9 & 0xC0 is 0x80. The scan stops at the terminator, so a text cut
            // short is not read past its end.
            size_t character = 1;
            while (next[length + character] != '\0' &&
                   (static_cast<unsigned char>(next[length + character]) & 0xC0) == 0x80)
            {
                ++character;
            }
            if (length + character > kCapacity)
            {
                break;
            }
            length += character;
            if (next[length] == '\0')
            {
                break;
            }
        }
        // Going on with length 0 would never advance. Pieces of the text before this point may
        // already be queued when false is returned.
        if (length == 0)
        {
            // A run of continuation bytes longer than an event: not a character; dropped.
            return false;
        }
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        for (size_t i = 0; i < length; ++i)
        {
            event.text.text[i] = next[i];
        }
        event.text.text[length] = '\0';
        // Push stands first so that it runs even after an earlier failure: later pieces are still
        // queued, and the result is false if one was refused.
        pushed = Push(event) && pushed;
        next += length;
    }
    return pushed;
}

// Queues the key whether or not text input is on; Pump decides on delivery. Pump matches the key
// by its sym.
bool CHostEvents::PushTextKey(EHostTextKey key)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    switch (key)
    {
    case EHostTextKey::Backspace:
        event.key.keysym.sym = SDLK_BACKSPACE;
        event.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
        break;
    case EHostTextKey::Return:
        event.key.keysym.sym = SDLK_RETURN;
        event.key.keysym.scancode = SDL_SCANCODE_RETURN;
        break;
    case EHostTextKey::Dismiss:
        event.key.keysym.sym = SDLK_ESCAPE;
        event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        break;
    }
    return Push(event);
}

CHostFrameClock::CHostFrameClock(int interval) : mInterval(interval < 1 ? 1 : interval) {}

void CHostFrameClock::SetInterval(int interval)
{
    // A bad value keeps the old interval, whereas the constructor turns it into 1. The driver's
    // swap interval is not touched: while vsync paces, EnableVsync must be called again to pass
    // the new one on.
    if (interval >= 1)
    {
        mInterval = interval;
    }
}

bool CHostFrameClock::EnableVsync()
{
    // A refusal also ends pacing by an earlier vsync, so the clock sleeps from then on.
    mVsync = SDL_GL_GetCurrentWindow() != nullptr && SDL_GL_SetSwapInterval(mInterval) == 0;
    return mVsync;
}

void CHostFrameClock::WaitForNextFrame()
{
    using Clock = std::chrono::steady_clock;
    // The steady clock is immune to changes of the system's time.
    const double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    if (mVsync)
    {
        // The first call of a check stores the start and the 31st ends it, so exactly 30 frame
        // times lie between. A passed check is followed by a new one on the next call.
        if (mCheckFrames == 0)
        {
            mCheckStart = now;
        }
        if (++mCheckFrames <= kVsyncCheckFrames)
        {
            return;
        }
        // Frames paced by the display take a period each; a swap that does not wait makes them
        // come much faster (a software driver under a plain X server).
        const double mean = (now - mCheckStart) / kVsyncCheckFrames;
        mCheckFrames = 0;
        // At interval 1 the period is 16.7 ms and the limit 11.7 ms: a 75 Hz display (13.3 ms)
        // passes, while swaps that return after 1 ms do not.
        if (mean >= 0.7 * GetPeriod())
        {
            return;
        }
        ZV_LOG_DEBUG("shell", "the buffer swaps do not wait for the display (%.1f ms a frame): frames are paced by "
                              "the clock",
                     mean * 1000.0);
        mVsync = false;
        // Zero counts as late below, so this call only sets a fresh schedule and the next one is
        // the first to sleep.
        mNextFrame = 0.0;
    }
    if (mNextFrame <= now)
    {
        // Late (or the first frame): the next one is a full period from now.
        mNextFrame = now + GetPeriod();
        return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(mNextFrame - now));
    // Counted from the due time, not from waking, so oversleeping does not add up: due at 0.100 s
    // and woken at 0.101 s, the next frame is still due at 0.1167 s.
    mNextFrame += GetPeriod();
}
