#pragma once

// The promotion service's client: which cross-promotions (offers for the maker's other apps) this
// device should show, with their schedule, weights, view caps and images. The answer object is also
// the format in which the cross-promotion manager keeps the last answer on disk.

#include "core/CString.h"
#include "core/CVector.h"
#include "morvane/ResultResponseListener.h"

namespace Morvane
{
// What the asking app tells about itself; written as an object with the keys in field order.
class CrossPromotionRequest
{
public:
    CrossPromotionRequest(int sourceAppId, const char* appVersion, const char* deviceId, const char* manufacturer,
                          const char* model, const char* osVersion, const char* packageName, const char* language,
                          const char* countryCode, const char* installId, long long coreUserId, int signInSourceId,
                          int screenX, int screenY);
    void AddToJsonNode(Json::CJsonNode& node) const;

private:
    int mSourceAppId;
    CString mAppVersion;
    CString mDeviceId;
    CString mManufacturer;
    CString mModel;
    CString mOsVersion;
    CString mPackageName;
    CString mLanguage;
    CString mCountryCode;
    CString mInstallId;
    long long mCoreUserId;
    int mSignInSourceId;
    int mScreenX;
    int mScreenY;
};

// One offer. A missing text reads as empty, a text of another type as no text; a number reads as 0
// unless it is an integer; "downloadableIn3g" is true only for the literal true.
class CrossPromotionDto
{
public:
    const char* GetPlacementName() const { return mPlacementName.mText; }
    const char* GetCampaignType() const { return mCampaignType.mText; }
    const char* GetMode() const { return mMode.mText; }
    int GetTargetAppId() const { return mTargetAppId; }
    long long GetStartTime() const { return mStartTime; }
    long long GetEndTime() const { return mEndTime; }
    int GetFrequency() const { return mFrequency; }
    long long GetPeriod() const { return mPeriod; }
    int GetWeight() const { return mWeight; }
    const char* GetTrackingTag() const { return mTrackingTag.mText; }
    const char* GetAbTestName() const { return mAbTestName.mText; }
    const char* GetBackgroundImage() const { return mBackgroundImage.mText; }
    const char* GetDogearImage() const { return mDogearImage.mText; }
    const char* GetVersion() const { return mVersion.mText; }
    int GetSourceAppId() const { return mSourceAppId; }
    const char* GetTrackingUrl() const { return mTrackingUrl.mText; }
    int GetId() const { return mId; }
    bool IsDownloadableIn3g() const { return mDownloadableIn3g; }

    void FromJsonObject(const Json::CJsonNode* object);
    void AddToJsonNode(Json::CJsonNode& node) const;

private:
    CString mPlacementName{""};
    CString mCampaignType{""};
    CString mMode{""};
    int mTargetAppId = 0;
    long long mStartTime = 0;
    long long mEndTime = 0;
    int mFrequency = 0;
    long long mPeriod = 0;
    int mWeight = 0;
    CString mTrackingTag{""};
    CString mAbTestName{""};
    CString mBackgroundImage{""};
    CString mDogearImage{""};
    CString mVersion{""};
    int mSourceAppId = 0;
    CString mTrackingUrl{""};
    CString mScene{""};  // kept and written back
    CString mLayout{""}; // kept and written back
    int mId = 0;
    bool mDownloadableIn3g = false;
};

// The answer: the global view caps per kind of offer and the offers in order.
class CrossPromotionResponse
{
public:
    int GetDogEarFrequency() const { return mDogEarFrequency; }
    int GetDogEarPeriodInSeconds() const { return mDogEarPeriodInSeconds; }
    int GetTakeOverFrequency() const { return mTakeOverFrequency; }
    int GetTakeOverPeriodInSeconds() const { return mTakeOverPeriodInSeconds; }
    const CVector<CrossPromotionDto>& GetCrossPromotions() const { return mCrossPromotions; }

    void FromJsonObject(const Json::CJsonNode* object);
    // Parses text; false (the object unchanged) when it holds no JSON value.
    bool FromJson(const char* text);
    void AddToJsonNode(Json::CJsonNode& node) const;
    void ToJson(CString& out) const;

private:
    int mDogEarFrequency = 0;
    int mDogEarPeriodInSeconds = 0;
    int mTakeOverFrequency = 0;
    int mTakeOverPeriodInSeconds = 0;
    CVector<CrossPromotionDto> mCrossPromotions;
    bool mIsKillSwitched = false; // kept and written back
    int mGroup = 0;               // kept and written back
};

ZV_MORVANE_RESULT_METHOD(PromotionApi, GetCrossPromotions, CrossPromotionResponse)

// The promotion service, with the two forms of the generated clients.
class PromotionApi
{
public:
    explicit PromotionApi(const SApiInitData& init);
    ~PromotionApi();
    PromotionApi(const PromotionApi&) = delete;
    PromotionApi& operator=(const PromotionApi&) = delete;

    // "PromotionApi.getCrossPromotions" (crosspromotionRequest).
    int getCrossPromotions(const SRpcData& rpc, const CrossPromotionRequest& request,
                           IPromotionApiGetCrossPromotionsResponseListener& listener);
    int getCrossPromotions(const SRpcData& rpc, const CrossPromotionRequest& request, ITrackingLog::EPriority priority,
                           IPromotionApiGetCrossPromotionsResponseListener* listener);

private:
    SApiInitData mInit;
    PromotionApiGetCrossPromotionsJsonResponseListener* mGetCrossPromotions;
};
} // namespace Morvane
