/*
 * Runs a texture manager over image, atlas and properties files written to a temporary folder,
 * then checks both its bookkeeping and the pixels read back from GL. The fixture owns the folder,
 * the GL wrapper, a file locator and at most one manager; a test writes its files, calls Make, and
 * asks that manager for textures. Requests pass from a name through the locator and the properties
 * to a resource, which several textures may share and which the manager keeps until its cache is
 * cleared. The later tests repeat such loads with the images decoded ahead on worker threads. They
 * compare the results with direct loads and count the images still waiting.
 */
#include "testsupport/CTempFolder.h"
#include "testsupport/GLRenderTarget.h"
#include "ImageTestFiles.h"

#include "core/CAtlases.h"
#include "core/CLogCapture.h"
#include "core/CMultiPathFileLocator.h"
#include "core/COglContext.h"
#include "core/CTextureManager.h"
#include "core/CTextureResource.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Bytes = ImageTestFiles::Bytes;
using TM = CTextureManager;
using SRect = SSpriteTemplateData::SRectangle;

// width x height pixels of channels bytes each, every pixel the given bytes.
Bytes Solid(unsigned int width, unsigned int height, const Bytes& pixel)
{
    // The channel count is simply the length of pixel, so Solid(8, 8, {200, 100, 50}) returns 8 *
    // 8 * 3 = 192 bytes. Callers must pass as many bytes as the format they encode or wrap the
    // result in has channels.
    Bytes out;
    for (unsigned int i = 0; i < width * height; ++i)
    {
        out.insert(out.end(), pixel.begin(), pixel.end());
    }
    return out;
}

// A gradient whose bytes differ from pixel to pixel, so that misplaced pixels show.
Bytes Pattern(unsigned int width, unsigned int height, int channels)
{
    Bytes out;
    for (unsigned int i = 0; i < width * height * static_cast<unsigned int>(channels); ++i)
    {
        // The cast keeps the low 8 bits: byte 0 is 11, byte 1 is 48 and byte 7 is 270 - 256 = 14.
        // Because 37 is odd, 256 consecutive bytes are all different before the sequence repeats.
        // An 8 by 8 image of one channel therefore has 64 distinct values, and a test can work out
        // the value expected at a given pixel.
        out.push_back(static_cast<unsigned char>(i * 37 + 11));
    }
    return out;
}

// Any count other than 3 or 4 falls through to grey, so the tests pass 1 for a single-channel
// image.
int ColourType(int channels)
{
    return channels == 4 ? PNG_COLOR_TYPE_RGBA : channels == 3 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_GRAY;
}

// Level 0 of a texture as RGBA rows, bottom row of GL first (rows as uploaded: top image row first).
std::vector<unsigned char> ReadTexture(const CTextureResource& resource)
{
    // The size passed is that of the stored pixels, not the logical size from GetWidth and
    // GetHeight. The two differ for downscaled images, "_hd" files and placeholders, where the
    // logical size would describe rows the texture does not have.
    return TestSupport::ReadTexture(resource.GetTextureId(), resource.GetImageWidth(), resource.GetImageHeight());
}

// Returns the four RGBA bytes at column x of uploaded row y. In an image 8 wide, (5, 3) starts at
// byte (3 * 8 + 5) * 4 = 116. The whole texture is read back on each call, and x and y must lie
// inside the stored image, since the index is not checked.
Bytes Pixel(const CTextureResource& resource, int x, int y)
{
    const std::vector<unsigned char> pixels = ReadTexture(resource);
    const size_t at = static_cast<size_t>((y * resource.GetImageWidth() + x) * 4);
    return Bytes(pixels.begin() + static_cast<long>(at), pixels.begin() + static_cast<long>(at) + 4);
}

// The two placeholder colours tell the reasons apart: magenta stands for a picture that could not
// be loaded, green for one whose group was unloaded on purpose.
const Bytes kMagenta = {255, 0, 255, 255};
const Bytes kGreen = {0, 255, 0, 255};

// Writes the files of each case into a fresh directory and builds managers over it with a
// locator that searches only there.
class TextureManagerTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the folder, the
    // context and the locator without checking them.
    void SetUp() override
    {
        ZV_REQUIRE_GL();
        ASSERT_FALSE(mFolder.Path().empty());
        mContext = std::make_unique<COglContext>(EOpenGLVersion_ES2, EPlatform_Ios);
        mLocator.AddPath(mFolder.Path().c_str());
    }

    void TearDown() override
    {
        // The manager goes first, so that GL errors raised while it deletes its textures are still
        // seen by the check below. The context is tested for null because googletest calls
        // TearDown even when SetUp skipped or failed.
        mManager.reset();
        if (SGLTestContext::Get() != nullptr)
        {
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
    }

    void Write(const std::string& name, const Bytes& bytes) { mFolder.Write(name, bytes); }
    void Write(const std::string& name, const std::string& text) { mFolder.Write(name, text); }
    // pixels must hold width * height * channels bytes, without row padding; channels only selects
    // the PNG colour type and is not compared with the data.
    void WritePng(const std::string& name, unsigned int width, unsigned int height, int channels,
                  const Bytes& pixels)
    {
        ImageTestFiles::SPngOptions options;
        options.colourType = ColourType(channels);
        Write(name, ImageTestFiles::EncodePng(width, height, pixels, options));
    }
    void WritePng(const std::string& name, unsigned int width, unsigned int height, int channels)
    {
        WritePng(name, width, height, channels, Pattern(width, height, channels));
    }
    // Wraps the entries in the root element the manager expects. The default name is the one Make
    // hands to the manager, so tests write this file before calling Make. Tests that need no
    // properties leave it out altogether, and the manager then runs with defaults.
    void WriteProperties(const std::string& entries, const std::string& name = "textures.xml")
    {
        Write(name, "<Textures>" + entries + "</Textures>");
    }

    TM& Make(TM::ETextureResolution resolution = TM::ETextureResolution_High, bool rgb565 = false)
    {
        // The new manager is built before the assignment destroys the old one, so two exist for a
        // moment. References obtained from an earlier Make, and to resources of that manager,
        // dangle afterwards; take the returned reference again after each call.
        mManager = std::make_unique<TM>(mContext.get(), "textures.xml", &mLocator, resolution, rgb565);
        return *mManager;
    }

    // The reference stays usable even when the argument is a temporary, as in
    // Resource(manager.LoadTexture(name)), because the manager holds the texture too. It ends when
    // the cache is cleared of a texture nobody else holds, or with the manager.
    static const CTextureResource& Resource(const SP<CTexture>& texture) { return *texture->GetResource(); }

    // Members are destroyed in reverse order, so the declaration order matters: the manager is
    // given plain pointers to the context and the locator, and must go before either. The folder
    // outlasts them all.
    TestSupport::CTempFolder mFolder{"textures"};
    std::unique_ptr<COglContext> mContext;
    CMultiPathFileLocator mLocator;
    std::unique_ptr<TM> mManager;
};
} // namespace

TEST_F(TextureManagerTest, SameNameSameTextureAndSpritesShareTheirAtlasImage)
{
    WritePng("tex/atlas.png", 4, 4, 4);
    Write("tex/atlas.xml", std::string("<TextureAtlas imagePath=\"atlas.png\" width=\"4\" height=\"4\">"
                                       "<sprite n=\"a\" x=\"2\" y=\"0\" w=\"2\" h=\"2\"/></TextureAtlas>"));
    WritePng("tex/plain.png", 3, 5, 4);
    WriteProperties("<Texture filename=\"tex/atlas.png\"/>");
    TM& manager = Make();

    // The name "tex/a.png" matches no file on disk. It is the sprite "a" of tex/atlas.xml,
    // addressed as if it were an image in the atlas's directory.
    const SP<CTexture> sprite = manager.LoadTexture("tex/a.png");
    const SP<CTexture> image = manager.LoadTexture("tex/atlas.png");
    EXPECT_EQ(manager.LoadTexture("tex/a.png"), sprite);
    EXPECT_FALSE(sprite == image);
    EXPECT_EQ(sprite->GetResource(), image->GetResource());
    EXPECT_EQ(manager.GetTextureResources().GetSize(), 1);
    // The count is of textures, not of load calls: the sprite and the atlas image make 2, and the
    // repeated load of "tex/a.png" adds nothing because it returns the texture already there.
    EXPECT_EQ(manager.GetTextureResources()[0]->referenceCount, 2);

    const SSpriteTemplateData& data = sprite->GetSpriteTemplateData();
    // Sprite coordinates are divided by the 4 by 4 atlas size: x 2 gives u0 = 2/4, and x + w = 4
    // gives u1 = 1. The rectangle, in contrast, is in pixels and starts at the sprite's own
    // corner, not at its place in the atlas.
    EXPECT_FLOAT_EQ(data.u0, 0.5f);
    EXPECT_FLOAT_EQ(data.v0, 0.0f);
    EXPECT_FLOAT_EQ(data.u1, 1.0f);
    EXPECT_FLOAT_EQ(data.v1, 0.5f);
    EXPECT_EQ(data.rectangle, SRect(0, 0, 2, 2));

    // A plain file covers its whole texture, in its logical size.
    const SP<CTexture> plain = manager.LoadTexture("tex/plain.png");
    EXPECT_EQ(plain->GetSpriteTemplateData().rectangle, SRect(0, 0, 3, 5));
    EXPECT_FLOAT_EQ(plain->GetSpriteTemplateData().u1, 1.0f);
    EXPECT_FALSE(Resource(plain).IsPlaceholder());
    EXPECT_TRUE(Resource(plain).HasPixelData());

    CStringId id;
    EXPECT_STREQ(manager.FindFilenameFromTextureResource(plain->GetResource(), id), "tex/plain.png");
    EXPECT_EQ(id, CStringId("tex/plain.png"));
    // This resource was built outside the manager, so the reverse lookup finds no entry and
    // returns null. A resource that is known but has no file gives an empty string instead, as the
    // render target test shows.
    CTextureResource stranger(nullptr);
    EXPECT_EQ(manager.FindFilenameFromTextureResource(&stranger, id), nullptr);
}

TEST_F(TextureManagerTest, MissingOrUndecodableFileGivesMagentaPlaceholder)
{
    Write("tex/broken.png", std::string("not a png at all"));
    TM& manager = Make();
    // The three names cover a file that is absent, a file that does not decode, and no name at
    // all. The cast is needed because a bare nullptr has a type of its own, and the list could not
    // be deduced beside the string literals.
    for (const char* name : {"tex/missing.png", "tex/broken.png", static_cast<const char*>(nullptr)})
    {
        const SP<CTexture> texture = manager.LoadTexture(name);
        ASSERT_FALSE(texture.IsNull());
        const CTextureResource& resource = Resource(texture);
        EXPECT_TRUE(resource.IsPlaceholder());
        // Only one pixel is uploaded, yet the logical size is 128 by 128, so whatever is laid out
        // by the texture's size still gets a visible area.
        EXPECT_EQ(resource.GetWidth(), 128);
        EXPECT_EQ(resource.GetHeight(), 128);
        EXPECT_EQ(resource.GetImageWidth(), 1);
        EXPECT_EQ(resource.GetImageHeight(), 1);
        EXPECT_EQ(Pixel(resource, 0, 0), kMagenta);
    }
}

TEST_F(TextureManagerTest, ResolutionHighVariantsAndAutoDownscale)
{
    // "normal.png" has no high-resolution variant and "big_hd.png" has no normal one, so a request
    // for "tex/big.png" can only be met through the locator's favoured extension. "fixed" exists
    // in both forms, which lets the last check below tell which file was taken.
    WritePng("tex/normal.png", 256, 128, 4);
    WritePng("tex/big_hd.png", 256, 128, 4);
    WritePng("tex/fixed.png", 256, 128, 4);
    WritePng("tex/fixed_hd.png", 256, 128, 4);
    WriteProperties("<Texture filename=\"tex/fixed.png\" allowAutoDownscale=\"false\"/>"
                    "<Texture filename=\"tex/fixed_hd.png\" allowAutoDownscale=\"false\"/>");
    // The locator prefers "_hd" variants, as on a high-resolution device.
    mLocator.AddFavouredFileExtension(".png", "_hd.png");

    // The logical size depends on the file alone: an "_hd" image counts for half its pixels, so
    // 256 by 128 becomes 128 by 64 at every resolution. The stored size depends on the device as
    // well. "big_hd.png" keeps 256 pixels at High, 128 at Normal and 64 at Low, while a normal
    // image is halved only at Low. Without automatic downscaling the pixels stay at 256, but the
    // logical size is still halved.
    const struct
    {
        TM::ETextureResolution resolution;
        const char* name;
        int imageWidth, imageHeight, width, height;
    } cases[] = {
        {TM::ETextureResolution_High, "tex/normal.png", 256, 128, 256, 128},
        {TM::ETextureResolution_High, "tex/big.png", 256, 128, 128, 64},
        {TM::ETextureResolution_Normal, "tex/normal.png", 256, 128, 256, 128},
        {TM::ETextureResolution_Normal, "tex/big.png", 128, 64, 128, 64},
        {TM::ETextureResolution_Low, "tex/normal.png", 128, 64, 256, 128},
        {TM::ETextureResolution_Low, "tex/big_hd.png", 64, 32, 128, 64},
        {TM::ETextureResolution_Low, "tex/fixed_hd.png", 256, 128, 128, 64},
    };
    for (const auto& c : cases)
    {
        TM& manager = Make(c.resolution);
        const CTextureResource& resource = Resource(manager.LoadTexture(c.name));
        EXPECT_EQ(resource.GetImageWidth(), c.imageWidth) << c.name << " " << c.resolution;
        EXPECT_EQ(resource.GetImageHeight(), c.imageHeight) << c.name << " " << c.resolution;
        EXPECT_EQ(resource.GetWidth(), c.width) << c.name << " " << c.resolution;
        EXPECT_EQ(resource.GetHeight(), c.height) << c.name << " " << c.resolution;
    }

    // "fixed.png" is located as "fixed_hd.png", but its properties are those of "fixed.png".
    TM& manager = Make(TM::ETextureResolution_Low);
    // Both files are 256 wide, so the logical width of 128 is what proves that the "_hd" file was
    // read. The stored width of 256 at Low shows that downscaling was switched off by the
    // properties.
    const CTextureResource& fixed = Resource(manager.LoadTexture("tex/fixed.png"));
    EXPECT_EQ(fixed.GetImageWidth(), 256);
    EXPECT_EQ(fixed.GetWidth(), 128);
}

TEST_F(TextureManagerTest, ConversionsDecideWhichFormatsAreDownscaled)
{
    WritePng("tex/rgb.png", 64, 32, 3);
    WritePng("tex/rgb565.png", 64, 32, 3);
    WritePng("tex/rgba4444.png", 64, 32, 4);
    WritePng("tex/grey.png", 64, 32, 1);
    WritePng("tex/rgba.png", 64, 32, 4);
    WriteProperties("<Texture filename=\"tex/rgb565.png\" convertToRgb565=\"true\"/>"
                    "<Texture filename=\"tex/rgba4444.png\" convertToRgba4444=\"true\"/>"
                    "<Texture filename=\"tex/rgba.png\" convertToRgb565=\"true\"/>");
    // At Low each image would be halved from 64 to 32 pixels if its final format allows it, so
    // imageWidth shows whether scaling happened and bytesPerPixel shows the format it ended in.
    // The conversion is settled before the scaling: the same RGB file stays at 64 or shrinks to 32
    // depending on the option.
    const struct
    {
        const char* name;
        bool opaqueTo565;
        int imageWidth;
        int bytesPerPixel;
    } cases[] = {
        {"tex/rgb.png", false, 64, 3},      // RGB888 cannot be scaled
        {"tex/rgb.png", true, 32, 2},       // the device option makes it RGB565
        {"tex/rgb565.png", false, 32, 2},   // so does its property
        {"tex/rgba4444.png", false, 32, 2}, // RGBA4444
        {"tex/grey.png", false, 32, 1},     // A8
        {"tex/rgba.png", false, 32, 4},     // RGB565 conversion leaves RGBA8888 alone
    };
    for (const auto& c : cases)
    {
        TM& manager = Make(TM::ETextureResolution_Low, c.opaqueTo565);
        const CTextureResource& resource = Resource(manager.LoadTexture(c.name));
        EXPECT_EQ(resource.GetImageWidth(), c.imageWidth) << c.name;
        EXPECT_EQ(resource.GetWidth(), 64) << c.name;
        // The memory size is that of one level with tightly packed rows: the converted RGB image
        // takes 2 * 32 * 16 = 1024 bytes, the unconverted one 3 * 64 * 32 = 6144.
        EXPECT_EQ(resource.GetMemorySize(),
                  c.bytesPerPixel * resource.GetImageWidth() * resource.GetImageHeight())
            << c.name;
    }

    // Compressed pixels are never scaled.
    ImageTestFiles::SPkm pkm;
    pkm.width = 8;
    pkm.height = 8;
    Write("tex/etc.pkm", ImageTestFiles::MakePkm(pkm));
    TM& manager = Make(TM::ETextureResolution_Low);
    // A failed load would also keep its size at Low, so the placeholder check comes first; after
    // it, the width of 8 really is that of the compressed image.
    const CTextureResource& etc = Resource(manager.LoadTexture("tex/etc.pkm"));
    EXPECT_FALSE(etc.IsPlaceholder());
    EXPECT_EQ(etc.GetImageWidth(), 8);
    EXPECT_EQ(etc.GetWidth(), 8);
}

TEST_F(TextureManagerTest, SplitAlphaMergesOnlyAMatchingOneBytePerPixelImage)
{
    // The colour is uniform because JPEG is lossy: a flat area stays within the tolerance of 4
    // used below. The alpha comes from a PNG, which is lossless, so it can vary from pixel to
    // pixel and be compared exactly, which also catches misplaced rows.
    const Bytes colour = Solid(8, 8, {200, 100, 50});
    const Bytes alpha = Pattern(8, 8, 1);
    // The alpha file's name is the colour file's with "_rgb" turned into "_a" and the extension
    // into ".png", keeping any "_hd" where it was: "r_rgb_hd.jpg" goes with "r_a_hd.png". The
    // merge also needs equal dimensions and one byte per pixel. In every other case the load still
    // succeeds and the texture stays opaque RGB.
    const struct
    {
        const char* request;
        const char* colourFile;
        const char* alphaFile;
        unsigned int alphaSize;
        int alphaChannels;
        bool merged;
    } cases[] = {
        {"tex/s.png", "tex/s_rgb.jpg", "tex/s_a.png", 8, 1, true},
        {"tex/h_hd_rgb.jpg", "tex/h_hd_rgb.jpg", "tex/h_hd_a.png", 8, 1, true},
        {"tex/r_rgb_hd.jpg", "tex/r_rgb_hd.jpg", "tex/r_a_hd.png", 8, 1, true},
        // A high-resolution name does not take the normal alpha name.
        {"tex/n_hd_rgb.jpg", "tex/n_hd_rgb.jpg", "tex/n_hd_rgb_a.png", 8, 1, false},
        {"tex/small.png", "tex/small_rgb.jpg", "tex/small_a.png", 4, 1, false},
        {"tex/large.png", "tex/large_rgb.jpg", "tex/large_a.png", 16, 1, false},
        {"tex/wide.png", "tex/wide_rgb.jpg", "tex/wide_a.png", 8, 4, false},
        {"tex/none.png", "tex/none_rgb.jpg", "tex/other_a.png", 8, 1, false},
    };
    // Lets a request such as "tex/s.png", which is not on disk, be met by "tex/s_rgb.jpg". The
    // cases that name the colour file directly do not need it.
    mLocator.AddFavouredFileExtension(".png", "_rgb.jpg");
    for (const auto& c : cases)
    {
        // The files of earlier cases stay in the folder, so each case uses base names of its own;
        // otherwise a leftover alpha file could be merged into a later colour image.
        Write(c.colourFile, ImageTestFiles::EncodeJpeg(8, 8, 3, colour));
        WritePng(c.alphaFile, c.alphaSize, c.alphaSize, c.alphaChannels);
        TM& manager = Make();
        const CTextureResource& resource = Resource(manager.LoadTexture(c.request));
        ASSERT_FALSE(resource.IsPlaceholder()) << c.request;
        const int bytes = c.merged ? 4 : 3;
        // For 8 by 8 pixels this is 256 bytes when merged and 192 when not, so the format is
        // checked separately from the pixels read back.
        EXPECT_EQ(resource.GetMemorySize(), bytes * resource.GetImageWidth() * resource.GetImageHeight())
            << c.request;
        const Bytes pixel = Pixel(resource, 5, 3);
        // Index 3 * 8 + 5 = 29 of the pattern gives 29 * 37 + 11 = 1084, which is 60 in a byte. An
        // unmerged texture has no alpha channel, and GL reads it back as 255.
        EXPECT_EQ(pixel[3], c.merged ? alpha[3 * 8 + 5] : 255) << c.request;
        EXPECT_NEAR(pixel[0], 200, 4) << c.request;
    }
}

TEST_F(TextureManagerTest, UnloadAndReloadTouchOnlyTheGroup)
{
    WritePng("tex/board.png", 4, 4, 4, Solid(4, 4, {10, 20, 30, 255}));
    WritePng("tex/other.png", 4, 4, 4, Solid(4, 4, {40, 50, 60, 255}));
    WriteProperties("<Texture filename=\"tex/board.png\" groupId=\"gameboard\" generateMipMaps=\"true\"/>");
    TM& manager = Make();
    const SP<CTexture> board = manager.LoadTexture("tex/board.png");
    const SP<CTexture> other = manager.LoadTexture("tex/other.png");
    const SP<CTexture> created = manager.CreateTexture(CStringId("text"));
    // The CImage below only points at this buffer, so the vector has to live at least until the
    // upload call returns.
    Bytes text = Solid(2, 2, {1, 2, 3, 4});
    manager.SetTextureImageData(*created, CImage(text.data(), 2, 2, CImage::RGBA8888),
                                TM::EImageResolution_Normal, false, false, false);
    // This is a copy, not a reference: the comparison after unloading would otherwise set the
    // texture's data against itself.
    const SSpriteTemplateData boardSprite = board->GetSpriteTemplateData();

    // Unloading swaps the pixels for a single green one but keeps the texture objects, their
    // mipmap setting and their sprite rectangles. Code that holds the texture therefore needs no
    // new pointer when the group comes back.
    manager.UnloadTextureGroup(CStringId("gameboard"));
    EXPECT_TRUE(Resource(board).IsPlaceholder());
    EXPECT_FALSE(Resource(board).IsLoaded());
    EXPECT_TRUE(Resource(other).IsLoaded());
    EXPECT_TRUE(Resource(board).HasMipMaps());
    EXPECT_EQ(Resource(board).GetImageWidth(), 1);
    EXPECT_EQ(Pixel(Resource(board), 0, 0), kGreen);
    EXPECT_EQ(board->GetSpriteTemplateData().rectangle, boardSprite.rectangle);
    EXPECT_FALSE(Resource(other).IsPlaceholder());
    EXPECT_EQ(Pixel(Resource(other), 0, 0), Bytes({40, 50, 60, 255}));

    // Every group: created textures keep their pixels, since nothing could bring them back.
    manager.UnloadTextureGroup(CStringId());
    EXPECT_EQ(Pixel(Resource(other), 0, 0), kGreen);
    EXPECT_EQ(Pixel(Resource(created), 1, 1), Bytes({1, 2, 3, 4}));

    // Both file textures are unloaded at this point, so this call shows that a reload with a group
    // id leaves the other group alone: the other texture stays green until the reload with an
    // empty id, which stands for every group.
    manager.ReloadTextureGroup(CStringId("gameboard"));
    EXPECT_FALSE(Resource(board).IsPlaceholder());
    EXPECT_TRUE(Resource(board).IsLoaded());
    EXPECT_EQ(Resource(board).GetImageWidth(), 4);
    EXPECT_EQ(Pixel(Resource(board), 2, 2), Bytes({10, 20, 30, 255}));
    EXPECT_EQ(Pixel(Resource(other), 0, 0), kGreen);

    manager.ReloadTextureGroup(CStringId());
    EXPECT_EQ(Pixel(Resource(other), 0, 0), Bytes({40, 50, 60, 255}));
}

TEST_F(TextureManagerTest, ClearTextureCacheFreesOnlyWhatNobodyHolds)
{
    WritePng("tex/kept.png", 2, 2, 4);
    WritePng("tex/dropped.png", 2, 2, 4);
    WritePng("tex/board.png", 2, 2, 4);
    WritePng("tex/pic.png", 2, 2, 4);
    WriteProperties("<Texture filename=\"tex/board.png\" groupId=\"gameboard\"/>");
    TM& manager = Make();
    manager.CreateDynamicAtlas(CStringId("atlas"), {16, 16}, 0);
    const SP<CTexture> kept = manager.LoadTexture("tex/kept.png");
    manager.LoadTexture("tex/dropped.png");
    manager.LoadTexture("tex/board.png");
    manager.CreateRenderTarget(CStringId("target"), 4, 4);
    manager.LoadTextureToDynamicAtlas("tex/pic.png", CStringId("atlas"), nullptr);
    // Six textures on five resources: the atlas and the picture packed into it share one. Only the
    // "kept" texture is held by the test; the results of the other calls are discarded at once, so
    // from then on the manager alone holds them.
    ASSERT_EQ(manager.GetTextures().GetSize(), 6);

    // A group clears only its own.
    manager.ClearTextureCache(CStringId("gameboard"));
    EXPECT_EQ(manager.GetTextures().GetSize(), 5);
    // The board took its resource with it, leaving the atlas, kept, dropped and target resources.
    EXPECT_EQ(manager.GetTextureResources().GetSize(), 4);

    manager.ClearTextureCache(CStringId());
    // Left: the held texture, the atlas texture and the sprite packed into it.
    EXPECT_EQ(manager.GetTextures().GetSize(), 3);
    // The render target went as well, since nobody held it. The packed picture is not held either,
    // but it stays with its atlas, and the two share one of the two resources left.
    EXPECT_EQ(manager.GetTextureResources().GetSize(), 2);
    EXPECT_EQ(manager.LoadTexture("tex/kept.png"), kept);
    EXPECT_EQ(Resource(kept).GetWidth(), 2);
    EXPECT_TRUE(manager.DynamicAtlasExists(CStringId("atlas")));
    // Checks the invariant behind the freeing: a resource's count equals the number of texture
    // entries that point at it. Here that is 2 for the atlas and 1 for the kept image.
    for (const TM::STextureResource* resource : manager.GetTextureResources())
    {
        int count = 0;
        for (const TM::STexture* texture : manager.GetTextures())
        {
            count += texture->resource == resource ? 1 : 0;
        }
        EXPECT_EQ(resource->referenceCount, count);
    }
}

TEST_F(TextureManagerTest, DynamicAtlasPacksOncePlaceholdersAndClearing)
{
    WritePng("pics/a.png", 8, 4, 4, Solid(8, 4, {9, 8, 7, 6}));
    WritePng("pics/b.png", 6, 6, 3, Solid(6, 6, {1, 2, 3}));
    WritePng("pics/huge.png", 40, 40, 4);
    TM& manager = Make();
    const CStringId atlasId("avatars");
    manager.CreateDynamicAtlas(atlasId, {32, 32}, 1);
    ASSERT_TRUE(manager.DynamicAtlasExists(atlasId));
    EXPECT_FALSE(manager.DynamicAtlasExists(CStringId("other")));
    // An atlas that holds no picture yet has no pixels in GL; the first picture brings them
    // (cleared, as the unused corner below shows).
    const CTextureResource* atlasResource = nullptr;
    // The atlas's resource is found by its id, as no texture of it has been handed out yet. The
    // manager's list holds pointers, so the address found here stays good while further loads make
    // the list grow, and it is used again below.
    for (const TM::STextureResource* resource : manager.GetTextureResources())
    {
        if (resource->dynamicAtlasId == atlasId)
        {
            atlasResource = &resource->resource;
        }
    }
    ASSERT_NE(atlasResource, nullptr);
    // The logical size is known from the start, while the memory size of 0 and the unset loaded
    // state show that nothing has been allocated in GL.
    EXPECT_EQ(atlasResource->GetMemorySize(), 0);
    EXPECT_EQ(atlasResource->GetWidth(), 32);
    EXPECT_FALSE(atlasResource->IsLoaded());

    // Starts as a failure, so that the first expectation of Loaded can only hold if the call
    // really wrote the result.
    TM::ELoadTextureResult result = TM::ELoadTextureResult_Failed;
    const SP<CTexture> a = manager.LoadTextureToDynamicAtlas("pics/a.png", atlasId, &result);
    EXPECT_EQ(result, TM::ELoadTextureResult_Loaded);
    // The number of free rectangles serves as a fingerprint of the packing: if asking for the same
    // picture again packed a second copy, the free space would be divided anew.
    const int freeAfterA = manager.GetDynamicAtlas(atlasId)->GetFreeRectangles().GetSize();
    EXPECT_EQ(manager.LoadTextureToDynamicAtlas("pics/a.png", atlasId, &result), a);
    EXPECT_EQ(result, TM::ELoadTextureResult_Loaded);
    EXPECT_EQ(manager.GetDynamicAtlas(atlasId)->GetFreeRectangles().GetSize(), freeAfterA);
    // Inside a dynamic atlas the picture is not the file texture of the same name.
    EXPECT_FALSE(manager.LoadTexture("pics/a.png")->GetResource() == a->GetResource());

    // Packed at (1, 1) with its padding: the sprite points there and the pixels are there.
    const SSpriteTemplateData& data = a->GetSpriteTemplateData();
    // The padding of 1 shifts the picture to x = 1, and the coordinates leave the padding out: u0
    // is 1/32 and u1 is (1 + 8)/32 = 9/32. Pixel (0, 0) lies in the padding and must still be
    // cleared.
    EXPECT_FLOAT_EQ(data.u0, 1.0f / 32);
    EXPECT_FLOAT_EQ(data.u1, 9.0f / 32);
    EXPECT_EQ(data.rectangle, SRect(0, 0, 8, 4));
    EXPECT_EQ(Pixel(Resource(a), 1, 1), Bytes({9, 8, 7, 6}));
    EXPECT_EQ(Pixel(Resource(a), 0, 0), Bytes({0, 0, 0, 0}));
    EXPECT_EQ(atlasResource->GetImageWidth(), 32);
    EXPECT_TRUE(atlasResource->IsLoaded());

    // RGB pictures become opaque RGBA.
    const SP<CTexture> b = manager.LoadTextureToDynamicAtlas("pics/b.png", atlasId, &result);
    EXPECT_EQ(result, TM::ELoadTextureResult_Loaded);
    EXPECT_EQ(b->GetResource(), a->GetResource());

    // A failed picture gets a placeholder with its own resource, outside the atlas. The failure is
    // remembered under the name: asking again returns the same texture, and the result is still
    // Failed rather than Loaded.
    const SP<CTexture> missing = manager.LoadTextureToDynamicAtlas("pics/missing.png", atlasId, &result);
    EXPECT_EQ(result, TM::ELoadTextureResult_Failed);
    EXPECT_TRUE(Resource(missing).IsPlaceholder());
    EXPECT_EQ(Resource(missing).GetWidth(), 128);
    EXPECT_EQ(missing->GetSpriteTemplateData().rectangle, SRect(0, 0, 64, 64));
    EXPECT_EQ(manager.LoadTextureToDynamicAtlas("pics/missing.png", atlasId, &result), missing);
    EXPECT_EQ(result, TM::ELoadTextureResult_Failed);

    // At 40 by 40 the picture cannot fit into a 32 by 32 atlas however empty it is, and this has a
    // result of its own, distinct from a file that cannot be read.
    const SP<CTexture> huge = manager.LoadTextureToDynamicAtlas("pics/huge.png", atlasId, &result);
    EXPECT_EQ(result, TM::ELoadTextureResult_AtlasFull);
    EXPECT_TRUE(Resource(huge).IsPlaceholder());

    // An unknown atlas is the one case here that yields a null texture; a missing or oversized
    // picture still gives the caller something to draw.
    EXPECT_TRUE(manager.LoadTextureToDynamicAtlas("pics/a.png", CStringId("unknown"), &result).IsNull());
    EXPECT_EQ(result, TM::ELoadTextureResult_Failed);

    // After clearing nothing is found by name, while the old textures stay valid objects.
    manager.ClearDynamicAtlas(atlasId);
    // The old texture keeps its sprite data and resource, but its pixels are gone and the space it
    // points at may be given to another picture. Loading the same name now makes a new texture on
    // the same resource, and remembered failures are forgotten too, hence the different
    // placeholder.
    EXPECT_EQ(Pixel(Resource(a), 1, 1), Bytes({0, 0, 0, 0}));
    const SP<CTexture> again = manager.LoadTextureToDynamicAtlas("pics/a.png", atlasId, &result);
    EXPECT_EQ(result, TM::ELoadTextureResult_Loaded);
    EXPECT_FALSE(again == a);
    EXPECT_EQ(a->GetResource(), again->GetResource());
    EXPECT_EQ(a->GetSpriteTemplateData().rectangle, SRect(0, 0, 8, 4));
    EXPECT_FALSE(manager.LoadTextureToDynamicAtlas("pics/missing.png", atlasId, nullptr) == missing);

    // A second create keeps the atlas; invalid ones are refused.
    manager.CreateDynamicAtlas(atlasId, {8, 8}, 0);
    // The size of 32 shows that the second create with 8 by 8 was ignored. The refused ones are an
    // empty id, a zero width, and a square of 2 to the power of 20 a side, which would be 2 to the
    // power of 40 pixels.
    EXPECT_EQ(manager.GetDynamicAtlas(atlasId)->GetSize().x, 32);
    manager.CreateDynamicAtlas(CStringId(), {8, 8}, 0);
    manager.CreateDynamicAtlas(CStringId("empty"), {0, 8}, 0);
    manager.CreateDynamicAtlas(CStringId("vast"), {1 << 20, 1 << 20}, 0);
    EXPECT_FALSE(manager.DynamicAtlasExists(CStringId()));
    EXPECT_FALSE(manager.DynamicAtlasExists(CStringId("empty")));
    EXPECT_FALSE(manager.DynamicAtlasExists(CStringId("vast")));
}

TEST_F(TextureManagerTest, HighResolutionPictureLandsWhereItsSpritePoints)
{
    // In a plain load at Normal an "_hd" file is halved. In a dynamic atlas all 4 by 4 pixels are
    // kept, and the sprite has to cover exactly those.
    WritePng("pics/face_hd.png", 4, 4, 4, Solid(4, 4, {90, 80, 70, 255}));
    TM& manager = Make(TM::ETextureResolution_Normal);
    manager.CreateDynamicAtlas(CStringId("atlas"), {16, 16}, 0);
    const SP<CTexture> face =
        manager.LoadTextureToDynamicAtlas("pics/face_hd.png", CStringId("atlas"), nullptr);
    const SSpriteTemplateData& data = face->GetSpriteTemplateData();
    // Fatal checks, because the pixel positions tested below mean something only if the picture
    // was packed at column 0 and the sprite is 4 pixels wide. Column 3 is then its last column and
    // column 4 the first one beyond it.
    ASSERT_FLOAT_EQ(data.u0, 0.0f);
    ASSERT_FLOAT_EQ(data.u1, 4.0f / 16);
    EXPECT_EQ(Pixel(Resource(face), 3, 3), Bytes({90, 80, 70, 255}));
    EXPECT_EQ(Pixel(Resource(face), 4, 0), Bytes({0, 0, 0, 0}));
}

TEST_F(TextureManagerTest, CreatedTexturesAndRenderTargets)
{
    TM& manager = Make(TM::ETextureResolution_Low);
    const SP<CTexture> created = manager.CreateTexture(CStringId("glyphs"));
    EXPECT_EQ(Resource(created).GetWidth(), 1);
    Bytes pixels = Solid(4, 4, {5, 5, 5, 5});
    manager.SetTextureImageData(*created, CImage(pixels.data(), 4, 4, CImage::RGBA8888),
                                TM::EImageResolution_Normal, false, false, true);
    EXPECT_EQ(created->GetSpriteTemplateData().rectangle, SRect(0, 0, 4, 4));
    EXPECT_TRUE(Resource(created).IsPremultipliedAlpha());

    Bytes patch = Solid(2, 2, {7, 7, 7, 7});
    const CImage patchImage(patch.data(), 2, 2, CImage::RGBA8888);
    // The numbers are the offset and then the size: a 2 by 2 region at (2, 2). Pixel (3, 3) lies
    // inside it and must change, while (1, 1) lies just outside and must not.
    manager.SetSubTextureImageData(*created, patchImage, TM::EImageResolution_Normal, 2, 2, 2, 2, false);
    EXPECT_EQ(Pixel(Resource(created), 3, 3), Bytes({7, 7, 7, 7}));
    EXPECT_EQ(Pixel(Resource(created), 1, 1), Bytes({5, 5, 5, 5}));
    // A region larger than the image would be read past its pixels: nothing is uploaded.
    manager.SetSubTextureImageData(*created, patchImage, TM::EImageResolution_Normal, 0, 0, 4, 4, false);
    EXPECT_EQ(Pixel(Resource(created), 0, 0), Bytes({5, 5, 5, 5}));

    // A render target has its size at once and its GL storage from the first frame buffer it is
    // prepared for; it is not shown before something was drawn into it.
    const SP<CTexture> target = manager.CreateRenderTarget(CStringId("target"), 64, 32);
    // Until it is prepared, a render target reports its logical size of 64 by 32 while only one
    // pixel is stored. Code that needs the real storage has to call PrepareRenderTarget first;
    // calling it again succeeds and changes nothing.
    EXPECT_EQ(Resource(target).GetImageWidth(), 1);
    EXPECT_EQ(Resource(target).GetWidth(), 64);
    EXPECT_FALSE(Resource(target).IsLoaded());
    EXPECT_EQ(target->GetSpriteTemplateData().rectangle, SRect(0, 0, 64, 32));
    EXPECT_TRUE(manager.PrepareRenderTarget(target));
    EXPECT_EQ(Resource(target).GetImageWidth(), 64);
    EXPECT_EQ(Resource(target).GetImageHeight(), 32);
    EXPECT_FALSE(Resource(target).HasPixelData());
    EXPECT_FALSE(Resource(target).IsLoaded());
    EXPECT_TRUE(manager.PrepareRenderTarget(target));
    EXPECT_EQ(Resource(target).GetImageWidth(), 64);
    // Only render targets can be prepared: an ordinary created texture and a null one are both
    // refused with false.
    EXPECT_FALSE(manager.PrepareRenderTarget(created));
    EXPECT_FALSE(manager.PrepareRenderTarget(SP<CTexture>()));
    // The id starts with a value so that finding it empty proves the lookup overwrote it. The
    // resource is known to the manager but has no file, so the name is an empty string and not
    // null.
    CStringId id("unchanged");
    EXPECT_STREQ(manager.FindFilenameFromTextureResource(target->GetResource(), id), "");
    EXPECT_TRUE(id.IsEmpty());
}

TEST_F(TextureManagerTest, ContextLossStepsBringEveryPictureBack)
{
    WritePng("tex/plain.png", 4, 4, 4, Solid(4, 4, {11, 22, 33, 255}));
    WritePng("tex/atlas.png", 4, 4, 4, Solid(4, 4, {44, 55, 66, 255}));
    Write("tex/atlas.xml", std::string("<TextureAtlas imagePath=\"atlas.png\" width=\"4\" height=\"4\">"
                                       "<sprite n=\"s\" x=\"0\" y=\"0\" w=\"2\" h=\"2\"/></TextureAtlas>"));
    WritePng("pics/p.png", 4, 4, 4, Solid(4, 4, {77, 88, 99, 255}));
    WriteProperties("<Texture filename=\"tex/atlas.png\" groupId=\"map\"/>");
    TM& manager = Make();
    manager.CreateDynamicAtlas(CStringId("dyn"), {16, 16}, 0);
    // Each texture is held in a local, because the sequence below begins by clearing the cache,
    // which would free any that nobody holds.
    const SP<CTexture> plain = manager.LoadTexture("tex/plain.png");
    const SP<CTexture> sprite = manager.LoadTexture("tex/s.png");
    const SP<CTexture> picture = manager.LoadTextureToDynamicAtlas("pics/p.png", CStringId("dyn"), nullptr);
    const SP<CTexture> missing =
        manager.LoadTextureToDynamicAtlas("pics/none.png", CStringId("dyn"), nullptr);
    const SP<CTexture> target = manager.CreateRenderTarget(CStringId("target"), 8, 8);
    ASSERT_TRUE(manager.PrepareRenderTarget(target));
    const SP<CTexture> unused = manager.CreateRenderTarget(CStringId("unused"), 8, 8);
    // Unloaded before the loss, so that the sequence can be shown to restore the state of each
    // group and not simply load everything.
    manager.UnloadTextureGroup(CStringId("map"));

    manager.ClearTextureCache(CStringId());
    // The steps run in this order: clear what is unused, destroy the GL objects, recreate them,
    // then reload the contents. After the destroy step every texture id is 0, the GL name for no
    // texture, while the resource objects live on for the textures that point to them.
    manager.DestroyTextures();
    for (const TM::STextureResource* resource : manager.GetTextureResources())
    {
        EXPECT_EQ(resource->resource.GetTextureId(), 0u);
    }
    manager.RecreateTextures();
    manager.ReloadTextureCache();

    EXPECT_EQ(Pixel(Resource(plain), 1, 1), Bytes({11, 22, 33, 255}));
    EXPECT_EQ(Pixel(Resource(picture), 1, 1), Bytes({77, 88, 99, 255}));
    EXPECT_EQ(picture->GetSpriteTemplateData().rectangle, SRect(0, 0, 4, 4));
    EXPECT_TRUE(Resource(missing).IsPlaceholder());
    EXPECT_EQ(Pixel(Resource(missing), 0, 0), kMagenta);
    // The unloaded group stays unloaded, and comes back when reloaded.
    EXPECT_EQ(Pixel(Resource(sprite), 0, 0), kGreen);
    manager.ReloadTextureGroup(CStringId("map"));
    EXPECT_EQ(Pixel(Resource(sprite), 1, 1), Bytes({44, 55, 66, 255}));
    EXPECT_FLOAT_EQ(sprite->GetSpriteTemplateData().u1, 0.5f);
    EXPECT_NE(Resource(target).GetTextureId(), 0u);
    // The prepared target gets storage of its old size back, but not what was drawn into it, as
    // there is no file to read it from.
    EXPECT_EQ(Resource(target).GetImageWidth(), 8);
    EXPECT_FALSE(Resource(target).HasPixelData());
    // A target never drawn into still waits for its storage.
    EXPECT_EQ(Resource(unused).GetImageWidth(), 1);
    EXPECT_TRUE(manager.PrepareRenderTarget(unused));
    EXPECT_EQ(Resource(unused).GetImageWidth(), 8);
}

TEST_F(TextureManagerTest, PropertiesFilesAreReadEntryByEntry)
{
    const std::string longName = "tex/" + std::string(130, 'x') + ".png";
    WriteProperties("<Texture filename=\"tex/all.png\" groupId=\"mainscreen\" generateMipMaps=\"true\" "
                    "convertToRgb565=\"true\" convertToRgba4444=\"true\" allowAutoDownscale=\"false\" "
                    "premultipliedAlpha=\"true\"/>"
                    "<Texture filename=\"tex/plain.png\"/>"
                    "<Texture filename=\"tex/odd.png\" generateMipMaps=\"yes\" allowAutoDownscale=\"TRUE\"/>"
                    "<Other filename=\"tex/skipped.png\"/>"
                    "<Texture filename=\"tex/later.png\" groupId=\"first\"/>"
                    "<Texture filename=\"" +
                    longName + "\"/>");
    WriteProperties("<Texture filename=\"tex/later.png\" groupId=\"second\"/>", "more.xml");
    WriteProperties("<Texture filename=\"tex/none.png\"/>", "empty.xml");
    Write("wrong.xml", std::string("<Atlas><Texture filename=\"tex/wrong.png\"/></Atlas>"));
    Write("empty.xml", std::string("<Textures/>"));
    TM& manager = Make();
    // Files are read in the order they are added after "textures.xml", and a later entry for the
    // same name replaces the earlier one, so "later.png" ends in group "second". A file with
    // another root element, one without entries, an absent one and a null name add nothing and do
    // no harm.
    manager.AddTexturePropertiesFile("more.xml");
    manager.AddTexturePropertiesFile("wrong.xml");
    manager.AddTexturePropertiesFile("empty.xml");
    manager.AddTexturePropertiesFile("absent.xml");
    manager.AddTexturePropertiesFile(nullptr);

    using P = TM::CTextureResourceProperties;
    const P* all = manager.GetTextureProperties(CStringId("tex/all.png"));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->groupId, CStringId("mainscreen"));
    EXPECT_EQ(all->resolution, TM::EImageResolution_Normal);
    // The flags are compared as a whole: everything the entry sets to true is there, and automatic
    // downscaling, the only flag on by default, has been cleared by its "false".
    EXPECT_EQ(all->flags,
              static_cast<unsigned int>(P::EFlag_GenerateMipMaps | P::EFlag_ConvertToRgb565 |
                                        P::EFlag_ConvertToRgba4444 | P::EFlag_PremultipliedAlpha));
    const P* plain = manager.GetTextureProperties(CStringId("tex/plain.png"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->groupId, TM::mDefaultTextureGroupId);
    EXPECT_EQ(plain->flags, static_cast<unsigned int>(P::EFlag_AllowAutoDownscale));
    // Only the literal words count; anything else keeps the default.
    const P* odd = manager.GetTextureProperties(CStringId("tex/odd.png"));
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->flags, static_cast<unsigned int>(P::EFlag_AllowAutoDownscale));

    EXPECT_EQ(manager.GetTextureProperties(CStringId("tex/later.png"))->groupId, CStringId("second"));
    EXPECT_EQ(manager.GetTextureProperties(CStringId("tex/skipped.png")), nullptr);
    EXPECT_EQ(manager.GetTextureProperties(CStringId("tex/wrong.png")), nullptr);
    // The name is 4 + 130 + 4 = 138 characters long, but the entry is stored under its first 127.
    // The full name therefore finds nothing and the shortened one does.
    EXPECT_EQ(manager.GetTextureProperties(CStringId(longName.c_str())), nullptr);
    EXPECT_NE(manager.GetTextureProperties(CStringId(longName.substr(0, 127).c_str())), nullptr);

    // Reloading reads the files again in order; a properties group applies to the file's texture.
    WriteProperties("<Texture filename=\"tex/later.png\" groupId=\"third\"/>", "more.xml");
    manager.ReloadTextureProperties();
    EXPECT_EQ(manager.GetTextureProperties(CStringId("tex/later.png"))->groupId, CStringId("third"));
    // No such image was ever written, so this load ends in a placeholder, yet its resource still
    // gets the group from the properties. It is the newest resource and hence the last in the
    // list.
    manager.LoadTexture("tex/later.png");
    EXPECT_EQ(manager.GetTextureResources().Back()->groupId, CStringId("third"));
}

TEST_F(TextureManagerTest, GameTexturePropertiesFileDeclaresTheGroups)
{
    // Reads the game's own resource folder instead of the temporary one, so it needs a locator and
    // a manager of its own. The manager is declared second and is thus destroyed before the
    // locator it points to.
    CMultiPathFileLocator locator;
    locator.AddPath(ZV_SOURCE_ROOT "/res/");
    TM manager(mContext.get(), "textures.xml", &locator, TM::ETextureResolution_High, false);
    const struct
    {
        const char* file;
        const char* group;
    } cases[] = {
        {"tex/common/booster_base.png", "DefaultTextureGroup"},
        {"tex/voyramap/tx_level_score.png", "voyramap"},
        {"tex/minemap/board_top.png", "gameboard"},
        {"tex/mainscreen/mainscreen_background.png", "mainscreen"},
    };
    for (const auto& c : cases)
    {
        // A sprite belongs to the group of its atlas image; a plain texture has properties of its own.
        const CSpriteTemplateDefinition* sprite =
            manager.GetAtlases() != nullptr ? manager.GetAtlases()->GetSpriteTemplateDefinition(CStringId(c.file))
                                            : nullptr;
        const char* image = sprite != nullptr ? sprite->GetImageName() : c.file;
        // Properties are keyed by image file, so a sprite's name has to be turned into its atlas
        // image's name first. Looking up the sprite's own name would find nothing.
        const TM::CTextureResourceProperties* properties = manager.GetTextureProperties(CStringId(image));
        ASSERT_NE(properties, nullptr) << c.file;
        EXPECT_EQ(properties->groupId, CStringId(c.group)) << c.file;
    }
}

namespace
{
// Workers decode only where a core is left for the main thread.
bool CanPrefetch()
{
    // The standard allows 0 here when the number of cores is unknown, and that counts as no spare
    // core. The tests then expect no waiting images, while the loads themselves must still succeed
    // by decoding directly.
    return std::thread::hardware_concurrency() > 1;
}
} // namespace

// Through the prefetch or not, each texture gets the same pixels, sizes, pixel format and sprite
// data: plain files, atlas sprites, split-alpha images, high-resolution variants and images
// converted to RGB565 or RGBA4444 (on the worker when prefetched).
TEST_F(TextureManagerTest, PrefetchedImagesGiveTheSamePixelsAsDirectLoads)
{
    WritePng("tex/atlas.png", 8, 8, 4);
    Write("tex/atlas.xml", std::string("<TextureAtlas imagePath=\"atlas.png\" width=\"8\" height=\"8\">"
                                       "<sprite n=\"a\" x=\"4\" y=\"0\" w=\"4\" h=\"4\"/></TextureAtlas>"));
    WritePng("tex/plain.png", 6, 10, 4);
    WritePng("tex/big_hd.png", 16, 8, 3);
    Write("tex/split_rgb.jpg", ImageTestFiles::EncodeJpeg(8, 8, 3, Solid(8, 8, {200, 100, 50})));
    WritePng("tex/split_a.png", 8, 8, 1);
    WritePng("tex/to565.png", 8, 4, 3);
    WritePng("tex/to4444.png", 4, 8, 4);
    WriteProperties("<Texture filename=\"tex/atlas.png\"/>"
                    "<Texture filename=\"tex/to565.png\" convertToRgb565=\"true\"/>"
                    "<Texture filename=\"tex/to4444.png\" convertToRgba4444=\"true\"/>");
    mLocator.AddFavouredFileExtension(".png", "_rgb.jpg");
    // The checks at the end pick results by position: 2 is the "_hd" image, 4 the RGB565 one and 5
    // the RGBA4444 one. Keep them in step when changing this list.
    const std::vector<const char*> names = {"tex/a.png",     "tex/plain.png", "tex/big_hd.png",
                                            "tex/split.png", "tex/to565.png", "tex/to4444.png"};

    // Holds copies of everything compared, because the second run's Make destroys the first run's
    // manager along with its textures.
    struct SLoaded
    {
        std::vector<unsigned char> pixels;
        int width;
        int height;
        int memory;
        SRect rectangle;
    };
    const auto loadAll = [&](bool prefetch) {
        TM& manager = Make(TM::ETextureResolution_Normal);
        if (prefetch)
        {
            manager.PrefetchTextures(names);
            // Six names give six waiting images: the atlas sprite stands for its atlas image, and
            // the split image's colour and alpha files count as one.
            EXPECT_EQ(manager.GetPrefetchedTextureCount(), CanPrefetch() ? 6 : 0);
            // A second request for the same images adds nothing.
            manager.PrefetchTextures(names);
            EXPECT_EQ(manager.GetPrefetchedTextureCount(), CanPrefetch() ? 6 : 0);
        }
        std::vector<SLoaded> loaded;
        for (const char* name : names)
        {
            const SP<CTexture> texture = manager.LoadTexture(name);
            const CTextureResource& resource = Resource(texture);
            EXPECT_FALSE(resource.IsPlaceholder()) << name;
            loaded.push_back({ReadTexture(resource), resource.GetWidth(), resource.GetHeight(),
                              resource.GetMemorySize(), texture->GetSpriteTemplateData().rectangle});
        }
        // Each load takes its waiting image out of the store, so nothing may be left after all the
        // names were loaded.
        EXPECT_EQ(manager.GetPrefetchedTextureCount(), 0);
        return loaded;
    };
    // The run without prefetching comes first and serves as the reference for the other.
    const std::vector<SLoaded> direct = loadAll(false);
    const std::vector<SLoaded> prefetched = loadAll(true);
    ASSERT_EQ(direct.size(), prefetched.size());
    for (size_t i = 0; i < direct.size(); ++i)
    {
        EXPECT_EQ(prefetched[i].pixels, direct[i].pixels) << names[i];
        EXPECT_EQ(prefetched[i].width, direct[i].width) << names[i];
        EXPECT_EQ(prefetched[i].height, direct[i].height) << names[i];
        EXPECT_EQ(prefetched[i].memory, direct[i].memory) << names[i];
        EXPECT_EQ(prefetched[i].rectangle, direct[i].rectangle) << names[i];
    }
    // The high-resolution file is halved in its logical size either way; the converted images
    // take two bytes a pixel.
    EXPECT_EQ(prefetched[2].width, 8);
    // Both converted images come to 64 bytes. At Normal resolution neither is scaled, as they are
    // not "_hd" files.
    EXPECT_EQ(prefetched[4].memory, 8 * 4 * 2);
    EXPECT_EQ(prefetched[5].memory, 4 * 8 * 2);
}

// A damaged or missing file decoded on a worker gives the magenta placeholder of a direct load, the
// damaged one with the decoder's reason in the log.
TEST_F(TextureManagerTest, DamagedAndMissingPrefetchedImagesGivePlaceholders)
{
    Write("tex/broken.png", std::string("not a png at all"));
    Bytes truncated = ImageTestFiles::EncodePng(16, 16, Pattern(16, 16, 4), {});
    // Cutting the file in half leaves its start intact, so the decoder accepts it as a PNG and
    // fails only later, when the data runs out. The text file above is no PNG from its first byte
    // on.
    truncated.resize(truncated.size() / 2);
    Write("tex/truncated.png", truncated);
    WritePng("tex/good.png", 2, 2, 4);
    TM& manager = Make();
    // Set up before the prefetch starts, so that a message is caught whenever the decoding happens
    // to fail.
    CLogCapture log;
    const std::vector<const char*> names = {"tex/missing.png", "tex/broken.png", "tex/truncated.png",
                                            "tex/good.png"};
    manager.PrefetchTextures(names);
    for (const char* name : {"tex/missing.png", "tex/broken.png", "tex/truncated.png"})
    {
        const CTextureResource& resource = Resource(manager.LoadTexture(name));
        EXPECT_TRUE(resource.IsPlaceholder()) << name;
        EXPECT_EQ(resource.GetWidth(), 128) << name;
        EXPECT_EQ(Pixel(resource, 0, 0), kMagenta) << name;
    }
    EXPECT_TRUE(log.Contains("PNG: ")) << "the truncated file's decode error is logged";
    EXPECT_FALSE(Resource(manager.LoadTexture("tex/good.png")).IsPlaceholder());
    // Failed images are taken out of the store like good ones, so they leave no entries behind.
    EXPECT_EQ(manager.GetPrefetchedTextureCount(), 0);
}

// Images nobody asked for are freed at the end of the loading step, and a later load of one of them
// decodes it again.
TEST_F(TextureManagerTest, UnusedPrefetchedImagesAreDropped)
{
    WritePng("tex/used.png", 4, 4, 4);
    WritePng("tex/unused.png", 4, 4, 4);
    WritePng("tex/loaded.png", 4, 4, 4);
    TM& manager = Make();
    manager.LoadTexture("tex/loaded.png");
    const std::vector<const char*> names = {"tex/used.png", "tex/unused.png", "tex/loaded.png", nullptr, ""};
    manager.PrefetchTextures(names);
    // Of the five names, "used" and "unused" remain: "loaded" already has its texture, and the
    // null and empty names are passed over.
    EXPECT_EQ(manager.GetPrefetchedTextureCount(), CanPrefetch() ? 2 : 0) << "loaded images are not prefetched";
    manager.LoadTexture("tex/used.png");
    EXPECT_EQ(manager.GetPrefetchedTextureCount(), CanPrefetch() ? 1 : 0);
    // Without a batch number the call drops the waiting images of every batch.
    manager.DropPrefetchedTextures();
    EXPECT_EQ(manager.GetPrefetchedTextureCount(), 0);
    const CTextureResource& later = Resource(manager.LoadTexture("tex/unused.png"));
    EXPECT_FALSE(later.IsPlaceholder());
    EXPECT_EQ(later.GetWidth(), 4);

    // Destroying the manager with images still decoding or waiting frees them too (checked by ASan).
    WritePng("tex/pending.png", 64, 64, 4);
    const std::vector<const char*> pending = {"tex/pending.png", "tex/used.png"};
    // This replaces the first manager, so the references taken from it above must not be used from
    // here on.
    TM& other = Make();
    other.PrefetchTextures(pending);
    // Destroyed straight after the request, when the workers may still be decoding, so the
    // destructor has to deal with unfinished work as well as finished images.
    mManager.reset();
}

// A step's drop frees only the images that step asked for: a step asked for early keeps its images,
// more of them than are decoded ahead, through the drops of the steps that load meanwhile, and
// takes them later. Dropping a batch twice, or one that never was, does nothing.
TEST_F(TextureManagerTest, EachStepDropsOnlyItsOwnPrefetchedImages)
{
    if (!CanPrefetch())
    {
        GTEST_SKIP() << "one core: nothing is prefetched";
    }
    std::vector<std::string> files;
    for (int i = 0; i < 9; ++i)
    {
        files.push_back("tex/early" + std::to_string(i) + ".png");
        WritePng(files.back(), 16, 16, 4);
    }
    WritePng("tex/now.png", 8, 8, 4);
    WritePng("tex/left.png", 8, 8, 4);
    std::vector<const char*> early;
    // The pointers are collected only once all the strings are in place: growing the vector could
    // move the strings and leave earlier c_str() pointers dangling.
    for (const std::string& file : files)
    {
        early.push_back(file.c_str());
    }
    TM& manager = Make();
    const unsigned int earlyBatch = manager.PrefetchTextures(early);
    const std::vector<const char*> now = {"tex/now.png", "tex/left.png", early[0]};
    const unsigned int nowBatch = manager.PrefetchTextures(now);
    EXPECT_NE(earlyBatch, nowBatch);
    // Nine early images plus "now" and "left" make 11. The second batch also names early[0], which
    // already waits and stays with the first batch.
    EXPECT_EQ(manager.GetPrefetchedTextureCount(), 11) << "an image already asked for is not added again";
    EXPECT_FALSE(Resource(manager.LoadTexture("tex/now.png")).IsPlaceholder());
    manager.DropPrefetchedTextures(nowBatch);
    // Loading "now" took one image and the drop freed "left", so 11 - 2 = 9. That early[0] is
    // still counted shows it was not dropped with the second batch.
    EXPECT_EQ(manager.GetPrefetchedTextureCount(), 9) << "only the later step's unused image goes";
    manager.DropPrefetchedTextures(nowBatch);
    // Barring wraparound, this sum is larger than either batch number, so it names no batch that
    // was handed out.
    manager.DropPrefetchedTextures(earlyBatch + nowBatch + 1);
    EXPECT_EQ(manager.GetPrefetchedTextureCount(), 9);
    for (size_t i = 0; i < 7; ++i)
    {
        const CTextureResource& resource = Resource(manager.LoadTexture(early[i]));
        EXPECT_FALSE(resource.IsPlaceholder()) << early[i];
        EXPECT_EQ(resource.GetWidth(), 16) << early[i];
    }
    // Seven of the nine were taken; the two left go only when their own batch is dropped.
    EXPECT_EQ(manager.GetPrefetchedTextureCount(), 2);
    manager.DropPrefetchedTextures(earlyBatch);
    EXPECT_EQ(manager.GetPrefetchedTextureCount(), 0);
}

// Files are scanned for quoted image names: scene files' "filename" and font lists' "texture"
// attributes, in either quote, while names with parameters, markup or spaces are not names.
TEST_F(TextureManagerTest, PrefetchScansFilesForQuotedImageNames)
{
    if (!CanPrefetch())
    {
        GTEST_SKIP() << "one core: nothing is prefetched";
    }
    // "d.png" exists but is named in neither scanned file, so a scan that picked up images merely
    // because they lie in the folder would raise the count.
    for (const char* name : {"tex/a.png", "tex/c.png", "tex/d.png"})
    {
        WritePng(name, 2, 2, 4);
    }
    Write("tex/b.jpg", ImageTestFiles::EncodeJpeg(2, 2, 3, Solid(2, 2, {10, 20, 30})));
    // Only two names count here, "a.png" and the single-quoted "b.jpg". The second "a.png" is a
    // duplicate, "${colour}" is a parameter, the text around "c.png" has spaces, "m.model" is no
    // image, and the unclosed quote runs on into markup.
    Write("scene.xml", std::string("<Scene><Sprite filename=\"tex/a.png\"/><Sprite filename='tex/b.jpg'/>"
                                   "<Sprite filename=\"tex/${colour}.png\"/><Sprite filename=\"tex/a.png\"/>"
                                   "<Text text=\"see tex/c.png here\"/><Model filename=\"m.model\"/>"
                                   "<Sprite filename=\"tex/unclosed.png/></Scene>"));
    Write("fonts.xml", std::string("<Fonts><Font texture=\"tex/c.png\"/></Fonts>"));
    TM& manager = Make();
    const std::vector<const char*> files = {"scene.xml", "fonts.xml", "absent.xml", nullptr};
    manager.PrefetchTexturesNamedIn(files);
    // Two from the scene plus "c.png" from the font list. The absent file and the null entry are
    // skipped without stopping the scan.
    EXPECT_EQ(manager.GetPrefetchedTextureCount(), 3);
    for (const char* name : {"tex/a.png", "tex/b.jpg", "tex/c.png"})
    {
        EXPECT_FALSE(Resource(manager.LoadTexture(name)).IsPlaceholder()) << name;
    }
    EXPECT_EQ(manager.GetPrefetchedTextureCount(), 0);
}

// More images than may be decoded ahead at a time: each one taken or dropped lets the workers go on,
// so a long step neither stalls nor loses images, whether it takes them in order, out of order or
// leaves some to the drop.
TEST_F(TextureManagerTest, ALongStepTakesEveryPrefetchedImage)
{
    std::vector<std::string> files;
    for (int i = 0; i < 12; ++i)
    {
        files.push_back("tex/image" + std::to_string(i) + ".png");
        WritePng(files.back(), 32, 32, 4);
    }
    std::vector<const char*> names;
    for (const std::string& file : files)
    {
        names.push_back(file.c_str());
    }
    TM& manager = Make();
    manager.PrefetchTextures(names);
    // Last first, then the rest in order but for every third, which the drop frees.
    const std::vector<int> order = {11, 0, 1, 3, 4, 6, 7, 9, 10};
    // Starting with image 11 asks for one the workers may not have reached, as the limit on images
    // decoded ahead can hold them at earlier ones; the load must return all the same. Images 2, 5
    // and 8 are never asked for.
    for (const int i : order)
    {
        const CTextureResource& resource = Resource(manager.LoadTexture(names[static_cast<size_t>(i)]));
        EXPECT_FALSE(resource.IsPlaceholder()) << names[static_cast<size_t>(i)];
        EXPECT_EQ(resource.GetWidth(), 32);
    }
    // An upper bound, since the three untaken images wait only where prefetching runs at all; with
    // a single core the count is 0.
    EXPECT_LE(manager.GetPrefetchedTextureCount(), 3);
    manager.DropPrefetchedTextures();
    EXPECT_EQ(manager.GetPrefetchedTextureCount(), 0);
    // The workers are free for the next step.
    const std::vector<const char*> next = {names[2], names[5]};
    // Images 2 and 5 were dropped without ever becoming textures, so they can be prefetched again.
    // That both are counted and then load shows the earlier drop left the workers running.
    manager.PrefetchTextures(next);
    EXPECT_EQ(manager.GetPrefetchedTextureCount(), CanPrefetch() ? 2 : 0);
    EXPECT_FALSE(Resource(manager.LoadTexture(names[2])).IsPlaceholder());
    EXPECT_FALSE(Resource(manager.LoadTexture(names[5])).IsPlaceholder());
    EXPECT_EQ(manager.GetPrefetchedTextureCount(), 0);
}
