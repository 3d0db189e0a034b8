#pragma once

// The offscreen GL ES 2 context, the engine's GL wrapper over it and the game's shader programs
// that the render benchmarks draw with. Made once per benchmark program and never released.

#include "core/CMultiPathFileLocator.h"
#include "core/COglContext.h"
#include "core/CShaders.h"
#include "core/CShadersLoader.h"
#include "core/CStringId.h"
#include "core/CZGL2ContextIOS.h"
#include "platform/CGLView.h"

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
