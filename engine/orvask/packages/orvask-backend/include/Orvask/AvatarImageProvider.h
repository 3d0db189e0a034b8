#pragma once

#include "Common/String.h"
#include "Framework/IEntity.h"
#include "Framework/MessageHandlersContainer.h"
#include "Framework/RenderObjectFinder.h"
#include "Orvask/AvatarMessages.h"
#include "core/CStringId.h"
#include "morvane/SocialUserManager.h"

#include <vector>

namespace Orvask
{
// Puts social users' pictures on render objects. An entity asks with DownloadAvatarTexture on the
// application's manager (itself, the object, the user, a size); the provider asks the social-user
// manager for the picture, remembers who asked, and when the picture file is there loads it into
// the dynamic atlas of downloaded pictures, sets it on every requester's object and tells each
// requester with AvatarTextureDownloaded {whether its picture was set}. A requester whose picture
// was set stays registered and is served again when the user's picture arrives later; a failed or
// departed requester is forgotten. The backend facade owns the one provider.
class AvatarImageProvider : public Morvane::ISocialUserManagerListener
{
public:
    // The second texture-coordinate buffer that avatar objects carry: (0, 0) to (1, 1) over the
    // object's quad whatever part of the atlas its texture takes; the avatar material's shader
    // reads it (as its input "MaskUVs") to cut the picture round.
    static constexpr const char* kMaskUvsName = "MaskUVs";
    static const CStringId kMaskUvsBufferName;

    struct Request
    {
        unsigned long requester = 0;
        Engine::Framework::RenderObjectFinder target;
    };
    struct CachedRequests
    {
        std::vector<Request> requesters;
        int userId = 0;
    };
    // Applied to each live requester of a user; false forgets the requester.
    class FunctionObject
    {
    public:
        virtual ~FunctionObject() = default;
        virtual bool operator()(Engine::Framework::IEntity& requester, const Request& request) = 0;
    };

    // Registers its three requests on the application's manager and listens to the manager (not
    // owned; it must outlive the provider).
    AvatarImageProvider(const Engine::Common::StringId& atlas, Morvane::IAppSocialUserManager* manager);
    ~AvatarImageProvider() override;
    AvatarImageProvider(const AvatarImageProvider&) = delete;
    AvatarImageProvider& operator=(const AvatarImageProvider&) = delete;

    void OnRefreshCompleted(const SRefreshStatus& status) override;
    void OnRequestUsersCompleted(const SRequestUsersResponse& response) override;
    void OnUserPictureAvailable(Morvane::CUserId user, const Morvane::CAppSocialUser& record) override;
    void OnUserPictureLoadFailed(Morvane::CUserId user, Morvane::ERequestPictureError error) override;
    void OnUserPictureAvailable(Morvane::CUserId user, const Morvane::CAppSocialUser& record,
                                const Morvane::CPictureSize& size) override;
    void OnUserPictureLoadFailed(Morvane::CUserId user, const Morvane::CPictureSize& size,
                                 Morvane::ERequestPictureError error) override;

    const std::vector<CachedRequests>& GetRequests() const { return mRequests; }
    unsigned long GetId() const { return mId; }
    const Engine::Common::StringId& GetAtlas() const { return mAtlas; }

    // Gives the target object of the entity the mask coordinates; nothing when the entity, its
    // render component or the object is missing.
    static void PrepareForAvatarUse(unsigned long entityId, const Engine::Framework::RenderObjectFinder& target);

private:
    void OnMessage(unsigned long sender, const DownloadAvatarTexture& message);
    void OnMessage(unsigned long sender, const ClearAvatarTextures& message);
    void OnMessage(unsigned long sender, const PrepareRenderObjectAsAvatar& message);

    void DoForEachRequester(int userId, FunctionObject& function);
    void Succeeded(Morvane::CUserId user, const char* path);
    void Failed(Morvane::CUserId user);

    std::vector<CachedRequests> mRequests;
    Engine::Common::StringId mAtlas;
    unsigned long mId;
    Morvane::IAppSocialUserManager* mManager;
    Engine::Framework::MessageHandlersContainer mHandlers;
};
} // namespace Orvask
