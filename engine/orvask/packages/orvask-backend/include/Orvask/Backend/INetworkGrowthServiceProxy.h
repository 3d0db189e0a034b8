#pragma once

#include "BrantisBackend/Model/CrossPromotion.h"
#include "BrantisBackend/Service/NetworkGrowthService.h"

namespace Orvask::Backend
{
// Cross-promotion of other applications as the game reaches it: one offer held at a time, its
// shown, clicked and closed events reported, and whether the promoted application is installed.
class INetworkGrowthServiceProxy
{
public:
    using ECrossPromotionEvent = BrantisBackend::Service::INetworkGrowthService::ECrossPromotionEvent;

    virtual ~INetworkGrowthServiceProxy() = default;
    // Takes the offer of promotion's placement and holds it until released; false while one is held
    // or none is there.
    virtual bool GetCrossPromotion(BrantisBackend::Model::CrossPromotion& promotion) = 0;
    virtual bool NotifyCrossPromotionEvent(const BrantisBackend::Model::CrossPromotion& promotion,
                                           ECrossPromotionEvent event) = 0;
    virtual bool ReleaseCrossPromotion() = 0;
    virtual bool IsPromotionApplicationInstalled(const BrantisBackend::Model::CrossPromotion& promotion) const = 0;
};
} // namespace Orvask::Backend
