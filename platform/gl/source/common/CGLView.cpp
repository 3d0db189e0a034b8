#include "platform/CGLView.h"

#include "ExtensionList.h"

#include "core/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace
{
// GL ES 3 names used to show an engine frame buffer in a window (the ES 2 headers lack them).
constexpr GLenum kReadFramebuffer = 0x8CA8;
constexpr GLenum kDrawFramebuffer = 0x8CA9;
using BlitFramebufferFn = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield,
                                   GLenum);

// Turns the GL driver's on-disk shader cache off for the process, before the driver is loaded,
// so that a run writes nothing into the user's cache folder. Mesa's cache keys a shader by its
// source without its stage; the engine's shader compile adds the stage to every source, so a
// source compiled for both stages is two entries (see CShaderUtil::CompileShader).
void DisableDriverShaderCache()
{
    static std::once_flag once;
    std::call_once(once, [] {
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        setenv("MESA_GLSL_CACHE_DISABLE", "true", 1); // the older drivers' name
    });
}

bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && x11[0] != 0) || (wayland != nullptr && wayland[0] != 0);
}

// The process's one headless EGL display, initialised on first use and kept open for the
// process's life: EGL initialisation is per display, not per user, and terminating it would
// unload the driver under any other view.
struct SOffscreenDisplay
{
    std::mutex mutex;
    EGLDisplay display = EGL_NO_DISPLAY;
};

SOffscreenDisplay& GetOffscreenDisplay()
{
    static SOffscreenDisplay shared;
    return shared;
}

EGLDisplay OpenHeadlessDisplay()
{
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay != nullptr)
    {
        // Mesa's surfaceless platform needs no window system at all.
        if (HasExtensionToken(clientExtensions, "EGL_MESA_platform_surfaceless"))
        {
            EGLDisplay display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
            {
                return display;
            }
        }
        // Else the first EGL device.
        auto queryDevices =
            reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
        if (queryDevices != nullptr && HasExtensionToken(clientExtensions, "EGL_EXT_platform_device"))
        {
            EGLDeviceEXT device = nullptr;
            EGLint count = 0;
            if (queryDevices(1, &device, &count) && count > 0)
            {
                EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, device, nullptr);
                if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
                {
                    return display;
                }
            }
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
    {
        return display;
    }
    return EGL_NO_DISPLAY;
}

EGLDisplay GetHeadlessDisplay()
{
    SOffscreenDisplay& shared = GetOffscreenDisplay();
    std::lock_guard<std::mutex> lock(shared.mutex);
    if (shared.display == EGL_NO_DISPLAY)
    {
        shared.display = OpenHeadlessDisplay();
    }
    return shared.display;
}

int AtLeastOne(int value)
{
    return value < 1 ? 1 : value;
}
} // namespace

struct CGLView::SImpl
{
    bool offscreen = true;
    int width = 1;
    int height = 1;

    // Offscreen: EGL display, config and a pbuffer (no surface when only surfaceless contexts
    // are available).
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLSurface surface = EGL_NO_SURFACE;

    // Window: the SDL window, whose GL contexts SDL makes over EGL.
    SDL_Window* window = nullptr;
};

struct CGLContext::SImpl
{
    EGLContext context = EGL_NO_CONTEXT; // offscreen
    SDL_GLContext sdlContext = nullptr;  // window
    BlitFramebufferFn blit = nullptr;
    bool warnedNoBlit = false;
};

namespace
{
bool CreateOffscreen(CGLView::SImpl& impl)
{
    impl.display = GetHeadlessDisplay();
    if (impl.display == EGL_NO_DISPLAY)
    {
        return false;
    }
    const EGLint pbufferAttributes[] = {EGL_SURFACE_TYPE,
                                        EGL_PBUFFER_BIT,
                                        EGL_RENDERABLE_TYPE,
                                        EGL_OPENGL_ES2_BIT,
                                        EGL_RED_SIZE,
                                        8,
                                        EGL_GREEN_SIZE,
                                        8,
                                        EGL_BLUE_SIZE,
                                        8,
                                        EGL_ALPHA_SIZE,
                                        8,
                                        EGL_DEPTH_SIZE,
                                        24,
                                        EGL_STENCIL_SIZE,
                                        8,
                                        EGL_NONE};
    EGLint count = 0;
    if (eglChooseConfig(impl.display, pbufferAttributes, &impl.config, 1, &count) && count > 0)
    {
        // One pixel: an offscreen view is never shown, and what is drawn at its size goes into the
        // render buffers that follow the view (as on the phone, where the layer's storage is the
        // render buffer's), so a drawable of the view's size would be a second, unused copy of
        // the colour, depth and stencil buffers.
        const EGLint size[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        impl.surface = eglCreatePbufferSurface(impl.display, impl.config, size);
        if (impl.surface != EGL_NO_SURFACE)
        {
            return true;
        }
    }
    // No pbuffers: a context without any surface still renders into frame buffer objects.
    const char* extensions = eglQueryString(impl.display, EGL_EXTENSIONS);
    const EGLint anyAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    if (HasExtensionToken(extensions, "EGL_KHR_surfaceless_context") &&
        eglChooseConfig(impl.display, anyAttributes, &impl.config, 1, &count) && count > 0)
    {
        return true;
    }
    impl.display = EGL_NO_DISPLAY;
    return false;
}

bool CreateWindow(CGLView::SImpl& impl, const char* title)
{
    // SDL makes window GL contexts over EGL rather than GLX.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        return false;
    }
    // When no display answers, SDL falls back to its windowless drivers; a window there is never
    // seen, so there is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
        std::strcmp(driver, "evdev") == 0)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    // Everything is drawn into the context's own frame buffer, whose colour is copied into the
    // window when it is presented: the window's drawable needs no depth or stencil buffer of its
    // own (at the window's size they would be a second, unused pair).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    impl.window = SDL_CreateWindow(title != nullptr ? title : "", SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, impl.width, impl.height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (impl.window == nullptr)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    impl.offscreen = false;
    return true;
}
} // namespace

CGLView* CGLView::Create(const SDesc& desc)
{
    if (!desc.driverShaderCache)
    {
        DisableDriverShaderCache();
    }
    SImpl* impl = new (std::nothrow) SImpl;
    if (impl == nullptr)
    {
        return nullptr;
    }
    impl->width = AtLeastOne(desc.width);
    impl->height = AtLeastOne(desc.height);

    bool made = false;
    if (desc.kind == EKind::Window || (desc.kind == EKind::Auto && HasDisplay()))
    {
        made = CreateWindow(*impl, desc.title);
    }
    if (!made && desc.kind != EKind::Window)
    {
        made = CreateOffscreen(*impl);
    }
    if (!made)
    {
        delete impl;
        return nullptr;
    }
    CGLView* view = new (std::nothrow) CGLView(impl);
    if (view == nullptr)
    {
        CGLView temporary(impl); // releases what was made
        return nullptr;
    }
    return view;
}

CGLView::~CGLView()
{
    if (mImpl->window != nullptr)
    {
        SDL_DestroyWindow(mImpl->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    if (mImpl->display != EGL_NO_DISPLAY)
    {
        if (mImpl->surface != EGL_NO_SURFACE)
        {
            eglDestroySurface(mImpl->display, mImpl->surface);
        }
    }
    delete mImpl;
}

bool CGLView::IsOffscreen() const
{
    return mImpl->offscreen;
}

void CGLView::GetDrawableSize(int& width, int& height) const
{
    if (mImpl->window != nullptr)
    {
        SDL_GL_GetDrawableSize(mImpl->window, &width, &height);
        return;
    }
    width = mImpl->width;
    height = mImpl->height;
}

void CGLView::SetSize(int width, int height)
{
    mImpl->width = AtLeastOne(width);
    mImpl->height = AtLeastOne(height);
    if (mImpl->window != nullptr)
    {
        SDL_SetWindowSize(mImpl->window, mImpl->width, mImpl->height);
    }
}

bool CGLView::PumpEvents()
{
    if (mImpl->window == nullptr)
    {
        return true;
    }
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
        {
            open = false;
        }
    }
    return open;
}

CGLContext* CGLContext::Create(CGLView& view)
{
    CGLView::SImpl& viewImpl = *view.GetImpl();
    SImpl* impl = new (std::nothrow) SImpl;
    if (impl == nullptr)
    {
        return nullptr;
    }
    if (viewImpl.window != nullptr)
    {
        impl->sdlContext = SDL_GL_CreateContext(viewImpl.window);
        if (impl->sdlContext == nullptr)
        {
            delete impl;
            return nullptr;
        }
        impl->blit = reinterpret_cast<BlitFramebufferFn>(SDL_GL_GetProcAddress("glBlitFramebuffer"));
    }
    else
    {
        eglBindAPI(EGL_OPENGL_ES_API);
        const EGLint attributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        impl->context = eglCreateContext(viewImpl.display, viewImpl.config, EGL_NO_CONTEXT, attributes);
        if (impl->context == EGL_NO_CONTEXT)
        {
            delete impl;
            return nullptr;
        }
    }
    CGLContext* context = new (std::nothrow) CGLContext(view, impl);
    if (context == nullptr)
    {
        CGLContext temporary(view, impl);
        return nullptr;
    }
    return context;
}

CGLContext::~CGLContext()
{
    CGLView::SImpl& viewImpl = *mView.GetImpl();
    if (mImpl->sdlContext != nullptr)
    {
        if (SDL_GL_GetCurrentContext() == mImpl->sdlContext)
        {
            SDL_GL_MakeCurrent(viewImpl.window, nullptr);
        }
        SDL_GL_DeleteContext(mImpl->sdlContext);
    }
    if (mImpl->context != EGL_NO_CONTEXT)
    {
        if (eglGetCurrentContext() == mImpl->context)
        {
            eglMakeCurrent(viewImpl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        eglDestroyContext(viewImpl.display, mImpl->context);
    }
    delete mImpl;
}

bool CGLContext::MakeCurrent()
{
    CGLView::SImpl& viewImpl = *mView.GetImpl();
    if (mImpl->sdlContext != nullptr)
    {
        return SDL_GL_MakeCurrent(viewImpl.window, mImpl->sdlContext) == 0;
    }
    return eglMakeCurrent(viewImpl.display, viewImpl.surface, viewImpl.surface, mImpl->context) == EGL_TRUE;
}

bool CGLContext::IsCurrent() const
{
    if (mImpl->sdlContext != nullptr)
    {
        return SDL_GL_GetCurrentContext() == mImpl->sdlContext;
    }
    return eglGetCurrentContext() == mImpl->context;
}

void CGLContext::ClearCurrent()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GL_GetCurrentContext() != nullptr)
    {
        SDL_GL_MakeCurrent(SDL_GL_GetCurrentWindow(), nullptr);
    }
    EGLDisplay display = eglGetCurrentDisplay();
    if (display != EGL_NO_DISPLAY)
    {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
}

bool CGLContext::Present(unsigned int framebuffer, int width, int height)
{
    CGLView::SImpl& viewImpl = *mView.GetImpl();
    if (viewImpl.window == nullptr)
    {
        glFlush();
        return true;
    }
    if (framebuffer != 0)
    {
        if (mImpl->blit != nullptr)
        {
            int drawableWidth = 0;
            int drawableHeight = 0;
            SDL_GL_GetDrawableSize(viewImpl.window, &drawableWidth, &drawableHeight);
            glBindFramebuffer(kReadFramebuffer, framebuffer);
            glBindFramebuffer(kDrawFramebuffer, 0);
            mImpl->blit(0, 0, width, height, 0, 0, drawableWidth, drawableHeight, GL_COLOR_BUFFER_BIT,
                        GL_LINEAR);
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        }
        else if (!mImpl->warnedNoBlit)
        {
            mImpl->warnedNoBlit = true;
            ZV_LOG_WARNING("gl", "GL view: the driver cannot copy frame buffers; the window stays empty");
        }
    }
    SDL_GL_SwapWindow(viewImpl.window);
    return true;
}
