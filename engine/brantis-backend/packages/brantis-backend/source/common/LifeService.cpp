/*
 * Adds to the lives manager what it does not keep itself: a timed unlimited-lives state, the times
 * at which lives were sent to friends, and the out-of-lives notification, all saved in one state
 * file. Gifts and requests pass through a shared batch queue that hands back one batch at a time
 * for sending; the social service's flow callbacks then report on each batch, and the end of the
 * flow goes to the listeners. Update has to be called regularly, since it notices changes in the
 * life count and ends expired unlimited time.
 */
#include "BrantisBackend/Service/LifeService.h"

#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/Saturated.h"

#include <cstdint>

namespace BrantisBackend::Service
{
namespace
{
// Key function of the sent-lives map. It keeps the low 32 bits, so 1 and 4294967297 both give 1,
// and the result is the same whether unsigned long has 32 or 64 bits.
unsigned long LowBits(long long key)
{
    return static_cast<unsigned long>(static_cast<std::uint32_t>(key));
}

// Wraps a single user so that the one-user calls share the path of the list calls.
CVector<Morvane::CUserId> One(Morvane::CUserId user)
{
    CVector<Morvane::CUserId> users;
    users.PushBack(user);
    return users;
}
} // namespace

// The last reported count starts at the current one, so the first Update stays quiet unless the
// lives have changed since.
LifeService::LifeService(Tessun::ILifeManager& lives, Tessun::CLifeService& socialLives,
                         const Morvane::IPersistenceManager& persistence, Morvane::ICoreUserIdProvider& coreUserIds,
                         Morvane::ISocialMessageHelperFactory& helpers, const Morvane::IAppSocialUserManager& users,
                         ListenerProxy::ILifeManagerListenerProxy& lifeProxy,
                         Manager::ILocalNotificationManager& notifications, const IConfigProvider& configuration,
                         ListenerProxy::IOstrelAccountChangeListenerProxy& accountProxy,
                         ListenerProxy::IVelkConnectionListenerProxy& connectionProxy, const Morvane::ITimeProvider& time)
    : mLives(lives), mSocialLives(socialLives), mFile(persistence, kSentLivesStateFilename), mUsers(users),
      mNotifications(notifications), mAccountProxy(accountProxy), mLifeProxy(lifeProxy),
      mConnectionProxy(connectionProxy), mTime(time), mHelper(helpers, coreUserIds, socialLives, mBatches),
      mLastReportedLives(lives.GetLives()), mSentLives(&LowBits, 20, true),
      mMaxLives(configuration.GetMaxLives()),
      mRegenerationIntervalSeconds(configuration.GetRegenerationIntervalSeconds()),
      mNotificationTitle(configuration.GetLifeNotificationTitle()),
      mNotificationBody(configuration.GetLifeNotificationBody()),
      mIntervalBetweenSentLivesSeconds(configuration.GetIntervalBetweenSentLivesSeconds()), mBatches(*this, "lives")
{
    mAccountProxy.AddListener(this);
    mLifeProxy.AddListener(this);
    mConnectionProxy.AddListener(this);
    // Load answers false only when there was no state to read. The configured notification default
    // then applies and is saved, so later starts take the choice from the file.
    if (!Load())
    {
        mNotificationsEnabled = configuration.IsLifeNotificationActivateDefault();
        Save();
    }
}

// Undoes each registration of the constructor; a proxy would otherwise keep calling an object that
// is gone.
LifeService::~LifeService()
{
    mSentLives.Clear();
    mBatchGiven.Clear();
    mAccountProxy.RemoveListener(this);
    mLifeProxy.RemoveListener(this);
    mConnectionProxy.RemoveListener(this);
}

// Returns true when the file was read or is damaged, and false when there was nothing to read.
bool LifeService::Load()
{
    Json::CJsonParser parser;
    const Json::CJsonNode* root = nullptr;
    const CServiceStateFile::ERead read = mFile.Read(parser, root);
    if (read != CServiceStateFile::ERead::Read)
    {
        // A damaged file still had text: the construction defaults stay and nothing is written.
        return read == CServiceStateFile::ERead::Damaged;
    }
    if (const Json::CJsonNode* sent = root->GetObjectValue("sentLives"))
    {
        for (const Json::CJsonNode* element : sent->GetArrayElements())
        {
            if (element == nullptr || !element->IsType(Json::CJsonNode::TYPE_OBJECT))
            {
                continue;
            }
            LifeSent entry;
            entry.userId = CServiceStateFile::Integer(*element, "userId", 0);
            entry.timeStamp = CServiceStateFile::Integer(*element, "timeStamp", 0);
            // Entries are stored by user id, so if an id appears twice in the file, the later one
            // wins.
            mSentLives[entry.userId] = entry;
        }
    }
    mNotificationsEnabled = CServiceStateFile::Bool(*root, "notifications");
    const Json::CJsonNode* expiration = root->GetObjectValue("unlimitedLivesExpirationTimestamp");
    if (expiration != nullptr && expiration->IsType(Json::CJsonNode::TYPE_INTEGER))
    {
        mUnlimitedLivesExpiration = expiration->GetInteger();
        // Only ever set here; an active flag with no expiration ends at the next update.
        if (mUnlimitedLivesExpiration != 0)
        {
            // An expiration already in the past also sets the flag; the next Update then clears
            // both and saves.
            mUnlimitedLivesActive = true;
        }
    }
    else
    {
        mUnlimitedLivesExpiration = 0;
    }
    return true;
}

// Writes the full state each time. The active flag is not stored, because Load derives it from a
// nonzero expiration.
void LifeService::Save() const
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("version", kVersion);
    Json::CJsonNode* sent = root.AddObjectValue("sentLives", Json::CJsonNode::TYPE_ARRAY);
    for (int i = 0; sent != nullptr && i < mSentLives.GetSize(); ++i)
    {
        Json::CJsonNode* element = sent->AddArrayValue(Json::CJsonNode::TYPE_OBJECT);
        if (element != nullptr)
        {
            element->AddObjectValue("userId", mSentLives.GetValueAt(i).userId);
            element->AddObjectValue("timeStamp", mSentLives.GetValueAt(i).timeStamp);
        }
    }
    root.AddObjectValue("notifications", mNotificationsEnabled);
    root.AddObjectValue("unlimitedLivesExpirationTimestamp", mUnlimitedLivesExpiration);
    mFile.Write(root);
}

void LifeService::Update()
{
    const int lives = mLives.GetLives();
    if (lives != mLastReportedLives)
    {
        // Stored before the dispatch, so a listener that calls Update again does not set off the
        // same report twice.
        mLastReportedLives = lives;
        const int maxLives = mLives.GetMaxLives();
        const long long next = mLives.GetTimeToNextRegeneration();
        mListeners.Dispatch([&](IListener& l) { l.OnLifeStateChanged(lives, maxLives, next); });
    }
    // Clearing the expiration and saving it keeps the next Load from switching the expired time on
    // again.
    if (mUnlimitedLivesActive && GetUnlimitedLivesRemainingTime() == 0)
    {
        mUnlimitedLivesActive = false;
        mUnlimitedLivesExpiration = 0;
        Save();
    }
}

// The local copy feeds the notification time and the manager uses its own, so both must change
// together. The override is not part of the saved state.
void LifeService::OverrideRegenerationIntervalSeconds(int seconds)
{
    mRegenerationIntervalSeconds = seconds;
    mLives.SetRegenerationInterval(seconds);
}

void LifeService::ScheduleOutOfLivesNotification()
{
    const int lives = mLives.GetLives();
    // Schedules only at exactly zero lives, and only if the player has notifications on.
    if (!mNotificationsEnabled || lives != 0)
    {
        return;
    }
    Model::Notification notification;
    notification.notificationType = Model::ENotificationType_Lives;
    notification.internalType = 0;
    // Time until all lives are back: with a maximum of 5 and 1800 seconds per life, 5 * 1800 gives
    // 9000 seconds.
    notification.secondsFromNow = (mMaxLives - lives) * mRegenerationIntervalSeconds;
    notification.timeInSeconds = -1;
    notification.title = mNotificationTitle;
    notification.body = mNotificationBody;
    mNotifications.ScheduleNotification(notification);
}

void LifeService::CancelNotifications()
{
    // The type and the 0 match the values set when scheduling, so this reaches the notification
    // made there.
    mNotifications.CancelNotificationsOfType(Model::ENotificationType_Lives, 0);
}

void LifeService::EnableNotifications()
{
    mNotificationsEnabled = true;
    Save();
}

// The flag is read only when scheduling; a notification already scheduled is left to
// CancelNotifications.
void LifeService::DisableNotifications()
{
    mNotificationsEnabled = false;
    Save();
}

void LifeService::ToggleNotifications()
{
    mNotificationsEnabled = !mNotificationsEnabled;
    Save();
}

void LifeService::RemoveLives(int amount)
{
    // Lives are not used up while unlimited time is active. The flag decides this, and it falls
    // only when Update sees the time run out.
    if (!mUnlimitedLivesActive)
    {
        mLives.RemoveLives(amount);
    }
}

long long LifeService::GetUnlimitedLivesRemainingTime() const
{
    if (!mUnlimitedLivesActive)
    {
        return 0;
    }
    // The stored expiration may lie anywhere: the difference is held at the range's ends.
    const long long remaining = Saturated::Sub(mUnlimitedLivesExpiration, Now());
    // Never negative: an expiration of 1000 gives 60 at time 940 and 0 at time 1100.
    return remaining > 0 ? remaining : 0;
}

void LifeService::AddUnlimitedLivesTime(long seconds)
{
    const long long now = Now();
    mUnlimitedLivesActive = true;
    // Zero means no time is running, so counting starts now.
    if (mUnlimitedLivesExpiration == 0)
    {
        mUnlimitedLivesExpiration = now;
    }
    // An expiration already passed counts from then, so the time added may not reach now.
    const long long remaining = Saturated::Sub(mUnlimitedLivesExpiration, now);
    // The cap limits the time left, not the amount added. At time 1000 with an expiration of 1300,
    // adding 600 would leave 900 seconds: if the cap allows that, the expiration becomes 1900,
    // otherwise it becomes now plus the cap.
    if (Saturated::Add<long long>(remaining, seconds) > kUnlimitedLivesTimeCapInSeconds)
    {
        mUnlimitedLivesExpiration = Saturated::Add<long long>(now, kUnlimitedLivesTimeCapInSeconds);
    }
    else
    {
        mUnlimitedLivesExpiration = Saturated::Add<long long>(mUnlimitedLivesExpiration, seconds);
    }
    Save();
}

bool LifeService::HasUserBeenSentALifeRecently(long long coreUserId) const
{
    const LifeSent* sent = mSentLives.Find(coreUserId);
    // A user without an entry counts as not recent. The limit is exclusive: with an interval of
    // 3600, a life sent 3599 seconds ago is recent and one sent 3600 seconds ago is not.
    return sent != nullptr && Saturated::Sub(Now(), sent->timeStamp) < mIntervalBetweenSentLivesSeconds;
}

void LifeService::SendGiveLife(Morvane::CUserId user, const char* title, const char* message, const char* data)
{
    SendGiveLife(One(user), title, message, data);
}

void LifeService::SendGiveLife(const CVector<Morvane::CUserId>& users, const char* title, const char* message,
                               const char* data)
{
    mBatches.Start(EFlowMode_Give, mHelper.HasHelper(), users, title, message, data);
}

void LifeService::SendRequestLifeToUser(Morvane::CUserId user, const char* title, const char* message,
                                        const char* data)
{
    SendRequestLifeToUser(One(user), title, message, data);
}

void LifeService::SendRequestLifeToUser(const CVector<Morvane::CUserId>& users, const char* title,
                                        const char* message, const char* data)
{
    mBatches.Start(EFlowMode_Request, mHelper.HasHelper(), users, title, message, data);
}

// Sends one batch in the mode of the running flow. For gifts it first notes the receivers, so that
// the finish callback can record them even if it arrives during the send call.
void LifeService::SendBatch(const CVector<Morvane::CUserId>& batch)
{
    // Cleared for both modes: a request must leave the list empty, or its success would be
    // recorded as lives given.
    mBatchGiven.Clear();
    if (mBatches.GetMode() == EFlowMode_Request)
    {
        mSocialLives.SendRequestLifeToMultipleUsers(batch, mBatches.GetTitle(), mBatches.GetMessage(),
                                                    mBatches.GetData());
        return;
    }
    for (int i = 0; i < batch.GetSize(); ++i)
    {
        // The sent-lives map uses core user ids, so each user is looked up among the friends. One
        // who is not found still gets the life, as the whole batch is sent, but no time is
        // recorded.
        if (const Morvane::CAppSocialUser* user = mUsers.GetFriendById(batch[i]))
        {
            mBatchGiven.PushBack(user->mCoreUserId);
        }
    }
    mSocialLives.SendGiveLifeToMultipleUsers(batch, mBatches.GetTitle(), mBatches.GetMessage(), mBatches.GetData());
}

void LifeService::OnLifeServiceFlowStarted()
{
    mBatches.OnBatchStarted();
    mListeners.Dispatch([](IListener& l) { l.OnFlowStarted(); });
}

void LifeService::OnLifeServiceFlowFinished(const SResult& result, Social::EErrorCode)
{
    const bool failed = result.mResult != Morvane::ISocialMessageHelperListener::EResult_Sent;
    // Times are recorded only for a batch that was sent, so a failed one does not make its users
    // count as recently served.
    if (!failed && !mBatchGiven.IsEmpty())
    {
        const long long now = Now();
        for (int i = 0; i < mBatchGiven.GetSize(); ++i)
        {
            mSentLives[mBatchGiven[i]] = LifeSent{mBatchGiven[i], now};
        }
        mBatchGiven.Clear();
        Save();
    }
    // Comes last, because finishing a batch can lead to the next SendBatch, which refills the list
    // of receivers.
    mBatches.OnBatchDone(failed);
}

void LifeService::OnFlowEnded(bool failed)
{
    // Emptied before the listeners are told, so that a flow started by a listener does not lose
    // its own receivers.
    mBatchGiven.Clear();
    const IListener::EFlowResult result = failed ? IListener::EFlowResult_Failure : IListener::EFlowResult_Success;
    mListeners.Dispatch([&](IListener& l) { l.OnFlowFinished(result); });
}

void LifeService::OnOstrelAccountChanged(const Morvane::IOstrelAccount&, const Morvane::IOstrelAccount*,
                                         EOstrelAccountChangeAction action)
{
    // Only a switch of the active account reads the state again; other account changes leave it
    // alone.
    if (action == EOstrelAccountChangeAction_ActiveAccountChanged)
    {
        (void)Load();
    }
}
} // namespace BrantisBackend::Service
