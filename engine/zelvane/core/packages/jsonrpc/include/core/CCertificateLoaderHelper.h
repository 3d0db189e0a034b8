#pragma once

#include "core/CString.h"

class IFileLocator;
class IFileSystem;

namespace Http
{
// Makes a CA bundle among the application's resources available as a native file: the
// resource's own path when the C library can open it, else a copy of its bytes in the non-synced
// home folder. The path stays empty when the resource is missing or cannot be read or copied.
class CCertificateLoaderHelper
{
public:
    CCertificateLoaderHelper(IFileSystem& fileSystem, IFileLocator& fileLocator, const char* fileName);

    const char* GetCertificatePemFileFilePath() const { return mPath.mText != nullptr ? mPath.mText : ""; }

private:
    CString mPath;
};
} // namespace Http
