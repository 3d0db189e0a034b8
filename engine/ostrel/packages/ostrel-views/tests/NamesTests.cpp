#include "Ostrel/Names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
struct STable
{
    const char* title;
    const Ostrel::SNamedId* entries;
    size_t count;
    size_t expected;
};

template <size_t N> STable Table(const char* title, const Ostrel::SNamedId (&entries)[N], size_t expected)
{
    return STable{title, entries, N, expected};
}
} // namespace

// The name ids are the engine's FNV over the name and its terminating zero; two fixed values
// check the hash itself.
TEST(OstrelNames, TheHashMatchesTheKnownIdsOfTheStarAndTheEmptyText)
{
    EXPECT_EQ(CStringId::CalculateFNV("*"), 0x4DDEAD07u);
    EXPECT_EQ(CStringId::CalculateFNV(""), 0x050C5D1Fu);
    EXPECT_EQ(Ostrel::emptyName.GetId(), 0x050C5D1Fu);
}

TEST(OstrelNames, EveryTableHoldsItsNamesOnceEachWithTheIdOfItsName)
{
    const STable tables[] = {
        Table("TextKeys", Ostrel::TextKeys::kAll, 19),
        Table("SceneObjectNames", Ostrel::SceneObjectNames::kAll, 58),
        Table("AnimationNames", Ostrel::AnimationNames::kAll, 41),
        Table("ButtonIds", Ostrel::ButtonIds::kAll, 16),
        Table("SceneObjectClasses", Ostrel::SceneObjectClasses::kAll, 8),
        Table("SceneObjectLayout", Ostrel::SceneObjectLayout::kAll, 7),
    };
    for (const STable& table : tables)
    {
        EXPECT_EQ(table.count, table.expected) << table.title;
        std::set<unsigned int> ids;
        for (size_t i = 0; i < table.count; ++i)
        {
            const Ostrel::SNamedId& entry = table.entries[i];
            // Computed at run time from a copy of the name, not from the constant.
            const std::string name = entry.name;
            EXPECT_EQ(entry.id.GetId(), CStringId::CalculateFNV(name.c_str())) << table.title << " " << name;
            EXPECT_TRUE(ids.insert(entry.id.GetId()).second) << table.title << " " << name;
        }
    }
    // The constants are the entries: a scene file naming "TextField" is found through them.
    EXPECT_EQ(Ostrel::SceneObjectNames::TextField, CStringId("TextField"));
    EXPECT_EQ(Ostrel::TextKeys::ostrel_button_back, CStringId("ostrel_button_back"));
    EXPECT_EQ(Ostrel::AnimationNames::BlinkTwice, CStringId("BlinkTwice"));
    EXPECT_EQ(Ostrel::ButtonIds::RightButton, CStringId("RightButton"));
    EXPECT_EQ(Ostrel::SceneObjectClasses::Password, CStringId("Password"));
    EXPECT_EQ(Ostrel::SceneObjectLayout::ProfileCardDisabled, CStringId("ProfileCardDisabled"));
}
