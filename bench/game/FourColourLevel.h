/*
 * Builds a level in shared state: the constructor injects a new DataModelManager as the singleton,
 * adds one room and loads its colour rule through the game's JSON reader. The destructor takes the
 * singleton down again. Room() goes through that singleton and takes its first room, so it needs a
 * living instance, and two instances must not overlap because they share the one manager.
 */
#pragma once

// A level model whose room (0, 0) plays with four colours; it lives while the benchmark runs.
#include "Common/Singleton.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "datamodel/DataModelManager.h"
#include "datamodel/objects/LevelDefinition.h"
#include "datamodel/objects/RoomParameters.h"

struct FourColourLevel
{
    FourColourLevel()
    {
        using namespace Game::DataModel;
        Engine::Common::Singleton<DataModelManager*>::Inject(new DataModelManager());
        RoomParameters& room = DataModelManager::Get()->GetLevelDefinition().mRooms.emplace_back();
        for (int colour = 0; colour < 4; ++colour)
        {
            room.AddColorInUse(static_cast<EDiamondColor>(colour));
        }
        const char rules[] = R"([{"type": "DiamondColorRule", "fixed": false, "colors": 4, "fixedColors": []}])";
        Json::CJsonParser parser;
        // The length leaves out the literal's terminating zero.
        Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(rules), static_cast<int>(sizeof(rules) - 1));
        room.mRoomRules.LoadFromJSONObject(parser.GetRoot());
    }
    ~FourColourLevel() { Engine::Common::Singleton<Game::DataModel::DataModelManager*>::DestroySingleton(); }
    FourColourLevel(const FourColourLevel&) = delete;
    FourColourLevel& operator=(const FourColourLevel&) = delete;

    static Game::DataModel::RoomParameters& Room()
    {
        return Game::DataModel::DataModelManager::Get()->GetLevelDefinition().mRooms.front();
    }
};
