#pragma once

#include "core/IRenderer.h"

class CMesh;

// The renderer of meshes: sets every GL state and shader input of one draw from the material and
// the render data and issues the draw call. A mesh with a copy in GL buffer objects draws from that
// copy, everything else from client memory. Fixed state goes through the GL context's state cache;
// the vertex arrays over a copy in GL buffers, its index buffer and the matrix and sampler uniforms
// of the program drawn with last are kept from draw to draw while the context's cache is not reset
// (see COglContext::ResetStateCache) and no other renderer drew in between, so a draw like the one
// before sets only what differs. After a draw no array buffer is bound; arrays over client memory
// are disabled again.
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
    // Forgets the GL buffers of mesh copies (CMeshBufferObjects): the GL context is being rebuilt.
    void InvalidateCache() override;
    CDefaultShaderProgram* GetDefaultShaderProgram() const override;
    // A checked frame notes each draw as a fingerprint of everything it hands to GL (fixed state,
    // uniforms, textures, the vertices and indices it reads, viewport and frame buffer) and the
    // pixels its positions reach; the clip that follows is the scissor of every draw and clear.
    // Whatever else draws or changes a texture in between (see zglGetContentGeneration) makes the
    // next frame whole.
    bool BeginFrameCheck() override;
    EFrameChange EndFrameCheck() override;
    void EndFrame() override;

private:
    class CImpl;
    CImpl* mImpl;
};
