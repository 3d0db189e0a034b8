#pragma once

// A read cursor over bytes it does not own, for binary readers of a loaded buffer. Reads never
// pass the end: a read that does not fit reads nothing.
class CDataBuffer
{
public:
    CDataBuffer(const void* data, int size);

    // Moves the position by offset (relative); false, position unchanged, when the result would
    // lie before the start or past the end.
    bool Seek(int offset);

    // Copies n bytes to out and advances; returns n, or 0 (nothing read) when fewer than n remain
    // or n is negative.
    int Read(void* out, int n);

    const unsigned char* GetData() const { return mData; }
    int GetSize() const { return mSize; }
    int GetPosition() const { return mPosition; }
    int GetRemaining() const { return mSize - mPosition; }

private:
    const unsigned char* mData;
    int mSize;
    int mPosition = 0;
};
