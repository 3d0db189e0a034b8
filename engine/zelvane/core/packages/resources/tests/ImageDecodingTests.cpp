/*
 * Feeds generated PNG, JPEG, PVR, PKM and DDS files to their decoders and compares pixel format,
 * size and, where it matters, pixels or log lines. The usual path is to describe a file in an
 * options struct, encode it, pass it through DecodeExact and check the image, with ExpectEmpty
 * standing for a rejection. PNG and JPEG results own a buffer and go into SDecoded, which frees
 * it; the other decoders leave the pixels in the file bytes, so those images hold only until the
 * next DecodeExact call. The size limit is global state that SMaxImageSize changes and restores.
 */
#include "ImageTestFiles.h"

#include "core/CDdsDecoder.h"
#include "core/CLogCapture.h"
#include "core/CEtcDecoder.h"
#include "core/CJpegDecoder.h"
#include "core/CPngDecoder.h"
#include "core/CPvrDecoder.h"
#include "core/ImageUtil.h"
#include "core/ZvStdLib.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace ImageTestFiles;

namespace
{
// A decoded image whose buffer the test owns (PNG, JPEG).
struct SDecoded
{
    // Takes over the buffer of the image it is given, so that image must not be freed elsewhere.
    explicit SDecoded(const CImage& decoded) : image(decoded) {}
    ~SDecoded() { zvFree(image.mData); }
    // A copy would hold the same pointer, and the second destructor would free the buffer again.
    SDecoded(const SDecoded&) = delete;
    SDecoded& operator=(const SDecoded&) = delete;

    // Copies the pixels out for comparison, with the byte count worked out from format and size. A
    // rejected image gives an empty vector, so a comparison with expected pixels fails instead of
    // reading through null.
    Bytes Pixels() const
    {
        const unsigned long long size =
            ImageUtil::CalculateDataSize(image.mFormat, image.mWidth, image.mHeight);
        return image.mData == nullptr ? Bytes() : Bytes(image.mData, image.mData + size);
    }

    CImage image;
};

// Sets the decoders' size limit for one test.
struct SMaxImageSize
{
    // The old limit is saved in the initializer list, before the body overwrites it. The
    // destructor also runs when an ASSERT leaves the test early, so a failure cannot pass the
    // limit on to later tests. The object needs a name: a temporary would restore the limit at
    // once.
    explicit SMaxImageSize(unsigned int size) : previous(ImageUtil::GetMaxImageSize())
    {
        ImageUtil::SetMaxImageSize(size);
    }
    ~SMaxImageSize() { ImageUtil::SetMaxImageSize(previous); }
    unsigned int previous;
};

// Decodes from a heap copy of exactly the file's size, so that a read past it is caught.
CImage DecodeExact(CImage (*decode)(const unsigned char*, unsigned int), const Bytes& file)
{
    // Static because some decoders return images that point into the file bytes, which must
    // outlive this call. The next call replaces the contents, so an earlier image of that kind
    // must not be read afterwards.
    static Bytes copy;
    copy = file;
    // Assigning a smaller file may keep the larger capacity of an earlier one, and a read past the
    // end would then stay inside the allocation. An empty file is passed on as a null pointer.
    copy.shrink_to_fit();
    return decode(copy.empty() ? nullptr : copy.data(), static_cast<unsigned int>(copy.size()));
}

// The state that stands for "no image". Its format is RGBA8888 and not NONE, so callers have to
// look at mData to tell a failure from a real image.
void ExpectEmpty(const CImage& image)
{
    EXPECT_EQ(image.mData, nullptr);
    EXPECT_EQ(image.mWidth, 0u);
    EXPECT_EQ(image.mHeight, 0u);
    EXPECT_EQ(image.mFormat, CImage::RGBA8888);
}

// Fills byte i with i * step + 11, cut to 8 bits: 11, 48, 85 and so on for the default step. As 37
// is odd, all 256 values appear before the pattern repeats, so shifted or swapped pixels show up.
Bytes Sequence(size_t count, unsigned int step = 37)
{
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i)
    {
        bytes[i] = static_cast<unsigned char>(i * step + 11);
    }
    return bytes;
}
} // namespace

// ---- PNG ----

struct SPngCase
{
    const char* name;
    SPngOptions options;
    unsigned int width;
    unsigned int height;
    // The samples as the PNG stores them: palette indices, packed bits or 16-bit pairs, depending
    // on the options. The decoder's expected output is in the last field.
    Bytes filePixels;
    CImage::EDataPixelFormat format;
    Bytes decoded;
};

TEST(PngDecoder, DecodesEveryColourTypeToTheFormatOfItsChannels)
{
    SPngOptions rgba;
    SPngOptions rgb;
    rgb.colourType = PNG_COLOR_TYPE_RGB;
    SPngOptions grey;
    grey.colourType = PNG_COLOR_TYPE_GRAY;
    SPngOptions greyAlpha;
    greyAlpha.colourType = PNG_COLOR_TYPE_GRAY_ALPHA;
    SPngOptions palette;
    palette.colourType = PNG_COLOR_TYPE_PALETTE;
    palette.palette = {10, 20, 30, 40, 50, 60};
    SPngOptions paletteAlpha = palette;
    // Transparency covers only palette entry 0, and entries without a value are opaque. The pixels
    // {1, 0} therefore decode to the second colour with alpha 255, then the first with alpha 128.
    paletteAlpha.transparency = {128};
    SPngOptions rgba16;
    rgba16.bitDepth = 16;
    SPngOptions grey2;
    grey2.colourType = PNG_COLOR_TYPE_GRAY;
    // The byte 0x1B is 00 01 10 11 in binary, and each step of a 2-bit sample is worth 255 / 3 =
    // 85.
    grey2.bitDepth = 2;
    SPngOptions greyKey;
    greyKey.colourType = PNG_COLOR_TYPE_GRAY;
    // A transparent key needs an alpha channel, so the result is GREY_SCALE8A8 where plain grey
    // gives A8: the sample 7 gets alpha 0 and 8 gets 255.
    greyKey.transparentGrey = 7;
    SPngOptions interlaced = rgb;
    interlaced.interlaced = true;

    // Larger than the 8 x 8 interlacing pattern, so all seven passes hold pixels and the pattern
    // starts over at the ninth row and column. The result must equal the input, although the file
    // stores the pixels in another order.
    const Bytes rgb9x9 = Sequence(9 * 9 * 3);
    const SPngCase cases[] = {
        {"rgba", rgba, 2, 1, {1, 2, 3, 4, 5, 6, 7, 8}, CImage::RGBA8888, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"rgb", rgb, 2, 1, {1, 2, 3, 4, 5, 6}, CImage::RGB888, {1, 2, 3, 4, 5, 6}},
        {"grey is alpha", grey, 3, 1, {0, 128, 255}, CImage::A8, {0, 128, 255}},
        {"grey alpha", greyAlpha, 2, 1, {9, 200, 10, 100}, CImage::GREY_SCALE8A8, {9, 200, 10, 100}},
        {"palette", palette, 2, 1, {1, 0}, CImage::RGB888, {40, 50, 60, 10, 20, 30}},
        {"palette with alpha",
         paletteAlpha,
         2,
         1,
         {1, 0},
         CImage::RGBA8888,
         {40, 50, 60, 255, 10, 20, 30, 128}},
        // 16-bit samples are big-endian; the high byte stays.
        {"16-bit",
         rgba16,
         1,
         1,
         {0x12, 0x00, 0x34, 0xFF, 0x56, 0x01, 0xAB, 0xCD},
         CImage::RGBA8888,
         {0x12, 0x34, 0x56, 0xAB}},
        // Four 2-bit samples 0..3 in one byte, scaled to 0..255.
        {"2-bit grey", grey2, 4, 1, {0x1B}, CImage::A8, {0, 85, 170, 255}},
        {"grey with key", greyKey, 2, 1, {7, 8}, CImage::GREY_SCALE8A8, {7, 0, 8, 255}},
        {"interlaced", interlaced, 9, 9, rgb9x9, CImage::RGB888, rgb9x9},
    };
    for (const SPngCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Bytes file = EncodePng(c.width, c.height, c.filePixels, c.options);
        // An empty file means the encoder failed, and the test stops before the decoder gets the
        // blame.
        ASSERT_FALSE(file.empty());
        EXPECT_TRUE(CPngDecoder::IsValid(file.data(), static_cast<unsigned int>(file.size())));
        const SDecoded decoded(DecodeExact(CPngDecoder::Decode, file));
        EXPECT_EQ(decoded.image.mWidth, c.width);
        EXPECT_EQ(decoded.image.mHeight, c.height);
        EXPECT_EQ(decoded.image.mFormat, c.format);
        EXPECT_EQ(decoded.Pixels(), c.decoded);
    }
}

TEST(PngDecoder, RejectsDataThatIsNotAWholePng)
{
    const Bytes file = EncodePng(4, 4, Sequence(4 * 4 * 4));
    // Also guarantees that the byte damaged further down exists.
    ASSERT_GT(file.size(), 40u);
    // Every cut: inside the signature, inside a chunk, before the image data ends.
    for (size_t cut = 0; cut + 12 < file.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        const Bytes truncated(file.begin(), file.begin() + static_cast<long>(cut));
        const SDecoded decoded(DecodeExact(CPngDecoder::Decode, truncated));
        ExpectEmpty(decoded.image);
    }
    Bytes damaged = file;
    // Offset 20 is the top byte of the height, after 8 signature, 4 length, 4 type and 4 width
    // bytes.
    damaged[20] ^= 0x01; // inside the header chunk: its CRC no longer matches
    ExpectEmpty(SDecoded(DecodeExact(CPngDecoder::Decode, damaged)).image);

    const Bytes jpeg = EncodeJpeg(2, 2, 1, Bytes(4, 100));
    EXPECT_FALSE(CPngDecoder::IsValid(jpeg.data(), static_cast<unsigned int>(jpeg.size())));
    ExpectEmpty(SDecoded(DecodeExact(CPngDecoder::Decode, jpeg)).image);
    // One byte short of the 8-byte signature.
    EXPECT_FALSE(CPngDecoder::IsValid(file.data(), 7));
    ExpectEmpty(CPngDecoder::Decode(nullptr, 0));
}

TEST(PngDecoder, RejectsImagesLargerThanTheMaximumTextureSize)
{
    const SMaxImageSize limit(16);
    SPngOptions grey;
    grey.colourType = PNG_COLOR_TYPE_GRAY;
    // Width and height are tried one at a time, because each must be checked by itself and not
    // through the pixel count: 17 x 1 has far fewer pixels than the accepted 16 x 16. The limit
    // itself is still allowed.
    ExpectEmpty(SDecoded(DecodeExact(CPngDecoder::Decode, EncodePng(17, 1, Bytes(17), grey))).image);
    ExpectEmpty(SDecoded(DecodeExact(CPngDecoder::Decode, EncodePng(1, 17, Bytes(17), grey))).image);
    const SDecoded fits(DecodeExact(CPngDecoder::Decode, EncodePng(16, 16, Bytes(256, 3), grey)));
    EXPECT_EQ(fits.image.mWidth, 16u);
}

// ---- JPEG ----

TEST(JpegDecoder, DecodesColourToRgbAndGreyToGreyScale)
{
    Bytes colour;
    for (int i = 0; i < 16 * 8; ++i)
    {
        colour.insert(colour.end(), {200, 40, 90});
    }
    const SDecoded rgb(DecodeExact(CJpegDecoder::Decode, EncodeJpeg(16, 8, 3, colour)));
    ASSERT_NE(rgb.image.mData, nullptr);
    EXPECT_EQ(rgb.image.mWidth, 16u);
    EXPECT_EQ(rgb.image.mHeight, 8u);
    EXPECT_EQ(rgb.image.mFormat, CImage::RGB888);
    const Bytes pixels = rgb.Pixels();
    // JPEG is lossy, so even a single flat colour comes back only approximately.
    for (size_t i = 0; i < pixels.size(); i += 3)
    {
        EXPECT_NEAR(pixels[i], 200, 4);
        EXPECT_NEAR(pixels[i + 1], 40, 4);
        EXPECT_NEAR(pixels[i + 2], 90, 4);
    }

    const SDecoded progressive(DecodeExact(CJpegDecoder::Decode, EncodeJpeg(16, 8, 3, colour, 95, true)));
    EXPECT_EQ(progressive.image.mFormat, CImage::RGB888);
    // Progressive coding changes the order in which the coefficients are stored, not their values,
    // so here the match is exact and has no tolerance.
    EXPECT_EQ(progressive.Pixels(), pixels);

    // 5 x 3 does not fill an 8 x 8 block, so the padding inside the block must not reach the
    // image. One-channel JPEG becomes GREY_SCALE8, unlike grey PNG, which becomes A8.
    const SDecoded grey(DecodeExact(CJpegDecoder::Decode, EncodeJpeg(5, 3, 1, Bytes(15, 77))));
    EXPECT_EQ(grey.image.mFormat, CImage::GREY_SCALE8);
    EXPECT_EQ(grey.image.mWidth, 5u);
    EXPECT_EQ(grey.image.mHeight, 3u);
    for (unsigned char value : grey.Pixels())
    {
        EXPECT_NEAR(value, 77, 2);
    }
}

TEST(JpegDecoder, FinishesTruncatedDataAndRejectsWhatItCannotShow)
{
    const Bytes file = EncodeJpeg(32, 32, 3, Sequence(32 * 32 * 3));
    // Cut inside the entropy-coded data: the image is still produced from what is there.
    const Bytes truncated(file.begin(), file.begin() + static_cast<long>(file.size() - 40));
    // Only the width is checked, since libjpeg fills in whatever the missing data would have held.
    const SDecoded partial(DecodeExact(CJpegDecoder::Decode, truncated));
    EXPECT_EQ(partial.image.mWidth, 32u);
    // Cut inside the headers: nothing to show.
    for (size_t cut : {2u, 10u, 100u})
    {
        SCOPED_TRACE(cut);
        ExpectEmpty(
            SDecoded(DecodeExact(CJpegDecoder::Decode, Bytes(file.begin(), file.begin() + cut))).image);
    }
    // Four-channel CMYK cannot become RGB888.
    ExpectEmpty(SDecoded(DecodeExact(CJpegDecoder::Decode, EncodeJpeg(4, 4, 4, Bytes(64, 50)))).image);

    // Declared this late so that the decodes above run under the normal limit. The file is 32 x
    // 32, one pixel over on each side.
    const SMaxImageSize limit(31);
    ExpectEmpty(SDecoded(DecodeExact(CJpegDecoder::Decode, file)).image);

    // Two bytes are enough for the signature check, so a true result says nothing about the rest
    // of the file.
    EXPECT_TRUE(CJpegDecoder::IsValid(file.data(), 2));
    EXPECT_FALSE(CJpegDecoder::IsValid(file.data(), 1));
    // Starts with 0xFF like a JPEG, but the second byte is the end marker, not the start marker
    // 0xD8.
    const unsigned char notJpeg[] = {0xFF, 0xD9};
    EXPECT_FALSE(CJpegDecoder::IsValid(notJpeg, 2));
}

// Every rejected file leaves an error line on the "image" channel; a file libjpeg can finish only
// leaves its warning.
TEST(ImageDecoders, ReportFailuresThroughTheLog)
{
    const Bytes jpeg = EncodeJpeg(32, 32, 3, Sequence(32 * 32 * 3));
    const Bytes png = EncodePng(4, 4, Sequence(4 * 4 * 4));
    Bytes damagedPng = png;
    damagedPng[20] ^= 0x01;
    const struct
    {
        const char* name;
        CImage (*decode)(const unsigned char*, unsigned int);
        Bytes file;
        // 4096 keeps the limit out of the way; the case with 31 fails because of it.
        unsigned int maxSize;
        // Only the start of the message is compared, so text from the library after it may differ.
        const char* error;
    } cases[] = {
        {"jpeg cut in the headers", CJpegDecoder::Decode, Bytes(jpeg.begin(), jpeg.begin() + 100), 4096,
         "Unable to decode JPEG: "},
        {"jpeg cmyk", CJpegDecoder::Decode, EncodeJpeg(4, 4, 4, Bytes(64, 50)), 4096, "Unable to decode JPEG: "},
        {"jpeg too large", CJpegDecoder::Decode, jpeg, 31, "Unable to decode JPEG: 32x32"},
        {"not a jpeg", CJpegDecoder::Decode, png, 4096, "Unable to decode image, error: not a JPEG!"},
        {"not a png", CPngDecoder::Decode, jpeg, 4096, "Unable to decode image, error: not a PNG!"},
        {"damaged png", CPngDecoder::Decode, damagedPng, 4096, "Unable to decode PNG!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Limit and capture are built anew for each case, so neither the limit nor the log lines
        // of one case can influence the next.
        const SMaxImageSize limit(c.maxSize);
        CLogCapture log;
        ExpectEmpty(SDecoded(DecodeExact(c.decode, c.file)).image);
        bool reported = false;
        for (const CLogCapture::SLine& line : log.Lines())
        {
            // Searching backwards from position 0 can match only at the very start, so this tests
            // for a prefix. Other lines may come before or after the error.
            reported = reported || (line.level == Log::ELevel::Error && line.channel == "image" &&
                                    line.message.rfind(c.error, 0) == 0);
        }
        EXPECT_TRUE(reported) << "no error line starting with \"" << c.error << "\"";
    }

    CLogCapture log;
    const SDecoded partial(
        DecodeExact(CJpegDecoder::Decode, Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() - 40))));
    EXPECT_EQ(partial.image.mWidth, 32u);
    const std::vector<CLogCapture::SLine> lines = log.Lines();
    // Exactly one line: the warning must not be joined by an error, because an image was produced.
    // ASSERT also protects the indexing below.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, Log::ELevel::Warning);
    EXPECT_EQ(lines[0].message, "JPEG: Premature end of JPEG file");
}

// ---- PVR ----

TEST(PvrDecoder, Version3FormatsAndLayouts)
{
    struct SCase
    {
        const char* letters; // null for a compressed id
        // One bit count for each letter, with 0 for channels that are not there.
        unsigned char bits[4];
        uint32_t id;
        CImage::EDataPixelFormat format;
    };
    // A version 3 file names its format either by an id or by channel letters with bit counts.
    // Both the order and the counts matter: "bgra" is refused although its bits equal those of
    // "rgba", and "rgb" is refused when a fourth count is set.
    const SCase cases[] = {
        {nullptr, {}, 0, CImage::PVR_2BPP_RGB},
        {nullptr, {}, 1, CImage::PVR_2BPP_RGBA},
        {nullptr, {}, 2, CImage::PVR_4BPP_RGB},
        {nullptr, {}, 3, CImage::PVR_4BPP_RGBA},
        {nullptr, {}, 6, CImage::ETC1},
        {nullptr, {}, 7, CImage::NONE},
        {"rgba", {8, 8, 8, 8}, 0, CImage::RGBA8888},
        {"rgba", {4, 4, 4, 4}, 0, CImage::RGBA4444},
        {"rgba", {5, 5, 5, 1}, 0, CImage::RGB5A1},
        {"rgb", {8, 8, 8, 0}, 0, CImage::RGB888},
        {"rgb", {5, 6, 5, 0}, 0, CImage::RGB565},
        {"la", {8, 8, 0, 0}, 0, CImage::GREY_SCALE8A8},
        {"a", {8, 0, 0, 0}, 0, CImage::A8},
        {"l", {8, 0, 0, 0}, 0, CImage::GREY_SCALE8},
        {"bgra", {8, 8, 8, 8}, 0, CImage::NONE},
        {"rgb", {8, 8, 8, 8}, 0, CImage::NONE},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.letters ? c.letters : "id") << " " << c.id);
        SPvr3 pvr;
        // Not square, which version 3 accepts while the version 2 test below expects a refusal.
        pvr.width = 16;
        pvr.height = 8;
        // With meta data present, the pixels no longer follow the 52-byte header directly, so a
        // decoder that ignored its size would return the wrong start.
        pvr.metaSize = 12;
        if (c.letters != nullptr)
        {
            SetChannels(pvr, c.letters, c.bits);
        }
        else
        {
            pvr.formatLow = c.id;
        }
        pvr.pixelBytes = ImageUtil::CalculateDataSize(c.format, 16, 8);
        const Bytes file = MakePvr3(pvr);
        // Despite its name, the method is given a version 3 file here and must find the same
        // format as Decode.
        EXPECT_EQ(CPvrDecoder::GetPixelFormatFromPVR2(file.data()), c.format);
        const CImage image = DecodeExact(CPvrDecoder::Decode, file);
        if (c.format == CImage::NONE)
        {
            ExpectEmpty(image);
            continue;
        }
        ASSERT_NE(image.mData, nullptr);
        EXPECT_EQ(image.mFormat, c.format);
        EXPECT_EQ(image.mWidth, 16u);
        EXPECT_EQ(image.mHeight, 8u);
        EXPECT_EQ(image.mData[0], 1); // the first pixel byte, after header and meta data
    }
}

TEST(PvrDecoder, Version3RejectsBadHeadersAndSizes)
{
    const SPvr3 good; // 8 x 8 PVRTC 4-bit, 32 bytes
    // Shows that the unchanged file is accepted, so that each rejection below is due to the change
    // made in its case.
    ASSERT_NE(DecodeExact(CPvrDecoder::Decode, MakePvr3(good)).mData, nullptr);

    struct SCase
    {
        const char* name;
        SPvr3 pvr;
    };
    std::vector<SCase> cases;
    auto add = [&](const char* name, auto change)
    {
        // Every case starts from a new copy of the good header, so changes do not add up.
        SPvr3 pvr = good;
        change(pvr);
        cases.push_back({name, pvr});
    };
    add("two mip levels", [](SPvr3& p) { p.mipMaps = 2; });
    add("no mip level", [](SPvr3& p) { p.mipMaps = 0; });
    add("depth", [](SPvr3& p) { p.depth = 2; });
    add("surfaces", [](SPvr3& p) { p.surfaces = 2; });
    add("faces", [](SPvr3& p) { p.faces = 6; });
    add("colour space", [](SPvr3& p) { p.colourSpace = 1; });
    add("data too short", [](SPvr3& p) { p.pixelBytes = 31; });
    add("data too long", [](SPvr3& p) { p.pixelBytes = 33; });
    add("meta data past the end", [](SPvr3& p) { p.metaSizeField = 0xFFFFFFF0u; });
    // The size is 2^32 - 32, and adding the 32 pixel bytes gives 2^32, which is 0 in 32 bits. The
    // length check must not rely on a sum that can wrap.
    add("meta data size wraps the size", [](SPvr3& p) { p.metaSizeField = 0xFFFFFFFFu - 31; });
    add("zero width",
        [](SPvr3& p)
        {
            p.width = 0;
            p.pixelBytes = 0;
        });
    // Smaller than the 32 bytes a PVRTC upload hands GL.
    add("tiny PVRTC",
        [](SPvr3& p)
        {
            p.width = 4;
            p.height = 4;
            p.pixelBytes = 8;
        });
    add("larger than a texture",
        [](SPvr3& p)
        {
            // 8192 x 2 pixels at 4 bits come to 8192 bytes, so the data matches the header and the
            // width is what is out of range.
            p.width = 8192;
            p.height = 2;
            p.pixelBytes = 8192;
        });
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectEmpty(DecodeExact(CPvrDecoder::Decode, MakePvr3(c.pvr)));
    }
    // One byte less than the 52-byte header. The temporary file lives until the end of the full
    // statement, so its data stays readable during the call.
    ExpectEmpty(CPvrDecoder::Decode(MakePvr3(good).data(), 51));
    ExpectEmpty(CPvrDecoder::Decode(nullptr, 0));
}

TEST(PvrDecoder, Version2)
{
    struct SCase
    {
        const char* name;
        SPvr2 pvr;
        CImage::EDataPixelFormat format; // NONE: rejected
        // IsValid and Decode can disagree: a header may be consistent in tag, shape and sizes and
        // still name a format that Decode refuses.
        bool valid;                      // what IsValid says
    };
    std::vector<SCase> cases;
    auto add = [&](const char* name, CImage::EDataPixelFormat format, bool valid, auto change)
    {
        SPvr2 pvr;
        change(pvr);
        cases.push_back({name, pvr, format, valid});
    };
    add("4-bit", CImage::PVR_4BPP_RGB, true, [](SPvr2&) {});
    // Any bit in the alpha mask selects the alpha format; the 2-bit case below sets only the
    // lowest one.
    add("4-bit alpha", CImage::PVR_4BPP_RGBA, true, [](SPvr2& p) { p.alphaMask = 0xFF; });
    add("2-bit", CImage::PVR_2BPP_RGB, true,
        [](SPvr2& p)
        {
            // The low byte of 0x8018 is 24, the same format as in the next case. The higher bits
            // are flags and must not affect the choice.
            p.formatFlags = 0x8018;
            p.bitsPerPixel = 2;
            p.pixelBytes = 64;
        });
    add("2-bit alpha", CImage::PVR_2BPP_RGBA, true,
        [](SPvr2& p)
        {
            p.formatFlags = 24;
            p.bitsPerPixel = 2;
            p.pixelBytes = 64;
            p.alphaMask = 1;
        });
    add("ETC", CImage::ETC1, true, [](SPvr2& p) { p.formatFlags = 54; });
    add("unknown format byte", CImage::NONE, true, [](SPvr2& p) { p.formatFlags = 26; });
    add("not square", CImage::NONE, false,
        [](SPvr2& p)
        {
            // 16 x 8 pixels at 4 bits take 64 bytes, so the data length is right and the shape
            // alone is wrong. The next case does the same with 12 x 12 pixels and 72 bytes.
            p.height = 8;
            p.pixelBytes = 64;
        });
    add("not a power of two", CImage::NONE, false,
        [](SPvr2& p)
        {
            p.width = p.height = 12;
            p.pixelBytes = 72;
        });
    add("bad tag", CImage::NONE, false, [](SPvr2& p) { p.tag = 0x21525651; });
    add("bad header size", CImage::NONE, false, [](SPvr2& p) { p.headerSize = 44; });
    add("3 bits per pixel", CImage::NONE, false,
        [](SPvr2& p)
        {
            p.bitsPerPixel = 3;
            p.pixelBytes = 96;
        });
    add("data size differs from the file", CImage::NONE, false, [](SPvr2& p) { p.dataSize = 127; });
    add("file shorter than the data", CImage::NONE, false,
        [](SPvr2& p)
        {
            // The header promises 128 bytes, correct for 16 x 16 at 4 bits, but only 100 follow.
            p.pixelBytes = 100;
            p.dataSize = 128;
        });
    // The 4-bit format would be uploaded from twice the bytes a 2-bit file holds.
    add("4-bit format with 2-bit data", CImage::NONE, true,
        [](SPvr2& p)
        {
            // 16 x 16 pixels take 64 bytes at 2 bits but 128 at 4 bits. IsValid goes by the bit
            // count in the header and accepts the file, so Decode has to notice the conflict with
            // the format.
            p.bitsPerPixel = 2;
            p.pixelBytes = 64;
        });
    add("too small for PVRTC", CImage::NONE, true,
        [](SPvr2& p)
        {
            // 4 x 4 at 4 bits is 8 bytes, consistent in itself but below the 32-byte minimum for
            // PVRTC.
            p.width = p.height = 4;
            p.pixelBytes = 8;
        });
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Bytes file = MakePvr2(c.pvr);
        EXPECT_EQ(CPvrDecoder::IsValid(file.data(), static_cast<unsigned int>(file.size())), c.valid);
        const CImage image = DecodeExact(CPvrDecoder::Decode, file);
        if (c.format == CImage::NONE)
        {
            ExpectEmpty(image);
            continue;
        }
        EXPECT_NE(image.mData, nullptr);
        EXPECT_EQ(image.mFormat, c.format);
        EXPECT_EQ(image.mWidth, c.pvr.width);
        EXPECT_EQ(image.mHeight, c.pvr.height);
    }
}

// ---- PKM ----

TEST(EtcDecoder, PaddedSizesAndFileLength)
{
    struct SCase
    {
        const char* name;
        SPkm pkm;
        bool accepted;
    };
    std::vector<SCase> cases;
    auto add = [&](const char* name, bool accepted, auto change)
    {
        SPkm pkm;
        change(pkm);
        cases.push_back({name, pkm, accepted});
    };
    // ETC1 stores 4 x 4 blocks of 8 bytes, so both sides are rounded up to a multiple of 4: 8 x 8
    // is four blocks, or 32 bytes.
    add("6 x 7 padded to 8 x 8", true, [](SPkm&) {});
    add("unpadded", true, [](SPkm& p) { p.width = p.height = 8; });
    add("padded width exceeds by 4", false,
        [](SPkm& p)
        {
            // 12 x 8 is six blocks, or 48 bytes, so the length is right. Padding may add at most 3
            // pixels, though, and 8 needs none.
            p.paddedWidth = 12;
            p.width = 8;
            p.pixelBytes = 48;
        });
    add("padded height exceeds by 4", false,
        [](SPkm& p)
        {
            p.paddedHeight = 12;
            p.height = 8;
            p.pixelBytes = 48;
        });
    add("padded smaller than the image", false, [](SPkm& p) { p.width = 9; });
    add("mip maps", false, [](SPkm& p) { p.dataType = 1; });
    add("file too short", false, [](SPkm& p) { p.pixelBytes = 31; });
    add("file too long", false, [](SPkm& p) { p.pixelBytes = 33; });
    add("empty image", false,
        [](SPkm& p)
        {
            // The file is only a header and its sizes agree with each other, yet an image without
            // pixels is refused.
            p.width = p.height = p.paddedWidth = p.paddedHeight = 0;
            p.pixelBytes = 0;
        });
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Bytes file = MakePkm(c.pkm);
        EXPECT_EQ(CEtcDecoder::IsValid(file.data(), static_cast<unsigned int>(file.size())), c.accepted);
        const CImage image = DecodeExact(CEtcDecoder::Decode, file);
        if (!c.accepted)
        {
            ExpectEmpty(image);
            continue;
        }
        EXPECT_EQ(image.mFormat, CImage::ETC1);
        // The image reports its real size, 6 x 7 in the first case, and not the padded one.
        EXPECT_EQ(image.mWidth, c.pkm.width);
        EXPECT_EQ(image.mHeight, c.pkm.height);
    }
    Bytes badMagic = MakePkm(SPkm());
    // Byte 4 is the first version digit after "PKM ", so the file now claims version 2.
    badMagic[4] = '2';
    EXPECT_FALSE(CEtcDecoder::IsValid(badMagic.data(), static_cast<unsigned int>(badMagic.size())));
    EXPECT_FALSE(CEtcDecoder::IsValid(badMagic.data(), 15));
}

// ---- DDS ----

TEST(DdsDecoder, Dxt1AndDxt5FirstLevel)
{
    // DXT1 uses 8 bytes for each 4 x 4 block, and 8 x 4 pixels are two blocks, hence 16 bytes.
    const Bytes dxt1 = MakeDds("DXT1", 8, 4, 16);
    const CImage image1 = DecodeExact(CDdsDecoder::Decode, dxt1);
    EXPECT_EQ(image1.mFormat, CImage::DXT1);
    EXPECT_EQ(image1.mWidth, 8u);
    EXPECT_EQ(image1.mHeight, 4u);
    EXPECT_NE(image1.mData, nullptr);

    // 5 x 5 needs 2 x 2 blocks of 16 bytes.
    EXPECT_EQ(DecodeExact(CDdsDecoder::Decode, MakeDds("DXT5", 5, 5, 64)).mFormat, CImage::DXT5);
    ExpectEmpty(DecodeExact(CDdsDecoder::Decode, MakeDds("DXT5", 5, 5, 63)));
    ExpectEmpty(DecodeExact(CDdsDecoder::Decode, MakeDds("DXT1", 8, 4, 15)));
    // DXT3 also has 16-byte blocks and 32 bytes are enough for two, so the refusal is about the
    // format.
    ExpectEmpty(DecodeExact(CDdsDecoder::Decode, MakeDds("DXT3", 8, 4, 32)));
    ExpectEmpty(DecodeExact(CDdsDecoder::Decode, MakeDds("DXT1", 0, 4, 32)));
    // 2^28 x 2^28 blocks of 8 bytes are 2^59 bytes, which is 0 in 32 bits; a wrapped size would
    // seem to fit into the 32 bytes given.
    ExpectEmpty(DecodeExact(CDdsDecoder::Decode, MakeDds("DXT1", 0x40000000u, 0x40000000u, 32)));
    // One byte less than the 128 bytes of magic and header.
    ExpectEmpty(CDdsDecoder::Decode(dxt1.data(), 127));
}
