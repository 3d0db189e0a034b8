/*
 * Format values and extra chunks are collected first, and a build call then turns them into a
 * complete file in memory. Build makes the silent sample bytes and hands them to BuildWith, which
 * writes every header and chunk. Building changes no member, so one object can give several files
 * of different lengths.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport
{
// Builds the bytes of a little-endian RIFF wave file for tests: a "fmt " chunk, optional extra
// chunks, then a "data" chunk of frames of silence (or of the given samples).
class WaveBytes
{
public:
    WaveBytes(int channels, int sampleRate, int bitsPerSample)
        : mChannels(channels), mSampleRate(sampleRate), mBits(bitsPerSample)
    {
    }

    // Appends a chunk before "data".
    WaveBytes& Chunk(const std::string& id, const std::vector<unsigned char>& body)
    {
        // Kept in call order, repeated ids included. The id is written as it stands, so it must
        // have four characters for the size to follow at the right place.
        mExtra.push_back({id, body});
        return *this;
    }

    // The file with frames of zero samples.
    std::vector<unsigned char> Build(unsigned int frames) const
    {
        const unsigned int bytes =
            frames * static_cast<unsigned int>(mChannels) * static_cast<unsigned int>(mBits / 8);
        // 8-bit PCM is unsigned, so its silence is the midpoint 0x80; wider samples are signed and
        // rest at 0. 100 frames of 16-bit stereo give 400 bytes.
        return BuildWith(std::vector<unsigned char>(bytes, mBits == 8 ? 0x80 : 0));
    }

    // The samples are raw bytes, already interleaved and little-endian; they are copied unchanged.
    std::vector<unsigned char> BuildWith(const std::vector<unsigned char>& samples) const
    {
        std::vector<unsigned char> out;
        Append(out, "RIFF");
        Put32(out, 0); // patched below
        Append(out, "WAVE");
        std::vector<unsigned char> format;
        Put16(format, 1); // PCM
        Put16(format, mChannels);
        Put32(format, static_cast<std::uint32_t>(mSampleRate));
        // Bytes per second: 44100 Hz, 2 channels and 16 bits give 176400.
        Put32(format, static_cast<std::uint32_t>(mSampleRate * mChannels * mBits / 8));
        Put16(format, mChannels * mBits / 8);
        Put16(format, mBits);
        AppendChunk(out, "fmt ", format);
        for (const auto& [id, body] : mExtra)
        {
            AppendChunk(out, id, body);
        }
        AppendChunk(out, "data", samples);
        // The size leaves out the "RIFF" tag and the size field itself: with 4 sample bytes and no
        // extra chunks the file has 48 bytes and this is 40.
        const std::uint32_t riff = static_cast<std::uint32_t>(out.size() - 8);
        for (int i = 0; i < 4; ++i)
        {
            out[4 + i] = static_cast<unsigned char>(riff >> (8 * i));
        }
        return out;
    }

    static void Put16(std::vector<unsigned char>& out, int value)
    {
        out.push_back(static_cast<unsigned char>(value & 0xFF));
        out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
    }
    static void Put32(std::vector<unsigned char>& out, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
        {
            out.push_back(static_cast<unsigned char>(value >> (8 * i)));
        }
    }

private:
    static void Append(std::vector<unsigned char>& out, const std::string& text)
    {
        for (char c : text)
        {
            out.push_back(static_cast<unsigned char>(c));
        }
    }
    static void AppendChunk(std::vector<unsigned char>& out, const std::string& id,
                            const std::vector<unsigned char>& body)
    {
        Append(out, id);
        Put32(out, static_cast<std::uint32_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
    }

    struct SChunk
    {
        std::string id;
        std::vector<unsigned char> body;
    };
    int mChannels;
    int mSampleRate;
    int mBits;
    std::vector<SChunk> mExtra;
};
} // namespace TestSupport
