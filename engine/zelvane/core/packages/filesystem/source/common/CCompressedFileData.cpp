#include "core/CCompressedFileData.h"

#include "core/CCompressedDataUtil.h"
#include "core/CFileData.h"

CCompressedFileData::CCompressedFileData(const char* path, bool unused)
{
    // The packed bytes are only needed while inflating; the mapping goes with this scope.
    CFileData packed(path, unused, true);
    if (packed.GetSize() == 0)
    {
        return;
    }
    unsigned int size = 0;
    unsigned char* bytes = CCompressedDataUtil::UncompressData(packed.GetData(), packed.GetSize(), size);
    if (bytes == nullptr || size == 0)
    {
        delete[] bytes; // an empty result counts as no data
        return;
    }
    mData = bytes;
    mSize = size;
    mOwns = true;
}

CCompressedFileData::~CCompressedFileData()
{
    Release();
}

void CCompressedFileData::Release()
{
    if (mOwns)
    {
        delete[] mData;
    }
    mData = nullptr;
    mSize = 0;
    mOwns = false;
}
