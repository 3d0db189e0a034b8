#include "core/JsonTokenizer.h"

#include "core/ZvStdLib.h"

#include <charconv>
#include <climits>
#include <clocale>
#include <cstdint>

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

inline int HexValue(unsigned int c)
{
    if (c - '0' < 10u)
    {
        return static_cast<int>(c - '0');
    }
    c |= 0x20; // lower case
    if (c - 'a' < 6u)
    {
        return static_cast<int>(c - 'a' + 10);
    }
    return -1;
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

inline bool Emit(Parser* p, int type, const ZV_JSON_value* value)
{
    return p->callback == nullptr || p->callback(p->ctx, type, value) != 0;
}

bool Push(Parser* p, unsigned char mode)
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

inline unsigned char Mode(const Parser* p)
{
    return p->top >= 0 ? p->stack[p->top] : static_cast<unsigned char>(M_DONE);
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

double ToReal(Parser* p)
{
    const char* first = p->buffer;
    const char* last = p->buffer + p->bufferCount;
    double value = 0.0;
    std::from_chars_result result = std::from_chars(first, last, value);
    if (result.ec == std::errc() && result.ptr == last)
    {
        return value;
    }
    // Out of range (or anything the fast conversion does not take): the C library decides, with
    // the point replaced by the locale's decimal point so the result does not depend on it.
    for (int i = 0; i < p->bufferCount; ++i)
    {
        if (p->buffer[i] == '.')
        {
            p->buffer[i] = p->decimalPoint;
        }
    }
    return std::strtod(p->buffer, nullptr);
}

// Reports the pending number or literal, if any.
bool Flush(Parser* p)
{
    unsigned char type = p->type;
    if (type == ZV_JSON_T_NONE)
    {
        return true;
    }
    p->type = ZV_JSON_T_NONE;
    bool ok;
    ZV_JSON_value value;
    if (type == ZV_JSON_T_INTEGER)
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
            value.vu.float_value = ToReal(p);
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

bool BeginContainer(Parser* p, bool object)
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

// The state after a comment: the state it began in, except that a number or literal that the
// comment ended is complete, so reading goes on after a value.
unsigned char StateAfterComment(unsigned char saved)
{
    switch (saved)
    {
    case S_GO:
    case S_OK:
    case S_OB:
    case S_KE:
    case S_CO:
    case S_VA:
    case S_AR:
        return saved;
    default:
        return S_OK;
    }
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

bool EndString(Parser* p)
{
    p->buffer[p->bufferCount] = 0;
    ZV_JSON_value value;
    value.vu.str.value = p->buffer;
    value.vu.str.length = static_cast<size_t>(p->bufferCount);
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
        int digit = HexValue(c);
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
            p->state = StateAfterComment(p->savedState);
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
        int i = 0;
        while (i < length)
        {
            unsigned char state = p->state;
            if (state == S_ST)
            {
                // Copy the run of plain string bytes at once, eight at a time while they fit.
                int j = i;
                while (j <= length - 8)
                {
                    uint64_t w;
                    zvMemCpy(&w, data + j, 8);
                    if (HasSpecialStringByte(w))
                    {
                        break;
                    }
                    j += 8;
                }
                while (j < length && kPlain.plain[data[j]])
                {
                    ++j;
                }
                if (j > i)
                {
                    if (!AppendRun(p, data + i, j - i))
                    {
                        p->state = S_DEAD;
                        return i;
                    }
                    i = j;
                    continue;
                }
            }
            else if (state <= S_AR)
            {
                // Between tokens (start, after value, object start, key, colon, value, array start):
                // skip white space at once.
                while (i < length && IsWhiteSpace(data[i]))
                {
                    ++i;
                }
                if (i == length)
                {
                    break;
                }
            }
            else if (state == S_IN || state == S_FR || state == S_E3)
            {
                int j = i;
                while (j < length && IsDigit(data[j]))
                {
                    ++j;
                }
                if (j > i)
                {
                    if (!AppendRun(p, data + i, j - i))
                    {
                        p->state = S_DEAD;
                        return i;
                    }
                    i = j;
                    continue;
                }
            }
            if (!Step(p, data[i]))
            {
                p->state = S_DEAD;
                return i;
            }
            ++i;
        }
        return i;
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
