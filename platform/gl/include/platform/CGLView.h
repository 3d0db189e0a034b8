#pragma once

// The host's GL view: a drawable with a render buffer of a size, standing in for the phone OS's
// GL view and its layer. On a machine with a display it is a window; without one (tests, CI) it
// is an offscreen drawable, so GL works with neither DISPLAY nor WAYLAND_DISPLAY set.
//
// The view and the context (CGLContext) are the only code that knows EGL and the window system.
class CGLView
{
public:
    enum class EKind
    {
        Auto,     // a window when a display is available, otherwise offscreen
        Window,   // a window; creation fails without a display
        Offscreen // never a window
    };

    struct SDesc
    {
        int width = 1024;
        int height = 768;
        EKind kind = EKind::Auto;
        const char* title = "Quarrox";
        // Keeps the GL driver's on-disk shader cache as the environment has it (Mesa's default:
        // on, in the user's cache folder), so a later start finds its compiled shaders there.
        // Off by default: tests draw without writing into the user's cache folder.
        bool driverShaderCache = false;
    };

    // A new view, or null when no drawable that can hold a GL ES 2 context could be made.
    // Sizes below 1 count as 1. Unless the view keeps the driver's shader cache, the first call
    // turns it off for the process ("MESA_SHADER_CACHE_DISABLE"). The choice of the first view
    // stands for the process: the driver reads it once, when it is loaded.
    static CGLView* Create(const SDesc& desc);
    ~CGLView();

    CGLView(const CGLView&) = delete;
    CGLView& operator=(const CGLView&) = delete;

    bool IsOffscreen() const;

    // The drawable's size in pixels (a window's current drawable size, which may differ from
    // the size asked for on high-density screens).
    void GetDrawableSize(int& width, int& height) const;

    // Changes the size the drawable asks for. Offscreen views only record it: the render
    // buffer that follows the view takes it on its next resize.
    void SetSize(int width, int height);

    // Handles the window's pending events; false once closing the window was asked for.
    // Offscreen views have no events and always return true.
    bool PumpEvents();

    struct SImpl;
    SImpl* GetImpl() const { return mImpl; }

private:
    explicit CGLView(SImpl* impl) : mImpl(impl) {}
    SImpl* mImpl;
};

// A GL ES 2 context over a view. The view must outlive its contexts.
class CGLContext
{
public:
    // A new context on the view, or null when the platform cannot give a GL ES 2 context.
    static CGLContext* Create(CGLView& view);
    // Clears the current context first when it is this one.
    ~CGLContext();

    CGLContext(const CGLContext&) = delete;
    CGLContext& operator=(const CGLContext&) = delete;

    // Makes this context current on the calling thread with the view's drawable.
    bool MakeCurrent();
    bool IsCurrent() const;
    // Leaves the calling thread without a current context.
    static void ClearCurrent();

    CGLView& GetView() const { return mView; }

    // Shows the colour buffer of the given frame buffer (width by height pixels from its lower
    // left corner; 0 means the drawable's own) and swaps the drawable's buffers. Offscreen views
    // have nothing to show; the frame is only flushed. The frame buffer binding is kept.
    bool Present(unsigned int framebuffer, int width, int height);

    struct SImpl;

private:
    CGLContext(CGLView& view, SImpl* impl) : mView(view), mImpl(impl) {}
    CGLView& mView;
    SImpl* mImpl;
};
