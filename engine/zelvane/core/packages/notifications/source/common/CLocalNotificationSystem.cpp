/*
 * Keeps a list of scheduled reminders in step with the platform's scheduler and a JSON file.
 * Construction builds the path and loads the records still in the future; scheduling and
 * cancelling change the list, rewrite the file and call the platform. ReadSchedule and
 * WriteSchedule hold the file format and touch no object state, so a change to one needs the
 * matching change in the other. The list owns its records, and whatever removes a pointer from it
 * must also delete the record.
 */
#include "core/CLocalNotificationSystem.h"

#include "core/CFileData.h"
#include "core/CFileUtil.h"
#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/CLocalNotificationSystemPlatform.h"
#include "core/CTime.h"
#include "core/Log.h"

#include <climits>
#include <cstring>

namespace
{
constexpr const char* kChannel = "notifications";
constexpr const char* kFileName = "local-notifications.dat";
constexpr int kMaxPath = 1023;

// An integer member as an int; values that do not fit an int count as no integer.
bool ReadInt(const Json::CJsonNode* node, int& out)
{
    // The range is checked before the cast, since a JSON integer can be wider than int: 2147483648
    // is refused rather than wrapped.
    if (node == nullptr || !node->IsType(Json::CJsonNode::TYPE_INTEGER) || node->mInteger < INT_MIN ||
        node->mInteger > INT_MAX)
    {
        return false;
    }
    out = static_cast<int>(node->mInteger);
    return true;
}

const char* ReadString(const Json::CJsonNode* object, const char* name)
{
    const Json::CJsonNode* node = object->GetObjectValue(name);
    return node != nullptr ? node->GetString() : nullptr;
}
} // namespace

CLocalNotificationSystem::CLocalNotificationSystem(const char* baseDirectory)
    : mPlatform(new CLocalNotificationSystemPlatform()), mBaseDirectory(baseDirectory)
{
    // The path is the base directory followed directly by the file name, cut to 1023 bytes.
    char path[kMaxPath + 1];
    const char* base = baseDirectory != nullptr ? baseDirectory : "";
    const size_t baseLength = std::strlen(base);
    const size_t nameLength = std::strlen(kFileName);
    size_t length = 0;
    // Both loops stop at 1023 bytes, which leaves the last byte of the buffer for the terminating
    // zero.
    for (size_t i = 0; i < baseLength && length < kMaxPath; ++i)
    {
        path[length++] = base[i];
    }
    for (size_t i = 0; i < nameLength && length < kMaxPath; ++i)
    {
        path[length++] = kFileName[i];
    }
    path[length] = 0;
    mFilePath.Set(path);
    // Must come last, as it reads the path set just above.
    Load();
}

CLocalNotificationSystem::~CLocalNotificationSystem()
{
    // Frees the records without calling Cancel, so reminders already scheduled stay with the
    // platform and can be cancelled in a later run.
    for (SLocalNotification* notification : mNotifications)
    {
        delete notification;
    }
    delete mPlatform;
}

// The caller owns the records appended to out. Records already in out are left alone and don't
// count towards the answer.
int CLocalNotificationSystem::ReadSchedule(const unsigned char* bytes, int length, long long now,
                                           CVector<SLocalNotification*>& out)
{
    if (bytes == nullptr || length <= 0)
    {
        return 0;
    }
    Json::CJsonParser parser;
    // A text that breaks off or is broken is no schedule: the part the parser built before the
    // break is not used.
    if (!Json::CJsonReader::Read(parser, bytes, length))
    {
        return 0;
    }
    const Json::CJsonNode* root = parser.GetRoot();
    if (root == nullptr || !root->IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        return 0;
    }
    int nextId = 0;
    if (const Json::CJsonNode* next = root->GetObjectValue("nextNotificationId"))
    {
        if (!ReadInt(next, nextId))
        {
            nextId = 0;
        }
    }
    int kept = 0;
    const Json::CJsonNode* list = root->GetObjectValue("scheduledNotifications");
    if (list != nullptr && list->IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        for (const Json::CJsonNode* element : list->GetArrayElements())
        {
            if (element == nullptr || !element->IsType(Json::CJsonNode::TYPE_OBJECT))
            {
                continue;
            }
            const Json::CJsonNode* time = element->GetObjectValue("time");
            // A missing or non-integer time becomes 0, which lies in the past, so such a record is
            // dropped below. With now at 1000, a time of 1000 is dropped too and 1001 is kept.
            const long long when =
                time != nullptr && time->IsType(Json::CJsonNode::TYPE_INTEGER) ? time->mInteger : 0;
            if (when <= now)
            {
                continue; // shown already, or about to be: forgotten
            }
            SLocalNotification* notification = new SLocalNotification();
            notification->mTitle.Set(ReadString(element, "title"));
            notification->mBody.Set(ReadString(element, "body"));
            notification->mTime = when;
            // A bad id doesn't cost the record: cancelling goes by time, title and body, not by
            // id.
            if (!ReadInt(element->GetObjectValue("id"), notification->mId))
            {
                notification->mId = 0;
            }
            // A negative answer means the list did not take the pointer, so it must be freed here.
            if (out.PushBack(notification) < 0)
            {
                delete notification;
                continue;
            }
            ++kept;
        }
    }
    // With nothing left to cancel the numbering restarts: a stored id of 7 whose reminders have
    // all passed gives 0, and the next reminder gets 1.
    return kept > 0 ? nextId : 0;
}

CString CLocalNotificationSystem::WriteSchedule(const CVector<SLocalNotification*>& notifications, int nextId)
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("nextNotificationId", nextId);
    Json::CJsonNode* list = root.AddObjectValue("scheduledNotifications", Json::CJsonNode::TYPE_ARRAY);
    if (list == nullptr)
    {
        // The null text tells Save to fail before it writes, so an incomplete schedule doesn't
        // replace the file.
        return CString();
    }
    for (const SLocalNotification* notification : notifications)
    {
        Json::CJsonNode* element = list->AddArrayValue(Json::CJsonNode::TYPE_OBJECT);
        if (element == nullptr)
        {
            return CString();
        }
        element->AddObjectValue("title", notification->mTitle.mText);
        element->AddObjectValue("body", notification->mBody.mText);
        element->AddObjectValue("time", notification->mTime);
        element->AddObjectValue("id", notification->mId);
    }
    return Json::CJsonEncoder::Encode(root);
}

void CLocalNotificationSystem::Load()
{
    // Expired records are dropped in memory only; they stay in the file until the next Save.
    CFileData file(mFilePath.mText, false, false);
    mNextNotificationId = ReadSchedule(file.GetData(), static_cast<int>(file.GetSize()),
                                       CTime::GetSecsSince1970(), mNotifications);
}

bool CLocalNotificationSystem::Save() const
{
    const CString text = WriteSchedule(mNotifications, mNextNotificationId);
    if (text.mText == nullptr ||
        !CFileUtil::WriteFileAtomically(mFilePath.mText, text.mText, static_cast<unsigned int>(text.GetSize())))
    {
        ZV_LOG_ERROR(kChannel, "Could not write %s", mFilePath.mText);
        return false;
    }
    return true;
}

void CLocalNotificationSystem::ScheduleNotification(unsigned int delaySeconds, const char* title, const char* body)
{
    // The id after the largest int starts again at 1 (never 0, the "none scheduled" value).
    mNextNotificationId = mNextNotificationId == INT_MAX ? 1 : mNextNotificationId + 1;
    SLocalNotification* notification = new SLocalNotification();
    notification->mTitle.Set(title);
    notification->mBody.Set(body);
    // The delay is widened before the sum, so even the largest unsigned delay, about 136 years, is
    // added in 64 bits.
    notification->mTime = CTime::GetSecsSince1970() + static_cast<long long>(delaySeconds);
    notification->mId = mNextNotificationId;
    if (mNotifications.PushBack(notification) < 0)
    {
        delete notification;
        ZV_LOG_ERROR(kChannel, "Out of memory: notification not scheduled");
        return;
    }
    // The record is written before the platform is called, so a run that ends in between still
    // leaves something to cancel. A failed write is logged and the reminder is scheduled all the
    // same.
    Save();
    mPlatform->Schedule(notification->mTitle.mText, notification->mBody.mText, notification->mTime);
}

void CLocalNotificationSystem::CancelAllNotifications()
{
    for (SLocalNotification* notification : mNotifications)
    {
        // The platform finds the reminder by these three values, so they must equal those given to
        // Schedule, and the call must come before the delete.
        mPlatform->Cancel(notification->mTitle.mText, notification->mBody.mText, notification->mTime);
        delete notification;
    }
    // The list holds dangling pointers after the loop, so it is emptied before Save walks over it.
    mNotifications.Clear();
    mNextNotificationId = 0;
    Save();
}
