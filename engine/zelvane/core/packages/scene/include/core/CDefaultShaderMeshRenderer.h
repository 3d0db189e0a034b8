#pragma once

#include "core/IRenderer.h"

class CMesh;

// The renderer of meshes: sets every GL state and shader input of one draw from the material and
// the render data (nothing is cached between draws) and issues the draw call.
class CDefaultShaderMeshRenderer : public IRenderer<CMesh>
{
public:
    // defaultProgram draws materials without a program of their own; validate runs the GL program
    // validation before every draw.
    CDefaultShaderMeshRenderer(CDefaultShaderProgram* defaultProgram, bool validate);
    ~CDefaultShaderMeshRenderer() override;

    CDefaultShaderMeshRenderer(const CDefaultShaderMeshRenderer&) = delete;
    CDefaultShaderMeshRenderer& operator=(const CDefaultShaderMeshRenderer&) = delete;

    void Render(CMesh* mesh, CMaterial& material, const CRenderData& data, CRenderStats* stats) override;
    // One glClear of the requested buffers; nothing when none is requested.
    void Clear(const CClearData& data) override;
    void InvalidateCache() override {}
    CDefaultShaderProgram* GetDefaultShaderProgram() const override;

private:
    class CImpl;
    CImpl* mImpl;
};
