#pragma once

namespace Tcp
{
// An owned byte buffer: the body of an HTTP request.
class CPacket
{
public:
    CPacket() = default;
    CPacket(const void* bytes, unsigned int length) { AppendData(bytes, length); }
    CPacket(const CPacket& other) { AppendData(other.mData, other.mLength); }
    CPacket& operator=(const CPacket& other);
    ~CPacket() { delete[] mData; }

    // Appends n bytes; the buffer is reallocated to exactly the new length. Nothing happens for
    // n = 0 or null bytes.
    void AppendData(const void* bytes, unsigned int n);

    const unsigned char* GetData() const { return mData; }
    unsigned int GetLength() const { return mLength; }

private:
    unsigned char* mData = nullptr;
    unsigned int mLength = 0;
};
} // namespace Tcp
