#include "core/JsonTokenizer.h"

#include "JsonPowersOfFive.h"
#include "JsonTreeBuilder.h"
#include "core/StringUtil.h"
#include "core/ZvStdLib.h"

#include <bit>
#include <charconv>
#include <climits>
#include <clocale>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// Automaton states.
enum EState : unsigned char
{
    S_GO, // start: before the top-level value
    S_OK, // after a value
    S_OB, // object start: after '{'
    S_KE, // key: after ',' in an object
    S_CO, // colon: after a member name
    S_VA, // value: after ':' or ',' in an array
    S_AR, // array start: after '['
    S_ST, // string
    S_ES, // escape: after a backslash
    S_U1, // \u and 0 to 3 hex digits read
    S_U2,
    S_U3,
    S_U4,
    S_MI, // minus
    S_ZE, // zero
    S_IN, // integer digits
    S_PT, // point
    S_FR, // fraction digits
    S_E1, // exponent letter
    S_E2, // exponent sign
    S_E3, // exponent digits
    S_T1, // t, tr, tru
    S_T2,
    S_T3,
    S_F1, // f, fa, fal, fals
    S_F2,
    S_F3,
    S_F4,
    S_N1, // n, nu, nul
    S_N2,
    S_N3,
    S_C1,  // comment slash
    S_C2,  // comment body
    S_C3,  // comment star
    S_D1,  // after a high surrogate: expecting a backslash
    S_D2,  // expecting 'u'
    S_DEAD // after a rejected byte or the end: everything is rejected
};

// The states between tokens come first, so that one comparison tells them apart.
static_assert(S_GO == 0 && S_OK < S_AR && S_OB < S_AR && S_KE < S_AR && S_CO < S_AR && S_VA < S_AR &&
              S_AR < S_ST);

// Entries of the nesting stack.
enum EMode : unsigned char
{
    M_ARRAY,
    M_DONE,
    M_KEY,
    M_OBJECT
};

constexpr int kStaticStackSize = 128;
constexpr int kStaticBufferSize = 3500;

void* DefaultMalloc(size_t size)
{
    return zvMalloc(size);
}

void DefaultFree(void* p)
{
    zvFree(p);
}

inline bool IsWhiteSpace(unsigned int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

inline bool IsDigit(unsigned int c)
{
    return c - '0' < 10u;
}

// Bytes that stay in a string as they are: everything but control bytes, '"' and '\'.
struct SPlainStringBytes
{
    bool plain[256];
    constexpr SPlainStringBytes() : plain()
    {
        for (int c = 0; c < 256; ++c)
        {
            plain[c] = c >= 0x20 && c != '"' && c != '\\';
        }
    }
};
constexpr SPlainStringBytes kPlain;

// True when any of the eight bytes of w is a control byte, '"' or '\'.
inline bool HasSpecialStringByte(uint64_t w)
{
    constexpr uint64_t ones = 0x0101010101010101ull;
    constexpr uint64_t high = 0x8080808080808080ull;
    uint64_t control = (w - ones * 0x20) & ~w & high;
    uint64_t q = w ^ (ones * '"');
    uint64_t quote = (q - ones) & ~q & high;
    uint64_t b = w ^ (ones * '\\');
    uint64_t backslash = (b - ones) & ~b & high;
    return (control | quote | backslash) != 0;
}
} // namespace

struct ZV_JSON_parser_struct
{
    ZV_JSON_parser_callback callback;
    void* ctx;
    // The tree builder when the callback is the builder's: its events are built inline, and
    // strings may be reported straight from the input (not zero-terminated).
    Json::CJsonParser* builder;
    void* (*mallocFn)(size_t);
    void (*freeFn)(void*);
    int depth; // negative: unlimited

    // Nesting stack: the done entry and one entry per open container.
    unsigned char* stack;
    int stackCapacity;
    int top;

    // Text of the current token (string, member name or number), zero-terminated when reported.
    char* buffer;
    int bufferCapacity;
    int bufferCount;

    unsigned int codeUnit;      // \u escape being read
    unsigned int highSurrogate; // pending high surrogate, 0 when none

    // A number read in one go from the input: its value, reported by the next flush instead of
    // converting the buffer (which then holds nothing).
    ZV_JSON_value number;
    bool numberReady;

    unsigned char state;
    unsigned char savedState; // the state at the start of a comment
    unsigned char type;       // pending value: a number or literal reported at its end
    bool allowComments;
    bool floatsManually;
    char decimalPoint;

    unsigned char staticStack[kStaticStackSize];
    char staticBuffer[kStaticBufferSize];
};

namespace
{
using Parser = ZV_JSON_parser_struct;

[[gnu::always_inline]] inline bool Emit(Parser* p, int type, const ZV_JSON_value* value)
{
    if (p->builder != nullptr)
    {
        Json::JsonInternal::CTreeBuilder::Event(*p->builder, type, value);
        return true;
    }
    return p->callback == nullptr || p->callback(p->ctx, type, value) != 0;
}

[[gnu::always_inline]] inline bool Push(Parser* p, unsigned char mode)
{
    if (p->depth >= 0 && p->top >= p->depth)
    {
        return false;
    }
    if (p->top + 1 >= p->stackCapacity)
    {
        if (p->stackCapacity > INT_MAX / 2)
        {
            return false;
        }
        int capacity = p->stackCapacity * 2;
        auto* stack = static_cast<unsigned char*>(p->mallocFn(static_cast<size_t>(capacity)));
        if (stack == nullptr)
        {
            return false;
        }
        zvMemCpy(stack, p->stack, static_cast<unsigned long>(p->top + 1));
        if (p->stack != p->staticStack)
        {
            p->freeFn(p->stack);
        }
        p->stack = stack;
        p->stackCapacity = capacity;
    }
    p->stack[++p->top] = mode;
    return true;
}

// The innermost entry of the nesting stack. The stack holds at least the done entry in every state
// that accepts a byte: only the end (ZV_JSON_parser_done) pops that entry, and it leaves the
// tokenizer dead.
inline unsigned char Mode(const Parser* p)
{
    return p->stack[p->top];
}

// Makes room for count more bytes plus the terminating zero, doubling the buffer.
bool Reserve(Parser* p, int count)
{
    if (p->bufferCount <= p->bufferCapacity - 2 - count)
    {
        return true;
    }
    long long needed = static_cast<long long>(p->bufferCount) + count + 2;
    long long capacity = p->bufferCapacity;
    while (capacity < needed)
    {
        capacity *= 2;
    }
    if (capacity > INT_MAX)
    {
        return false;
    }
    auto* buffer = static_cast<char*>(p->mallocFn(static_cast<size_t>(capacity)));
    if (buffer == nullptr)
    {
        return false;
    }
    zvMemCpy(buffer, p->buffer, static_cast<unsigned long>(p->bufferCount));
    if (p->buffer != p->staticBuffer)
    {
        p->freeFn(p->buffer);
    }
    p->buffer = buffer;
    p->bufferCapacity = static_cast<int>(capacity);
    return true;
}

inline bool Append(Parser* p, unsigned int c)
{
    if (p->bufferCount > p->bufferCapacity - 3 && !Reserve(p, 1))
    {
        return false;
    }
    p->buffer[p->bufferCount++] = static_cast<char>(c);
    return true;
}

bool AppendRun(Parser* p, const unsigned char* bytes, int count)
{
    if (!Reserve(p, count))
    {
        return false;
    }
    zvMemCpy(p->buffer + p->bufferCount, bytes, static_cast<unsigned long>(count));
    p->bufferCount += count;
    return true;
}

// Appends a code point (at most 0x10FFFF) as UTF-8.
bool AppendUtf8(Parser* p, unsigned int cp)
{
    unsigned char bytes[4];
    int n;
    if (cp < 0x80)
    {
        bytes[0] = static_cast<unsigned char>(cp);
        n = 1;
    }
    else if (cp < 0x800)
    {
        bytes[0] = static_cast<unsigned char>(0xC0 | (cp >> 6));
        bytes[1] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        n = 2;
    }
    else if (cp < 0x10000)
    {
        bytes[0] = static_cast<unsigned char>(0xE0 | (cp >> 12));
        bytes[1] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        bytes[2] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        n = 3;
    }
    else
    {
        bytes[0] = static_cast<unsigned char>(0xF0 | (cp >> 18));
        bytes[1] = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
        bytes[2] = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
        bytes[3] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        n = 4;
    }
    return AppendRun(p, bytes, n);
}

// Signed 64-bit decimal; values outside the range saturate, as the C library's conversion does.
long long ToInteger(const char* text, int length)
{
    int i = 0;
    bool negative = length > 0 && text[0] == '-';
    i += negative ? 1 : 0;
    const unsigned long long limit = negative ? 0x8000000000000000ull : 0x7FFFFFFFFFFFFFFFull;
    unsigned long long value = 0;
    for (; i < length; ++i)
    {
        unsigned int digit = static_cast<unsigned char>(text[i]) - '0';
        if (value > (limit - digit) / 10)
        {
            value = limit;
            break;
        }
        value = value * 10 + digit;
    }
    return negative ? static_cast<long long>(0 - value) : static_cast<long long>(value);
}

// The C library's conversion of length bytes of number text, with the point replaced by the
// locale's decimal point so the result does not depend on the locale. The text is copied into the
// token buffer (it may be the buffer itself) to be zero-terminated.
double ToRealLocale(Parser* p, const char* text, int length)
{
    if (text != p->buffer)
    {
        p->bufferCount = 0;
        if (!Reserve(p, length))
        {
            return 0.0;
        }
        zvMemCpy(p->buffer, text, static_cast<unsigned long>(length));
    }
    p->buffer[length] = 0;
    for (int i = 0; i < length; ++i)
    {
        if (p->buffer[i] == '.')
        {
            p->buffer[i] = p->decimalPoint;
        }
    }
    double value = std::strtod(p->buffer, nullptr);
    p->bufferCount = 0;
    return value;
}

// The double nearest to length bytes of number text.
double ToReal(Parser* p, const char* text, int length)
{
    const char* last = text + length;
    double value = 0.0;
    std::from_chars_result result = std::from_chars(text, last, value);
    if (result.ec == std::errc() && result.ptr == last)
    {
        return value;
    }
    // Out of range (or anything the fast conversion does not take): the C library decides.
    return ToRealLocale(p, text, length);
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The double nearest to significand * 10^exponent (significand not 0, at most 19 digits), rounding
// half to even as the C library does; false when the quick methods cannot be sure of the result.
// Both operands exact makes one multiplication or division exact after rounding; otherwise the
// significand is multiplied by a 64-bit approximation of the power of five, and the result is
// taken only when the approximation's error cannot reach the rounding decision.
bool ToRealQuick(uint64_t significand, long long exponent, bool negative, double& out)
{
    if (significand <= (1ull << 53) && exponent >= -22 && exponent <= 22)
    {
        double value = static_cast<double>(significand);
        value = exponent < 0 ? value / kExactPowersOfTen[-exponent] : value * kExactPowersOfTen[exponent];
        out = negative ? -value : value;
        return true;
    }
    if (exponent < JsonInternal::kPow5MinExponent || exponent > JsonInternal::kPow5MaxExponent)
    {
        return false;
    }
    int q = static_cast<int>(exponent);
    int shift = __builtin_clzll(significand);
    uint64_t w = significand << shift;
    unsigned __int128 product =
        static_cast<unsigned __int128>(w) * JsonInternal::kPow5High[q - JsonInternal::kPow5MinExponent];
    uint64_t upper = static_cast<uint64_t>(product >> 64);
    uint64_t lower = static_cast<uint64_t>(product);
    // The exact product lies below product + w: a carry out of the low word could still change
    // the bits kept.
    if ((upper & 0x1FF) == 0x1FF && lower + w < lower)
    {
        return false;
    }
    uint64_t upperBit = upper >> 63;
    uint64_t mantissa = upper >> (upperBit + 9); // 53 bits and the rounding bit
    shift += static_cast<int>(1 ^ upperBit);
    // Possibly exactly half way with an even result: round half to even needs the exact value.
    if ((mantissa & 3) == 1 && (upper & 0x1FF) == 0 && lower <= 1)
    {
        return false;
    }
    mantissa += mantissa & 1;
    mantissa >>= 1;
    if (mantissa >= (1ull << 53))
    {
        mantissa = 1ull << 52;
        --shift;
    }
    mantissa &= ~(1ull << 52);
    // floor(q * log2(10)) + the bias and the position of the product's top bit.
    long long biased = (((152170 + 65536) * static_cast<long long>(q)) >> 16) + 1024 + 63 - shift;
    if (biased < 1 || biased > 2046)
    {
        return false; // subnormal or out of range
    }
    uint64_t bits = mantissa | (static_cast<uint64_t>(biased) << 52) | (static_cast<uint64_t>(negative) << 63);
    zvMemCpy(&out, &bits, sizeof(out));
    return true;
}

// Reports the pending number or literal (there is one).
bool FlushPending(Parser* p)
{
    unsigned char type = p->type;
    p->type = ZV_JSON_T_NONE;
    bool ok;
    ZV_JSON_value value;
    if (p->numberReady)
    {
        p->numberReady = false;
        ok = Emit(p, type, &p->number);
    }
    else if (type == ZV_JSON_T_INTEGER)
    {
        value.vu.integer_value = ToInteger(p->buffer, p->bufferCount);
        ok = Emit(p, type, &value);
    }
    else if (type == ZV_JSON_T_FLOAT)
    {
        p->buffer[p->bufferCount] = 0;
        if (p->floatsManually)
        {
            value.vu.str.value = p->buffer;
            value.vu.str.length = static_cast<size_t>(p->bufferCount);
        }
        else
        {
            value.vu.float_value = ToReal(p, p->buffer, p->bufferCount);
        }
        ok = Emit(p, type, &value);
    }
    else
    {
        ok = Emit(p, type, nullptr);
    }
    p->bufferCount = 0;
    return ok;
}

// Reports the pending number or literal, if any.
[[gnu::always_inline]] inline bool Flush(Parser* p)
{
    return p->type == ZV_JSON_T_NONE || FlushPending(p);
}

[[gnu::always_inline]] inline bool BeginContainer(Parser* p, bool object)
{
    if (!Push(p, object ? M_KEY : M_ARRAY))
    {
        return false;
    }
    p->state = object ? S_OB : S_AR;
    return Emit(p, object ? ZV_JSON_T_OBJECT_BEGIN : ZV_JSON_T_ARRAY_BEGIN, nullptr);
}

bool EndObject(Parser* p)
{
    unsigned char mode = Mode(p);
    if (mode != M_KEY && mode != M_OBJECT)
    {
        return false;
    }
    if (!Flush(p))
    {
        return false;
    }
    --p->top;
    p->state = S_OK;
    return Emit(p, ZV_JSON_T_OBJECT_END, nullptr);
}

bool EndArray(Parser* p)
{
    if (Mode(p) != M_ARRAY || !Flush(p))
    {
        return false;
    }
    --p->top;
    p->state = S_OK;
    return Emit(p, ZV_JSON_T_ARRAY_END, nullptr);
}

bool Comma(Parser* p)
{
    unsigned char mode = Mode(p);
    if (mode == M_OBJECT)
    {
        if (!Flush(p))
        {
            return false;
        }
        p->stack[p->top] = M_KEY;
        p->state = S_KE;
        return true;
    }
    if (mode == M_ARRAY)
    {
        if (!Flush(p))
        {
            return false;
        }
        p->state = S_VA;
        return true;
    }
    return false;
}

bool BeginComment(Parser* p)
{
    if (!p->allowComments || !Flush(p))
    {
        return false;
    }
    p->savedState = p->state;
    p->state = S_C1;
    return true;
}

// The state after a comment: at the top level the state it began in. Inside an array or object
// only a comment that began where a value may start goes back there; from any other state (after
// a value, after '{', around a member name) reading goes on after a value, so a number or literal
// that the comment ended is complete.
unsigned char StateAfterComment(const Parser* p)
{
    unsigned char saved = p->savedState;
    if (Mode(p) == M_DONE || saved == S_VA || saved == S_AR)
    {
        return saved;
    }
    return S_OK;
}

// '}', ']' or ',' after a value; also '/' where a comment may follow directly.
inline bool AfterValue(Parser* p, unsigned int c, bool commentAllowed)
{
    switch (c)
    {
    case '}':
        return EndObject(p);
    case ']':
        return EndArray(p);
    case ',':
        return Comma(p);
    case '/':
        return commentAllowed && BeginComment(p);
    default:
        return false;
    }
}

inline void BeginString(Parser* p)
{
    p->state = S_ST;
    p->type = ZV_JSON_T_STRING;
    p->bufferCount = 0;
}

// Reports the string or member name of length bytes at text.
bool EndStringAt(Parser* p, const char* text, size_t length)
{
    ZV_JSON_value value;
    value.vu.str.value = text;
    value.vu.str.length = length;
    p->type = ZV_JSON_T_NONE;
    p->bufferCount = 0;
    if (Mode(p) == M_KEY)
    {
        p->state = S_CO;
        return Emit(p, ZV_JSON_T_KEY, &value);
    }
    p->state = S_OK;
    return Emit(p, ZV_JSON_T_STRING, &value);
}

bool EndString(Parser* p)
{
    p->buffer[p->bufferCount] = 0;
    return EndStringAt(p, p->buffer, static_cast<size_t>(p->bufferCount));
}

inline bool BeginNumber(Parser* p, unsigned int c, unsigned char state)
{
    p->bufferCount = 0;
    p->type = ZV_JSON_T_INTEGER;
    p->state = state;
    return Append(p, c);
}

// The start of a value, in the value and array start states.
bool BeginValue(Parser* p, unsigned int c)
{
    switch (c)
    {
    case '{':
        return BeginContainer(p, true);
    case '[':
        return BeginContainer(p, false);
    case '"':
        BeginString(p);
        return true;
    case '-':
        return BeginNumber(p, c, S_MI);
    case '0':
        return BeginNumber(p, c, S_ZE);
    case 't':
        p->state = S_T1;
        return true;
    case 'f':
        p->state = S_F1;
        return true;
    case 'n':
        p->state = S_N1;
        return true;
    case '/':
        return BeginComment(p);
    default:
        return IsDigit(c) && BeginNumber(p, c, S_IN);
    }
}

// A fixed letter of a literal; the last one completes it as a pending value.
inline bool Letter(Parser* p, unsigned int c, unsigned int expected, unsigned char next,
                   unsigned char type = ZV_JSON_T_NONE)
{
    if (c != expected)
    {
        return false;
    }
    p->state = next;
    p->type = type;
    return true;
}

bool EndEscape(Parser* p)
{
    unsigned int code = p->codeUnit;
    if (p->highSurrogate != 0)
    {
        if (code < 0xDC00 || code > 0xDFFF)
        {
            return false;
        }
        unsigned int cp = 0x10000 + ((p->highSurrogate & 0x3FF) << 10) + (code & 0x3FF);
        p->highSurrogate = 0;
        p->state = S_ST;
        return AppendUtf8(p, cp);
    }
    if (code >= 0xD800 && code <= 0xDBFF)
    {
        p->highSurrogate = code;
        p->state = S_D1;
        return true;
    }
    if (code >= 0xDC00 && code <= 0xDFFF)
    {
        return false;
    }
    p->state = S_ST;
    return AppendUtf8(p, code);
}

bool Step(Parser* p, unsigned int c)
{
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
    {
        return false;
    }
    switch (p->state)
    {
    case S_GO:
        if (IsWhiteSpace(c))
        {
            return true;
        }
        if (c == '{' || c == '[')
        {
            return BeginContainer(p, c == '{');
        }
        return c == '/' && BeginComment(p);

    case S_OK:
        return IsWhiteSpace(c) || AfterValue(p, c, true);

    case S_OB:
        if (c == '}')
        {
            return EndObject(p);
        }
        [[fallthrough]];
    case S_KE:
        if (IsWhiteSpace(c))
        {
            return true;
        }
        if (c == '"')
        {
            BeginString(p);
            return true;
        }
        return c == '/' && BeginComment(p);

    case S_CO:
        if (IsWhiteSpace(c))
        {
            return true;
        }
        if (c == ':' && Mode(p) == M_KEY)
        {
            p->stack[p->top] = M_OBJECT;
            p->state = S_VA;
            return true;
        }
        return c == '/' && BeginComment(p);

    case S_AR:
        if (c == ']')
        {
            return EndArray(p);
        }
        [[fallthrough]];
    case S_VA:
        return IsWhiteSpace(c) || BeginValue(p, c);

    case S_ST:
        if (c == '"')
        {
            return EndString(p);
        }
        if (c == '\\')
        {
            p->state = S_ES;
            return true;
        }
        return c >= 0x20 && Append(p, c);

    case S_ES:
    {
        unsigned int byte;
        switch (c)
        {
        case '"':
        case '\\':
        case '/':
            byte = c;
            break;
        case 'b':
            byte = '\b';
            break;
        case 'f':
            byte = '\f';
            break;
        case 'n':
            byte = '\n';
            break;
        case 'r':
            byte = '\r';
            break;
        case 't':
            byte = '\t';
            break;
        case 'u':
            p->codeUnit = 0;
            p->state = S_U1;
            return true;
        default:
            return false;
        }
        p->state = S_ST;
        return Append(p, byte);
    }

    case S_U1:
    case S_U2:
    case S_U3:
    case S_U4:
    {
        int digit = StringUtil::HexDigitValue(c);
        if (digit < 0)
        {
            return false;
        }
        p->codeUnit = (p->codeUnit << 4) | static_cast<unsigned int>(digit);
        if (p->state != S_U4)
        {
            ++p->state;
            return true;
        }
        return EndEscape(p);
    }

    case S_D1:
        if (c != '\\')
        {
            return false;
        }
        p->state = S_D2;
        return true;
    case S_D2:
        if (c != 'u')
        {
            return false;
        }
        p->codeUnit = 0;
        p->state = S_U1;
        return true;

    case S_MI:
        if (c == '0')
        {
            p->state = S_ZE;
            return Append(p, c);
        }
        if (IsDigit(c))
        {
            p->state = S_IN;
            return Append(p, c);
        }
        return false;

    case S_ZE:
        if (IsWhiteSpace(c))
        {
            p->state = S_OK;
            return true;
        }
        if (c == '.')
        {
            p->state = S_PT;
            p->type = ZV_JSON_T_FLOAT;
            return Append(p, c);
        }
        return AfterValue(p, c, true);

    case S_IN:
        if (IsDigit(c))
        {
            return Append(p, c);
        }
        if (IsWhiteSpace(c))
        {
            p->state = S_OK;
            return true;
        }
        if (c == '.')
        {
            p->state = S_PT;
            p->type = ZV_JSON_T_FLOAT;
            return Append(p, c);
        }
        if (c == 'e' || c == 'E')
        {
            p->state = S_E1;
            p->type = ZV_JSON_T_FLOAT;
            return Append(p, c);
        }
        return AfterValue(p, c, true);

    case S_PT:
    case S_FR:
        if (IsDigit(c))
        {
            p->state = S_FR;
            return Append(p, c);
        }
        if (IsWhiteSpace(c))
        {
            p->state = S_OK;
            return true;
        }
        if (c == 'e' || c == 'E')
        {
            p->state = S_E1;
            return Append(p, c);
        }
        // A comment may follow the fraction's digits, not a bare point.
        return AfterValue(p, c, p->state == S_FR);

    case S_E1:
        if (c == '+' || c == '-')
        {
            p->state = S_E2;
            return Append(p, c);
        }
        [[fallthrough]];
    case S_E2:
        if (IsDigit(c))
        {
            p->state = S_E3;
            return Append(p, c);
        }
        return false;

    case S_E3:
        if (IsDigit(c))
        {
            return Append(p, c);
        }
        if (IsWhiteSpace(c))
        {
            p->state = S_OK;
            return true;
        }
        return AfterValue(p, c, false);

    case S_T1:
        return Letter(p, c, 'r', S_T2);
    case S_T2:
        return Letter(p, c, 'u', S_T3);
    case S_T3:
        return Letter(p, c, 'e', S_OK, ZV_JSON_T_TRUE);
    case S_F1:
        return Letter(p, c, 'a', S_F2);
    case S_F2:
        return Letter(p, c, 'l', S_F3);
    case S_F3:
        return Letter(p, c, 's', S_F4);
    case S_F4:
        return Letter(p, c, 'e', S_OK, ZV_JSON_T_FALSE);
    case S_N1:
        return Letter(p, c, 'u', S_N2);
    case S_N2:
        return Letter(p, c, 'l', S_N3);
    case S_N3:
        return Letter(p, c, 'l', S_OK, ZV_JSON_T_NULL);

    case S_C1:
        if (c != '*')
        {
            return false;
        }
        p->state = S_C2;
        return true;
    case S_C2:
        if (c == '*')
        {
            p->state = S_C3;
        }
        return true;
    case S_C3:
        if (c == '/')
        {
            p->state = StateAfterComment(p);
        }
        else if (c != '*')
        {
            p->state = S_C2;
        }
        return true;

    default:
        return false;
    }
}

// True when c after a value fits the open container of mode as a ',', ']' or '}'.
inline bool TerminatorFits(unsigned char mode, unsigned int c)
{
    return c == ',' ? (mode == M_OBJECT || mode == M_ARRAY)
                    : (c == ']' ? mode == M_ARRAY : (c == '}' && (mode == M_KEY || mode == M_OBJECT)));
}

// Takes ',', ']' or '}' that fits the open container of mode, with no value pending.
[[gnu::always_inline]] inline bool TakeCloseOrComma(Parser* p, unsigned int c, unsigned char mode)
{
    if (c == ',')
    {
        if (mode == M_OBJECT)
        {
            p->stack[p->top] = M_KEY;
            p->state = S_KE;
        }
        else
        {
            p->state = S_VA;
        }
        return true;
    }
    --p->top;
    p->state = S_OK;
    return c == ']' ? Emit(p, ZV_JSON_T_ARRAY_END, nullptr) : Emit(p, ZV_JSON_T_OBJECT_END, nullptr);
}

// ',', ']' or '}' after a value, as the automaton takes it, with the pending value reported
// first; false (nothing reported) when the byte does not fit the open container.
[[gnu::always_inline]] inline bool CloseOrComma(Parser* p, unsigned int c)
{
    unsigned char mode = Mode(p);
    return TerminatorFits(mode, c) && Flush(p) && TakeCloseOrComma(p, c, mode);
}

// Marks the tokenizer dead after the byte at s was rejected; the number of bytes accepted.
int Reject(Parser* p, const unsigned char* s, const unsigned char* data)
{
    p->state = S_DEAD;
    return static_cast<int>(s - data);
}

// The first byte from s that is not white space, or end. Compact text has none or one byte of it
// between tokens, which the first two tests take; the indentation of pretty-printed text is taken
// sixteen bytes at a time where the CPU has SSE2.
inline const unsigned char* SkipWhiteSpace(const unsigned char* s, const unsigned char* end)
{
    if (s == end || !IsWhiteSpace(*s))
    {
        return s;
    }
    ++s;
    if (s == end || !IsWhiteSpace(*s))
    {
        return s;
    }
#if defined(__SSE2__)
    for (; end - s >= 16; s += 16)
    {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i space = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(' ')),
                                                        _mm_cmpeq_epi8(x, _mm_set1_epi8('\n'))),
                                           _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('\t')),
                                                        _mm_cmpeq_epi8(x, _mm_set1_epi8('\r'))));
        const unsigned int other = ~static_cast<unsigned int>(_mm_movemask_epi8(space)) & 0xFFFFu;
        if (other != 0)
        {
            return s + std::countr_zero(other);
        }
    }
#endif
    while (s < end && IsWhiteSpace(*s))
    {
        ++s;
    }
    return s;
}

// The end of the run of plain string bytes from s, eight at a time while they fit.
inline const unsigned char* ScanPlainString(const unsigned char* s, const unsigned char* end)
{
    while (end - s >= 8)
    {
        uint64_t w;
        zvMemCpy(&w, s, 8);
        if (HasSpecialStringByte(w))
        {
            break;
        }
        s += 8;
    }
    while (s < end && kPlain.plain[*s])
    {
        ++s;
    }
    return s;
}

// Non-zero in the bytes of w that are not decimal digits, exact up to and including the first of
// them (a carry out of a byte above 0xF9 can only mark the byte after it), so its lowest set bit
// gives the number of digits that begin the word.
inline uint64_t NonDigitBytes(uint64_t w)
{
    return ((w & 0xF0F0F0F0F0F0F0F0ull) | (((w + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) ^
           0x3333333333333333ull;
}

// The value of eight digit values 0-9 (not characters), the first in the lowest byte.
inline uint64_t EightDigitValuesValue(uint64_t w)
{
    w = w * 10 + (w >> 8); // pairs of digits
    return (((w & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
            (((w >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
           32;
}

constexpr uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Reads a run of digits from s into significand, eight bytes at a time while they fit: each word
// gives the number of digits it begins with and their value in one step. digits counts every digit
// read, leading zeros included; once the count passes 19 the significand is no longer exact (the
// caller then converts the text instead) and is left alone.
inline const unsigned char* ReadDigits(const unsigned char* s, const unsigned char* end, uint64_t& significand,
                                       int& digits)
{
    uint64_t value = significand;
    int count = digits;
    while (end - s >= 8)
    {
        uint64_t w;
        zvMemCpy(&w, s, 8);
        const uint64_t other = NonDigitBytes(w);
        const int n = other == 0 ? 8 : std::countr_zero(other) >> 3;
        if (n == 0)
        {
            break;
        }
        if (count + n <= 19)
        {
            // The digit values moved to the top of the word: the bytes below count as leading zeros.
            // A borrow from the non-digit bytes above them only reaches the bytes shifted out.
            const uint64_t values = (w - 0x3030303030303030ull) << (8 * (8 - n));
            value = value * kPowersOfTen[n] + EightDigitValuesValue(values);
        }
        count += n;
        s += n;
        if (n < 8)
        {
            significand = value;
            digits = count;
            return s;
        }
    }
    for (; s < end && IsDigit(*s); ++s)
    {
        if (count < 19)
        {
            value = value * 10 + (*s - '0');
        }
        ++count;
    }
    significand = value;
    digits = count;
    return s;
}

enum ENumberScan
{
    SCAN_COMPLETE, // the number and the byte after it are in the input
    SCAN_REJECTED, // a byte of the number is wrong
    SCAN_CUT       // the input ends inside the number
};

// A number read in one go: its value and type, and the automaton's state after its last byte.
struct SScannedNumber
{
    ZV_JSON_value value;
    unsigned char type;
    unsigned char state;
};

// Reads a whole number from at (a digit or '-', in a value state) the way the automaton would,
// into number. at is moved to the first byte after the number (complete) or to the wrong byte
// (rejected); nothing changes when the number is cut off. The tokenizer itself is left as it was
// (its token buffer serves only to convert numbers the quick ways cannot).
ENumberScan ScanNumber(Parser* p, const unsigned char*& at, const unsigned char* end, SScannedNumber& number)
{
    const unsigned char* s = at;
    const unsigned char* first = s;
    bool negative = *s == '-';
    if (negative)
    {
        ++s;
        if (s == end)
        {
            return SCAN_CUT;
        }
        if (!IsDigit(*s))
        {
            at = s;
            return SCAN_REJECTED;
        }
    }
    uint64_t significand = 0;
    int digits = 0;
    unsigned char state;
    if (*s == '0')
    {
        ++s;
        state = S_ZE;
    }
    else
    {
        // The integer part of a real is mostly one or two digits, where the word step costs more
        // than taking them one by one.
        if (end - s >= 3 && !IsDigit(s[1]))
        {
            significand = *s - '0';
            digits = 1;
            s += 1;
        }
        else if (end - s >= 3 && !IsDigit(s[2]))
        {
            significand = (s[0] - '0') * 10 + (s[1] - '0');
            digits = 2;
            s += 2;
        }
        else
        {
            s = ReadDigits(s, end, significand, digits);
        }
        state = S_IN;
    }
    const int integerDigits = digits;
    if (s == end)
    {
        return SCAN_CUT;
    }
    bool real = false;
    long long exponent = 0;
    if (*s == '.')
    {
        real = true;
        ++s;
        const unsigned char* fraction = s;
        s = ReadDigits(s, end, significand, digits);
        state = s != fraction ? S_FR : S_PT;
        if (s == end)
        {
            return SCAN_CUT;
        }
    }
    if ((*s == 'e' || *s == 'E') && state != S_ZE)
    {
        real = true;
        ++s;
        if (s == end)
        {
            return SCAN_CUT;
        }
        bool negativeExponent = *s == '-';
        if (*s == '+' || *s == '-')
        {
            ++s;
            if (s == end)
            {
                return SCAN_CUT;
            }
        }
        if (!IsDigit(*s))
        {
            at = s;
            return SCAN_REJECTED;
        }
        long long e = 0;
        for (; s < end && IsDigit(*s); ++s)
        {
            if (e < 1000000)
            {
                e = e * 10 + (*s - '0');
            }
        }
        if (s == end)
        {
            return SCAN_CUT;
        }
        exponent = negativeExponent ? -e : e;
        state = S_E3;
    }
    const char* text = reinterpret_cast<const char*>(first);
    int length = static_cast<int>(s - first);
    if (!real)
    {
        number.type = ZV_JSON_T_INTEGER;
        if (digits <= 18)
        {
            long long magnitude = static_cast<long long>(significand);
            number.value.vu.integer_value = negative ? -magnitude : magnitude;
        }
        else
        {
            number.value.vu.integer_value = ToInteger(text, length);
        }
    }
    else
    {
        number.type = ZV_JSON_T_FLOAT;
        double value;
        if (significand == 0 && digits <= 19)
        {
            number.value.vu.float_value = negative ? -0.0 : 0.0;
        }
        else if (digits <= 19 && ToRealQuick(significand, exponent - (digits - integerDigits), negative, value))
        {
            number.value.vu.float_value = value;
        }
        else
        {
            number.value.vu.float_value = ToReal(p, text, length);
        }
    }
    number.state = state;
    at = s;
    return SCAN_COMPLETE;
}
} // namespace

extern "C"
{

    void ZV_init_JSON_config(ZV_JSON_config* config)
    {
        if (config == nullptr)
        {
            return;
        }
        config->callback = nullptr;
        config->callback_ctx = nullptr;
        config->depth = 127;
        config->allow_comments = 0;
        config->handle_floats_manually = 0;
        config->malloc_fn = DefaultMalloc;
        config->free_fn = DefaultFree;
    }

    ZV_JSON_parser ZV_new_JSON_parser(const ZV_JSON_config* config)
    {
        ZV_JSON_config defaults;
        ZV_init_JSON_config(&defaults);
        if (config == nullptr)
        {
            config = &defaults;
        }
        void* (*mallocFn)(size_t) = config->malloc_fn != nullptr ? config->malloc_fn : DefaultMalloc;
        void (*freeFn)(void*) = config->free_fn != nullptr ? config->free_fn : DefaultFree;

        auto* p = static_cast<Parser*>(mallocFn(sizeof(Parser)));
        if (p == nullptr)
        {
            return nullptr;
        }
        p->callback = config->callback;
        p->ctx = config->callback_ctx;
        p->builder = config->callback == Json::JsonInternal::BuildTreeEvent && config->callback_ctx != nullptr
                         ? static_cast<Json::CJsonParser*>(config->callback_ctx)
                         : nullptr;
        p->mallocFn = mallocFn;
        p->freeFn = freeFn;
        p->depth = config->depth == 0 ? 1 : (config->depth < 0 ? -1 : config->depth);
        p->allowComments = config->allow_comments != 0;
        p->floatsManually = config->handle_floats_manually != 0;
        const lconv* locale = std::localeconv();
        p->decimalPoint =
            locale != nullptr && locale->decimal_point != nullptr && locale->decimal_point[0] != 0
                ? locale->decimal_point[0]
                : '.';
        p->stack = p->staticStack;
        p->stackCapacity = kStaticStackSize;
        p->buffer = p->staticBuffer;
        p->bufferCapacity = kStaticBufferSize;
        JSON_parser_reset(p);
        return p;
    }

    void ZV_delete_JSON_parser(ZV_JSON_parser p)
    {
        if (p == nullptr)
        {
            return;
        }
        if (p->stack != p->staticStack)
        {
            p->freeFn(p->stack);
        }
        if (p->buffer != p->staticBuffer)
        {
            p->freeFn(p->buffer);
        }
        p->freeFn(p);
    }

    void JSON_parser_reset(ZV_JSON_parser p)
    {
        if (p == nullptr)
        {
            return;
        }
        p->top = 0;
        p->stack[0] = M_DONE;
        p->bufferCount = 0;
        p->codeUnit = 0;
        p->highSurrogate = 0;
        p->state = S_GO;
        p->savedState = S_GO;
        p->type = ZV_JSON_T_NONE;
        p->numberReady = false;
    }

    int ZV_JSON_parser_char(ZV_JSON_parser p, int byte)
    {
        if (p == nullptr || byte < 0 || byte > 255)
        {
            return 0;
        }
        if (!Step(p, static_cast<unsigned int>(byte)))
        {
            p->state = S_DEAD;
            return 0;
        }
        return 1;
    }

    int ZV_JSON_parser_chars(ZV_JSON_parser p, const unsigned char* data, int length)
    {
        if (p == nullptr || data == nullptr || length <= 0)
        {
            return 0;
        }
        const unsigned char* s = data;
        const unsigned char* const end = data + length;
        // Whole tokens are taken in one go where the input holds them; every other byte, and the
        // bytes of a token cut off by the end of the input, go through the byte automaton. Where the
        // next state is known the code jumps straight to its handling instead of through the switch
        // on the state, so the common paths of a document are plain branches.
    dispatch:
        if (s == end)
        {
            return length;
        }
        switch (p->state)
        {
        case S_ST:
            goto string;
        case S_OK:
            goto afterValue;
        case S_OB:
        case S_KE:
            goto key;
        case S_CO:
            goto colon;
        case S_VA:
        case S_AR:
            goto value;
        case S_GO:
            s = SkipWhiteSpace(s, end);
            if (s == end)
            {
                return length;
            }
            goto step;
        case S_IN:
        case S_FR:
        case S_E3:
        {
            // Digits of a number that the automaton began.
            const unsigned char* run = s;
            while (run < end && IsDigit(*run))
            {
                ++run;
            }
            if (run != s)
            {
                if (!AppendRun(p, s, static_cast<int>(run - s)))
                {
                    return Reject(p, s, data);
                }
                s = run;
                goto dispatch;
            }
            goto step;
        }
        default:
            goto step;
        }

    step:
        if (!Step(p, *s))
        {
            return Reject(p, s, data);
        }
        ++s;
        goto dispatch;

    // The state after ',', ']' or '}' (S_KE, S_VA or S_OK).
    afterCloseOrComma:
        if (p->state == S_VA)
        {
            goto value;
        }
        if (p->state == S_KE)
        {
            goto key;
        }
        goto afterValue;

    string:
        if (s == end)
        {
            return length;
        }
        {
            const unsigned char* run = ScanPlainString(s, end);
            if (p->builder != nullptr && p->bufferCount == 0 && run != end && *run == '"')
            {
                // The whole string is in the input: the builder copies it from there.
                if (!EndStringAt(p, reinterpret_cast<const char*>(s), static_cast<size_t>(run - s)))
                {
                    return Reject(p, run, data);
                }
                s = run + 1;
                goto afterString;
            }
            if (run != s)
            {
                if (!AppendRun(p, s, static_cast<int>(run - s)))
                {
                    return Reject(p, s, data);
                }
                s = run;
                if (s == end)
                {
                    return length;
                }
            }
            if (*s == '"')
            {
                if (!EndString(p))
                {
                    return Reject(p, s, data);
                }
                ++s;
                goto afterString;
            }
            goto step; // an escape or a rejected byte
        }

    afterString:
        if (p->state == S_CO)
        {
            goto colon;
        }
        goto afterValue;

    afterValue:
        s = SkipWhiteSpace(s, end);
        if (s == end)
        {
            return length;
        }
        if (*s != '/')
        {
            if (!CloseOrComma(p, *s))
            {
                return Reject(p, s, data);
            }
            ++s;
            goto afterCloseOrComma;
        }
        goto step;

    key:
        s = SkipWhiteSpace(s, end);
        if (s == end)
        {
            return length;
        }
        if (*s == '"')
        {
            BeginString(p);
            ++s;
            goto string;
        }
        if (*s == '}' && p->state == S_OB)
        {
            if (!CloseOrComma(p, '}'))
            {
                return Reject(p, s, data);
            }
            ++s;
            goto afterValue;
        }
        goto step;

    colon:
        s = SkipWhiteSpace(s, end);
        if (s == end)
        {
            return length;
        }
        if (*s == ':' && Mode(p) == M_KEY)
        {
            p->stack[p->top] = M_OBJECT;
            p->state = S_VA;
            ++s;
            goto value;
        }
        goto step;

    value:
        s = SkipWhiteSpace(s, end);
        if (s == end)
        {
            return length;
        }
        {
            unsigned int c = *s;
            if (c == '"')
            {
                BeginString(p);
                ++s;
                goto string;
            }
            if (c == '{')
            {
                if (!BeginContainer(p, true))
                {
                    return Reject(p, s, data);
                }
                ++s;
                goto key;
            }
            if (c == '[')
            {
                if (!BeginContainer(p, false))
                {
                    return Reject(p, s, data);
                }
                ++s;
                goto value;
            }
            if (c == ']' && p->state == S_AR)
            {
                if (!CloseOrComma(p, ']'))
                {
                    return Reject(p, s, data);
                }
                ++s;
                goto afterValue;
            }
            if (IsDigit(c) && end - s >= 3 && !p->floatsManually)
            {
                // One or two digits right before ',', ']' or '}': the small integers of counts,
                // flags and cell lists, read without the general number scan.
                unsigned int next = s[1];
                int digits = 0;
                long long small = c - '0';
                if (next == ',' || next == ']' || next == '}')
                {
                    digits = 1;
                }
                else if (c != '0' && IsDigit(next) && (s[2] == ',' || s[2] == ']' || s[2] == '}'))
                {
                    digits = 2;
                    small = small * 10 + (next - '0');
                }
                if (digits > 0)
                {
                    const unsigned int terminator = s[digits];
                    s += digits;
                    ZV_JSON_value value;
                    value.vu.integer_value = small;
                    const unsigned char mode = Mode(p);
                    if (!TerminatorFits(mode, terminator) || !Emit(p, ZV_JSON_T_INTEGER, &value) ||
                        !TakeCloseOrComma(p, terminator, mode))
                    {
                        return Reject(p, s, data);
                    }
                    ++s;
                    goto afterCloseOrComma;
                }
            }
            if ((IsDigit(c) || c == '-') && !p->floatsManually)
            {
                const unsigned char* at = s;
                SScannedNumber number;
                ENumberScan scan = ScanNumber(p, at, end, number);
                if (scan == SCAN_COMPLETE)
                {
                    // Every state at the end of a number takes these alike.
                    s = at;
                    c = *s;
                    if (c == ',' || c == ']' || c == '}')
                    {
                        const unsigned char mode = Mode(p);
                        if (!TerminatorFits(mode, c))
                        {
                            return Reject(p, s, data);
                        }
                        // One call per type, so that each is built inline for its own type.
                        const bool emitted = number.type == ZV_JSON_T_INTEGER
                                                 ? Emit(p, ZV_JSON_T_INTEGER, &number.value)
                                                 : Emit(p, ZV_JSON_T_FLOAT, &number.value);
                        if (!emitted || !TakeCloseOrComma(p, c, mode))
                        {
                            return Reject(p, s, data);
                        }
                        ++s;
                        goto afterCloseOrComma;
                    }
                    // Anything else after the number: it waits, as the automaton keeps it, for the
                    // byte that ends it.
                    p->number = number.value;
                    p->type = number.type;
                    p->numberReady = true;
                    p->bufferCount = 0;
                    p->state = number.state;
                    if (IsWhiteSpace(c))
                    {
                        p->state = S_OK;
                        ++s;
                        goto afterValue;
                    }
                    goto step; // the automaton decides
                }
                if (scan == SCAN_REJECTED)
                {
                    return Reject(p, at, data);
                }
                // Cut off by the end of the input: the automaton takes the rest.
                for (; s < end; ++s)
                {
                    if (!Step(p, *s))
                    {
                        return Reject(p, s, data);
                    }
                }
                return length;
            }
            if (c == 't' || c == 'f' || c == 'n')
            {
                const char* word = c == 't' ? "true" : (c == 'f' ? "false" : "null");
                int size = c == 'f' ? 5 : 4;
                if (end - s >= size && zvMemCmp(s, word, static_cast<unsigned long>(size)) == 0)
                {
                    p->state = S_OK;
                    p->type = c == 't' ? ZV_JSON_T_TRUE : (c == 'f' ? ZV_JSON_T_FALSE : ZV_JSON_T_NULL);
                    s += size;
                    goto afterValue;
                }
            }
            goto step;
        }
    }

    int ZV_JSON_parser_done(ZV_JSON_parser p)
    {
        if (p == nullptr || (p->state != S_GO && p->state != S_OK) || p->top != 0 || p->stack[0] != M_DONE)
        {
            return 0;
        }
        p->top = -1;
        p->state = S_DEAD;
        return 1;
    }

} // extern "C"
