#pragma once

// The state machine of a button: up, pressed or disabled, shown or hidden, following at most one
// touch.
class CButtonLogic
{
public:
    enum EState : int
    {
        EState_Up = 0,
        EState_Pressed = 1,
        EState_Disabled = 2
    };

    // A touch that begins on the button presses it; a second touch while one is followed is refused.
    bool Down(bool hit, int touchId);
    // True while the followed touch stays on the button (or, without release-on-leave, anywhere).
    bool Move(bool hit, int touchId);
    // True for a click: the followed touch released on a visible, enabled button.
    bool Up(bool hit, int touchId);
    void SetEnabled(bool enabled);
    void SetVisible(bool visible);

    EState GetState() const { return mState; }
    bool IsVisible() const { return mVisible; }
    bool IsEnabled() const { return mState != EState_Disabled; }
    int GetTouchId() const { return mTouchId; }
    void SetReleaseOnLeave(bool release) { mReleaseOnLeave = release; }
    void SetCaptureOnEnter(bool capture) { mCaptureOnEnter = capture; }

private:
    EState mState = EState_Up;
    bool mVisible = true;
    bool mReleaseOnLeave = false;
    bool mCaptureOnEnter = false;
    int mTouchId = -1;
};
