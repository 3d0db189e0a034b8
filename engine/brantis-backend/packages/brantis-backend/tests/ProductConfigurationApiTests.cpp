/*
 * Runs ProductConfigurationApi against a fake backend and checks how JSON replies become products
 * or bundle ids, and how bad replies become failures. A test first registers a canned reply for an
 * RPC method, then makes the call with the shared listener and pumps until the listener's running
 * total of answers reaches the expected count. Only then does it look at what the listener kept
 * and at the parameters the backend recorded. The last test instead destroys the client while its
 * call is pending and expects silence.
 */
#include "BackendTestUtil.h"
#include "BrantisBackend/Api/ProductConfigurationApi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace BrantisBackend::Api;
using TestSupport::SRpcAnswer;

// Serves both operations at once. Successes and failures of either one raise the same counter,
// while the lists hold just the latest success and failures pile up in order of arrival.
class CProductsListener : public IProductConfigurationApiGetProductsResponseListener,
                          public IProductConfigurationApiGetStoreProductBundleIdsResponseListener
{
public:
    void onGetProductsSuccess(int, const CVector<ProductDto>& list) override
    {
        ++answers;
        products.clear();
        for (int i = 0; i < list.GetSize(); ++i)
        {
            products.push_back(list[i]);
        }
    }
    void onGetProductsFailed(int, const Morvane::SRpcError& error) override
    {
        ++answers;
        failures.push_back(error.mKind);
    }
    void onGetStoreProductBundleIdsSuccess(int, const CVector<CString>& ids) override
    {
        ++answers;
        bundleIds.clear();
        for (int i = 0; i < ids.GetSize(); ++i)
        {
            // A null text is kept as "(null)", so a test expecting "" also proves that the id was
            // not null.
            bundleIds.push_back(ids[i].mText != nullptr ? ids[i].mText : "(null)");
        }
    }
    void onGetStoreProductBundleIdsFailed(int, const Morvane::SRpcError& error) override
    {
        ++answers;
        failures.push_back(error.mKind);
    }
    int answers = 0;
    std::vector<ProductDto> products;
    std::vector<std::string> bundleIds;
    std::vector<int> failures;
};

class ProductConfigurationApiTest : public BackendTest::CBackendTest
{
protected:
    // The handler holds its own copy of the answer and ignores the parameters, so repeated calls
    // get the same reply. Registering the method again is how a test switches to another reply.
    void Answer(const char* method, SRpcAnswer answer)
    {
        mBackend.Handle(method, [answer](const TestSupport::SRpcCall&, const Json::CJsonNode&) { return answer; });
    }
    // The count is cumulative over the test, not per call: a third call has to wait for 3.
    bool WaitForAnswer(int count) { return PumpUntil([&] { return mListener.answers >= count; }); }

    TestSupport::CFakeBackend mBackend{mServer};
    ProductConfigurationApi mApi{mInit};
    CProductsListener mListener;
};

TEST_F(ProductConfigurationApiTest, ProductsAreAskedInACurrencyAndReadKeyByKey)
{
    Answer("ProductConfigurationApi.getProducts",
           SRpcAnswer::Result(R"([{"bundleId":"gold.1","productPackageType":7,"paidGoldbars":50,"freeGoldbars":5,)"
                              R"("tags":"best"},{"bundleId":"gold.2","paidGoldbars":"60","freeGoldbars":1.5},)"
                              R"("not an object"])"));
    mApi.getProducts(mRpc, "EUR", mListener);
    ASSERT_TRUE(WaitForAnswer(1));
    const auto calls = mBackend.Calls("ProductConfigurationApi.getProducts");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].paramsJson, R"(["EUR"])");

    // The bare string still takes up a slot, so positions in the list match positions in the
    // reply.
    ASSERT_EQ(mListener.products.size(), 3u);
    const ProductDto& full = mListener.products[0];
    EXPECT_STREQ(full.GetBundleId(), "gold.1");
    EXPECT_EQ(full.GetProductPackageType(), 7);
    EXPECT_EQ(full.GetPaidGoldbars(), 50);
    EXPECT_EQ(full.GetFreeGoldbars(), 5);
    EXPECT_STREQ(full.GetTags(), "best");
    // A value of another type reads as absent.
    const ProductDto& partial = mListener.products[1];
    EXPECT_STREQ(partial.GetBundleId(), "gold.2");
    EXPECT_EQ(partial.GetPaidGoldbars(), 0);
    // 1.5 is not cut down to 1; a fraction gives the same 0 as a missing key.
    EXPECT_EQ(partial.GetFreeGoldbars(), 0);
    EXPECT_EQ(partial.GetProductPackageType(), 0);
    EXPECT_STREQ(partial.GetTags(), "");
    EXPECT_STREQ(mListener.products[2].GetBundleId(), "");
}

TEST_F(ProductConfigurationApiTest, BundleIdsGoWithoutParametersAndANonTextIdIsEmpty)
{
    Answer("ProductConfigurationApi.getStoreProductBundleIds", SRpcAnswer::Result(R"(["a.b", 3, "c"])"));
    mApi.getStoreProductBundleIds(mRpc, mListener);
    ASSERT_TRUE(WaitForAnswer(1));
    EXPECT_EQ(mBackend.Calls("ProductConfigurationApi.getStoreProductBundleIds")[0].paramsJson, "[]");
    // The number 3 keeps its place as an empty id instead of being dropped or turned into "3".
    EXPECT_EQ(mListener.bundleIds, (std::vector<std::string>{"a.b", "", "c"}));
}

TEST_F(ProductConfigurationApiTest, AnswersWithoutAListOrWithAnErrorReachTheRightOperation)
{
    // An empty list is a success with nothing in it.
    Answer("ProductConfigurationApi.getProducts", SRpcAnswer::Result("[]"));
    mApi.getProducts(mRpc, "USD", mListener);
    ASSERT_TRUE(WaitForAnswer(1));
    EXPECT_TRUE(mListener.failures.empty());
    EXPECT_TRUE(mListener.products.empty());

    // Without "result" the call has failed (no caller waits for ever), as has a server error.
    SRpcAnswer bare;
    bare.withoutResult = true;
    Answer("ProductConfigurationApi.getProducts", bare);
    mApi.getProducts(mRpc, "USD", mListener);
    ASSERT_TRUE(WaitForAnswer(2));
    Answer("ProductConfigurationApi.getProducts", SRpcAnswer::Error(17, "no such currency"));
    mApi.getProducts(mRpc, "XXX", mListener);
    ASSERT_TRUE(WaitForAnswer(3));
    EXPECT_EQ(mListener.failures, (std::vector<int>{Morvane::SRpcError::EKind_Other, Morvane::SRpcError::EKind_ServerError}));
}

TEST_F(ProductConfigurationApiTest, AClientDestroyedBeforeItsAnswerLeavesNothingToCall)
{
    Answer("ProductConfigurationApi.getProducts", SRpcAnswer::Result("[]"));
    auto api = std::make_unique<ProductConfigurationApi>(mInit);
    api->getProducts(mRpc, "EUR", mListener);
    // Pumping once gives the request a chance to start before its client goes away.
    Pump();
    api.reset();
    PumpRequests(1);
    // Failures are counted too, so 0 also rules out a failure callback on destruction.
    EXPECT_EQ(mListener.answers, 0);
}
} // namespace
