#include "core/CFrameChanges.h"

#include <algorithm>
#include <cmath>

namespace
{
using SRect = CFrameChanges::SRect;

// More candidate rectangles than this in one frame are taken as one around them all: so many
// changes cover much of the frame anyway, and joining stays cheap.
constexpr std::size_t kMaxCandidates = 64;
// Two rectangles are drawn as one when that draws at most this many pixels more than drawing
// them apart, and no more than they hold: a part of its own costs every draw over it once more.
constexpr long long kJoinSlack = 4096;

long long Area(const SRect& rect)
{
    return static_cast<long long>(rect.right - rect.left) * static_cast<long long>(rect.top - rect.bottom);
}

bool Overlap(const SRect& a, const SRect& b)
{
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

bool Touch(const SRect& a, const SRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
}

// The pixels drawing a and b as one rectangle costs more than drawing them apart.
long long JoinCost(const SRect& a, const SRect& b)
{
    SRect joined = a;
    joined.Join(b);
    return Area(joined) - Area(a) - Area(b);
}
} // namespace

void CFrameChanges::SRect::Join(const SRect& other)
{
    if (whole || other.IsEmpty())
    {
        return;
    }
    if (other.whole || IsEmpty())
    {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    bottom = std::min(bottom, other.bottom);
    right = std::max(right, other.right);
    top = std::max(top, other.top);
}

CFrameChanges::SRect CFrameChanges::SRect::Around(float minX, float minY, float maxX, float maxY, const SRect& bound)
{
    // Far outside the bound a float does not fit an int; the bound limits it anyway.
    constexpr float kLimit = 1.0e8f;
    constexpr int kMargin = 2;
    SRect rect;
    rect.left = std::max(static_cast<int>(std::floor(std::clamp(minX, -kLimit, kLimit))) - kMargin, bound.left);
    rect.bottom =
        std::max(static_cast<int>(std::floor(std::clamp(minY, -kLimit, kLimit))) - kMargin, bound.bottom);
    rect.right = std::min(static_cast<int>(std::ceil(std::clamp(maxX, -kLimit, kLimit))) + kMargin, bound.right);
    rect.top = std::min(static_cast<int>(std::ceil(std::clamp(maxY, -kLimit, kLimit))) + kMargin, bound.top);
    return rect.IsEmpty() ? SRect() : rect;
}

bool CFrameChanges::SRect::operator==(const SRect& other) const
{
    return whole == other.whole && left == other.left && bottom == other.bottom && right == other.right &&
           top == other.top;
}

void CFrameChanges::Begin()
{
    mNotes.clear();
    mVertices.clear();
    mCorners.clear();
}

bool CFrameChanges::AddTriangles(std::uint64_t layout, const SRect& bound, const SVertex* vertices,
                                 std::size_t vertexCount, const unsigned short* corners, std::size_t cornerCount)
{
    const std::size_t count = corners != nullptr ? cornerCount : vertexCount;
    if (count == 0 || count % 3 != 0 || bound.whole || bound.IsEmpty())
    {
        return false;
    }
    if (corners != nullptr && std::any_of(corners, corners + cornerCount,
                                          [vertexCount](unsigned short c) { return c >= vertexCount; }))
    {
        return false;
    }
    SEntry note;
    note.triangles = true;
    note.layout = layout;
    note.bound = bound;
    note.firstVertex = mVertices.size();
    note.vertexCount = vertexCount;
    note.firstIndex = mCorners.size();
    note.indexCount = corners != nullptr ? cornerCount : 0;
    CFingerprint print;
    print.PutValue(layout);
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    for (std::size_t v = 0; v < vertexCount; ++v)
    {
        const SVertex& vertex = vertices[v];
        print.PutValue(vertex.fingerprint);
        print.PutValue(vertex.x);
        print.PutValue(vertex.y);
        minX = v == 0 ? vertex.x : std::min(minX, vertex.x);
        minY = v == 0 ? vertex.y : std::min(minY, vertex.y);
        maxX = v == 0 ? vertex.x : std::max(maxX, vertex.x);
        maxY = v == 0 ? vertex.y : std::max(maxY, vertex.y);
    }
    note.note.fingerprint = print.Get();
    note.note.rect = SRect::Around(minX, minY, maxX, maxY, bound);
    mVertices.insert(mVertices.end(), vertices, vertices + vertexCount);
    if (corners != nullptr)
    {
        mCorners.insert(mCorners.end(), corners, corners + cornerCount);
    }
    mNotes.push_back(note);
    return true;
}

void CFrameChanges::AddPart(const SRect& rect)
{
    if (rect.whole)
    {
        mWhole = true;
    }
    else if (!rect.IsEmpty())
    {
        mParts.push_back(rect);
    }
}

void CFrameChanges::AddTriangleParts(const SEntry& now, const SEntry& before, bool all)
{
    // The triangles that use a changed vertex (all: every triangle of now), where they were and
    // where they are; triangles next to each other (the two of a sprite) go into one rectangle.
    const SVertex* vertices = mVertices.data() + now.firstVertex;
    const SVertex* lastVertices = all ? vertices : mLastVertices.data() + before.firstVertex;
    const unsigned short* corners = now.indexCount > 0 ? mCorners.data() + now.firstIndex : nullptr;
    const unsigned short* lastCorners =
        all ? corners : (before.indexCount > 0 ? mLastCorners.data() + before.firstIndex : nullptr);
    const std::size_t count = corners != nullptr ? now.indexCount : now.vertexCount;
    SRect run;
    for (std::size_t t = 0; t + 3 <= count; t += 3)
    {
        bool changed = all;
        float minX = 0.0f;
        float minY = 0.0f;
        float maxX = 0.0f;
        float maxY = 0.0f;
        for (std::size_t k = 0; k < 3; ++k)
        {
            const std::size_t a = corners != nullptr ? corners[t + k] : t + k;
            const std::size_t b = lastCorners != nullptr ? lastCorners[t + k] : t + k;
            const SVertex& v = vertices[a];
            const SVertex& w = lastVertices[b];
            changed = changed || a != b || v.fingerprint != w.fingerprint || v.x != w.x || v.y != w.y;
            minX = k == 0 ? std::min(v.x, w.x) : std::min({minX, v.x, w.x});
            minY = k == 0 ? std::min(v.y, w.y) : std::min({minY, v.y, w.y});
            maxX = k == 0 ? std::max(v.x, w.x) : std::max({maxX, v.x, w.x});
            maxY = k == 0 ? std::max(v.y, w.y) : std::max({maxY, v.y, w.y});
        }
        if (!changed)
        {
            continue;
        }
        const SRect rect = SRect::Around(minX, minY, maxX, maxY, now.bound);
        if (rect.IsEmpty())
        {
            continue;
        }
        if (!run.IsEmpty() && !Touch(run, rect))
        {
            AddPart(run);
            run = SRect();
        }
        run.Join(rect);
    }
    AddPart(run);
}

void CFrameChanges::AddChanged(const SEntry& now, const SEntry& before, bool hasBefore)
{
    const bool same = hasBefore && now.triangles && before.triangles && now.layout == before.layout &&
                      now.vertexCount == before.vertexCount && now.indexCount == before.indexCount &&
                      now.bound == before.bound;
    if (same)
    {
        AddTriangleParts(now, before, false);
        return;
    }
    // Everything either draws changed: a triangle list counts where its triangles lie.
    if (now.triangles)
    {
        AddTriangleParts(now, now, true);
    }
    else
    {
        AddPart(now.note.rect);
    }
    if (hasBefore)
    {
        AddLastReach(before);
    }
}

void CFrameChanges::AddLastReach(const SEntry& before)
{
    if (!before.triangles)
    {
        AddPart(before.note.rect);
        return;
    }
    // The triangle lists of the frame before, looked at as the current ones.
    mVertices.swap(mLastVertices);
    mCorners.swap(mLastCorners);
    AddTriangleParts(before, before, true);
    mVertices.swap(mLastVertices);
    mCorners.swap(mLastCorners);
}

void CFrameChanges::JoinParts()
{
    std::vector<SRect>& parts = mParts;
    // Joined until no two overlap (a pixel in two parts would be drawn twice) and no two lie so
    // near that one rectangle around both costs little more; then the cheapest pairs are joined
    // until few are left, and those joins may bring overlaps again.
    for (;;)
    {
        bool joined = false;
        for (std::size_t i = 0; i < parts.size(); ++i)
        {
            for (std::size_t j = i + 1; j < parts.size(); ++j)
            {
                if (Overlap(parts[i], parts[j]) ||
                    JoinCost(parts[i], parts[j]) <= std::min(kJoinSlack, Area(parts[i]) + Area(parts[j])))
                {
                    parts[i].Join(parts[j]);
                    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    j = i; // parts[i] grew: it is compared with every other again
                }
            }
        }
        if (parts.size() > kMaxParts)
        {
            std::size_t bestI = 0;
            std::size_t bestJ = 1;
            long long best = JoinCost(parts[0], parts[1]);
            for (std::size_t i = 0; i < parts.size(); ++i)
            {
                for (std::size_t j = i + 1; j < parts.size(); ++j)
                {
                    const long long cost = JoinCost(parts[i], parts[j]);
                    if (cost < best)
                    {
                        best = cost;
                        bestI = i;
                        bestJ = j;
                    }
                }
            }
            parts[bestI].Join(parts[bestJ]);
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(bestJ));
            joined = true;
        }
        if (!joined)
        {
            return;
        }
    }
}

CFrameChanges::SRect CFrameChanges::End(bool forget)
{
    mParts.clear();
    mWhole = forget || !mHaveLast;
    if (!mWhole)
    {
        const std::size_t common = std::min(mNotes.size(), mLast.size());
        for (std::size_t i = 0; i < common && !mWhole; ++i)
        {
            const SEntry& now = mNotes[i];
            const SEntry& before = mLast[i];
            if (now.note.fingerprint != before.note.fingerprint || !(now.note.rect == before.note.rect))
            {
                AddChanged(now, before, true);
            }
        }
        // What one frame draws past the end of the other's list.
        for (std::size_t i = common; i < mNotes.size() && !mWhole; ++i)
        {
            AddChanged(mNotes[i], SEntry(), false);
        }
        for (std::size_t i = common; i < mLast.size() && !mWhole; ++i)
        {
            AddLastReach(mLast[i]);
        }
    }
    mLast.swap(mNotes);
    mLastVertices.swap(mVertices);
    mLastCorners.swap(mCorners);
    mNotes.clear();
    mVertices.clear();
    mCorners.clear();
    mHaveLast = true;
    if (mWhole)
    {
        mParts.clear();
        return SRect::Whole();
    }
    SRect changed;
    if (mParts.size() > kMaxCandidates)
    {
        for (const SRect& part : mParts)
        {
            changed.Join(part);
        }
        mParts.assign(1, changed);
        return changed;
    }
    JoinParts();
    for (const SRect& part : mParts)
    {
        changed.Join(part);
    }
    return changed;
}
