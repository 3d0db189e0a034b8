/*
 * Writes small image files into a temporary folder and loads them with CImageLoader, checking
 * which decoder is used and who frees the pixels. A known file ending decides the decoder, other
 * endings lead to a look at the content, and a failed load gives an image without data. The
 * ownership test converts images and hands them back through SetImage; its main result is that no
 * buffer leaks or is freed twice.
 */
#include "ImageTestFiles.h"

#include "core/CImageLoader.h"
#include "core/ImageUtil.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace ImageTestFiles;

namespace
{
class ImageLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps googletest from running the test body, so no file is
        // written without a folder.
        ASSERT_FALSE(mFolder.Path().empty());
        mRoot = mFolder.Path();
    }

    std::string Write(const std::string& name, const Bytes& bytes) { return mFolder.Write(name, bytes); }

    // The packed form: the unpacked size in decimal, ':' and a zlib stream.
    static Bytes Pack(const Bytes& bytes)
    {
        // compressBound gives the worst case, and compress then overwrites packedSize with the
        // real length.
        uLongf packedSize = compressBound(bytes.size());
        Bytes packed(packedSize);
        // EXPECT and not ASSERT, because ASSERT contains a plain return and cannot be used in a
        // function that returns a value.
        EXPECT_EQ(compress(packed.data(), &packedSize, bytes.data(), bytes.size()), Z_OK);
        // The unused tail has to go before the prefix is inserted; afterwards the same resize
        // would cut off the end of the stream. A 100-byte file gets the prefix "100:".
        packed.resize(packedSize);
        const std::string prefix = std::to_string(bytes.size()) + ":";
        packed.insert(packed.begin(), prefix.begin(), prefix.end());
        return packed;
    }

    TestSupport::CTempFolder mFolder{"images"};
    std::string mRoot;
};

Bytes GreyPng()
{
    SPngOptions grey;
    grey.colourType = PNG_COLOR_TYPE_GRAY;
    return EncodePng(3, 2, {1, 2, 3, 4, 5, 6}, grey);
}

Bytes ColourJpeg()
{
    return EncodeJpeg(8, 8, 3, Bytes(8 * 8 * 3, 120));
}

// Uncompressed 2 x 2 pixels of 3 bytes, 12 in all, so that ImageUtil can convert them. The loaded
// image points into the file bytes, which the ownership test relies on.
Bytes RgbPvr()
{
    SPvr3 pvr;
    SetChannels(pvr, "rgb", {8, 8, 8, 0});
    pvr.width = 2;
    pvr.height = 2;
    pvr.pixelBytes = 12;
    return MakePvr3(pvr);
}
} // namespace

TEST_F(ImageLoaderTest, TheEndingPicksTheDecoder)
{
    struct SCase
    {
        const char* name;
        Bytes bytes;
        CImage::EDataPixelFormat format; // NONE: no image
    };
    SPvr2 pvr2;
    // Each good file has a format that its decoder is known to give, so the format shows which one
    // ran. Packed data is expected to load under ".vrz" but not under ".pvr", where nothing
    // unpacks it.
    const SCase cases[] = {
        {"a.png", GreyPng(), CImage::A8},
        {"a.jpg", ColourJpeg(), CImage::RGB888},
        {"a.pvr", RgbPvr(), CImage::RGB888},
        {"a.vrz", Pack(MakePvr2(pvr2)), CImage::PVR_4BPP_RGB},
        {"a.pkm", MakePkm(SPkm()), CImage::ETC1},
        {"a.pvretc", MakePvr2(pvr2), CImage::PVR_4BPP_RGB},
        {"a.dds", MakeDds("DXT5", 4, 4, 16), CImage::DXT5},
        // The ending decides even when the content is another format.
        {"jpeg.png", ColourJpeg(), CImage::NONE},
        {"png.jpg", GreyPng(), CImage::NONE},
        {"packed.pvr", Pack(RgbPvr()), CImage::NONE},
        {"dds.pvr", MakeDds("DXT5", 4, 4, 16), CImage::NONE},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImageLoader loader(Write(c.name, c.bytes).c_str());
        const CImage* image = loader.GetImage();
        // GetImage returns an object even after a failed load; only its null mData shows that
        // there is no image.
        ASSERT_NE(image, nullptr);
        if (c.format == CImage::NONE)
        {
            EXPECT_EQ(image->mData, nullptr);
            EXPECT_EQ(image->mWidth, 0u);
            continue;
        }
        EXPECT_NE(image->mData, nullptr);
        EXPECT_EQ(image->mFormat, c.format);
    }
}

TEST_F(ImageLoaderTest, UnknownEndingsAreSniffed)
{
    struct SCase
    {
        const char* name;
        Bytes bytes;
        CImage::EDataPixelFormat format;
    };
    const SCase cases[] = {
        {"png.img", GreyPng(), CImage::A8},
        {"jpeg.img", ColourJpeg(), CImage::RGB888},
        {"pvr.img", RgbPvr(), CImage::RGB888},
        {"pkm.img", MakePkm(SPkm()), CImage::ETC1},
        {"packed.img", Pack(RgbPvr()), CImage::RGB888},
        {"garbage.img", Bytes(100, 0x5A), CImage::NONE},
        {"dds.img", MakeDds("DXT1", 4, 4, 8), CImage::NONE}, // not sniffed
        {"empty.img", Bytes(), CImage::NONE},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CImageLoader loader(Write(c.name, c.bytes).c_str());
        // Compares two truth values, so a case fails both when an image is missing and when one
        // appears unexpectedly.
        EXPECT_EQ(loader.GetImage()->mData != nullptr, c.format != CImage::NONE);
        if (c.format != CImage::NONE)
        {
            EXPECT_EQ(loader.GetImage()->mFormat, c.format);
        }
    }
}

TEST_F(ImageLoaderTest, NothingToLoad)
{
    const std::string missing = mRoot + "missing.png";
    // The cast gives all elements the type const char*; a bare nullptr would leave the list
    // without a common type. ".png" is an ending without a name, and "missing.img" takes the path
    // for unknown endings.
    for (const char* path : {static_cast<const char*>(nullptr), "", ".png", missing.c_str(), "missing.img"})
    {
        SCOPED_TRACE(path ? path : "null");
        CImageLoader loader(path);
        EXPECT_EQ(loader.GetImage()->mData, nullptr);
        EXPECT_EQ(loader.GetImage()->mFormat, CImage::RGBA8888);
    }
    // This file exists but holds no bytes, unlike the missing ones above.
    CImageLoader empty(Write("empty.png", Bytes()).c_str());
    EXPECT_EQ(empty.GetImage()->mData, nullptr);
}

// The sanitizer build reports a leaked or doubly freed buffer; these paths must do neither.
TEST_F(ImageLoaderTest, OwnsTheBuffersItIsHanded)
{
    {
        // A decoder's buffer replaced through a converted copy.
        CImageLoader loader(Write("a.jpg", ColourJpeg()).c_str());
        // Copies only the description, so both images share the pixels until the conversion gives
        // the copy a buffer of its own. The loader's image must stay usable.
        CImage converted = *loader.GetImage();
        ASSERT_TRUE(ImageUtil::ConvertToRgb565(converted));
        // From here on the loader owns the converted buffer, which is why the test never frees it.
        // The JPEG buffer it replaces has to be freed by the loader.
        loader.SetImage(converted);
        EXPECT_EQ(loader.GetImage()->mData, converted.mData);
        EXPECT_EQ(loader.GetImage()->mFormat, CImage::RGB565);
    }
    {
        // Two in-place conversions, handed over after the first; the last is freed with the loader.
        SPngOptions rgb;
        rgb.colourType = PNG_COLOR_TYPE_RGB;
        CImageLoader loader(Write("b.png", EncodePng(2, 2, Bytes(12, 40), rgb)).c_str());
        // Changes mData inside the loader's own image, so the loader can no longer find the PNG
        // buffer there and has to know it separately to free it.
        ASSERT_TRUE(ImageUtil::ConvertToRgba8888(*loader.GetImage()));
        // The argument is the loader's own image, so the buffer being handed over must survive the
        // release of the old one.
        loader.SetImage(*loader.GetImage());
        ASSERT_TRUE(ImageUtil::ConvertToRgba4444(*loader.GetImage()));
        EXPECT_EQ(loader.GetImage()->mFormat, CImage::RGBA4444);
    }
    {
        // Pixels in the file bytes: the conversion's buffer is the loader's, the file bytes are not.
        CImageLoader loader(Write("c.pvr", RgbPvr()).c_str());
        ASSERT_TRUE(ImageUtil::ConvertToRgb565(*loader.GetImage()));
        // An RGB565 image is not converted to RGBA8888, and the refused call must leave the
        // buffer's ownership unchanged.
        ASSERT_TRUE(ImageUtil::ConvertToRgba8888(*loader.GetImage()) == false);
    }
    {
        // Handing back the file-bytes image keeps it in the file.
        CImageLoader loader(Write("d.pvr", RgbPvr()).c_str());
        CImage original = *loader.GetImage();
        CImage copy = original;
        ASSERT_TRUE(ImageUtil::ConvertToRgba8888(copy));
        loader.SetImage(copy);
        loader.SetImage(original); // frees the converted buffer
        // The pointer leads into the file bytes again, so the loader must have kept them while the
        // converted image was in place.
        EXPECT_EQ(loader.GetImage()->mData, original.mData);
    }
}
