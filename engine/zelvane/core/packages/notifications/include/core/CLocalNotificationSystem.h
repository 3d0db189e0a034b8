#pragma once

#include "core/CString.h"
#include "core/CVector.h"

class CLocalNotificationSystemPlatform;

// One scheduled reminder.
struct SLocalNotification
{
    CString mTitle;
    CString mBody;
    long long mTime = 0; // seconds since 1970
    int mId = 0;
};

// Schedules reminders that the operating system shows at a given time, and keeps its own record of
// them in "local-notifications.dat" (a JSON object) in the base directory, so that it can cancel
// them all later and keep numbering them across runs. Main thread only.
//
// The file: {"nextNotificationId": <the id of the last scheduled one, 0 after a cancel-all>,
// "scheduledNotifications": [{"title", "body", "time" (seconds since 1970), "id"}, ...]}.
class CLocalNotificationSystem
{
public:
    // baseDirectory ends with "/"; the schedule file is loaded from it.
    explicit CLocalNotificationSystem(const char* baseDirectory);
    // Frees the records; the file is not written.
    ~CLocalNotificationSystem();

    CLocalNotificationSystem(const CLocalNotificationSystem&) = delete;
    CLocalNotificationSystem& operator=(const CLocalNotificationSystem&) = delete;

    // Schedules a reminder delaySeconds from now under the next id, and rewrites the file.
    void ScheduleNotification(unsigned int delaySeconds, const char* title, const char* body);
    // Cancels every recorded reminder, restarts the numbering and rewrites the file.
    void CancelAllNotifications();

    int GetNotificationCount() const { return mNotifications.GetSize(); }
    const SLocalNotification& GetNotification(int index) const { return *mNotifications[index]; }
    int GetNextNotificationId() const { return mNextNotificationId; }
    const char* GetFilePath() const { return mFilePath.mText; }

    // Reads a schedule file's bytes: appends the records whose time lies after now to out and
    // answers the next id (0 when no record was kept, or for bytes that are no whole JSON object).
    static int ReadSchedule(const unsigned char* bytes, int length, long long now,
                            CVector<SLocalNotification*>& out);
    // The file's text for the records and the next id.
    static CString WriteSchedule(const CVector<SLocalNotification*>& notifications, int nextId);

private:
    void Load();
    bool Save() const;

    CLocalNotificationSystemPlatform* mPlatform;   // owned
    CVector<SLocalNotification*> mNotifications;   // owned, in scheduling order
    int mNextNotificationId = 0;
    CString mBaseDirectory;
    CString mFilePath;
};
