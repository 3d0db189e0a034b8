/*
 * Holds a byte buffer and deletes it only when it is flagged as owned.
 */
#include "core/CData.h"

CData::CData(unsigned char* bytes, unsigned int size, bool owns) : mData(bytes), mSize(size), mOwns(owns) {}

CData::~CData()
{
    Release();
}

void CData::Set(unsigned char* bytes, unsigned int size, bool owns)
{
    // Setting the same pointer again must not free it; only size and ownership change.
    if (bytes != mData)
    {
        Release();
    }
    mData = bytes;
    mSize = size;
    mOwns = owns;
}

void CData::Release()
{
    if (mOwns)
    {
        delete[] mData;
    }
    mData = nullptr;
    mSize = 0;
    mOwns = false;
}
