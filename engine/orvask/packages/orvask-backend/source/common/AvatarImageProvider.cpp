/*
 * Puts users' pictures, obtained from the social user manager, onto render objects in the game. A
 * DownloadAvatarTexture message arrives through the application's message manager, is recorded
 * under its user id and starts a picture request. The manager's report comes back later through
 * the listener methods, and DoForEachRequester then runs a function object over the requests
 * recorded for that user. Both outcomes answer a living requester with AvatarTextureDownloaded. A
 * request whose texture was set stays recorded, so a later picture for the same user reaches it
 * too.
 */
#include "Orvask/AvatarImageProvider.h"

#include "Common/UniqueId.h"
#include "Framework/Application.h"
#include "Framework/EntityManager.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWRenderObject.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "Render/ComponentRender.h"
#include "core/CMesh.h"
#include "core/CSceneObject.h"
#include "core/CVertexBuffer.h"
#include "core/Log.h"

#include <algorithm>
#include <cstdio>

using Engine::Common::StringId;
using Engine::Framework::IEntity;
using Engine::Framework::RenderObjectFinder;

namespace Orvask
{
const CStringId AvatarImageProvider::kMaskUvsBufferName(AvatarImageProvider::kMaskUvsName);

namespace
{
constexpr const char* kChannel = "avatars";

// Without an entity manager this gives a default handle, so callers test IsAlive instead of a
// pointer.
IEntity FindEntity(unsigned long id)
{
    Engine::Framework::EntityManager* entities = Engine::Framework::EntityManager::Get();
    return entities != nullptr ? entities->GetEntity(id) : IEntity();
}

// Gives an empty pointer when the entity has no living render component or the finder's object is
// gone. The lock keeps a found object alive while the caller works on it.
Engine::Common::SharedPtr<Engine::Framework::IRenderObject> FindTarget(const IEntity& entity,
                                                                      const RenderObjectFinder& target)
{
    const Engine::Framework::IComponentRender render(entity.GetComponentRender());
    if (!render.IsAlive())
    {
        return Engine::Common::SharedPtr<Engine::Framework::IRenderObject>();
    }
    return target.FindRenderObject(render).lock();
}

// Sets the picture on the requester's object and tells the requester whether it did.
class FnDownloadSuccess : public AvatarImageProvider::FunctionObject
{
public:
    FnDownloadSuccess(unsigned long sender, const StringId& atlas, const char* path)
        : mSender(sender), mAtlas(atlas), mPath(path)
    {
    }
    bool operator()(IEntity& requester, const AvatarImageProvider::Request& request) override
    {
        bool set = false;
        if (const auto object = FindTarget(requester, request.target))
        {
            set = object->SetTextureFromDynamicAtlas(mPath, mAtlas);
        }
        Engine::Framework::IMessageManager manager = requester.GetMessageManager();
        manager.EmitMessage(mSender, AvatarTextureDownloaded{set});
        // The result also tells DoForEachRequester whether to keep the request: a target that is
        // gone or a texture that could not be set ends it.
        return set;
    }

private:
    unsigned long mSender;
    StringId mAtlas;
    // Not copied: the text must outlive this object, which holds because Succeeded builds and uses
    // it within one call.
    const char* mPath;
};

class FnDownloadFailed : public AvatarImageProvider::FunctionObject
{
public:
    explicit FnDownloadFailed(unsigned long sender) : mSender(sender) {}
    bool operator()(IEntity& requester, const AvatarImageProvider::Request&) override
    {
        Engine::Framework::IMessageManager manager = requester.GetMessageManager();
        manager.EmitMessage(mSender, AvatarTextureDownloaded{false});
        // False drops the request, so after a failure the entity must ask again to get a picture.
        return false;
    }

private:
    unsigned long mSender;
};
} // namespace

AvatarImageProvider::AvatarImageProvider(const StringId& atlas, Morvane::IAppSocialUserManager* manager)
    : mAtlas(atlas), mId(Engine::Common::CreateUniqueId()), mManager(manager)
{
    // Without an application no handler is registered, and the three messages never reach this
    // object.
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        Engine::Framework::IMessageManager application = Engine::Framework::Application::ms_pInstance->GetMessageManager();
        using Self = AvatarImageProvider;
        mHandlers.RegisterHandler<Self, DownloadAvatarTexture>(application, this, &Self::OnMessage);
        mHandlers.RegisterHandler<Self, ClearAvatarTextures>(application, this, &Self::OnMessage);
        mHandlers.RegisterHandler<Self, PrepareRenderObjectAsAvatar>(application, this, &Self::OnMessage);
    }
    if (mManager != nullptr)
    {
        mManager->AddListener(this);
    }
}

AvatarImageProvider::~AvatarImageProvider()
{
    // Undoing a registration on a manager that is gone does nothing.
    mHandlers.UnregisterAllHandlers();
    // The manager is called here once more, so it must outlive the provider.
    if (mManager != nullptr)
    {
        mManager->RemoveListener(this);
    }
    mRequests.clear();
}

// Writes mask coordinates for the unit square into the first four vertices of the target's mesh,
// adding the vertex buffer if the mesh has none. It can run again on the same object, as it writes
// the same values.
void AvatarImageProvider::PrepareForAvatarUse(unsigned long entityId, const RenderObjectFinder& target)
{
    const IEntity entity = FindEntity(entityId);
    if (!entity.IsAlive())
    {
        return;
    }
    const auto object = FindTarget(entity, target);
    // The cast of a null object gives null, so a missing target, another kind of render object and
    // a node without a mesh all end at the one check below.
    const auto* wrapper = dynamic_cast<const Engine::Framework::ZelvaneWrapper::ZVWRenderObject*>(object.get());
    CSceneObject* node = wrapper != nullptr ? wrapper->GetSceneObject() : nullptr;
    CMesh* mesh = node != nullptr ? node->GetMesh() : nullptr;
    if (mesh == nullptr)
    {
        return;
    }
    CVertexBuffer* buffer = mesh->GetVertexBuffer(kMaskUvsBufferName);
    if (buffer == nullptr)
    {
        buffer = mesh->AddVertexBuffer(kMaskUvsBufferName, CVertexBuffer::EDataType_Float,
                                       CVertexBuffer::EContentType_Data, 2, false);
    }
    float* data = buffer != nullptr ? buffer->GetFloatData() : nullptr;
    // A buffer that was already on the mesh may have another layout, so its size is checked before
    // anything is written.
    if (data == nullptr || buffer->GetVertexCount() < 4 || buffer->GetNumComponents() < 2)
    {
        return;
    }
    // The order must match the mesh's vertices: the first two share u = 0, the last two u = 1, and
    // v alternates within each pair.
    static const float kCorners[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    // Steps over further components: with three per vertex, vertex 2 writes indices 6 and 7 and
    // leaves 8 alone.
    const int stride = buffer->GetNumComponents();
    for (int vertex = 0; vertex < 4; ++vertex)
    {
        data[vertex * stride] = kCorners[vertex][0];
        data[vertex * stride + 1] = kCorners[vertex][1];
    }
}

void AvatarImageProvider::OnMessage(unsigned long, const PrepareRenderObjectAsAvatar& message)
{
    PrepareForAvatarUse(message.entityId, message.finder);
}

void AvatarImageProvider::OnMessage(unsigned long, const DownloadAvatarTexture& message)
{
    PrepareForAvatarUse(message.entityId, message.finder);
    auto user = std::find_if(mRequests.begin(), mRequests.end(),
                             [&message](const CachedRequests& cached) { return cached.userId == message.userId; });
    if (user == mRequests.end())
    {
        mRequests.push_back(CachedRequests{{Request{message.entityId, message.finder}}, message.userId});
    }
    else
    {
        // Drops only this entity's earlier requests for this user. Without replace, one entity can
        // be listed several times, for instance with different targets, and gets an answer for
        // each entry.
        if (message.replace)
        {
            std::erase_if(user->requesters,
                          [&message](const Request& request) { return request.requester == message.entityId; });
        }
        user->requesters.push_back(Request{message.entityId, message.finder});
    }
    // The request is already recorded here, but with no manager nothing is asked for and no answer
    // is sent.
    if (mManager == nullptr)
    {
        return;
    }
    Morvane::CPictureSize size;
    size.mWidth = message.pictureSize;
    size.mHeight = message.pictureSize;
    // Room for two four-digit numbers: "1024x1024" takes nine characters plus the terminator.
    // snprintf cuts anything longer.
    char name[10];
    std::snprintf(name, sizeof(name), "%dx%d", message.pictureSize, message.pictureSize);
    size.mName.Set(name);
    mManager->RequestUserPicture(Morvane::CUserId(message.userId), size);
}

void AvatarImageProvider::OnMessage(unsigned long, const ClearAvatarTextures&)
{
    if (Engine::Framework::ZelvaneWrapper::ZVWResourceMng::m_Instance != nullptr)
    {
        Engine::Framework::ZelvaneWrapper::ZVWResourceMng::m_Instance->ClearDynamicAtlas(mAtlas);
    }
    // Sent even when there was no resource manager to clear. The recorded requests are left as
    // they are.
    Engine::Framework::ApplicationUtils::EmitMessage(0, AvatarTexturesCleared{});
}

void AvatarImageProvider::DoForEachRequester(int userId, FunctionObject& function)
{
    auto user = std::find_if(mRequests.begin(), mRequests.end(),
                             [userId](const CachedRequests& cached) { return cached.userId == userId; });
    if (user == mRequests.end())
    {
        return;
    }
    // The function's messages are queued, so nothing here changes the list while it is walked.
    std::vector<bool> forget(user->requesters.size(), false);
    for (std::size_t i = 0; i < user->requesters.size(); ++i)
    {
        IEntity requester = FindEntity(user->requesters[i].requester);
        // The function is not called for a dead entity; its request is simply forgotten.
        forget[i] = !requester.IsAlive() || !function(requester, user->requesters[i]);
    }
    std::size_t i = 0;
    // Relies on the predicate running once per request in list order, so that i follows the flags:
    // {false, true, false} keeps the first and third. An emptied user entry stays and is reused by
    // the next request.
    std::erase_if(user->requesters, [&forget, &i](const Request&) { return forget[i++]; });
}

void AvatarImageProvider::Succeeded(Morvane::CUserId user, const char* path)
{
    FnDownloadSuccess success(mId, mAtlas, path != nullptr ? path : "");
    DoForEachRequester(static_cast<int>(user.GetId()), success);
}

void AvatarImageProvider::Failed(Morvane::CUserId user)
{
    FnDownloadFailed failed(mId);
    DoForEachRequester(static_cast<int>(user.GetId()), failed);
}

void AvatarImageProvider::OnRefreshCompleted(const SRefreshStatus&) {}

void AvatarImageProvider::OnRequestUsersCompleted(const SRequestUsersResponse&) {}

void AvatarImageProvider::OnUserPictureAvailable(Morvane::CUserId user, const Morvane::CAppSocialUser& record)
{
    Succeeded(user, record.mDefaultPicturePath.GetText());
}

void AvatarImageProvider::OnUserPictureLoadFailed(Morvane::CUserId user, Morvane::ERequestPictureError error)
{
    ZV_LOG_INFO(kChannel, "no picture for user %lld (error %d)", user.GetId(), static_cast<int>(error));
    Failed(user);
}

// Requests do not record a size, so a picture of any size goes to every requester listed for the
// user.
void AvatarImageProvider::OnUserPictureAvailable(Morvane::CUserId user, const Morvane::CAppSocialUser& record,
                                                 const Morvane::CPictureSize& size)
{
    Succeeded(user, record.FindPicturePath(size));
}

void AvatarImageProvider::OnUserPictureLoadFailed(Morvane::CUserId user, const Morvane::CPictureSize&,
                                                  Morvane::ERequestPictureError error)
{
    // Returns without telling the requesters, whose requests stay listed until the default
    // picture's result arrives through the overloads without a size. A failure there does not ask
    // again, so this cannot loop.
    if (error == Morvane::ERequestPictureError_NoPictureUrl)
    {
        // No picture of that size: the default picture may still exist.
        if (mManager != nullptr)
        {
            mManager->RequestUserPicture(user);
        }
        return;
    }
    OnUserPictureLoadFailed(user, error);
}
} // namespace Orvask
