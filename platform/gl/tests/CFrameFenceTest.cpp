#include "platform/CFrameFence.h"
#include "platform/CGLView.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>

// Frames presented one after another each leave one fence: the one before is waited for and
// released, and what the finished frame drew can be read back.
TEST(CFrameFence, KeepsOneFramePendingAcrossPresents)
{
    CGLView::SDesc desc;
    desc.width = 16;
    desc.height = 16;
    desc.kind = CGLView::EKind::Offscreen;
    std::unique_ptr<CGLView> view(CGLView::Create(desc));
    ASSERT_NE(view, nullptr);
    std::unique_ptr<CGLContext> context(CGLContext::Create(*view));
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->MakeCurrent());

    CFrameFence fence;
    EXPECT_FALSE(fence.IsPending());
    for (int frame = 0; frame < 3; ++frame)
    {
        glClearColor(frame == 2 ? 1.0f : 0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(context->Present(0, 16, 16));
        ASSERT_TRUE(fence.EndFrame()) << "the headless display offers no fence syncs";
        EXPECT_TRUE(fence.IsPending());
    }
    fence.Reset();
    EXPECT_FALSE(fence.IsPending());
    unsigned char pixel[4] = {};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);

    // Without a current context there is nothing to fence, and a pending fence is let go.
    ASSERT_TRUE(fence.EndFrame());
    CGLContext::ClearCurrent();
    EXPECT_FALSE(fence.EndFrame());
    EXPECT_FALSE(fence.IsPending());
}
