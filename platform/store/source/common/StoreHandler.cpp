/*
 * Stands in for a phone's store: it answers product requests, resolves payments after a few frames
 * and reports them through the callback. Requests and payments only record state; update counts
 * the frames down, moves transactions to their outcome, saves the queue and then reports. A
 * transaction stays in the queue and its file until it is finished, and each registration of the
 * observer reports the decided ones again. The settings are shared by all handlers of the process,
 * while the queue, the last products answer and the running request belong to one handler.
 */
#include "platform/StoreHandler.h"

#include "StoreHandlerState.h"
#include "core/CFileData.h"
#include "core/CFileUtil.h"
#include "core/CJsonEncoder.h"
#include "core/CJsonNode.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/Log.h"
#include "platform/CPlatformFolders.h"
#include "platform/IIosStorePlatformCallback.h"

#include <unicode/ucurr.h>
#include <unicode/uloc.h>
#include <unicode/unum.h>
#include <unicode/ustring.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
const int kAnswerFrames = 2;      // a products request is answered on the second frame after it
const int kTransactionFrames = 3; // a payment resolves on the third
const double kObserverResetSeconds = 6.0;
const char* const kQueueFileName = "fakestore-queue.json";
const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Compares dotted version texts number by number ("5.1" < "6.0" < "10.0"); missing parts are 0.
int CompareVersions(const char* a, const char* b)
{
    // Compares at most four parts. strtol stops at the dot, which is then stepped over; at the end
    // of a text it reads 0 and does not move. So "6" equals "6.0", and "5.1" against "6.0" is
    // decided by the first part.
    for (int part = 0; part < 4; ++part)
    {
        char* endA = nullptr;
        char* endB = nullptr;
        const long partA = std::strtol(a, &endA, 10);
        const long partB = std::strtol(b, &endB, 10);
        if (partA != partB)
        {
            return partA < partB ? -1 : 1;
        }
        a = *endA == '.' ? endA + 1 : endA;
        b = *endB == '.' ? endB + 1 : endB;
    }
    return 0;
}

std::string EffectiveLocale()
{
    const std::string& configured = SStoreHandlerSettings::Get().locale;
    if (!configured.empty())
    {
        return configured;
    }
    const char* fromEnvironment = uloc_getDefault();
    // ICU names the plain C locale "en_US_POSIX"; it is replaced so that prices get the ordinary
    // US format.
    if (fromEnvironment == nullptr || *fromEnvironment == '\0' || std::strcmp(fromEnvironment, "en_US_POSIX") == 0)
    {
        return "en_US";
    }
    return fromEnvironment;
}

std::string ToUtf8(const UChar* text, int32_t length)
{
    char out[256];
    UErrorCode status = U_ZERO_ERROR;
    int32_t written = 0;
    u_strToUTF8(out, sizeof(out), &written, text, length, &status);
    // A result that exactly fills the buffer is a warning in ICU, not a failure, so the length is
    // checked as well. Text that does not fit gives an empty string, not a cut one.
    if (U_FAILURE(status) || written >= static_cast<int32_t>(sizeof(out)))
    {
        return std::string();
    }
    return std::string(out, static_cast<size_t>(written));
}

// The price in the locale's currency and format ("$0.99", "0,99 €"), and the currency's ISO code.
void FormatPrice(double price, std::string& formatted, std::string& currencyCode)
{
    const std::string locale = EffectiveLocale();
    UErrorCode status = U_ZERO_ERROR;
    // Three letters of the ISO code and the terminator.
    UChar currency[4] = {0, 0, 0, 0};
    ucurr_forLocale(locale.c_str(), currency, 4, &status);
    currencyCode = U_SUCCESS(status) && currency[0] != 0 ? ToUtf8(currency, 3) : std::string("USD");
    // ICU functions do nothing when they are handed a failed status, so a failed currency lookup
    // must not carry over into opening the format.
    status = U_ZERO_ERROR;
    UNumberFormat* format = unum_open(UNUM_CURRENCY, nullptr, 0, locale.c_str(), nullptr, &status);
    if (U_FAILURE(status) || format == nullptr)
    {
        char plain[64];
        // Without a formatter the price is still readable, for example "0.99 USD".
        std::snprintf(plain, sizeof(plain), "%.2f %s", price, currencyCode.c_str());
        formatted = plain;
        return;
    }
    UChar out[64];
    const int32_t length = unum_formatDouble(format, price, out, 64, nullptr, &status);
    // Closed before the status is looked at, so the formatter is released on failure too.
    unum_close(format);
    formatted = U_SUCCESS(status) ? ToUtf8(out, length) : std::string();
}

// These words are what the queue file stores. Changing one makes transactions saved with the old
// word unreadable, and LoadQueue then drops them.
const char* StateName(int state)
{
    switch (state)
    {
    case StoreHandler::SState::STATE_PURCHASED:
        return "purchased";
    case StoreHandler::SState::STATE_FAILED:
        return "failed";
    case StoreHandler::SState::STATE_DEFERRED:
        return "deferred";
    default:
        return "purchasing";
    }
}

// The inverse of StateName, found by comparing with its words so that the two cannot drift apart.
// A state that is to survive a restart must have a word there and a place in this list. Null or an
// unknown word gives -1.
int StateOf(const char* name)
{
    if (name == nullptr)
    {
        return -1;
    }
    for (int state : {StoreHandler::SState::STATE_PURCHASING, StoreHandler::SState::STATE_PURCHASED,
                      StoreHandler::SState::STATE_FAILED, StoreHandler::SState::STATE_DEFERRED})
    {
        if (std::strcmp(name, StateName(state)) == 0)
        {
            return state;
        }
    }
    return -1;
}

// Null for a missing key, which LoadQueue treats as an unreadable transaction. The text belongs to
// the parsed tree, so it has to be copied before the parser goes.
const char* TextOf(const Json::CJsonNode& object, const char* key)
{
    const Json::CJsonNode* value = object.GetObjectValue(key);
    return value != nullptr ? value->GetString() : nullptr;
}

// A missing key counts as 0, so a file without "counter" starts the numbering afresh.
long long IntegerOf(const Json::CJsonNode& object, const char* key)
{
    const Json::CJsonNode* value = object.GetObjectValue(key);
    return value != nullptr ? value->GetInteger() : 0;
}
} // namespace

SStoreHandlerSettings& SStoreHandlerSettings::Get()
{
    // Created at the first call and kept until the process ends; every handler and the test
    // control share it.
    static SStoreHandlerSettings settings;
    return settings;
}

// Good for measuring intervals, not for dates: the steady clock has no fixed calendar origin. The
// offset lets a test pass the six seconds without waiting.
double StoreHandlerNow()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count() + SStoreHandlerSettings::Get().clockOffsetSeconds;
}

// The pointer leads into the queue's vector, so adding or erasing a transaction can invalidate it.
// Callers copy what they need before they call out.
StoreHandler::SState::STransaction* StoreHandler::SState::Find(const std::string& transactionId)
{
    for (STransaction& transaction : queue)
    {
        if (transaction.transactionId == transactionId)
        {
            return &transaction;
        }
    }
    return nullptr;
}

void StoreHandler::SState::LoadQueue()
{
    queue.clear();
    CFileData file(queuePath.c_str(), false, false);
    // Nothing stored means an empty queue, without the warning for damaged content.
    if (file.GetSize() == 0)
    {
        return;
    }
    Json::CJsonParser parser;
    const Json::CJsonNode* root = nullptr;
    if (Json::CJsonReader::Read(parser, file.GetData(), static_cast<int>(file.GetSize())) && parser.IsValid())
    {
        root = parser.GetRoot();
    }
    const Json::CJsonNode* list = root != nullptr && root->IsType(Json::CJsonNode::TYPE_OBJECT)
                                      ? root->GetObjectValue("transactions")
                                      : nullptr;
    if (list == nullptr || !list->IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        ZV_LOG_WARNING("store", "%s is damaged; the store's queue starts empty", queuePath.c_str());
        return;
    }
    // Carries on the numbering of the previous run, which keeps new transaction ids apart from
    // saved ones.
    transactionCounter = IntegerOf(*root, "counter");
    for (const Json::CJsonNode* element : list->GetArrayElements())
    {
        if (element == nullptr || !element->IsType(Json::CJsonNode::TYPE_OBJECT))
        {
            continue;
        }
        const char* id = TextOf(*element, "transactionId");
        const char* product = TextOf(*element, "productId");
        const char* receipt = TextOf(*element, "receipt");
        const int state = StateOf(TextOf(*element, "state"));
        // One bad entry costs that entry alone; the others are still loaded.
        if (id == nullptr || product == nullptr || receipt == nullptr || state < 0)
        {
            ZV_LOG_WARNING("store", "%s holds an unreadable transaction; it is dropped", queuePath.c_str());
            continue;
        }
        STransaction transaction;
        transaction.transactionId = id;
        transaction.productId = product;
        transaction.receipt = receipt;
        transaction.state = state;
        transaction.error = static_cast<int>(IntegerOf(*element, "error"));
        transaction.outcome = static_cast<int>(IntegerOf(*element, "outcome"));
        // The frames left are not saved, so a payment interrupted while purchasing waits the full
        // count again. Its saved outcome and error then let it end as it was steered at the time
        // of buying.
        transaction.framesLeft = kTransactionFrames;
        queue.push_back(transaction);
    }
}

void StoreHandler::SState::SaveQueue() const
{
    Json::CJsonNode root(Json::CJsonNode::TYPE_OBJECT);
    root.AddObjectValue("version", 1);
    root.AddObjectValue("counter", transactionCounter);
    Json::CJsonNode* list = root.AddObjectValue("transactions", Json::CJsonNode::TYPE_ARRAY);
    for (const STransaction& transaction : queue)
    {
        Json::CJsonNode* object = list != nullptr ? list->AddArrayValue(Json::CJsonNode::TYPE_OBJECT) : nullptr;
        if (object == nullptr)
        {
            // Leaving before the write keeps the previous file instead of replacing it with half a
            // queue.
            return;
        }
        object->AddObjectValue("transactionId", transaction.transactionId.c_str());
        object->AddObjectValue("productId", transaction.productId.c_str());
        object->AddObjectValue("state", StateName(transaction.state));
        object->AddObjectValue("error", transaction.error);
        object->AddObjectValue("outcome", transaction.outcome);
        object->AddObjectValue("receipt", transaction.receipt.c_str());
    }
    CString text;
    const std::string folder = CPlatformFolders::GetNonSyncedFolder();
    // The steps run in order and stop at the first failure: encode, make sure the folder exists,
    // write. A failure is logged and the queue in memory stays as it is, so the next save tries
    // again with the full content.
    if (!Json::CJsonEncoder::Encode(root, text) || text.mText == nullptr || !CPlatformFolders::CreateFolderTree(folder.c_str()) ||
        !CFileUtil::WriteFileAtomically(queuePath.c_str(), text.mText, static_cast<unsigned int>(text.GetSize())))
    {
        ZV_LOG_ERROR("store", "%s could not be written", queuePath.c_str());
    }
}

void StoreHandler::SetCatalogue(const std::vector<SListing>& listings)
{
    // Used from the next products answer on. Products already answered keep their own copies.
    SStoreHandlerSettings::Get().catalogue = listings;
}

void StoreHandler::SetCanMakePayments(bool canMakePayments)
{
    SStoreHandlerSettings::Get().canMakePayments = canMakePayments;
}

void StoreHandler::SetLocale(const char* locale)
{
    SStoreHandlerSettings::Get().locale = locale != nullptr ? locale : "";
}

const char* StoreHandler::GetSystemVersion()
{
    // Points into the shared settings, so it is valid only until the version is set again or the
    // settings are reset.
    return SStoreHandlerSettings::Get().systemVersion.c_str();
}

bool StoreHandler::canMakePayments()
{
    return SStoreHandlerSettings::Get().canMakePayments;
}

StoreHandler::StoreHandler() : StoreHandler(nullptr)
{
}

// The order counts: the path is needed to load the queue, and the queue must be loaded before
// AddObserver goes through it. No callback is made from here; transactions left from an earlier
// run are reported by the first update.
StoreHandler::StoreHandler(IIosStorePlatformCallback* callback)
    : productCallback(callback), mState(std::make_unique<SState>())
{
    mState->queuePath = CPlatformFolders::GetNonSyncedFolder() + kQueueFileName;
    mState->LoadQueue();
    mLastObserverResetTimestamp = StoreHandlerNow();
    const char* version = GetSystemVersion();
    // True from 5.0 up to but not including 6.0: "5.1" needs the workaround, "6.0" does not.
    // Decided once, so a later change of the version does not affect this handler.
    mObserverWorkaroundNeeded = CompareVersions(version, "6.0") < 0 && CompareVersions(version, "5.0") >= 0;
    AddObserver();
}

// Saves nothing, because the queue is written whenever a transaction is added, decided or
// finished.
StoreHandler::~StoreHandler()
{
    RemoveObserver();
}

void StoreHandler::AddObserver()
{
    mState->observing = true;
    ++SStoreHandlerSettings::Get().observerRegistrations;
    // The queue tells a new observer of every decided transaction that is not finished yet.
    for (const SState::STransaction& transaction : mState->queue)
    {
        // One still purchasing is left out because update reports it once it resolves. Deferred
        // and failed ones are included.
        if (transaction.state != SState::STATE_PURCHASING)
        {
            mState->toReport.push_back(transaction.transactionId);
        }
    }
}

void StoreHandler::RemoveObserver()
{
    mState->observing = false;
    // AddObserver collects the ids from the queue again. Without clearing them here, a repeated
    // registration would list a transaction twice, and an unkept purchase would be reported twice
    // in one update.
    mState->toReport.clear();
}

void StoreHandler::requestOnlineProductData(const CVector<const char*>& productIds)
{
    mState->requestIds.clear();
    for (const char* id : productIds)
    {
        if (id != nullptr)
        {
            // Copied into strings, so the caller's pointers need to last only for this call.
            mState->requestIds.push_back(id);
        }
    }
    mState->requestRunning = true;
    // Also restarts the count for a request that was still running. The count goes 2, 1, 0, so the
    // second update answers.
    mState->requestFramesLeft = kAnswerFrames;
}

void StoreHandler::AnswerProductsRequest()
{
    // Cleared before any callback, so a request started from inside one is not wiped out
    // afterwards.
    mState->requestRunning = false;
    SStoreHandlerSettings& settings = SStoreHandlerSettings::Get();
    if (settings.productsFailureCode != 0)
    {
        const int code = settings.productsFailureCode;
        // Fails one request only. The products of the previous answer are kept on this path and
        // can still be bought.
        settings.productsFailureCode = 0;
        if (productCallback != nullptr)
        {
            productCallback->ProductRequestResponseFailedWithError(code);
        }
        return;
    }
    // The answer follows the order of the requested ids. Ids the catalogue lacks are left out, and
    // an id asked for twice appears twice.
    mState->products.clear();
    for (const std::string& id : mState->requestIds)
    {
        for (const SListing& listing : settings.catalogue)
        {
            if (listing.productId == id)
            {
                mState->products.push_back(listing);
                break;
            }
        }
    }
    // Checked after the products are stored, so that buying works even without a callback.
    if (productCallback == nullptr)
    {
        return;
    }
    for (const SListing& product : mState->products)
    {
        std::string formatted;
        std::string currency;
        FormatPrice(product.price, formatted, currency);
        productCallback->ProductRequestResponseReceived(product.productId.c_str(), product.title.c_str(),
                                                        product.description.c_str(), formatted.c_str(),
                                                        static_cast<float>(product.price), currency.c_str());
    }
    productCallback->ProductRequestResponseReceived();
}

void StoreHandler::buyProduct(const char* productId)
{
    const SListing* found = nullptr;
    for (const SListing& product : mState->products)
    {
        // A null id matches nothing and takes the failure path below.
        if (productId != nullptr && product.productId == productId)
        {
            found = &product;
        }
    }
    if (found == nullptr)
    {
        if (productCallback != nullptr)
        {
            productCallback->PurchaseFailedWithError(productId, 1);
        }
        return;
    }
    SStoreHandlerSettings& settings = SStoreHandlerSettings::Get();
    SState::STransaction transaction;
    // Wall clock time, unlike StoreHandlerNow, so AdvanceClock does not move it.
    const long long nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    ++mState->transactionCounter;
    char id[64];
    // Milliseconds followed by the counter in four digits: 1000 ms and counter 7 give "10000007".
    // The counter tells apart payments made in the same millisecond.
    std::snprintf(id, sizeof(id), "%lld%04lld", nowMs, mState->transactionCounter % 10000);
    transaction.transactionId = id;
    transaction.productId = found->productId;
    transaction.framesLeft = kTransactionFrames;
    // The outcome is fixed now, not when the payment resolves, so later steering does not touch a
    // running payment.
    transaction.outcome = settings.nextOutcome;
    transaction.error = settings.nextOutcome == SStoreHandlerSettings::OUTCOME_CANCELLED ? 2 : settings.failureCode;
    // Steering counts for one payment. A buy refused above does not reach this line and leaves it
    // for the next one.
    settings.nextOutcome = SStoreHandlerSettings::OUTCOME_PURCHASED;
    transaction.receipt = "{\n\t\"product-id\" = \"" + transaction.productId + "\";\n\t\"transaction-id\" = \"" +
                          transaction.transactionId + "\";\n\t\"purchase-date-ms\" = \"" + std::to_string(nowMs) +
                          "\";\n\t\"environment\" = \"Sandbox\";\n}";
    mState->queue.push_back(transaction);
    // Saved while still purchasing, so a payment is not lost if the process ends before it
    // resolves.
    mState->SaveQueue();
}

void StoreHandler::restoreCompletedTransactions()
{
    // Answered by the next update. Several calls before it give a single RestoreFinished.
    mState->restoreRunning = true;
}

void StoreHandler::update()
{
    // Registering again comes before payments resolve below. One that resolves in this same frame
    // is still purchasing here, so it is reported once, not twice.
    if (mObserverWorkaroundNeeded && mLastObserverResetTimestamp > 0.0 &&
        StoreHandlerNow() - mLastObserverResetTimestamp > kObserverResetSeconds)
    {
        RemoveObserver();
        AddObserver();
        mLastObserverResetTimestamp = StoreHandlerNow();
    }
    // The count goes down only while a request is running, because the second half is not
    // evaluated otherwise.
    if (mState->requestRunning && --mState->requestFramesLeft <= 0)
    {
        AnswerProductsRequest();
    }
    // Ids are collected and reported after the loop. A callback may buy or cause a finish, and
    // adding to or erasing from the queue during the loop would invalidate its iterators.
    std::vector<std::string> resolved;
    bool changed = false;
    for (SState::STransaction& transaction : mState->queue)
    {
        // The count goes 3, 2, 1, 0, so a payment resolves in the third update after the buy.
        // Decided transactions are passed over without counting.
        if (transaction.state != SState::STATE_PURCHASING || --transaction.framesLeft > 0)
        {
            continue;
        }
        switch (transaction.outcome)
        {
        case SStoreHandlerSettings::OUTCOME_FAILED:
        case SStoreHandlerSettings::OUTCOME_CANCELLED:
            transaction.state = SState::STATE_FAILED;
            break;
        case SStoreHandlerSettings::OUTCOME_DEFERRED:
            transaction.state = SState::STATE_DEFERRED;
            break;
        default:
            transaction.state = SState::STATE_PURCHASED;
            break;
        }
        changed = true;
        resolved.push_back(transaction.transactionId);
    }
    if (changed)
    {
        // Written before the reports, so a decision is already on disk when the callback hears of
        // it.
        mState->SaveQueue();
    }
    if (mState->observing)
    {
        std::vector<std::string> toReport;
        // Swapped into a local list, so ids that a callback adds wait for the next update and do
        // not change the list being walked. Older ids come before those resolved in this frame.
        toReport.swap(mState->toReport);
        toReport.insert(toReport.end(), resolved.begin(), resolved.end());
        ReportTransactions(toReport);
    }
    if (mState->restoreRunning)
    {
        // Cleared first, so a restore asked for inside the callback is kept for the next update.
        mState->restoreRunning = false;
        if (productCallback != nullptr)
        {
            productCallback->RestoreFinished();
        }
    }
}

void StoreHandler::ReportTransactions(const std::vector<std::string>& transactionIds)
{
    for (const std::string& id : transactionIds)
    {
        // Looked up by id each time, because the report before it may have changed the queue and
        // moved its elements.
        const SState::STransaction* transaction = mState->Find(id);
        if (transaction == nullptr)
        {
            continue; // finished meanwhile
        }
        switch (transaction->state)
        {
        case SState::STATE_PURCHASED:
            // The result is not needed here: a purchase that was not kept simply stays in the
            // queue.
            completeTransaction(id);
            break;
        case SState::STATE_FAILED:
            failedTransaction(id);
            break;
        case SState::STATE_DEFERRED:
            deferredTransaction(id);
            break;
        default:
            break;
        }
    }
}

bool StoreHandler::completeTransaction(const std::string& transactionId)
{
    const SState::STransaction* transaction = mState->Find(transactionId);
    // With no callback nobody can keep the purchase, so it stays unfinished.
    if (transaction == nullptr || productCallback == nullptr)
    {
        return false;
    }
    // Copies, because the callback may buy again, and a growing queue would move the transaction
    // these texts belong to.
    const std::string productId = transaction->productId;
    const std::string receipt = transaction->receipt;
    // The callback gets the encoded text but the length of the raw receipt: 100 bytes become 136
    // characters and are reported as 100.
    const std::string encoded = encode_base64(reinterpret_cast<const unsigned char*>(receipt.data()),
                                              static_cast<unsigned>(receipt.size()));
    // Finished only once the purchase is kept; otherwise it comes back at the next registration.
    if (productCallback->PurchaseCompleted(productId.c_str(), encoded.c_str(), static_cast<unsigned>(receipt.size()),
                                           transactionId.c_str()))
    {
        finishTransaction(transactionId);
        return true;
    }
    return false;
}

void StoreHandler::failedTransaction(const std::string& transactionId)
{
    const SState::STransaction* transaction = mState->Find(transactionId);
    if (transaction == nullptr)
    {
        return;
    }
    const std::string productId = transaction->productId;
    const int error = transaction->error;
    if (productCallback != nullptr)
    {
        // Code 2 is the user's cancellation and has a callback of its own; every other code is
        // passed on.
        if (error == 2)
        {
            productCallback->PurchaseCancelled(productId.c_str());
        }
        else
        {
            productCallback->PurchaseFailedWithError(productId.c_str(), error);
        }
    }
    // A failure needs no consent from the callback, unlike a purchase, and is finished even when
    // there is none.
    finishTransaction(transactionId);
}

void StoreHandler::deferredTransaction(const std::string& transactionId)
{
    const SState::STransaction* transaction = mState->Find(transactionId);
    if (transaction == nullptr || productCallback == nullptr)
    {
        return;
    }
    const std::string productId = transaction->productId;
    // Not finished here: it stays in the queue and is reported again at each registration until it
    // is decided.
    productCallback->PurchaseDeferred(productId.c_str(), transactionId.c_str());
}

void StoreHandler::finishTransaction(const std::string& transactionId)
{
    // Applies to accepted purchases as well. They stay in the queue and its file and are reported
    // again at the next registration.
    if (!SStoreHandlerSettings::Get().finishTransactions)
    {
        return; // the process "stops" before the transaction is finished
    }
    for (size_t i = 0; i < mState->queue.size(); ++i)
    {
        if (mState->queue[i].transactionId == transactionId)
        {
            mState->queue.erase(mState->queue.begin() + static_cast<long>(i));
            // Without this save, a restart would load the finished transaction and report it
            // again. An id that is not in the queue changes nothing.
            mState->SaveQueue();
            return;
        }
    }
}

std::string StoreHandler::encode_base64(const unsigned char* bytes, unsigned length)
{
    std::string out;
    out.reserve(4 * ((static_cast<size_t>(length) + 2) / 3));
    // Each step packs three bytes into 24 bits and writes four 6-bit digits; missing bytes count
    // as 0 and their digits become '='. The single byte "M" (77) gives the digits 19 and 16, so
    // "TQ==". Zero length gives an empty text.
    for (unsigned i = 0; i < length; i += 3)
    {
        const unsigned remaining = length - i;
        const unsigned b0 = bytes[i];
        const unsigned b1 = remaining > 1 ? bytes[i + 1] : 0;
        const unsigned b2 = remaining > 2 ? bytes[i + 2] : 0;
        const unsigned group = b0 << 16 | b1 << 8 | b2;
        out.push_back(kBase64Alphabet[(group >> 18) & 63]);
        out.push_back(kBase64Alphabet[(group >> 12) & 63]);
        out.push_back(remaining > 1 ? kBase64Alphabet[(group >> 6) & 63] : '=');
        out.push_back(remaining > 2 ? kBase64Alphabet[group & 63] : '=');
    }
    return out;
}
