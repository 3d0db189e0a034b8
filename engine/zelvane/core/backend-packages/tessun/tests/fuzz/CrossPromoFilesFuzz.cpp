// The cross-promotion manager's saved answer ("xpromo.json") and view counters ("freqs.txt") over
// arbitrary bytes (in the fuzz folder): the manager loads both, every offer gets an image, each
// placement is asked for an offer, and counters it saved read back the same in a new manager.
// Input: two bytes (little-endian) giving the answer's length, the answer, then the view file.
#include "CrossPromoHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/CAdIdentifiersProvider.h"
#include "core/CReachability.h"
#include "core/IFileSystem.h"
#include "morvane/RpcData.h"
#include "morvane/TimeProvider.h"
#include "tessun/crosspromo/CrossPromoManager.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TestSupport::CFuzzFolder& folder = TestSupport::CFuzzFolder::Get();
    if (size < 2 || size > 1u << 16)
        return 0;
    const size_t answerLength = std::min<size_t>(size - 2, static_cast<size_t>(data[0] | (data[1] << 8)));
    const uint8_t* answer = data + 2;
    const uint8_t* views = answer + answerLength;
    folder.Write("cache/xpromo.json", answer, answerLength);
    const std::string image = folder.Write("cache/freqs.txt", views, size - 2 - answerLength);
    Network::CReachability::GetNetworkType();
    Network::CReachability::ApplyFlags(2);

    CrossPromoHost::SHost host;
    host.fileSystem.mCache = folder.Path() + "cache/";
    CrossPromo::CCrossPromoManager* first = host.Make();
    first->Update();
    if (first->IsResponsePending())
        __builtin_trap();
    // Every image "arrives" as the view file itself, so the format checks read arbitrary bytes.
    for (const CrossPromo::CCrossPromoEntry* entry : first->GetEntries())
    {
        first->OnDownloadedResource(entry->mBackgroundImageUrl.mText, image.c_str());
        first->OnDownloadedResource(entry->mDogearImageUrl.mText, image.c_str());
    }
    bool saved = false;
    for (int placement = 0; placement <= 5; ++placement)
        saved = first->SelectCrossPromoForPlacement(static_cast<CrossPromo::CCrossPromoEntry::EPlacement>(placement)) !=
                    nullptr ||
                saved;

    std::vector<int> counts;
    std::set<int> ids;
    for (const CrossPromo::CCrossPromoEntry* entry : first->GetEntries())
    {
        counts.push_back(entry->mViewCount);
        ids.insert(entry->mId);
    }
    const bool unique = ids.size() == counts.size();
    delete first;

    if (saved && unique)
    {
        CrossPromo::CCrossPromoManager* second = host.Make();
        second->Update();
        if (second->GetEntries().GetSize() != static_cast<int>(counts.size()))
            __builtin_trap();
        for (int i = 0; i < second->GetEntries().GetSize(); ++i)
        {
            if (second->GetEntries()[i]->mViewCount != counts[static_cast<size_t>(i)])
                __builtin_trap();
        }
        delete second;
    }
    return 0;
}
