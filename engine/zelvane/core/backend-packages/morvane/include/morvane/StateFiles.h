#pragma once

// What the backend client's own state files share: bounded path and URL texts that are never cut
// (a text that does not fit is refused with a log line), and whole JSON files that are read in one
// go and replaced atomically, so that a crash at any point leaves the old or the new content.

#include "core/CString.h"
#include "morvane/CCoreUserId.h"

namespace Json
{
class CJsonNode;
class CJsonParser;
} // namespace Json

namespace Morvane
{
class IPersistenceManager;

namespace StateFiles
{
// out := the formatted text when it has at most maxLength characters. Otherwise out is emptied, a
// warning naming what is logged on the "backend" channel, and the answer is false.
bool Format(CString& out, unsigned int maxLength, const char* what, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Reads the whole file at path into parser. The root, or null when the file is missing, empty, or
// not one complete JSON document.
const Json::CJsonNode* ReadJson(const char* path, Json::CJsonParser& parser);
// The root of text (length bytes), or null as above.
const Json::CJsonNode* ParseJson(const char* text, int length, Json::CJsonParser& parser);

// Replaces the file at path with the compact encoding of root; false when it could not be
// written (the old file then stays as it was).
bool WriteJson(const char* path, const Json::CJsonNode& root);

// Keeps text, the content of the persistence manager's file name (of user) that could not be
// read, as "<name>.damaged" beside it, out of the way of the next write; logs a warning naming the
// file. False (with an error line) when the copy could not be written.
bool SetAside(const IPersistenceManager& persistence, const char* name, const CString& text, CCoreUserId user);

// Whether the file at path opens for reading.
bool FileExists(const char* path);
} // namespace StateFiles
} // namespace Morvane
