/*
 * Turns the mobile API records into JSON members and reads the campaign status back from JSON.
 * Each AddToJsonNode writes into an object that the caller supplies and leaves no member out: a
 * null text is written as an empty string and an empty id list as an empty array, so the set of
 * keys does not depend on the data. The keys are the wire format; a C++ field can be renamed
 * freely, but a key cannot.
 */
#include "backend/api/mobile/AppMobileDtos.h"

#include "core/CJsonNode.h"
#include "morvane/ApiCall.h"

namespace
{
// Gives the JSON writers a pointer that is not null even when the CString holds no text. Otherwise
// it is the CString's own pointer, not a copy, so it must not be kept longer than the argument.
const char* Text(const CString& text)
{
    return text.mText != nullptr ? text.mText : "";
}

void AddIds(Json::CJsonNode& object, const char* key, const CVector<CString>& ids)
{
    // The array is added before the loop, so it exists even with no ids. Order and duplicates are
    // kept.
    Json::CJsonNode* list = object.AddObjectValue(key, Json::CJsonNode::TYPE_ARRAY);
    for (int i = 0; i < ids.GetSize(); ++i)
    {
        list->AddArrayValue(Text(ids[i]));
    }
}
} // namespace

// Resets to the defaults first, so when the node is null or not an object no earlier campaign
// shows through.
void AppCampaignStatusDto::FromJsonObject(const Json::CJsonNode* object)
{
    *this = AppCampaignStatusDto();
    if (object == nullptr || object->GetType() != Json::CJsonNode::TYPE_OBJECT)
        return;
    Morvane::Api::ReadMember(object, "validFrom", mValidFrom);
    Morvane::Api::ReadMember(object, "validTo", mValidTo);
    Morvane::Api::ReadMember(object, "isValid", mIsValid);
    Morvane::Api::ReadMember(object, "remainingTimeMillis", mRemainingTimeMillis);
}

void AppCompletedLevelDto::AddToJsonNode(Json::CJsonNode& object) const
{
    object.AddObjectValue("levelId", mLevelId);
    object.AddObjectValue("score", mScore);
    object.AddObjectValue("stars", mStars);
}

void AppGaveLifeDto::AddToJsonNode(Json::CJsonNode& object) const
{
    object.AddObjectValue("receiverFacebookId", Text(mReceiverFacebookId));
}

// Two ids and level 12 give an array of two strings under friendPassedFacebookIdList and 12 under
// levelId.
void AppFriendPassedDto::AddToJsonNode(Json::CJsonNode& object) const
{
    AddIds(object, "friendPassedFacebookIdList", mIds);
    object.AddObjectValue("levelId", mLevelId);
}

// Has the same shape as the passed record; only the key of the list tells the two apart in the
// JSON.
void AppFriendBeatenDto::AddToJsonNode(Json::CJsonNode& object) const
{
    AddIds(object, "friendBeatenFacebookIdList", mIds);
    object.AddObjectValue("levelId", mLevelId);
}

// Many neighbouring parameters share the type int, so the compiler does not notice two swapped
// arguments; roomScore, cumulativeScore and targetScore, for instance, have to come in exactly
// this order.
AppEndRoomDetailsDto::AppEndRoomDetailsDto(long long coreUserId, long long clientFlavourId, const char* installId,
                                           int levelId, long long gameRoundId, const char* roomId, int gameEndReason,
                                           int gameMode, const char* nextRoomId, int roomScore, int cumulativeScore,
                                           int targetScore, int movesUsed, int cumulativeMoves, int movesGiven,
                                           int itemsCollected, int cumulativeItemsCollected, int collectedTarget,
                                           int timeSpentInSeconds, int totalTimeInSeconds, const char* powerUpsUsed,
                                           const char* powerUpsGiven)
    : mCoreUserId(coreUserId), mClientFlavourId(clientFlavourId), mInstallId(installId), mLevelId(levelId),
      mGameRoundId(gameRoundId), mRoomId(roomId), mGameEndReason(gameEndReason), mGameMode(gameMode),
      mNextRoomId(nextRoomId), mRoomScore(roomScore), mCumulativeScore(cumulativeScore), mTargetScore(targetScore),
      mMovesUsed(movesUsed), mCumulativeMoves(cumulativeMoves), mMovesGiven(movesGiven),
      mItemsCollected(itemsCollected), mCumulativeItemsCollected(cumulativeItemsCollected),
      mCollectedTarget(collectedTarget), mTimeSpentInSeconds(timeSpentInSeconds),
      mTotalTimeInSeconds(totalTimeInSeconds), mPowerUpsUsed(powerUpsUsed), mPowerUpsGiven(powerUpsGiven)
{
}

// Values for the room and running totals are written as given; nothing here derives one from the
// other or checks that they agree.
void AppEndRoomDetailsDto::AddToJsonNode(Json::CJsonNode& object) const
{
    object.AddObjectValue("coreUserId", mCoreUserId);
    object.AddObjectValue("clientFlavourId", mClientFlavourId);
    object.AddObjectValue("installId", Text(mInstallId));
    object.AddObjectValue("levelId", mLevelId);
    object.AddObjectValue("gameRoundId", mGameRoundId);
    object.AddObjectValue("roomId", Text(mRoomId));
    object.AddObjectValue("gameEndReason", mGameEndReason);
    object.AddObjectValue("gameMode", mGameMode);
    object.AddObjectValue("nextRoomId", Text(mNextRoomId));
    object.AddObjectValue("roomScore", mRoomScore);
    object.AddObjectValue("cumulativeScore", mCumulativeScore);
    object.AddObjectValue("targetScore", mTargetScore);
    object.AddObjectValue("movesUsed", mMovesUsed);
    object.AddObjectValue("cumulativeMoves", mCumulativeMoves);
    object.AddObjectValue("movesGiven", mMovesGiven);
    object.AddObjectValue("itemsCollected", mItemsCollected);
    object.AddObjectValue("cumulativeItemsCollected", mCumulativeItemsCollected);
    object.AddObjectValue("collectedTarget", mCollectedTarget);
    object.AddObjectValue("timeSpentInSeconds", mTimeSpentInSeconds);
    object.AddObjectValue("totalTimeInSeconds", mTotalTimeInSeconds);
    object.AddObjectValue("powerUpsUsed", Text(mPowerUpsUsed));
    object.AddObjectValue("powerUpsGiven", Text(mPowerUpsGiven));
}
