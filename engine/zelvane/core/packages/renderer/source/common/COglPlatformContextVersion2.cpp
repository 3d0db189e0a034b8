/*
 * Carries out the texture work of the context with OpenGL ES 2 calls: creating, filling, updating
 * and deleting textures, and estimating their memory. The image format decides the path:
 * uncompressed formats take their GL format and type from a table, PVRTC and ETC1 go to
 * CCompressedTexture, and DXT is uploaded here. The upload methods leave the texture bound on the
 * active unit, so a caller that caches bindings has to record that.
 */
#include "core/COglPlatformContextVersion2.h"

#include "core/CCompressedTexture.h"
#include "core/CImage.h"
#include "core/ZGL.h"

#include <climits>

namespace
{
// GL format, type and bits per pixel of the uncompressed formats 1 to 8.
struct SUncompressedFormat
{
    GLenum format;
    GLenum type;
    int bitsPerPixel;
};

// The order must follow the CImage constants from RGBA8888 to RGB5A1, because FindUncompressed
// uses the distance from RGBA8888 as the index. Format 3 reads entry 2, which is 5-6-5 with 16
// bits.
constexpr SUncompressedFormat kUncompressed[] = {
    {GL_RGBA, GL_UNSIGNED_BYTE, 32},          {GL_RGB, GL_UNSIGNED_BYTE, 24},
    {GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 16},    {GL_ALPHA, GL_UNSIGNED_BYTE, 8},
    {GL_LUMINANCE, GL_UNSIGNED_BYTE, 8},      {GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 16},
    {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 16}, {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 16},
};

const SUncompressedFormat* FindUncompressed(int format)
{
    if (format < CImage::RGBA8888 || format > CImage::RGB5A1)
    {
        return nullptr;
    }
    return &kUncompressed[format - CImage::RGBA8888];
}

int BitsPerPixel(int format)
{
    if (const SUncompressedFormat* uncompressed = FindUncompressed(format))
    {
        return uncompressed->bitsPerPixel;
    }
    switch (format)
    {
    case CImage::PVR_2BPP_RGB:
    case CImage::PVR_2BPP_RGBA:
        return 2;
    case CImage::PVR_4BPP_RGB:
    case CImage::PVR_4BPP_RGBA:
    case CImage::ETC1:
    case CImage::DXT1:
        return 4;
    case CImage::DXT5:
        return 8;
    // An unknown format counts as 0 bits, which makes its memory size 0 as well.
    default:
        return 0;
    }
}

// GL takes sizes as int: dimensions beyond it are passed as the largest int, which GL rejects
// (no texture is that large) instead of seeing a wrapped negative value.
GLsizei ToGLSize(unsigned int value)
{
    return value > static_cast<unsigned int>(INT_MAX) ? INT_MAX : static_cast<GLsizei>(value);
}

void UploadDXT(GLenum format, const CImage& image, unsigned long long bytes)
{
    if (bytes > static_cast<unsigned long long>(INT_MAX))
    {
        return; // larger than any texture GL accepts
    }
    zglCompressedTexImage2D(GL_TEXTURE_2D, 0, format, ToGLSize(image.mWidth), ToGLSize(image.mHeight), 0,
                            static_cast<GLsizei>(bytes), image.mData);
}
} // namespace

const char* COglPlatformContextVersion2::GetGLExtensionString()
{
    // The string belongs to GL and must not be freed. It is null when GL reports an error, and
    // CheckGLExtension handles that.
    return reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
}

unsigned int COglPlatformContextVersion2::CreateTexture()
{
    GLuint name = 0;
    zglGenTextures(1, &name);
    return name;
}

void COglPlatformContextVersion2::DestroyTexture(unsigned int& name)
{
    zglDeleteTextures(1, &name);
    // Clears the caller's variable, so a second call with it passes 0, which GL ignores.
    name = 0;
}

void COglPlatformContextVersion2::GenerateMipMap(unsigned int name)
{
    zglBindTexture(GL_TEXTURE_2D, name);
    zglGenerateMipmap(GL_TEXTURE_2D);
}

int COglPlatformContextVersion2::GetTextureMemorySize(int format, unsigned int width, unsigned int height,
                                                      bool mipmaps)
{
    unsigned long long bits = static_cast<unsigned long long>(BitsPerPixel(format));
    if (mipmaps && FindUncompressed(format) != nullptr)
    {
        // A rough allowance for the mip levels, more than the third that a full chain adds.
        // Compressed formats get none, since no levels are generated for them.
        bits *= 2;
    }
    // Multiplying before dividing keeps formats below 8 bits exact: 4 x 4 pixels at 4 bits are 8
    // bytes. A 256 x 256 RGBA8888 image gives 262144 bytes, or 524288 with mip maps.
    const unsigned long long bytes = bits * width * height / 8;
    // Sizes beyond int are reported as INT_MAX, for example 32768 x 32768 at 32 bits, which is 4
    // GiB.
    return bytes > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(bytes);
}

int COglPlatformContextVersion2::SetTextureImageData(unsigned int name, const CImage& image,
                                                     int packAlignment, int unpackAlignment, bool mipmaps)
{
    zglBindTexture(GL_TEXTURE_2D, name);
    zglPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    // GL starts with an alignment of 4 and would then read 12 bytes for each full row of an RGB
    // image 3 pixels wide; with 1 it reads the 9 that are there. The setting stays in force for
    // later uploads.
    zglPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);

    const int format = image.mFormat;
    const GLsizei width = ToGLSize(image.mWidth);
    const GLsizei height = ToGLSize(image.mHeight);
    const unsigned long long pixels = static_cast<unsigned long long>(image.mWidth) * image.mHeight;
    if (const SUncompressedFormat* uncompressed = FindUncompressed(format))
    {
        // ES 2 wants the internal format to equal the pixel format, so the same table value is
        // passed twice. With null data GL only allocates the storage.
        zglTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(uncompressed->format), width, height, 0,
                      uncompressed->format, uncompressed->type, image.mData);
        if (mipmaps)
        {
            zglGenerateMipmap(GL_TEXTURE_2D);
        }
        return GetTextureMemorySize(format, image.mWidth, image.mHeight, mipmaps);
    }
    switch (format)
    {
    case CImage::PVR_2BPP_RGB:
    case CImage::PVR_2BPP_RGBA:
    case CImage::PVR_4BPP_RGB:
    case CImage::PVR_4BPP_RGBA:
        CCompressedTexture::CompressedTexImage2DPVRTC(
            0, BitsPerPixel(format), format == CImage::PVR_2BPP_RGBA || format == CImage::PVR_4BPP_RGBA,
            width, height, image.mData);
        break;
    case CImage::ETC1:
        CCompressedTexture::CompressedTexImageETC1(width, height, image.mData);
        break;
    case CImage::DXT1:
        // DXT1 takes half a byte per pixel and DXT5 a whole one: 64 x 64 pixels are 2048 and 4096
        // bytes.
        UploadDXT(GL_COMPRESSED_RGB_S3TC_DXT1_EXT, image, pixels / 2);
        break;
    case CImage::DXT5:
        UploadDXT(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, image, pixels);
        break;
    default:
        // Nothing is uploaded; mip maps asked for are still generated from what the texture holds.
        if (mipmaps)
        {
            zglGenerateMipmap(GL_TEXTURE_2D);
        }
        return 0;
    }
    return GetTextureMemorySize(format, image.mWidth, image.mHeight, false);
}

void COglPlatformContextVersion2::UpdateTextureImageData(unsigned int name, const CImage& image, int x, int y,
                                                         int width, int height, int packAlignment,
                                                         int unpackAlignment)
{
    zglBindTexture(GL_TEXTURE_2D, name);
    zglPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    zglPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    // Compressed images change no pixels here. For the others GL reads height rows of width pixels
    // one after another from the start of the data, so the image must hold just the rectangle and
    // not a larger picture around it.
    if (const SUncompressedFormat* uncompressed = FindUncompressed(image.mFormat))
    {
        zglTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, uncompressed->format, uncompressed->type,
                         image.mData);
    }
}
