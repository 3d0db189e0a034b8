#pragma once

// The offscreen GL ES 2 context, the engine's GL wrapper over it and the game's shader programs
// that the render benchmarks draw with. Made once per benchmark program and never released.

#include "core/CCameraProjection.h"
#include "core/CMultiPathFileLocator.h"
#include "core/COglContext.h"
#include "core/CShaders.h"
#include "core/CShadersLoader.h"
#include "core/CSceneCamera.h"
#include "core/CStringId.h"
#include "core/CZGL2ContextIOS.h"
#include "platform/CGLView.h"

#include <GLES2/gl2.h>

#include <initializer_list>
#include <memory>

struct SBenchGL
{
    CGLView* view = nullptr;
    CZGL2ContextIOS* context = nullptr;
    std::unique_ptr<COglContext> ogl;
    CMultiPathFileLocator locator;
    std::unique_ptr<CShaders> shaders;

    // An offscreen view of the size with its context current; false when there is none.
    bool OpenContext(int width, int height)
    {
        CGLView::SDesc desc;
        desc.width = width;
        desc.height = height;
        desc.kind = CGLView::EKind::Offscreen;
        view = CGLView::Create(desc);
        int w = 0, h = 0;
        if (view == nullptr || (context = CZGL2ContextIOSFactory::CreateZGLContext(*view)) == nullptr ||
            !context->Init() || !context->ResizeFromLayer(view, w, h))
        {
            return false;
        }
        ogl = std::make_unique<COglContext>(EOpenGLVersion_ES2, EPlatform_Ios);
        return true;
    }

    // The game's programs from res/shaders.xml; false when they do not load.
    bool LoadShaders()
    {
        locator.AddPath(ZV_SOURCE_ROOT "/res/");
        shaders = std::make_unique<CShaders>(ogl.get(), &locator, EPlatform_Ios, CStringId("TextureColor"));
        return CShadersLoader::Load(*shaders, "shaders.xml", &locator);
    }
};

// A camera looking at the screen of the size in pixels, y down, clearing colour and depth.
inline void BenchOrthoCamera(CSceneCamera& camera, int width, int height)
{
    CCameraProjection projection;
    projection.SetOrtho(0, static_cast<float>(width), static_cast<float>(height), 0, -1000, 1000);
    projection.SetDirty(true);
    projection.UpdateProjectionMatrix();
    camera.SetProjectionMatrix(projection.GetProjectionMatrix());
    camera.GetViewport() = CViewport{0, 0, width, height};
    camera.GetClearData().mClearColor = true;
    camera.GetClearData().mClearDepth = true;
    camera.UpdateFrustum();
}

// A linked program of the hand-written loops, the attributes bound to 0, 1, ... in order.
inline GLuint BenchProgram(const char* vertexSource, const char* fragmentSource,
                           std::initializer_list<const char*> attributes)
{
    const auto compile = [](GLenum type, const char* source)
    {
        GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    };
    GLuint program = glCreateProgram();
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    GLuint location = 0;
    for (const char* attribute : attributes)
    {
        glBindAttribLocation(program, location++, attribute);
    }
    glLinkProgram(program);
    // Attached shaders go with the program when it is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}
