#pragma once

#include "core/CString.h"
#include "core/CVector.h"

#include <cstddef>
#include <new>

namespace Json
{
class CJsonNamedNode;
class CJsonParser;
namespace JsonInternal
{
struct CTreeBuilder;
}

// One value of a JSON document: every document is held and built as a tree of these. A node owns
// its whole subtree; deleting the root frees the document.
//
// A tree read by Json::CJsonParser lives in the parser's arena (CJsonArena): its nodes, names,
// strings and lists are freed all at once with the parser, and deleting one of its nodes does
// nothing (its memory goes with the document). Values added to such a tree with the Add functions
// join the same arena.
//
// Callers read the type and the payload fields directly (check the type first), or use the
// getters, which give 0, false, null or an empty list for a node of another type.
class CJsonNode final
{
public:
    enum EType
    {
        TYPE_STRING = 0,
        TYPE_REAL = 1,
        TYPE_INTEGER = 2,
        TYPE_OBJECT = 3,
        TYPE_ARRAY = 4,
        TYPE_BOOL = 5,
        TYPE_NULL = 6
    };

    // An empty node of the type: no text, zero, false, or an empty member or element list.
    explicit CJsonNode(EType type) : mType(type)
    {
        if (type == TYPE_OBJECT)
        {
            new (&mMembers) CVector<CJsonNamedNode*>();
        }
        else if (type == TYPE_ARRAY)
        {
            new (&mElements) CVector<CJsonNode*>();
        }
        else if (type == TYPE_STRING)
        {
            mString = nullptr;
        }
        else
        {
            mInteger = 0; // clears every scalar payload
        }
    }
    ~CJsonNode();

    CJsonNode(const CJsonNode&) = delete;
    CJsonNode& operator=(const CJsonNode&) = delete;

    // Nodes made with new come from a pool of node-sized cells, which makes building and deleting
    // trees much cheaper than one heap block per value; new and delete work as for any object (a
    // node can be deleted on its own, on any thread). new gives null when memory ran out.
    static void* operator new(size_t size) noexcept;
    static void* operator new(size_t size, const std::nothrow_t&) noexcept { return operator new(size); }
    static void* operator new(size_t, void* place) noexcept { return place; }
    static void operator delete(CJsonNode* node, std::destroying_delete_t) noexcept;
    static void operator delete(void* p) noexcept; // only when a construction failed
    static void operator delete(void* p, const std::nothrow_t&) noexcept;
    static void operator delete(void*, void*) noexcept {}

    // Building an object. Each returns the new child (null only when memory ran out). The child is
    // attached under a copy of name only when this node is an object; otherwise it is returned
    // unattached and belongs to the caller.
    CJsonNode* AddObjectValue(const char* name,
                              EType type); // empty child; an object or array is ready to fill
    CJsonNode* AddObjectValue(const char* name, const char* text, int length); // string of length bytes
    CJsonNode* AddObjectValue(const char* name, const char* text);             // null text: empty string
    CJsonNode* AddObjectValue(const char* name, long long value);
    CJsonNode* AddObjectValue(const char* name, long value) { return AddObjectValue(name, (long long)value); }
    CJsonNode* AddObjectValue(const char* name, int value) { return AddObjectValue(name, (long long)value); }
    CJsonNode* AddObjectValue(const char* name, double value);
    CJsonNode* AddObjectValue(const char* name, bool value);

    // Building an array: the same, appended as an element only when this node is an array.
    CJsonNode* AddArrayValue(EType type);
    CJsonNode* AddArrayValue(const char* text, int length);
    CJsonNode* AddArrayValue(const char* text);
    CJsonNode* AddArrayValue(long long value);
    CJsonNode* AddArrayValue(long value) { return AddArrayValue((long long)value); }
    CJsonNode* AddArrayValue(int value) { return AddArrayValue((long long)value); }
    CJsonNode* AddArrayValue(double value);
    CJsonNode* AddArrayValue(bool value);

    // The value of the first member named name (exact byte comparison); null for a missing member,
    // a null name, or when this node is not an object. Members are found by a linear scan.
    CJsonNode* GetObjectValue(const char* name) const;

    EType GetType() const { return mType; }
    bool IsType(EType type) const { return mType == type; }

    // The text of a string node (null for other nodes). Parsed strings may hold zero bytes; the
    // text then appears to end at the first one.
    const char* GetString() const { return mType == TYPE_STRING ? mString : nullptr; }
    long long GetInteger() const { return mType == TYPE_INTEGER ? mInteger : 0; }
    double GetReal() const { return mType == TYPE_REAL ? mReal : 0.0; }
    bool GetBool() const { return mType == TYPE_BOOL && mBool; }

    // Members of an object in order of addition, elements of an array in order; empty for a node of
    // another type.
    const CVector<CJsonNamedNode*>& GetObjectMembers() const;
    const CVector<CJsonNode*>& GetArrayElements() const;

    EType mType;

private:
    friend class CJsonParser;
    friend struct JsonInternal::CTreeBuilder;
    bool mInArena = false; // carved from a document's arena, which frees it

public:
    union
    {
        char* mString;                     // TYPE_STRING: owned (array new), may be null
        double mReal;                      // TYPE_REAL
        long long mInteger;                // TYPE_INTEGER
        bool mBool;                        // TYPE_BOOL
        CVector<CJsonNamedNode*> mMembers; // TYPE_OBJECT: owned members
        CVector<CJsonNode*> mElements;     // TYPE_ARRAY: owned elements (null entries allowed)
    };

private:
    CJsonNode* NewChild(EType type, bool attached);
    CJsonNode* NewString(const char* text, int length, bool attached);
    template <typename T> CJsonNode* NewScalar(EType type, T CJsonNode::*field, T value, bool attached);
    CJsonNode* AddMember(const char* name, CJsonNode* child);
    CJsonNode* AddElement(CJsonNode* child);
};

// A member of an object: its name and its value (owned).
class CJsonNamedNode final
{
public:
    CJsonNamedNode(const char* name, CJsonNode* value) : mName(name), mValue(value) {}
    CJsonNamedNode(const char* name, int length, CJsonNode* value) : mName(name, length), mValue(value) {}
    CJsonNamedNode(CString&& name, CJsonNode* value) : mName(static_cast<CString&&>(name)), mValue(value) {}
    ~CJsonNamedNode() { delete mValue; }


    CJsonNamedNode(const CJsonNamedNode&) = delete;
    CJsonNamedNode& operator=(const CJsonNamedNode&) = delete;

    // Pooled like CJsonNode.
    static void* operator new(size_t size) noexcept;
    static void* operator new(size_t size, const std::nothrow_t&) noexcept { return operator new(size); }
    static void* operator new(size_t, void* place) noexcept { return place; }
    static void operator delete(CJsonNamedNode* member, std::destroying_delete_t) noexcept;
    static void operator delete(void* p) noexcept; // only when a construction failed
    static void operator delete(void* p, const std::nothrow_t&) noexcept;
    static void operator delete(void*, void*) noexcept {}

    // The name; never null for members made by the parser or the Add functions.
    const char* GetName() const { return mName.mText != nullptr ? mName.mText : ""; }
    CJsonNode* GetValue() const { return mValue; }

    CString mName;
    CJsonNode* mValue;

private:
    friend class CJsonNode;
    friend struct JsonInternal::CTreeBuilder;
    // A member carved from a document's arena, named by bytes in the same arena.
    CJsonNamedNode(char* arenaName, CJsonNode* value) : mValue(value), mInArena(true) { mName.mText = arenaName; }

    bool mInArena = false; // as for CJsonNode; the name's bytes are in the arena too
};
} // namespace Json
