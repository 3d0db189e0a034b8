/*
 * Keeps registered local notifications in memory, grouped by a key made from their type and
 * internal type, and mirrors them to a JSON state file. The constructor loads that file;
 * registering, cancelling by type and scheduling the registered set each rewrite it as a whole.
 * Only scheduling and the cancel-all call reach the platform, through the scheduler interface,
 * whose platform version simply forwards to the system object. A moment of -1 marks an entry whose
 * delay has not started counting; scheduling turns it into an absolute time and saves that.
 */
#include "BrantisBackend/Manager/LocalNotificationManager.h"

#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "morvane/StateFiles.h"
#include "core/CLocalNotificationSystem.h"
#include "core/Log.h"
#include "core/Saturated.h"

#include <climits>

namespace BrantisBackend::Manager
{
void CPlatformLocalNotificationScheduler::ScheduleNotification(unsigned int delaySeconds, const char* title,
                                                               const char* body)
{
    mSystem.ScheduleNotification(delaySeconds, title, body);
}

void CPlatformLocalNotificationScheduler::CancelAllNotifications()
{
    mSystem.CancelAllNotifications();
}

LocalNotificationManager::LocalNotificationManager(ILocalNotificationScheduler& platform,
                                                   const Morvane::IPersistenceManager& persistence,
                                                   const Morvane::ITimeProvider& time)
    : mPlatform(platform), mPersistence(persistence), mTime(time)
{
    Load();
}

namespace
{
// Falls back to the given value both when the member is absent and when it is not an integer, so
// one odd field does not cost the whole entry. The object itself must not be null.
long long IntegerOf(const Json::CJsonNode* object, const char* name, long long otherwise)
{
    const Json::CJsonNode* value = object->GetObjectValue(name);
    return value != nullptr && value->IsType(Json::CJsonNode::TYPE_INTEGER) ? value->GetInteger() : otherwise;
}

// Never returns null: an absent member or one without text gives an empty string.
const char* TextOf(const Json::CJsonNode* object, const char* name)
{
    const Json::CJsonNode* value = object->GetObjectValue(name);
    const char* text = value != nullptr ? value->GetString() : nullptr;
    return text != nullptr ? text : "";
}
} // namespace

void LocalNotificationManager::Load()
{
    CString text;
    // No file, or an empty one, is an ordinary start with nothing registered and is not logged.
    if (!mPersistence.LoadText(kLocalNotificationsFilename, text, 0) || text.GetSize() == 0)
    {
        return;
    }
    Json::CJsonParser parser;
    const Json::CJsonNode* root = Morvane::StateFiles::ParseJson(text.mText, text.GetSize(), parser);
    if (root == nullptr || !root->IsType(Json::CJsonNode::TYPE_OBJECT))
    {
        // The unreadable text is copied under another name first, because the next Save overwrites
        // the normal file.
        ZV_LOG_WARNING("backend", "%s is damaged; it is set aside and no notification is kept",
                       kLocalNotificationsFilename);
        (void)mPersistence.SaveText(kDamagedFilename, text.mText, static_cast<unsigned int>(text.GetSize()), 0);
        return;
    }
    const Json::CJsonNode* list = root->GetObjectValue("notifications");
    if (list == nullptr)
    {
        return;
    }
    for (const Json::CJsonNode* element : list->GetArrayElements())
    {
        // An element of the wrong kind is skipped alone; those after it are still loaded.
        if (element == nullptr || !element->IsType(Json::CJsonNode::TYPE_OBJECT))
        {
            continue;
        }
        Model::Notification n;
        // Missing numbers read as 0. For the moment below that is not the -1 marker but a time
        // long past, so such an entry is dropped at the next expiry pass.
        n.notificationType = static_cast<Model::ENotificationType>(IntegerOf(element, "notificationType", 0));
        n.internalType = static_cast<int>(IntegerOf(element, "internalType", 0));
        // Save writes this field as an unsigned number, so it goes back through unsigned to regain
        // its bits: -1 is stored as 4294967295 and read as -1 again.
        n.secondsFromNow = static_cast<int>(static_cast<unsigned int>(IntegerOf(element, "secondsFromNow", 0)));
        n.timeInSeconds = IntegerOf(element, "timeInSeconds", 0);
        n.title = TextOf(element, "title");
        n.body = TextOf(element, "body");
        // The file is a flat list; the groups are rebuilt here from the two type fields of each
        // entry.
        KeyEntry(KeyOf(n.notificationType, n.internalType)).notifications.PushBack(n);
    }
}

// Writes all groups as one flat array, so the key itself is not stored. A failed write is only
// logged: the list in memory stays as it is, and the next Save tries again with all of it.
void LocalNotificationManager::Save() const
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("version", kVersion);
    Json::CJsonNode* list = root.AddObjectValue("notifications", Json::CJsonNode::TYPE_ARRAY);
    for (int k = 0; list != nullptr && k < mKeys.GetSize(); ++k)
    {
        for (int i = 0; i < mKeys[k].notifications.GetSize(); ++i)
        {
            const Model::Notification& n = mKeys[k].notifications[i];
            Json::CJsonNode* element = list->AddArrayValue(Json::CJsonNode::TYPE_OBJECT);
            if (element == nullptr)
            {
                continue;
            }
            element->AddObjectValue("notificationType", static_cast<long long>(n.notificationType));
            element->AddObjectValue("internalType", static_cast<long long>(n.internalType));
            element->AddObjectValue("secondsFromNow",
                                    static_cast<long long>(static_cast<unsigned int>(n.secondsFromNow)));
            element->AddObjectValue("timeInSeconds", n.timeInSeconds);
            element->AddObjectValue("title", n.title.mText != nullptr ? n.title.mText : "");
            element->AddObjectValue("body", n.body.mText != nullptr ? n.body.mText : "");
        }
    }
    const CString text = Json::CJsonEncoder::Encode(root);
    if (!mPersistence.SaveText(kLocalNotificationsFilename, text.mText, 0, 0))
    {
        ZV_LOG_WARNING("backend", "%s could not be saved", kLocalNotificationsFilename);
    }
}

// Finds the group by linear search or appends an empty one, which keeps keys unique. The reference
// points into mKeys, so use it at once: a later insertion or removal there may leave it stale.
LocalNotificationManager::SKey& LocalNotificationManager::KeyEntry(long long key)
{
    for (int i = 0; i < mKeys.GetSize(); ++i)
    {
        if (mKeys[i].key == key)
        {
            return mKeys[i];
        }
    }
    SKey entry;
    entry.key = key;
    mKeys.PushBack(entry);
    return mKeys[mKeys.GetSize() - 1];
}

// Goes straight to the platform with a relative delay. Nothing is added to the list or the file,
// so ScheduleRegisteredNotifications will not repeat it.
void LocalNotificationManager::ScheduleNotification(const Model::Notification& notification)
{
    mPlatform.ScheduleNotification(static_cast<unsigned int>(notification.secondsFromNow),
                                   notification.title.mText != nullptr ? notification.title.mText : "",
                                   notification.body.mText != nullptr ? notification.body.mText : "");
}

// Only records the notification; the platform hears of it when ScheduleRegisteredNotifications
// runs. Equal notifications are not merged, so registering one twice keeps two entries.
void LocalNotificationManager::RegisterNotification(const Model::Notification& notification)
{
    KeyEntry(KeyOf(notification.notificationType, notification.internalType)).notifications.PushBack(notification);
    Save();
}

// Drops expired entries first, so they are not delivered late, then hands over the rest. Nothing
// is cancelled at the platform beforehand, so a second call passes the remaining entries again.
void LocalNotificationManager::ScheduleRegisteredNotifications()
{
    RemoveExpiredNotifications();
    for (int k = 0; k < mKeys.GetSize(); ++k)
    {
        for (int i = 0; i < mKeys[k].notifications.GetSize(); ++i)
        {
            Model::Notification& n = mKeys[k].notifications[i];
            // The clock is read for each entry and may already be past the moment the expiry pass
            // used.
            const long long now = mTime.GetSecsSince1970();
            if (n.timeInSeconds == -1)
            {
                // The delay is fixed to an absolute time once. With now at 1000 and a delay of 60
                // the entry gets 1060; a call at 1020 then asks for 40 seconds, not another 60.
                n.timeInSeconds = Saturated::Add<long long>(now, n.secondsFromNow);
            }
            // A stored moment may lie anywhere: one beyond the platform's longest delay is held there
            // instead of wrapping into a near one.
            const long long delay = Saturated::Sub(n.timeInSeconds, now);
            // A moment already reached becomes 0. A plain cast would turn -5 into 4294967291
            // seconds.
            const unsigned int seconds =
                delay <= 0 ? 0u : delay >= UINT_MAX ? UINT_MAX : static_cast<unsigned int>(delay);
            mPlatform.ScheduleNotification(seconds,
                                           n.title.mText != nullptr ? n.title.mText : "",
                                           n.body.mText != nullptr ? n.body.mText : "");
        }
    }
    // Stores both the removals and the newly fixed moments, so that delays do not start over after
    // a restart.
    Save();
}

// The registered list and its file are left alone, so the entries can be scheduled again later.
void LocalNotificationManager::CancelAllNotifications()
{
    mPlatform.CancelAllNotifications();
}

// Removes the whole group from the list and the file; the platform is not called. The file is
// rewritten even if no group matched.
void LocalNotificationManager::CancelNotificationsOfType(Model::ENotificationType type, int internalType)
{
    const long long key = KeyOf(type, internalType);
    for (int i = 0; i < mKeys.GetSize(); ++i)
    {
        if (mKeys[i].key == key)
        {
            const int last = mKeys.GetSize() - 1;
            // The last group fills the gap, so the order of groups may change: removing A from A,
            // B, C leaves C, B. One match is enough, since KeyEntry keeps keys unique.
            if (i != last)
            {
                mKeys[i] = mKeys[last];
            }
            mKeys.RemoveAt(last);
            break;
        }
    }
    Save();
}

// Changes memory only; the caller has to save. Entries still marked -1 have no moment yet and
// stay, and so does one due exactly now, as the comparison is strict.
void LocalNotificationManager::RemoveExpiredNotifications()
{
    const long long now = mTime.GetSecsSince1970();
    for (int k = 0; k < mKeys.GetSize(); ++k)
    {
        CVector<Model::Notification>& list = mKeys[k].notifications;
        for (int i = 0; i < list.GetSize();)
        {
            if (list[i].timeInSeconds != -1 && list[i].timeInSeconds < now)
            {
                // The index stays put, because the next entry has moved into this place.
                list.RemoveAt(i);
            }
            else
            {
                ++i;
            }
        }
    }
}

// Returns copies, group by group and in order of registration within a group, including entries
// whose moment is still -1.
CVector<Model::Notification> LocalNotificationManager::GetRegisteredNotifications() const
{
    CVector<Model::Notification> out;
    for (int k = 0; k < mKeys.GetSize(); ++k)
    {
        for (int i = 0; i < mKeys[k].notifications.GetSize(); ++i)
        {
            out.PushBack(mKeys[k].notifications[i]);
        }
    }
    return out;
}
} // namespace BrantisBackend::Manager
