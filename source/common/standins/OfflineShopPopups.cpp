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
using Engine::Common::StringId;
using Engine::Framework::IEntity;

constexpr const char* kChannel = "OfflineShop";
constexpr const char* kRoot = "PopupScene";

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

template <ESceneState State> struct MakePurchaseFailed
{
    static constexpr const char* kScene = kPurchaseFailedScene;
    static constexpr const char* kLayout = kPurchaseFailedLayout;
    Engine::Framework::IComponentLogic operator()(unsigned long scope, const GenericParameters&) const
    {
        return Engine::Framework::IComponentLogic::Create<PurchaseFailedLogic>(scope, State);
    }
};

constexpr SSceneRow kScenes[] = {
    {"ConnNotAvailable", &CPopupScene<MakePurchaseFailed<SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE>>::Create},
};
} // namespace

std::span<const SSceneRow> Scenes()
{
    return kScenes;
}

PurchaseFailedLogic::PurchaseFailedLogic(unsigned long scopeId, ESceneState state)
    : ComponentLogic(scopeId, false), mState(state)
{
}

void PurchaseFailedLogic::DoInitialise()
{
    IEntity owner = GetOwnerEntity();
    const unsigned long scope = owner.IsAlive() ? owner.GetScopeId() : GetScopeId();
    mPanel = GameUtils::CreateButtonInSameViewPort(owner, scope, StringId(kRoot), StringId("panel"), 0.0f, false,
                                                   true);
    GameUtils::LocalizeTextSubObjects(owner, kRoot, "message", kUnavailableTextKey);
    ZV_LOG_DEBUG(kChannel, "popup %d: %s", static_cast<int>(mState), GameUtils::GetLocalizedText(kUnavailableTextKey).GetText());
}

void PurchaseFailedLogic::DoRegisterMessageHandlers()
{
    RegisterOwnerHandler<PurchaseFailedLogic, Orvask::Messages::ButtonReleasedMessage>(
        this, &PurchaseFailedLogic::OnButtonReleased);
}

void PurchaseFailedLogic::OnButtonReleased(unsigned long sender, const Orvask::Messages::ButtonReleasedMessage&)
{
    if (mClosing || !mPanel.IsAlive() || sender != mPanel.GetId())
    {
        return;
    }
    mClosing = true;
    GameUtils::CloseSpecificPopup(GetOwnerEntity(), mState);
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
