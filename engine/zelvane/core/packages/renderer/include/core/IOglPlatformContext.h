#pragma once

class CImage;

// The GL-version-specific half of the context: extension string and texture objects.
class IOglPlatformContext
{
public:
    virtual ~IOglPlatformContext() = default;

    // The GL extension string; null without a current GL context.
    virtual const char* GetGLExtensionString() = 0;
    // A new GL texture name (0 when GL gives none).
    virtual unsigned int CreateTexture() = 0;
    // Deletes the texture and sets the name to 0.
    virtual void DestroyTexture(unsigned int& name) = 0;
    // Uploads level 0 of the image (and mip maps when asked) into the texture; returns the memory
    // size of the texture in bytes, 0 for a format that cannot be uploaded.
    virtual int SetTextureImageData(unsigned int name, const CImage& image, int packAlignment,
                                    int unpackAlignment, bool mipmaps) = 0;
    // Replaces a region of level 0 with the image's pixels (uncompressed formats only).
    virtual void UpdateTextureImageData(unsigned int name, const CImage& image, int x, int y, int width,
                                        int height, int packAlignment, int unpackAlignment) = 0;
    virtual void GenerateMipMap(unsigned int name) = 0;
};
