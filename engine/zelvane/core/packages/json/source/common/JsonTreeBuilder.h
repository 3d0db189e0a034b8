/*
 * Builds a JSON tree from tokenizer events without recursion. Finished and open nodes wait on one
 * flat stack, mHeld, while mOpen records for each open container where its children start there. A
 * begin event attaches the container to its parent and opens it; the matching end event moves its
 * children off the stack into an arena list of exact size. mInnermostKind mirrors the kind of the
 * top mOpen entry and is -1 once the last one closes. A failure clears mOk, and later events are
 * then ignored.
 */
#pragma once

#include "core/CJsonParser.h"
#include "core/JsonTokenizer.h"
#include "core/ZvStdLib.h"

#include <new>

namespace Json
{
namespace JsonInternal
{
// The tokenizer callback that builds into the CJsonParser given as its context. The tokenizer
// recognises it and runs the builder inline instead of calling it.
int BuildTreeEvent(void* ctx, int type, const ZV_JSON_value* value);

// Turns tokenizer events into the parser's tree, every part carved from the parser's arena.
struct CTreeBuilder
{
    static void Fail(const CJsonParser& b) { b.mOk = false; }

    [[gnu::always_inline]] static CJsonNode* NewNode(CJsonParser& b, CJsonNode::EType type)
    {
        void* place = b.mArena.Allocate(sizeof(CJsonNode));
        if (place == nullptr)
        {
            return nullptr;
        }
        auto* node = new (place) CJsonNode(type);
        node->mInArena = true;
        return node;
    }

    // Takes the result of NewNode unchecked, so a null node is how callers report a failed
    // allocation. With no container open the node can become the root; otherwise it is pushed on
    // mHeld, wrapped in a named node first when the parent is an object.
    [[gnu::always_inline]] static void Attach(CJsonParser& b, CJsonNode* node)
    {
        if (node == nullptr)
        {
            Fail(b); // memory ran out
            return;
        }
        const int kind = b.mInnermostKind;
        if (kind < 0)
        {
            // Only one container can be the top node.
            bool container = node->mType == CJsonNode::TYPE_OBJECT || node->mType == CJsonNode::TYPE_ARRAY;
            if (b.mRoot == nullptr && container)
            {
                b.mRoot = node;
            }
            else
            {
                // Reached by a scalar at the top, or by a second top container after the first has
                // closed, as the events of 42 or {}{} would do.
                Fail(b);
            }
            return;
        }
        void* held = node;
        if (kind == CJsonNode::TYPE_OBJECT)
        {
            // A member that arrives without a key gets this shared empty name, so its name pointer
            // is not null.
            static char kNoName[1] = {0};
            void* place = b.mArena.Allocate(sizeof(CJsonNamedNode));
            if (place == nullptr)
            {
                Fail(b);
                return;
            }
            held = new (place) CJsonNamedNode(b.mHasPendingName ? b.mPendingName : kNoName, node);
        }
        if (b.mHeld.PushBack(held) < 0)
        {
            Fail(b);
        }
    }

    // Moves the held children from index first on into container's list, made at its final size
    // in the arena (false when memory ran out).
    static bool Settle(const CJsonParser& b, CJsonNode* container, int first)
    {
        // With {"a":[1,2]} the member a is held at index 0 and the array opens with first = 1. The
        // numbers land at indexes 1 and 2, so at the closing bracket count is 3 - 1 = 2, and the
        // stack then shrinks back to one entry.
        int count = b.mHeld.GetSize() - first;
        if (count <= 0)
        {
            return true;
        }
        auto& arena = const_cast<CJsonArena&>(b.mArena);
        bool ok = container->mType == CJsonNode::TYPE_ARRAY
                      ? SettleList(arena, container->mElements, b.mHeld.GetData() + first, count)
                      : SettleList(arena, container->mMembers, b.mHeld.GetData() + first, count);
        b.mHeld.Resize(first);
        return ok;
    }

    // T must agree with what Attach pushed for this container, plain nodes for an array and named
    // nodes for an object, since the untyped pointers are cast back without a test.
    template <typename T>
    static bool SettleList(CJsonArena& arena, CVector<T*>& list, void* const* held, int count)
    {
        int existing = list.GetSize();
        int total = existing + count;
        auto* data = static_cast<T**>(arena.Allocate(sizeof(T*) * static_cast<size_t>(total)));
        if (data == nullptr)
        {
            return false;
        }
        for (int i = 0; i < existing; ++i)
        {
            data[i] = list[i];
        }
        // The held entries are the children's pointers themselves; most lists are short, and a
        // plain loop copies those faster than a call.
        if (count <= 8)
        {
            for (int i = 0; i < count; ++i)
            {
                data[existing + i] = static_cast<T*>(held[i]);
            }
        }
        else
        {
            zvMemCpy(data + existing, held, sizeof(T*) * static_cast<size_t>(count));
        }
        list.UseStorage(data, total, total);
        return true;
    }

    [[gnu::always_inline]] static void Event(CJsonParser& b, int type, const ZV_JSON_value* v)
    {
        if (!b.mOk)
        {
            return;
        }
        CJsonNode* node;
        switch (type)
        {
        case ZV_JSON_T_KEY:
            if (v == nullptr || (b.mPendingName = b.mArena.Copy(v->vu.str.value, v->vu.str.length)) == nullptr)
            {
                Fail(b);
                return;
            }
            b.mHasPendingName = true;
            return; // the name waits for its value

        case ZV_JSON_T_ARRAY_BEGIN:
        case ZV_JSON_T_OBJECT_BEGIN:
            node = NewNode(b, type == ZV_JSON_T_OBJECT_BEGIN ? CJsonNode::TYPE_OBJECT : CJsonNode::TYPE_ARRAY);
            Attach(b, node);
            if (b.mOk)
            {
                // Recorded after Attach, so firstHeld lies just past the container's own entry,
                // and closing the container leaves that entry for its parent.
                if (b.mOpen.PushBack(CJsonParser::SOpen{node, b.mHeld.GetSize(), node->mType}) < 0)
                {
                    Fail(b);
                }
                b.mInnermostKind = node->mType;
            }
            break;

        case ZV_JSON_T_ARRAY_END:
        case ZV_JSON_T_OBJECT_END:
        {
            CJsonNode::EType kind = type == ZV_JSON_T_OBJECT_END ? CJsonNode::TYPE_OBJECT : CJsonNode::TYPE_ARRAY;
            int open = b.mOpen.GetSize();
            // The kind must match too, so a ] that meets an open { fails instead of settling
            // members as elements.
            if (open > 0 && b.mInnermostKind == kind)
            {
                if (!Settle(b, b.mOpen[open - 1].node, b.mOpen[open - 1].firstHeld))
                {
                    Fail(b);
                }
                b.mOpen.PopBack();
                // open is the size before the pop, so the new top is at open - 2: with two
                // containers open, index 0 gives the kind.
                b.mInnermostKind = open > 1 ? b.mOpen[open - 2].kind : -1;
            }
            else
            {
                Fail(b);
            }
            break;
        }

        case ZV_JSON_T_INTEGER:
            if (v == nullptr)
            {
                Fail(b);
                return;
            }
            if ((node = NewNode(b, CJsonNode::TYPE_INTEGER)) != nullptr)
            {
                node->mInteger = v->vu.integer_value;
            }
            Attach(b, node);
            break;

        case ZV_JSON_T_FLOAT:
            if (v == nullptr)
            {
                Fail(b);
                return;
            }
            if ((node = NewNode(b, CJsonNode::TYPE_REAL)) != nullptr)
            {
                node->mReal = v->vu.float_value;
            }
            Attach(b, node);
            break;

        case ZV_JSON_T_NULL:
            Attach(b, NewNode(b, CJsonNode::TYPE_NULL));
            break;

        case ZV_JSON_T_TRUE:
        case ZV_JSON_T_FALSE:
            if ((node = NewNode(b, CJsonNode::TYPE_BOOL)) != nullptr)
            {
                node->mBool = type == ZV_JSON_T_TRUE;
            }
            Attach(b, node);
            break;

        case ZV_JSON_T_STRING:
            if (v == nullptr)
            {
                Fail(b);
                return;
            }
            if ((node = NewNode(b, CJsonNode::TYPE_STRING)) != nullptr &&
                (node->mString = b.mArena.Copy(v->vu.str.value, v->vu.str.length)) == nullptr)
            {
                // A failed text copy becomes a null node, so Attach reports it like a failed node
                // allocation.
                node = nullptr;
            }
            Attach(b, node);
            break;

        default:
            Fail(b);
            break;
        }
        // Clearing the name after a begin event as well keeps the a of {"a":{...}} from passing to
        // what is inside. The key case returns before this line.
        b.mHasPendingName = false;
    }
};
} // namespace JsonInternal
} // namespace Json
