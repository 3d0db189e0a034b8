/*
 * Turns a table index or a set of eight flags into textures on the render objects of a cell's
 * edge. GetEdgeSlices fills a SliceSet from the table, and SetupEdge applies such a set: it hides
 * the old slices, lets GetSliceCodes work out a code for each one and shows those whose code is
 * above zero. The order n, s, e, w, ne, nw, se, sw ties the table columns, the code array and
 * kEdgeObjectNames together, so it has to change in all three at once.
 */
#include "entities/cell/component/CellEdgeConfigurator.h"

#include "Render/Renderable.h"

#include <cstdio>

namespace
{
using SliceSet = Game::Messages::GameBoard::SetupEdge;


// n, s, e, w, ne, nw, se, sw; 1 = drawn.
constexpr unsigned char EDGE_CONFIGS[CellEdgeConfigurator::kEdgeConfigCount][8] = {
    {1, 1, 1, 1, 1, 1, 1, 1}, {0, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 0, 1, 1, 1, 1, 1}, {1, 0, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 0, 1, 1, 1, 1}, {0, 1, 0, 1, 1, 1, 1, 1}, {1, 0, 0, 1, 1, 1, 1, 1}, {1, 0, 1, 0, 1, 1, 1, 1},
    {0, 1, 1, 0, 1, 1, 1, 1}, {0, 1, 0, 1, 0, 1, 1, 1}, {1, 0, 0, 1, 1, 1, 0, 1}, {1, 0, 1, 0, 1, 1, 1, 0},
    {0, 1, 1, 0, 1, 0, 1, 1}, {0, 0, 1, 1, 1, 1, 1, 1}, {1, 1, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 1, 1, 1, 1, 1},
    {1, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 1, 0, 1, 1, 1, 1}, {0, 1, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 1, 0, 1, 1, 1},
    {1, 0, 0, 0, 1, 1, 0, 1}, {0, 0, 1, 0, 1, 1, 1, 0}, {0, 1, 0, 0, 1, 0, 1, 1}, {0, 0, 0, 1, 1, 1, 0, 1},
    {1, 0, 0, 0, 1, 1, 1, 0}, {0, 0, 1, 0, 1, 0, 1, 1}, {0, 1, 0, 0, 0, 1, 1, 1}, {0, 0, 0, 1, 0, 1, 0, 1},
    {1, 0, 0, 0, 1, 1, 0, 0}, {0, 0, 1, 0, 1, 0, 1, 0}, {0, 1, 0, 0, 0, 0, 1, 1}, {0, 0, 0, 0, 1, 1, 1, 1},
    {0, 0, 0, 0, 0, 1, 1, 1}, {0, 0, 0, 0, 1, 1, 0, 1}, {0, 0, 0, 0, 1, 1, 1, 0}, {0, 0, 0, 0, 1, 0, 1, 1},
    {0, 0, 0, 0, 0, 1, 0, 1}, {0, 0, 0, 0, 1, 1, 0, 0}, {0, 0, 0, 0, 1, 0, 1, 0}, {0, 0, 0, 0, 0, 0, 1, 1},
    {0, 0, 0, 0, 0, 1, 1, 0}, {0, 0, 0, 0, 1, 0, 0, 1}, {0, 0, 0, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 1, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0},
};
} // namespace

namespace CellEdgeConfigurator
{
void GetEdgeSlices(int index, SliceSet& slices)
{
    // An index outside the table leaves slices as the caller passed it in, so the caller's initial
    // values stand.
    if (index < 0 || index >= kEdgeConfigCount)
    {
        return;
    }
    const unsigned char* row = EDGE_CONFIGS[index];
    slices.n = row[0] != 0;
    slices.s = row[1] != 0;
    slices.e = row[2] != 0;
    slices.w = row[3] != 0;
    slices.ne = row[4] != 0;
    slices.nw = row[5] != 0;
    slices.se = row[6] != 0;
    slices.sw = row[7] != 0;
}

// The sides carry 1, 2, 4 and 8. A corner adds the values of the two sides that touch it to its
// own base, so its texture depends on which of them are drawn: ne with both n and e gives 16 + 1 +
// 4 = 21, ne alone gives 16. A slice that is not drawn gets 0.
void GetSliceCodes(const SliceSet& slices, int (&codes)[8])
{
    const int n = slices.n ? 1 : 0;
    const int s = slices.s ? 2 : 0;
    const int e = slices.e ? 4 : 0;
    const int w = slices.w ? 8 : 0;
    codes[0] = n;
    codes[1] = s;
    codes[2] = e;
    codes[3] = w;
    codes[4] = slices.ne ? 16 + n + e : 0;
    codes[5] = slices.nw ? 32 + w + n : 0;
    codes[6] = slices.se ? 64 + e + s : 0;
    codes[7] = slices.sw ? 128 + w + s : 0;
}

Engine::Common::String GetSliceTexture(int code)
{
    char name[128];
    // Three digits with leading zeros: code 21 asks for edge_021.png.
    std::snprintf(name, sizeof(name), "tex/ingame/edge_%03d.png", code);
    return Engine::Common::String(name);
}

void HideAllEdges(Engine::Framework::IRenderable& renderable)
{
    for (const char* name : kEdgeObjectNames)
    {
        if (const auto object = renderable.GetRenderObject(Engine::Common::StringId(name)).lock())
        {
            object->SetVisible(false);
        }
    }
}

void SetupEdge(const SliceSet& slices, Engine::Framework::IRenderable& renderable)
{
    if (!renderable.IsAlive())
    {
        return;
    }
    // The loop below skips slices with code 0, so one left over from an earlier setup would stay
    // visible without this.
    HideAllEdges(renderable);
    int codes[8] = {};
    GetSliceCodes(slices, codes);
    for (int slice = 0; slice < 8; ++slice)
    {
        if (codes[slice] <= 0)
        {
            continue;
        }
        // A renderable that left the slice out until needed loads it now.
        const Engine::Common::StringId name(kEdgeObjectNames[slice]);
        renderable.LoadDeferredObject(name);
        if (const auto object = renderable.GetRenderObject(name).lock())
        {
            object->SetTexture(GetSliceTexture(codes[slice]));
            object->SetVisible(true);
        }
    }
}
} // namespace CellEdgeConfigurator
