/*
 * Keeps sprite definitions by id in each atlas and searches the owned atlases in list order, so
 * the first one that knows an id wins.
 */
#include "core/CAtlas.h"
#include "core/CAtlases.h"

void CAtlas::AddSpriteTemplateDefinition(const CStringId& id, const CSpriteTemplateDefinition& definition)
{
    // A later definition with the same id replaces the earlier one.
    mDefinitions[id] = definition;
}

void CAtlases::AddAtlas(CAtlas* atlas)
{
    if (atlas != nullptr && mAtlases.PushBack(atlas) < 0)
    {
        delete atlas;
    }
}

void CAtlases::Clear()
{
    for (CAtlas* atlas : mAtlases)
    {
        delete atlas;
    }
    mAtlases.Clear();
}

const CSpriteTemplateDefinition* CAtlases::GetSpriteTemplateDefinition(const CStringId& id) const
{
    for (const CAtlas* atlas : mAtlases)
    {
        if (const CSpriteTemplateDefinition* definition = atlas->GetSpriteTemplateDefinition(id))
        {
            return definition;
        }
    }
    return nullptr;
}
