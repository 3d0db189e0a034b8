#include "core/CMachineDeviceHost.h"

#include "core/CFileUtil.h"
#include "core/CJsonFile.h"
#include "core/CUuid.h"
#include "core/Log.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <fstream>

namespace
{
void ReadText(const Json::CJsonNode* root, const char* key, CString& out)
{
    const Json::CJsonNode* value = root != nullptr ? root->GetObjectValue(key) : nullptr;
    if (value != nullptr && value->GetString() != nullptr)
    {
        out.Set(value->GetString());
    }
}

bool IsUuid(const std::string& text)
{
    if (text.size() != static_cast<size_t>(CUuid::TEXT_LENGTH))
    {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i)
    {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : std::isxdigit(static_cast<unsigned char>(text[i])) == 0)
        {
            return false;
        }
    }
    return true;
}
} // namespace

CMachineDeviceHost::CMachineDeviceHost(const char* homeFolder) : mFolder(homeFolder != nullptr ? homeFolder : "")
{
    const std::string path = mFolder + "device-settings.json";
    Json::CJsonFile file(path.c_str());
    const Json::CJsonNode* root = file.GetJson();
    if (root == nullptr)
    {
        return;
    }
    if (root->GetType() != Json::CJsonNode::TYPE_OBJECT)
    {
        ZV_LOG_WARNING("shell", "%s is not a JSON object; the device settings keep their defaults", path.c_str());
        return;
    }
    ReadText(root, "osVersion", mOsVersion);
    ReadText(root, "model", mModel);
    ReadText(root, "language", mLanguage);
    ReadText(root, "country", mCountry);
    const Json::CJsonNode* tablet = root->GetObjectValue("tablet");
    if (tablet != nullptr && tablet->GetType() == Json::CJsonNode::TYPE_BOOL)
    {
        mTablet = tablet->GetBool();
    }
}

void CMachineDeviceHost::GetSystemVersion(CString& out)
{
    out.Set(mOsVersion.GetText() != nullptr ? mOsVersion.GetText() : "");
}

void CMachineDeviceHost::GetHardwareModel(CString& out)
{
    if (mModel.GetText() != nullptr)
    {
        out.Set(mModel.GetText());
        return;
    }
    utsname name{};
    out.Set(uname(&name) == 0 ? name.machine : "");
}

bool CMachineDeviceHost::GetVendorId(CString& out)
{
    const std::string path = mFolder + "vendor-id.txt";
    {
        std::ifstream in(path);
        std::string text;
        if (in && std::getline(in, text) && IsUuid(text))
        {
            out.Set(text.c_str());
            return true;
        }
    }
    char uuid[CUuid::TEXT_LENGTH + 1];
    if (CUuid::GetUuid(uuid, sizeof(uuid)) != CUuid::TEXT_LENGTH)
    {
        return false;
    }
    const std::string line = std::string(uuid) + "\n";
    if (!CFileUtil::WriteFileAtomically(path.c_str(), line.data(), static_cast<unsigned int>(line.size())))
    {
        // Without a kept id the device would change identity every run: report none for now.
        ZV_LOG_WARNING("shell", "cannot keep the vendor id in %s", path.c_str());
        return false;
    }
    out.Set(uuid);
    return true;
}

bool CMachineDeviceHost::GetHardwareAddress(unsigned char (&)[6])
{
    // This machine has no interface of the expected name.
    return false;
}

bool CMachineDeviceHost::GetCarrierCodes(CString&, CString&)
{
    return false; // no mobile carrier
}

bool CMachineDeviceHost::IsTabletIdiom()
{
    return mTablet;
}

unsigned long long CMachineDeviceHost::GetPhysicalMemory()
{
    struct sysinfo info{};
    if (sysinfo(&info) != 0)
    {
        return 0;
    }
    return static_cast<unsigned long long>(info.totalram) * info.mem_unit;
}

unsigned long long CMachineDeviceHost::GetResidentMemory()
{
    std::ifstream statm("/proc/self/statm");
    unsigned long long size = 0;
    unsigned long long resident = 0;
    if (!(statm >> size >> resident))
    {
        return 0;
    }
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? resident * static_cast<unsigned long long>(page) : 0;
}

void CMachineDeviceHost::GetPreferredLanguage(CString& out)
{
    out.Set(mLanguage.GetText() != nullptr ? mLanguage.GetText() : "");
}

void CMachineDeviceHost::GetLocaleCountry(CString& out)
{
    out.Set(mCountry.GetText() != nullptr ? mCountry.GetText() : "");
}
