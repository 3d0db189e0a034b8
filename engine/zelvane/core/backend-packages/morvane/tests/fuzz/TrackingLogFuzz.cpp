// A tracking log opened from arbitrary bytes (in the fuzz folder): the first two bytes give the
// length of the index file, the rest of the input after it is the data file. Every bundle the log
// offers is picked, walked record by record within its record count, and then postponed or
// completed; an append at the end must still work or fail cleanly.
#include "testsupport/FuzzFolder.h"

#include "morvane/CTrackingLog.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TestSupport::CFuzzFolder& folder = TestSupport::CFuzzFolder::Get();
    if (size < 2 || size > 1u << 18)
        return 0;
    size_t indexSize = static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8;
    if (indexSize > size - 2)
        indexSize = size - 2;
    folder.Write("tracking.dat.idx", data + 2, indexSize);
    folder.Write("tracking.dat.log", data + 2 + indexSize, size - 2 - indexSize);
    const std::string path = folder.Path() + "tracking.dat";

    std::unique_ptr<Morvane::CTrackingLog> log(
        Morvane::CTrackingLog::Open(path.c_str(), Morvane::ITrackingLog::EMode_OpenOrCreate));
    const int rounds = 3 * log->GetBundleCount() + 4;
    for (int round = 0; round < rounds; ++round)
    {
        int bundle = -1;
        Morvane::ITrackingLog::EPriority priority;
        const int result = log->ExpidateBundle(&bundle, &priority);
        if (result == 1 || result == -1)
            break;
        if (result != 0)
            continue;
        const int count = log->GetRecordCount(bundle);
        const void* record = nullptr;
        long long total = 0;
        for (int i = 0; i < count; ++i)
        {
            int length = 0;
            record = log->NextRecord(bundle, record, &length);
            if (record == nullptr)
                break;
            int again = 0;
            if (log->GetRecord(bundle, i, &again) != record || again != length)
                __builtin_trap();
            total += Morvane::CTrackingLog::FramedSize(length);
            // Every byte handed out lies in the bundle's used bytes: read them all.
            volatile unsigned char sink = 0;
            for (int b = 0; b < length; ++b)
                sink = sink ^ static_cast<const unsigned char*>(record)[b];
            (void)sink;
        }
        if (total > log->GetBundleMeta(bundle).mUsedBytes)
            __builtin_trap();
        if (round % 3 == 0)
            log->PostponeBundle(bundle);
        else
            log->CompleteBundle(bundle);
    }
    const char record[] = "{\"after\":true}";
    log->AppendRecord(record, static_cast<int>(sizeof(record) - 1), Morvane::ITrackingLog::EPriority_1);
    log->Close();
    return 0;
}
