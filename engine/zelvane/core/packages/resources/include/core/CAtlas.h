#pragma once

#include "core/CSpriteTemplateDefinition.h"
#include "core/CStringIdHashMap.h"

// The sprites of one atlas image, by sprite id. The map does not grow its buckets: the loader
// creates it with the number of elements of the atlas file as size.
class CAtlas
{
public:
    explicit CAtlas(int size) : mDefinitions(size, false) {}

    // Inserts the definition or replaces the one already stored under the id.
    void AddSpriteTemplateDefinition(const CStringId& id, const CSpriteTemplateDefinition& definition);

    // The sprite of that id, or null.
    const CSpriteTemplateDefinition* GetSpriteTemplateDefinition(const CStringId& id) const
    {
        return mDefinitions.Find(id);
    }

    int GetNumSprites() const { return mDefinitions.GetSize(); }
    const CStringIdHashMap<CSpriteTemplateDefinition>& GetDefinitions() const { return mDefinitions; }

private:
    CStringIdHashMap<CSpriteTemplateDefinition> mDefinitions;
};
