/*
 * Runs the in-game store: it sets up the platform store, sends paid receipts to the backend, buys
 * packages for hard currency and keeps the last known balance in a state file. Work is
 * asynchronous: a public call notes who asked, starts the request and returns, and a later
 * callback takes that requester out, answers it through the mediator and tells the listeners. A
 * platform purchase passes through two callbacks, first the store's OnPurchaseCompleted, which
 * hands the receipt to the backend, then the backend's OnPurchaseComplete, which ends the wait.
 * InitializeStore has to come before any platform purchase, because the store manager is created
 * from its data.
 */
#include "Orvask/Backend/StoreService.h"

#include "BrantisBackend/Context.h"
#include "BrantisBackend/IConfigProvider.h"
#include "BrantisBackend/Provider/TransactionIdProvider.h"
#include "BrantisBackend/Service/ServiceSupport.h"
#include "Common/UniqueId.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "core/CGooglePlayStore.h"
#include "core/CIosStore.h"
#include "core/CIosStoreAdapter.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CProduct.h"
#include "core/CPurchaseInfo.h"
#include "core/CPurchaseStorage.h"
#include "core/CStoreManager.h"
#include "core/CTimer.h"
#include "core/IFileSystem.h"
#include "core/Log.h"

#include <cmath>
#include <string>

namespace Orvask::Backend
{
namespace Msg = Messages;
using BrantisBackend::Service::CServiceStateFile;

namespace
{
constexpr int kStateVersion = 1;
constexpr int kInitialBuckets = 20;
// The transaction type of a gold package taken from the backend's product list.
constexpr int kBackendProductTransactionType = 100;

// The game's result of a backend purchase status.
int ResultOfStatus(int status)
{
    // The two numberings differ from status 2 on: 2 gives 4, 3 gives 6 and 4 gives 5. A status
    // without a case becomes 3, the result EndPlatformPurchase also gets for a failed platform
    // purchase. Result 7, a canceled platform purchase, never comes from here.
    switch (status)
    {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 4;
    case 3:
        return 6;
    case 4:
        return 5;
    default:
        return 3;
    }
}

// Turns a null text into an empty one, so the result can go straight into a CStringId or a backend
// call.
const char* TextOf(const CString& text)
{
    return text.GetText() != nullptr ? text.GetText() : "";
}
} // namespace

// Each part may be null, so its use is guarded here and in the methods below. The three game maps
// are keyed by int ids, the store product map by the hashed product id.
StoreService::StoreService(const StoreServiceParts& parts)
    : mParts(parts), mId(Engine::Common::CreateUniqueId()),
      mGameProducts(HashMapHash::Identity<int>, kInitialBuckets, true),
      mGameProductPackages(HashMapHash::Identity<int>, kInitialBuckets, true),
      mGameBoosters(HashMapHash::Identity<int>, kInitialBuckets, true),
      mStoreProducts(HashMapHash::StringId, kInitialBuckets, true)
{
    if (mParts.productDefinitions != nullptr)
    {
        // Starting set of gold packages; onGetProductsSuccess replaces it when the backend
        // delivers its own list.
        mProductDefinitions = mParts.productDefinitions->GetProductDefinitions();
    }
    if (mParts.config != nullptr)
    {
        mPrepareTimeout = mParts.config->GetStorePreparationTimeoutSeconds();
    }
    if (mParts.connectionProxy != nullptr)
        mParts.connectionProxy->AddListener(this);
    if (mParts.productListRefreshProxy != nullptr)
        mParts.productListRefreshProxy->AddListener(this);
    if (mParts.purchaseProxy != nullptr)
        mParts.purchaseProxy->AddListener(this);
    if (mParts.virtualCurrencyProxy != nullptr)
        mParts.virtualCurrencyProxy->AddListener(this);
    if (mParts.boosterProxy != nullptr)
        mParts.boosterProxy->AddListener(this);
    if (mParts.offlineTransactionProxy != nullptr)
        mParts.offlineTransactionProxy->AddListener(this);
    if (mParts.network != nullptr)
        mParts.network->AddListener(this);
    if (mParts.apiInit != nullptr)
    {
        mProductApi = std::make_unique<BrantisBackend::Api::ProductConfigurationApi>(*mParts.apiInit);
    }
    if (mParts.transactionIds != nullptr)
    {
        // No transaction id from before this service may be attached to its first purchase.
        mParts.transactionIds->ClearTransactionId();
    }
    LoadState();
}

StoreService::~StoreService()
{
    if (mParts.connectionProxy != nullptr)
        mParts.connectionProxy->RemoveListener(this);
    if (mParts.offlineTransactionProxy != nullptr)
        mParts.offlineTransactionProxy->RemoveListener(this);
    if (mParts.boosterProxy != nullptr)
        mParts.boosterProxy->RemoveListener(this);
    if (mParts.virtualCurrencyProxy != nullptr)
        mParts.virtualCurrencyProxy->RemoveListener(this);
    if (mParts.purchaseProxy != nullptr)
        mParts.purchaseProxy->RemoveListener(this);
    if (mParts.productListRefreshProxy != nullptr)
        mParts.productListRefreshProxy->RemoveListener(this);
    if (mParts.network != nullptr)
        mParts.network->RemoveListener(this);
    // Reset by hand in the body, while the other members still exist: the store manager was given
    // this service as its listener, and members are otherwise destroyed only after the body ends.
    mProductApi.reset();
    mStoreManager.reset();
}

// ---- state file -------------------------------------------------------------------------------

void StoreService::LoadState()
{
    // Without persistence the balance keeps the values the members were created with, and
    // SaveState writes nothing either.
    if (mParts.persistence == nullptr)
    {
        return;
    }
    const CServiceStateFile file(*mParts.persistence, kStateFileName);
    Json::CJsonParser parser;
    const Json::CJsonNode* root = nullptr;
    const CServiceStateFile::ERead read = file.Read(parser, root);
    if (read == CServiceStateFile::ERead::Read && root != nullptr)
    {
        // A field missing from a readable file counts as 0, so one absent currency does not
        // discard the other.
        mSoftCurrency = static_cast<int>(CServiceStateFile::Integer(*root, "softCurrency", 0));
        mHardCurrency = static_cast<int>(CServiceStateFile::Integer(*root, "hardCurrency", 0));
        return;
    }
    if (read == CServiceStateFile::ERead::Damaged)
    {
        ZV_LOG_WARNING("store", "%s was damaged and is set aside; the balance starts at 0 and 0", kStateFileName);
    }
    // Reached when there was no usable file, damaged or not. The zero balance is written at once,
    // so the next start finds a readable file.
    mSoftCurrency = 0;
    mHardCurrency = 0;
    SaveState();
}

void StoreService::SaveState() const
{
    if (mParts.persistence == nullptr)
    {
        return;
    }
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("version", kStateVersion);
    root.AddObjectValue("softCurrency", mSoftCurrency);
    root.AddObjectValue("hardCurrency", mHardCurrency);
    CServiceStateFile(*mParts.persistence, kStateFileName).Write(root);
}

// ---- helpers ----------------------------------------------------------------------------------

void StoreService::Activity(int state) const
{
    if (mParts.mediator != nullptr)
    {
        // States used in this file: 1 when a request starts, 2 when it succeeded, 3 when it
        // failed, 0 when nothing is running.
        mParts.mediator->EmitMessage(mId, Msg::ActivityStateChanged{state});
    }
}

void StoreService::EndActivity(bool success) const
{
    // Two messages in a row: the outcome first, then the return to idle. A receiver that keeps
    // just the latest state therefore ends at 0 and has to react to 2 or 3 as it passes.
    Activity(success ? 2 : 3);
    Activity(0);
}

bool StoreService::IsConnected() const
{
    // Asks the connection itself at the moment of the call, whereas mConnected holds what the last
    // state change reported.
    return mParts.connection != nullptr && mParts.connection->IsConnected();
}

bool StoreService::IsStoreReady() const
{
    // Three conditions together: a reported connection, a verification callback that ended well
    // (state 2) and a store that still calls its list verified. A failed check sets the state to 1
    // and makes the store unready again.
    return mConnected && mProductListState == 2 && IsProductListVerified();
}

bool StoreService::IsGoldPackage(Morvane::ProductPackageType type) const
{
    // A gold package is one that has a store product definition, so the answer can change when the
    // backend's list replaces the definitions.
    for (const Morvane::SProductDefinition& definition : mProductDefinitions)
    {
        if (definition.mProductPackageType == static_cast<int>(type))
        {
            return true;
        }
    }
    return false;
}

// ---- store initialisation ---------------------------------------------------------------------

void StoreService::InitializeStore(const CVector<SProductDefinition>& products, const char* publicKey,
                                   bool useBackendProductIds)
{
    // Copies first: the arguments may be this service's own (a retry once the network is back).
    CVector<CString> ids;
    // Runs parallel to ids: entry i of both describes product i.
    CVector<bool> consumable;
    for (const SProductDefinition& definition : products)
    {
        ids.PushBack(CString(definition.mProductId));
        consumable.PushBack(definition.mConsumable);
    }
    const CString key(publicKey);
    // From here on products and publicKey are not read again. On a retry products is
    // mStoreProductDefinitions itself, which the Clear below empties, so the loop works from the
    // copies.
    mStoreProductIds = ids;
    mStoreProductDefinitions.Clear();
    for (int i = 0; i < mStoreProductIds.GetSize(); ++i)
    {
        SProductDefinition definition;
        definition.mProductId = mStoreProductIds[i].GetText();
        definition.mConsumable = consumable[i];
        mStoreProductDefinitions.PushBack(definition);
    }
    mPublicKey = key;
    mUseBackendProductIds = useBackendProductIds;
    // Lets the next verified product list ask the backend for its products once;
    // OnProductListVerified clears it.
    mFirstVerificationPending = true;
    // Tells OnNetworkReachabilityStateChanged that the stored arguments are complete and may be
    // used for a retry.
    mStoreInitialized = true;

    if (!useBackendProductIds)
    {
        InitializeFromLocalDefinitions();
        return;
    }
    // The store manager does not exist yet on this path. It is created by the answer, whether that
    // is a success or a failure, because the product ids have to be known first.
    if (mProductApi != nullptr && mParts.rpc != nullptr)
    {
        mProductApi->getStoreProductBundleIds(*mParts.rpc, *this);
    }
}

void StoreService::InitializeFromLocalDefinitions()
{
    // The order matters: the manager must exist before the tracker can be added to it, and the
    // products are registered before the online list is requested, so that a purchase reported
    // afterwards finds its package type.
    CreateStoreManager();
    ReaddStoreTracker();
    mStoreProducts.Clear();
    RegisterStoreProductsFrom(mProductDefinitions);
    mStoreManager->RequestOnlineProductList();
}

void StoreService::CreateStoreManager()
{
    // One manager for the life of the service: a repeated initialisation keeps the existing one,
    // together with the product definitions it was built with.
    if (mStoreManager != nullptr)
    {
        return;
    }
    const char* home = mParts.fileSystem != nullptr ? mParts.fileSystem->GetHomeDirectory() : nullptr;
    // A missing home directory gives an empty prefix, which leaves the purchase file name without
    // a folder.
    const std::string folder = home != nullptr ? home : "";
    IStore* store = nullptr;
    if (mParts.platform == EPlatform_Android)
    {
        store = new CGooglePlayStoreAdapter(new CGooglePlayStore(mPublicKey.GetText()), mStoreProductDefinitions,
                                            folder.c_str());
        // mStoreType decides in OnPurchaseCompleted which receipt call is made, so it has to match
        // the store created here.
        mStoreType = 1;
    }
    else
    {
        store = new CIosStoreAdapter(new CIosStore(mStoreProductDefinitions));
        mStoreType = 0;
    }
    // Kept beside the manager because IsProductListVerified asks the store directly.
    mStore = store;
    auto* storage = new CPurchaseStorage((folder + kPurchasesFileName).c_str());
    mStoreManager = std::make_unique<CStoreManager>(storage, store, this);
}

void StoreService::ReaddStoreTracker()
{
    if (mParts.storeTracker == nullptr || mStoreManager == nullptr)
    {
        return;
    }
    // Once, after this service: the manager tells its listeners in order.
    mStoreManager->RemoveListener(mParts.storeTracker);
    // Removing first keeps a second initialisation from listing the tracker twice, and adding
    // again puts it at the end.
    mStoreManager->AddListener(mParts.storeTracker);
}

void StoreService::RegisterStoreProductsFrom(const CVector<Morvane::SProductDefinition>& definitions)
{
    for (const Morvane::SProductDefinition& definition : definitions)
    {
        BrantisBackend::Model::StoreProduct product;
        product.productId = definition.mProductId;
        product.productPackageType = definition.mProductPackageType;
        // mValue1 carries the transaction type here, as it does in Purchase.
        product.transactionType = definition.mValue1;
        RegisterStoreProduct(product);
    }
}

void StoreService::RegisterStoreProduct(const BrantisBackend::Model::StoreProduct& product)
{
    // Keyed by product id, so a later definition with the same id replaces the earlier one.
    mStoreProducts[CStringId(TextOf(product.productId))] = product;
}

void StoreService::onGetStoreProductBundleIdsSuccess(int, const CVector<CString>& ids)
{
    mStoreProductBundleIds = ids;
    mStoreProductIds = ids;
    // The backend's ids replace the game's before CreateStoreManager runs, since a new store
    // receives the definitions when it is constructed.
    mStoreProductDefinitions.Clear();
    for (const CString& id : mStoreProductIds)
    {
        SProductDefinition definition;
        definition.mProductId = id.GetText();
        // The answer holds ids alone, with no word on the kind of product, so each one is treated
        // as consumable.
        definition.mConsumable = true;
        mStoreProductDefinitions.PushBack(definition);
    }
    CreateStoreManager();
    mStoreManager->RequestOnlineProductList();
}

void StoreService::onGetStoreProductBundleIdsFailed(int, const Morvane::SRpcError&)
{
    ZV_LOG_WARNING("store", "the backend's store product ids did not come; the game's own are used");
    // InitializeStore already filled the definitions from the game's own list, so the store can be
    // created from them unchanged.
    CreateStoreManager();
    mStoreManager->RequestOnlineProductList();
}

void StoreService::OnProductListVerified()
{
    // Just the first verification after InitializeStore asks for the backend's products; later
    // ones merely set the state.
    if (mUseBackendProductIds && mFirstVerificationPending && mProductApi != nullptr && mParts.rpc != nullptr)
    {
        // The first product's currency stands for the whole store. If there are no definitions or
        // the product is not found, an empty code is sent.
        const CProduct* first =
            mStoreProductDefinitions.GetSize() > 0 ? GetProduct(mStoreProductDefinitions[0].mProductId) : nullptr;
        mProductApi->getProducts(*mParts.rpc, first != nullptr ? TextOf(first->mCurrencyCode) : "", *this);
    }
    mProductListState = 2;
    mFirstVerificationPending = false;
}

void StoreService::OnProductListVerifyFailedWithError(int)
{
    // IsStoreReady stays false until a later request verifies the list; a waiting PrepareStore
    // goes on waiting until then or until its timeout.
    mProductListState = 1;
}

void StoreService::onGetProductsSuccess(int, const CVector<BrantisBackend::Api::ProductDto>& products)
{
    mHardCurrencyDefinitions = products;
    mProductDefinitions.Clear();
    // Reads the stored copy rather than the argument, so the bundle ids come from data this
    // service keeps.
    for (const BrantisBackend::Api::ProductDto& product : mHardCurrencyDefinitions)
    {
        Morvane::SProductDefinition definition;
        definition.mProductId = product.GetBundleId();
        definition.mProductPackageType = product.GetProductPackageType();
        definition.mValue1 = kBackendProductTransactionType;
        definition.mValue2 = 0;
        mProductDefinitions.PushBack(definition);
    }
    if (mParts.productDefinitions != nullptr)
    {
        // The provider gets the same list, so code that asks it for definitions sees the backend's
        // packages too.
        mParts.productDefinitions->SetProductDefinitions(mProductDefinitions);
    }
    if (mStoreManager != nullptr && mParts.storeTracker != nullptr)
    {
        mStoreManager->AddListener(mParts.storeTracker);
    }
    // Products missing from the new list must not stay registered, or a payment would be credited
    // to a package that is no longer defined.
    mStoreProducts.Clear();
    RegisterStoreProductsFrom(mProductDefinitions);
}

void StoreService::onGetProductsFailed(int, const Morvane::SRpcError&)
{
    ZV_LOG_WARNING("store", "the backend's products did not come; the store keeps the game's definitions");
    if (mStoreManager != nullptr && mParts.storeTracker != nullptr)
    {
        mStoreManager->AddListener(mParts.storeTracker);
    }
    // The definitions are unchanged, but on the backend path they have not been registered before
    // this point, and OnPurchaseCompleted needs them to find the package type.
    mStoreProducts.Clear();
    RegisterStoreProductsFrom(mProductDefinitions);
}

// ---- per frame and preparation ----------------------------------------------------------------

void StoreService::Update(const CTimer&)
{
    if (mStoreManager != nullptr)
    {
        // Runs before the check below, so anything the manager reports during this call already
        // counts for this frame.
        mStoreManager->Update();
    }
    if (!mPrepareWaiting)
    {
        return;
    }
    const long long now = mParts.time != nullptr ? mParts.time->GetSecsSince1970() : 0;
    bool timedOut = false;
    // Strictly more than the timeout: with 10 seconds and a start at 100, time 110 still waits and
    // 111 gives up. The timeout is tested before readiness, so a store that gets ready in that
    // same frame is still reported as timed out.
    if (now - mPrepareStartTime > mPrepareTimeout)
    {
        timedOut = true;
    }
    else if (!IsStoreReady())
    {
        return;
    }
    // The wait is closed before the message goes out, so a receiver that calls PrepareStore again
    // at once does not have its new wait erased.
    mPrepareWaiting = false;
    const unsigned long requester = mPrepareRequester;
    mPrepareRequester = 0;
    if (mParts.mediator != nullptr)
    {
        mParts.mediator->SendMessage(mId, requester, Msg::StorePrepared{timedOut});
    }
}

void StoreService::PrepareStore(unsigned long requester)
{
    // There is one slot: a second call while one is waiting takes it over and restarts the clock,
    // and the first requester gets no answer.
    mPrepareRequester = requester;
    if (IsStoreReady())
    {
        mPrepareWaiting = false;
        mPrepareRequester = 0;
        if (mParts.mediator != nullptr)
        {
            mParts.mediator->SendMessage(mId, requester, Msg::StorePrepared{false});
        }
        return;
    }
    mPrepareWaiting = true;
    // Without a time source both this and the reading in Update are 0, so a timeout of zero or
    // more never runs out and the wait ends when the store is ready.
    mPrepareStartTime = mParts.time != nullptr ? mParts.time->GetSecsSince1970() : 0;
    RequestOnlineProductList();
    // Being ready needs a connection as well as a verified list, so both are started here.
    if (!IsConnected() && mParts.connection != nullptr)
    {
        mParts.connection->Connect();
    }
}

// ---- product list -----------------------------------------------------------------------------

void StoreService::RefreshProductList(unsigned long requester)
{
    Activity(1);
    // Brings the game packages up to date with the list already at hand, even if the request below
    // cannot be made.
    UpdateGameProductPackages();
    mProductListRequester = requester;
    if (!IsConnected() || mParts.products == nullptr)
    {
        // Offline the refresh ends at once as a failure, through the same path as a real answer,
        // so the requester still gets the packages known so far.
        OnProductListRefreshComplete(false);
        return;
    }
    mParts.products->RefreshProductList();
}

void StoreService::OnProductListRefreshComplete(bool success)
{
    EndActivity(success);
    if (success)
    {
        // Before the messages, so a receiver that reads the game packages in response sees the new
        // prices.
        UpdateGameProductPackages();
    }
    const unsigned long requester = mProductListRequester;
    mProductListRequester = 0;
    if (requester != 0 && mParts.mediator != nullptr)
    {
        // The flag means failure: a successful refresh sends false. The package list follows as a
        // second message in either case.
        mParts.mediator->SendMessage(mId, requester, Msg::ProductListRefreshed{!success});
        BrantisBackend::Model::ProductList list;
        for (const Morvane::CProductPackage* package : GetProductPackageList())
        {
            if (package != nullptr)
            {
                list.packages.PushBack(*package);
            }
        }
        mParts.mediator->SendMessage(mId, requester, list);
    }
    // Listeners are told even when no requester is waiting, for example when the refresh was
    // started elsewhere.
    for (IStoreService::IListener* listener : mListeners)
    {
        listener->OnProductListRefreshed(success);
    }
}

const Morvane::CProductPackage* StoreService::GetProductPackage(Morvane::ProductPackageType type) const
{
    return mParts.products != nullptr ? mParts.products->GetProductPackage(type) : nullptr;
}

const CVector<Morvane::CProductPackage*>& StoreService::GetProductPackageList() const
{
    if (mParts.products != nullptr)
    {
        return mParts.products->GetProductPackages();
    }
    // Falls back to the interface's own implementation, as the method must return a reference even
    // without a product manager.
    return IStoreService::GetProductPackageList();
}

CProduct* StoreService::GetProduct(const char* productId) const
{
    // Null also means that the store manager has not been created yet; Purchase relies on this
    // check before it uses the manager.
    return mStoreManager != nullptr && productId != nullptr ? mStoreManager->GetProductById(productId) : nullptr;
}

bool StoreService::IsProductListVerified() const
{
    return mStore != nullptr && mStore->IsProductListVerified();
}

void StoreService::RequestOnlineProductList()
{
    if (mStoreManager != nullptr)
    {
        mStoreManager->RequestOnlineProductList();
    }
}

// ---- purchases --------------------------------------------------------------------------------

bool StoreService::Purchase(const Morvane::SProductDefinition& product, const char* placement,
                            unsigned long requester)
{
    // True from this method means that the purchase has started, not that it was paid. The outcome
    // arrives later through the callbacks.
    CProduct* found = GetProduct(product.mProductId);
    // A purchase that cannot start leaves the one still waiting (if any) as it was.
    if (found == nullptr || !found->mVerified || !mStoreManager->BuyProduct(product.mProductId, 1))
    {
        return false;
    }
    // The fields below identify the purchase in later callbacks: the store's reports are matched
    // by product id, the backend's answer by package type.
    mPurchaseProductPackageType = static_cast<Morvane::ProductPackageType>(product.mProductPackageType);
    mPurchaseTransactionType = product.mValue1;
    mPlacement = placement != nullptr ? placement : "";
    mPurchaseRequester = requester;
    mPurchaseKind = 1;
    mPurchaseWaiting = true;
    mPurchaseProductId = product.mProductId;
    return true;
}

bool StoreService::IsWaitingPurchase(const CProduct* product) const
{
    // Kind 1 is a purchase through the platform store. The ids are compared as text, since the
    // callback's product need not share the string stored here. A hard currency purchase never
    // matches: it has kind 0 and no product id.
    return mPurchaseWaiting && mPurchaseKind == 1 && product != nullptr && mPurchaseProductId.GetText() != nullptr &&
           product->mProductId.GetText() != nullptr &&
           std::string(mPurchaseProductId.GetText()) == product->mProductId.GetText();
}

void StoreService::OnPurchaseStart(const CProduct*)
{
    // A new purchase must not be sent with the id of the one before it.
    if (mParts.transactionIds != nullptr)
    {
        mParts.transactionIds->ClearTransactionId();
    }
}

void StoreService::EndPlatformPurchase(const CProduct* product, int result)
{
    EndActivity(false);
    // Only the purchase this run asked for reaches its requester; a stray report of another
    // transaction leaves it waiting.
    if (!IsWaitingPurchase(product))
    {
        return;
    }
    // State is cleared before the result is sent, so a receiver may start the next purchase from
    // its handler.
    const unsigned long requester = mPurchaseRequester;
    mPurchaseRequester = 0;
    mPurchaseWaiting = false;
    mPurchaseProductId = static_cast<const char*>(nullptr);
    SendPurchaseResult(requester, mPurchaseProductPackageType, result, mPurchaseKind, nullptr);
}

void StoreService::OnPurchaseFailedWithError(const CProduct* product, int)
{
    // 3 is the general failure, 7 below a cancel by the player; the store's error code is not
    // passed on.
    EndPlatformPurchase(product, 3);
}

void StoreService::OnPurchaseCanceled(const CProduct* product)
{
    EndPlatformPurchase(product, 7);
}

void StoreService::OnPurchaseCompleted(const CProduct* product, const CPurchaseInfo* info)
{
    EndActivity(true);
    if (product == nullptr || info == nullptr)
    {
        return;
    }
    const char* productId = TextOf(product->mProductId);
    // The backend credits the package of the product that was paid for, whatever purchase call came
    // before.
    Morvane::ProductPackageType type = static_cast<Morvane::ProductPackageType>(1);
    int transactionType = 0;
    // A product that is not registered keeps the defaults, package type 1 and transaction type 0.
    if (const BrantisBackend::Model::StoreProduct* registered = mStoreProducts.Find(CStringId(productId)))
    {
        type = static_cast<Morvane::ProductPackageType>(registered->productPackageType);
        transactionType = registered->transactionType;
    }
    // Taken before the product id is cleared below, because placement, transaction id and package
    // type all depend on it.
    const bool own = IsWaitingPurchase(product);
    const CString placement = own ? mPlacement : CString(kRestoredPlacement);
    if (!own && mParts.transactionIds != nullptr)
    {
        // Its own transaction id: the backend takes a purchase reported with another one's id for
        // that one again.
        mParts.transactionIds->ClearTransactionId();
    }
    if (own)
    {
        // OnPurchaseComplete recognises the answer by package type, so the waiting type has to
        // equal the one reported to the backend. mPurchaseWaiting stays set until that answer
        // arrives.
        mPurchaseProductPackageType = type;
        mPurchaseTransactionType = transactionType;
        // Reported: a later completion of the product is not this call's any more.
        mPurchaseProductId = static_cast<const char*>(nullptr);
    }
    if (mParts.products != nullptr)
    {
        // A product without a currency code is still reported (with an empty one): a purchase kept
        // in the purchase file must reach the backend.
        const char* currency = TextOf(product->mCurrencyCode);
        switch (mStoreType)
        {
        case 1:
            mParts.products->PurchaseWithGooglePlayReceipt(type, productId, info->mReceipt.GetText(),
                                                           info->mReceiptSignature.GetText(),
                                                           info->mTransactionId.GetText(), placement.GetText());
            break;
        case 2:
            mParts.products->PurchaseWithAmazonAppStoreReceipt(type, productId, info->mReceipt.GetText(),
                                                               info->mUserId.GetText(), info->mTransactionId.GetText(),
                                                               placement.GetText());
            break;
        default:
        {
            // Rounded, not cut off: 4.35 has no exact binary form and times 100 gives a little
            // under 435, which a plain cast would turn into 434.
            const long long cents = std::llround(static_cast<double>(product->mPrice) * 100.0);
            mParts.products->PurchaseWithAppleAppStoreReceipt(type, productId, cents, currency,
                                                              info->mReceipt.GetText(), info->mTransactionId.GetText(),
                                                              placement.GetText());
            break;
        }
        }
    }
    DoRefreshBalance();
}

void StoreService::OnPurchaseComplete(const SPurchaseResult& result)
{
    EndActivity(result.mStatus == EPurchaseStatus_Success);
    // This is the backend's verdict, for hard currency purchases as well as for reported receipts;
    // the store's own callbacks do not come through here.
    const int mapped = ResultOfStatus(static_cast<int>(result.mStatus));
    if (result.mStatus == EPurchaseStatus_Success && IsGoldPackage(result.mProductPackageType))
    {
        // A gold package changes the hard currency, so the stored balance is out of date as soon
        // as it is credited.
        DoRefreshBalance();
    }
    // The answer of the waiting purchase goes to its requester; an answer for another package (a
    // purchase of an earlier run delivered late) reaches nobody and leaves it waiting.
    const bool own = mPurchaseWaiting && result.mProductPackageType == mPurchaseProductPackageType;
    // Example: while package 12 is waited for, an answer for package 15 goes out with requester 0
    // and a kind worked out from its definition, and the wait for 12 goes on.
    const unsigned long requester = own ? mPurchaseRequester : 0;
    const int kind = own ? mPurchaseKind : (IsGoldPackage(result.mProductPackageType) ? 1 : 0);
    SendPurchaseResult(requester, result.mProductPackageType, mapped, kind, TextOf(result.mTransactionId));
    if (own)
    {
        mPurchaseRequester = 0;
        mPurchaseWaiting = false;
        mPurchaseProductId = static_cast<const char*>(nullptr);
    }
}

void StoreService::SendPurchaseResult(unsigned long requester, Morvane::ProductPackageType type, int result,
                                      int kind, const char* transactionId)
{
    if (mParts.mediator == nullptr)
    {
        return;
    }
    Msg::PurchaseResult message;
    message.productPackageType = type;
    message.result = result;
    message.purchaseKind = kind;
    // Null when no backend transaction exists, as for a failed or canceled platform purchase.
    message.pendingPurchaseId = transactionId;
    mParts.mediator->SendMessage(mId, requester, message);
    for (int i = 0; i < mGameProductPackages.GetSize(); ++i)
    {
        const BrantisBackend::Model::GameProductPackage& package = mGameProductPackages.GetValueAt(i);
        // A second message in the game's own package number follows if the package is registered
        // in the game catalogue. The first match ends the search, so one result gives at most one
        // such message.
        if (package.mPackageNumber == static_cast<int>(type))
        {
            mParts.mediator->SendMessage(mId, requester,
                                         Msg::GamePurchaseResult{result, package.mPackageType, CString(transactionId)});
            break;
        }
    }
}

void StoreService::PurchaseWithHardCurrency(Morvane::ProductPackageType type, const char* placement,
                                            unsigned long requester)
{
    Activity(1);
    // The requester and package type are set before the backend call, so OnPurchaseComplete can
    // match the answer whenever it comes.
    mPurchaseRequester = requester;
    mPurchaseKind = 0;
    mPurchaseProductPackageType = type;
    mPurchaseWaiting = true;
    // Clears the id of an earlier platform purchase, so a late store report for that product
    // cannot end this one.
    mPurchaseProductId = static_cast<const char*>(nullptr);
    if (mParts.products != nullptr)
    {
        // User id 0 is sent when there is no provider for it.
        const Morvane::CCoreUserId user = mParts.coreUserIds != nullptr ? mParts.coreUserIds->GetCoreUserId() : 0;
        mParts.products->PurchaseFromVelk(type, Morvane::VirtualCurrency_Hard, placement, user);
    }
    DoRefreshBalance();
}

// ---- balance ----------------------------------------------------------------------------------

void StoreService::RefreshBalance(unsigned long requester)
{
    Activity(1);
    if (requester != 0)
    {
        // A call without a requester must not wipe out one that is still waiting for an answer.
        mBalanceRequester = requester;
    }
    DoRefreshBalance();
}

void StoreService::DoRefreshBalance()
{
    if (IsConnected() && mParts.virtualCurrency != nullptr)
    {
        mParts.virtualCurrency->RefreshBalance();
        return;
    }
    // Offline the failure path runs at once, inside this call, and answers with the stored
    // balance.
    OnRefreshBalanceFailed();
}

void StoreService::OnRefreshBalanceSuccess(int hardCurrency, int softCurrency)
{
    EndActivity(true);
    // The state file is written just when an amount differs, so repeated refreshes cause no
    // needless writes.
    if (hardCurrency != mHardCurrency || softCurrency != mSoftCurrency)
    {
        mHardCurrency = hardCurrency;
        mSoftCurrency = softCurrency;
        SaveState();
    }
    const unsigned long requester = mBalanceRequester;
    mBalanceRequester = 0;
    if (mParts.mediator != nullptr)
    {
        // The message takes soft before hard, the reverse of this method's parameters; both are
        // int, so a mix-up would compile.
        const Msg::BalanceUpdated message{mSoftCurrency, mHardCurrency};
        mParts.mediator->SendMessage(mId, requester, message);
        // Sent to the requester as its answer and then emitted, so others showing the balance
        // follow the change as well.
        mParts.mediator->EmitMessage(mId, message);
    }
    for (IStoreService::IListener* listener : mListeners)
    {
        listener->OnBalanceRefreshed(true);
    }
}

void StoreService::OnRefreshBalanceFailed()
{
    EndActivity(false);
    const unsigned long requester = mBalanceRequester;
    mBalanceRequester = 0;
    if (mParts.mediator != nullptr)
    {
        // The requester gets the last known amounts, so it always has something to show. Nothing
        // is emitted, because the balance has not changed.
        mParts.mediator->SendMessage(mId, requester, Msg::BalanceUpdated{mSoftCurrency, mHardCurrency});
    }
    for (IStoreService::IListener* listener : mListeners)
    {
        listener->OnBalanceRefreshed(false);
    }
}

// ---- restore ----------------------------------------------------------------------------------

void StoreService::RestorePurchases(unsigned long requester)
{
    if (mStoreManager == nullptr)
    {
        // Before the store manager exists nothing is started and no message is sent.
        return;
    }
    // Its own requester: a purchase still waiting keeps its own.
    mRestoreRequester = requester;
    mStoreManager->RestorePurchases();
}

void StoreService::OnPurchaseRestored(const CProduct* product, const CPurchaseInfo*)
{
    if (product != nullptr && mParts.mediator != nullptr)
    {
        // Sent once per restored product; the requester is therefore kept until the restore
        // finishes or fails.
        mParts.mediator->SendMessage(mId, mRestoreRequester, Msg::PurchaseRestored{*product});
    }
}

void StoreService::OnRestoreFinished()
{
    EndActivity(true);
    // Taken out and cleared before the message, so a restore started from its handler keeps its
    // own requester.
    const unsigned long requester = mRestoreRequester;
    mRestoreRequester = 0;
    if (mParts.mediator != nullptr)
    {
        mParts.mediator->SendMessage(mId, requester, Msg::RestoreFinished{false});
    }
}

void StoreService::OnRestoreFailed()
{
    EndActivity(false);
    const unsigned long requester = mRestoreRequester;
    mRestoreRequester = 0;
    if (mParts.mediator != nullptr)
    {
        mParts.mediator->SendMessage(mId, requester, Msg::RestoreFinished{false});
    }
}

// ---- connection, network, providers, listeners ------------------------------------------------

void StoreService::OnConnectionStateChange(EVelkConnectionState state)
{
    // Either kind of signed-in connection counts; other states make the store unready.
    mConnected = state == ConnectedOstrel || state == ConnectedSocialNetwork;
    if (mConnected)
    {
        // Amounts and unlocks may have changed since the last connection, so the game's copies are
        // read again.
        UpdateGameBoosters();
    }
}

void StoreService::OnNetworkReachabilityStateChanged(bool reachable)
{
    if (!reachable)
    {
        return;
    }
    if (mStoreManager == nullptr)
    {
        if (mStoreInitialized)
        {
            // No manager yet means that the product ids never came. The whole initialisation is
            // repeated with the arguments stored by the first call.
            InitializeStore(mStoreProductDefinitions, mPublicKey.GetText(), mUseBackendProductIds);
        }
        return;
    }
    // A list that is already verified is not requested again each time the network returns.
    if (!IsProductListVerified())
    {
        RequestOnlineProductList();
    }
}

Morvane::CCoreUserId StoreService::GetCoreUserId() const
{
    // This and the two getters below have a fixed answer for a missing provider: user id 0, a null
    // install id and an unknown sign-in source.
    return mParts.coreUserIds != nullptr ? mParts.coreUserIds->GetCoreUserId() : 0;
}

const char* StoreService::GetInstallId() const
{
    return mParts.installIds != nullptr ? mParts.installIds->GetInstallId() : nullptr;
}

Morvane::SignInSource StoreService::GetSignInSource() const
{
    return mParts.signInSources != nullptr ? mParts.signInSources->GetSignInSource() : Morvane::SignInSource_Unknown;
}

void StoreService::AddListener(IStoreService::IListener* listener)
{
    // Null is refused here, so the loops that notify listeners need no check of their own.
    if (listener == nullptr)
    {
        return;
    }
    // A listener added twice is kept once and so gets each event once. Only the pointer is stored:
    // the listener must remove itself before it is destroyed.
    for (IStoreService::IListener* present : mListeners)
    {
        if (present == listener)
        {
            return;
        }
    }
    mListeners.PushBack(listener);
}

void StoreService::RemoveListener(IStoreService::IListener* listener)
{
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        if (mListeners[i] == listener)
        {
            // Returning after the first match is enough, since AddListener keeps duplicates out.
            mListeners.RemoveAt(i);
            return;
        }
    }
}
} // namespace Orvask::Backend
