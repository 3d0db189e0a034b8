#pragma once

#include "core/CVector2f.h"

class CMesh;
class CMeshData;
class CSpriteTemplate;

// A square sprite cut like a clock hand sweeping round its centre, for progress and cool-down
// indicators: a fan of eight triangles round the centre vertex.
class CSquareProgressClockFactory
{
public:
    // A new mesh (caller owns; null when out of memory) of 10 vertices and 24 indices with UVs,
    // 2 position components and colours as asked. Progress 1 shows the whole square, 0 nothing;
    // mirrored sweeps the other way.
    static CMesh* CreateProgressClock(const CSpriteTemplate& sprite, float progress, bool mirrored,
                                      bool vertexColors);
    // Writes the clock's positions (round centre, sized by the sprite's untrimmed frame) and UVs
    // (between uvMin and uvMax) into mesh data of at least 10 vertices, and updates its box.
    static void SetMeshData(CMeshData* meshData, const CSpriteTemplate& sprite, float progress,
                            const Math::CVector2f& uvMin, const Math::CVector2f& uvMax, bool mirrored,
                            const Math::CVector2f& centre);
};
