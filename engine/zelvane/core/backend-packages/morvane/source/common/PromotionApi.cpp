#include "morvane/PromotionApi.h"

#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"

#include <cstring>

namespace Morvane
{
CrossPromotionRequest::CrossPromotionRequest(int sourceAppId, const char* appVersion, const char* deviceId,
                                             const char* manufacturer, const char* model, const char* osVersion,
                                             const char* packageName, const char* language, const char* countryCode,
                                             const char* installId, long long coreUserId, int signInSourceId,
                                             int screenX, int screenY)
    : mSourceAppId(sourceAppId), mAppVersion(appVersion), mDeviceId(deviceId), mManufacturer(manufacturer),
      mModel(model), mOsVersion(osVersion), mPackageName(packageName), mLanguage(language),
      mCountryCode(countryCode), mInstallId(installId), mCoreUserId(coreUserId), mSignInSourceId(signInSourceId),
      mScreenX(screenX), mScreenY(screenY)
{
}

void CrossPromotionRequest::AddToJsonNode(Json::CJsonNode& node) const
{
    node.AddObjectValue("sourceAppId", mSourceAppId);
    node.AddObjectValue("appVersion", mAppVersion.mText);
    node.AddObjectValue("deviceId", mDeviceId.mText);
    node.AddObjectValue("manufacturer", mManufacturer.mText);
    node.AddObjectValue("model", mModel.mText);
    node.AddObjectValue("OSVersion", mOsVersion.mText);
    node.AddObjectValue("packageName", mPackageName.mText);
    node.AddObjectValue("language", mLanguage.mText);
    node.AddObjectValue("countryCode", mCountryCode.mText);
    node.AddObjectValue("installId", mInstallId.mText);
    node.AddObjectValue("coreUserId", mCoreUserId);
    node.AddObjectValue("signInSourceId", mSignInSourceId);
    node.AddObjectValue("screenX", mScreenX);
    node.AddObjectValue("screenY", mScreenY);
}

void CrossPromotionDto::FromJsonObject(const Json::CJsonNode* object)
{
    *this = CrossPromotionDto();
    Api::ReadTextMember(object, "placementName", mPlacementName);
    Api::ReadTextMember(object, "campaignType", mCampaignType);
    Api::ReadTextMember(object, "mode", mMode);
    Api::ReadMember(object, "targetAppId", mTargetAppId);
    Api::ReadMember(object, "startTime", mStartTime);
    Api::ReadMember(object, "endTime", mEndTime);
    Api::ReadMember(object, "frequency", mFrequency);
    Api::ReadMember(object, "period", mPeriod);
    Api::ReadMember(object, "weight", mWeight);
    Api::ReadTextMember(object, "trackingTag", mTrackingTag);
    Api::ReadTextMember(object, "abTestName", mAbTestName);
    Api::ReadTextMember(object, "backgroundImage", mBackgroundImage);
    Api::ReadTextMember(object, "dogearImage", mDogearImage);
    Api::ReadTextMember(object, "version", mVersion);
    Api::ReadMember(object, "sourceAppId", mSourceAppId);
    Api::ReadTextMember(object, "trackingUrl", mTrackingUrl);
    Api::ReadTextMember(object, "scene", mScene);
    Api::ReadTextMember(object, "layout", mLayout);
    Api::ReadMember(object, "id", mId);
    Api::ReadMember(object, "downloadableIn3g", mDownloadableIn3g);
}

void CrossPromotionDto::AddToJsonNode(Json::CJsonNode& node) const
{
    node.AddObjectValue("placementName", mPlacementName.mText);
    node.AddObjectValue("campaignType", mCampaignType.mText);
    node.AddObjectValue("mode", mMode.mText);
    node.AddObjectValue("targetAppId", mTargetAppId);
    node.AddObjectValue("startTime", mStartTime);
    node.AddObjectValue("endTime", mEndTime);
    node.AddObjectValue("frequency", mFrequency);
    node.AddObjectValue("period", mPeriod);
    node.AddObjectValue("weight", mWeight);
    node.AddObjectValue("trackingTag", mTrackingTag.mText);
    node.AddObjectValue("abTestName", mAbTestName.mText);
    node.AddObjectValue("backgroundImage", mBackgroundImage.mText);
    node.AddObjectValue("dogearImage", mDogearImage.mText);
    node.AddObjectValue("version", mVersion.mText);
    node.AddObjectValue("sourceAppId", mSourceAppId);
    node.AddObjectValue("trackingUrl", mTrackingUrl.mText);
    node.AddObjectValue("scene", mScene.mText);
    node.AddObjectValue("layout", mLayout.mText);
    node.AddObjectValue("id", mId);
    node.AddObjectValue("downloadableIn3g", mDownloadableIn3g);
}

void CrossPromotionResponse::FromJsonObject(const Json::CJsonNode* object)
{
    mDogEarFrequency = 0;
    mDogEarPeriodInSeconds = 0;
    mTakeOverFrequency = 0;
    mTakeOverPeriodInSeconds = 0;
    mIsKillSwitched = false;
    mGroup = 0;
    Api::ReadMember(object, "dogEarFrequency", mDogEarFrequency);
    Api::ReadMember(object, "dogEarPeriodInSeconds", mDogEarPeriodInSeconds);
    Api::ReadMember(object, "takeOverFrequency", mTakeOverFrequency);
    Api::ReadMember(object, "takeOverPeriodInSeconds", mTakeOverPeriodInSeconds);
    mCrossPromotions.Clear();
    const Json::CJsonNode* offers = object != nullptr ? object->GetObjectValue("crossPromotions") : nullptr;
    if (offers != nullptr && offers->IsType(Json::CJsonNode::TYPE_ARRAY))
        Api::ReadResult(*offers, mCrossPromotions);
    Api::ReadMember(object, "isKillSwitched", mIsKillSwitched);
    Api::ReadMember(object, "group", mGroup);
}

bool CrossPromotionResponse::FromJson(const char* text)
{
    if (text == nullptr || text[0] == 0)
        return false;
    Json::CJsonParser parser;
    if (!Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text),
                                 static_cast<int>(std::strlen(text))) ||
        !parser.IsValid() || parser.GetRoot() == nullptr)
        return false;
    FromJsonObject(parser.GetRoot());
    return true;
}

void CrossPromotionResponse::AddToJsonNode(Json::CJsonNode& node) const
{
    node.AddObjectValue("dogEarFrequency", mDogEarFrequency);
    node.AddObjectValue("dogEarPeriodInSeconds", mDogEarPeriodInSeconds);
    node.AddObjectValue("takeOverFrequency", mTakeOverFrequency);
    node.AddObjectValue("takeOverPeriodInSeconds", mTakeOverPeriodInSeconds);
    Json::CJsonNode* offers = node.AddObjectValue("crossPromotions", Json::CJsonNode::TYPE_ARRAY);
    for (const CrossPromotionDto& offer : mCrossPromotions)
    {
        Json::CJsonNode* element = offers != nullptr ? offers->AddArrayValue(Json::CJsonNode::TYPE_OBJECT) : nullptr;
        if (element != nullptr)
            offer.AddToJsonNode(*element);
    }
    node.AddObjectValue("isKillSwitched", mIsKillSwitched);
    node.AddObjectValue("group", mGroup);
}

void CrossPromotionResponse::ToJson(CString& out) const
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    AddToJsonNode(root);
    Json::CJsonEncoder::Encode(root, out);
}

PromotionApi::PromotionApi(const SApiInitData& init)
    : mInit(init), mGetCrossPromotions(new PromotionApiGetCrossPromotionsJsonResponseListener())
{
}

PromotionApi::~PromotionApi()
{
    Api::Forget(mInit, mGetCrossPromotions);
}

int PromotionApi::getCrossPromotions(const SRpcData& rpc, const CrossPromotionRequest& request,
                                     IPromotionApiGetCrossPromotionsResponseListener& listener)
{
    return getCrossPromotions(rpc, request, ITrackingLog::EPriority_0, &listener);
}

int PromotionApi::getCrossPromotions(const SRpcData& rpc, const CrossPromotionRequest& request,
                                     ITrackingLog::EPriority priority,
                                     IPromotionApiGetCrossPromotionsResponseListener* listener)
{
    static const char* const kNames[] = {"crosspromotionRequest"};
    if (listener != nullptr)
        mGetCrossPromotions->SetListener(listener);
    return Api::Call(mInit, rpc, "PromotionApi.getCrossPromotions", kNames, priority,
                     listener != nullptr ? mGetCrossPromotions : nullptr, request);
}
} // namespace Morvane
