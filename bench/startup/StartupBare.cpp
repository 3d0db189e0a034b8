// The reference of the start-up benchmark: a bare SDL and EGL program (through the platform's thin
// view and context) that opens the same 1024 by 768 view, decodes with libpng the image files named
// on its command line (below the game's res/ folder: the benchmark passes the images the game has
// loaded by its title screen), uploads them, clears and presents one frame, and writes "first" and
// "interactive".

#include "platform/CGLView.h"

#include <GLES2/gl2.h>
#include <png.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{

bool Upload(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
    {
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> texels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, texels.data(), 0, nullptr) == 0)
    {
        return false;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(image.width), static_cast<GLsizei>(image.height), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return glGetError() == GL_NO_ERROR;
}
} // namespace

int main(int argc, char** argv)
{
    CGLView::SDesc desc;
    desc.kind = CGLView::EKind::Offscreen;
    std::unique_ptr<CGLView> view(CGLView::Create(desc));
    if (view == nullptr)
    {
        return 1;
    }
    std::unique_ptr<CGLContext> context(CGLContext::Create(*view));
    if (context == nullptr || !context->MakeCurrent())
    {
        return 1;
    }
    for (int i = 1; i < argc; ++i)
    {
        if (!Upload(std::string(ZV_SOURCE_ROOT "/res/") + argv[i]))
        {
            std::fprintf(stderr, "cannot decode %s\n", argv[i]);
            return 1;
        }
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    context->Present(0, desc.width, desc.height);
    glFinish();
    std::printf("first\ninteractive\n");
    std::fflush(stdout);
    context.reset();
    return 0;
}
