/*
 * Prints text with Unicode and system fonts and checks the resulting quad, texture size and
 * returned width, then checks how font files are copied into a cache. Most tests build a small
 * scene object, print into it, and read the layout back from the first four mesh vertices and the
 * material's first texture. The fixture supplies one font made from an installed typeface, while
 * tests that need a damaged, system or cached font construct their own. The cache tests place a
 * file system over a temporary folder, so that copies can be compared with their sources.
 */
#include "FontTestFixture.h"

#include "core/CFileCache.h"
#include "core/CFontsLoader.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CSceneObject.h"
#include "core/CSystemFont.h"
#include "core/CTextureResource.h"
#include "core/CUnicodeFont.h"
#include "core/IFileSystem.h"
#include "core/MD5.h"
#include "core/SFontTextProperties.h"

#include <memory>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in a nested #if because a preprocessor without __has_feature could not
// parse the call, even behind a defined() on the same line.
#define ZV_TEST_MALLOC_HOOKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZV_TEST_MALLOC_HOOKS 1
#endif
#ifdef ZV_TEST_MALLOC_HOOKS
#include <sanitizer/allocator_interface.h>
#endif

namespace
{
// Several pixel bounds below are measured on this installed typeface, so another file here could
// shift them.
const char* const kSansFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
using SRect = MathInternal::SRectangleTemplate<float, Math::CVector2f>;

// A scene object with a material and an empty mesh, as a text element has.
struct STextObject
{
    STextObject()
    {
        object.AddMaterial(&material);
        // Four vertices and six indices make one quad of two triangles.
        mesh = std::make_unique<CMesh>(SP<CMeshData>(new CMeshData(4, 6, CMeshData::ERenderMode_Triangles)));
        object.SetMesh(mesh.get());
    }

    // The quad's rectangle (the first four vertices).
    SRect Quad() const
    {
        const CMeshData* data = mesh->GetMeshData().Get();
        const float* xy = data->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloatData();
        // Positions are packed two floats per vertex, so 0 and 1 are the first vertex and 6 and 7
        // the fourth, taken as the opposite corners of the rectangle.
        return SRect{xy[0], xy[1], xy[6], xy[7]};
    }

    // The tests call this after a Print, and again after each further Print instead of keeping the
    // pointer, since printing can change the texture.
    const CTextureResource* Texture() const { return material.mTextures[0].mTexture->GetResource(); }

    CMaterial material;
    std::unique_ptr<CMesh> mesh;
    // Declared last so that it is destroyed first, while the material and mesh whose addresses it
    // was given still exist.
    CSceneObject object;
};

SFontTextProperties Properties(float size, int alignment)
{
    SFontTextProperties p = SFontTextProperties::TextElementDefaults();
    p.mSize = Math::CVector2f(size, size);
    p.mAlignment = alignment;
    return p;
}
} // namespace

class CUnicodeFontTest : public CFontTestFixture
{
protected:
    CUnicodeFontTest() : CFontTestFixture("unicode_font") {}

    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use mFont
    // when the shader program is not found.
    void SetUp() override
    {
        CFontTestFixture::SetUp();
        mProgram = mShaders->GetShaderProgram(CStringId("TextureAlphaColor"));
        ASSERT_NE(mProgram, nullptr);
        mFont = std::make_unique<CUnicodeFont>(mTextures.get(), kSansFile, mProgram, Math::CVector2f(1, 1),
                                               Math::CVector2f(0, 0), 1.0f, '?', 100000);
    }

    CDefaultShaderProgram* mProgram = nullptr;
    // As a member of the derived class it is destroyed before the base fixture's members,
    // including the textures object it was given.
    std::unique_ptr<CUnicodeFont> mFont;
};

#ifdef ZV_TEST_MALLOC_HOOKS
namespace
{
// The largest single allocation while recording (the sanitizer's hooks see every malloc).
bool gRecording = false;
size_t gLargestAllocation = 0;
// This runs inside malloc, so it must not allocate itself; it only compares and stores a number.
void RecordMalloc(const volatile void*, size_t size)
{
    if (gRecording && size > gLargestAllocation)
    {
        gLargestAllocation = size;
    }
}
// Hooks are installed as a pair and neither may be null, so frees need this empty function.
void IgnoreFree(const volatile void*) {}
} // namespace
#endif

TEST_F(CUnicodeFontTest, AGlyphTooLargeForTheBitmapCacheIsNeverRendered)
{
    // Damaged fonts (from fuzz runs) whose glyphs are thousands of pixels a side at text sizes; the
    // outline cache takes the outlines of the first and not those of the second. Their glyphs
    // print nothing and advance nothing, as the bitmap cache answers for glyphs it cannot keep, and
    // they are never rendered: rendering one took about a hundred megabytes at a time, at every
    // size a fit search tried.
    for (const char* file : {ZV_TEST_DATA_DIR "/huge_glyphs.ttf", ZV_TEST_DATA_DIR "/huge_glyphs_uncached.ttf"})
    {
        // The font and the text object are built before recording starts, so that only allocations
        // made by Print are measured.
        CUnicodeFont font(mTextures.get(), file, mProgram, Math::CVector2f(1, 1), Math::CVector2f(0, 0), 1.0f,
                          '?', 100000);
        STextObject text;
        SFontTextProperties p = Properties(200, SFontTextProperties::EAlignment_Left);
#ifdef ZV_TEST_MALLOC_HOOKS
        // Static, so the hooks are installed once although the loop runs for two files; each
        // installation would otherwise take another of the sanitizer's few hook slots.
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(&RecordMalloc, &IgnoreFree) != 0;
        ASSERT_TRUE(installed);
        gLargestAllocation = 0;
        gRecording = true;
#endif
        const float width = font.Print(&text.object, "ABC", p);
#ifdef ZV_TEST_MALLOC_HOOKS
        gRecording = false;
        // The bound is 8 * 1,048,576 = 8,388,608 bytes and applies to the largest single
        // allocation, not to the sum of them.
        EXPECT_LT(gLargestAllocation, size_t{8} << 20) << file;
#endif
        EXPECT_EQ(width, 0.0f) << file;
        EXPECT_EQ(font.GetLineWidth("ABC", p, nullptr), 0) << file;
    }
}

TEST_F(CUnicodeFontTest, RightAlignedLineStartsAtTextureWidthMinusLineWidth)
{
    STextObject text;
    SFontTextProperties p = Properties(20, SFontTextProperties::EAlignment_Right);
    p.mPivot = Math::CVector2f(100.0f, 10.0f);
    const float widest = mFont->Print(&text.object, "Right", p);
    const int w = mFont->GetLineWidth("Right", p, nullptr);
    EXPECT_GT(w, 30);
    // Print returns the width of the widest line, which for a single line equals its measured
    // width.
    EXPECT_EQ(widest, static_cast<float>(w));
    // The quad ends one pixel right of the pivot and starts where the line started, W - w - 1.
    const SRect quad = text.Quad();
    EXPECT_FLOAT_EQ(quad.max.x, 101.0f);
    // The quad is therefore w + 1 pixels wide: with w = 45 it would run from 55 to 101.
    EXPECT_FLOAT_EQ(quad.min.x, 100.0f - static_cast<float>(w));
    EXPECT_EQ(text.material.mShaderProgram, mProgram);
    EXPECT_TRUE(mFont->IsVolatile());
}

TEST_F(CUnicodeFontTest, TextureGrowsInPowersOfTwoAndTheTextPrintsAtOnce)
{
    STextObject text;
    const SFontTextProperties p = Properties(20, SFontTextProperties::EAlignment_Left);
    mFont->Print(&text.object, "a", p);
    const int smallWidth = text.Texture()->GetWidth();
    const std::string longer = "A much longer line of text";
    mFont->Print(&text.object, longer.c_str(), p);
    const int width = text.Texture()->GetWidth();
    EXPECT_GT(width, smallWidth);
    // A power of two shares no bit with the number below it: 256 & 255 is 0, whereas 300 & 299 is
    // 296.
    EXPECT_EQ(width & (width - 1), 0);
    // The texture must hold the line and two further pixels.
    EXPECT_GE(width, mFont->GetLineWidth(longer.c_str(), p, nullptr) + 2);
    // The whole line lies inside the texture.
    const CMeshData* data = text.mesh->GetMeshData().Get();
    const float* uv = data->GetVertexBuffer(CMeshData::mUvsBufferName)->GetFloatData();
    EXPECT_LE(uv[6], 1.0f);
    // The lower bound catches a right edge that has collapsed towards zero; for a texture grown
    // from 32 to 512 it would be 0.03125.
    EXPECT_GT(uv[6], 0.5f * static_cast<float>(smallWidth) / static_cast<float>(width));
    // Printing a short text again keeps the grown texture.
    mFont->Print(&text.object, "a", p);
    EXPECT_EQ(text.Texture()->GetWidth(), width);
}

TEST_F(CUnicodeFontTest, MaxHeightDropsLinesAndFitShrinksTheText)
{
    STextObject all;
    STextObject two;
    SFontTextProperties p = Properties(20, SFontTextProperties::EAlignment_Left);
    mFont->Print(&all.object, "Ab\nAb\nAb", p);
    p.mMaxHeight = 40; // two lines of 20
    mFont->Print(&two.object, "Ab\nAb\nAb", p);
    const float allHeight = all.Quad().max.y - all.Quad().min.y;
    const float twoHeight = two.Quad().max.y - two.Quad().min.y;
    // Whatever the quad adds around the text cancels in the subtraction, leaving exactly the one
    // dropped line.
    EXPECT_FLOAT_EQ(allHeight - twoHeight, 20.0f);

    STextObject fitted;
    SFontTextProperties fit = Properties(40, SFontTextProperties::EAlignment_Left);
    fit.mMaxWidth = 120;
    fit.mMaxHeight = 30;
    fit.mAllowWordWrapping = false;
    fit.mOverflowBehaviour = SFontTextProperties::EOverflowBehaviour_Fit;
    mFont->Print(&fitted.object, "Shrinking", fit);
    // One pixel above the maximum width is allowed, since the quad is a pixel wider than its line.
    EXPECT_LE(fitted.Quad().max.x - fitted.Quad().min.x, 121.0f);
    EXPECT_LE(fitted.Quad().max.y - fitted.Quad().min.y, 30.0f);
    STextObject unfitted;
    fit.mOverflowBehaviour = SFontTextProperties::EOverflowBehaviour_None;
    mFont->Print(&unfitted.object, "Shrinking", fit);
    // The same text without fitting is wider than 150, which shows that the size above came from
    // shrinking and not from a text that was short enough anyway.
    EXPECT_GT(unfitted.Quad().max.x - unfitted.Quad().min.x, 150.0f);
}

TEST_F(CUnicodeFontTest, FitShrinksATextWhoseFirstLineAloneIsTallerThanTheBox)
{
    STextObject fitted;
    SFontTextProperties fit = Properties(40, SFontTextProperties::EAlignment_Left);
    // At size 40 not even one line fits into 20, so dropping lines cannot solve this and the size
    // has to come down.
    fit.mMaxHeight = 20;
    fit.mOverflowBehaviour = SFontTextProperties::EOverflowBehaviour_Fit;
    mFont->Print(&fitted.object, "Ab", fit);
    STextObject unfitted;
    fit.mOverflowBehaviour = SFontTextProperties::EOverflowBehaviour_None;
    mFont->Print(&unfitted.object, "Ab", fit);
    const float width = fitted.Quad().max.x - fitted.Quad().min.x;
    EXPECT_GT(width, 0.0f);
    // Halving the height roughly halves the width, and 0.75 leaves room for rounding. The
    // comparison also needs the unfitted text to print something, as a width of 0 there would fail
    // it.
    EXPECT_LT(width, 0.75f * (unfitted.Quad().max.x - unfitted.Quad().min.x));
}

TEST_F(CUnicodeFontTest, WrapsAtWordsWithinTheMaximumWidth)
{
    STextObject text;
    SFontTextProperties p = Properties(20, SFontTextProperties::EAlignment_Left);
    p.mMaxWidth = 80;
    mFont->Print(&text.object, "one two three four", p);
    // The limit of 80 gets two pixels of tolerance for the quad's border.
    EXPECT_LE(text.Quad().max.x - text.Quad().min.x, 82.0f);
    EXPECT_GE(text.Quad().max.y - text.Quad().min.y, 60.0f); // at least three lines
}

TEST_F(CUnicodeFontTest, OutsideTextNeverBreaksTheLayout)
{
    struct SCase
    {
        const char* name;
        std::string text;
    };
    std::string huge;
    for (int i = 0; i < 20000; ++i)
    {
        // Each pass adds two characters in three bytes, a two-byte sequence and a letter, giving
        // 40,000 characters in 60,000 bytes without a space to wrap at.
        huge += "\xc3\xa9W";
    }
    std::string zeroWidth;
    for (int i = 0; i < 100; ++i)
    {
        zeroWidth += "\xe2\x80\x8b"; // zero-width space at every line start
    }
    // The invalid text has bytes that never occur in UTF-8, a lead byte followed by a space, and a
    // three-byte sequence cut off by the end of the string, where a decoder relying on the lead
    // byte would read past the terminator.
    const SCase cases[] = {
        {"invalid UTF-8", "ab\xff\xfe\xc3 cd\xe4\xb8"},
        {"missing glyphs", "\xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80"},
        {"huge", huge},
        {"zero width", zeroWidth},
        {"only breaks", "\n\r\n \n"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A maximum of 1 leaves no room for a letter such as W at size 16, so wrapping has to make
        // progress even when nothing fits.
        for (int maxWidth : {-1, 1, 50})
        {
            STextObject text;
            SFontTextProperties p = Properties(16, SFontTextProperties::EAlignment_Center);
            p.mMaxWidth = maxWidth;
            const float width = mFont->Print(&text.object, c.text.c_str(), p);
            EXPECT_GE(width, 0.0f);
            const CTextureResource* texture = text.Texture();
            // However long the text is, the texture stays within what the graphics context
            // supports.
            EXPECT_LE(texture->GetWidth(), mContext->GetMaxTextureSize());
            EXPECT_LE(texture->GetHeight(), mContext->GetMaxTextureSize());
        }
    }
}

TEST_F(CUnicodeFontTest, FontsFileAddsUnicodeAndSystemFonts)
{
    mFolder.Write("fonts.xml", std::string("<Fonts><UnicodeFont name=\"Sans\" filename=\"") + kSansFile +
                                   "\" shader=\"TextureAlphaColor\" lineHeight=\"1.2\"><Scale xy=\"1\"/></UnicodeFont>"
                                   "<UnicodeFont name=\"NoShader\" filename=\"x.ttf\" shader=\"None\"/>"
                                   "<SystemFont name=\"System\" fontName=\"Helvetica-Bold\" shader=\"None\"/>"
                                   "</Fonts>");
    ASSERT_TRUE(CFontsLoader::Load(*mFonts, "fonts.xml", "en", &mLocator));
    EXPECT_NE(mFonts->GetFont(CStringId("Sans")), nullptr);
    EXPECT_TRUE(mFonts->IsFontVolatile(CStringId("Sans")));
    // An unknown shader means that no Unicode font is registered under the name, while the system
    // font below is added in spite of it.
    EXPECT_EQ(mFonts->GetFont(CStringId("NoShader")), nullptr);
    EXPECT_TRUE(mFonts->IsFontVolatile(CStringId("System"))); // created without a program
    // The fixture's platform has no file cache, unlike the one chosen in
    // FontsOfTheCachingPlatformOpenTheirCopy.
    EXPECT_EQ(mFonts->GetFileCache(), nullptr);
}

TEST_F(CUnicodeFontTest, SystemFontWrapsAt1024)
{
    std::string words;
    for (int i = 0; i < 200; ++i)
    {
        words += "word ";
    }
    CSystemFont font(mTextures.get(), "Helvetica", mProgram, Math::CVector2f(1, 1), Math::CVector2f(0, 0));
    // Neither 0 nor 2000 lies within 1 to 1024, so both must give the same wrapping at 1024.
    for (int maxWidth : {0, 2000})
    {
        SCOPED_TRACE(maxWidth);
        STextObject text;
        SFontTextProperties p = Properties(20, SFontTextProperties::EAlignment_Left);
        p.mMaxWidth = maxWidth;
        // System fonts return -1 instead of a width, which is why the sizes below are taken from
        // the quad.
        EXPECT_EQ(font.Print(&text.object, words.c_str(), p), -1.0f);
        const float width = text.Quad().max.x - text.Quad().min.x;
        EXPECT_LE(width, 1024.0f);
        // Lines must nearly fill the 1024 pixels; a narrower wrap would also satisfy the upper
        // bound.
        EXPECT_GT(width, 900.0f);
        EXPECT_GT(text.Quad().max.y - text.Quad().min.y, 40.0f);
        EXPECT_EQ(text.Texture()->GetWidth(), 1024);
    }
    // Within 1 to 1024 the maximum width is the constraint.
    STextObject narrow;
    SFontTextProperties p = Properties(20, SFontTextProperties::EAlignment_Left);
    p.mMaxWidth = 200;
    font.Print(&narrow.object, words.c_str(), p);
    EXPECT_LE(narrow.Quad().max.x - narrow.Quad().min.x, 200.0f);
}

namespace
{
// A file system whose cache directory is the test's folder.
class CFolderFileSystem : public IFileSystem
{
public:
    // The path is copied, and the getters return pointers into that copy, valid as long as this
    // object lives.
    explicit CFolderFileSystem(const std::string& folder) : mFolder(folder) {}
    const char* GetHomeDirectory() override { return mFolder.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mFolder.c_str(); }
    const char* GetCacheDirectory() override { return mFolder.c_str(); }

private:
    std::string mFolder;
};
} // namespace

TEST(FontFileCacheTest, CopiesUnderTheDigestOfThePathAndFallsBackOnFailure)
{
    TestSupport::CTempFolder folder("font_cache");
    CFolderFileSystem fileSystem(folder.Path());
    CFileCache cache(&fileSystem);
    // The subfolder is appended without a separator, so the folder's path has to end with a slash.
    EXPECT_EQ(std::string(cache.GetFolder()), folder.Path() + "zv_fonts/");

    // More than one copy chunk, so the loop runs more than once.
    const std::string bytes(0x20000 + 77, 'f');
    const std::string source = folder.Write("fonts/big.ttf", bytes);
    char result[1024];
    ASSERT_TRUE(cache.CopyFileToCache(source.c_str(), result, sizeof(result)));
    unsigned char digest[MD5::DIGEST_SIZE];
    // The digest covers the path string and not the file's bytes, so the name of the copy depends
    // on where the source is.
    MD5::GenerateMD5MessageDigest(reinterpret_cast<const unsigned char*>(source.c_str()),
                                  static_cast<unsigned int>(source.size()), digest);
    // Each digest byte becomes two hex digits, with one more char for the terminator: 16 bytes
    // need 33.
    char hex[MD5::DIGEST_SIZE * 2 + 1];
    MD5::ToHex(digest, MD5::DIGEST_SIZE, hex);
    EXPECT_EQ(std::string(result), folder.Path() + "zv_fonts/" + hex);
    EXPECT_EQ(TestSupport::CTempFolder::Read(result), bytes);

    // A missing source gives its own path back; a short buffer cuts it.
    const std::string missing = folder.Path() + "fonts/missing.ttf";
    // The call reports failure but still fills in a path, so a caller can go on with the original
    // name.
    EXPECT_FALSE(cache.CopyFileToCache(missing.c_str(), result, sizeof(result)));
    EXPECT_EQ(std::string(result), missing);
    char shortResult[8];
    EXPECT_FALSE(cache.CopyFileToCache(missing.c_str(), shortResult, sizeof(shortResult)));
    // Eight bytes hold seven characters and the terminator.
    EXPECT_EQ(std::string(shortResult), missing.substr(0, 7));
}

TEST_F(CUnicodeFontTest, FontsOfTheCachingPlatformOpenTheirCopy)
{
    CFolderFileSystem fileSystem(mFolder.Path());
    CFonts fonts(mTextures.get(), mShaders.get(), &mLocator, &fileSystem, static_cast<EPlatform>(1));
    ASSERT_NE(fonts.GetFileCache(), nullptr);
    fonts.AddUnicodeFont(CStringId("Sans"), kSansFile, CStringId("TextureAlphaColor"), Math::CVector2f(0, 0), 1.0f,
                         Math::CVector2f(1, 1), '?');
    // GetFont returns the general font type, and the cast reaches GetPath while confirming which
    // kind of font was created.
    const CUnicodeFont* font = dynamic_cast<CUnicodeFont*>(fonts.GetFont(CStringId("Sans")));
    ASSERT_NE(font, nullptr);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // path begins with the cache folder.
    EXPECT_EQ(std::string(font->GetPath()).rfind(mFolder.Path() + "zv_fonts/", 0), 0u);
    STextObject text;
    // A real width shows that the copied file opens as a font, beyond its path being right.
    EXPECT_GT(fonts.GetFont(CStringId("Sans"))->Print(&text.object, "Cached", Properties(20, 0)), 20.0f);
}
