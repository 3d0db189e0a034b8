/*
 * Drives the tokenizer with texts and compares what it reports, written out as one line of events,
 * with what is expected. The tokenizer calls SRecorder::Callback for each event; Tokenize sets
 * that up for a single text, and also returns the index of the rejected byte and whether the end
 * was accepted. Check runs a table case through it twice, byte by byte and in one call, because
 * the two ways in must not differ. The later tests drive the parser by hand for its lifecycle and
 * for input split in two, or compare reals with strtod.
 */
#include "core/JsonTokenizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
// Records the events as text, one per event: "[", "]", "{", "}", "i5", "r0.5", "n", "t", "f",
// "s<bytes>", "k<bytes>".
struct SRecorder
{
    std::string events;
    // The default of -1 only moves further from zero as it is counted down, so the recorder then
    // never stops the parser.
    int stopAfter = -1; // return 0 on this event number

    static int Callback(void* ctx, int type, const ZV_JSON_value* value)
    {
        // The callback is a plain function, so the recorder travels as the context pointer set in
        // the configuration.
        auto* self = static_cast<SRecorder*>(ctx);
        std::string& e = self->events;
        // The blank goes before each event but the first. An empty name or string leaves just its
        // letter: {"":1} gives "{ k i1 }".
        if (!e.empty())
        {
            e += ' ';
        }
        char number[64];
        switch (type)
        {
        case ZV_JSON_T_ARRAY_BEGIN:
            e += '[';
            break;
        case ZV_JSON_T_ARRAY_END:
            e += ']';
            break;
        case ZV_JSON_T_OBJECT_BEGIN:
            e += '{';
            break;
        case ZV_JSON_T_OBJECT_END:
            e += '}';
            break;
        case ZV_JSON_T_INTEGER:
            // The value is read only for numbers, strings and names; the other events are recorded
            // from their type alone.
            std::snprintf(number, sizeof(number), "i%lld", value->vu.integer_value);
            e += number;
            break;
        case ZV_JSON_T_FLOAT:
            // Seventeen significant digits tell any two different doubles apart, so equal text
            // means an equal number. It also makes 0.1 appear as 0.10000000000000001, and a
            // negative zero keeps its sign.
            std::snprintf(number, sizeof(number), "r%.17g", value->vu.float_value);
            e += number;
            break;
        case ZV_JSON_T_NULL:
            e += 'n';
            break;
        case ZV_JSON_T_TRUE:
            e += 't';
            break;
        case ZV_JSON_T_FALSE:
            e += 'f';
            break;
        case ZV_JSON_T_STRING:
        case ZV_JSON_T_KEY:
            e += type == ZV_JSON_T_STRING ? 's' : 'k';
            // The length decides how much is copied, so a zero byte inside a string is recorded
            // like any other.
            e.append(value->vu.str.value, value->vu.str.length);
            break;
        default:
            e += '?';
            break;
        }
        // Counts down after recording, so the event that stops the parser is still in the text.
        // With stopAfter at 2, the first event leaves 1 and returns 1, the second leaves 0 and
        // returns 0.
        return --self->stopAfter != 0;
    }
};

struct STokenized
{
    bool accepted = false; // every byte accepted and the end accepted
    // Together with accepted this separates two failures: -1 with accepted false means that no
    // byte was wrong but the document was incomplete at its end.
    int rejectedAt = -1;   // index of the rejected byte, -1 when none
    std::string events;
};

// Feeds text byte by byte or in one call, from a buffer of exactly its size.
STokenized Tokenize(const std::string& text, bool bulk, bool comments = true, int depth = 20)
{
    SRecorder recorder;
    ZV_JSON_config config;
    // Fills in the defaults first; the fields set below then override them, so the order matters.
    ZV_init_JSON_config(&config);
    config.callback = SRecorder::Callback;
    config.callback_ctx = &recorder;
    config.allow_comments = comments ? 1 : 0;
    config.depth = depth;
    ZV_JSON_parser parser = ZV_new_JSON_parser(&config);
    EXPECT_NE(parser, nullptr);

    std::vector<unsigned char> bytes(text.begin(), text.end());
    STokenized result;
    int accepted = 0;
    if (bulk)
    {
        // The bulk call returns how many bytes it accepted, which is also the index of the first
        // rejected one. An empty vector may have a null data pointer, so it is not passed on.
        accepted =
            bytes.empty() ? 0 : ZV_JSON_parser_chars(parser, bytes.data(), static_cast<int>(bytes.size()));
    }
    else
    {
        // The index moves on only after a byte is accepted, so the loop stops with it on the
        // rejected byte, just as the bulk call does.
        while (accepted < static_cast<int>(bytes.size()) && ZV_JSON_parser_char(parser, bytes[accepted]))
        {
            ++accepted;
        }
    }
    if (accepted < static_cast<int>(bytes.size()))
    {
        result.rejectedAt = accepted;
    }
    else
    {
        // The end is asked for only when every byte was taken; after a rejection accepted stays
        // false.
        result.accepted = ZV_JSON_parser_done(parser) != 0;
    }
    ZV_delete_JSON_parser(parser);
    result.events = recorder.events;
    return result;
}

// Positions count from 0 in the text as the tokenizer sees it, after C++ escapes are resolved: in
// "[1}" the brace is byte 2. The events are those raised up to the stop, so they also fix when a
// token is reported.
struct SCase
{
    const char* name;
    std::string text;
    int rejectedAt; // -1: all bytes accepted
    bool complete;  // the end is accepted
    const char* events;
};

// Each case runs byte by byte and in bulk; both must agree.
void Check(const SCase& c, bool comments = true)
{
    // EXPECT lets the second run go ahead when the first differs, which shows whether one way of
    // feeding or both are affected.
    for (bool bulk : {false, true})
    {
        STokenized t = Tokenize(c.text, bulk, comments);
        EXPECT_EQ(t.rejectedAt, c.rejectedAt) << c.name << (bulk ? " (bulk)" : "");
        EXPECT_EQ(t.accepted, c.complete) << c.name << (bulk ? " (bulk)" : "");
        EXPECT_EQ(t.events, c.events) << c.name << (bulk ? " (bulk)" : "");
    }
}

std::string Nested(int depth)
{
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}
} // namespace

TEST(JsonTokenizer, StructureAndTopLevel)
{
    // Numbers and literals are held until a byte that may follow them arrives. "[1 2]" therefore
    // records only "[", since the blank does not release the 1 and the 2 is rejected, while "[1,]"
    // has i1 from the comma. Likewise "[truex]" never reports true. A member name is out before
    // its colon. In the last case the blank after \x01 keeps the compiler from reading the 2 as
    // part of the hex escape.
    const SCase cases[] = {
        {"empty input", "", -1, true, ""},
        {"white space only", " \t\r\n", -1, true, ""},
        {"comment only", "/* x */", -1, true, ""},
        {"bare number", "5", 0, false, ""},
        {"bare string", "\"a\"", 0, false, ""},
        {"bare literal", "true", 0, false, ""},
        {"empty containers", "[{},[]]", -1, true, "[ { } [ ] ]"},
        {"object", "{\"a\":1,\"b\":[true,false,null]}", -1, true, "{ ka i1 kb [ t f n ] }"},
        {"white space everywhere", " { \"a\" : [ 1 , 2 ] } ", -1, true, "{ ka [ i1 i2 ] }"},
        {"second top-level value", "[] []", 3, false, "[ ]"},
        {"text after the end", "[]x", 2, false, "[ ]"},
        {"mismatched bracket", "[1}", 2, false, "["},
        {"extra closing bracket", "[1]]", 3, false, "[ i1 ]"},
        {"trailing comma in array", "[1,]", 3, false, "[ i1"},
        {"trailing comma in object", "{\"a\":1,}", 7, false, "{ ka i1"},
        {"leading comma", "[,1]", 1, false, "["},
        {"member without value", "{\"a\"}", 4, false, "{ ka"},
        {"missing comma", "[1 2]", 3, false, "["},
        {"number as member name", "{1:2}", 1, false, "{"},
        {"cut inside an array", "[1,2", -1, false, "[ i1"},
        {"cut after a member name", "{\"a\":", -1, false, "{ ka"},
        {"literal typo", "[tru]", 4, false, "["},
        {"literal too long", "[truex]", 5, false, "["},
        {"control byte between tokens", std::string("[1,\x01 2]"), 3, false, "[ i1"},
    };
    for (const SCase& c : cases)
    {
        Check(c);
    }
}

TEST(JsonTokenizer, Numbers)
{
    // A point or an exponent makes a number real, even a whole one: 1. gives r1, while -0 is the
    // integer 0. After a leading zero only a point may continue the number, so 0e1 fails at its e
    // but 0.5e3 passes. Integers beyond 64 bits stop at the nearest limit instead of wrapping or
    // turning real; reals too large become infinite and those too small become zero.
    const SCase cases[] = {
        {"integers", "[0,-0,7,-12,1234567890123]", -1, true, "[ i0 i0 i7 i-12 i1234567890123 ]"},
        {"reals", "[0.5e3,1.,1.e2,-3.25E-2,2e+2,0.1]", -1, true,
         "[ r500 r1 r100 r-0.032500000000000001 r200 r0.10000000000000001 ]"},
        {"leading zero", "[01]", 2, false, "["},
        {"zero with exponent", "[0e1]", 2, false, "["},
        {"lone minus", "[-]", 2, false, "["},
        {"plus sign", "[+1]", 1, false, "["},
        {"leading point", "[.5]", 1, false, "["},
        {"empty exponent", "[1e]", 3, false, "["},
        {"exponent sign only", "[1e+]", 4, false, "["},
        {"two points", "[1.2.3]", 4, false, "["},
        {"64-bit limits", "[9223372036854775807,-9223372036854775808]", -1, true,
         "[ i9223372036854775807 i-9223372036854775808 ]"},
        {"beyond 64 bits saturates", "[9223372036854775808,-99999999999999999999]", -1, true,
         "[ i9223372036854775807 i-9223372036854775808 ]"},
        {"real beyond double range", "[1e400,-1e400,1e-400]", -1, true, "[ rinf r-inf r0 ]"},
        {"number ends at white space, reported at the comma", "[1 ,2\n]", -1, true, "[ i1 i2 ]"},
    };
    for (const SCase& c : cases)
    {
        Check(c);
    }
}

TEST(JsonTokenizer, Strings)
{
    const SCase cases[] = {
        {"escapes", "[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"]", -1, true, "[ s\"\\/\b\f\n\r\t ]"},
        {"raw tab rejected", "[\"a\tb\"]", 3, false, "["},
        {"raw line feed rejected", "[\"a\nb\"]", 3, false, "["},
        {"unknown escape", "[\"\\x\"]", 3, false, "["},
        {"bytes above 0x7f kept", "[\"\xC3\xA9\xFF\"]", -1, true, "[ s\xC3\xA9\xFF ]"},
        {"\\u to one, two and three bytes", "[\"\\u0041\\u00e9\\u20AC\"]", -1, true,
         "[ sA\xC3\xA9\xE2\x82\xAC ]"},
        {"surrogate pair", "[\"\\ud83d\\ude00\"]", -1, true, "[ s\xF0\x9F\x98\x80 ]"},
        {"lone low surrogate", "[\"\\ude00\"]", 7, false, "["},
        {"high surrogate then text", "[\"\\ud83dx\"]", 8, false, "["},
        {"high surrogate then other escape", "[\"\\ud83d\\n\"]", 9, false, "["},
        {"high surrogate then non-low", "[\"\\ud83d\\u0041\"]", 13, false, "["},
        {"bad hex digit", "[\"\\u00g0\"]", 6, false, "["},
        {"member names", "{\"\":1,\"a b\":\"\"}", -1, true, "{ k i1 ka b s }"},
    };
    for (const SCase& c : cases)
    {
        Check(c);
    }

    // \u0000 puts a zero byte into the string and counts in its length.
    STokenized t = Tokenize("[\"a\\u0000b\"]", true);
    EXPECT_TRUE(t.accepted);
    // The explicit length of 8 counts the zero; without it the expected text would stop after "[
    // sa".
    EXPECT_EQ(t.events, std::string("[ sa\0b ]", 8));
}

TEST(JsonTokenizer, Comments)
{
    // An allowed slash ends a pending number or literal and reports it, so the line comment case
    // has i1 even though its second slash is rejected. Directly after an exponent or a bare point
    // the slash itself is refused, and a blank in between makes it acceptable again. An
    // unterminated comment has no wrong byte, and only the check at the end fails.
    const SCase cases[] = {
        {"between elements", "[1/* c */,2]", -1, true, "[ i1 i2 ]"},
        {"after white space", "[1 /* c */ ,2]", -1, true, "[ i1 i2 ]"},
        {"after a literal", "[true/**/,null/**/]", -1, true, "[ t n ]"},
        {"after a fraction", "[1.5/**/]", -1, true, "[ r1.5 ]"},
        {"directly after an exponent", "[1e5/**/]", 4, false, "["},
        {"directly after a bare point", "[1./**/]", 3, false, "["},
        {"after an exponent and white space", "[1e5 /**/]", -1, true, "[ r100000 ]"},
        {"before the document and after it", "/*a*/[]/*b*/", -1, true, "[ ]"},
        {"stars inside", "[/*** x **/1]", -1, true, "[ i1 ]"},
        // Inside an object a comment that does not stand where a value may start is followed by
        // reading after a value: a member name or a colon cannot come next.
        {"after an opening brace", "{/* c */\"a\":1}", 8, false, "{"},
        {"in an empty object", "{/* c */}", -1, true, "{ }"},
        {"before a colon", "{\"a\"/* c */:1}", 11, false, "{ ka"},
        {"after a comma in an object", "{\"a\":1,/* c */\"b\":2}", 14, false, "{ ka i1"},
        {"after a colon", "{\"a\":/* c */1}", -1, true, "{ ka i1 }"},
        {"after a value in an object", "{\"a\":1/* c */,\"b\":2}", -1, true, "{ ka i1 kb i2 }"},
        {"after an opening bracket", "[/* c */1]", -1, true, "[ i1 ]"},
        {"inside a literal", "[tru/**/e]", 4, false, "["},
        {"line comment", "[1// c\n]", 3, false, "[ i1"},
        {"control byte inside", "[/*\x01*/1]", 3, false, "["},
        {"line breaks inside", "[/*\r\n\t*/1]", -1, true, "[ i1 ]"},
        {"unterminated", "[1]/* c ", -1, false, "[ i1 ]"},
    };
    for (const SCase& c : cases)
    {
        Check(c);
    }
    // With comments switched off the slash is rejected at once and does not release the number:
    // the events stop at "[", where the line comment case above reached i1.
    Check({"not allowed", "[1/**/]", 2, false, "["}, false);
}

TEST(JsonTokenizer, NestingDepth)
{
    // A depth of 0 still allows one level and behaves like 1, while -1 lifts the limit, tried here
    // with 5000 levels.
    struct
    {
        int depth;
        int nesting;
        bool accepted;
    } cases[] = {
        {20, 20, true}, {20, 21, false},  {1, 1, true},      {1, 2, false},    {0, 1, true},
        {0, 2, false},  {200, 200, true}, {200, 201, false}, {-1, 5000, true},
    };
    for (const auto& c : cases)
    {
        for (bool bulk : {false, true})
        {
            STokenized t = Tokenize(Nested(c.nesting), bulk, true, c.depth);
            EXPECT_EQ(t.accepted, c.accepted) << "depth " << c.depth << " nesting " << c.nesting;
            if (!c.accepted)
            {
                // With a depth of 20 the brackets at 0 to 19 are accepted and the one at index 20
                // is refused. Depth 0 accepts one bracket, so there the index is 1 instead of 0.
                EXPECT_EQ(t.rejectedAt, c.depth == 0 ? 1 : c.depth); // the first bracket too many
            }
        }
    }
}

TEST(JsonTokenizer, LongTokensGrowTheBuffer)
{
    std::string text(100000, 'x');
    std::string digits(5000, '7');
    for (bool bulk : {false, true})
    {
        STokenized t = Tokenize("[\"" + text + "\",1." + digits + "]", bulk);
        EXPECT_TRUE(t.accepted);
        // The prefix is 3 characters for "[ s", 100000 for the text and one blank, 100004 in all;
        // the next check starts right behind it.
        EXPECT_EQ(t.events.substr(0, 100004), "[ s" + text + " ");
        // The fraction has 5000 digits, but the recorder prints 17 significant ones, so the
        // expected text is short.
        EXPECT_EQ(t.events.substr(100004), "r1.7777777777777777 ]");
    }
}

TEST(JsonTokenizer, CallbackStopsAndLifecycle)
{
    // A callback returning 0 rejects the byte that raised the event; later bytes stay rejected.
    SRecorder recorder;
    recorder.stopAfter = 2;
    ZV_JSON_config config;
    ZV_init_JSON_config(&config);
    EXPECT_EQ(config.depth, 127);
    EXPECT_EQ(config.allow_comments, 0);
    config.callback = SRecorder::Callback;
    config.callback_ctx = &recorder;
    ZV_JSON_parser parser = ZV_new_JSON_parser(&config);
    const unsigned char text[] = {'[', '1', ',', '2', ']'};
    // The second event is i1, and it is raised by the comma that ends the number. The refusal
    // therefore counts against the comma at index 2, leaving two accepted bytes.
    EXPECT_EQ(ZV_JSON_parser_chars(parser, text, 5), 2);
    EXPECT_EQ(recorder.events, "[ i1");
    // A blank would be fine inside an array; it is refused only because the parser stays in its
    // failed state until it is reset.
    EXPECT_EQ(ZV_JSON_parser_char(parser, ' '), 0);

    // Reset starts over; done accepts a complete document once.
    JSON_parser_reset(parser);
    // The reset concerns the parser alone. The recorder belongs to the test, so its events and its
    // countdown are set back here.
    recorder.events.clear();
    recorder.stopAfter = -1;
    EXPECT_EQ(ZV_JSON_parser_chars(parser, text, 5), 5);
    EXPECT_NE(ZV_JSON_parser_done(parser), 0);
    // Once the end was accepted the parser is finished: asking again fails, and so does even a
    // blank after it.
    EXPECT_EQ(ZV_JSON_parser_done(parser), 0);
    EXPECT_EQ(ZV_JSON_parser_char(parser, ' '), 0);
    EXPECT_EQ(ZV_JSON_parser_char(nullptr, '['), 0);
    ZV_delete_JSON_parser(parser);

    // A null configuration means the defaults; bytes outside 0-255 are rejected.
    parser = ZV_new_JSON_parser(nullptr);
    // Cut down to one byte, 256 would be 0, so the range has to be checked on the full int.
    EXPECT_EQ(ZV_JSON_parser_char(parser, 256), 0);
    // The byte before was rejected, and a failed parser refuses everything. Without this reset the
    // check of the slash would pass whatever the comment setting was.
    JSON_parser_reset(parser);
    EXPECT_EQ(ZV_JSON_parser_char(parser, '/'), 0); // no comments by default
    ZV_delete_JSON_parser(parser);
    ZV_delete_JSON_parser(nullptr);
}

TEST(JsonTokenizer, InputSplitAnywhereGivesTheSameEvents)
{
    const std::string text = "{\"a\":[0,-12,3.25e-2,1.,1.e2,12345678901234567890,true,false,null,"
                             "\"x\\u00e9\\ud83d\\ude00y\"], \"b\" : {\"c\":-0.5 } /* c */,\"d\":[ ]}";
    // The unsplit run, byte by byte, gives the reference. The long integer in the text is above
    // the 64-bit limit, so saturation is covered across a split as well.
    const std::string expected = Tokenize(text, false).events;
    ASSERT_FALSE(expected.empty());
    std::vector<unsigned char> bytes(text.begin(), text.end());
    int size = static_cast<int>(bytes.size());
    // From 1 to size - 1 both parts hold at least one byte, and every token, escape and surrogate
    // pair is cut at each of its inner positions. Whatever the tokenizer still needs from the
    // first part must have been kept by itself.
    for (int split = 1; split < size; ++split)
    {
        SRecorder recorder;
        ZV_JSON_config config;
        ZV_init_JSON_config(&config);
        config.callback = SRecorder::Callback;
        config.callback_ctx = &recorder;
        config.allow_comments = 1;
        ZV_JSON_parser parser = ZV_new_JSON_parser(&config);
        // Two separate buffers, so that reading past either end shows.
        std::vector<unsigned char> head(bytes.begin(), bytes.begin() + split);
        std::vector<unsigned char> tail(bytes.begin() + split, bytes.end());
        // Each call counts only its own bytes, so the second is expected to return the size of the
        // tail, not of the whole text.
        EXPECT_EQ(ZV_JSON_parser_chars(parser, head.data(), split), split) << split;
        EXPECT_EQ(ZV_JSON_parser_chars(parser, tail.data(), size - split), size - split) << split;
        EXPECT_NE(ZV_JSON_parser_done(parser), 0) << split;
        ZV_delete_JSON_parser(parser);
        EXPECT_EQ(recorder.events, expected) << split;
    }
}

// Reals must come out exactly as the C library converts them, also where a quick conversion
// could round the other way: exact halves between two doubles, the ends of the range,
// subnormals, and significands longer than 19 digits.
TEST(JsonTokenizer, RealsMatchTheCLibrary)
{
    // Every text has a point or an exponent; a plain integer would be reported as an i event and
    // never match. The first entry is 2^53 + 1, halfway between 9007199254740992 and
    // 9007199254740994, and goes to the even one, the lower. The two near 2.47e-324 lie on either
    // side of half the smallest subnormal, so one becomes zero and the other does not. The pair
    // ending in 125 and 124 is 1 + 2^-53 exactly and a little less.
    std::vector<std::string> texts = {
        "9007199254740993e0",      "9007199254740995e0",      "9007199254740993.0", "4503599627370497.5",
        "7.3177701707893310e+15",  "2.2250738585072011e-308", "2.2250738585072014e-308",
        "4.9e-324",                "2.4703282292062327e-324", "2.4703282292062328e-324",
        "1.7976931348623157e308",  "1.7976931348623158e308",  "1.7976931348623159e308",
        "0.1",                     "1e23",                    "8.589973e9",         "1e-22",
        "123456789012345678901234567890e-30", "0.000000000000000000000000000001234",
        "1.00000000000000011102230246251565404236316680908203125",
        "1.00000000000000011102230246251565404236316680908203124",
        "0.0e-400",                "0.0e400",                 "-0.0",
        // Leading zeros of a fraction around the 19 digits a significand holds exactly.
        "0.0001234567890123456",   "0.00012345678901234567",  "-0.000000000000000000",
        "12.34567890123456789",    "1234567890.123456789",    "0.00000000000000000001e20",
    };
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937_64 random(20240611);
    char text[64];
    for (int i = 0; i < 3000; ++i)
    {
        // Halves between neighbouring doubles: (2a + 1) * 2^e with a 53-bit a, written in full.
        uint64_t a = (1ull << 52) | (random() & ((1ull << 52) - 1));
        int e = static_cast<int>(random() % 10);
        // The number 2a + 1 needs 54 bits, one more than a double holds, and its last bit is the
        // half. For a = 2^52 and e = 0 it is 9007199254740993. With e at most 9 the result stays
        // below 2^63, so the shift loses nothing.
        unsigned long long half = ((2 * a + 1) << e);
        if (half < 10000000000000000000ull)
        {
            std::snprintf(text, sizeof(text), "%llue0", half);
            texts.push_back(text);
            // Dividing by up to 1000 gives the same long digits a negative exponent, which takes
            // them through the scaling as well.
            std::snprintf(text, sizeof(text), "%llu.0e-%d", half, static_cast<int>(random() % 4));
            texts.push_back(text);
        }
        // Doubles anywhere in the range, with 15 to 17 digits, and random significands.
        uint64_t bits = random() & 0x7FEFFFFFFFFFFFFFull;
        double d;
        std::memcpy(&d, &bits, sizeof(d));
        std::snprintf(text, sizeof(text), "%.*e", 14 + static_cast<int>(random() % 3), d);
        texts.push_back(text);
        // Exponents run from -350 to 349, past both ends of the double range, so some of these
        // must come out as zero or infinity.
        std::snprintf(text, sizeof(text), "%llu.%llue%d", static_cast<unsigned long long>(random() % 100000),
                      static_cast<unsigned long long>(random() % 100000000000000ull),
                      static_cast<int>(random() % 700) - 350);
        texts.push_back(text);
    }

    std::string document = "[";
    std::string expected = "[";
    for (const std::string& t : texts)
    {
        // The size is 1 only while the document holds just its bracket, so the first number gets
        // no comma.
        document += (document.size() > 1 ? "," : "") + t;
        // The format is the one the recorder uses, so the two texts agree exactly when the doubles
        // do, including the sign of zero.
        std::snprintf(text, sizeof(text), " r%.17g", std::strtod(t.c_str(), nullptr));
        expected += text;
    }
    document += "]";
    expected += " ]";
    for (bool bulk : {true, false})
    {
        STokenized t = Tokenize(document, bulk);
        EXPECT_TRUE(t.accepted);
        if (t.events != expected)
        {
            // The event text holds thousands of numbers, so the failure shows only 60 characters
            // from the first difference. If one text is the start of the other, the index ends at
            // the shorter length and that side prints empty.
            size_t at = 0;
            while (at < t.events.size() && at < expected.size() && t.events[at] == expected[at])
            {
                ++at;
            }
            ADD_FAILURE() << (bulk ? "bulk" : "bytes") << " differs at: " << t.events.substr(at, 60) << " / "
                          << expected.substr(at, 60);
        }
    }
}
