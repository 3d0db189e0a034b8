/*
 * Builds, searches and frees the nodes of a JSON tree, which come from one of two sources. Pool
 * nodes own their children and text, and deleting one frees everything below it. Arena nodes
 * belong to their document, and deleting one does nothing. A child made for a container that can
 * hold it comes from the container's own source, so that one rule of ownership holds along the
 * branch. The add methods first create the child, then attach it, and return null when memory runs
 * out.
 */
#include "core/CJsonNode.h"

#include "JsonCellPool.h"
#include "core/CJsonArena.h"
#include "core/ZvStdLib.h"

#include <climits>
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

// Rounds a size up to the strictest basic alignment, as CCellPool demands of its cells: with an
// alignment of 16, 40 bytes become 48.
constexpr size_t PoolCell(size_t size)
{
    return (size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
}

using NodePool = PoolInternal::CCellPool<PoolCell(sizeof(CJsonNode))>;
using NamedNodePool = PoolInternal::CCellPool<PoolCell(sizeof(CJsonNamedNode))>;
constexpr int kPrefetchAhead = 4;

// Appends item to a list of an arena node, growing the list inside the arena.
template <typename T> bool AppendInArena(CJsonArena& arena, CVector<T>& list, T item)
{
    int size = list.GetSize();
    // Growth happens here, before PushBack, so that PushBack finds room and the list's storage
    // stays in the arena. Capacity goes 4, 8, 16 and so on.
    if (size == list.GetCapacity())
    {
        if (size > INT_MAX / 2)
        {
            return false;
        }
        int capacity = size < 4 ? 4 : size * 2;
        auto* data = static_cast<T*>(arena.Allocate(sizeof(T) * static_cast<size_t>(capacity)));
        if (data == nullptr)
        {
            return false;
        }
        if (size > 0)
        {
            zvMemCpy(data, list.GetData(), sizeof(T) * static_cast<size_t>(size));
        }
        // The outgrown array is not freed; its bytes stay in the arena until the document goes.
        list.UseStorage(data, capacity, size);
    }
    return list.PushBack(item) >= 0;
}
} // namespace

void* CJsonNode::operator new(size_t) noexcept
{
    return NodePool::Take();
}

// A destroying delete runs before any destructor, so it can still read mInArena and leave an arena
// node untouched. For a pool node it must call the destructor itself before giving the cell back.
void CJsonNode::operator delete(CJsonNode* node, std::destroying_delete_t) noexcept
{
    if (node->mInArena)
    {
        return; // freed with its document
    }
    node->~CJsonNode();
    NodePool::Give(node);
}

// Returns a bare cell: no destructor runs here.
void CJsonNode::operator delete(void* p) noexcept
{
    NodePool::Give(p);
}

void CJsonNode::operator delete(void* p, const std::nothrow_t&) noexcept
{
    NodePool::Give(p);
}

void* CJsonNamedNode::operator new(size_t) noexcept
{
    return NamedNodePool::Take();
}

void CJsonNamedNode::operator delete(CJsonNamedNode* member, std::destroying_delete_t) noexcept
{
    if (member->mInArena)
    {
        return;
    }
    member->~CJsonNamedNode();
    NamedNodePool::Give(member);
}

void CJsonNamedNode::operator delete(void* p) noexcept
{
    NamedNodePool::Give(p);
}

void CJsonNamedNode::operator delete(void* p, const std::nothrow_t&) noexcept
{
    NamedNodePool::Give(p);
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
            // Looks only half as far ahead, because reading mValue needs the member itself, which
            // was requested two turns earlier: member 4 is fetched at i = 0, its value at i = 2.
            if (i + kPrefetchAhead / 2 < count && members[i + kPrefetchAhead / 2] != nullptr)
            {
                __builtin_prefetch(members[i + kPrefetchAhead / 2]->mValue);
            }
            delete members[i];
        }
        // Which list is alive depends on mType, so it is destroyed by hand, after the children it
        // points to.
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
        // Matches the array new in CopyText; text copied into an arena must never get here.
        delete[] mString;
        break;
    default:
        break;
    }
}

// A child that will be attached to an arena node joins the arena; any other child is the
// caller's, from the pool.
CJsonNode* CJsonNode::NewChild(EType type, bool attached)
{
    if (attached && mInArena)
    {
        void* place = CJsonArena::Of(this)->Allocate(sizeof(CJsonNode));
        if (place == nullptr)
        {
            return nullptr;
        }
        auto* node = new (place) CJsonNode(type);
        node->mInArena = true;
        return node;
    }
    return new (std::nothrow) CJsonNode(type);
}

CJsonNode* CJsonNode::NewString(const char* text, int length, bool attached)
{
    CJsonNode* node = NewChild(TYPE_STRING, attached);
    if (node == nullptr)
    {
        return nullptr;
    }
    if (text == nullptr || length < 0)
    {
        text = "";
        length = 0;
    }
    // The new node's flag decides, not this node's: an unattached child of an arena node is a pool
    // node, and its destructor will delete[] the text.
    node->mString = node->mInArena ? CJsonArena::Of(this)->Copy(text, static_cast<size_t>(length))
                                   : CopyText(text, length);
    if (node->mString == nullptr)
    {
        delete node;
        return nullptr;
    }
    return node;
}

// Type and field must agree, since the type later decides which field is read.
template <typename T> CJsonNode* CJsonNode::NewScalar(EType type, T CJsonNode::*field, T value, bool attached)
{
    CJsonNode* node = NewChild(type, attached);
    if (node != nullptr)
    {
        node->*field = value;
    }
    return node;
}

// Takes over child and returns it, or null when memory ran out. If this node is not an object,
// child comes back unattached and remains the caller's to delete.
CJsonNode* CJsonNode::AddMember(const char* name, CJsonNode* child)
{
    if (child == nullptr || mType != TYPE_OBJECT)
    {
        return child;
    }
    if (name == nullptr)
    {
        name = "";
    }
    if (mInArena)
    {
        CJsonArena& arena = *CJsonArena::Of(this);
        void* place = arena.Allocate(sizeof(CJsonNamedNode));
        char* copy = arena.Copy(name, zvStrLen(name));
        if (place == nullptr || copy == nullptr)
        {
            // Whatever was allocated here simply stays in the arena until the document is freed.
            return nullptr; // child is in the arena too
        }
        auto* member = new (place) CJsonNamedNode(copy, child);
        return AppendInArena(arena, mMembers, member) ? child : nullptr;
    }
    auto* member = new (std::nothrow) CJsonNamedNode(name, child);
    if (member == nullptr || member->mName.mText == nullptr || mMembers.PushBack(member) < 0)
    {
        delete member; // also deletes child
        // Without a member nothing owns child yet, so it is deleted separately.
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
    if (mInArena)
    {
        return AppendInArena(*CJsonArena::Of(this), mElements, child) ? child : nullptr;
    }
    if (mElements.PushBack(child) < 0)
    {
        delete child;
        return nullptr;
    }
    return child;
}

// The type test tells NewChild whether the child will really be attached. On an arena array, for
// example, it is false, so the child comes from the pool and AddMember returns it for the caller
// to own.
CJsonNode* CJsonNode::AddObjectValue(const char* name, EType type)
{
    return AddMember(name, NewChild(type, mType == TYPE_OBJECT));
}

CJsonNode* CJsonNode::AddObjectValue(const char* name, const char* text, int length)
{
    return AddMember(name, NewString(text, length, mType == TYPE_OBJECT));
}

CJsonNode* CJsonNode::AddObjectValue(const char* name, const char* text)
{
    // A null text is stored as an empty string, and its length is not measured.
    return AddMember(name, NewString(text, text != nullptr ? zvStrLen(text) : 0, mType == TYPE_OBJECT));
}

CJsonNode* CJsonNode::AddObjectValue(const char* name, long long value)
{
    return AddMember(name, NewScalar(TYPE_INTEGER, &CJsonNode::mInteger, value, mType == TYPE_OBJECT));
}

CJsonNode* CJsonNode::AddObjectValue(const char* name, double value)
{
    return AddMember(name, NewScalar(TYPE_REAL, &CJsonNode::mReal, value, mType == TYPE_OBJECT));
}

CJsonNode* CJsonNode::AddObjectValue(const char* name, bool value)
{
    return AddMember(name, NewScalar(TYPE_BOOL, &CJsonNode::mBool, value, mType == TYPE_OBJECT));
}

// Follows the same ownership rule as the object form, with TYPE_ARRAY as the type that accepts the
// child.
CJsonNode* CJsonNode::AddArrayValue(EType type)
{
    return AddElement(NewChild(type, mType == TYPE_ARRAY));
}

CJsonNode* CJsonNode::AddArrayValue(const char* text, int length)
{
    return AddElement(NewString(text, length, mType == TYPE_ARRAY));
}

CJsonNode* CJsonNode::AddArrayValue(const char* text)
{
    return AddElement(NewString(text, text != nullptr ? zvStrLen(text) : 0, mType == TYPE_ARRAY));
}

CJsonNode* CJsonNode::AddArrayValue(long long value)
{
    return AddElement(NewScalar(TYPE_INTEGER, &CJsonNode::mInteger, value, mType == TYPE_ARRAY));
}

CJsonNode* CJsonNode::AddArrayValue(double value)
{
    return AddElement(NewScalar(TYPE_REAL, &CJsonNode::mReal, value, mType == TYPE_ARRAY));
}

CJsonNode* CJsonNode::AddArrayValue(bool value)
{
    return AddElement(NewScalar(TYPE_BOOL, &CJsonNode::mBool, value, mType == TYPE_ARRAY));
}

// Searches from the front, comparing names exactly, so the first of several equal names wins:
// {"a":1,"a":2} gives the node holding 1. The cost grows with the number of members.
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
    // One shared empty list, so that a node of another type still yields a valid reference and
    // callers can loop without checking the type.
    static const CVector<CJsonNamedNode*> kNone;
    return mType == TYPE_OBJECT ? mMembers : kNone;
}

const CVector<CJsonNode*>& CJsonNode::GetArrayElements() const
{
    static const CVector<CJsonNode*> kNone;
    return mType == TYPE_ARRAY ? mElements : kNone;
}
} // namespace Json
