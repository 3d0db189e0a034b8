#pragma once

// The omniverse, the one content document the providers of the game-services library read their
// definitions from, and the levels of a second JSON document offered as id-indexed nodes.

#include "core/CString.h"
#include "core/CVector.h"
#include "tessun/IBaseManager.h"

namespace Json
{
class CJsonNode;
class CJsonParser;
} // namespace Json
namespace Morvane
{
class IStaticResourceProvider;
}

namespace Tessun
{
class IOmniverseManager : public IBaseManager
{
public:
    // Where the document is: a local file and the remote resource name.
    class IOmniverseFilePathProvider
    {
    public:
        virtual ~IOmniverseFilePathProvider() = default;
        virtual const char* GetLocalPath() = 0;
        virtual const char* GetRemotePath() = 0;
    };
    class IReloadListener
    {
    public:
        virtual ~IReloadListener() = default;
        virtual void OnOmniverseReloaded() = 0;
    };

    // The document's text, or null when none was loaded.
    virtual const char* GetOmniverse() const = 0;
    // Loads the text again (after dropping the cached remote copy when invalidate is set) and tells
    // every reload listener, whether or not the text changed.
    virtual void Reload(bool invalidate) = 0;
    virtual void AddReloadListener(IReloadListener* listener) = 0;
    virtual void RemoveReloadListener(IReloadListener* listener) = 0;
};

class COmniverseManager : public IOmniverseManager
{
public:
    // Loads the text at once through the static-resource provider.
    COmniverseManager(IOmniverseFilePathProvider& paths, Morvane::IStaticResourceProvider& resources);
    COmniverseManager(const COmniverseManager&) = delete;
    COmniverseManager& operator=(const COmniverseManager&) = delete;

    void Initialize() override {}
    const char* GetOmniverse() const override { return mText.mText; }
    void Reload(bool invalidate) override;
    void AddReloadListener(IReloadListener* listener) override;
    void RemoveReloadListener(IReloadListener* listener) override;

private:
    void Load();

    CString mText;
    IOmniverseFilePathProvider& mPaths;
    Morvane::IStaticResourceProvider& mResources;
    CVector<IReloadListener*> mListeners;
};

// One level of the level document: its id and its node, which lives in the provider's tree.
class CLevelData
{
public:
    CLevelData() = default;
    CLevelData(int id, const Json::CJsonNode* level) : mId(id), mLevel(level) {}
    int GetId() const { return mId; }
    const Json::CJsonNode* GetLevel() const { return mLevel; }

private:
    int mId = 0;
    const Json::CJsonNode* mLevel = nullptr;
};

class ILevelDataProvider
{
public:
    virtual ~ILevelDataProvider() = default;
    // Appends a pointer to each level, in document order.
    virtual void GetAllLevelDatas(CVector<CLevelData*>& out) = 0;
    virtual void AddProviderListener(IProviderListener* listener) = 0;
    virtual void RemoveProviderListener(IProviderListener* listener) = 0;
    virtual void Reload(bool invalidate) = 0;
};

// Reads {"levels": [{"id": n, "level": ...}, ...]}; an element without both keys is skipped. A
// document that does not parse leaves the previous levels and their nodes in place.
class CLevelDataProvider : public ILevelDataProvider
{
public:
    // Loads without telling the listeners.
    CLevelDataProvider(const char* remotePath, const char* localPath,
                       Morvane::IStaticResourceProvider& resources);
    ~CLevelDataProvider() override;
    CLevelDataProvider(const CLevelDataProvider&) = delete;
    CLevelDataProvider& operator=(const CLevelDataProvider&) = delete;

    void GetAllLevelDatas(CVector<CLevelData*>& out) override;
    void AddProviderListener(IProviderListener* listener) override;
    void RemoveProviderListener(IProviderListener* listener) override;
    // Loads and tells the listeners.
    void Reload(bool invalidate) override;

private:
    void Load(bool notify);

    CString mRemotePath;
    CString mLocalPath;
    Morvane::IStaticResourceProvider& mResources;
    Json::CJsonParser* mParser = nullptr;
    CVector<CLevelData> mLevels;
    CVector<IProviderListener*> mListeners;
};

class ILevelDataManager : public IBaseManager
{
public:
    virtual const CVector<CLevelData*>& GetAllLevelData() const = 0;
    // The first level with the id, or null.
    virtual const CLevelData* GetLevelData(int id) const = 0;
};

class CLevelDataManager : public ILevelDataManager, public IProviderListener
{
public:
    explicit CLevelDataManager(ILevelDataProvider& provider);
    ~CLevelDataManager() override;
    CLevelDataManager(const CLevelDataManager&) = delete;
    CLevelDataManager& operator=(const CLevelDataManager&) = delete;

    void Initialize() override { Refresh(); }
    const CVector<CLevelData*>& GetAllLevelData() const override { return mLevels; }
    const CLevelData* GetLevelData(int id) const override;
    void OnDataReloaded() override { Refresh(); }

private:
    void Refresh();

    ILevelDataProvider& mProvider;
    CVector<CLevelData*> mLevels;
};
} // namespace Tessun
