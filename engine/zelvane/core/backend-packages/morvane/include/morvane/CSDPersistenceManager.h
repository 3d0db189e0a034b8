#pragma once

#include "core/CString.h"
#include "morvane/IPersistenceManager.h"

namespace Morvane
{
// State files in one folder, one per logical name and user: "<directory><name>.<id>". Text content
// is stored scrambled with the logical name; when a user's file is missing, reads fall back to a
// plain default file of the same name among the application's packed resources. With the debug flag
// every saved text also gets a plain copy "<file>.debug" beside it.
//
// Every write replaces its file atomically, so an interrupted write leaves the previous content.
// A path longer than 255 characters is refused rather than cut, so that two long names can never
// end up sharing one file.
class CSDPersistenceManager : public IPersistenceManager
{
public:
    static constexpr int kMaxPathLength = 255;

    // directory ends with a path separator (as the file system's folders do).
    CSDPersistenceManager(const char* directory, bool debugCopies);

    bool LoadText(const char* name, CString& contents, CCoreUserId id) const override;
    bool SaveText(const char* name, const char* data, unsigned int size, CCoreUserId id) const override;
    bool LoadBinary(const char* name, void* buffer, unsigned int size, CCoreUserId id) const override;
    bool SaveBinary(const char* name, void* buffer, unsigned int size, CCoreUserId id) const override;
    bool Exists(const char* name, CCoreUserId id) const override;
    // Deletes the user's file (and its debug copy when debug copies are on); true when the user's
    // file was deleted.
    bool Remove(const char* name, CCoreUserId id) const override;

    // Writes the path of the user's file for name into out (kMaxPathLength + 1 bytes); false for a
    // null name or a path that does not fit.
    bool GetFilePath(const char* name, CCoreUserId id, char (&out)[kMaxPathLength + 1]) const;

    // The stored form of text content: each byte combined by exclusive or with the logical name
    // and its terminating zero, repeated. Applying it twice gives the original bytes.
    static void Scramble(const char* name, unsigned char* bytes, unsigned int size);

    const char* GetDirectory() const { return mDirectory.GetText() != nullptr ? mDirectory.GetText() : ""; }

private:
    bool GetDebugFilePath(const char* name, CCoreUserId id, char (&out)[kMaxPathLength + 1]) const;

    CString mDirectory;
    bool mDebugCopies;
};
} // namespace Morvane
