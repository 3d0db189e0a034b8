/*
 * Loads an image by choosing a decoder from the path's ending, or from the content if the ending
 * is unknown. The pixels then live in one of two places: inside the loaded file data, which has to
 * stay loaded, or in a separate buffer that the loader frees. DecodeWith records which case
 * applies, and SetImage works it out again for a replacement image.
 */
#include "core/CImageLoader.h"

#include "core/CCompressedFileData.h"
#include "core/CDdsDecoder.h"
#include "core/CEtcDecoder.h"
#include "core/CFileData.h"
#include "core/CJpegDecoder.h"
#include "core/CPngDecoder.h"
#include "core/CPvrDecoder.h"
#include "core/ZvStdLib.h"

namespace
{
// Whether the path ends with the given text.
bool EndsWith(const char* path, int length, const char* ending)
{
    const int endingLength = zvStrLen(ending);
    return length >= endingLength && zvStrCmp(path + length - endingLength, ending) == 0;
}

using DecodeFunction = CImage (*)(const unsigned char*, unsigned int);
} // namespace

CImageLoader::CImageLoader(const char* path) : mFileName(path)
{
    // The shortest path that is loaded has the form "a.png"; a null or shorter one leaves the
    // image as constructed.
    if (path != nullptr && zvStrLen(path) >= 5)
    {
        Load(path);
    }
}

CImageLoader::~CImageLoader()
{
    FreeBuffer(mOwnedData, nullptr);
    // Usually both pointers are the same buffer, and this test prevents freeing it twice.
    if (mImage.mData != mOwnedData)
    {
        FreeBuffer(mImage.mData, nullptr);
    }
    // Must come last: FreeBuffer compares against the file data to recognise pointers it may not
    // free.
    ReleaseFileData();
}

void CImageLoader::SetImage(const CImage& image)
{
    // The loader's buffers are the one it owns and, if a conversion replaced it in place, the
    // image's current one; keep whichever the new image still uses.
    FreeBuffer(mOwnedData, image.mData);
    if (mImage.mData != mOwnedData)
    {
        FreeBuffer(mImage.mData, image.mData);
    }
    mImage = image;
    mImageInFileData = IsInFileData(image.mData);
    // A buffer outside the file data now belongs to the loader, so it must be one that zvFree can
    // release, and the caller must not free it.
    mOwnedData = mImageInFileData ? nullptr : image.mData;
}

void CImageLoader::Load(const char* path)
{
    const int length = zvStrLen(path);
    if (EndsWith(path, length, ".png"))
    {
        mFileData = new CFileData(path, false, false);
        DecodeWith(CPngDecoder::Decode, false);
    }
    else if (EndsWith(path, length, ".dds"))
    {
        mFileData = new CFileData(path, false, false);
        DecodeWith(CDdsDecoder::Decode, true);
    }
    else if (EndsWith(path, length, ".jpg"))
    {
        mFileData = new CFileData(path, false, false);
        DecodeWith(CJpegDecoder::Decode, false);
    }
    else if (EndsWith(path, length, ".pvr"))
    {
        mFileData = new CFileData(path, false, false);
        DecodeWith(CPvrDecoder::Decode, true);
    }
    else if (EndsWith(path, length, ".vrz"))
    {
        mFileData = new CCompressedFileData(path);
        DecodeWith(CPvrDecoder::Decode, true);
    }
    else if (EndsWith(path, length, ".pkm"))
    {
        mFileData = new CFileData(path, false, false);
        DecodeWith(CEtcDecoder::Decode, true);
    }
    else if (length > 7 && EndsWith(path, length, ".pvretc"))
    {
        mFileData = new CFileData(path, false, false);
        DecodeWith(CPvrDecoder::Decode, true);
    }
    else
    {
        // Unknown ending: sniff the content. A file that cannot be read goes to the PNG decoder,
        // which gives no image.
        mFileData = new CFileData(path, false, false);
        const unsigned char* data = mFileData->GetData();
        const unsigned int size = mFileData->GetSize();
        if (!mFileData->IsLoaded() || CPngDecoder::IsValid(data, size))
        {
            DecodeWith(CPngDecoder::Decode, false);
        }
        else if (CJpegDecoder::IsValid(data, size))
        {
            DecodeWith(CJpegDecoder::Decode, false);
        }
        else if (CPvrDecoder::IsValid(data, size))
        {
            DecodeWith(CPvrDecoder::Decode, true);
        }
        else if (CEtcDecoder::IsValid(data, size))
        {
            DecodeWith(CEtcDecoder::Decode, true);
        }
        else
        {
            // The first file object has to go before its pointer is overwritten, or it would leak.
            // The compressed reader is the last resort, once no content check has matched.
            ReleaseFileData();
            mFileData = new CCompressedFileData(path);
            DecodeWith(CPvrDecoder::Decode, true);
        }
    }
}

void CImageLoader::DecodeWith(DecodeFunction decode, bool pixelsInFile)
{
    if (mFileData->IsLoaded())
    {
        mImage = decode(mFileData->GetData(), mFileData->GetSize());
    }
    // Covers both an unreadable file and a decoder that gave no pixels; either way the loader ends
    // up with an empty image and no file data.
    if (mImage.mData == nullptr)
    {
        mImage = CImage();
        ReleaseFileData();
        return;
    }
    // The flag has to match the decoder. Passing false for one that returns pointers into the file
    // would release the bytes under the image; passing true for one that allocates would leave its
    // buffer without a recorded owner.
    mImageInFileData = pixelsInFile;
    if (!pixelsInFile)
    {
        // The decoder made its own buffer: the file bytes are no longer needed.
        mOwnedData = mImage.mData;
        ReleaseFileData();
    }
}

void CImageLoader::ReleaseFileData()
{
    if (mFileData != nullptr)
    {
        mFileData->Release();
        delete mFileData;
        mFileData = nullptr;
    }
}

bool CImageLoader::IsInFileData(const unsigned char* pointer) const
{
    if (mFileData == nullptr || pointer == nullptr || !mFileData->IsLoaded())
    {
        return false;
    }
    const unsigned char* begin = mFileData->GetData();
    // The end is exclusive: a pointer just past the last byte is not part of the file.
    return pointer >= begin && pointer < begin + mFileData->GetSize();
}

void CImageLoader::FreeBuffer(unsigned char* buffer, const unsigned char* keep) const
{
    if (buffer != nullptr && buffer != keep && !IsInFileData(buffer))
    {
        zvFree(buffer);
    }
}
