#pragma once

#include "core/CJsonArena.h"
#include "core/CJsonNode.h"
#include "core/CVector.h"
#include "core/IJsonParser.h"

namespace Json
{
// Builds a Json::CJsonNode tree from the reader's events and owns it. The tree grows as events
// arrive, so a document that breaks off leaves the part built before the break. One parser
// builds one document; the tree lives in the parser's arena and is freed with the parser.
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
    ~CJsonParser() override; // frees the tree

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
    friend struct JsonInternal::CTreeBuilder;

    // An open container, the index in mHeld of its first held child and its type (kept here so that
    // closing a container does not have to read its parent node back from the tree).
    struct SOpen
    {
        CJsonNode* node;
        int firstHeld;
        int kind;
    };

    // Puts every held child into its open container.
    void SettleAll() const;

    CJsonArena mArena; // the whole tree: nodes, members, lists and string bytes
    CJsonNode* mRoot = nullptr;
    char* mPendingName = nullptr; // in the arena; taken by the next member
    bool mHasPendingName = false;
    mutable CVector<SOpen> mOpen; // innermost last
    int mInnermostKind = -1;      // the innermost open container's type, -1 when none is open
    // The children of the open containers are held here (elements as CJsonNode*, members as
    // CJsonNamedNode*) and moved into their container's list when it closes, so every list is
    // made once at its final size. Whoever looks at the tree first settles them (GetRoot), so the
    // tree always looks as if each child had been added as it arrived.
    mutable CVector<void*> mHeld;
    mutable bool mOk = true;
};
} // namespace Json
