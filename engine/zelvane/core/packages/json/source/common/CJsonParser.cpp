#include "core/CJsonParser.h"

#include "core/ZvStdLib.h"

#include <new>
#include <utility>

namespace Json
{
CJsonParser::~CJsonParser()
{
    SettleAll();
    delete mRoot;
}

CJsonNode* CJsonParser::GetRoot() const
{
    if (mHeld.GetSize() > 0)
    {
        SettleAll();
    }
    return mOk ? mRoot : nullptr;
}

bool CJsonParser::Settle(CJsonNode* container, int first) const
{
    int count = mHeld.GetSize() - first;
    if (count <= 0)
    {
        return true;
    }
    void* const* held = mHeld.GetData() + first;
    bool ok;
    if (container->mType == CJsonNode::TYPE_ARRAY)
    {
        CVector<CJsonNode*>& elements = container->mElements;
        ok = elements.Reserve(elements.GetSize() + count);
        for (int i = 0; i < count; ++i)
        {
            auto* child = static_cast<CJsonNode*>(held[i]);
            if (!ok || elements.PushBack(child) < 0)
            {
                ok = false;
                delete child;
            }
        }
    }
    else
    {
        CVector<CJsonNamedNode*>& members = container->mMembers;
        ok = members.Reserve(members.GetSize() + count);
        for (int i = 0; i < count; ++i)
        {
            auto* child = static_cast<CJsonNamedNode*>(held[i]);
            if (!ok || members.PushBack(child) < 0)
            {
                ok = false;
                delete child;
            }
        }
    }
    mHeld.Resize(first);
    return ok;
}

void CJsonParser::SettleAll() const
{
    // Innermost first: each container's children are the tail of the held list. (After memory ran
    // out the innermost container may have no index; it then holds no children.)
    int levels = mContainers.GetSize() < mFirstHeld.GetSize() ? mContainers.GetSize() : mFirstHeld.GetSize();
    for (int level = levels - 1; level >= 0; --level)
    {
        if (!Settle(mContainers[level], mFirstHeld[level]))
        {
            Fail();
        }
        mFirstHeld[level] = 0;
    }
}

void CJsonParser::Parse(const SJsonValue& value)
{
    if (!mOk)
    {
        return;
    }
    const ZV_JSON_value* v = value.mValue;
    CJsonNode* node = nullptr;
    switch (value.mType)
    {
    case ZV_JSON_T_KEY:
        if (v == nullptr)
        {
            Fail();
            return;
        }
        mPendingName.Set(v->vu.str.value, static_cast<int>(v->vu.str.length));
        mHasPendingName = mPendingName.mText != nullptr;
        if (!mHasPendingName)
        {
            Fail();
        }
        return; // the name waits for its value

    case ZV_JSON_T_ARRAY_BEGIN:
    case ZV_JSON_T_OBJECT_BEGIN:
    {
        bool object = value.mType == ZV_JSON_T_OBJECT_BEGIN;
        node = new (std::nothrow) CJsonNode(object ? CJsonNode::TYPE_OBJECT : CJsonNode::TYPE_ARRAY);
        Attach(node);
        if (mOk && (mContainers.PushBack(node) < 0 || mKinds.PushBack(object ? TYPE_OBJECT : TYPE_ARRAY) < 0 ||
                    mFirstHeld.PushBack(mHeld.GetSize()) < 0))
        {
            Fail();
        }
        break;
    }

    case ZV_JSON_T_ARRAY_END:
    case ZV_JSON_T_OBJECT_END:
    {
        EType kind = value.mType == ZV_JSON_T_OBJECT_END ? TYPE_OBJECT : TYPE_ARRAY;
        if (mKinds.GetSize() > 0 && mKinds.Back() == kind && mContainers.GetSize() == mKinds.GetSize() &&
            mFirstHeld.GetSize() == mKinds.GetSize())
        {
            if (!Settle(mContainers.Back(), mFirstHeld.Back()))
            {
                Fail();
            }
            mKinds.PopBack();
            mContainers.PopBack();
            mFirstHeld.PopBack();
        }
        else
        {
            Fail();
        }
        break;
    }

    case ZV_JSON_T_INTEGER:
        if (v != nullptr && (node = new (std::nothrow) CJsonNode(CJsonNode::TYPE_INTEGER)) != nullptr)
        {
            node->mInteger = v->vu.integer_value;
        }
        Attach(node);
        break;

    case ZV_JSON_T_FLOAT:
        if (v != nullptr && (node = new (std::nothrow) CJsonNode(CJsonNode::TYPE_REAL)) != nullptr)
        {
            node->mReal = v->vu.float_value;
        }
        Attach(node);
        break;

    case ZV_JSON_T_NULL:
        Attach(new (std::nothrow) CJsonNode(CJsonNode::TYPE_NULL));
        break;

    case ZV_JSON_T_TRUE:
    case ZV_JSON_T_FALSE:
        if ((node = new (std::nothrow) CJsonNode(CJsonNode::TYPE_BOOL)) != nullptr)
        {
            node->mBool = value.mType == ZV_JSON_T_TRUE;
        }
        Attach(node);
        break;

    case ZV_JSON_T_STRING:
        if (v != nullptr && (node = new (std::nothrow) CJsonNode(CJsonNode::TYPE_STRING)) != nullptr)
        {
            unsigned long length = v->vu.str.length;
            node->mString = new (std::nothrow) char[length + 1];
            if (node->mString == nullptr)
            {
                delete node;
                node = nullptr;
            }
            else
            {
                zvMemCpy(node->mString, v->vu.str.value, length);
                node->mString[length] = 0;
            }
        }
        Attach(node);
        break;

    default:
        Fail();
        break;
    }
    mHasPendingName = false;
}

void CJsonParser::Attach(CJsonNode* node)
{
    if (node == nullptr)
    {
        Fail(); // memory ran out or the event carried no value
        return;
    }
    if (mContainers.GetSize() == 0)
    {
        // Only one container can be the top node.
        bool container = node->mType == CJsonNode::TYPE_OBJECT || node->mType == CJsonNode::TYPE_ARRAY;
        if (mRoot == nullptr && container)
        {
            mRoot = node;
            return;
        }
        delete node;
        Fail();
        return;
    }
    CJsonNode* parent = mContainers.Back();
    if (parent->mType == CJsonNode::TYPE_ARRAY)
    {
        if (mHeld.PushBack(node) < 0)
        {
            delete node;
            Fail();
        }
        return;
    }
    CJsonNamedNode* member = mHasPendingName ? new (std::nothrow)
                                                   CJsonNamedNode(std::move(mPendingName), node)
                                             : new (std::nothrow) CJsonNamedNode("", node);
    if (member == nullptr)
    {
        delete node;
        Fail();
        return;
    }
    if (mHeld.PushBack(member) < 0)
    {
        delete member;
        Fail();
    }
}
} // namespace Json
