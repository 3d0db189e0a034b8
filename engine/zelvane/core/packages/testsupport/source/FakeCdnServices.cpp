/*
 * Serves published files over a loopback HTTP server and lists them through an RPC on the fake
 * backend. Publish fills a map that the listing handler, the file routes and Downloads share under
 * one mutex. The constructor and Publish register lambdas that point to this object, so it must
 * outlive their use.
 */
#include "testsupport/FakeCdnServices.h"

namespace TestSupport
{
namespace
{
void AppendQuoted(std::string& out, const std::string& text)
{
    out += '"';
    for (char c : text)
    {
        if (c == '"' || c == '\\')
        {
            out += '\\';
        }
        out += c;
    }
    out += '"';
}
} // namespace

CFakeCdnFiles::CFakeCdnFiles(CFakeBackend& backend, CLoopbackHttpServer& server) : mServer(server)
{
    backend.Handle("StaticFileManagerApi.getFiles",
                   [this](const SRpcCall&, const Json::CJsonNode&)
                   {
                       std::lock_guard<std::mutex> lock(mMutex);
                       // Builds an object that maps each file name to its checksum with "v@" in
                       // front.
                       std::string list = "{";
                       for (const auto& [name, file] : mFiles)
                       {
                           if (list.size() > 1)
                           {
                               list += ',';
                           }
                           AppendQuoted(list, name);
                           list += ':';
                           AppendQuoted(list, "v@" + file.checksum);
                       }
                       list += '}';
                       // The object is quoted a second time, so the result is a JSON string that
                       // contains JSON. A client has to decode twice.
                       std::string result;
                       AppendQuoted(result, list);
                       return SRpcAnswer::Result(result);
                   });
}

void CFakeCdnFiles::Publish(const std::string& name, const std::string& body, const std::string& checksum)
{
    {
        // The inner block releases the lock before Route is called, so the server is never entered
        // from here with mMutex held; the route handler takes the same mutex.
        std::lock_guard<std::mutex> lock(mMutex);
        // Publishing a name again replaces body and checksum but carries the download count over.
        mFiles[name] = SFile{body, checksum, mFiles[name].downloads};
    }
    mServer.Route("/" + name,
                  [this, name](const SRecordedRequest&)
                  {
                      std::lock_guard<std::mutex> lock(mMutex);
                      // Looks the file up on each request, so the route serves the body published
                      // last.
                      SFile& file = mFiles[name];
                      ++file.downloads;
                      SReply reply;
                      reply.contentType = "application/octet-stream";
                      reply.body = file.body;
                      return reply;
                  });
}

int CFakeCdnFiles::Downloads(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    const auto it = mFiles.find(name);
    return it != mFiles.end() ? it->second.downloads : 0;
}
} // namespace TestSupport
