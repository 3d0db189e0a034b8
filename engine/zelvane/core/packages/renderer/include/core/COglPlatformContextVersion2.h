#pragma once

#include "core/IOglPlatformContext.h"

// The OpenGL ES 2.0 platform context.
class COglPlatformContextVersion2 : public IOglPlatformContext
{
public:
    const char* GetGLExtensionString() override;
    unsigned int CreateTexture() override;
    void DestroyTexture(unsigned int& name) override;
    int SetTextureImageData(unsigned int name, const CImage& image, int packAlignment, int unpackAlignment,
                            bool mipmaps) override;
    void UpdateTextureImageData(unsigned int name, const CImage& image, int x, int y, int width, int height,
                                int packAlignment, int unpackAlignment) override;
    void GenerateMipMap(unsigned int name) override;

    // The bytes a texture of the format takes in GL: bits per pixel x width x height / 8, the
    // bits doubled for uncompressed formats with mip maps; 0 for unknown formats. Saturates at
    // the largest int instead of overflowing.
    static int GetTextureMemorySize(int format, unsigned int width, unsigned int height, bool mipmaps);
};
