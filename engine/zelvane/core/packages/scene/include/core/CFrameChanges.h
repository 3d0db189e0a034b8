#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Where a frame differs from the frame drawn before it. A frame is noted as the list of its draws
// and clears in order, each as a fingerprint of everything it hands to GL (state, uniforms,
// textures, vertices, indices, viewport) and the rectangle of frame buffer pixels it can touch.
// Every pixel outside the rectangles of the notes that differ (compared place by place) is met by
// the same draws in the same order in both frames, so it keeps its value: only the changed area
// needs drawing again, and a frame with no differing note needs no drawing at all.
class CFrameChanges
{
public:
    // Frame buffer pixels from (left, bottom) up to (right, top), exclusive; empty when right <= left
    // or top <= bottom. A note whose reach is not known (it may touch any pixel) has whole set.
    struct SRect
    {
        int left = 0;
        int bottom = 0;
        int right = 0;
        int top = 0;
        bool whole = false;

        bool IsEmpty() const { return !whole && (right <= left || top <= bottom); }
        static SRect Whole()
        {
            SRect rect;
            rect.whole = true;
            return rect;
        }
        // The smallest rectangle holding both.
        void Join(const SRect& other);
    };

    struct SNote
    {
        std::uint64_t fingerprint = 0;
        SRect rect;
    };

    // Starts noting a frame.
    void Begin();
    void Add(std::uint64_t fingerprint, const SRect& rect) { mNotes.push_back({fingerprint, rect}); }
    // Compares the frame noted since Begin with the frame before (which it then replaces) and
    // returns the area to draw again: the whole frame buffer when there was no frame before or
    // forget is set (the pixels may hold something else than the frame before), empty when nothing
    // differs.
    SRect End(bool forget);
    // The next frame is drawn whole.
    void Forget() { mHaveLast = false; }

    int GetNoteCount() const { return static_cast<int>(mNotes.size()); }

private:
    std::vector<SNote> mNotes;
    std::vector<SNote> mLast;
    bool mHaveLast = false;
};

// FNV-1a over the bytes given, for the fingerprints of the notes.
class CFingerprint
{
public:
    void Put(const void* data, std::size_t size)
    {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
        {
            mHash = (mHash ^ bytes[i]) * 0x100000001B3ull;
        }
    }
    template <typename T> void PutValue(const T& value) { Put(&value, sizeof(value)); }
    std::uint64_t Get() const { return mHash; }

private:
    std::uint64_t mHash = 0xCBF29CE484222325ull;
};
