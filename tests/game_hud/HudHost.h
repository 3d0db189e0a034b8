/*
 * Builds a running HUD scene for each test and gives the tests the means to drive and read it.
 * SetUp puts the factories, the store and the message recorder in place, and Load then creates the
 * scene and finds its render and logic components. From there a test emits messages, runs frames
 * of a fixed length, and reads the result from the render component's layouts or from the
 * recorder. The helpers that use the HUD need a successful Load first, and a test that wants its
 * own screen size calls Screen before Load.
 */
#pragma once

// The HUD scene as the game loads it, over the game's real resources: the scene manager creates it
// from its creation function on the HUD's viewport, the entity factory and the effects manager are
// the game's own classes, and the booster buttons and the orb are plain entities of their kinds, so
// what the HUD sends them can be read off their own queues. Frames render offscreen.
#include "GameScreen.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWRenderObject.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectText.h"
#include "Common/Singleton.h"
#include "Framework/Application.h"
#include "Framework/IEntity.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "SceneGraph/SceneManager.h"
#include "datamodel/ViewPorts.h"
#include "factories/EffectsManager.h"
#include "factories/EntitiesFactory.h"
#include "messagesdefinitions/MessagesCatalogue.h"
#include "entities/booster_button/IBoosterButtonEntity.h"
#include "entities/orb/OrbEntities.h"
#include "scenes/hud/GameBoardHUDScene.h"
#include "standins/OfflineServices.h"
#include "scenes/hud/GameBoardHUDSceneComponentLogic.h"
#include "scenes/hud/GameBoardHUDSceneComponentRender.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/GLRenderTarget.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/MessageRecorder.h"
#include "testsupport/PngFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace HudTest
{
namespace GB = Game::Messages::GameBoard;
using Engine::Framework::IEntity;
using Render = GameBoardHUDSceneComponentRender;
using Logic = GameBoardHUDSceneComponentLogic;

// Creation functions are registered as plain function pointers and cannot reach the fixture, so
// the created buttons are collected in this shared list. HudScene clears it in SetUp and TearDown,
// which keeps one test's buttons out of the next.
inline std::vector<IEntity>& CreatedButtons()
{
    static std::vector<IEntity> buttons;
    return buttons;
}

// Ignores its parameters and does not record the entity, so the orb made here never shows up among
// the created buttons.
inline IEntity CreatePlain(unsigned long scope, IEntity parent, const Engine::Common::GenericParameters&)
{
    return IEntity::Create(scope, parent);
}

inline IEntity CreateButton(unsigned long scope, IEntity parent, const Engine::Common::GenericParameters&)
{
    IEntity button = IEntity::Create(scope, parent);
    CreatedButtons().push_back(button);
    return button;
}

// Passes the parameters on, unlike CreateButton, because the game's own button is built from them.
inline IEntity CreateRealButton(unsigned long scope, IEntity parent, const Engine::Common::GenericParameters& parameters)
{
    IEntity button = IBoosterButtonEntity::Create(scope, parent, parameters);
    CreatedButtons().push_back(button);
    return button;
}

// A store that knows the boosters put into it.
class BoosterStore : public Standins::EmptyStoreService
{
public:
    // An unknown id leaves the record as the caller passed it. The search does not stop at a
    // match, so of two boosters with the same id the later one wins.
    void GetGameBooster(int id, BrantisBackend::Model::GameBooster& record) override
    {
        for (const BrantisBackend::Model::GameBooster& booster : boosters)
        {
            if (booster.mGameBoosterId == id)
            {
                record = booster;
            }
        }
    }
    std::vector<BrantisBackend::Model::GameBooster> boosters;
};

// Base fixture of the HUD tests. A derived class picks the entities through the two virtual
// functions below and calls Load itself, since SetUp only prepares the surroundings.
class HudScene : public GameAssets::CGameScreen
{
protected:
    HudScene() : CGameScreen("hud_scene") {}

    // Whether the entity factory knows the orb and the booster buttons, and whether they are the
    // game's own (else plain entities).
    virtual bool WithEntities() const { return true; }
    // Read only when WithEntities() is true. Both are called from SetUp, after construction, so
    // the derived class's override is the one used.
    virtual bool WithRealButtons() const { return false; }

    void SetUp() override
    {
        CreatedButtons().clear();
        CGameScreen::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it has
        // to be checked here before anything is built on the host.
        if (HasFatalFailure() || IsSkipped())
        {
            return;
        }
        // The factories and the store are injected before Load, so they are in place when the
        // scene is created.
        Engine::Common::Singleton<EntitiesFactory*>::Inject(new EntitiesFactory());
        Engine::Common::Singleton<EffectsManager*>::Inject(new EffectsManager());
        if (WithEntities())
        {
            if (WithRealButtons())
            {
                // This registers the game's own orb entities, so only the other branch adds a
                // plain orb. The booster button is registered after both.
                OrbEntities::RegisterEntities(*EntitiesFactory::Get());
            }
            else
            {
                EntitiesFactory::Get()->RegisterEntity(Game::Entities::Types::OrbSphere, &CreatePlain, false, 0);
            }
            EntitiesFactory::Get()->RegisterEntity(Game::Entities::Types::BoosterButton,
                                                   WithRealButtons() ? &CreateRealButton : &CreateButton, false, 0);
        }
        // The raw pointer is kept so that a test can add boosters. The object is given up through
        // the singleton in TearDown and is not deleted through this pointer.
        store = new BoosterStore();
        Engine::Common::Singleton<Orvask::Backend::IStoreService*>::Inject(store);
        // Listens on the application's message manager, not on the HUD's own. The types watched
        // below are those the tests count or read back.
        app = std::make_unique<TestSupport::MessageRecorder>(
            Engine::Framework::Application::ms_pInstance->GetMessageManager());
        app->Watch<GB::BonusPositionMessage>("BonusPositionMessage");
        app->Watch<GB::NeedHudPosition>("NeedHudPosition");
        app->Watch<GB::HudMovementState>("HudMovementState");
        app->Watch<GB::HUDPendingUpdate>("HUDPendingUpdate");
        app->Watch<GB::UpdateSettingsMenuPosition>("UpdateSettingsMenuPosition");
        app->Watch<GB::DrawBonus>("DrawBonus");
        app->Watch<Game::Messages::Tutorial::AddBoxMask>("AddBoxMask");
        app->Watch<Game::Messages::SceneDirector::WillAppear>("WillAppear");
    }

    void TearDown() override
    {
        // The recorder is built on the application's message manager, so it goes before the base
        // teardown. The singletons go after it, so that whatever is taken down there can still
        // reach them.
        app.reset();
        CGameScreen::TearDown();
        Engine::Common::Singleton<EffectsManager*>::DestroySingleton();
        Engine::Common::Singleton<EntitiesFactory*>::DestroySingleton();
        Engine::Common::Singleton<Orvask::Backend::IStoreService*>::DestroySingleton();
        CreatedButtons().clear();
    }

    // Sizes the screen (and the HUD's viewport) and the offscreen target.
    void Screen(int width, int height)
    {
        Engine::Framework::Application::ms_pInstance->UpdateScreenSize(Math::CVector2i(width, height));
        auto* render = Engine::Framework::ZelvaneWrapper::RenderMng::Get();
        ASSERT_NE(render, nullptr);
        // The HUD's viewport covers the whole screen from the origin, so layout and offscreen
        // target share one size.
        render->SetViewport(Game::ViewPorts::kHUDViewPort, Math::CVector2i(width, height), Math::CVector2i(0, 0),
                            Math::CVector2i(width, height));
        target = std::make_unique<TestSupport::CRenderTarget>(width, height);
        ASSERT_TRUE(target->IsComplete());
        // Stored only once the target is complete, because Save reads its pixels with these sizes.
        mWidth = width;
        mHeight = height;
    }

    // Loads the HUD scene; false when either component is missing.
    bool Load()
    {
        // A size chosen by an earlier Screen call is kept; only without one does the host's
        // default apply.
        if (!target)
        {
            Screen(GameAssets::CAssetHost::kWidth, GameAssets::CAssetHost::kHeight);
        }
        Engine::Framework::ISceneManager scenes = Engine::Framework::ApplicationSceneManager::Get();
        if (!scenes.IsAlive())
        {
            return false;
        }
        // The creation function has to be known under the scene's name before that name is queued
        // for loading.
        scenes.RegisterSceneCreationFunctor(Engine::Common::StringId(GameBoardHUDScene::kRegistryName),
                                            &GameBoardHUDScene::Create);
        Engine::Common::GenericParameters parameters;
        scenes.AddSceneToLoadingQueue(0, Engine::Common::StringId(GameBoardHUDScene::kRegistryName), &parameters, 0);
        // Queueing alone creates nothing to search. The two frames give the scene manager time to
        // work off its queue.
        host->Frame();
        host->Frame();
        for (const Engine::Framework::IScene& scene : scenes.GetImplementation()->GetLoadedScenes())
        {
            for (const Engine::Framework::IComponent& component : scene.GetImplementation()->GetComponents())
            {
                // The components are recognised by their concrete type. The scene that owns the
                // render component is also kept as the entity whose own queue SendToHud uses.
                if (auto* found = dynamic_cast<Render*>(component.GetImplementation()))
                {
                    render = found;
                    hud = IEntity(scene.GetImplementation());
                }
                if (auto* found = dynamic_cast<Logic*>(component.GetImplementation()))
                {
                    logic = found;
                }
            }
        }
        return render != nullptr && logic != nullptr;
    }

    // Emits on the application's queue and then runs the frames. With 0 frames nothing runs in
    // between, so several messages can be made to arrive in the same frame.
    template <typename M> void Send(const M& message, int frames = 1)
    {
        Engine::Framework::Application::ms_pInstance->GetMessageManager().EmitMessage(0, message);
        Frames(frames);
    }
    // Goes to the HUD entity's own queue, which is where the tests send BonusStateFinished. It
    // needs the entity that Load finds.
    template <typename M> void SendToHud(const M& message, int frames = 1)
    {
        hud.GetMessageManager().EmitMessage(0, message);
        Frames(frames);
    }
    // Time advances by dt per frame whatever the real clock does, so 40 frames are always about
    // 0.67 s to the HUD.
    void Frames(int frames, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < frames; ++i)
        {
            host->Frame(dt);
        }
    }

    // A level of the game mode with star scores 1000, 2000, 3000.
    static Game::Messages::InitializeHUD Level(Game::DataModel::EGameModeType mode, unsigned int moves = 20,
                                               unsigned int required = 12, int target = 1000)
    {
        Game::Messages::InitializeHUD init;
        init.starScores[0] = 1000;
        init.starScores[1] = 2000;
        init.starScores[2] = 3000;
        init.objectiveRequirement = required;
        // The target shown in the score mode is set apart from the star scores: a target of 25000
        // reads "25,000" while the first star stays at 1000. Score and collected count are not set
        // here, so a test that needs others changes init.state before sending.
        init.firstStarScore = target;
        init.state.movesLeft = moves;
        init.gameMode = mode;
        return init;
    }

    static GB::GameStateUpdate State(unsigned int moves, int score, int collected = 0)
    {
        // Stands for the whole received state, so a collected count left out is sent as 0. The
        // shown object count does not rise from this alone; it waits for the bonus messages.
        GB::GameStateUpdate update;
        update.state.movesLeft = moves;
        update.state.score = score;
        update.state.collected = collected;
        return update;
    }

    // The text an object shows ("" for none).
    static std::string Text(const Render::Object& object)
    {
        // Goes from the render object to its scene node and on to the text component. Any missing
        // step ends in "", so a missing object reads the same as an empty text.
        auto* wrapper = dynamic_cast<Engine::Framework::ZelvaneWrapper::ZVWRenderObject*>(object.get());
        CSceneObject* node = wrapper != nullptr ? wrapper->GetSceneObject() : nullptr;
        const CSceneObjectText* text = node != nullptr ? node->GetComponent<CSceneObjectText>() : nullptr;
        return text != nullptr ? std::string(text->GetPrintedText()) : std::string();
    }
    static bool Playing(const Render::Object& object, const char* animation)
    {
        // A missing object counts as not playing, just as Visible counts it as hidden.
        return object && object->IsPlaying(Engine::Common::StringId(animation));
    }
    static bool Visible(const Render::Object& object) { return object && object->IsVisible(); }
    Render::Object FindShuffle() const
    {
        // Looks the object up by name in the HUD's first renderable. The lookup gives a weak
        // reference, and locking it keeps the object alive for the caller; without a renderable
        // the result is empty.
        Engine::Framework::IComponentRender component(hud.GetComponentRender());
        return component.IsAlive() && !component.GetRenderables().empty()
                   ? component.GetRenderables()[0].GetRenderObject(Engine::Common::StringId("shuffle")).lock()
                   : Render::Object();
    }
    // Index 0 is the portrait layout and 1 the landscape one. Both stay readable whichever is
    // current, so tests can compare them.
    const Render::Layout& Portrait() const { return render->GetLayout(0); }
    const Render::Layout& Landscape() const { return render->GetLayout(1); }

    std::string Save(const char* name) const
    {
        std::error_code error;
        std::filesystem::create_directories(ZV_FRAMES_DIR, error);
        // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The path
        // is therefore returned even when writing failed, with the failure on record.
        EXPECT_FALSE(error) << ZV_FRAMES_DIR;
        const std::string png = std::string(ZV_FRAMES_DIR) + "/" + name + ".png";
        EXPECT_TRUE(WritePngFile(png, mWidth, mHeight, target->Pixels())) << png;
        return png;
    }

    std::unique_ptr<TestSupport::MessageRecorder> app;
    BoosterStore* store = nullptr;
    // Both components belong to the loaded scene and are only pointed at here. They stay null
    // until Load finds them.
    Render* render = nullptr;
    Logic* logic = nullptr;
    IEntity hud;
    int mWidth = 0;
    int mHeight = 0;
};
} // namespace HudTest
