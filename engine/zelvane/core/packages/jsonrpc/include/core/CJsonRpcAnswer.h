#pragma once

#include "core/CJsonParser.h"
#include "core/HttpResponse.h"
#include "core/JsonRpc.h"

#include <vector>

namespace JsonRpc
{
// The answer to one bundle: the HTTP response read as a JSON array whose element i answers the
// bundle's message i. The elements' "id" members never route an answer; one that differs from its
// message's id is logged.
class CJsonRpcAnswer
{
public:
    // The JSON-RPC ids of the bundle's messages in the order sent (only for the log); an id below 0
    // marks a message whose body had no integer "id".
    CJsonRpcAnswer(const Http::CResponse& response, const std::vector<long long>& ids);
    CJsonRpcAnswer(const CJsonRpcAnswer&) = delete;
    CJsonRpcAnswer& operator=(const CJsonRpcAnswer&) = delete;

    // False when the transfer failed or timed out, the content type is not JSON, or the body is
    // empty, does not parse or is no array: then no message has an element.
    bool IsReadable() const { return mReadable; }
    bool IsTimedOut() const { return mTimedOut; }
    // The element answering message i; null when the answer has none for it.
    const Json::CJsonNode* GetElement(int i) const;

    // The response a message's listener receives for its element (status, code and message as the
    // element says), for the elements the answer lacks, or for an unreadable answer.
    static CResponse Judge(const Json::CJsonNode* element, bool readable, bool timedOut);

private:
    Json::CJsonParser mParser;
    std::vector<const Json::CJsonNode*> mElements;
    bool mReadable = false;
    bool mTimedOut = false;
};
} // namespace JsonRpc
