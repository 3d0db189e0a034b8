/*
 * Serves a few fixed answers over loopback so that load tests need no network. The constructor
 * binds and starts a thread that handles one connection at a time, and the destructor stops and
 * joins it. The test thread and the server thread share the stop flag and the request counter,
 * both atomic.
 */
#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// A tiny HTTP/1.0 server on 127.0.0.1 for the page-load tests, on its own thread:
// "/ok" answers 200 with a small page, "/missing" 404, "/redirect" 302 to "/ok" on "localhost"
// (another host name for the same server); anything else 404.
class CTestHttpServer
{
public:
    // Port 0 lets the system choose a free port, which getsockname then reads back. If any step
    // fails the port stays 0 and no thread starts, so tests check GetPort first.
    CTestHttpServer()
    {
        mListen = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof(address);
        if (mListen < 0 || bind(mListen, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(mListen, 8) != 0 || getsockname(mListen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        {
            return;
        }
        mPort = ntohs(address.sin_port);
        // Started last, because Serve reads the socket and the port.
        mThread = std::thread([this] { Serve(); });
    }

    // The thread is joined before the socket is closed, so Serve does not poll a closed
    // descriptor. After a failed construction there is no thread to join.
    ~CTestHttpServer()
    {
        mStop = true;
        if (mThread.joinable())
        {
            mThread.join();
        }
        if (mListen >= 0)
        {
            close(mListen);
        }
    }

    int GetPort() const { return mPort; }
    std::string Url(const std::string& path, const char* host = "127.0.0.1") const
    {
        return std::string("http://") + host + ":" + std::to_string(mPort) + path;
    }
    int GetRequestCount() const { return mRequests; }

    // A port on 127.0.0.1 where nothing listens.
    static int ClosedPort()
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        const int port = ntohs(address.sin_port);
        close(fd);
        return port;
    }

private:
    void Serve()
    {
        while (!mStop)
        {
            pollfd waiting = {mListen, POLLIN, 0};
            // The 20 millisecond limit lets an idle server notice mStop soon.
            if (poll(&waiting, 1, 20) <= 0)
            {
                continue;
            }
            const int client = accept(mListen, nullptr, nullptr);
            if (client < 0)
            {
                continue;
            }
            std::string request;
            char buffer[1024];
            // The blank line that ends the headers may arrive split over several reads, so the
            // whole text is searched each time.
            while (request.find("\r\n\r\n") == std::string::npos)
            {
                const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
                if (n <= 0)
                {
                    break;
                }
                request.append(buffer, static_cast<size_t>(n));
            }
            // Counted before the answer goes out, so a client that has its answer finds its
            // request in the count.
            ++mRequests;
            // "GET /ok HTTP/1.0" has its first space at 3, so the path starts at 4 and ends before
            // the space at 7. An empty request yields an empty path and so a 404.
            const size_t start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            std::string answer;
            if (path == "/ok")
            {
                answer = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: 15\r\n\r\n<html>ok</html>";
            }
            else if (path == "/redirect")
            {
                answer = "HTTP/1.0 302 Found\r\nLocation: " + Url("/ok", "localhost") + "\r\nContent-Length: 0\r\n\r\n";
            }
            else
            {
                answer = "HTTP/1.0 404 Not Found\r\nContent-Length: 9\r\n\r\nnot found";
            }
            // MSG_NOSIGNAL turns a connection the client has already closed into an error return
            // instead of a SIGPIPE that would end the test program.
            send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            close(client);
        }
    }

    int mListen = -1;
    int mPort = 0;
    std::atomic<bool> mStop{false};
    std::atomic<int> mRequests{0};
    std::thread mThread;
};
