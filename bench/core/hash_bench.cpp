// CRC-32 and MD5 of the core library side by side with zlib's crc32 and OpenSSL's MD5, over a
// 1 KB and a 1 MB buffer.
#include "BenchPair.h"
#include "core/CCrc.h"
#include "core/MD5.h"

#include <benchmark/benchmark.h>
#include <openssl/md5.h>
#include <zlib.h>

#include <algorithm>
#include <vector>

namespace
{
// One buffer serves all sizes and only grows. After a 1 MB request, a 1 KB request gets the whole
// megabyte back, so callers must pass on their own size and not data.size().
const std::vector<unsigned char>& Buffer(size_t size)
{
    static std::vector<unsigned char> data;
    if (data.size() < size)
    {
        data.resize(size);
        // Growing refills from the same start value, so the first 1,024 bytes are the same
        // whatever size was asked for first.
        unsigned int x = 12345;
        for (unsigned char& b : data)
        {
            x = x * 1103515245u + 12345u;
            // The low bits of such a generator repeat after short cycles, so bits 16 to 23 are
            // used. The first x is 3554416254, which gives byte 220.
            b = static_cast<unsigned char>(x >> 16);
        }
    }
    return data;
}

void BM_CCrc(benchmark::State& state)
{
    const auto& data = Buffer(state.range(0));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(
            CCrc::GetCrc(reinterpret_cast<const char*>(data.data()), static_cast<int>(state.range(0))));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_ZlibCrc32(benchmark::State& state)
{
    const auto& data = Buffer(state.range(0));
    for (auto _ : state)
    {
        // Zero is zlib's start value for a new checksum.
        benchmark::DoNotOptimize(crc32(0, data.data(), static_cast<uInt>(state.range(0))));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Ours and zlib's over the same bytes in turns (see BenchPair.h), each turn over a megabyte.
void BM_Pair_Crc(benchmark::State& state)
{
    const auto size = static_cast<size_t>(state.range(0));
    const auto& data = Buffer(size);
    // Both callables capture by reference, which is enough because BenchPair::Run finishes before
    // size and data go out of scope. They return true since neither checksum call reports a
    // failure.
    auto ours = BenchPair::Plain(
        [&]
        {
            benchmark::DoNotOptimize(
                CCrc::GetCrc(reinterpret_cast<const char*>(data.data()), static_cast<int>(size)));
            return true;
        });
    auto reference = BenchPair::Plain(
        [&]
        {
            benchmark::DoNotOptimize(crc32(0, data.data(), static_cast<uInt>(size)));
            return true;
        });
    // 1,024 runs per turn for 1 KB and a single one for 1 MB. Above a megabyte the division gives
    // 0, and max keeps one run, without which no counters would be reported.
    BenchPair::Run(state, std::max(1, static_cast<int>((1 << 20) / size)), ours, reference);
}

void BM_MD5(benchmark::State& state)
{
    const auto& data = Buffer(state.range(0));
    unsigned char digest[16];
    for (auto _ : state)
    {
        MD5::GenerateMD5MessageDigest(data.data(), static_cast<unsigned int>(state.range(0)), digest);
        // Marks the digest as used, so the compiler cannot drop the hashing.
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The one-shot MD5 is deprecated in OpenSSL 3 but is the closest match to the call above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
void BM_OpenSslMD5(benchmark::State& state)
{
    const auto& data = Buffer(state.range(0));
    unsigned char digest[16];
    for (auto _ : state)
    {
        ::MD5(data.data(), static_cast<size_t>(state.range(0)), digest);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
#pragma GCC diagnostic pop
} // namespace

// The time column of the pair covers a whole round of both sides; the comparison is in its
// counters.
BENCHMARK(BM_Pair_Crc)->Arg(1024)->Arg(1024 * 1024);
BENCHMARK(BM_CCrc)->Arg(1024)->Arg(1024 * 1024);
BENCHMARK(BM_ZlibCrc32)->Arg(1024)->Arg(1024 * 1024);
BENCHMARK(BM_MD5)->Arg(1024)->Arg(1024 * 1024);
BENCHMARK(BM_OpenSslMD5)->Arg(1024)->Arg(1024 * 1024);
