// The boosters file ("boosters.dat") over arbitrary bytes, with the document's two boosters: the
// manager reads it, boosters are added and spent, and a manager started afresh reads the same
// records. A file without its list of records is set aside and the catalogue stands.
#include "GameServicesHost.h"
#include "OfflineHost.h"
#include "testsupport/FuzzFolder.h"

#include "core/Log.h"
#include "morvane/AppProductApi.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
void Quiet(Log::ELevel, const char*, const char*, void*) {}

std::vector<std::string> Records(const Tessun::CBoosterManager& manager)
{
    std::vector<std::string> records;
    for (const Tessun::AppBoosterDto* booster : manager.GetBoosters())
        records.push_back(std::string(booster->GetType()) + "/" + std::to_string(booster->GetTypeId()) + "/" +
                          std::to_string(booster->GetAmount()) + "/" + booster->GetCategory() + "/" +
                          std::to_string(booster->GetAvailability()));
    return records;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Log::SetSink(&Quiet, nullptr), true);
    (void)quiet;
    if (size > 1u << 16)
        return 0;
    OfflineHost::SHost host(TestSupport::CFuzzFolder::Get().Path());
    host.identity.mUser = 1001;
    const char* name = Tessun::CBoosterManager::mFilename;
    host.Place(name, data, size, host.identity.mUser);
    GameServicesHost::CDocument document;
    Tessun::COmniverseManager omniverse(document, document);
    Tessun::CBoosterProvider provider(omniverse);
    GameServicesHost::CListeners listeners;
    Morvane::AppProductApi products(host.init);
    Tessun::CBoosterManager boosters(provider, host.persistence, host.rpc, host.init, host.identity, host.identity,
                                     host.identity, host.identity, &products, listeners);
    const bool setAside = !host.Text((std::string(name) + ".damaged").c_str(), host.identity.mUser).empty();
    if (setAside && Records(boosters).size() != 2)
        __builtin_trap(); // a damaged file gives the catalogue
    const auto lineBlast = static_cast<Morvane::ItemType>(9154);
    boosters.AddBooster(lineBlast, 3, "fuzz", nullptr);
    CVector<Tessun::AppBoosterAmountDto> uses;
    for (const Tessun::AppBoosterDto* booster : boosters.GetBoosters())
        uses.PushBack(Tessun::AppBoosterAmountDto(booster->GetTypeId(), 1));
    boosters.UseBoosters(uses, "fuzz");
    if (boosters.GetBooster(lineBlast) == nullptr)
        __builtin_trap();
    const std::vector<std::string> saved = Records(boosters);
    Tessun::CBoosterManager again(provider, host.persistence, host.rpc, host.init, host.identity, host.identity,
                                  host.identity, host.identity, &products, listeners);
    if (Records(again) != saved)
        __builtin_trap(); // what was saved is not what is read back
    return 0;
}
