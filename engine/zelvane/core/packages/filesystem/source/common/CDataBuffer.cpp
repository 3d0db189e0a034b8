#include "core/CDataBuffer.h"

#include "core/ZvStdLib.h"

CDataBuffer::CDataBuffer(const void* data, int size)
    : mData(static_cast<const unsigned char*>(data)), mSize(data != nullptr && size > 0 ? size : 0)
{
}

bool CDataBuffer::Seek(int offset)
{
    // Compare against what lies on each side of the position, so no sum can overflow.
    if (offset > mSize - mPosition || offset < -mPosition)
    {
        return false;
    }
    mPosition += offset;
    return true;
}

int CDataBuffer::Read(void* out, int n)
{
    if (n < 0 || n > mSize - mPosition || (out == nullptr && n != 0))
    {
        return 0;
    }
    zvMemCpy(out, mData + mPosition, static_cast<unsigned long>(n));
    mPosition += n;
    return n;
}
