#pragma once

class CDefaultShaderProgram;
struct CClearData;
struct CMaterial;
struct CRenderData;
struct CRenderStats;

// How much of a frame differs from the frame drawn before it.
enum class EFrameChange
{
    None, // nothing: the frame buffer already shows the frame
    Part, // some: the draws are clipped to where it differs
    Whole
};

// Draws one drawable of type T with a material. The render queue hands every draw of a frame to one.
template <typename T> class IRenderer
{
public:
    virtual ~IRenderer() = default;

    // Draws the drawable; adds the draw's cost to stats when given.
    virtual void Render(T* drawable, CMaterial& material, const CRenderData& data, CRenderStats* stats) = 0;
    virtual void Clear(const CClearData& data) = 0;
    virtual void InvalidateCache() = 0;
    virtual CDefaultShaderProgram* GetDefaultShaderProgram() const = 0;

    // Frames drawn only where they changed. Between BeginFrameCheck and EndFrameCheck the renderer
    // draws nothing and takes note of every draw and clear of the frame; EndFrameCheck compares
    // them with the frame drawn before, and the draws and clears that follow, up to EndFrame, are
    // clipped to where the two differ. Whoever draws a frame this way hands the renderer the same
    // draws twice. A renderer that cannot returns false from BeginFrameCheck and draws as ever.
    virtual bool BeginFrameCheck() { return false; }
    virtual EFrameChange EndFrameCheck() { return EFrameChange::Whole; }
    virtual void EndFrame() {}
};
