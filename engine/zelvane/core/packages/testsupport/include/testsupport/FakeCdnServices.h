#pragma once

// The fake backend's static-file list and the CDN beside it: "StaticFileManagerApi.getFiles" answers
// the list of published files ({"<name>":"v@<checksum>"} as a JSON string), and every published
// file is served on the loopback server under "/<name>".

#include "testsupport/CFakeBackend.h"
#include "testsupport/CLoopbackHttpServer.h"

#include <map>
#include <mutex>
#include <string>

namespace TestSupport
{
class CFakeCdnFiles
{
public:
    CFakeCdnFiles(CFakeBackend& backend, CLoopbackHttpServer& server);
    CFakeCdnFiles(const CFakeCdnFiles&) = delete;
    CFakeCdnFiles& operator=(const CFakeCdnFiles&) = delete;

    // Lists name with checksum and serves body for it from now on.
    void Publish(const std::string& name, const std::string& body, const std::string& checksum);
    // How often the file was fetched.
    int Downloads(const std::string& name) const;

private:
    struct SFile
    {
        std::string body;
        std::string checksum;
        int downloads = 0;
    };

    CLoopbackHttpServer& mServer;
    mutable std::mutex mMutex; // the server's threads read the files while the test publishes
    std::map<std::string, SFile> mFiles;
};
} // namespace TestSupport
