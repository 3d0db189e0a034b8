#pragma once

// What tests of components need of the component engine's messages: a recorder of every watched
// message delivered on a message manager, in delivery order by name and by value per type, and a
// folder that stands in for the application's writable folders.

#include "Framework/MessageManager.h"
#include "core/IFileSystem.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace TestSupport
{
class MessageRecorder
{
public:
    explicit MessageRecorder(Engine::Framework::IMessageManager manager) : mManager(manager) {}
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    ~MessageRecorder() { StopWatching(); }

    template <typename M> void Watch(const std::string& name)
    {
        auto collector = std::make_unique<Collector<M>>(*this, name);
        mManager.RegisterHandler<Collector<M>, M>(collector.get(), &Collector<M>::OnMessage);
        mUnregister.push_back([manager = mManager, raw = collector.get()]() mutable {
            manager.UnregisterHandler<Collector<M>, M>(raw, &Collector<M>::OnMessage);
        });
        mCollectors.push_back(std::move(collector));
    }

    template <typename M> const std::vector<M>& All() const
    {
        static const std::vector<M> none;
        const auto found = mByType.find(std::type_index(typeid(M)));
        return found == mByType.end() ? none : *std::any_cast<std::vector<M>>(&found->second);
    }
    template <typename M> const M& Last() const
    {
        const std::vector<M>& all = All<M>();
        EXPECT_FALSE(all.empty()) << "no message of the type was sent";
        static const M empty{};
        return all.empty() ? empty : all.back();
    }
    template <typename M> int Count() const { return static_cast<int>(All<M>().size()); }
    // The senders of the messages of one type, in order.
    template <typename M> const std::vector<unsigned long>& Senders() const
    {
        static const std::vector<unsigned long> none;
        const auto found = mSendersByType.find(std::type_index(typeid(M)));
        return found == mSendersByType.end() ? none : found->second;
    }
    const std::vector<std::string>& Order() const { return mOrder; }
    // The senders of every message, in delivery order.
    std::vector<unsigned long> senders;

    // Leaves the message manager; what was recorded stays readable (also once the manager has gone).
    void StopWatching()
    {
        for (auto& undo : mUnregister)
        {
            undo();
        }
        mUnregister.clear();
    }

    void Clear()
    {
        mOrder.clear();
        mByType.clear();
        mSendersByType.clear();
        senders.clear();
    }

private:
    struct CollectorBase
    {
        virtual ~CollectorBase() = default;
    };
    template <typename M> struct Collector : CollectorBase
    {
        Collector(MessageRecorder& recorder, std::string name) : owner(recorder), label(std::move(name)) {}
        void OnMessage(unsigned long sender, const M& message)
        {
            owner.mOrder.push_back(label);
            owner.senders.push_back(sender);
            owner.mSendersByType[std::type_index(typeid(M))].push_back(sender);
            std::any& slot = owner.mByType[std::type_index(typeid(M))];
            if (!slot.has_value())
            {
                slot = std::vector<M>();
            }
            std::any_cast<std::vector<M>>(&slot)->push_back(message);
        }
        MessageRecorder& owner;
        std::string label;
    };

    Engine::Framework::IMessageManager mManager;
    std::vector<std::unique_ptr<CollectorBase>> mCollectors;
    std::vector<std::function<void()>> mUnregister;
    std::vector<std::string> mOrder;
    std::map<std::type_index, std::any> mByType;
    std::map<std::type_index, std::vector<unsigned long>> mSendersByType;
};

// The home, non-synced and cache folders all in one folder (ending with '/').
class OneFolderFileSystem : public IFileSystem
{
public:
    explicit OneFolderFileSystem(std::string folder) : mFolder(std::move(folder)) {}
    const char* GetHomeDirectory() override { return mFolder.c_str(); }
    const char* GetNonSyncedHomeDirectory() override { return mFolder.c_str(); }
    const char* GetCacheDirectory() override { return mFolder.c_str(); }

private:
    std::string mFolder;
};
} // namespace TestSupport
