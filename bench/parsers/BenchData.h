#pragma once

// Reads one file of the shared bench data. The parser benchmarks mean nothing without their
// inputs, so a missing or unreadable file ends the run with the path it looked for and a
// non-zero exit status instead of reporting skipped benchmarks.

#include <cstdio>
#include <cstdlib>
#include <string>

inline std::string LoadBenchData(const char* name)
{
    const std::string path = std::string(ZV_BENCH_DATA_DIR) + "/" + name;
    std::string text;
    FILE* f = std::fopen(path.c_str(), "rb");
    bool ok = f != nullptr;
    if (ok)
    {
        char buffer[65536];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
        {
            text.append(buffer, n);
        }
        ok = std::ferror(f) == 0;
        std::fclose(f);
    }
    if (!ok || text.empty())
    {
        std::fprintf(stderr, "bench data missing or unreadable: %s\n", path.c_str());
        std::exit(EXIT_FAILURE);
    }
    return text;
}
