/*
 * Keeps level progress in memory, merges what the client synchronizes and reports it back. The
 * merge keeps the better stars and score of both sides and can unlock a level but not lock it
 * again. Toplists and user progressions come from prepared JSON. Synchronized lists and
 * progression requests are recorded for the test, and the handlers use the service's fields, so it
 * must outlive them.
 */
#include "core/CJsonEncoder.h"
#include "testsupport/FakeBackendServices.h"

namespace TestSupport
{
namespace
{
// A missing or null parameter reads as 0, so callers cannot tell it from a 0 that was sent.
long long IntegerAt(const Json::CJsonNode& params, int index)
{
    const CVector<Json::CJsonNode*>& elements = params.GetArrayElements();
    return index < elements.GetSize() && elements[index] != nullptr ? elements[index]->GetInteger() : 0;
}
} // namespace

const std::vector<std::string> CFakeStarLevelService::kGameRoundMethods = {
    "AppStarLevelGameRoundApi.startGame",
    "AppStarLevelGameRoundApi.endGame",
};

void CFakeStarLevelService::Install(CFakeBackend& backend)
{
    backend.Accept(kGameRoundMethods);
    backend.Handle("AppStarLevelApi.getLevels",
                   [this](const SRpcCall&, const Json::CJsonNode&)
                   {
                       std::string json = "[";
                       // Lists every stored level, including those first created by a synchronize
                       // call. The unlock time is a constant 0.
                       for (const auto& [id, level] : levels)
                       {
                           if (json.size() > 1)
                               json += ",";
                           json += "{\"id\":" + std::to_string(id) +
                                   ",\"score\":" + std::to_string(level.score) +
                                   ",\"stars\":" + std::to_string(level.stars) +
                                   ",\"locked\":" + (level.locked ? "true" : "false") + ",\"unlockTime\":0}";
                       }
                       return SRpcAnswer::Result(json + "]");
                   });
    backend.Handle("AppStarLevelApi.synchronizeLevels",
                   [this](const SRpcCall&, const Json::CJsonNode& params)
                   {
                       const CVector<Json::CJsonNode*>& elements = params.GetArrayElements();
                       // The level list is the fifth parameter; the first four are not looked at.
                       // Without an array there, the call is refused before anything is recorded.
                       const Json::CJsonNode* sent = elements.GetSize() > 4 ? elements[4] : nullptr;
                       if (sent == nullptr || !sent->IsType(Json::CJsonNode::TYPE_ARRAY))
                           return SRpcAnswer::Error(-32602, "levels missing");
                       synchronized.push_back(Json::CJsonEncoder::Encode(*sent).mText);
                       for (const Json::CJsonNode* record : sent->GetArrayElements())
                       {
                           const Json::CJsonNode* id =
                               record != nullptr ? record->GetObjectValue("id") : nullptr;
                           if (id == nullptr)
                               continue;
                           // An id not seen before creates a level with the defaults of SLevel,
                           // and the record is then merged into it like any other.
                           SLevel& level = levels[static_cast<int>(id->GetInteger())];
                           const Json::CJsonNode* score = record->GetObjectValue("score");
                           const Json::CJsonNode* stars = record->GetObjectValue("stars");
                           const Json::CJsonNode* locked = record->GetObjectValue("locked");
                           const int newStars = stars != nullptr ? static_cast<int>(stars->GetInteger()) : 0;
                           // The score rises only if the record also carries at least one star; a
                           // higher score with 0 stars is ignored. Take a stored level with score
                           // 500, 2 stars and locked, and a record with 700, 1 star and not
                           // locked: the result is score 700, 2 stars and unlocked.
                           if (score != nullptr && score->GetInteger() > level.score && newStars > 0)
                               level.score = static_cast<int>(score->GetInteger());
                           level.stars = newStars > level.stars ? newStars : level.stars;
                           // A level stays locked only if both sides say so. A record without the
                           // locked field therefore unlocks it.
                           level.locked = level.locked && locked != nullptr && locked->GetBool();
                       }
                       return SRpcAnswer::Result("null");
                   });
    backend.Handle("AppStarLevelApi.getLevelToplist",
                   [this](const SRpcCall&, const Json::CJsonNode& params)
                   {
                       // A level without a prepared toplist gets a valid answer with no entries
                       // instead of an error.
                       const auto found = toplists.find(static_cast<int>(IntegerAt(params, 0)));
                       return SRpcAnswer::Result(found != toplists.end() ? found->second
                                                                         : "{\"entries\":[]}");
                   });
    backend.Handle(
        "AppStarLevelApi.getUserProgressions",
        [this](const SRpcCall&, const Json::CJsonNode& params)
        {
            // Logs the first three parameters as numbers; the answer does not depend on them.
            progressionRequests.push_back({IntegerAt(params, 0), IntegerAt(params, 1), IntegerAt(params, 2)});
            return SRpcAnswer::Result(progressionsJson);
        });
}
} // namespace TestSupport
