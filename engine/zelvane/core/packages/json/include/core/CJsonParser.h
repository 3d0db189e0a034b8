#pragma once

#include "core/CJsonNode.h"
#include "core/CVector.h"
#include "core/IJsonParser.h"

namespace Json
{
// Builds a Json::CJsonNode tree from the reader's events and owns it. The tree grows as events
// arrive, so a document that breaks off leaves the part built before the break. One parser
// builds one document.
class CJsonParser : public IJsonParser
{
public:
    // Kinds of open containers.
    enum EType
    {
        TYPE_ARRAY = 0,
        TYPE_OBJECT = 1
    };

    CJsonParser() = default;
    ~CJsonParser() override; // deletes the tree

    CJsonParser(const CJsonParser&) = delete;
    CJsonParser& operator=(const CJsonParser&) = delete;

    void Parse(const SJsonValue& value) override;

    // False once an event did not fit the tree (a closing bracket of the wrong kind, a second
    // top-level value, memory running out); every later event is then ignored.
    bool IsValid() const { return mOk; }

    // The top node built so far: null when nothing was built or the parser is no longer valid.
    // It stays owned by the parser.
    CJsonNode* GetRoot() const;

private:
    void Attach(CJsonNode* node);
    void Fail() const { mOk = false; }
    // Moves the held children from index first on into container (false when memory ran out; the
    // children are then deleted).
    bool Settle(CJsonNode* container, int first) const;
    // Puts every held child into its open container.
    void SettleAll() const;

    CJsonNode* mRoot = nullptr;
    CString mPendingName; // moved into the member that takes it
    bool mHasPendingName = false;
    CVector<CJsonNode*> mContainers; // open containers, innermost last
    CVector<EType> mKinds;           // their kinds
    // The children of the open containers are held here (elements as CJsonNode*, members as
    // CJsonNamedNode*) and moved into their container's vector when it closes, so every vector is
    // made once at its final size. Whoever looks at the tree first settles them (GetRoot), so the
    // tree always looks as if each child had been added as it arrived.
    mutable CVector<void*> mHeld;
    mutable CVector<int> mFirstHeld; // for each open container, the index of its first held child
    mutable bool mOk = true;
};
} // namespace Json
