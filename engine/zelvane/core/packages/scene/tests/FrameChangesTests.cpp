#include "core/CFrameChanges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace
{
using SRect = CFrameChanges::SRect;

SRect Box(int left, int bottom, int right, int top)
{
    SRect rect;
    rect.left = left;
    rect.bottom = bottom;
    rect.right = right;
    rect.top = top;
    return rect;
}
} // namespace

// The area found between two frames, each a list of (fingerprint, rectangle) notes.
TEST(FrameChanges, TheChangedAreaHoldsEveryNoteThatDiffersInBothFrames)
{
    struct SCase
    {
        const char* what;
        std::vector<CFrameChanges::SNote> before;
        std::vector<CFrameChanges::SNote> now;
        SRect expected;
    };
    const SRect empty;
    const std::vector<SCase> cases = {
        {"the same notes",
         {{1, Box(0, 0, 10, 10)}, {2, SRect::Whole()}},
         {{1, Box(0, 0, 10, 10)}, {2, SRect::Whole()}},
         empty},
        {"a note moved",
         {{1, Box(0, 0, 10, 10)}, {2, Box(50, 50, 60, 60)}},
         {{1, Box(0, 0, 10, 10)}, {2, Box(70, 50, 80, 60)}},
         Box(50, 50, 80, 60)},
        {"a note drew something else in place",
         {{1, Box(0, 0, 10, 10)}, {2, Box(20, 20, 30, 30)}},
         {{1, Box(0, 0, 10, 10)}, {3, Box(20, 20, 30, 30)}},
         Box(20, 20, 30, 30)},
        {"a note came and one went",
         {{1, Box(0, 0, 10, 10)}},
         {{2, Box(5, 5, 8, 8)}, {1, Box(0, 0, 10, 10)}},
         Box(0, 0, 10, 10)},
        {"a note at the end came",
         {{1, Box(0, 0, 10, 10)}},
         {{1, Box(0, 0, 10, 10)}, {2, Box(40, 40, 45, 45)}},
         Box(40, 40, 45, 45)},
        {"a note at the end went",
         {{1, Box(0, 0, 10, 10)}, {2, Box(40, 40, 45, 45)}},
         {{1, Box(0, 0, 10, 10)}},
         Box(40, 40, 45, 45)},
        {"an off-screen note changed",
         {{1, Box(0, 0, 10, 10)}, {2, empty}},
         {{1, Box(0, 0, 10, 10)}, {3, empty}},
         empty},
        {"a note of unknown reach changed",
         {{1, Box(0, 0, 10, 10)}, {2, SRect::Whole()}},
         {{1, Box(0, 0, 10, 10)}, {3, SRect::Whole()}},
         SRect::Whole()},
    };
    for (const SCase& c : cases)
    {
        CFrameChanges changes;
        changes.Begin();
        for (const auto& note : c.before)
        {
            changes.Add(note.fingerprint, note.rect);
        }
        EXPECT_TRUE(changes.End(false).whole) << c.what << ": the first frame is drawn whole";
        changes.Begin();
        for (const auto& note : c.now)
        {
            changes.Add(note.fingerprint, note.rect);
        }
        const SRect got = changes.End(false);
        EXPECT_EQ(got.whole, c.expected.whole) << c.what;
        EXPECT_EQ(got.IsEmpty(), c.expected.IsEmpty()) << c.what;
        if (!got.whole && !got.IsEmpty())
        {
            EXPECT_EQ(got.left, c.expected.left) << c.what;
            EXPECT_EQ(got.bottom, c.expected.bottom) << c.what;
            EXPECT_EQ(got.right, c.expected.right) << c.what;
            EXPECT_EQ(got.top, c.expected.top) << c.what;
        }
        // A frame buffer that may hold something else is drawn whole even when nothing changed.
        changes.Begin();
        for (const auto& note : c.now)
        {
            changes.Add(note.fingerprint, note.rect);
        }
        EXPECT_TRUE(changes.End(true).whole) << c.what;
    }
}

namespace
{
using SVertex = CFrameChanges::SVertex;

// A sprite batch: one quad (two triangles) for each corner given, 10 pixels wide, with the
// fingerprint of its vertices.
struct SBatch
{
    std::vector<SVertex> vertices;
    std::vector<unsigned short> corners;

    SBatch& Quad(float x, float y, std::uint64_t print = 1)
    {
        const auto first = static_cast<unsigned short>(vertices.size());
        for (const auto& [dx, dy] : {std::pair{0.0f, 0.0f}, {10.0f, 0.0f}, {0.0f, 10.0f}, {10.0f, 10.0f}})
        {
            vertices.push_back({print, x + dx, y + dy});
        }
        for (const int k : {0, 1, 2, 2, 1, 3})
        {
            corners.push_back(static_cast<unsigned short>(first + k));
        }
        return *this;
    }
};

const SRect kBound = Box(0, 0, 1000, 1000);

// The parts after a first frame of before and a second of now, each one batch and a note of its own.
std::vector<SRect> PartsBetween(const SBatch& before, const SBatch& now, std::uint64_t layoutBefore = 7,
                                std::uint64_t layoutNow = 7)
{
    CFrameChanges changes;
    for (const auto& [batch, layout] : {std::pair{&before, layoutBefore}, std::pair{&now, layoutNow}})
    {
        changes.Begin();
        changes.Add(5, Box(0, 0, 1000, 1000));
        EXPECT_TRUE(changes.AddTriangles(layout, kBound, batch->vertices.data(), batch->vertices.size(),
                                         batch->corners.data(), batch->corners.size()));
        changes.End(false);
    }
    return changes.GetParts();
}

bool Covers(const std::vector<SRect>& parts, const SRect& area)
{
    // Every pixel of area lies in a part.
    for (int y = area.bottom; y < area.top; ++y)
    {
        for (int x = area.left; x < area.right; ++x)
        {
            const bool in = std::any_of(parts.begin(), parts.end(), [x, y](const SRect& p)
                                        { return x >= p.left && x < p.right && y >= p.bottom && y < p.top; });
            if (!in)
            {
                return false;
            }
        }
    }
    return true;
}

bool Disjoint(const std::vector<SRect>& parts)
{
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        for (std::size_t j = i + 1; j < parts.size(); ++j)
        {
            const SRect& a = parts[i];
            const SRect& b = parts[j];
            if (a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top)
            {
                return false;
            }
        }
    }
    return true;
}
} // namespace

// In a batch noted vertex by vertex only the triangles of changed vertices count, where they were
// and where they are; far apart they make parts of their own.
TEST(FrameChanges, ABatchChangesOnlyWhereItsChangedSpritesLie)
{
    SBatch still;
    still.Quad(100, 100).Quad(400, 100).Quad(700, 700);
    EXPECT_TRUE(PartsBetween(still, still).empty());

    // The middle sprite changes colour: its own pixels (with the margin) only.
    SBatch recoloured;
    recoloured.Quad(100, 100).Quad(400, 100, 2).Quad(700, 700);
    std::vector<SRect> parts = PartsBetween(still, recoloured);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0], Box(398, 98, 412, 112));

    // The first moves right by 30 pixels and the last changes: the first's old and new place in one
    // part, the last in another; the middle sprite lies in none.
    SBatch moved;
    moved.Quad(130, 100).Quad(400, 100).Quad(700, 700, 3);
    parts = PartsBetween(still, moved);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_TRUE(Disjoint(parts));
    EXPECT_TRUE(Covers(parts, Box(100, 100, 140, 110)));
    EXPECT_TRUE(Covers(parts, Box(700, 700, 710, 710)));
    EXPECT_FALSE(Covers(parts, Box(400, 100, 410, 110)));

    // Another layout (a sprite more): every triangle of both frames, still apart.
    SBatch grown = still;
    grown.Quad(100, 700);
    parts = PartsBetween(still, grown, 7, 8);
    EXPECT_TRUE(Disjoint(parts));
    for (const SRect& sprite : {Box(100, 100, 110, 110), Box(400, 100, 410, 110), Box(700, 700, 710, 710),
                                Box(100, 700, 110, 710)})
    {
        EXPECT_TRUE(Covers(parts, sprite));
    }
    EXPECT_FALSE(Covers(parts, Box(200, 400, 210, 410)));
}

// However the changes lie, the parts are few, disjoint and hold every changed pixel.
TEST(FrameChanges, PartsAreFewDisjointAndHoldEveryChange)
{
    struct SCase
    {
        const char* what;
        std::vector<std::pair<float, float>> changed;
    };
    const std::vector<SCase> cases = {
        {"overlapping sprites", {{100, 100}, {105, 105}, {108, 96}}},
        {"sprites next to each other", {{100, 100}, {112, 100}, {124, 100}}},
        {"a row of far sprites, more than parts may be", {}},
        {"a chain whose joins overlap others", {{100, 100}, {300, 300}, {110, 290}, {290, 110}, {200, 200}}},
    };
    for (SCase c : cases)
    {
        if (c.changed.empty())
        {
            for (int k = 0; k < 20; ++k)
            {
                c.changed.emplace_back(40.0f * static_cast<float>(k), 50.0f * static_cast<float>(k % 7));
            }
        }
        SBatch before;
        SBatch now;
        for (const auto& [x, y] : c.changed)
        {
            before.Quad(x, y, 1);
            now.Quad(x, y, 2);
        }
        const std::vector<SRect> parts = PartsBetween(before, now);
        EXPECT_LE(parts.size(), CFrameChanges::kMaxParts) << c.what;
        EXPECT_TRUE(Disjoint(parts)) << c.what;
        for (const auto& [x, y] : c.changed)
        {
            EXPECT_TRUE(Covers(parts, Box(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x) + 10,
                                          static_cast<int>(y) + 10)))
                << c.what << " at " << x << ", " << y;
        }
    }
}

// A corner naming no vertex, or a count that makes no triangles, is refused and notes nothing.
TEST(FrameChanges, TriangleListsThatNameNoVertexAreRefused)
{
    SBatch batch;
    batch.Quad(0, 0);
    CFrameChanges changes;
    changes.Begin();
    batch.corners[4] = 4;
    EXPECT_FALSE(changes.AddTriangles(1, kBound, batch.vertices.data(), batch.vertices.size(), batch.corners.data(),
                                      batch.corners.size()));
    EXPECT_FALSE(changes.AddTriangles(1, kBound, batch.vertices.data(), batch.vertices.size(), batch.corners.data(),
                                      5));
    EXPECT_FALSE(changes.AddTriangles(1, kBound, batch.vertices.data(), 4, nullptr, 0));
    EXPECT_FALSE(changes.AddTriangles(1, SRect::Whole(), batch.vertices.data(), 3, nullptr, 0));
    EXPECT_EQ(changes.GetNoteCount(), 0);
    EXPECT_TRUE(changes.AddTriangles(1, kBound, batch.vertices.data(), 3, nullptr, 0));
    EXPECT_EQ(changes.GetNoteCount(), 1);
}
