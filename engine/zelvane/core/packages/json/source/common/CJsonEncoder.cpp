/*
 * Turns a tree of JSON nodes into compact text, walking it recursively and appending each piece to
 * one growable buffer. The walk picks the form by node type and leaves strings and reals to their
 * own helpers. None of these steps reports an error: the buffer remembers the first allocation
 * failure and ignores later writes, and the caller learns of it once, when the finished text is
 * taken.
 */
#include "core/CJsonEncoder.h"

#include "core/ZvStdLib.h"

#include <charconv>
#include <cmath>

namespace Json
{
namespace
{
// A growable text buffer that remembers whether memory ever ran out.
class CTextWriter
{
public:
    CTextWriter() = default;
    ~CTextWriter() { zvFree(mData); }

    CTextWriter(const CTextWriter&) = delete;
    CTextWriter& operator=(const CTextWriter&) = delete;

    bool Reserve(int count)
    {
        if (mFailed)
        {
            return false;
        }
        if (mSize + count <= mCapacity)
        {
            return true;
        }
        // Capacity doubles from 256 until the text fits: 250 bytes held and 300 more need 550, so
        // 256 becomes 512, then 1024. The 64-bit type keeps the doubling from overflowing before
        // the limit check below.
        long long capacity = mCapacity > 0 ? mCapacity : 256;
        while (capacity < static_cast<long long>(mSize) + count)
        {
            capacity *= 2;
        }
        char* data = capacity <= 0x7FFFFFFF
                         ? static_cast<char*>(zvReAlloc(mData, static_cast<unsigned long>(capacity)))
                         : nullptr;
        if (data == nullptr)
        {
            // The old block stays in mData for the destructor to free, and the flag makes later
            // writes do nothing, so no text with a gap is handed out.
            mFailed = true;
            return false;
        }
        mData = data;
        mCapacity = static_cast<int>(capacity);
        return true;
    }

    void Put(char c)
    {
        if (Reserve(1))
        {
            mData[mSize++] = c;
        }
    }

    void Put(const char* text, int length)
    {
        if (length > 0 && Reserve(length))
        {
            zvMemCpy(mData + mSize, text, static_cast<unsigned long>(length));
            mSize += length;
        }
    }

    void Put(const char* text) { Put(text, zvStrLen(text)); }

    // The text as a string; false when memory ran out at any point.
    bool Take(CString& out) const
    {
        if (mFailed)
        {
            return false;
        }
        // Nothing written leaves mData null with size 0, which becomes an empty string and not a
        // failure.
        CString text(mData != nullptr ? mData : "", mSize);
        if (text.mText == nullptr)
        {
            return false;
        }
        out = static_cast<CString&&>(text);
        return true;
    }

private:
    char* mData = nullptr;
    int mSize = 0;
    int mCapacity = 0;
    bool mFailed = false;
};

// Escapes text up to its zero byte by copying plain runs whole and breaking them only at special
// bytes: a/b is put as "a", then "\/", then "b". A null text writes nothing.
void WriteEscaped(CTextWriter& w, const char* text)
{
    static const char kHex[] = "0123456789abcdef";
    if (text == nullptr)
    {
        return;
    }
    const char* run = text; // bytes copied as they are, written in one go
    for (const char* p = text;; ++p)
    {
        // Unsigned, so that UTF-8 bytes from 0x80 up pass the test below and are copied unchanged.
        unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c != '"' && c != '\\' && c != '/')
        {
            continue;
        }
        // The zero byte also gets here, so the last run is written before the return.
        w.Put(run, static_cast<int>(p - run));
        run = p + 1;
        if (c == 0)
        {
            return;
        }
        char escape[6] = {'\\', 0, 0, 0, 0, 0};
        int length = 2;
        switch (c)
        {
        case '"':
        case '\\':
        case '/':
            escape[1] = static_cast<char>(c);
            break;
        case '\b':
            escape[1] = 'b';
            break;
        case '\f':
            escape[1] = 'f';
            break;
        case '\n':
            escape[1] = 'n';
            break;
        case '\r':
            escape[1] = 'r';
            break;
        case '\t':
            escape[1] = 't';
            break;
        default:
            escape[1] = 'u';
            escape[2] = '0';
            escape[3] = '0';
            escape[4] = kHex[c >> 4];
            escape[5] = kHex[c & 15];
            length = 6;
            break;
        }
        w.Put(escape, length);
    }
}

void WriteReal(CTextWriter& w, double value)
{
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(value))
    {
        w.Put("null", 4);
        return;
    }
    char text[40];
    // Writes the shortest text that reads back as the same double. Two bytes are held back for the
    // ".0" that may follow: 3.0 comes out as "3" and is stored as "3.0".
    std::to_chars_result result = std::to_chars(text, text + sizeof(text) - 2, value);
    int length = static_cast<int>(result.ptr - text);
    bool looksIntegral = true;
    for (int i = 0; i < length; ++i)
    {
        if (text[i] == '.' || text[i] == 'e')
        {
            looksIntegral = false;
            break;
        }
    }
    if (looksIntegral)
    {
        // Keep it a real when read back.
        text[length++] = '.';
        text[length++] = '0';
    }
    w.Put(text, length);
}

void WriteNode(CTextWriter& w, const CJsonNode* node)
{
    if (node == nullptr)
    {
        w.Put("null", 4);
        return;
    }
    switch (node->mType)
    {
    case CJsonNode::TYPE_STRING:
        w.Put('"');
        WriteEscaped(w, node->mString);
        w.Put('"');
        break;
    case CJsonNode::TYPE_REAL:
        WriteReal(w, node->mReal);
        break;
    case CJsonNode::TYPE_INTEGER:
    {
        // The longest value, -9223372036854775808, takes 20 characters.
        char text[24];
        std::to_chars_result result = std::to_chars(text, text + sizeof(text), node->mInteger);
        w.Put(text, static_cast<int>(result.ptr - text));
        break;
    }
    case CJsonNode::TYPE_OBJECT:
    {
        w.Put('{');
        bool first = true;
        for (const CJsonNamedNode* member : node->mMembers)
        {
            if (member == nullptr)
            {
                continue;
            }
            if (!first)
            {
                w.Put(',');
            }
            // Cleared only once a member is really written, so a skipped null member leaves no
            // stray comma.
            first = false;
            w.Put('"');
            WriteEscaped(w, member->GetName());
            w.Put("\":", 2);
            WriteNode(w, member->mValue);
        }
        w.Put('}');
        break;
    }
    case CJsonNode::TYPE_ARRAY:
    {
        w.Put('[');
        const CVector<CJsonNode*>& elements = node->mElements;
        for (int i = 0; i < elements.GetSize(); ++i)
        {
            if (i > 0)
            {
                w.Put(',');
            }
            // A null element is written as null, not skipped, so later elements keep their index.
            WriteNode(w, elements[i]);
        }
        w.Put(']');
        break;
    }
    case CJsonNode::TYPE_BOOL:
        if (node->mBool)
        {
            w.Put("true", 4);
        }
        else
        {
            w.Put("false", 5);
        }
        break;
    default:
        w.Put("null", 4);
        break;
    }
}
} // namespace

CString CJsonEncoder::Encode(const CJsonNode& node)
{
    CString text;
    Encode(node, text);
    return text;
}

// Returns false when memory ran out, and out then keeps its former value.
bool CJsonEncoder::Encode(const CJsonNode& node, CString& out)
{
    CTextWriter w;
    WriteNode(w, &node);
    return w.Take(out);
}

// The result has no surrounding quotes; WriteNode adds those itself.
CString CJsonEncoder::Escape(const char* text)
{
    CTextWriter w;
    WriteEscaped(w, text);
    CString escaped;
    w.Take(escaped);
    return escaped;
}
} // namespace Json
