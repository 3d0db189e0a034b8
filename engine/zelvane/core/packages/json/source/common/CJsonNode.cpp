#include "core/CJsonNode.h"

#include "JsonCellPool.h"
#include "core/ZvStdLib.h"

#include <new>

namespace Json
{
namespace
{
// A new zero-terminated copy of length bytes of text (array new); null when memory ran out.
char* CopyText(const char* text, int length)
{
    if (length < 0)
    {
        length = 0;
    }
    char* copy = new (std::nothrow) char[static_cast<unsigned long>(length) + 1];
    if (copy != nullptr)
    {
        zvMemCpy(copy, text, static_cast<unsigned long>(length));
        copy[length] = 0;
    }
    return copy;
}

CJsonNode* NewString(const char* text, int length)
{
    auto* node = new (std::nothrow) CJsonNode(CJsonNode::TYPE_STRING);
    if (node == nullptr)
    {
        return nullptr;
    }
    node->mString = text != nullptr ? CopyText(text, length) : CopyText("", 0);
    if (node->mString == nullptr)
    {
        delete node;
        return nullptr;
    }
    return node;
}

template <typename T> CJsonNode* NewScalar(CJsonNode::EType type, T CJsonNode::*field, T value)
{
    auto* node = new (std::nothrow) CJsonNode(type);
    if (node != nullptr)
    {
        node->*field = value;
    }
    return node;
}
} // namespace

namespace
{
using NodePool = PoolInternal::CCellPool<sizeof(CJsonNode)>;
using NamedNodePool = PoolInternal::CCellPool<sizeof(CJsonNamedNode)>;
constexpr int kPrefetchAhead = 4;
} // namespace

// A class derived from a node is bigger than a cell and goes to the heap.
void* CJsonNode::operator new(size_t size) noexcept
{
    return size == sizeof(CJsonNode) ? NodePool::Take() : zvMalloc(size);
}

void CJsonNode::operator delete(void* p, size_t size) noexcept
{
    if (size == sizeof(CJsonNode))
    {
        NodePool::Give(p);
    }
    else
    {
        zvFree(p);
    }
}

void* CJsonNamedNode::operator new(size_t size) noexcept
{
    return size == sizeof(CJsonNamedNode) ? NamedNodePool::Take() : zvMalloc(size);
}

void CJsonNamedNode::operator delete(void* p, size_t size) noexcept
{
    if (size == sizeof(CJsonNamedNode))
    {
        NamedNodePool::Give(p);
    }
    else
    {
        zvFree(p);
    }
}

CJsonNode::CJsonNode(EType type) : mType(type)
{
    switch (type)
    {
    case TYPE_OBJECT:
        new (&mMembers) CVector<CJsonNamedNode*>();
        break;
    case TYPE_ARRAY:
        new (&mElements) CVector<CJsonNode*>();
        break;
    case TYPE_STRING:
        mString = nullptr;
        break;
    default:
        mInteger = 0; // clears every scalar payload
        break;
    }
}

CJsonNode::~CJsonNode()
{
    switch (mType)
    {
    case TYPE_OBJECT:
    {
        // Fetching a few children ahead hides most of the cache misses of walking a large tree.
        CJsonNamedNode* const* members = mMembers.GetData();
        int count = mMembers.GetSize();
        for (int i = 0; i < count; ++i)
        {
            if (i + kPrefetchAhead < count)
            {
                __builtin_prefetch(members[i + kPrefetchAhead]);
            }
            if (i + kPrefetchAhead / 2 < count && members[i + kPrefetchAhead / 2] != nullptr)
            {
                __builtin_prefetch(members[i + kPrefetchAhead / 2]->mValue);
            }
            delete members[i];
        }
        mMembers.~CVector();
        break;
    }
    case TYPE_ARRAY:
    {
        CJsonNode* const* elements = mElements.GetData();
        int count = mElements.GetSize();
        for (int i = 0; i < count; ++i)
        {
            if (i + kPrefetchAhead < count)
            {
                __builtin_prefetch(elements[i + kPrefetchAhead]);
            }
            delete elements[i];
        }
        mElements.~CVector();
        break;
    }
    case TYPE_STRING:
        delete[] mString;
        break;
    default:
        break;
    }
}

CJsonNode* CJsonNode::AddMember(const char* name, CJsonNode* child)
{
    if (child == nullptr || mType != TYPE_OBJECT)
    {
        return child;
    }
    auto* member = new (std::nothrow) CJsonNamedNode(name != nullptr ? name : "", child);
    if (member == nullptr || member->mName.mText == nullptr || mMembers.PushBack(member) < 0)
    {
        delete member; // also deletes child
        if (member == nullptr)
        {
            delete child;
        }
        return nullptr;
    }
    return child;
}

CJsonNode* CJsonNode::AddElement(CJsonNode* child)
{
    if (child == nullptr || mType != TYPE_ARRAY)
    {
        return child;
    }
    if (mElements.PushBack(child) < 0)
    {
        delete child;
        return nullptr;
    }
    return child;
}

CJsonNode* CJsonNode::AddObjectValue(const char* name, EType type)
{
    return AddMember(name, new (std::nothrow) CJsonNode(type));
}

CJsonNode* CJsonNode::AddObjectValue(const char* name, const char* text, int length)
{
    return AddMember(name, NewString(text, length));
}

CJsonNode* CJsonNode::AddObjectValue(const char* name, const char* text)
{
    return AddMember(name, NewString(text, text != nullptr ? zvStrLen(text) : 0));
}

CJsonNode* CJsonNode::AddObjectValue(const char* name, long long value)
{
    return AddMember(name, NewScalar(TYPE_INTEGER, &CJsonNode::mInteger, value));
}

CJsonNode* CJsonNode::AddObjectValue(const char* name, double value)
{
    return AddMember(name, NewScalar(TYPE_REAL, &CJsonNode::mReal, value));
}

CJsonNode* CJsonNode::AddObjectValue(const char* name, bool value)
{
    return AddMember(name, NewScalar(TYPE_BOOL, &CJsonNode::mBool, value));
}

CJsonNode* CJsonNode::AddArrayValue(EType type)
{
    return AddElement(new (std::nothrow) CJsonNode(type));
}

CJsonNode* CJsonNode::AddArrayValue(const char* text, int length)
{
    return AddElement(NewString(text, length));
}

CJsonNode* CJsonNode::AddArrayValue(const char* text)
{
    return AddElement(NewString(text, text != nullptr ? zvStrLen(text) : 0));
}

CJsonNode* CJsonNode::AddArrayValue(long long value)
{
    return AddElement(NewScalar(TYPE_INTEGER, &CJsonNode::mInteger, value));
}

CJsonNode* CJsonNode::AddArrayValue(double value)
{
    return AddElement(NewScalar(TYPE_REAL, &CJsonNode::mReal, value));
}

CJsonNode* CJsonNode::AddArrayValue(bool value)
{
    return AddElement(NewScalar(TYPE_BOOL, &CJsonNode::mBool, value));
}

CJsonNode* CJsonNode::GetObjectValue(const char* name) const
{
    if (mType != TYPE_OBJECT || name == nullptr)
    {
        return nullptr;
    }
    for (const CJsonNamedNode* member : mMembers)
    {
        if (member != nullptr && zvStrCmp(member->GetName(), name) == 0)
        {
            return member->mValue;
        }
    }
    return nullptr;
}

const CVector<CJsonNamedNode*>& CJsonNode::GetObjectMembers() const
{
    static const CVector<CJsonNamedNode*> kNone;
    return mType == TYPE_OBJECT ? mMembers : kNone;
}

const CVector<CJsonNode*>& CJsonNode::GetArrayElements() const
{
    static const CVector<CJsonNode*> kNone;
    return mType == TYPE_ARRAY ? mElements : kNone;
}
} // namespace Json
