#pragma once

#include "core/CZGL2ContextIOS.h"
#include "platform/CGLView.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <vector>

// One headless GL ES 2 context for the whole test binary, with the default frame buffer of the
// context class bound (kSize by kSize pixels). Null when no context could be made: the tests
// then fail, never skip.
struct SGLTestContext
{
    static constexpr int kSize = 64;

    static SGLTestContext* Get()
    {
        static SGLTestContext* instance = Create();
        if (instance != nullptr)
        {
            instance->context->GetContext()->MakeCurrent();
            glBindFramebuffer(GL_FRAMEBUFFER, instance->context->GetDefaultFramebuffer());
            glViewport(0, 0, kSize, kSize);
        }
        return instance;
    }

    // RGBA of the pixel at (x, y) from the lower left corner of the bound frame buffer.
    static std::vector<unsigned char> ReadPixel(int x, int y)
    {
        std::vector<unsigned char> pixel(4);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }

    CGLView* view = nullptr;
    CZGL2ContextIOS* context = nullptr;

private:
    static SGLTestContext* Create()
    {
        CGLView::SDesc desc;
        desc.width = kSize;
        desc.height = kSize;
        desc.kind = CGLView::EKind::Offscreen;
        CGLView* view = CGLView::Create(desc);
        if (view == nullptr)
        {
            return nullptr;
        }
        CZGL2ContextIOS* context = CZGL2ContextIOSFactory::CreateZGLContext(*view);
        int width = 0;
        int height = 0;
        if (context == nullptr || !context->Init() || !context->ResizeFromLayer(view, width, height))
        {
            return nullptr;
        }
        // Kept for the process's life: GL objects of the tests may outlive any one test.
        return new SGLTestContext{view, context};
    }
};

#define ZV_REQUIRE_GL()                                                                                      \
    ASSERT_NE(SGLTestContext::Get(), nullptr) << "no headless GL ES 2 context could be created"
