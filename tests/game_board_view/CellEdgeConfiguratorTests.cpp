/*
 * Checks the path from an edge index to the pictures of a cell's border. GetEdgeSlices turns an
 * index into flags in a SetupEdge, GetSliceCodes turns the flags into eight numbers, and
 * GetSliceTexture turns one number into a texture path. The first test runs the first two steps
 * for the indexes 0 to 46; the second covers indexes outside that range and the form of the path.
 */
#include "entities/cell/component/CellEdgeConfigurator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
using Slices = Game::Messages::GameBoard::SetupEdge;

// The slice codes of every edge index, n, s, e, w, ne, nw, se, sw: a side's bit when drawn, a
// corner's bit plus the bits of its drawn neighbouring sides.
const struct
{
    int index;
    // The sides n, s, e, w have the bits 1, 2, 4, 8 and the corners ne, nw, se, sw the bits 16,
    // 32, 64, 128. In row 0 the ne corner is 16 + 1 (n) + 4 (e) = 21; in row 1 n is not drawn, so
    // the same corner is 16 + 4 = 20. A corner can also stand alone, as the 16 in row 5, and 0
    // means the slice is not drawn.
    int codes[8];
} kRows[] = {
    {0, {1, 2, 4, 8, 21, 41, 70, 138}},
    {1, {0, 2, 4, 8, 20, 40, 70, 138}},
    {2, {1, 2, 0, 8, 17, 41, 66, 138}},
    {3, {1, 0, 4, 8, 21, 41, 68, 136}},
    {4, {1, 2, 4, 0, 21, 33, 70, 130}},
    {5, {0, 2, 0, 8, 16, 40, 66, 138}},
    {6, {1, 0, 0, 8, 17, 41, 64, 136}},
    {7, {1, 0, 4, 0, 21, 33, 68, 128}},
    {8, {0, 2, 4, 0, 20, 32, 70, 130}},
    {9, {0, 2, 0, 8, 0, 40, 66, 138}},
    {10, {1, 0, 0, 8, 17, 41, 0, 136}},
    {11, {1, 0, 4, 0, 21, 33, 68, 0}},
    {12, {0, 2, 4, 0, 20, 0, 70, 130}},
    {13, {0, 0, 4, 8, 20, 40, 68, 136}},
    {14, {1, 2, 0, 0, 17, 33, 66, 130}},
    {15, {0, 0, 0, 8, 16, 40, 64, 136}},
    {16, {1, 0, 0, 0, 17, 33, 64, 128}},
    {17, {0, 0, 4, 0, 20, 32, 68, 128}},
    {18, {0, 2, 0, 0, 16, 32, 66, 130}},
    {19, {0, 0, 0, 8, 0, 40, 64, 136}},
    {20, {1, 0, 0, 0, 17, 33, 0, 128}},
    {21, {0, 0, 4, 0, 20, 32, 68, 0}},
    {22, {0, 2, 0, 0, 16, 0, 66, 130}},
    {23, {0, 0, 0, 8, 16, 40, 0, 136}},
    {24, {1, 0, 0, 0, 17, 33, 64, 0}},
    {25, {0, 0, 4, 0, 20, 0, 68, 128}},
    {26, {0, 2, 0, 0, 0, 32, 66, 130}},
    {27, {0, 0, 0, 8, 0, 40, 0, 136}},
    {28, {1, 0, 0, 0, 17, 33, 0, 0}},
    {29, {0, 0, 4, 0, 20, 0, 68, 0}},
    {30, {0, 2, 0, 0, 0, 0, 66, 130}},
    {31, {0, 0, 0, 0, 16, 32, 64, 128}},
    {32, {0, 0, 0, 0, 0, 32, 64, 128}},
    {33, {0, 0, 0, 0, 16, 32, 0, 128}},
    {34, {0, 0, 0, 0, 16, 32, 64, 0}},
    {35, {0, 0, 0, 0, 16, 0, 64, 128}},
    {36, {0, 0, 0, 0, 0, 32, 0, 128}},
    {37, {0, 0, 0, 0, 16, 32, 0, 0}},
    {38, {0, 0, 0, 0, 16, 0, 64, 0}},
    {39, {0, 0, 0, 0, 0, 0, 64, 128}},
    {40, {0, 0, 0, 0, 0, 32, 64, 0}},
    {41, {0, 0, 0, 0, 16, 0, 0, 128}},
    {42, {0, 0, 0, 0, 0, 32, 0, 0}},
    {43, {0, 0, 0, 0, 16, 0, 0, 0}},
    {44, {0, 0, 0, 0, 0, 0, 64, 0}},
    {45, {0, 0, 0, 0, 0, 0, 0, 128}},
    {46, {0, 0, 0, 0, 0, 0, 0, 0}},};

TEST(CellEdgeConfiguratorTest, EveryEdgeIndexGivesTheCodesOfItsSlices)
{
    std::set<int> codesUsed;
    for (const auto& row : kRows)
    {
        // A new set for each row, so no flag of the row before can reach this one.
        Slices slices;
        CellEdgeConfigurator::GetEdgeSlices(row.index, slices);
        int codes[8] = {};
        CellEdgeConfigurator::GetSliceCodes(slices, codes);
        for (int slice = 0; slice < 8; ++slice)
        {
            EXPECT_EQ(codes[slice], row.codes[slice]) << "index " << row.index << " slice " << slice;
            if (codes[slice] != 0)
            {
                // Zeros are left out because they name no texture.
                codesUsed.insert(codes[slice]);
            }
        }
    }
    // The twenty textures the rows call for: a code per side, four per corner.
    EXPECT_EQ(codesUsed, (std::set<int>{1, 2, 4, 8, 16, 17, 20, 21, 32, 33, 40, 41, 64, 66, 68, 70, 128, 130, 136, 138}));
}

TEST(CellEdgeConfiguratorTest, IndexesOffTheTableLeaveTheSetAndTexturesHaveThreeDigits)
{
    // -1 and 47 lie directly beside the valid range 0 to 46, so a bound that is off by one shows
    // here.
    for (int index : {-1, 47, 1000, -1000})
    {
        Slices slices;
        // One flag is set beforehand, so the check notices a call that clears the set as well as
        // one that adds to it.
        slices.se = true;
        CellEdgeConfigurator::GetEdgeSlices(index, slices);
        EXPECT_TRUE(slices.se && !slices.n && !slices.s && !slices.e && !slices.w && !slices.ne && !slices.nw && !slices.sw)
            << index;
    }
    EXPECT_EQ(std::string(CellEdgeConfigurator::GetSliceTexture(21).GetText()), "tex/ingame/edge_021.png");
    EXPECT_EQ(std::string(CellEdgeConfigurator::GetSliceTexture(1).GetText()), "tex/ingame/edge_001.png");
    EXPECT_EQ(std::string(CellEdgeConfigurator::GetSliceTexture(138).GetText()), "tex/ingame/edge_138.png");
}
} // namespace
