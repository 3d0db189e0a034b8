#pragma once

// A byte buffer with its size; when it owns the bytes (allocated with array new) it frees them
// in Set, Release and the destructor.
class CData
{
public:
    CData() = default;
    CData(unsigned char* bytes, unsigned int size, bool owns);
    ~CData();

    CData(const CData&) = delete;
    CData& operator=(const CData&) = delete;

    // Takes the new bytes, freeing the old ones first when they were owned.
    void Set(unsigned char* bytes, unsigned int size, bool owns);
    // Frees owned bytes; pointer and size become 0.
    void Release();

    unsigned char* GetData() const { return mData; }
    unsigned int GetSize() const { return mSize; }
    bool OwnsData() const { return mOwns; }

private:
    unsigned char* mData = nullptr;
    unsigned int mSize = 0;
    bool mOwns = false;
};
