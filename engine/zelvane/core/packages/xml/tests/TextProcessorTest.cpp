#include "core/CProcessedXmlFile.h"
#include "core/CTextProcessor.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
STextProcessorCommand::SSearchReplace Entry(const char* name, const char* value)
{
    STextProcessorCommand::SSearchReplace entry;
    entry.mName = CStringId(name);
    entry.mValue = value;
    entry.mLength = static_cast<unsigned int>(std::char_traits<char>::length(value));
    return entry;
}

std::string Process(const std::string& text, const STextProcessorCommand& command = STextProcessorCommand())
{
    const CTextProcessor processor(SMemoryChunk(text.data(), static_cast<unsigned int>(text.size())),
                                   command);
    return std::string(processor.GetData() != nullptr ? processor.GetData() : "", processor.GetSize());
}
} // namespace

TEST(TextProcessor, TokensTakeParametersThenDefaults)
{
    STextProcessorCommand command;
    command.mSearchReplace.PushBack(Entry("x", "1"));
    command.mSearchReplace.PushBack(Entry("x", "2"));
    command.mSearchReplace.PushBack(Entry("empty", ""));
    const struct
    {
        const char* text;
        const char* expected;
    } kCases[] = {
        // The first entry of a name wins; an empty value removes the token.
        {"a%%x%%b", "a1b"},
        {"[%%empty%%]", "[]"},
        // Every token replaced by nothing: the whole text becomes empty.
        {"%%empty%%", ""},
        {"%%y=%%", ""},
        {"%%y=%%%%empty%%", ""},
        // No parameter and no default: the token stays.
        {"<%%title%%>", "<%%title%%>"},
        // A default is used, and stays in force for later tokens without one.
        {"%%title=Hello%% %%title%%", "Hello Hello"},
        // A later default of the name also changes what the earlier tokens get.
        {"%%t=A%% %%t%% %%t=B%%", "B B B"},
        // A parameter beats the token's own default; "=" may continue the default.
        {"%%x=9%% %%d=a=b%%", "1 a=b"},
        // A space abandons the token; single percent signs open none.
        {"%%a b%%", "%%a b%%"},
        {"%name%", "%name%"},
        {"100%% %%x%%", "100%% 1"},
        // Cut off at the end of the text.
        {"%%x", "%%x"},
        {"%%x%", "%%x%"},
        {"", ""},
    };
    for (const auto& c : kCases)
    {
        EXPECT_EQ(Process(c.text, command), c.expected) << c.text;
    }
}

TEST(TextProcessor, WithoutReplacementTheSourceIsUsedInPlaceAndChainedCommandsFollow)
{
    const std::string text = "<a>%%none%%</a>";
    const CTextProcessor untouched(SMemoryChunk(text.data(), static_cast<unsigned int>(text.size())),
                                   STextProcessorCommand());
    EXPECT_EQ(untouched.GetData(), text.data());

    // The second command sees the text the first one made.
    STextProcessorCommand second;
    second.mSearchReplace.PushBack(Entry("inner", "done"));
    STextProcessorCommand first;
    first.mSearchReplace.PushBack(Entry("outer", "%%inner%%"));
    first.mNext = &second;
    EXPECT_EQ(Process("%%outer%%", first), "done");
}

TEST(ProcessedXmlFile, ParsesTheSubstitutedTextKeepsAClosedRootAndRefusesATruncatedDocument)
{
    STextProcessorCommand command;
    command.mSearchReplace.PushBack(Entry("tag", "Inner"));
    const std::string text = "<Root><%%tag%% v=\"%%v=3%%\"/></Root>";
    const Xml::CProcessedXmlFile file(SMemoryChunk(text.data(), static_cast<unsigned int>(text.size())),
                                      command, "scene.xml");
    const Xml::CXmlNode root = file.GetRoot();
    ASSERT_TRUE(root.CompareName("Root"));
    EXPECT_EQ(root.Find("Inner").GetAttributeInt("v", 0), 3);
    EXPECT_STREQ(file.GetDocument().mName, "scene.xml");

    const std::string cut = "<Root><A>";
    const Xml::CProcessedXmlFile truncated(SMemoryChunk(cut.data(), static_cast<unsigned int>(cut.size())),
                                           STextProcessorCommand(), nullptr);
    EXPECT_FALSE(truncated.GetRoot().IsValid());

    // Damaged bytes after a root that closed properly do not take the root away.
    const std::string damaged = "<Root><%%tag%%/></Root></b";
    const Xml::CProcessedXmlFile kept(SMemoryChunk(damaged.data(), static_cast<unsigned int>(damaged.size())),
                                      command, nullptr);
    ASSERT_TRUE(kept.GetRoot().CompareName("Root"));
    EXPECT_EQ(kept.GetRoot().GetNumChildren(), 1u);
    EXPECT_TRUE(kept.GetRoot().Find("Inner").IsValid());
}
