#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "morvane/ApiCall.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
TEST(ApiCallTest, ParametersKeepTheirOrderAndTypesAndTheIdComesFromTheGenerator)
{
    Morvane::CIdGenerator ids;
    ids.IncrementAndGet();
    Morvane::Api::CMessage message("AppAbTestApi.trackUserAbCaseChanged2", ids);
    message.Add("install");
    message.Add(1767000000LL);
    message.Add(3);
    message.Add(true);
    CVector<CString> names;
    names.PushBack(CString("a"));
    names.PushBack(CString("b\"c"));
    message.Add(names);
    Morvane::SRpcData rpc;
    rpc.mHost = "h";
    rpc.mPath = "/p";
    rpc.mPort = 443;
    rpc.mSecure = true;
    const JsonRpc::CRequest request = message.MakeRequest(rpc);
    EXPECT_STREQ(request.mBody.mText, "{\"jsonrpc\":\"2.0\",\"method\":\"AppAbTestApi.trackUserAbCaseChanged2\","
                                      "\"params\":[\"install\",1767000000,3,true,[\"a\",\"b\\\"c\"]],\"id\":2}");
    EXPECT_STREQ(request.mPath.mText, "/p");
    EXPECT_EQ(request.mPort, 443);
    EXPECT_TRUE(request.mSecure);
}

TEST(ApiCallTest, DtoMembersAreReadOnlyFromKeysOfTheExpectedType)
{
    const char* text = "{\"version\":7,\"caseNum\":\"3\",\"name\":\"test\",\"value\":12,\"flag\":true,\"other\":1}";
    Json::CJsonParser parser;
    ASSERT_TRUE(Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text),
                                        static_cast<int>(std::strlen(text))));
    const Json::CJsonNode* object = parser.GetRoot();
    int version = 0;
    int caseNum = -1;
    long long value = 0;
    bool flag = false;
    bool other = false;
    CString name;
    CString missing("kept");
    Morvane::Api::ReadMember(object, "version", version);
    Morvane::Api::ReadMember(object, "caseNum", caseNum);
    Morvane::Api::ReadMember(object, "value", value);
    Morvane::Api::ReadMember(object, "flag", flag);
    Morvane::Api::ReadMember(object, "other", other);
    Morvane::Api::ReadMember(object, "name", name);
    Morvane::Api::ReadMember(object, "nothing", missing);
    Morvane::Api::ReadMember(nullptr, "version", version);
    EXPECT_EQ(version, 7);
    EXPECT_EQ(caseNum, -1);
    EXPECT_EQ(value, 12);
    EXPECT_TRUE(flag);
    EXPECT_FALSE(other);
    EXPECT_STREQ(name.mText, "test");
    EXPECT_STREQ(missing.mText, "kept");
}
} // namespace
