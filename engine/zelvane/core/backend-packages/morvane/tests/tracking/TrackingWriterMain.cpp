// Appends tracking records until it is killed: tracking_writer <log path> <run> <count>. Each
// record is a JSON-RPC message whose only parameter names the run and the record; once its append
// has returned 0 the record's number goes to standard output as one line. Ends after count records.

#include "morvane/CTrackingLog.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    alarm(10); // never outlives a test that stopped waiting
    const int run = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    Morvane::CTrackingLog* log = Morvane::CTrackingLog::Open(argv[1], Morvane::ITrackingLog::EMode_OpenOrCreate);
    srand(static_cast<unsigned>(run));
    for (int n = 0; n < count; ++n)
    {
        // Sizes from a few bytes to a few hundred, so that bundles fill up and new ones open.
        const std::string tag = "w" + std::to_string(run) + "-" + std::to_string(n) + "-" + std::string(rand() % 300, 'x');
        const std::string record = "{\"jsonrpc\":\"2.0\",\"method\":\"AppApi.trackGuiShown2\",\"params\":[\"" + tag +
                                   "\"],\"id\":" + std::to_string(run * 1000 + n + 1) + "}";
        const auto priority = static_cast<Morvane::ITrackingLog::EPriority>(rand() % 3);
        if (log->AppendRecord(record.data(), static_cast<int>(record.size()), priority) == 0)
        {
            const std::string line = std::to_string(n) + "\n";
            if (write(1, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
                return 3;
        }
    }
    log->Close();
    delete log;
    return 0;
}
