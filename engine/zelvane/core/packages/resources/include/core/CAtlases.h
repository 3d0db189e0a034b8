#pragma once

#include "core/CAtlas.h"
#include "core/CVector.h"

// Every static atlas, owned, in load order. A sprite is looked up in the atlases in that order.
class CAtlases
{
public:
    CAtlases() = default;
    ~CAtlases() { Clear(); }

    CAtlases(const CAtlases&) = delete;
    CAtlases& operator=(const CAtlases&) = delete;

    // Takes ownership of the atlas (null is ignored). If it cannot be stored it is deleted.
    void AddAtlas(CAtlas* atlas);

    // Deletes every atlas.
    void Clear();

    // The definition of the first atlas in load order that has the id, or null.
    const CSpriteTemplateDefinition* GetSpriteTemplateDefinition(const CStringId& id) const;

    int GetNumAtlases() const { return mAtlases.GetSize(); }
    const CAtlas* GetAtlas(int index) const { return mAtlases[index]; }

private:
    CVector<CAtlas*> mAtlases;
};
