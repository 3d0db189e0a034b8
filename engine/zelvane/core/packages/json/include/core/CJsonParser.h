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
    CJsonNode* GetRoot() const { return mOk ? mRoot : nullptr; }

private:
    void Attach(CJsonNode* node);
    void Fail() { mOk = false; }

    CJsonNode* mRoot = nullptr;
    CString mPendingName; // moved into the member that takes it
    bool mHasPendingName = false;
    CVector<CJsonNode*> mContainers; // open containers, innermost last
    CVector<EType> mKinds;           // their kinds
    bool mOk = true;
};
} // namespace Json
