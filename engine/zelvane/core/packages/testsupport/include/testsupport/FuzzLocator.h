#pragma once

#include "testsupport/FuzzFolder.h"

#include "core/CMultiPathFileLocator.h"
#include "platform/CPlatformFolders.h"

namespace TestSupport
{
// The resource locator of a fuzz target that reads resource lists: a name is looked up in the
// fuzz folder first (where the target writes its input under the list's own name) and then among
// the game's resources, which are only read, so that the files a list names are found as the
// game finds them. The target links the filesystem packages (its readers do).
inline CMultiPathFileLocator& FuzzLocator()
{
    static CMultiPathFileLocator* locator = [] {
        auto* made = new CMultiPathFileLocator();
        made->AddPath(CFuzzFolder::Get().Path().c_str());
        made->AddPath(CPlatformFolders::GetBundleRoot().c_str());
        return made;
    }();
    return *locator;
}
} // namespace TestSupport
