/*
 * Loads two kinds of documents through a static resource provider and tells listeners when they
 * have been read again. The omniverse manager keeps its document as raw text, while the level
 * provider parses its own into a tree and a list of levels. The level manager registers with that
 * provider and collects pointers into its list, so those pointers hold until the provider's next
 * load that parses.
 */
#include "tessun/Omniverse.h"

#include "core/CJsonParser.h"
#include "core/Log.h"
#include "morvane/CStaticFileManager.h"
#include "morvane/StateFiles.h"

namespace Tessun
{
namespace
{
template <typename T> void AddUnique(CVector<T*>& list, T* item)
{
    // Null is dropped here, so the notify loops can call their entries unchecked, and a listener
    // added twice is still called once per reload.
    if (item != nullptr && list.Find(item) < 0)
    {
        list.PushBack(item);
    }
}

// Removes the first equal entry; the last one moves into its place.
template <typename T> void RemoveSwap(CVector<T*>& list, T* item)
{
    const int index = list.Find(item);
    if (index < 0)
    {
        return;
    }
    // Order is not kept: removing A from [A, B, C] gives [C, B]. Removing C finds index 2 equal to
    // last and just pops it.
    const int last = list.GetSize() - 1;
    if (index != last)
    {
        list[index] = list[last];
    }
    list.PopBack();
}

const char* OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}
} // namespace

COmniverseManager::COmniverseManager(IOmniverseFilePathProvider& paths,
                                     Morvane::IStaticResourceProvider& resources)
    : mPaths(paths), mResources(resources)
{
    Load();
}

void COmniverseManager::Load()
{
    mResources.GetContent(OrEmpty(mPaths.GetRemotePath()), mPaths.GetLocalPath(), &mText);
    if (mText.mText == nullptr)
    {
        ZV_LOG_INFO("tessun", "no omniverse document at '%s'", OrEmpty(mPaths.GetLocalPath()));
    }
}

void COmniverseManager::Reload(bool invalidate)
{
    if (invalidate)
    {
        mResources.InvalidateResource(OrEmpty(mPaths.GetRemotePath()));
    }
    Load();
    // Listeners are told after every reload, even when no document was found, so they must cope
    // with mText holding no text.
    for (int i = 0; i < mListeners.GetSize(); ++i)
    {
        mListeners[i]->OnOmniverseReloaded();
    }
}

void COmniverseManager::AddReloadListener(IReloadListener* listener)
{
    AddUnique(mListeners, listener);
}

void COmniverseManager::RemoveReloadListener(IReloadListener* listener)
{
    RemoveSwap(mListeners, listener);
}

CLevelDataProvider::CLevelDataProvider(const char* remotePath, const char* localPath,
                                       Morvane::IStaticResourceProvider& resources)
    : mRemotePath(OrEmpty(remotePath)), mLocalPath(OrEmpty(localPath)), mResources(resources)
{
    Load(false);
}

CLevelDataProvider::~CLevelDataProvider()
{
    delete mParser;
}

void CLevelDataProvider::GetAllLevelDatas(CVector<CLevelData*>& out)
{
    for (CLevelData& level : mLevels)
    {
        out.PushBack(&level);
    }
}

void CLevelDataProvider::AddProviderListener(IProviderListener* listener)
{
    AddUnique(mListeners, listener);
}

void CLevelDataProvider::RemoveProviderListener(IProviderListener* listener)
{
    RemoveSwap(mListeners, listener);
}

void CLevelDataProvider::Reload(bool invalidate)
{
    if (invalidate)
    {
        mResources.InvalidateResource(mRemotePath.mText);
    }
    Load(true);
}

void CLevelDataProvider::Load(bool notify)
{
    CString text;
    mResources.GetContent(mRemotePath.mText, mLocalPath.mText, &text);
    // An empty or absent document keeps the previous tree and levels, and no listener is told.
    if (text.mText == nullptr || text.GetSize() == 0)
    {
        return;
    }
    // A fresh tree replaces the held one only when it parses, so the nodes handed out never dangle.
    Json::CJsonParser* parser = new Json::CJsonParser();
    const Json::CJsonNode* root = Morvane::StateFiles::ParseJson(text.mText, text.GetSize(), *parser);
    if (root == nullptr)
    {
        ZV_LOG_WARNING("tessun", "the level document '%s' does not parse; the previous levels stay",
                       mLocalPath.mText);
        delete parser;
        return;
    }
    // The levels point into the tree they were read from, so the old parser and the list built on
    // it have to go together.
    delete mParser;
    mParser = parser;
    mLevels.Clear();
    const Json::CJsonNode* levels = root->GetObjectValue("levels");
    if (levels != nullptr && levels->IsType(Json::CJsonNode::TYPE_ARRAY))
    {
        for (const Json::CJsonNode* element : levels->GetArrayElements())
        {
            if (element == nullptr)
            {
                continue;
            }
            const Json::CJsonNode* id = element->GetObjectValue("id");
            const Json::CJsonNode* level = element->GetObjectValue("level");
            if (id == nullptr || level == nullptr)
            {
                continue;
            }
            // Duplicate ids are not filtered out; GetLevelData returns the first match in its
            // list.
            mLevels.PushBack(CLevelData(static_cast<int>(id->GetInteger()), level));
        }
    }
    // A document that parses but has no levels array leaves the list empty, and listeners are told
    // all the same.
    if (notify)
    {
        for (int i = 0; i < mListeners.GetSize(); ++i)
        {
            mListeners[i]->OnDataReloaded();
        }
    }
}

CLevelDataManager::CLevelDataManager(ILevelDataProvider& provider) : mProvider(provider)
{
    // This only registers for later reloads; the list of levels is filled by Refresh.
    mProvider.AddProviderListener(this);
}

CLevelDataManager::~CLevelDataManager()
{
    mProvider.RemoveProviderListener(this);
}

const CLevelData* CLevelDataManager::GetLevelData(int id) const
{
    for (const CLevelData* level : mLevels)
    {
        if (level->GetId() == id)
        {
            return level;
        }
    }
    return nullptr;
}

void CLevelDataManager::Refresh()
{
    // GetAllLevelDatas appends, so without this clear the pointers from the previous refresh would
    // stay in front of the new ones.
    mLevels.Clear();
    mProvider.GetAllLevelDatas(mLevels);
}
} // namespace Tessun
