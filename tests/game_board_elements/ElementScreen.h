#pragma once

// Board elements on a screen (the board's entity screen: the application over copies of the game's
// resources, drawn off-screen) with the real gates and totem gates, and optional tuning values.

#include "BoardScreen.h"

#include "core/CMultiPathFileLocator.h"
#include "debug/DebugParameters.h"
#include "entities/gate/IGateEntity.h"
#include "entities/gate/component/GateComponentRender.h"
#include "entities/totem_gate/ITotemGateEntity.h"
#include "entities/totem_gate/component/TotemGateComponentRender.h"

#include <gtest/gtest.h>

#include <string>

namespace ElementTest
{
using namespace BoardViewTest::EntityScreenNames;
using GameAssets::Object;

constexpr float kCellWidth = BoardViewTest::kEntityCellWidth;
constexpr float kCellHeight = BoardViewTest::kEntityCellHeight;
constexpr float kOriginX = 170.0f;
constexpr float kOriginY = 90.0f;

class ElementScreen : public BoardViewTest::EntityScreen
{
protected:
    ElementScreen() : EntityScreen("board_elements_screen", Math::CVector2f(kOriginX, kOriginY)) {}

    // The tuning values, written before the screen starts; empty for none.
    virtual const char* TuningJson() const { return ""; }

    void MakeBundle() override
    {
        EntityScreen::MakeBundle();
        const std::string tuning = TuningJson();
        if (!HasFatalFailure() && !tuning.empty())
        {
            ASSERT_FALSE(tuningFolder.Write(Game::DebugParameters::k_ConfigFile, tuning).empty());
            locator.AddPath((tuningFolder.Path() + "/").c_str());
            Game::DebugParameters::Create(&locator);
        }
    }
    void RegisterKinds() override
    {
        factory->RegisterEntity(Game::Entities::Gate, &IGateEntity::Create, false, 0);
        factory->RegisterEntity(Game::Entities::TotemGateEntity, &ITotemGateEntity::Create, false, 0);
    }
    void TearDown() override
    {
        EntityScreen::TearDown();
        Game::DebugParameters::Destroy();
    }

    TestSupport::CTempFolder tuningFolder{"board_elements_tuning"};
    CMultiPathFileLocator locator;
};
} // namespace ElementTest
