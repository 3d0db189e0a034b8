// Feeds the same bytes to the JSON tokenizer one at a time and in pieces (the whole input, then
// pieces whose sizes come from the input), and traps unless every way gives the same events with
// the same values, rejects the same byte and agrees on the end. The tree the reader builds inline
// must also equal the tree built from the recorded events.
//
// The first byte picks the configuration (comments, depth, reals as text); the rest is the text.
#include "core/CJsonEncoder.h"
#include "core/CJsonParser.h"
#include "core/CJsonReader.h"
#include "core/JsonTokenizer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
struct SEvent
{
    int type;
    long long integer;
    uint64_t real; // the double's bits, so that NaN and -0 compare exactly
    std::string text;
    bool hasValue;

    bool operator==(const SEvent& other) const
    {
        return type == other.type && integer == other.integer && real == other.real && text == other.text &&
               hasValue == other.hasValue;
    }
};

struct SRun
{
    std::vector<SEvent> events;
    bool floatsAsText = false;
    int rejectedAt = -1; // index of the rejected byte, -1 when every byte was accepted
    bool done = false;
};

int Record(void* ctx, int type, const ZV_JSON_value* value)
{
    auto* run = static_cast<SRun*>(ctx);
    SEvent e{type, 0, 0, std::string(), value != nullptr};
    if (value != nullptr)
    {
        if (type == ZV_JSON_T_INTEGER)
        {
            e.integer = value->vu.integer_value;
        }
        else if (type == ZV_JSON_T_FLOAT && !run->floatsAsText)
        {
            std::memcpy(&e.real, &value->vu.float_value, sizeof(e.real));
        }
        else
        {
            // Strings, names and reals as text are zero-terminated after their length.
            if (value->vu.str.value[value->vu.str.length] != 0)
            {
                __builtin_trap();
            }
            e.text.assign(value->vu.str.value, value->vu.str.length);
        }
    }
    run->events.push_back(std::move(e));
    return 1;
}

ZV_JSON_config Config(unsigned char flags, SRun& run)
{
    ZV_JSON_config config;
    ZV_init_JSON_config(&config);
    config.callback = Record;
    config.callback_ctx = &run;
    config.allow_comments = (flags & 1) != 0;
    config.handle_floats_manually = (flags & 2) != 0;
    static const int depths[] = {20, 1, 0, -1};
    config.depth = depths[(flags >> 2) & 3];
    run.floatsAsText = config.handle_floats_manually != 0;
    return config;
}

// pieces: sizes of the pieces fed with ZV_JSON_parser_chars in turn; empty means one byte at a time.
SRun Feed(unsigned char flags, const unsigned char* text, int length, const std::vector<int>& pieces)
{
    SRun run;
    ZV_JSON_config config = Config(flags, run);
    ZV_JSON_parser tokenizer = ZV_new_JSON_parser(&config);
    if (tokenizer == nullptr)
    {
        __builtin_trap();
    }
    int at = 0;
    size_t piece = 0;
    while (at < length && run.rejectedAt < 0)
    {
        if (pieces.empty())
        {
            if (!ZV_JSON_parser_char(tokenizer, text[at]))
            {
                run.rejectedAt = at;
            }
            ++at;
            continue;
        }
        int n = pieces[piece++ % pieces.size()];
        n = n < length - at ? n : length - at;
        int accepted = ZV_JSON_parser_chars(tokenizer, text + at, n);
        if (accepted != n)
        {
            run.rejectedAt = at + accepted;
        }
        at += n;
    }
    run.done = run.rejectedAt < 0 && ZV_JSON_parser_done(tokenizer) != 0;
    ZV_delete_JSON_parser(tokenizer);
    return run;
}

void Same(const SRun& a, const SRun& b)
{
    if (a.rejectedAt != b.rejectedAt || a.done != b.done || a.events != b.events)
    {
        __builtin_trap();
    }
}

CString EncodeRoot(const Json::CJsonParser& parser)
{
    const Json::CJsonNode* root = parser.GetRoot();
    return root != nullptr ? Json::CJsonEncoder::Encode(*root) : CString();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 1 << 16)
    {
        return 0;
    }
    unsigned char flags = data[0];
    int length = static_cast<int>(size - 1);
    // An exact-size copy, so that a read past the end is caught.
    auto* text = static_cast<unsigned char*>(std::malloc(size));
    if (text == nullptr)
    {
        return 0;
    }
    std::memcpy(text, data + 1, size - 1);

    SRun bytewise = Feed(flags, text, length, {});
    Same(bytewise, Feed(flags, text, length, {length > 0 ? length : 1}));
    std::vector<int> pieces;
    for (int i = 0; i < length && pieces.size() < 8; i += 7)
    {
        pieces.push_back(1 + text[i] % 23);
    }
    if (!pieces.empty())
    {
        Same(bytewise, Feed(flags, text, length, pieces));
    }

    // The reader's inline tree against the tree built from the reader's own events, replayed.
    if ((flags & 0x0F) == 1)
    {
        Json::CJsonParser inlined;
        bool read = Json::CJsonReader::Read(inlined, text, length);
        Json::CJsonParser replayed;
        for (const SEvent& e : bytewise.events)
        {
            ZV_JSON_value value;
            if (e.type == ZV_JSON_T_INTEGER)
            {
                value.vu.integer_value = e.integer;
            }
            else if (e.type == ZV_JSON_T_FLOAT)
            {
                std::memcpy(&value.vu.float_value, &e.real, sizeof(e.real));
            }
            else
            {
                value.vu.str.value = e.text.c_str();
                value.vu.str.length = e.text.size();
            }
            replayed.Parse({e.type, e.hasValue ? &value : nullptr});
        }
        if (read != bytewise.done || inlined.IsValid() != replayed.IsValid())
        {
            __builtin_trap();
        }
        CString a = EncodeRoot(inlined);
        CString b = EncodeRoot(replayed);
        if ((a.mText == nullptr) != (b.mText == nullptr) || (a.mText != nullptr && std::strcmp(a.mText, b.mText) != 0))
        {
            __builtin_trap();
        }
    }
    std::free(text);
    return 0;
}
