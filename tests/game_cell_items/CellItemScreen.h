/*
 * Lets a test spawn one configured cell item and look at it from two sides: its logic and render
 * components, and the texture rectangle it really draws. ItemScreen registers the creation
 * functions, MakeItem creates, places, scales and configures an item with a single setup message,
 * and comparing DrawnSprite with SpriteOf tells whether the expected picture is in use. The extra
 * delay kept in the logic component is static and outlives a test, so the fixture zeroes it before
 * and after each one.
 */
#pragma once

// Cell items on a screen (the board's entity screen: the application over copies of the game's
// resources, drawn off-screen), made through the entity factory with their own creation function.

#include "BoardScreen.h"

#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "entities/cell_item/IBigDiamondSparkleEffectEntity.h"
#include "entities/cell_item/ICellItemEntity.h"
#include "entities/cell_item/component/CellItemComponentLogic.h"
#include "entities/cell_item/component/CellItemComponentRender.h"

#include <gtest/gtest.h>

namespace CellItemTest
{
using namespace BoardViewTest::EntityScreenNames;

constexpr float kScreenCellWidth = BoardViewTest::kEntityCellWidth;
constexpr float kScreenCellHeight = BoardViewTest::kEntityCellHeight;
constexpr float kOriginX = 170.0f;
constexpr float kOriginY = 80.0f;

// The UV rectangle of the sprite an object draws, and the one a texture name gives.
struct SpriteUv
{
    // All zeros is also the answer of DrawnSprite and SpriteOf when there is no texture, so two
    // missing sprites compare equal.
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 0.0f;
    float v1 = 0.0f;
    // Exact float comparison works here because both sides are copied from sprite data with no
    // arithmetic in between.
    bool operator==(const SpriteUv&) const = default;
};
inline SpriteUv Uv(const SSpriteTemplateData& sprite)
{
    return SpriteUv{sprite.u0, sprite.v0, sprite.u1, sprite.v1};
}
inline SpriteUv DrawnSprite(const SharedPtr<IRenderObject>& object)
{
    const CMaterial* material = Material(object);
    // The order matters: each check guards the next dereference. Only the first texture of the
    // material counts.
    if (material == nullptr || material->mTextures.IsEmpty() || !material->mTextures[0].mTexture)
    {
        return SpriteUv();
    }
    return Uv(material->mTextures[0].mTexture->GetSpriteTemplateData());
}
inline SpriteUv SpriteOf(const char* name)
{
    auto* resources = Engine::Framework::ZelvaneWrapper::ZVWResourceMng::m_Instance;
    SP<CTexture> texture = resources != nullptr ? resources->GetTexture(name) : SP<CTexture>();
    return texture ? Uv(texture->GetSpriteTemplateData()) : SpriteUv();
}

class ItemScreen : public BoardViewTest::EntityScreen
{
protected:
    ItemScreen() : EntityScreen("cell_items_screen", Math::CVector2f(kOriginX, kOriginY)) {}

    void SetUp() override
    {
        // Cleared before the base set-up, so the screen is already built with no delay left by an
        // earlier test.
        CellItemComponentLogic::mExtraDelayRequestedByBlockers = 0.0f;
        EntityScreen::SetUp();
    }
    void RegisterKinds() override
    {
        // MakeItem asks the factory for an item by its type id, so it relies on this registration.
        factory->RegisterEntity(Game::Entities::CellItem, &ICellItemEntity::Create, true,
                                EntitiesFactory::GetPoolSize(Game::Entities::CellItem));
        factory->RegisterEntity(Game::Entities::BigDiamondSparkleEffect,
                                &IBigDiamondSparkleEffectEntity::Create, true,
                                EntitiesFactory::GetPoolSize(Game::Entities::BigDiamondSparkleEffect));
    }
    void TearDown() override
    {
        EntityScreen::TearDown();
        CellItemComponentLogic::mExtraDelayRequestedByBlockers = 0.0f;
    }

    CVector3f Centre(const Pair& cell) const { return CellCentre(cell, 50.0f); }

    // An item of the look set up on the cell, as the board view creates one in place.
    IEntity MakeItem(int colour, const Pair& cell, int powerUp = Game::kNone, bool frozen = false,
                     bool gold = false)
    {
        IEntity item = factory->CreateGameEntity(3, Game::Entities::CellItem, IEntity());
        Tick();
        item.SetPosition(Centre(cell));
        // The cell's width over 76, enlarged by a tenth: a cell 38 wide would give 0.55. Diamond
        // totems ignore it and keep a scale of 1.
        const float scale = kScreenCellWidth / 76.0f * 1.1f;
        item.SetScale(colour == Game::DataModel::DIAMOND_TOTEM ? CVector3f(1.0f, 1.0f, 1.0f)
                                                               : CVector3f(scale, scale, 1.0f));
        CellItem::SetupCellItem setup;
        setup.colour = colour;
        setup.powerUp = powerUp;
        setup.frozen = frozen;
        setup.cell = cell;
        // Same cell as the start, so the setup describes an item at rest and not one on its way.
        setup.destinationCell = cell;
        setup.visible = true;
        setup.cellWidth = kScreenCellWidth;
        setup.cellHeight = kScreenCellHeight;
        setup.goldTotem = gold;
        SendTo(item, setup);
        return item;
    }

    static CellItemComponentRender* Render(const IEntity& item)
    {
        return FindComponent<CellItemComponentRender>(item);
    }
    static CellItemComponentLogic* Logic(const IEntity& item)
    {
        return FindComponent<CellItemComponentLogic>(item);
    }
};
} // namespace CellItemTest
