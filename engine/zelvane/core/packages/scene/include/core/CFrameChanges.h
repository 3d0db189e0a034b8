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
//
// A draw of a triangle list can be noted vertex by vertex. When such a draw differs from the one
// before only in some vertices (a batch of sprites in which one sprite pulses), only the triangles
// that use a changed vertex, where they were and where they are, count as changed: every other
// pixel of the draw meets the same triangles with the same values.
//
// The changed area is handed out as a few disjoint rectangles: each is drawn apart (a draw over two
// of them meets every pixel once), so small changes far from each other cost only their own pixels.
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
        // The pixels a shape with these frame buffer coordinates can touch (with a margin for the
        // rasterizer's rounding), inside bound, which is neither whole nor empty.
        static SRect Around(float minX, float minY, float maxX, float maxY, const SRect& bound);
        bool operator==(const SRect& other) const;
    };

    // One vertex of a draw noted vertex by vertex: a fingerprint of every value the draw reads for
    // it and its place in the frame buffer.
    struct SVertex
    {
        std::uint64_t fingerprint = 0;
        float x = 0.0f;
        float y = 0.0f;
    };

    struct SNote
    {
        std::uint64_t fingerprint = 0;
        SRect rect;
    };

    // Starts noting a frame.
    void Begin();
    void Add(std::uint64_t fingerprint, const SRect& rect)
    {
        SEntry entry;
        entry.note = {fingerprint, rect};
        mNotes.push_back(entry);
    }
    // Notes a draw of a triangle list: layout is the fingerprint of everything it hands to GL but
    // its vertices' values (it holds the vertex count and the triangle corners), bound the pixels
    // it may touch at all (viewport and scissor: neither whole nor empty), the vertices and the
    // triangles' corners as vertex numbers, three a triangle (null: the vertices in order). Returns
    // false, noting nothing, when a corner names no vertex or the counts make no triangles.
    bool AddTriangles(std::uint64_t layout, const SRect& bound, const SVertex* vertices, std::size_t vertexCount,
                      const unsigned short* corners, std::size_t cornerCount);
    // Compares the frame noted since Begin with the frame before (which it then replaces) and
    // returns the area to draw again, as one rectangle around all of it: the whole frame buffer
    // when there was no frame before or forget is set (the pixels may hold something else than the
    // frame before), empty when nothing differs.
    SRect End(bool forget);
    // After an End whose area was neither whole nor empty: disjoint rectangles inside it that hold
    // every changed pixel, at most kMaxParts.
    const std::vector<SRect>& GetParts() const { return mParts; }
    // After an End: the pixels the frame's note number index can touch (whole when there is no such
    // note), for the draws that follow the check in the same order.
    SRect GetReach(std::size_t index) const
    {
        return index < mLast.size() ? mLast[index].note.rect : SRect::Whole();
    }
    // The next frame is drawn whole.
    void Forget() { mHaveLast = false; }

    int GetNoteCount() const { return static_cast<int>(mNotes.size()); }

    static constexpr std::size_t kMaxParts = 8;

private:
    // A note, and for one noted vertex by vertex (see AddTriangles) the fingerprint of all but the
    // vertices' values, the pixels any of its triangles may touch, and where its vertices and
    // triangle corners lie in the frame's lists.
    struct SEntry
    {
        SNote note;
        bool triangles = false;
        std::uint64_t layout = 0;
        SRect bound;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };

    // Adds the changed pixels of a note that differs from the note before it in the same place
    // (hasBefore), or that has no note before it.
    void AddChanged(const SEntry& now, const SEntry& before, bool hasBefore);
    // Adds the pixels of a note of the frame before.
    void AddLastReach(const SEntry& before);
    // Adds the triangles of a triangle list that differ from those of before (all: every one).
    void AddTriangleParts(const SEntry& now, const SEntry& before, bool all);
    void AddPart(const SRect& rect);
    // Joins mParts until they are disjoint and few (see the source).
    void JoinParts();

    std::vector<SEntry> mNotes;
    std::vector<SEntry> mLast;
    std::vector<SVertex> mVertices;
    std::vector<SVertex> mLastVertices;
    std::vector<unsigned short> mCorners;
    std::vector<unsigned short> mLastCorners;
    std::vector<SRect> mParts;
    bool mWhole = false;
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
