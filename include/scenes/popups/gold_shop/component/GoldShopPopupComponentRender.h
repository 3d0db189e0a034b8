#pragma once

#include "Render/ComponentRender.h"
#include "Render/Renderable.h"
#include "messagesdefinitions/StoreMessages.h"

// The gold shop's look: the scene's one renderable with the five boxes labelled for the tiers on
// show (the sale tiers while a sales campaign runs): each box's own gold pile, a blank price until
// the store's arrive, the offer badge on box 5 and the popular badge on box 3, the tier's gold
// amount and table discount (box 1 says "only" instead). Then the logic's discounts replace the
// table's, and a box whose price is no bargain loses its discount box (never during a campaign).
class GoldShopPopupComponentRender : public Engine::Framework::ComponentRender
{
public:
    static constexpr int kBoxes = 5;

    GoldShopPopupComponentRender(unsigned long scopeId, const char* sceneFile, const char* layoutFile);

    // "box%d" of box k (1 to 5).
    static const char* BoxName(int box);

protected:
    void DoInitialise() override;
    void DoRegisterMessageHandlers() override;

private:
    void ShowPercent(int box, int percent);
    void OnUpdateGoldShopDiscounts(unsigned long, const Game::Messages::Store::UpdateGoldShopDiscounts& message);
    void OnEraseDiscountLabels(unsigned long, const Game::Messages::Store::EraseDiscountLabels& message);

    Engine::Framework::IRenderable mRenderable;
};
