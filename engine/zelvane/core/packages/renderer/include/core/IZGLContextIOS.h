#pragma once

class CGLView;

// The platform's GL context as the GL view drives it: set up once, resized with its drawable,
// presented after each frame.
class IZGLContextIOS
{
public:
    virtual ~IZGLContextIOS() = default;

    // Makes the context current and creates the default frame buffer and its render buffers.
    virtual bool Init() = 0;
    // Deletes the frame buffer and render buffers and leaves the context no longer current.
    virtual void Deinit() = 0;
    // Gives the colour buffer the drawable's size, reports that size and sizes the depth-stencil
    // buffer to match. True when the frame buffer is complete afterwards.
    virtual bool ResizeFromLayer(CGLView* layer, int& width, int& height) = 0;
    // Shows the colour buffer.
    virtual bool PresentRenderBuffer() = 0;
};
