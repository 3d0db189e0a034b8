#include "core/CDynamicAtlas.h"

CDynamicAtlas::CDynamicAtlas(const Math::CVector2i& size, int padding, int definitionsSize)
    : mDefinitions(definitionsSize, true), mSize(size), mPadding(padding > 0 ? padding : 0)
{
    Init();
}

void CDynamicAtlas::Init()
{
    mDefinitions.Clear();
    mFreeRectangles.Clear();
    mFreeRectangles.PushBack(SRectangle(0, 0, mSize.x, mSize.y));
}

CDynamicAtlas::SRectangle CDynamicAtlas::GetFreeArea(const Math::CVector2i& size)
{
    if (size.x < 0 || size.y < 0)
    {
        return SRectangle(0, 0, 0, 0);
    }
    // Sizes and areas in 64 bits: a large image or atlas must not overflow into a false fit.
    const long long cellWidth = static_cast<long long>(size.x) + 2LL * mPadding;
    const long long cellHeight = static_cast<long long>(size.y) + 2LL * mPadding;

    int best = -1;
    long long bestArea = 0;
    for (int i = 0; i < mFreeRectangles.GetSize(); ++i)
    {
        const SRectangle& r = mFreeRectangles[i];
        const long long width = static_cast<long long>(r.max.x) - r.min.x;
        const long long height = static_cast<long long>(r.max.y) - r.min.y;
        if (width >= cellWidth && height >= cellHeight && (best < 0 || width * height < bestArea))
        {
            best = i;
            bestArea = width * height;
        }
    }
    if (best < 0)
    {
        return SRectangle(0, 0, 0, 0);
    }

    // The cell fits inside the chosen rectangle, so every coordinate below stays within it.
    const SRectangle chosen = mFreeRectangles[best];
    const int cellRight = chosen.min.x + static_cast<int>(cellWidth);
    const int cellBottom = chosen.min.y + static_cast<int>(cellHeight);
    // The strip to the right keeps the full height; the chosen one shrinks to the strip below the cell.
    if (mFreeRectangles.PushBack(SRectangle(cellRight, chosen.min.y, chosen.max.x, chosen.max.y)) < 0)
    {
        return SRectangle(0, 0, 0, 0);
    }
    mFreeRectangles[best] = SRectangle(chosen.min.x, cellBottom, cellRight, chosen.max.y);

    const int x = chosen.min.x + mPadding;
    const int y = chosen.min.y + mPadding;
    return SRectangle(x, y, x + size.x, y + size.y);
}

void CDynamicAtlas::AddSpriteTemplateDefinition(const CStringId& id,
                                                const CSpriteTemplateDefinition& definition)
{
    mDefinitions[id] = definition;
}
