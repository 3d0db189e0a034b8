#pragma once

// Reads an uncompressed RIFF wave file from a complete image in memory: the "fmt " chunk's
// channels, sample rate and bits per sample, and the "data" chunk's samples (which stay in the
// image). Every read is bounded by the image's real size: a chunk that does not fit in the image
// ends the scan and is not used. Until a value is read it reports no data, size 0 and -1.
class CWaveFile
{
public:
    CWaveFile() = default;
    CWaveFile(const unsigned char* image, unsigned int size) { Read(image, size); }

    // Scans the image; false when it does not begin with "RIFF" (nothing is then read).
    bool Read(const unsigned char* image, unsigned int size);

    const unsigned char* GetData() const { return mData; }
    unsigned int GetDataSize() const { return mDataSize; }
    int GetSampleRate() const { return mSampleRate; }
    int GetChannels() const { return mChannels; }
    int GetBitsPerSample() const { return mBitsPerSample; }
    // Data size x 8 / bits per sample / sample rate / channels, in seconds; -1.0 when one of them
    // is unknown or not positive.
    double GetLength() const;

private:
    const unsigned char* mData = nullptr;
    unsigned int mDataSize = 0;
    int mSampleRate = -1;
    int mChannels = -1;
    int mBitsPerSample = -1;
};
