/*
 * Checks price parsing, the rules for asking for a rating, and the vertex data written by the
 * material helpers. Prices go from a text through Parse to amount, currency and order. The rating
 * marks are files, so their test runs a persistence manager on a temporary folder. The material
 * tests build a small mesh, let a helper write into its named vertex buffers and read the floats
 * back.
 */
#include "Common/Singleton.h"
#include "Framework/PersistanceManager.h"
#include "core/CMesh.h"
#include "core/CProduct.h"
#include "core/CMeshData.h"
#include "testsupport/CTempFolder.h"
#include "testsupport/MessageRecorder.h"
#include "utils/GameUtils.h"
#include "utils/MaterialHelpers.h"
#include "utils/PriceString.h"
#include "utils/RateAppManager.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace
{
struct PriceCase
{
    const char* text;
    bool parses;
    float amount;
    const char* currency;
    PriceString::EOrder order;
};

TEST(PriceStringTest, ReadsPointAndCommaAsTheDecimalSeparatorWhateverTheLocale)
{
    // A comma is a decimal separator and never groups thousands: 1,5 is 1.5, while 1,200,000 fails
    // on its second separator. Digits before the separator may be missing, as in .99$, but some
    // digit is required.
    const PriceCase cases[] = {
        {"$0.99", true, 0.99f, "$", PriceString::ORDER_CURRENCY_FIRST},
        {"0,99 \xE2\x82\xAC", true, 0.99f, "\xE2\x82\xAC", PriceString::ORDER_NUMBER_FIRST},
        {".99$", true, 0.99f, "$", PriceString::ORDER_NUMBER_FIRST},
        {"1,5 kr", true, 1.5f, "kr", PriceString::ORDER_NUMBER_FIRST},
        {"USD 12", true, 12.0f, "USD", PriceString::ORDER_CURRENCY_FIRST},
        // Failures.
        {"1,234.56 kr", false, 0.0f, nullptr, PriceString::ORDER_NONE}, // a second separator
        {"1.234,56 kr", false, 0.0f, nullptr, PriceString::ORDER_NONE},
        {"1,200,000 $", false, 0.0f, nullptr, PriceString::ORDER_NONE},
        {"1.2.3 $", false, 0.0f, nullptr, PriceString::ORDER_NONE},
        {"120", false, 0.0f, nullptr, PriceString::ORDER_NONE}, // no currency
        {"USD", false, 0.0f, nullptr, PriceString::ORDER_NONE}, // no number
        {". $", false, 0.0f, nullptr, PriceString::ORDER_NONE}, // a separator is no number
        {"", false, 0.0f, nullptr, PriceString::ORDER_NONE},
    };
    // A locale whose decimal point is ',' changes nothing; the C locale is put back after.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // The last two locales write a decimal comma, so a conversion that followed LC_NUMERIC would
    // stop at the point of $0.99.
    const char* const locales[] = {"C", "de_DE.UTF-8", "fr_FR.UTF-8"};
    for (const char* locale : locales)
    {
        if (std::setlocale(LC_NUMERIC, locale) == nullptr)
        {
            continue; // not installed on this host
        }
        for (const PriceCase& c : cases)
        {
            SCOPED_TRACE(testing::Message() << '"' << c.text << "\" in " << locale);
            PriceString price;
            ASSERT_TRUE(price.Parse("$5")); // a parse before; a failure must reset it
            EXPECT_EQ(price.Parse(c.text), c.parses);
            EXPECT_NEAR(price.GetAmount(), c.amount, 1e-4f);
            EXPECT_EQ(price.GetOrder(), c.order);
            if (c.currency != nullptr)
            {
                EXPECT_STREQ(price.GetCurrency().GetText(), c.currency);
            }
            else
            {
                // Compared as a pointer: after a failure the currency text must be null, not just
                // empty.
                EXPECT_EQ(price.GetCurrency().GetText(), nullptr);
            }
        }
    }
    // The locale belongs to the whole process. Its name was copied into a string because a later
    // setlocale call may overwrite the buffer returned first.
    std::setlocale(LC_NUMERIC, before.c_str());
    PriceString untouched;
    EXPECT_FALSE(untouched.Parse(nullptr));
    EXPECT_EQ(untouched.GetAmount(), 0.0f);
}

TEST(PriceStringTest, TheStoresNumericPriceComesFirst)
{
    CProduct product;
    EXPECT_EQ(PriceString::AmountOf(product), 0.0f); // the store has not answered
    product.mFormattedPrice = "0,99 \xE2\x82\xAC";
    EXPECT_FLOAT_EQ(PriceString::AmountOf(product), 0.99f);
    // Number and text disagree here, so getting 11.99 shows that the numeric price wins.
    product.mPrice = 11.99f;
    EXPECT_FLOAT_EQ(PriceString::AmountOf(product), 11.99f);
    // A numeric price of 0 counts as not given, so the text is tried; it holds no number and the
    // amount is 0.
    product.mPrice = 0.0f;
    product.mFormattedPrice = "gratis";
    EXPECT_EQ(PriceString::AmountOf(product), 0.0f);
}

TEST(RateAppTest, RateableLevelsAreTheFirstOfEachEpisodeFromTheThird)
{
    for (int level = -1; level <= 200; ++level)
    {
        // The lower bound of 71 is needed: (11 - 71) % 20 is also 0, so without it 11, 31 and 51
        // would be expected as rateable.
        const bool expected = level == 26 || level == 41 || level == 56 || (level >= 71 && (level - 71) % 20 == 0);
        EXPECT_EQ(RateAppManager::IsRateableLevel(level), expected) << level;
        EXPECT_EQ(GameUtils::IsRateableLevel(level), expected) << level;
    }
}

TEST(RateAppTest, PagesByPlatformAndSystem)
{
    // The pages are compared with each other, not with fixed texts. For platform 0 the page
    // changes between system 6 and 7, and 12 still gets the page of 7.
    const std::string googlePlay = RateAppManager::GetRateUrl(1, 0);
    const std::string web = RateAppManager::GetRateUrl(2, 0);
    const std::string review = RateAppManager::GetRateUrl(0, 6);
    const std::string app = RateAppManager::GetRateUrl(0, 7);
    EXPECT_NE(googlePlay, web);
    EXPECT_NE(review, app);
    EXPECT_NE(app, googlePlay);
    EXPECT_EQ(RateAppManager::GetRateUrl(0, 12), app);
}

TEST(RateAppTest, TheRatedMarkAndTheFirstRunAreCachedFiles)
{
    TestSupport::CTempFolder folder("rate_app");
    TestSupport::OneFolderFileSystem files(folder.Path());
    using Slot = Engine::Common::Singleton<Engine::Framework::IPersistanceManager*>;
    ASSERT_TRUE(Slot::Inject(new Engine::Framework::IPersistanceManager()));
    Slot::Get()->Initialize(&files);

    EXPECT_FALSE(GameUtils::HasUserRatedApp());
    // The content says false and the app still counts as rated: the file's presence is the mark.
    ASSERT_TRUE(Slot::Get()->SaveCachedFile(RateAppManager::kRatedFile, "false"));
    EXPECT_TRUE(GameUtils::HasUserRatedApp());

    // Asking has a side effect: the first call answers true and leaves a file behind, which makes
    // the second call answer false.
    EXPECT_TRUE(GameUtils::IsFirstGameExecution());
    EXPECT_FALSE(GameUtils::IsFirstGameExecution());
    EXPECT_EQ(TestSupport::CTempFolder::Read(folder.Path() + "firstGameExecution.json"), "true");
    // Done while files and folder, which the manager works on, are still in scope.
    Slot::DestroySingleton();
}

// A quad whose texture coordinates span (0.25, 0.5) to (0.75, 1.0).
class QuadMesh
{
public:
    explicit QuadMesh(int vertices = 4)
    {
        SP<CMeshData> data(new CMeshData(vertices, 6, CMeshData::ERenderMode_Triangles));
        CVertexBuffer* uvs = data->AddVertexBuffer(CMeshData::mUvsBufferName, 2, CVertexBuffer::EDataType_Float,
                                                   CVertexBuffer::EContentType_Data, false);
        const float coords[] = {0.25f, 0.5f, 0.75f, 0.5f, 0.25f, 1.0f, 0.75f, 1.0f};
        for (int i = 0; i < vertices * 2; ++i)
        {
            // The four pairs repeat after eight floats, so a larger vertex count stays inside
            // coords; three vertices take the first six floats.
            uvs->GetFloatData()[i] = coords[i % 8];
        }
        mesh = std::make_unique<CMesh>(data);
    }
    // Null means that the mesh has no buffer of that name, so callers check before reading.
    const float* Floats(const char* name) const
    {
        const CVertexBuffer* buffer = mesh->GetVertexBuffer(CStringId(name));
        return buffer != nullptr ? buffer->GetFloatData() : nullptr;
    }
    std::unique_ptr<CMesh> mesh;
};

TEST(MaterialHelpersTest, RangeTilesAndSpecularOnEveryVertexOfTheQuad)
{
    QuadMesh quad;
    Math::CVector2f min;
    Math::CVector2f max;
    ASSERT_TRUE(MaterialHelpers::GetTextureCoords(quad.mesh.get(), min, max));
    EXPECT_EQ(min, Math::CVector2f(0.25f, 0.5f));
    EXPECT_EQ(max, Math::CVector2f(0.75f, 1.0f));

    MaterialHelpers::SetRange(quad.mesh.get(), 0.0f, 1.0f, 0.0f, 1.0f);
    const float* colors2 = quad.Floats("Colors2");
    ASSERT_NE(colors2, nullptr);
    for (int vertex = 0; vertex < 4; ++vertex)
    {
        // Each vertex carries the same four floats, the lower u and v and then the upper ones. The
        // full range 0 to 1 gives back the quad's own limits.
        EXPECT_FLOAT_EQ(colors2[vertex * 4 + 0], 0.25f);
        EXPECT_FLOAT_EQ(colors2[vertex * 4 + 1], 0.5f);
        EXPECT_FLOAT_EQ(colors2[vertex * 4 + 2], 0.75f);
        EXPECT_FLOAT_EQ(colors2[vertex * 4 + 3], 1.0f);
    }
    MaterialHelpers::SetRange(quad.mesh.get(), 0.0f, 1.0f, 0.5f, 1.0f); // the upper half of the fill shown
    // Index 13 is the second float of the last vertex. Its v starts half way from 0.5 to 1.0, at
    // 0.5 + 0.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(colors2[12 + 1], 0.75f);

    MaterialHelpers::SetTiledUVs(quad.mesh.get(), Math::CVector3f(2.0f, 3.0f, 1.0f), 5.0f, 0.5f);
    const float* row = quad.Floats("RowSelected");
    ASSERT_NE(row, nullptr);
    // The tiling data replaces the range in the same Colors2 buffer, so the later call wins. 1.5
    // is the y scale 3.0 times the last argument 0.5, and the other pair is the lower corner of
    // the texture coordinates.
    EXPECT_FLOAT_EQ(colors2[0], 2.0f);
    EXPECT_FLOAT_EQ(colors2[1], 1.5f);
    EXPECT_FLOAT_EQ(colors2[2], 0.25f);
    EXPECT_FLOAT_EQ(colors2[3], 0.5f);
    for (int vertex = 0; vertex < 4; ++vertex)
    {
        EXPECT_FLOAT_EQ(row[vertex], 5.0f);
    }

    MaterialHelpers::SetSpecular(quad.mesh.get(), 0.75f);
    const float* shininess = quad.Floats("Shininess");
    ASSERT_NE(shininess, nullptr);
    EXPECT_FLOAT_EQ(shininess[3], 0.75f);
}

TEST(MaterialHelpersTest, MeshesOfFewerThanFourVerticesAreLeftAlone)
{
    QuadMesh triangle(3);
    MaterialHelpers::SetRange(triangle.mesh.get(), 0.0f, 1.0f, 0.0f, 1.0f);
    MaterialHelpers::SetSpecular(triangle.mesh.get(), 1.0f);
    MaterialHelpers::SetTiledUVs(triangle.mesh.get(), Math::CVector3f(1.0f, 1.0f, 1.0f), 1.0f, 1.0f);
    // The buffers may have been added, but nothing was written past the three vertices.
    const float* colors2 = triangle.Floats("Colors2");
    // Either outcome passes: no buffer, or one whose 3 * 4 floats are still zero.
    if (colors2 != nullptr)
    {
        for (int i = 0; i < 12; ++i)
        {
            EXPECT_EQ(colors2[i], 0.0f);
        }
    }
    // Nothing at all for no mesh or a render object without one.
    MaterialHelpers::SetRange(nullptr, 0.0f, 1.0f, 0.0f, 1.0f);
    RectangleMaskMaterialHelper::SetRange({}, 0.0f, 1.0f, 0.0f, 1.0f);
    VertexSpecularMaterialHelper::SetSpecular({}, 1.0f);
}
} // namespace
