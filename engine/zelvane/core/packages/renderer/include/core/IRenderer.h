#pragma once

class CDefaultShaderProgram;
struct CClearData;
struct CMaterial;
struct CRenderData;
struct CRenderStats;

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
};
