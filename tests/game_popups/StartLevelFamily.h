#pragma once

// The popups of the start-level family (start-level, win and lose) over the popup fixture with the
// service fakes: opening one as its opener does and answering its level query as the map does,
// its objects under either layout root, its buttons, clip ends as the render reports them, and the
// rows of its friends' top list.

#include "PopupFixture.h"
#include "PopupServices.h"

#include "Orvask/scenes/popups/SocialMessagesPopup/MessageCenterPopup.h"
#include "datamodel/DataModelManager.h"
#include "scenes/popups/startlevel/component/StartLevelPopupSceneComponentLogic.h"
#include "scenes/popups/startlevel/toplist/TopListUserEntity.h"

#include <memory>
#include <string>

namespace PopupTest
{
using FamilyLogic = StartLevelPopupSceneComponentLogic;

class StartLevelFamilyFixture : public PopupFixture
{
protected:
    explicit StartLevelFamilyFixture(const char* folder) : PopupFixture(folder) {}

    void SetUp() override
    {
        services = std::make_unique<CPopupServices>();
        MessageCenterPopup::sVPWSize = Math::CVector2i(1, 1);
        PopupFixture::SetUp();
        if (!app)
        {
            return;
        }
        services->Start();
    }
    void TearDown() override
    {
        PopupFixture::TearDown();
        services.reset();
    }

    // The popup of the state opened with the parameters, and the level's answer as the map gives it
    // (its data loaded first, as the board had it); null when it never showed.
    template <typename L>
    L* OpenWith(ESceneState state, int level, int score, int stars,
                Engine::Common::GenericParameters parameters = Engine::Common::GenericParameters())
    {
        if (Game::DataModel::DataModelManager* model = Game::DataModel::DataModelManager::Get())
        {
            model->LoadLevelData(level);
        }
        L* popup = Open<L>(state, std::move(parameters));
        if (popup != nullptr)
        {
            Send(Game::Messages::StartLevelPopup::SetLevel{level, score, stars, true}, 2);
        }
        return popup;
    }

    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> Child(const FamilyLogic* popup, const char* root,
                                                                     const char* name) const
    {
        const auto parent = GameAssets::Object<Engine::Framework::ComponentRender>(popup->GetOwnerEntity(), root);
        return parent ? parent->GetChildObject(Engine::Common::StringId(name)).lock()
                      : Engine::Common::SharedPtr<Engine::Framework::IRenderObject>();
    }
    // The object's own flag under both roots (they must agree).
    bool ShownOnBoth(const FamilyLogic* popup, const char* name) const
    {
        const auto landscape = Child(popup, "landscape", name);
        const auto portrait = Child(popup, "portrait", name);
        EXPECT_TRUE(landscape && portrait) << name;
        const bool shown = landscape && landscape->IsVisible();
        EXPECT_EQ(shown, portrait && portrait->IsVisible()) << name << " differs between the variants";
        return shown;
    }
    std::string PrintedOn(const FamilyLogic* popup, const char* root, const char* name) const
    {
        return GameAssets::PrintedText(Child(popup, root, name));
    }
    void Release(const FamilyLogic* popup, int root, FamilyLogic::EButton button, int frames = 1)
    {
        PopupFixture::Release(popup, popup->GetButton(root, button), frames);
    }
    // The render's report that the clip ended on the object.
    void Finished(const FamilyLogic* popup, const char* animation, const char* object = "", int frames = 1)
    {
        Engine::Framework::Messages::RenderAnimationFinishedMessage finished;
        finished.animation = Engine::Common::StringId(animation);
        finished.renderObjectName = Engine::Common::StringId(object);
        SendTo(popup->GetOwnerEntity(), finished, frames);
    }

    // A row's logic, its shown flag of an object and its printed text.
    static TopListUserComponentLogic* RowLogic(const FamilyLogic::UserData& row)
    {
        return row.entity.IsAlive() ? GameAssets::FindComponent<TopListUserComponentLogic>(row.entity) : nullptr;
    }
    static bool RowShows(const FamilyLogic::UserData& row, const char* name)
    {
        const auto found = GameAssets::Object<Engine::Framework::ComponentRender>(row.entity, name);
        return found && found->IsVisible();
    }
    static std::string RowText(const FamilyLogic::UserData& row, const char* name)
    {
        return GameAssets::PrintedText(GameAssets::Object<Engine::Framework::ComponentRender>(row.entity, name));
    }

    std::unique_ptr<CPopupServices> services;
};
} // namespace PopupTest
