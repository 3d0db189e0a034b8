#pragma once

// The addresses the game hands to the system's URL opener, recorded by a small opener program in
// a temporary folder (no browser starts); the store scheme counts as installed.

#include "platform/CHostUrlOpener.h"
#include "testsupport/CTempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace PopupTest
{
class UrlOpenerRecord
{
public:
    UrlOpenerRecord()
    {
        mRecord = mFolder.Path() + "opened";
        const std::string script =
            mFolder.Write("opener", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + mRecord + "'\n");
        EXPECT_EQ(chmod(script.c_str(), 0755), 0);
        CHostUrlOpener::SetOpenerProgram(script.c_str());
        CHostUrlOpener::SetInstalledSchemes({"itms-apps"});
    }
    ~UrlOpenerRecord()
    {
        CHostUrlOpener::SetOpenerProgram(nullptr);
        CHostUrlOpener::SetInstalledSchemes({});
    }
    UrlOpenerRecord(const UrlOpenerRecord&) = delete;
    UrlOpenerRecord& operator=(const UrlOpenerRecord&) = delete;

    // The addresses the opener was started with, once count of them are written (at most 3 s).
    std::vector<std::string> Opened(std::size_t count) const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < 300; ++i)
        {
            lines.clear();
            std::string text = TestSupport::CTempFolder::Read(mRecord);
            if (text == "<missing>")
            {
                text.clear();
            }
            std::size_t start = 0;
            for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start))
            {
                lines.push_back(text.substr(start, end - start));
                start = end + 1;
            }
            if (lines.size() >= count)
            {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return lines;
    }

private:
    TestSupport::CTempFolder mFolder{"popups_opener"};
    std::string mRecord;
};
} // namespace PopupTest
