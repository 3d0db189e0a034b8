#pragma once

// The records of the game's mobile services: the sales campaign's status (read from answers) and
// the parameters of the open-graph stories and of the end-of-room report (each written as one
// JSON object, keys in a fixed order, a null text as "").

#include "core/CString.h"
#include "core/CVector.h"

namespace Json
{
class CJsonNode;
}

class AppCampaignStatusDto
{
public:
    long long GetValidFrom() const { return mValidFrom; }
    long long GetValidTo() const { return mValidTo; }
    bool IsIsValid() const { return mIsValid; }
    long long GetRemainingTimeMillis() const { return mRemainingTimeMillis; }

    // "validFrom", "validTo", "isValid", "remainingTimeMillis"; an absent key, or one of another
    // JSON type, leaves 0 or false.
    void FromJsonObject(const Json::CJsonNode* object);

private:
    long long mValidFrom = 0;
    long long mValidTo = 0;
    bool mIsValid = false;
    long long mRemainingTimeMillis = 0;
};

class AppCompletedLevelDto
{
public:
    AppCompletedLevelDto(int levelId, int score, int stars) : mLevelId(levelId), mScore(score), mStars(stars) {}
    // "levelId", "score", "stars".
    void AddToJsonNode(Json::CJsonNode& object) const;

private:
    int mLevelId;
    int mScore;
    int mStars;
};

class AppGaveLifeDto
{
public:
    explicit AppGaveLifeDto(const char* receiverFacebookId) : mReceiverFacebookId(receiverFacebookId) {}
    // "receiverFacebookId".
    void AddToJsonNode(Json::CJsonNode& object) const;

private:
    CString mReceiverFacebookId;
};

// The friends a finished level passed ("friendPassedFacebookIdList") or beat
// ("friendBeatenFacebookIdList"), with the level.
class AppFriendPassedDto
{
public:
    AppFriendPassedDto(const CVector<CString>& ids, int levelId) : mIds(ids), mLevelId(levelId) {}
    void AddToJsonNode(Json::CJsonNode& object) const;

private:
    CVector<CString> mIds;
    int mLevelId;
};

class AppFriendBeatenDto
{
public:
    AppFriendBeatenDto(const CVector<CString>& ids, int levelId) : mIds(ids), mLevelId(levelId) {}
    void AddToJsonNode(Json::CJsonNode& object) const;

private:
    CVector<CString> mIds;
    int mLevelId;
};

// Everything the end-of-room report carries, in the order it is written.
class AppEndRoomDetailsDto
{
public:
    AppEndRoomDetailsDto(long long coreUserId, long long clientFlavourId, const char* installId, int levelId,
                         long long gameRoundId, const char* roomId, int gameEndReason, int gameMode,
                         const char* nextRoomId, int roomScore, int cumulativeScore, int targetScore, int movesUsed,
                         int cumulativeMoves, int movesGiven, int itemsCollected, int cumulativeItemsCollected,
                         int collectedTarget, int timeSpentInSeconds, int totalTimeInSeconds, const char* powerUpsUsed,
                         const char* powerUpsGiven);
    void AddToJsonNode(Json::CJsonNode& object) const;

private:
    long long mCoreUserId;
    long long mClientFlavourId;
    CString mInstallId;
    int mLevelId;
    long long mGameRoundId;
    CString mRoomId;
    int mGameEndReason;
    int mGameMode;
    CString mNextRoomId;
    int mRoomScore;
    int mCumulativeScore;
    int mTargetScore;
    int mMovesUsed;
    int mCumulativeMoves;
    int mMovesGiven;
    int mItemsCollected;
    int mCumulativeItemsCollected;
    int mCollectedTarget;
    int mTimeSpentInSeconds;
    int mTotalTimeInSeconds;
    CString mPowerUpsUsed;
    CString mPowerUpsGiven;
};
