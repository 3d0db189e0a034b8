/*
 * Answers booster unlocks and keeps collaboration containers in memory for the client to write and
 * read back. Synchronizing replaces the slots of each container sent, and a later get call builds
 * its JSON from that stored state. Both services also log the requests they handle, so a test can
 * compare them with the expected ones. The handlers point to their service, which must outlive
 * them.
 */
#include "testsupport/FakeGameServices.h"

#include "core/CJsonEncoder.h"

namespace TestSupport
{
namespace
{
// The first parameter of a call as a node, or null.
const Json::CJsonNode* FirstParam(const Json::CJsonNode& params)
{
    const CVector<Json::CJsonNode*>& elements = params.GetArrayElements();
    return elements.GetSize() > 0 ? elements[0] : nullptr;
}

// Turns a node back into JSON text for the request logs. A missing node becomes "null", so the log
// still gains an entry.
std::string Encode(const Json::CJsonNode* node)
{
    return node != nullptr ? std::string(Json::CJsonEncoder::Encode(*node).mText) : "null";
}
} // namespace

void CFakeBoosterService::Install(CFakeBackend& backend)
{
    backend.Accept({"AppBoosterApi.trackBoosterUsed"});
    backend.Handle("AppBoosterApi.unlockBooster",
                   [this](const SRpcCall&, const Json::CJsonNode& params)
                   {
                       const Json::CJsonNode* type = FirstParam(params);
                       // A missing type is recorded and echoed as id 0 instead of being refused.
                       const long long id = type != nullptr ? type->GetInteger() : 0;
                       unlocked.push_back(id);
                       return SRpcAnswer::Result("{\"type\":\"\",\"typeId\":" + std::to_string(id) +
                                                 ",\"amount\":0,\"category\":\"\",\"availability\":2}");
                   });
}

void CFakeCollaborationService::Install(CFakeBackend& backend)
{
    backend.Handle("AppCollaborationApi.synchronizeCollaborationContainers",
                   [this](const SRpcCall&, const Json::CJsonNode& params)
                   {
                       const Json::CJsonNode* sent = FirstParam(params);
                       // Refused before anything is logged or stored, so a malformed call leaves
                       // no trace in synchronized or containers.
                       if (sent == nullptr || !sent->IsType(Json::CJsonNode::TYPE_ARRAY))
                           return SRpcAnswer::Error(-32602, "containers missing");
                       synchronized.push_back(Encode(sent));
                       for (const Json::CJsonNode* container : sent->GetArrayElements())
                       {
                           const Json::CJsonNode* id = container != nullptr ? container->GetObjectValue("id") : nullptr;
                           // An entry without an id is skipped, while the others in the same call
                           // are still stored.
                           if (id == nullptr)
                               continue;
                           Slots& slots = containers[static_cast<int>(id->GetInteger())];
                           // The slots sent replace the old ones; nothing is merged. A container
                           // sent without a slots list stays known but ends up empty.
                           slots.clear();
                           const Json::CJsonNode* list = container->GetObjectValue("slots");
                           // The conditional yields a temporary vector, which the range-for keeps
                           // alive for the whole loop. A missing list thus means no iterations.
                           for (const Json::CJsonNode* slot : list != nullptr ? list->GetArrayElements()
                                                                              : CVector<Json::CJsonNode*>())
                           {
                               const Json::CJsonNode* filled = slot != nullptr ? slot->GetObjectValue("filled") : nullptr;
                               const Json::CJsonNode* friendId =
                                   slot != nullptr ? slot->GetObjectValue("friendId") : nullptr;
                               // One entry is added even for a null slot, as not filled and with
                               // friend 0, so later slots keep their positions.
                               slots.emplace_back(filled != nullptr && filled->GetBool(),
                                                  friendId != nullptr ? friendId->GetInteger() : 0);
                           }
                       }
                       return SRpcAnswer::Result("null");
                   });
    backend.Handle("AppCollaborationApi.getCollaborationContainers",
                   [this](const SRpcCall&, const Json::CJsonNode& params)
                   {
                       const Json::CJsonNode* ids = FirstParam(params);
                       requested.push_back(Encode(ids));
                       std::string json = "[";
                       // Follows the order of the ids asked for, not that of the stored
                       // containers. If only container 5 is stored, with one slot filled by friend
                       // 42, asking for [5,9] gives
                       // [{"id":5,"slots":[{"filled":true,"friendId":42}]}].
                       for (const Json::CJsonNode* id : ids != nullptr ? ids->GetArrayElements()
                                                                       : CVector<Json::CJsonNode*>())
                       {
                           const auto found = containers.find(id != nullptr ? static_cast<int>(id->GetInteger()) : 0);
                           // Unknown ids are left out without an error, so the answer can be
                           // shorter than the request.
                           if (found == containers.end())
                               continue;
                           if (json.size() > 1)
                               json += ",";
                           json += "{\"id\":" + std::to_string(found->first) + ",\"slots\":[";
                           for (size_t i = 0; i < found->second.size(); ++i)
                           {
                               json += std::string(i > 0 ? "," : "") + "{\"filled\":" +
                                       (found->second[i].first ? "true" : "false") +
                                       ",\"friendId\":" + std::to_string(found->second[i].second) + "}";
                           }
                           json += "]}";
                       }
                       return SRpcAnswer::Result(json + "]");
                   });
}
} // namespace TestSupport
