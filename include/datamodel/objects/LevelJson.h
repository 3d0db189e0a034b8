#pragma once

#include "core/CString.h"

namespace Json
{
class CJsonNode;
}

// How the level model reads the values of a level document: a number is a JSON integer (its low 32
// bits) or a real (to single precision, truncated toward zero); a flag is a JSON boolean; a text is
// a JSON string. A key of another type reads as 0, false or no text; an absent key leaves the value
// unchanged. Every problem is logged with the document's name and the path of the key, and counted,
// so that a document with any problem fails to load.
namespace Game::DataModel::LevelJson
{
// Names the document being read (a file name, or "level text") for the log lines of the readers,
// and counts their failures; the previous name comes back when it goes. Main thread only.
class ScopedDocument
{
public:
    explicit ScopedDocument(const char* name);
    ~ScopedDocument();
    ScopedDocument(const ScopedDocument&) = delete;
    ScopedDocument& operator=(const ScopedDocument&) = delete;

    int GetFailureCount() const { return mFailures; }

private:
    const char* mPreviousName;
    int* mPreviousFailures;
    int mFailures = 0;
};

// One step of the key path: an object key, or an array index when key is null.
class ScopedKey
{
public:
    explicit ScopedKey(const char* key);
    explicit ScopedKey(int index);
    ~ScopedKey();
    ScopedKey(const ScopedKey&) = delete;
    ScopedKey& operator=(const ScopedKey&) = delete;

private:
    int mPreviousLength;
};

// Logs "<document>: <path>[.key]: <problem>" and returns false.
bool Fail(const char* key, const char* problem);

// The member of an object node, or null (for a null node, another type or an absent key).
const Json::CJsonNode* Member(const Json::CJsonNode* object, const char* key);

// A number node's value by the rule above; 0 and false for any other node.
bool ToNumber(const Json::CJsonNode* node, int& value);
bool ToNumber(const Json::CJsonNode* node, float& value);

// The readers of an optional member: true when it is present. A member of the wrong type reads
// as 0, false or no text, is logged and counts as a failure of the document.
bool GetNumber(const Json::CJsonNode* object, const char* key, int& value);
bool GetNumber(const Json::CJsonNode* object, const char* key, float& value);
bool GetFlag(const Json::CJsonNode* object, const char* key, bool& value);
bool GetText(const Json::CJsonNode* object, const char* key, CString& value);

// The readers of a required member: as above, and an absent member is logged as missing.
bool ReadNumber(const Json::CJsonNode* object, const char* key, int& value);
bool ReadFlag(const Json::CJsonNode* object, const char* key, bool& value);
bool ReadText(const Json::CJsonNode* object, const char* key, CString& value);

// A value that later serves as a table index (a colour, a power-up) must lie in
// minimum..maximum, or be the none value 0xFFFFFF; otherwise it is logged as a failure and false is
// returned.
bool CheckIndex(int value, int minimum, int maximum, const char* key);

// An array or object member; null when it is absent or of another type, which is logged as a
// failure when required is set.
const Json::CJsonNode* GetArray(const Json::CJsonNode* object, const char* key, bool required);
const Json::CJsonNode* GetObject(const Json::CJsonNode* object, const char* key, bool required);
} // namespace Game::DataModel::LevelJson
