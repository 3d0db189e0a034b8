#include "testsupport/FakeAchievementServices.h"

namespace TestSupport
{
namespace
{
const Json::CJsonNode* FirstParam(const Json::CJsonNode& params)
{
    const CVector<Json::CJsonNode*>& elements = params.GetArrayElements();
    return elements.GetSize() > 0 ? elements[0] : nullptr;
}

long long IntegerOf(const Json::CJsonNode* object, const char* key)
{
    const Json::CJsonNode* value = object != nullptr ? object->GetObjectValue(key) : nullptr;
    return value != nullptr ? value->GetInteger() : 0;
}

const CVector<Json::CJsonNode*>& ElementsOf(const Json::CJsonNode* node)
{
    static const CVector<Json::CJsonNode*> kNone;
    return node != nullptr && node->IsType(Json::CJsonNode::TYPE_ARRAY) ? node->GetArrayElements() : kNone;
}

std::string RecordJson(long long id, const CFakeAchievementService::SRecord& record)
{
    std::string json = "{\"achievementId\":" + std::to_string(id) +
                       ",\"startTimeInSec\":" + std::to_string(record.startTime) + ",\"tasks\":[";
    bool first = true;
    for (const auto& [trigger, count] : record.counts)
    {
        json += std::string(first ? "" : ",") + "{\"triggerId\":" + std::to_string(trigger) +
                ",\"count\":" + std::to_string(count) + "}";
        first = false;
    }
    return json + "]}";
}
} // namespace

std::string CFakeAchievementService::DatasJson(long long user) const
{
    std::string json = "[";
    const auto found = users.find(user);
    if (found != users.end())
    {
        for (const auto& [id, record] : found->second)
        {
            json += std::string(json.size() > 1 ? "," : "") + RecordJson(id, record);
        }
    }
    return json + "]";
}

void CFakeAchievementService::Install(CFakeBackend& backend)
{
    backend.Handle("AppOstrelAchievementApi.getAllAchievements",
                   [this](const SRpcCall&, const Json::CJsonNode&) { return SRpcAnswer::Result(achievementsJson); });
    backend.Handle("AppOstrelAchievementApi.getAchievementDataList",
                   [this](const SRpcCall&, const Json::CJsonNode& params)
                   {
                       const Json::CJsonNode* user = FirstParam(params);
                       const long long id = user != nullptr ? user->GetInteger() : 0;
                       return SRpcAnswer::Result("{\"coreUserId\":" + std::to_string(id) +
                                                 ",\"achievementDataDtos\":" + DatasJson(id) + "}");
                   });
    backend.Handle("AppOstrelAchievementApi.increaseAchievementDataBalance",
                   [this](const SRpcCall&, const Json::CJsonNode& params)
                   {
                       const Json::CJsonNode* list = FirstParam(params);
                       if (list == nullptr || !list->IsType(Json::CJsonNode::TYPE_ARRAY))
                           return SRpcAnswer::Error(-32602, "achievement data missing");
                       std::map<long long, SRecord>& records = users[signedInUser];
                       for (const Json::CJsonNode* data : ElementsOf(list))
                       {
                           SRecord& record = records[IntegerOf(data, "achievementId")];
                           const long long start = IntegerOf(data, "startTimeInSec");
                           if (record.startTime == 0 && start != 0)
                               record.startTime = start;
                           for (const Json::CJsonNode* task :
                                ElementsOf(data != nullptr ? data->GetObjectValue("tasks") : nullptr))
                           {
                               record.counts[static_cast<int>(IntegerOf(task, "triggerId"))] +=
                                   static_cast<int>(IntegerOf(task, "count"));
                           }
                       }
                       return SRpcAnswer::Result(DatasJson(signedInUser));
                   });
    backend.Handle("AppOstrelAchievementApi.startAchievement",
                   [this](const SRpcCall&, const Json::CJsonNode& params)
                   {
                       const Json::CJsonNode* id = FirstParam(params);
                       const long long achievement = id != nullptr ? id->GetInteger() : 0;
                       SRecord& record = users[signedInUser][achievement];
                       record.startTime = now;
                       return SRpcAnswer::Result(RecordJson(achievement, record));
                   });
}

void CFakeDeferralService::Install(CFakeBackend& backend)
{
    const auto recordsOf = [this](const std::vector<int>& ids)
    {
        std::string json = "[";
        for (int id : ids)
        {
            const auto found = starts.find(id);
            if (found == starts.end())
                continue;
            json += std::string(json.size() > 1 ? "," : "") + "{\"id\":" + std::to_string(id) +
                    ",\"ts\":" + std::to_string(found->second) + "}";
        }
        return json + "]";
    };
    backend.Handle("AppDeferralApi.synchronizeDeferrals",
                   [this, recordsOf](const SRpcCall&, const Json::CJsonNode& params)
                   {
                       const Json::CJsonNode* list = FirstParam(params);
                       if (list == nullptr || !list->IsType(Json::CJsonNode::TYPE_ARRAY))
                           return SRpcAnswer::Error(-32602, "deferrals missing");
                       std::vector<int> ids;
                       for (const Json::CJsonNode* deferral : ElementsOf(list))
                       {
                           const int id = static_cast<int>(IntegerOf(deferral, "id"));
                           const long long ts = IntegerOf(deferral, "ts");
                           const auto found = starts.find(id);
                           if (ts != -1)
                               starts[id] = ts;
                           else if (found == starts.end() || found->second == -1)
                               starts[id] = now;
                           ids.push_back(id);
                       }
                       return SRpcAnswer::Result(recordsOf(ids));
                   });
    backend.Handle("AppDeferralApi.getDeferrals",
                   [recordsOf](const SRpcCall&, const Json::CJsonNode& params)
                   {
                       std::vector<int> ids;
                       for (const Json::CJsonNode* id : ElementsOf(FirstParam(params)))
                           ids.push_back(id != nullptr ? static_cast<int>(id->GetInteger()) : 0);
                       return SRpcAnswer::Result(recordsOf(ids));
                   });
}
} // namespace TestSupport
