#pragma once

#include "core/CSpriteTemplateDefinition.h"
#include "core/CStringIdHashMap.h"
#include "core/CVector.h"
#include "core/CVector2i.h"
#include "core/SRectangleTemplate.h"

// Run-time packing of single images into one texture of a fixed size. Free space is a list of
// rectangles; each placement takes the best-fitting one and splits it in two. Space comes back only
// with Init().
class CDynamicAtlas
{
public:
    using SRectangle = MathInternal::SRectangleTemplate<int, Math::CVector2i>;

    // definitionsSize: the room of the definition map before it grows. A negative padding counts as 0.
    CDynamicAtlas(const Math::CVector2i& size, int padding, int definitionsSize = 64);

    // Forgets every definition; the free list becomes the one rectangle (0, 0)-(size).
    void Init();

    // Reserves room for an image of size plus the padding on each side and returns the image's
    // rectangle; the empty rectangle (0, 0)-(0, 0) when nothing fits or the size is negative.
    SRectangle GetFreeArea(const Math::CVector2i& size);

    const CSpriteTemplateDefinition* GetSpriteTemplateDefinition(const CStringId& id) const
    {
        return mDefinitions.Find(id);
    }
    void AddSpriteTemplateDefinition(const CStringId& id, const CSpriteTemplateDefinition& definition);

    const Math::CVector2i& GetSize() const { return mSize; }
    int GetPadding() const { return mPadding; }
    const CVector<SRectangle>& GetFreeRectangles() const { return mFreeRectangles; }

private:
    CStringIdHashMap<CSpriteTemplateDefinition> mDefinitions;
    CVector<SRectangle> mFreeRectangles;
    Math::CVector2i mSize;
    int mPadding;
};
