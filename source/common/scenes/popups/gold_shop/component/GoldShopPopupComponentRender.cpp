/*
 * Draws the shop's boxes, first from the fixed tables and later from what the logic component
 * reports. DoInitialise sets the picture, amount and a first discount for each box and leaves the
 * price blank, since that comes from the store. Afterwards two messages on the shared entity
 * update the percentages or hide a discount box.
 */
#include "scenes/popups/gold_shop/component/GoldShopPopupComponentRender.h"

#include "backend/ICampaignManager.h"
#include "core/Log.h"
#include "datamodel/StoreConstants.h"
#include "utils/GameUtils.h"

#include <cstdio>

namespace
{
constexpr const char* kBoxNames[GoldShopPopupComponentRender::kBoxes] = {"box1", "box2", "box3", "box4", "box5"};
constexpr const char* kGoldPictures[GoldShopPopupComponentRender::kBoxes] = {"gold_1", "gold_2", "gold_3", "gold_4",
                                                                            "gold_5"};

bool CampaignRunning()
{
    return CampaignManagerSingleton::GetInstance()->GetMobileCampaignStatus().mIsValid;
}
} // namespace

GoldShopPopupComponentRender::GoldShopPopupComponentRender(unsigned long scopeId, const char* sceneFile,
                                                           const char* layoutFile)
    : ComponentRender(scopeId, false)
{
    mRenderable = Engine::Framework::IRenderable::CreateFromScene(sceneFile, layoutFile);
    // A scene that fails to load is logged and not added, and the component exists without a
    // picture.
    if (mRenderable.IsAlive())
    {
        AddRenderable(mRenderable);
    }
    else
    {
        ZV_LOG_ERROR("Popup", "%s could not be loaded", sceneFile != nullptr ? sceneFile : "(no scene file)");
    }
}

// Boxes count from 1, so BoxName(1) is "box1". A number outside 1 to kBoxes gives an empty name
// instead of reading beyond the table.
const char* GoldShopPopupComponentRender::BoxName(int box)
{
    return box >= 1 && box <= kBoxes ? kBoxNames[box - 1] : "";
}

void GoldShopPopupComponentRender::DoInitialise()
{
    // The offset is taken once, so the amounts stay with this range of tiers for the life of the
    // component.
    const int tierOffset = Game::StoreConstants::GetFirstShownGoldPackage(CampaignRunning());
    for (int box = 1; box <= kBoxes; ++box)
    {
        const char* name = BoxName(box);
        const int tier = box - 1 + tierOffset;
        for (int picture = 1; picture <= kBoxes; ++picture)
        {
            // Every box contains all the pictures and keeps the one with its own number: box 3
            // shows "gold_3" and hides the rest.
            GameUtils::SetObjectVisible2(mOwner, name, kGoldPictures[picture - 1], picture == box);
        }
        // The logic component writes the real price once the store is prepared.
        GameUtils::SetText2(mOwner, name, "price_text", " ");
        // The container is hidden on the other tiers and left as the scene has it on these two.
        // With an offset of 0, tier 4 is box 5.
        if (tier != 4 && tier != 9)
        {
            GameUtils::SetObjectVisible2(mOwner, name, "offer_container", false);
        }
        // Likewise for the popular mark, where tier 2 is box 3 with an offset of 0.
        if (tier != 2 && tier != 7)
        {
            GameUtils::SetObjectVisible2(mOwner, name, "popular_container", false);
        }
        char text[16];
        std::snprintf(text, sizeof(text), "%d", Game::StoreConstants::k_GoldAmountsPerTier[tier]);
        GameUtils::SetText2(mOwner, name, "gold_number", text);
        // A first value from the table, replaced when UpdateGoldShopDiscounts arrives. Tier 0 is
        // the base of the comparison and gets 0.
        ShowPercent(box, tier != 0 ? Game::StoreConstants::k_GoldDiscountsPerTier[tier] : 0);
    }
    // The first box shows no discount box, whichever tier it holds. This comes after the loop, and
    // ShowPercent does not bring it back.
    GameUtils::SetObjectVisible2(mOwner, BoxName(1), "discount_box", false);
}

void GoldShopPopupComponentRender::DoRegisterMessageHandlers()
{
    using Self = GoldShopPopupComponentRender;
    // The logic component emits both messages on this same manager, so they are not registered for
    // the whole application.
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    mHandlers.RegisterHandler<Self, Game::Messages::Store::UpdateGoldShopDiscounts>(own, this,
                                                                                    &Self::OnUpdateGoldShopDiscounts);
    mHandlers.RegisterHandler<Self, Game::Messages::Store::EraseDiscountLabels>(own, this,
                                                                                &Self::OnEraseDiscountLabels);
}

// Switches a box between two looks: 25 shows "25%" with its discount text, while 0 hides both and
// shows "only_text" instead.
void GoldShopPopupComponentRender::ShowPercent(int box, int percent)
{
    const char* name = BoxName(box);
    // With 0 the old text stays in the object, which is hidden below.
    if (percent != 0)
    {
        char text[16];
        std::snprintf(text, sizeof(text), "%d%%", percent);
        GameUtils::SetText2(mOwner, name, "percent_text", text);
    }
    GameUtils::SetObjectVisible2(mOwner, name, "discount_text", percent != 0);
    GameUtils::SetObjectVisible2(mOwner, name, "percent_text", percent != 0);
    GameUtils::SetObjectVisible2(mOwner, name, "only_text", percent == 0);
}

void GoldShopPopupComponentRender::OnUpdateGoldShopDiscounts(
    unsigned long, const Game::Messages::Store::UpdateGoldShopDiscounts& message)
{
    for (int box = 1; box <= kBoxes; ++box)
    {
        // The message counts from 0 and the boxes from 1.
        ShowPercent(box, message.discounts[box - 1]);
    }
}

void GoldShopPopupComponentRender::OnEraseDiscountLabels(unsigned long,
                                                         const Game::Messages::Store::EraseDiscountLabels& message)
{
    // The cast turns a negative index into a very large number, so one comparison rejects both
    // ends: -1 becomes 4294967295. Indexes 0 to 4 pass and stand for boxes 1 to 5. While a
    // campaign runs the request is ignored.
    if (CampaignRunning() || static_cast<unsigned int>(message.packageIndex) > 4u)
    {
        return;
    }
    GameUtils::SetObjectVisible2(mOwner, BoxName(message.packageIndex + 1), "discount_box", false);
}
