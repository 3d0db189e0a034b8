#pragma once

#include "core/CImage.h"
#include "core/CString.h"

class IFileData;

// Reads an image file and decodes it with the decoder its name's ending picks (".png", ".dds",
// ".jpg", ".pvr", ".vrz" packed PVR, ".pkm", ".pvretc"); any other name is sniffed as PNG, JPEG,
// PVR and PKM, and last tried as a packed PVR file. The loader owns the result: a buffer its
// decoder made (PNG, JPEG) or the file bytes the pixels point into (PVR, PKM, DDS).
class CImageLoader
{
public:
    // Loads and decodes at once; a null path or one shorter than 5 characters loads nothing.
    explicit CImageLoader(const char* path);
    ~CImageLoader();

    CImageLoader(const CImageLoader&) = delete;
    CImageLoader& operator=(const CImageLoader&) = delete;

    // Never null; its data is null when loading or decoding failed. Valid while the loader lives.
    CImage* GetImage() { return &mImage; }

    // Hands the loader a replacement for its image, typically after a conversion or an alpha merge
    // gave the image a new buffer (from zvMalloc). The loader frees the buffers it held that the new
    // image does not use (never the file bytes) and frees the new buffer when it is destroyed. Also
    // right after converting *GetImage() in place: SetImage(*GetImage()) frees the old buffer.
    void SetImage(const CImage& image);

    const char* GetFileName() const { return mFileName.GetText(); }

private:
    void Load(const char* path);
    void DecodeWith(CImage (*decode)(const unsigned char*, unsigned int), bool pixelsInFile);
    void ReleaseFileData();
    bool IsInFileData(const unsigned char* pointer) const;
    void FreeBuffer(unsigned char* buffer, const unsigned char* keep) const;

    CString mFileName;
    CImage mImage;
    IFileData* mFileData = nullptr;
    bool mImageInFileData = false;
    // The decoder's or a handed-over buffer, freed with the loader; null while the pixels are file bytes.
    unsigned char* mOwnedData = nullptr;
};
