/*
 * Checks how the omniverse document and the level data reload, and who is told about it. The
 * omniverse manager notifies its listeners on every reload, whether or not the text changed. The
 * level data provider notifies only when a document parses, and the manager over it keeps its
 * previous levels when one does not. Documents are written through the fixture's persistence, then
 * read again by an explicit Reload.
 */
#include "TessunTestUtil.h"

#include "core/CJsonNode.h"

namespace
{
// Counts the two kinds of notification separately, one from the omniverse manager and one from the
// level data provider.
class CReloads : public Tessun::IOmniverseManager::IReloadListener, public Tessun::IProviderListener
{
public:
    void OnOmniverseReloaded() override { ++reloads; }
    void OnDataReloaded() override { ++dataReloads; }
    int reloads = 0;
    int dataReloads = 0;
};

using OmniverseTest = TessunTest::CTessunTest;

TEST_F(OmniverseTest, ReloadTellsEveryListenerEvenWhenNothingChanged)
{
    Tessun::COmniverseManager manager(mPaths, mResources);
    EXPECT_EQ(manager.GetOmniverse(), nullptr);
    WriteOmniverse("{\"starlevel\":{}}");
    CReloads a, b;
    manager.AddReloadListener(&a);
    manager.AddReloadListener(&b);
    // Adding a listener a second time has no effect: two reloads give a count of 2, not 4, and a
    // single removal is enough to silence it.
    manager.AddReloadListener(&a);
    manager.Reload(false);
    EXPECT_STREQ(manager.GetOmniverse(), "{\"starlevel\":{}}");
    manager.Reload(true);
    EXPECT_EQ(a.reloads, 2);
    EXPECT_EQ(b.reloads, 2);
    manager.RemoveReloadListener(&a);
    manager.Reload(false);
    EXPECT_EQ(a.reloads, 2);
    EXPECT_EQ(b.reloads, 3);
}

// Takes one provider and manager through a partly valid document, three broken ones, one with odd
// values and one without levels, and checks which levels remain after each.
TEST_F(OmniverseTest, LevelDocumentsKeepTheirValidLevelsAndABadDocumentKeepsThePrevious)
{
    ASSERT_TRUE(mPersistence.SaveText("levels.json",
                                      R"({"levels": [{"id": 3, "level": {"moves": 20}}, {"id": 4},
                                          {"level": {}}, {"id": 5, "level": {"moves": 30}}]})",
                                      0, 0));
    Tessun::CLevelDataProvider provider("", "levels.json", mResources);
    Tessun::CLevelDataManager manager(provider);
    CReloads listener;
    provider.AddProviderListener(&listener);
    EXPECT_EQ(listener.dataReloads, 0) << "construction never notifies";
    manager.Initialize();
    // An entry needs both an id and a level. The second has no level and the third no id, so only
    // 3 and 5 remain, in document order.
    ASSERT_EQ(manager.GetAllLevelData().GetSize(), 2);
    EXPECT_EQ(manager.GetAllLevelData()[0]->GetId(), 3);
    EXPECT_EQ(manager.GetAllLevelData()[1]->GetId(), 5);
    EXPECT_EQ(manager.GetLevelData(4), nullptr);
    ASSERT_NE(manager.GetLevelData(5), nullptr);
    EXPECT_EQ(manager.GetLevelData(5)->GetLevel()->GetObjectValue("moves")->GetInteger(), 30);

    for (const char* bad : {"{\"levels\": [", "", "not json"})
    {
        ASSERT_TRUE(mPersistence.SaveText("levels.json", bad, bad[0] == 0 ? 1 : 0, 0));
        provider.Reload(false);
        ASSERT_EQ(manager.GetAllLevelData().GetSize(), 2) << bad;
        EXPECT_EQ(manager.GetLevelData(3)->GetLevel()->GetObjectValue("moves")->GetInteger(), 20) << bad;
    }

    // The entry has both keys, so it is kept even though neither value has the expected type; the
    // text id "x" reads as 0.
    ASSERT_TRUE(mPersistence.SaveText("levels.json", R"({"levels": [{"id": "x", "level": 1}]})", 0, 0));
    provider.Reload(false);
    // A count of 1 shows that neither Initialize nor the three broken documents notified; only
    // this reload did.
    EXPECT_EQ(listener.dataReloads, 1);
    ASSERT_EQ(manager.GetAllLevelData().GetSize(), 1);
    EXPECT_EQ(manager.GetAllLevelData()[0]->GetId(), 0);
    // A document that parses but has no levels replaces the old list with an empty one, unlike a
    // broken document, which leaves it alone.
    ASSERT_TRUE(mPersistence.SaveText("levels.json", R"({"other": 1})", 0, 0));
    provider.Reload(false);
    EXPECT_EQ(manager.GetAllLevelData().GetSize(), 0);
    // The listener is declared after the provider and so is destroyed before it; removing it keeps
    // the provider from holding a dead pointer.
    provider.RemoveProviderListener(&listener);
}
} // namespace
