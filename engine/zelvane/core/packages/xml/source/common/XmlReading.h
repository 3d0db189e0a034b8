#pragma once

// The XML tokenizer as a template over the receiver of its items, so that the document builder gets
// its own copy with the calls inlined while CXmlReader serves any IXmlParser. Never reads outside
// [text, text + length).

#include "core/Log.h"
#include "core/ZvStdLib.h"

#include <bit>
#include <cstdint>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace XmlReading
{
// Byte classes of the scanner, looked up in one table.
enum : unsigned char
{
    ClassSpace = 1,   // space, tab, LF, CR
    ClassNameEnd = 2, // ends an element name: white space and '/'
    ClassAttrEnd = 4, // ends an attribute name: white space and '='
    ClassTagStop = 8, // stops the search for a tag's closing '>': '>' and '"'
    ClassQuote = 16,  // '"'
};

struct SByteClasses
{
    unsigned char mClass[256] = {};

    constexpr SByteClasses()
    {
        const char spaces[] = " \t\n\r";
        for (int i = 0; i < 4; ++i)
        {
            mClass[static_cast<unsigned char>(spaces[i])] = ClassSpace | ClassNameEnd | ClassAttrEnd;
        }
        mClass[static_cast<unsigned char>('/')] = ClassNameEnd;
        mClass[static_cast<unsigned char>('=')] = ClassAttrEnd;
        mClass[static_cast<unsigned char>('>')] = ClassTagStop;
        mClass[static_cast<unsigned char>('"')] = ClassTagStop | ClassQuote;
    }
};

inline constexpr SByteClasses kClasses;

inline bool Is(char c, unsigned char byteClass)
{
    return (kClasses.mClass[static_cast<unsigned char>(c)] & byteClass) != 0;
}

// Word-at-a-time search. A mask has the high bit set in the bytes of a word that may hold the byte
// searched for; the lowest flagged byte is always exact and none is ever missed (a borrow can only
// flag extra bytes above a flagged one).
using Word = std::uint64_t;
inline constexpr Word kOnes = 0x0101010101010101ull;
inline constexpr Word kHighBits = 0x8080808080808080ull;
inline constexpr bool kWordScan = std::endian::native == std::endian::little;

inline Word LoadWord(const char* p)
{
    Word word;
    zvMemCpy(&word, p, sizeof(word));
    return word;
}

inline Word BytesEqual(Word word, unsigned char c)
{
    const Word x = word ^ (kOnes * c);
    return (x - kOnes) & ~x & kHighBits;
}

inline Word LessThanCandidates(Word word)
{
    return BytesEqual(word, '<');
}

#if defined(__SSE2__)
// Sixteen bytes at a time where the CPU has SSE2 (every x86-64).
using Vector = __m128i;

inline Vector Splat(char c)
{
    return _mm_set1_epi8(c);
}
#endif

// The first '<' in [p, end), or end: the end of an element's text, which can be long.
inline const char* FindLessThan(const char* p, const char* end)
{
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16)
    {
        const Vector x = _mm_loadu_si128(reinterpret_cast<const Vector*>(p));
        const unsigned int mask = static_cast<unsigned int>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, Splat('<'))));
        if (mask != 0)
        {
            return p + std::countr_zero(mask);
        }
    }
#endif
    if constexpr (kWordScan)
    {
        for (; end - p >= 8; p += 8)
        {
            // The lowest flagged byte is exact.
            const Word mask = LessThanCandidates(LoadWord(p));
            if (mask != 0)
            {
                return p + (std::countr_zero(mask) >> 3);
            }
        }
    }
    while (p < end && *p != '<')
    {
        ++p;
    }
    return p;
}

// Exact per byte (no borrows): the high bit of every byte equal to c.
inline Word BytesEqualExact(Word word, unsigned char c)
{
    const Word x = word ^ (kOnes * c);
    const Word low7 = ~kHighBits;
    return ~(((x & low7) + low7) | x) & kHighBits;
}

// Number of bytes flagged in a mask of high bits (without a popcount instruction, which baseline
// targets lack and would call a library routine for).
inline unsigned int CountFlagged(Word mask)
{
    return static_cast<unsigned int>(((mask >> 7) * kOnes) >> 56);
}

// Number of bits set in a 16-bit mask (no popcount instruction on baseline targets).
inline unsigned int CountBits16(unsigned int m)
{
    m = m - ((m >> 1) & 0x5555u);
    m = (m & 0x3333u) + ((m >> 2) & 0x3333u);
    m = (m + (m >> 4)) & 0x0F0Fu;
    return (m + (m >> 8)) & 0x1Fu;
}

// Skips white space between tags, counting its LFs into line: the runs of indentation there are long
// enough to be worth a word at a time.
inline const char* SkipSpaceCountingLines(const char* p, const char* end, unsigned int& line)
{
#if defined(__SSE2__)
    for (; end - p >= 16; p += 16)
    {
        const Vector x = _mm_loadu_si128(reinterpret_cast<const Vector*>(p));
        const unsigned int lf = static_cast<unsigned int>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, Splat('\n'))));
        const Vector space = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, Splat(' ')), _mm_cmpeq_epi8(x, Splat('\t'))),
                                          _mm_cmpeq_epi8(x, Splat('\r')));
        const unsigned int other = ~(lf | static_cast<unsigned int>(_mm_movemask_epi8(space))) & 0xFFFFu;
        if (other != 0)
        {
            const int skipped = std::countr_zero(other);
            line += CountBits16(lf & ((1u << skipped) - 1u));
            return p + skipped;
        }
        line += CountBits16(lf);
    }
#endif
    if constexpr (kWordScan)
    {
        for (; end - p >= 8; p += 8)
        {
            const Word word = LoadWord(p);
            const Word lf = BytesEqualExact(word, '\n');
            const Word space =
                lf | BytesEqualExact(word, ' ') | BytesEqualExact(word, '\t') | BytesEqualExact(word, '\r');
            const Word other = ~space & kHighBits;
            if (other != 0)
            {
                const int skipped = std::countr_zero(other) >> 3;
                const Word before = skipped == 0 ? 0 : lf & (~Word(0) >> (64 - 8 * skipped));
                line += CountFlagged(before);
                return p + skipped;
            }
            line += CountFlagged(lf);
        }
    }
    while (p < end && Is(*p, ClassSpace))
    {
        line += *p == '\n' ? 1 : 0;
        ++p;
    }
    return p;
}

inline const char* SkipSpace(const char* p, const char* end)
{
    while (p < end && Is(*p, ClassSpace))
    {
        ++p;
    }
    return p;
}

// First occurrence of c in [p, end), or end.
inline const char* FindByte(const char* p, const char* end, char c)
{
    while (p < end && *p != c)
    {
        ++p;
    }
    return p;
}

// Position after the first occurrence of the pattern in [p, end), or end.
inline const char* SkipPast(const char* p, const char* end, const char* pattern, int patternLength)
{
    while (end - p >= patternLength)
    {
        p = FindByte(p, end - (patternLength - 1), pattern[0]);
        if (end - p < patternLength)
        {
            break;
        }
        int i = 1;
        while (i < patternLength && p[i] == pattern[i])
        {
            ++i;
        }
        if (i == patternLength)
        {
            return p + patternLength;
        }
        ++p;
    }
    return end;
}

inline bool StartsWith(const char* p, const char* end, const char* prefix, int prefixLength)
{
    if (end - p < prefixLength)
    {
        return false;
    }
    for (int i = 0; i < prefixLength; ++i)
    {
        if (p[i] != prefix[i])
        {
            return false;
        }
    }
    return true;
}

// The first '>' outside double quotes at or after p, where p itself lies outside quotes; null when
// there is none.
inline const char* FindClose(const char* p, const char* end)
{
    for (bool quoted = false;; ++p)
    {
        while (p < end && !Is(*p, ClassTagStop))
        {
            ++p;
        }
        if (p == end)
        {
            return nullptr;
        }
        if (*p == '"')
        {
            quoted = !quoted;
        }
        else if (!quoted)
        {
            return p;
        }
    }
}

// Skips a comment ("!--" to "-->"), a processing instruction or declaration ('?' to "?>") or a
// DOCTYPE ("!DOCTYPE" to '>') that starts right after '<'; each runs to the end of the text when it
// is not closed. Returns the position after it, or null when text starts none of them.
inline const char* ReadComment(const char* text, const char* end)
{
    if (end - text >= 1 && text[0] == '!')
    {
        if (StartsWith(text, end, "!--", 3))
        {
            return SkipPast(text + 3, end, "-->", 3);
        }
        if (StartsWith(text, end, "!DOCTYPE", 8))
        {
            const char* gt = FindByte(text + 8, end, '>');
            return gt < end ? gt + 1 : end;
        }
    }
    else if (end - text >= 1 && text[0] == '?')
    {
        return SkipPast(text + 1, end, "?>", 2);
    }
    return nullptr;
}

// Checks the bytes between an attribute's name and the double quote that opens its value
// (valueFollows) or the tag's closing '>' (an attribute without a value). Before a value they may
// only be white space and one '='; before the '>' they may hold neither '=' (a value that is not
// quoted) nor a single quote. Anything else would be read as a value that is not the attribute's
// (the next double-quoted text in the tag), so the position of the first byte that breaks the rule
// is returned; null when the gap is sound.
inline const char* FindMisquoting(const char* p, const char* stop, bool valueFollows)
{
    bool equals = false;
    for (; p < stop; ++p)
    {
        if (*p == '\'' || (*p == '=' && (!valueFollows || equals)) || (*p != '=' && valueFollows && !Is(*p, ClassSpace)))
        {
            return p;
        }
        equals = equals || *p == '=';
    }
    return nullptr;
}

// The general reading of a tag whose '<' lies just before text: find the closing '>' (one between
// double quotes does not count), then read the name and the attributes inside. Returns the position
// after the tag, or null, having reported nothing, when it has no closing '>' or one of its
// attributes is quoted in a way the reader does not read (failedAt is then that attribute's byte).
template <typename Parser>
const char* ReadGeneralTag(Parser& parser, const char* text, const char* end, unsigned int line,
                           const char*& failedAt)
{
    const char* close = FindClose(text, end);
    if (close == nullptr)
    {
        return nullptr;
    }

    const char* p = SkipSpace(text, close);
    const bool endTag = p < close && *p == '/';
    if (endTag)
    {
        p = SkipSpace(p + 1, close);
    }
    const char* name = p;
    while (p < close && !Is(*p, ClassNameEnd))
    {
        ++p;
    }
    const unsigned int nameLength = static_cast<unsigned int>(p - name);
    if (endTag)
    {
        parser.EndTag(name, nameLength, line);
        return close + 1;
    }

    // The attributes are read twice: first only to check their quoting, so that a tag that fails
    // reports nothing, then to report them.
    const char* const attributes = p;
    for (const bool report : {false, true})
    {
        if (report)
        {
            parser.StartTag(name, nameLength, line);
        }
        p = attributes;
        while (true)
        {
            p = SkipSpace(p, close);
            if (p == close)
            {
                break;
            }
            if (*p == '/')
            {
                // "<name ... />" is complete in itself.
                if (report)
                {
                    parser.EndTag(name, nameLength, line);
                }
                break;
            }
            const char* attrName = p;
            while (p < close && !Is(*p, ClassAttrEnd))
            {
                ++p;
            }
            const unsigned int attrNameLength = static_cast<unsigned int>(p - attrName);
            // The value is the text between the next two double quotes; an attribute without them
            // ends the list.
            const char* open = FindByte(p, close, '"');
            if (const char* misquoted = FindMisquoting(p, open, open != close))
            {
                failedAt = misquoted;
                return nullptr;
            }
            if (open == close)
            {
                break;
            }
            const char* value = open + 1;
            const char* valueEnd = FindByte(value, close, '"');
            if (report)
            {
                parser.SetTagAttribute(attrName, attrNameLength, value,
                                       static_cast<unsigned int>(valueEnd - value));
            }
            p = valueEnd < close ? valueEnd + 1 : close;
        }
    }
    return close + 1;
}

// The last byte of the text that ends every scan inside a tag: scans for a name's or an attribute
// name's end and skips of white space all stop at a '>' or '"', and a value's scan at a '"'. A scan
// that starts at or before the last such byte of the text needs no test against the end of the
// text, which makes the loops over the short names and values of real files (most are under eight
// bytes, where a word or vector scan costs more than it saves) a plain table lookup per byte.
struct SStops
{
    const char* lastTagStop; // the last '>' or '"', null when there is none
    const char* lastQuote;   // the last '"', null when there is none

    SStops(const char* text, const char* end) : lastTagStop(nullptr), lastQuote(nullptr)
    {
        for (const char* p = end; p > text;)
        {
            --p;
            if (Is(*p, ClassTagStop))
            {
                if (lastTagStop == nullptr)
                {
                    lastTagStop = p;
                }
                if (*p == '"')
                {
                    lastQuote = p;
                    break;
                }
            }
        }
    }
};

// The first byte from p whose class is in byteClass; one must lie ahead of p. Four bytes a round.
template <unsigned char byteClass> inline const char* SkipTo(const char* p)
{
    for (;; p += 4)
    {
        if (Is(p[0], byteClass))
        {
            return p;
        }
        if (Is(p[1], byteClass))
        {
            return p + 1;
        }
        if (Is(p[2], byteClass))
        {
            return p + 2;
        }
        if (Is(p[3], byteClass))
        {
            return p + 3;
        }
    }
}

// The first byte in [p, end) whose class is in byteClass, or end; stop is the last byte of the text
// known to be in byteClass (null when none).
template <unsigned char byteClass> inline const char* ScanTo(const char* p, const char* end, const char* stop)
{
    if (p <= stop)
    {
        return SkipTo<byteClass>(p);
    }
    while (p < end && !Is(*p, byteClass))
    {
        ++p;
    }
    return p;
}

// The first byte in [p, end) that is not white space, or end.
inline const char* SkipSpaceTo(const char* p, const char* end, const char* stop)
{
    if (p <= stop)
    {
        while (Is(*p, ClassSpace))
        {
            ++p;
        }
        return p;
    }
    return SkipSpace(p, end);
}

struct SPendingAttribute
{
    const char* name;
    const char* value;
    unsigned int nameLength;
    unsigned int valueLength;
};

inline constexpr int kMaxPendingAttributes = 32;

// A receiver that keeps its attributes in a table of its own can take them straight into it: the
// tag reader writes each attribute into AttributeTable() as it reads it, and hands over the run with
// StartTagWithAttributes once the tag is known to be complete (or cuts the table back when not).
template <typename Parser>
inline constexpr bool kDirectAttributes = requires(Parser& parser) { parser.AttributeTable(); };

// One pass over a tag whose names hold no double quote and (for a receiver that takes its
// attributes one by one) that has at most kMaxPendingAttributes attributes, which covers the tags
// of real files; it reports exactly what ReadGeneralTag would. Every quote of such a tag delimits a
// value, so outside values the quotes are balanced and the first '>' met there closes the tag. The
// items wait until that '>' is found, so a tag without one reports nothing, nor does one with an
// attribute quoted in a way the reader does not read (failedAt is then that attribute's byte). Sets
// handled to false, having reported nothing, for any other tag.
template <typename Parser>
[[gnu::always_inline]] inline const char* ReadPlainTag(Parser& parser, const char* text, const char* end,
                                                       const SStops& stops, unsigned int line, bool& handled,
                                                       const char*& failedAt)
{
    constexpr unsigned char kNameEnd = ClassNameEnd | ClassTagStop;
    constexpr unsigned char kAttrEnd = ClassAttrEnd | ClassTagStop;
    const char* const stop = stops.lastTagStop;

    handled = false;
    const char* p = SkipSpaceTo(text, end, stop);
    if (p < end && *p == '/')
    {
        p = SkipSpaceTo(p + 1, end, stop);
        const char* name = p;
        p = ScanTo<kNameEnd>(p, end, stop);
        if (p < end && *p == '"')
        {
            return nullptr;
        }
        handled = true;
        const char* close = p < end && *p == '>' ? p : FindClose(p, end);
        if (close == nullptr)
        {
            return nullptr;
        }
        parser.EndTag(name, static_cast<unsigned int>(p - name), line);
        return close + 1;
    }

    const char* name = p;
    p = ScanTo<kNameEnd>(p, end, stop);
    if (p < end && *p == '"')
    {
        return nullptr;
    }
    const unsigned int nameLength = static_cast<unsigned int>(p - name);
    [[maybe_unused]] SPendingAttribute pending[kDirectAttributes<Parser> ? 1 : kMaxPendingAttributes];
    int firstAttribute = 0;
    if constexpr (kDirectAttributes<Parser>)
    {
        firstAttribute = parser.AttributeTable().GetSize();
    }
    // Gives up on the tag: the attributes taken so far are dropped.
    const auto drop = [&](bool handledHere) -> const char*
    {
        if constexpr (kDirectAttributes<Parser>)
        {
            parser.AttributeTable().Resize(firstAttribute);
        }
        handled = handledHere;
        return nullptr;
    };
    int count = 0;
    bool selfClosed = false;
    const char* close = nullptr;
    while (true)
    {
        p = SkipSpaceTo(p, end, stop);
        if (p == end)
        {
            return drop(true);
        }
        if (*p == '>')
        {
            close = p;
            break;
        }
        if (*p == '/')
        {
            selfClosed = true;
            close = end - p >= 2 && p[1] == '>' ? p + 1 : FindClose(p + 1, end);
            if (close == nullptr)
            {
                return drop(true);
            }
            break;
        }
        const char* attrName = p;
        p = ScanTo<kAttrEnd>(p, end, stop);
        if (p < end && *p == '"')
        {
            return drop(false); // a quote inside the name
        }
        const unsigned int attrNameLength = static_cast<unsigned int>(p - attrName);
        // The value's opening quote, usually right after the '='; a '>' before it closes the tag and
        // drops the attribute.
        if (end - p >= 2 && p[0] == '=' && p[1] == '"')
        {
            ++p;
        }
        else
        {
            const char* const gap = p;
            while (p < end && !Is(*p, ClassTagStop))
            {
                ++p;
            }
            if (p == end)
            {
                return drop(true);
            }
            if (const char* misquoted = FindMisquoting(gap, p, *p == '"'))
            {
                failedAt = misquoted;
                return drop(true);
            }
            if (*p == '>')
            {
                close = p;
                break;
            }
        }
        const char* value = p + 1;
        const char* valueEnd = ScanTo<ClassQuote>(value, end, stops.lastQuote);
        if (valueEnd == end)
        {
            return drop(true);
        }
        if constexpr (kDirectAttributes<Parser>)
        {
            auto* attribute = parser.AppendAttribute();
            if (attribute != nullptr)
            {
                attribute->name = attrName;
                attribute->value = value;
                attribute->nameLength = static_cast<int>(attrNameLength);
                attribute->valueLength = static_cast<int>(valueEnd - value);
                ++count;
            }
        }
        else
        {
            if (count == kMaxPendingAttributes)
            {
                return nullptr;
            }
            pending[count++] = {attrName, value, attrNameLength, static_cast<unsigned int>(valueEnd - value)};
        }
        p = valueEnd + 1;
    }

    handled = true;
    if constexpr (kDirectAttributes<Parser>)
    {
        parser.StartTagWithAttributes(name, nameLength, line, firstAttribute, count);
    }
    else
    {
        parser.StartTag(name, nameLength, line);
        for (int i = 0; i < count; ++i)
        {
            const SPendingAttribute& attribute = pending[i];
            parser.SetTagAttribute(attribute.name, attribute.nameLength, attribute.value, attribute.valueLength);
        }
    }
    if (selfClosed)
    {
        parser.EndTag(name, nameLength, line);
    }
    return close + 1;
}

// Reads the tag, comment or declaration whose '<' lies just before text. Returns the position after
// it, or null when a tag has no closing '>' or is misquoted (failedAt then set).
template <typename Parser>
[[gnu::always_inline]] inline const char* ReadTag(Parser& parser, const char* text, const char* end,
                                                  const SStops& stops, unsigned int line, const char*& failedAt)
{
    if (const char* after = ReadComment(text, end))
    {
        return after;
    }
    bool handled = false;
    const char* after = ReadPlainTag(parser, text, end, stops, line, handled, failedAt);
    return handled ? after : ReadGeneralTag(parser, text, end, line, failedAt);
}

// Tokenizes [text, text + length): white space is skipped (counting lines), a '<' starts a tag, and
// other bytes start a text that runs up to the next '<' with its trailing white space; a text that no
// tag follows is not reported. False for null text, a length below 1, a tag without its '>', or an
// attribute value in quoting the reader does not read (single quotes, no quotes): reading stops
// there, and the byte's offset is logged, since any value read from it would be wrong.
template <typename Parser> bool ReadXml(Parser& parser, const char* text, int length, const char* sourceName)
{
    if (text == nullptr || length < 1)
    {
        return false;
    }
    const char* p = text;
    const char* const end = text + length;
    const SStops stops(text, end);
    unsigned int line = 1;
    while (p < end)
    {
        if (*p == '<')
        {
            const char* failedAt = nullptr;
            p = ReadTag(parser, p + 1, end, stops, line, failedAt);
            if (p == nullptr)
            {
                if (failedAt != nullptr)
                {
                    ZV_LOG_ERROR("Xml", "%s: attribute value not in double quotes at byte %ld, line %u",
                                 sourceName != nullptr ? sourceName : "", static_cast<long>(failedAt - text), line);
                }
                return false;
            }
            continue;
        }
        if (Is(*p, ClassSpace))
        {
            p = SkipSpaceCountingLines(p, end, line);
            continue;
        }
        const char* lt = FindLessThan(p, end);
        if (lt == end)
        {
            break;
        }
        parser.SetTagValue(p, static_cast<unsigned int>(lt - p), line);
        p = lt;
    }
    return true;
}
} // namespace XmlReading
