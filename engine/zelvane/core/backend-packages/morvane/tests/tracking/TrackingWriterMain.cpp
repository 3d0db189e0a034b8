// Appends tracking records until it is killed: tracking_writer <log path> <run> <count>. It first
// writes the line "r" once the log is open. Each
// record is a JSON-RPC message whose only parameter names the run and the record; once its append
// has returned 0 the record's number goes to standard output as one line. Ends after count records
// (never with a count of 0).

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
    Morvane::CTrackingLog* log =
        Morvane::CTrackingLog::Open(argv[1], Morvane::ITrackingLog::EMode_OpenOrCreate);
    srand(static_cast<unsigned>(run));
    // The log is open: the appends start now.
    if (write(1, "r\n", 2) != 2)
        return 3;
    for (int n = 0; count == 0 || n < count; ++n)
    {
        // Sizes from a few bytes to a few hundred, so that bundles fill up and new ones open.
        char head[96];
        snprintf(head, sizeof(head),
                 "{\"jsonrpc\":\"2.0\",\"method\":\"AppApi.trackGuiShown2\",\"params\":[\"w%d-%d-", run, n);
        char tail[48];
        snprintf(tail, sizeof(tail), "\"],\"id\":%d}", run * 1000 + n + 1);
        std::string record = head;
        record.append(static_cast<size_t>(rand() % 300), 'x');
        record += tail;
        const auto priority = static_cast<Morvane::ITrackingLog::EPriority>(rand() % 3);
        if (log->AppendRecord(record.data(), static_cast<int>(record.size()), priority) == 0)
        {
            char line[16];
            const int length = snprintf(line, sizeof(line), "%d\n", n);
            if (write(1, line, static_cast<size_t>(length)) != length)
                return 3;
        }
    }
    log->Close();
    delete log;
    return 0;
}
