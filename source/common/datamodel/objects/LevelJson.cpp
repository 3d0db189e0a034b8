/*
 * Reads typed values out of parsed JSON nodes and reports what is wrong with them, naming the
 * document and the path of the bad value. A scoped document installs a name and a failure counter,
 * and scoped keys extend one shared path buffer as the caller descends. The getters leave the
 * caller's value alone when a member is absent, while the Read variants turn that absence into a
 * failure. Scopes must end in reverse order of their creation, because each puts back the state it
 * found. That state is plain globals without locking, so loading belongs on one thread at a time.
 */
#include "datamodel/objects/LevelJson.h"

#include "core/CJsonNode.h"
#include "core/Log.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace Game::DataModel::LevelJson
{
namespace
{
constexpr int kPathCapacity = 256;

const char* gDocument = "level text";
int* gFailures = nullptr;
char gPath[kPathCapacity] = {};
int gPathLength = 0;

// Text that does not fit is cut, so the path holds at most 255 characters and its terminator. Once
// it is full, further keys add nothing.
void Append(const char* text)
{
    const int room = kPathCapacity - 1 - gPathLength;
    const int length = static_cast<int>(std::strlen(text));
    const int copied = length < room ? length : room;
    std::memcpy(gPath + gPathLength, text, static_cast<size_t>(copied));
    gPathLength += copied;
    gPath[gPathLength] = 0;
}
} // namespace

ScopedDocument::ScopedDocument(const char* name) : mPreviousName(gDocument), mPreviousFailures(gFailures)
{
    // The pointer is kept, not the text, so the name must outlive this scope.
    gDocument = name != nullptr ? name : "level text";
    gFailures = &mFailures;
    gPathLength = 0;
    gPath[0] = 0;
}

ScopedDocument::~ScopedDocument()
{
    gDocument = mPreviousName;
    gFailures = mPreviousFailures;
}

ScopedKey::ScopedKey(const char* key) : mPreviousLength(gPathLength)
{
    // The separator goes in only after an existing parent: "params" inside "[3]" gives
    // "[3].params", while a first key stands alone.
    if (gPathLength > 0)
    {
        Append(".");
    }
    Append(key != nullptr ? key : "?");
}

ScopedKey::ScopedKey(int index) : mPreviousLength(gPathLength)
{
    char text[16];
    std::snprintf(text, sizeof(text), "[%d]", index);
    Append(text);
}

ScopedKey::~ScopedKey()
{
    // Going back to the saved length also works for a key that Append cut short, since the length
    // before it was recorded.
    gPathLength = mPreviousLength;
    gPath[gPathLength] = 0;
}

// Returns false in every case, so a caller can log and fail in one expression. Pass a null key
// when the path already ends at the bad value. Without an open document the problem is logged but
// not counted.
bool Fail(const char* key, const char* problem)
{
    if (gFailures != nullptr)
    {
        ++*gFailures;
    }
    const char* separator = gPathLength > 0 && key != nullptr ? "." : "";
    ZV_LOG_WARNING("level", "%s: %s%s%s: %s", gDocument, gPath, separator, key != nullptr ? key : "", problem);
    return false;
}

const Json::CJsonNode* Member(const Json::CJsonNode* object, const char* key)
{
    return object != nullptr && object->IsType(Json::CJsonNode::TYPE_OBJECT) ? object->GetObjectValue(key)
                                                                              : nullptr;
}

bool ToNumber(const Json::CJsonNode* node, int& value)
{
    if (node != nullptr && node->IsType(Json::CJsonNode::TYPE_INTEGER))
    {
        // Keeps the low 32 bits, so 4294967297 would become 1, whereas the real branch below
        // saturates.
        value = static_cast<int>(static_cast<unsigned int>(static_cast<unsigned long long>(node->GetInteger())));
        return true;
    }
    if (node != nullptr && node->IsType(Json::CJsonNode::TYPE_REAL))
    {
        // Through single precision, then toward zero; values beyond the int range saturate.
        const double truncated = std::trunc(static_cast<double>(static_cast<float>(node->GetReal())));
        // NaN has to be caught first: it fails both range comparisons and would reach the int
        // cast, which is undefined for it.
        if (std::isnan(truncated))
        {
            value = 0;
        }
        else if (truncated >= 2147483647.0)
        {
            value = 2147483647;
        }
        else if (truncated <= -2147483648.0)
        {
            value = -2147483647 - 1;
        }
        else
        {
            value = static_cast<int>(truncated);
        }
        return true;
    }
    value = 0;
    return false;
}

bool ToNumber(const Json::CJsonNode* node, float& value)
{
    if (node != nullptr && node->IsType(Json::CJsonNode::TYPE_INTEGER))
    {
        value = static_cast<float>(node->GetInteger());
        return true;
    }
    if (node != nullptr && node->IsType(Json::CJsonNode::TYPE_REAL))
    {
        value = static_cast<float>(node->GetReal());
        return true;
    }
    value = 0.0f;
    return false;
}

namespace
{
// The result tells presence, not validity. A member of the wrong type is reported, sets the value
// to 0 and still returns true; an absent one returns false and keeps the caller's default.
template <typename T> bool GetNumberOf(const Json::CJsonNode* object, const char* key, T& value)
{
    const Json::CJsonNode* node = Member(object, key);
    if (node == nullptr)
    {
        return false;
    }
    if (!ToNumber(node, value))
    {
        Fail(key, "not a number");
    }
    return true;
}

const Json::CJsonNode* GetContainer(const Json::CJsonNode* object, const char* key, bool required,
                                    Json::CJsonNode::EType type, const char* problem)
{
    const Json::CJsonNode* node = Member(object, key);
    if (node != nullptr && node->IsType(type))
    {
        return node;
    }
    // An absent optional container is silent, but one of the wrong type is reported even when
    // optional.
    if (required || node != nullptr)
    {
        Fail(key, node == nullptr ? "missing" : problem);
    }
    return nullptr;
}
} // namespace

bool GetNumber(const Json::CJsonNode* object, const char* key, int& value)
{
    return GetNumberOf(object, key, value);
}

bool GetNumber(const Json::CJsonNode* object, const char* key, float& value)
{
    return GetNumberOf(object, key, value);
}

bool GetFlag(const Json::CJsonNode* object, const char* key, bool& value)
{
    const Json::CJsonNode* node = Member(object, key);
    if (node == nullptr)
    {
        return false;
    }
    // Assigned before the type test, so a member of another type also replaces the caller's
    // default.
    value = node->GetBool();
    if (!node->IsType(Json::CJsonNode::TYPE_BOOL))
    {
        Fail(key, "not a boolean");
    }
    return true;
}

bool GetText(const Json::CJsonNode* object, const char* key, CString& value)
{
    const Json::CJsonNode* node = Member(object, key);
    if (node == nullptr)
    {
        return false;
    }
    value = node->GetString();
    if (!node->IsType(Json::CJsonNode::TYPE_STRING))
    {
        Fail(key, "not a string");
    }
    return true;
}

bool CheckIndex(int value, int minimum, int maximum, const char* key)
{
    // 16777215 passes whatever the range is. The value itself is never changed here; what to do
    // with a refused one is up to the caller.
    if ((value >= minimum && value <= maximum) || value == 0xFFFFFF)
    {
        return true;
    }
    char problem[96];
    std::snprintf(problem, sizeof(problem), "%d is outside %d..%d", value, minimum, maximum);
    return Fail(key, problem);
}

bool ReadNumber(const Json::CJsonNode* object, const char* key, int& value)
{
    // Fail runs only when the member is absent, so a member of the wrong type is reported once, by
    // GetNumber, and still counts as read.
    return GetNumber(object, key, value) || Fail(key, "missing");
}

bool ReadFlag(const Json::CJsonNode* object, const char* key, bool& value)
{
    return GetFlag(object, key, value) || Fail(key, "missing");
}

bool ReadText(const Json::CJsonNode* object, const char* key, CString& value)
{
    return GetText(object, key, value) || Fail(key, "missing");
}

const Json::CJsonNode* GetArray(const Json::CJsonNode* object, const char* key, bool required)
{
    return GetContainer(object, key, required, Json::CJsonNode::TYPE_ARRAY, "not an array");
}

const Json::CJsonNode* GetObject(const Json::CJsonNode* object, const char* key, bool required)
{
    return GetContainer(object, key, required, Json::CJsonNode::TYPE_OBJECT, "not an object");
}
} // namespace Game::DataModel::LevelJson
