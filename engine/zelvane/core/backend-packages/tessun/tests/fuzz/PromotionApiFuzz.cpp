// The promotion client's answer (the cross-promotions) as the JSON-RPC sender hands it over, read
// by the cross-promotion manager, which asks for it, saves what it read and loads it: every offer
// gets its images and each placement is asked for an offer. A failed answer leaves no offer.
#include "ApiAnswers.h"
#include "CrossPromoHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/CReachability.h"
#include "core/Log.h"

#include <cstddef>
#include <cstdint>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Log::SetSink(&Quiet, nullptr), true);
    (void)quiet;
    if (size > 1u << 16)
        return 0;
    const TestSupport::CFuzzFolder& folder = TestSupport::CFuzzFolder::Get();
    folder.Remove("cache");
    Network::CReachability::GetNetworkType();
    Network::CReachability::ApplyFlags(2);
    ApiAnswers::CAnsweringSender sender;
    CrossPromoHost::SHost host;
    host.fileSystem.mCache = folder.Path() + "cache/";
    host.sender = &sender;
    CrossPromo::CCrossPromoManager* manager = host.Make();
    manager->SendCrossPromoRequest(static_cast<EPlatform>(1), 640, 960, "1.0");
    const bool answered = sender.AnswerAll(data, size) > 0;
    manager->Update();
    if (!answered || manager->IsResponsePending())
        __builtin_trap(); // asked and never answered, or an answer read and never loaded
    for (const CrossPromo::CCrossPromoEntry* entry : manager->GetEntries())
    {
        manager->OnDownloadedResource(entry->mBackgroundImageUrl.mText, nullptr);
        manager->OnDownloadedResource(entry->mDogearImageUrl.mText, nullptr);
    }
    for (int placement = 0; placement <= 5; ++placement)
        (void)manager->SelectCrossPromoForPlacement(static_cast<CrossPromo::CCrossPromoEntry::EPlacement>(placement));
    delete manager;
    return 0;
}
