#pragma once

// Uploads of block-compressed images into the bound GL_TEXTURE_2D.
class CCompressedTexture
{
public:
    // PVRTC at 2 or 4 bits per pixel; the data size is bitsPerPixel x width x height / 8, at
    // least 32 bytes (the smallest PVRTC image).
    static void CompressedTexImage2DPVRTC(int level, int bitsPerPixel, bool alpha, int width, int height,
                                          const void* data);
    // ETC1 level 0; the data size is width x height / 2.
    static void CompressedTexImageETC1(int width, int height, const void* data);

    static int GetPVRTCDataSize(int bitsPerPixel, int width, int height);
};
