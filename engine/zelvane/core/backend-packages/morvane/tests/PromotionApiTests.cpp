#include "morvane/PromotionApi.h"

#include <gtest/gtest.h>

#include <string>

using Morvane::CrossPromotionResponse;

namespace
{
std::string ToJson(const CrossPromotionResponse& response)
{
    CString text;
    response.ToJson(text);
    return text.mText != nullptr ? text.mText : "";
}

const char* const kFullAnswer =
    R"({"dogEarFrequency":3,"dogEarPeriodInSeconds":60,"takeOverFrequency":2,"takeOverPeriodInSeconds":86400,)"
    R"("crossPromotions":[{"placementName":"main_menu","campaignType":"CROSS","mode":"takeover","targetAppId":17,)"
    R"("startTime":1700000000,"endTime":1800000000,"frequency":4,"period":3600,"weight":5,"trackingTag":"t&g",)"
    R"("abTestName":"ab","backgroundImage":"http://img/bg.pkm","dogearImage":"http://img/de.png","version":"12",)"
    R"("sourceAppId":9,"trackingUrl":"https://redirect/?a=1","scene":"scene.xml","layout":"layout.xml","id":77,)"
    R"("downloadableIn3g":true}],"isKillSwitched":true,"group":4})";

// The answer as the encoder writes it ("/" escaped).
std::string Written(const char* answer)
{
    std::string out;
    for (const char* c = answer; *c != 0; ++c)
        out += *c == '/' ? std::string("\\/") : std::string(1, *c);
    return out;
}

TEST(PromotionApiTest, AnAnswerWrittenAndReadBackIsTheSameKeysInOrder)
{
    CrossPromotionResponse first;
    ASSERT_TRUE(first.FromJson(kFullAnswer));
    EXPECT_EQ(ToJson(first), Written(kFullAnswer));

    CrossPromotionResponse second;
    ASSERT_TRUE(second.FromJson(ToJson(first).c_str()));
    EXPECT_EQ(ToJson(second), Written(kFullAnswer));
    ASSERT_EQ(second.GetCrossPromotions().GetSize(), 1);
    const Morvane::CrossPromotionDto& offer = second.GetCrossPromotions()[0];
    EXPECT_EQ(offer.GetEndTime(), 1800000000);
    EXPECT_EQ(offer.GetPeriod(), 3600);
    EXPECT_STREQ(offer.GetTrackingTag(), "t&g");
    EXPECT_TRUE(offer.IsDownloadableIn3g());
    EXPECT_EQ(second.GetTakeOverPeriodInSeconds(), 86400);
}

TEST(PromotionApiTest, MistypedPartsReadAsTheirDefaults)
{
    CrossPromotionResponse objectList;
    ASSERT_TRUE(objectList.FromJson(R"({"dogEarFrequency":1,"dogEarPeriodInSeconds":2,"takeOverFrequency":3,)"
                                    R"("takeOverPeriodInSeconds":4,"crossPromotions":{"id":1},"group":"7"})"));
    EXPECT_EQ(objectList.GetCrossPromotions().GetSize(), 0);
    EXPECT_EQ(objectList.GetDogEarFrequency(), 1);
    EXPECT_EQ(objectList.GetDogEarPeriodInSeconds(), 2);
    EXPECT_EQ(objectList.GetTakeOverFrequency(), 3);
    EXPECT_EQ(objectList.GetTakeOverPeriodInSeconds(), 4);
    EXPECT_NE(ToJson(objectList).find("\"isKillSwitched\":false,\"group\":0"), std::string::npos);

    CrossPromotionResponse offers;
    ASSERT_TRUE(offers.FromJson(R"({"crossPromotions":[{"weight":"12","downloadableIn3g":1,"mode":5,)"
                                R"("period":1.5,"id":4294967298},7]})"));
    ASSERT_EQ(offers.GetCrossPromotions().GetSize(), 2);
    const Morvane::CrossPromotionDto& offer = offers.GetCrossPromotions()[0];
    EXPECT_EQ(offer.GetWeight(), 0);
    EXPECT_FALSE(offer.IsDownloadableIn3g());
    EXPECT_EQ(offer.GetMode(), nullptr) << "a text key of another type reads as no text";
    EXPECT_STREQ(offer.GetPlacementName(), "") << "a missing text reads as empty";
    EXPECT_EQ(offer.GetPeriod(), 0);
    EXPECT_EQ(offer.GetId(), 2) << "the low 32 bits";
    EXPECT_EQ(offers.GetCrossPromotions()[1].GetId(), 0);
}

TEST(PromotionApiTest, TextThatIsNoJsonLeavesTheAnswerAsItWas)
{
    CrossPromotionResponse response;
    ASSERT_TRUE(response.FromJson(kFullAnswer));
    for (const char* text : {"", "{\"crossPromotions\":[", "not json"})
    {
        EXPECT_FALSE(response.FromJson(text)) << text;
        EXPECT_EQ(ToJson(response), Written(kFullAnswer)) << text;
    }
    EXPECT_FALSE(response.FromJson(nullptr));
}
} // namespace
