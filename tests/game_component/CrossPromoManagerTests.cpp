// The cross-promotion manager entity over the application's real message system, with a recording
// network-growth service in its slot: the offer held, the events reported and the release.
#include "GameFlowHarness.h"
#include "Orvask/Backend/INetworkGrowthServiceProxy.h"
#include "entities/crosspromo/CrossPromoManagerComponentLogic.h"
#include "entities/crosspromo/ICrossPromoManagerEntity.h"
#include "messagesdefinitions/BackendMessages.h"

#include <string>
#include <vector>

namespace
{
using namespace GameFlowTest;
namespace PromoMessages = Game::Messages::CrossPromo;
using BrantisBackend::Model::CrossPromotion;

// Offers a promotion for placements 1 and 2 while mode is not 0, and records each query, event and
// release so that tests can check what the manager asked for.
class RecordingGrowth : public Orvask::Backend::INetworkGrowthServiceProxy
{
public:
    bool GetCrossPromotion(CrossPromotion& promotion) override
    {
        // Recorded before the refusal below, so the list also holds queries that got no offer.
        placements.push_back(promotion.mPlacement);
        if (mode == 0 || (promotion.mPlacement != 1 && promotion.mPlacement != 2))
        {
            return false;
        }
        promotion.mMode = mode;
        promotion.mCampaignKind = 1;
        promotion.mDogEarImagePath = "crosspromo/dogear.png";
        return true;
    }
    bool NotifyCrossPromotionEvent(const CrossPromotion&, ECrossPromotionEvent event) override
    {
        // Kept as plain numbers. In the tests below 0 follows the showing, 1 the tap, 2 the
        // opening, 3 the closing by button, and 4 the closing by key or a release without a tap.
        events.push_back(static_cast<int>(event));
        return true;
    }
    bool ReleaseCrossPromotion() override
    {
        ++releases;
        return true;
    }
    bool IsPromotionApplicationInstalled(const CrossPromotion&) const override { return false; }

    int mode = 2;
    std::vector<int> placements;
    std::vector<int> events;
    int releases = 0;
};

class CrossPromoManagerTest : public Harness
{
protected:
    void SetUp() override
    {
        Harness::SetUp();
        recorder->Watch<PromoMessages::CrossPromoFound>("CrossPromoFound");
        recorder->Watch<PromoMessages::ShowCrossPromoPopup>("ShowCrossPromoPopup");
        recorder->Watch<PromoMessages::HideDogEar>("HideDogEar");
        recorder->Watch<PromoMessages::CrossPromoReleased>("CrossPromoReleased");
        // Created after the watches are set, so nothing the entity sends from its creation onwards
        // is missed.
        promo = ICrossPromoManagerEntity::Create(3, Engine::Framework::IEntity(), Engine::Common::GenericParameters());
        Deliver();
    }
    void TearDown() override
    {
        // The handle is let go while the harness and its message system still exist.
        promo = Engine::Framework::IEntity();
        Harness::TearDown();
    }
    void Check(int placement)
    {
        // The cast lets tests ask with plain numbers, including 0 and 3, for which the service has
        // no offer.
        Send(PromoMessages::CheckCrossPromo{static_cast<BrantisBackend::Model::ECrossPromotionPlacement>(placement)});
    }
    // Searches the component list of the entity and returns null if the logic is not there. It
    // needs a living entity, so the last test stops using it before Destroy.
    CrossPromoManagerComponentLogic* Logic() const
    {
        for (const Engine::Framework::IComponent& component : promo.GetImplementation()->GetComponents())
        {
            if (auto* found = dynamic_cast<CrossPromoManagerComponentLogic*>(component.GetImplementation()))
                return found;
        }
        return nullptr;
    }

    RecordingGrowth growth;
    // Installed as the fixture is constructed, so the service is in its slot before SetUp creates
    // the manager. It must follow growth, whose address it takes.
    Installed<Orvask::Backend::INetworkGrowthServiceProxy> growthSlot{&growth};
    Engine::Framework::IEntity promo;
};
} // namespace

TEST_F(CrossPromoManagerTest, ADogEarHeldIsNeverReplacedAndItsReleaseUntappedReportsItClosed)
{
    ASSERT_NE(Logic(), nullptr);
    Check(1);
    ASSERT_EQ(recorder->Count<PromoMessages::CrossPromoFound>(), 1);
    EXPECT_EQ(recorder->Last<PromoMessages::CrossPromoFound>().promotion.mMode, 2);
    EXPECT_EQ(std::string(recorder->Last<PromoMessages::CrossPromoFound>().promotion.mDogEarImagePath.mText),
              "crosspromo/dogear.png");
    // A second check while holding asks nothing and says nothing.
    Check(2);
    // Still just the first query: the manager turned the second check away itself, without
    // reaching the service.
    EXPECT_EQ(growth.placements, std::vector<int>{1});
    EXPECT_EQ(recorder->Count<PromoMessages::CrossPromoFound>(), 1);
    Send(PromoMessages::CrossPromoShown{});
    Send(PromoMessages::ReleaseCrossPromo{});
    // 0 comes from the showing and 4 from the release, since no tap or answer came in between.
    EXPECT_EQ(growth.events, (std::vector<int>{0, 4}));
    EXPECT_EQ(recorder->Order(), (std::vector<std::string>{"CrossPromoFound", "HideDogEar", "CrossPromoReleased"}));
    EXPECT_EQ(growth.releases, 1);
    EXPECT_FALSE(Logic()->IsHolding());
    // Idle, the popup's answers change nothing.
    Send(PromoMessages::CrossPromoPopupClosedByKey{});
    Send(PromoMessages::CrossPromoHideDogear{});
    EXPECT_EQ(growth.events, (std::vector<int>{0, 4}));
    EXPECT_EQ(growth.releases, 1);
}

TEST_F(CrossPromoManagerTest, TheFlowsOfATappedDogEarAndATakeoverEndAsThePlayerChose)
{
    struct SCase
    {
        const char* name;
        int mode;
        bool tap;
        // Selects the message sent at the end of the case; a value other than 2 or 3 falls through
        // to the key.
        int answer; // 2 opened, 3 closed by the button, 4 by the key
        std::vector<int> events;
        std::vector<std::string> order;
    };
    // Mode 2 goes through a tap, so the popup is asked for and the dog-ear hidden before the
    // release. Mode 1 has neither step: found, shown, opened, released.
    const std::vector<SCase> cases = {
        {"dog-ear tapped, closed by its button", 2, true, 3, {0, 1, 3},
         {"CrossPromoFound", "ShowCrossPromoPopup", "HideDogEar", "CrossPromoReleased"}},
        {"dog-ear tapped, closed by the key", 2, true, 4, {0, 1, 4},
         {"CrossPromoFound", "ShowCrossPromoPopup", "HideDogEar", "CrossPromoReleased"}},
        {"takeover opened", 1, false, 2, {0, 2}, {"CrossPromoFound", "CrossPromoReleased"}},
    };
    // One manager serves all the cases in turn. Each must end idle, because a manager still
    // holding an offer would ignore the next Check.
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        growth.mode = c.mode;
        growth.events.clear();
        recorder->Clear();
        Check(2);
        Send(PromoMessages::CrossPromoShown{});
        if (c.tap)
        {
            Send(PromoMessages::DogEarPromoClicked{});
            ASSERT_EQ(recorder->Count<PromoMessages::ShowCrossPromoPopup>(), 1);
            EXPECT_TRUE(recorder->Last<PromoMessages::ShowCrossPromoPopup>().fromDogEar);
        }
        if (c.answer == 2)
            Send(PromoMessages::CrossPromoOpened{});
        else if (c.answer == 3)
            Send(PromoMessages::CrossPromoPopupClosedByButton{});
        else
            Send(PromoMessages::CrossPromoPopupClosedByKey{});
        EXPECT_EQ(growth.events, c.events);
        EXPECT_EQ(recorder->Order(), c.order);
        EXPECT_FALSE(Logic()->IsHolding());
    }
}

TEST_F(CrossPromoManagerTest, NoOfferOrAnotherPlacementLeavesItIdleAndDestroyingItReleasesSilently)
{
    // The mode is still 2 here, so these two are refused for their placement alone; the check
    // after them is refused for mode 0.
    for (int placement : {0, 3})
    {
        Check(placement);
    }
    growth.mode = 0;
    Check(1);
    EXPECT_EQ(recorder->Count<PromoMessages::CrossPromoFound>(), 0);
    EXPECT_FALSE(Logic()->IsHolding());

    growth.mode = 1;
    Check(1);
    ASSERT_TRUE(Logic()->IsHolding());
    // Drops the CrossPromoFound of the offer just taken, so that whatever is recorded next comes
    // from the destruction.
    recorder->Clear();
    promo.Destroy();
    Deliver();
    // The refused checks released nothing, so this single release is the one made on destruction.
    // The service gets the offer back, but no event is reported and no message reaches the game.
    EXPECT_EQ(growth.releases, 1);
    EXPECT_TRUE(growth.events.empty());
    EXPECT_TRUE(recorder->Order().empty());
}
