#include "standins/OfflineShopPopups.h"

#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Orvask/Backend/IStoreService.h"
#include "Render/ComponentRender.h"
#include "SceneGraph/Scene.h"
#include "core/Log.h"
#include "datamodel/ViewPorts.h"
#include "messagesdefinitions/SceneDirectorMessages.h"
#include "messagesdefinitions/StoreMessages.h"
#include "utils/GameUtils.h"

#include <new>

namespace Standins::OfflineShop
{
namespace
{
using Engine::Common::GenericParameters;
using Engine::Common::GetParameter;
using Engine::Common::StringId;
using Engine::Framework::IEntity;

constexpr const char* kChannel = "OfflineShop";
constexpr const char* kRoot = "PopupScene";

Engine::Framework::IMessageManager AppQueue()
{
    return Engine::Framework::Application::ms_pInstance != nullptr
               ? Engine::Framework::Application::ms_pInstance->GetMessageManager()
               : Engine::Framework::IMessageManager();
}

// A popup scene: its scene file on the top popups' viewport when it has one, and one logic component.
template <typename MakeLogic> class CPopupScene : public Engine::Framework::Scene
{
public:
    CPopupScene(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour, GenericParameters parameters)
        : Scene(scopeId, sceneId, behaviour), mParameters(std::move(parameters))
    {
    }

    static Engine::Framework::IScene Create(unsigned long scopeId, unsigned long sceneId, unsigned int behaviour,
                                            const GenericParameters& parameters)
    {
        auto* scene = new (std::nothrow) CPopupScene(scopeId, sceneId, behaviour, parameters);
        return scene != nullptr ? Engine::Framework::IScene(scene) : Engine::Framework::IScene();
    }

    void LoadContents() override
    {
        IEntity self(this);
        if (MakeLogic::kScene != nullptr)
        {
            mRender = Engine::Framework::IComponentRender::CreateFromXmlFile(GetId(), MakeLogic::kScene,
                                                                             MakeLogic::kLayout);
            if (mRender.IsAlive())
            {
                mRender.SetViewPort(Game::ViewPorts::kTopPopupsViewport);
                Engine::Framework::IComponent render = mRender;
                self.AddComponent(render);
            }
            else
            {
                ZV_LOG_ERROR(kChannel, "%s could not be loaded", MakeLogic::kScene);
            }
        }
        mLogic = MakeLogic{}(GetScopeId(), mParameters);
        if (mLogic.IsAlive())
        {
            Engine::Framework::IComponent logic = mLogic;
            self.AddComponent(logic);
        }
    }

private:
    GenericParameters mParameters;
    Engine::Framework::IComponentRender mRender;
    Engine::Framework::IComponentLogic mLogic;
};

struct MakeBuyBooster
{
    static constexpr const char* kScene = kBuyBoosterScene;
    static constexpr const char* kLayout = kBuyBoosterLayout;
    Engine::Framework::IComponentLogic operator()(unsigned long scope, const GenericParameters& parameters) const
    {
        return Engine::Framework::IComponentLogic::Create<BuyBoosterLogic>(scope, parameters);
    }
};

constexpr SSceneRow kScenes[] = {
    {"BuyBoosterPopup", &CPopupScene<MakeBuyBooster>::Create},
};
} // namespace

std::span<const SSceneRow> Scenes()
{
    return kScenes;
}

BuyBoosterLogic::BuyBoosterLogic(unsigned long scopeId, const GenericParameters& parameters)
    : ComponentLogic(scopeId, false)
{
    if (const auto* booster = GetParameter<Game::BoosterConstants::EBooster>(parameters, 0))
    {
        mBooster = booster->mValue;
    }
    if (const auto* package = GetParameter<int>(parameters, 1))
    {
        mProductPackage = package->mValue;
    }
    if (const auto* opener = GetParameter<ESceneState>(parameters, 2))
    {
        mOpener = opener->mValue;
    }
}

void BuyBoosterLogic::DoInitialise()
{
    IEntity owner = GetOwnerEntity();
    const unsigned long scope = owner.IsAlive() ? owner.GetScopeId() : GetScopeId();
    mBuy = GameUtils::CreateButtonInSameViewPort(owner, scope, StringId(kRoot), StringId("btn_buy"), 0.0f, false,
                                                 true);
    mClose = GameUtils::CreateButtonInSameViewPort(owner, scope, StringId(kRoot), StringId("close_btn"), 40.0f, false,
                                                   true);
    const Game::BoosterConstants::BoosterData& row = Game::BoosterConstants::GetBoosterData(mBooster);
    GameUtils::SetTexture1(owner, kRoot, "booster_icon", row.hudTexture);
    GameUtils::LocalizeTextSubObjects(owner, kRoot, "title", kBuyBoosterTitleKey);
    ZV_LOG_DEBUG(kChannel, "buy-booster popup: booster %d, package %d", static_cast<int>(mBooster), mProductPackage);
}

void BuyBoosterLogic::DoRegisterMessageHandlers()
{
    using Self = BuyBoosterLogic;
    Engine::Framework::IMessageManager app = AppQueue();
    GetHandlers().RegisterHandler<Self, Game::Messages::Store::VirtualPurchaseSuccess>(
        app, this, &Self::OnVirtualPurchaseSuccess);
    GetHandlers().RegisterHandler<Self, Game::Messages::Store::VirtualPurchaseFail>(app, this,
                                                                                   &Self::OnVirtualPurchaseFail);
    RegisterOwnerHandler<Self, Orvask::Messages::ButtonReleasedMessage>(this, &Self::OnButtonReleased);
}

void BuyBoosterLogic::OnButtonReleased(unsigned long sender, const Orvask::Messages::ButtonReleasedMessage&)
{
    if (mClosing)
    {
        return;
    }
    if (mBuy.IsAlive() && sender == mBuy.GetId())
    {
        BuyBooster();
    }
    else if (mClose.IsAlive() && sender == mClose.GetId())
    {
        Close();
    }
}

void BuyBoosterLogic::BuyBooster()
{
    if (mPurchasePending)
    {
        return;
    }
    // The package that buys the booster is the store's; a booster the store does not know cannot be
    // bought. The store stand-in answers for itself, so there is no connection to ask about first.
    auto* store = Engine::Common::Singleton<Orvask::Backend::IStoreService*>::Get();
    BrantisBackend::Model::GameBooster record;
    if (store != nullptr)
    {
        store->GetGameBooster(mBooster, record);
    }
    if (record.mGameBoosterId == -1)
    {
        ZV_LOG_WARNING(kChannel, "booster %d is not in the store; nothing is bought", static_cast<int>(mBooster));
        return;
    }
    Game::Messages::Store::PurchaseBooster purchase;
    purchase.productPackage = record.mGameProductPackageId;
    const bool ingame = GameUtils::IsIngameBooster(mBooster);
    purchase.gui = Morvane::EGui(ingame ? 30 : 29);
    purchase.element = Morvane::EGuiElement(ingame ? 22 : 14);
    mPurchasePending = true;
    AppQueue().EmitMessage(GetOwnerEntityId(), purchase);
}

void BuyBoosterLogic::OnVirtualPurchaseSuccess(unsigned long, const Game::Messages::Store::VirtualPurchaseSuccess&)
{
    mPurchasePending = false;
    Close();
}

void BuyBoosterLogic::OnVirtualPurchaseFail(unsigned long, const Game::Messages::Store::VirtualPurchaseFail&)
{
    mPurchasePending = false;
}

void BuyBoosterLogic::Close()
{
    if (mClosing)
    {
        return;
    }
    mClosing = true;
    GameUtils::CloseSpecificPopup(GetOwnerEntity(), SCENE_LAUNCH_POPUP_BUY_BOOSTER);
}

void BoosterCatalogueStore::RegisterGameProductPackage(const BrantisBackend::Model::GameProductPackage& package)
{
    mPackages[package.mPackageType] = package;
}

bool BoosterCatalogueStore::RegisterGameBooster(const BrantisBackend::Model::GameBooster& booster)
{
    BrantisBackend::Model::GameBooster& record = mBoosters[booster.mGameBoosterId];
    record = booster;
    record.mAmount = 0;
    record.mUnlocked = true;
    return true;
}

void BoosterCatalogueStore::GetGameBooster(int id, BrantisBackend::Model::GameBooster& out)
{
    const auto found = mBoosters.find(id);
    if (found != mBoosters.end())
    {
        out = found->second;
    }
}

void BoosterCatalogueStore::GetGameProductPackage(int id, BrantisBackend::Model::GameProductPackage& out)
{
    const auto found = mPackages.find(id);
    if (found != mPackages.end())
    {
        out = found->second;
    }
}
} // namespace Standins::OfflineShop
