#pragma once

// What the draws of one frame cost. The renderer adds to it after every draw call.
struct CRenderStats
{
    int mDrawCalls = 0;
    int mTriangles = 0;
    int mVertices = 0;

    void Reset() { *this = CRenderStats(); }
};

// The statistics of one frame of a scene: objects merged into a batch beyond its first (counted by
// the render queue), objects rejected by the frustum test (counted by the scene walk), a spare
// counter and the draw costs. The owner zeroes it before a frame.
struct CSceneStats
{
    int mBatchedObjects = 0;
    int mCulledObjects = 0;
    int mReserved = 0;
    CRenderStats mRenderStats;

    void Reset() { *this = CSceneStats(); }
};
