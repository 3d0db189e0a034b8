#pragma once

// The device's own state files (under core user id 0) as the product and currency managers keep
// them: one JSON document read and written through the persistence manager. A damaged file is
// copied aside (as "<name>.damaged") before the defaults take over, so that nothing in it is lost.

#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CString.h"
#include "core/Log.h"
#include "morvane/IPersistenceManager.h"
#include "morvane/StateFiles.h"

#include <string>

namespace Morvane
{
namespace DeviceStateFile
{
// Keeps the damaged content text of the file name as "<name>.damaged".
inline void SetAside(const IPersistenceManager& persistence, const char* name, const CString& text)
{
    (void)StateFiles::SetAside(persistence, name, text, 0);
}

// The root of the file when it exists and is one JSON document of the given type; null when the
// file is missing or empty, and null after setting the file aside when it is damaged.
inline const Json::CJsonNode* Load(const IPersistenceManager& persistence, const char* name,
                                   Json::CJsonNode::EType type, CString& text, Json::CJsonParser& parser)
{
    if (!persistence.LoadText(name, text, 0) || text.GetSize() == 0)
        return nullptr;
    const Json::CJsonNode* root = StateFiles::ParseJson(text.GetText(), text.GetSize(), parser);
    if (root != nullptr && root->IsType(type))
        return root;
    SetAside(persistence, name, text);
    return nullptr;
}

// Replaces the file with the compact encoding of root; false (with a log line) when it failed.
inline bool Save(const IPersistenceManager& persistence, const char* name, const Json::CJsonNode& root)
{
    const CString text = Json::CJsonEncoder::Encode(root);
    if (text.GetText() != nullptr && persistence.SaveText(name, text.GetText(), 0, 0))
        return true;
    ZV_LOG_ERROR("backend", "%s could not be written", name);
    return false;
}
} // namespace DeviceStateFile
} // namespace Morvane
