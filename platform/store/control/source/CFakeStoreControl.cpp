#include "platform/CFakeStoreControl.h"

#include "StoreHandlerState.h"

void CFakeStoreControl::Reset()
{
    // Replaces every setting at once, the catalogue included. The queues of existing handlers and
    // their files are left as they are.
    SStoreHandlerSettings::Get() = SStoreHandlerSettings();
}

void CFakeStoreControl::NextPaymentFails(int errorCode)
{
    SStoreHandlerSettings& settings = SStoreHandlerSettings::Get();
    // Code 2 becomes a cancellation, so NextPaymentFails(2) and NextPaymentCancelled() have the
    // same effect.
    settings.nextOutcome = errorCode == 2 ? SStoreHandlerSettings::OUTCOME_CANCELLED : SStoreHandlerSettings::OUTCOME_FAILED;
    settings.failureCode = errorCode;
}

void CFakeStoreControl::NextPaymentCancelled()
{
    NextPaymentFails(2);
}

void CFakeStoreControl::NextPaymentDeferred()
{
    SStoreHandlerSettings::Get().nextOutcome = SStoreHandlerSettings::OUTCOME_DEFERRED;
}

bool CFakeStoreControl::DecideDeferred(StoreHandler& handler, bool purchased, int errorCode)
{
    for (StoreHandler::SState::STransaction& transaction : handler.mState->queue)
    {
        // Decides the first deferred transaction in queue order, one per call.
        if (transaction.state == StoreHandler::SState::STATE_DEFERRED)
        {
            transaction.state = purchased ? StoreHandler::SState::STATE_PURCHASED : StoreHandler::SState::STATE_FAILED;
            transaction.error = purchased ? 0 : errorCode;
            handler.mState->SaveQueue();
            // update resolves transactions that are still purchasing, so this one would not be
            // reported by itself; the id is queued for the next update. Saving first keeps the
            // decision across a restart.
            handler.mState->toReport.push_back(transaction.transactionId);
            return true;
        }
    }
    return false;
}

void CFakeStoreControl::NextProductsRequestFails(int errorCode)
{
    SStoreHandlerSettings::Get().productsFailureCode = errorCode;
}

void CFakeStoreControl::SetSystemVersion(const char* version)
{
    SStoreHandlerSettings::Get().systemVersion = version != nullptr ? version : "";
}

void CFakeStoreControl::AdvanceClock(double seconds)
{
    SStoreHandlerSettings::Get().clockOffsetSeconds += seconds;
}

void CFakeStoreControl::SetFinishTransactions(bool finish)
{
    SStoreHandlerSettings::Get().finishTransactions = finish;
}

int CFakeStoreControl::GetObserverRegistrations()
{
    return SStoreHandlerSettings::Get().observerRegistrations;
}

int CFakeStoreControl::GetQueuedTransactionCount(const StoreHandler& handler)
{
    return static_cast<int>(handler.mState->queue.size());
}

std::string CFakeStoreControl::GetQueuePath(const StoreHandler& handler)
{
    return handler.mState->queuePath;
}
