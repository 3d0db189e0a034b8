#pragma once

class IFileLocator;

namespace Engine::Framework
{
class IEntity;
namespace Messages
{
struct SetURLTexture;
}
} // namespace Engine::Framework

namespace Engine::Content
{
// Answers requests for textures behind URLs (the game installs its image downloader). It answers
// later, with a message on the requesting entity.
class IRemoteProvider
{
public:
    virtual ~IRemoteProvider() = default;
    virtual void GetURLAsTexture(const Engine::Framework::Messages::SetURLTexture& request,
                                 const Engine::Framework::IEntity& requester) = 0;
};

// The application's access to content: its file locator and an optional remote provider (not
// owned).
class ContentManager
{
public:
    explicit ContentManager(IFileLocator* locator) : mLocator(locator) {}

    IFileLocator* GetFileLocator() const { return mLocator; }

    // Installs the provider (null removes it).
    void SetRemoteProvider(IRemoteProvider* provider) { mRemoteProvider = provider; }
    bool HasRemoteProvider() const { return mRemoteProvider != nullptr; }

    // Hands the request to the remote provider; nothing without one.
    void DownloadTexture(const Engine::Framework::Messages::SetURLTexture& request,
                         const Engine::Framework::IEntity& requester)
    {
        if (mRemoteProvider != nullptr)
        {
            mRemoteProvider->GetURLAsTexture(request, requester);
        }
    }

private:
    IFileLocator* mLocator;
    IRemoteProvider* mRemoteProvider = nullptr;
};
} // namespace Engine::Content
