#pragma once

#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "datamodel/objects/LevelJson.h"

#include <string>

// A parsed JSON text for the level-model tests; the tree lives as long as the document.
struct JsonDocument
{
    explicit JsonDocument(const std::string& text)
    {
        Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    }
    const Json::CJsonNode* Root() const { return parser.GetRoot(); }
    const Json::CJsonNode* Level() const { return Game::DataModel::LevelJson::Member(Root(), "level"); }

    Json::CJsonParser parser;
};
