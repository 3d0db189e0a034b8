// The avatar image provider between requesting entities (each drawing an "fb_background" quad of
// its own) and a scripted social-user manager that records what it is asked and answers when the
// test says; pictures go into a dynamic atlas of a real texture manager on the headless GL context.
#include "OrvaskTestHost.h"
#include "Orvask/AvatarImageProvider.h"
#include "core/CMaterial.h"
#include "core/COglContext.h"
#include "core/CTextureManager.h"
#include "core/CVertexBuffer.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/PngFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

using namespace OrvaskTest;
using Morvane::CAppSocialUser;
using Morvane::CPictureSize;
using Morvane::CUserId;
using Orvask::AvatarImageProvider;

namespace
{
// The atlas SetUp creates and the atlas the provider is told to fill are matched by this one id,
// so both uses have to keep taking it from here.
const StringId kAtlas("QXRDownloadAtlas");

// The user manager as the provider meets it: listeners, and the picture requests in order.
class CScriptedUserManager : public Morvane::IAppSocialUserManager
{
public:
    // One picture request as it came in. sized tells which of the two RequestUserPicture overloads
    // was called; for the one without a size, size is just a default-constructed value and means
    // nothing.
    struct SAsked
    {
        long long user;
        bool sized;
        CPictureSize size;
    };

    // Listeners are kept as bare pointers and are not owned. Nothing here calls them: a test plays
    // the manager's part by calling the provider's OnUserPicture... methods directly.
    void AddListener(Morvane::ISocialUserManagerListener* listener) override { listeners.push_back(listener); }
    void RemoveListener(Morvane::ISocialUserManagerListener* listener) override
    {
        std::erase(listeners, listener);
    }
    const CAppSocialUser& GetCurrentUser() const override { return current; }
    int Refresh(ERefreshType) override { return 0; }
    const Morvane::CAppSocialUser* GetFriendById(Morvane::CUserId) const override { return nullptr; }
    const Morvane::CAppSocialUser* GetFriendById(Morvane::CCoreUserId) const override { return nullptr; }
    const Morvane::CAppSocialUser* GetUserById(Morvane::CCoreUserId) const override { return nullptr; }
    const Morvane::CAppSocialUser* GetFriendByExternalId(const char*) const override { return nullptr; }
    void GetAppFriends(CVector<Morvane::CUserId>&) const override {}
    void GetNonAppFriends(CVector<Morvane::CUserId>&) const override {}
    void GetAllFriends(CVector<Morvane::CUserId>&) const override {}
    int RequestUsers(const CVector<Morvane::CCoreUserId>&) override { return 0; }
    void Update() override {}
    // Only records the request. No answer follows by itself, which lets a test look at the waiting
    // requesters before it decides how the request ends.
    void RequestUserPicture(CUserId user, const CPictureSize& size) override
    {
        asked.push_back(SAsked{user.GetId(), true, size});
    }
    void RequestUserPicture(CUserId user) override { asked.push_back(SAsked{user.GetId(), false, CPictureSize()}); }

    // A record of the user with one picture of side pixels at path (and the default picture).
    static CAppSocialUser Record(long long user, int side, const std::string& path)
    {
        // The same path goes into the sized picture and into the default one, so a bad path spoils
        // both. The side is only what the record claims: the file behind it is 8x8 whatever side
        // is given.
        CAppSocialUser record;
        record.mUserId = CUserId(user);
        CAppSocialUser::SPicture picture;
        picture.mSize.mWidth = side;
        picture.mSize.mHeight = side;
        picture.mPath.Set(path.c_str());
        record.mPictures.PushBack(picture);
        record.mDefaultPicturePath.Set(path.c_str());
        return record;
    }
    // The name of the size stays unset, while the provider's own request carries "50x50". The
    // answers in these tests are therefore told apart by width and height alone.
    static CPictureSize Size(int side)
    {
        CPictureSize size;
        size.mWidth = side;
        size.mHeight = side;
        return size;
    }

    std::vector<Morvane::ISocialUserManagerListener*> listeners;
    std::vector<SAsked> asked;
    CAppSocialUser current;
};

class AvatarImageProviderTest : public ComponentHost
{
protected:
    void SetUp() override
    {
        ZV_REQUIRE_GL();
        // The host's SetUp has to come before the atlas is created: textures is filled by the
        // TextureManager() override below and is dereferenced right after this.
        ComponentHost::SetUp();
        textures->CreateDynamicAtlas(kAtlas, Math::CVector2i(64, 64), 0);
        // The material has a colour and no texture, so a texture found on it later was put there
        // during the test. HasPicture() relies on this.
        scene = WriteScene("row", "<SceneObject name=\"row\"><SceneObject name=\"fb_background\"><Material><Color r=\"255\" "
                                  "g=\"255\" b=\"255\" a=\"255\"/></Material></SceneObject></SceneObject>");
        picture = folder.Path() + "picture.png";
        ASSERT_TRUE(WritePngFile(picture, 8, 8, Texels(8, 8, [](int, int) { return SRgba{200, 40, 40, 255}; })));
        // Constructing the provider also registers it as a listener with users, so users has to
        // exist before it and outlive it.
        provider = std::make_unique<AvatarImageProvider>(kAtlas, &users);
        app = std::make_unique<TestSupport::MessageRecorder>(AppManager());
        app->Watch<Orvask::AvatarTexturesCleared>("cleared");
    }
    // The recorders go first because they were built on the message managers of the entities and
    // of the application. The provider follows, and the entities come last. A test may have
    // destroyed a row itself, hence the IsAlive() check.
    void DestroyEntities() override
    {
        answers.clear();
        app.reset();
        provider.reset();
        for (IEntity& entity : rows)
        {
            if (entity.IsAlive())
            {
                entity.Destroy();
            }
        }
    }
    // The texture manager gets a bare pointer to the context, so the context is created first. The
    // members are declared in the same order, which makes the textures go before the context on
    // destruction.
    CTextureManager* TextureManager() override
    {
        context = std::make_unique<COglContext>(EOpenGLVersion_ES2, EPlatform_Ios);
        textures = std::make_unique<CTextureManager>(context.get(), "textures.xml", &locator,
                                                     CTextureManager::ETextureResolution_High, false);
        return textures.get();
    }

    // A requesting entity with its picture object (a quad of its own) and a recorder of its answers.
    IEntity& Row()
    {
        // rows and answers grow together, so the index given to Answers() is the position of the
        // Row() call: the first row made is 0, the second 1, whatever order they ask in.
        rows.push_back(MakeDrawingEntity(scene));
        Settle();
        GiveQuad(rows.back(), "fb_background", 50.0f, 50.0f, true);
        answers.push_back(std::make_unique<TestSupport::MessageRecorder>(rows.back().GetMessageManager()));
        answers.back()->Watch<Orvask::AvatarTextureDownloaded>("downloaded");
        return rows.back();
    }

    // Sends the request the way a game entity would, as a message on the application's manager,
    // naming the requester by its id. The side is fixed at 50, which the provider turns into a
    // 50x50 request. Settle() delivers the message, so its effects can be checked on return.
    void Ask(const IEntity& row, int user, bool replace = false, const char* object = "fb_background")
    {
        AppManager().EmitMessage(0, Orvask::DownloadAvatarTexture{
                                        row.GetId(), RenderObjectFinder::CreateRenderableAgnostic(StringId(object)), user,
                                        50, replace});
        Settle();
    }

    // The answers each row got, in order: "true" or "false".
    std::vector<std::string> Answers(std::size_t row) const
    {
        std::vector<std::string> seen;
        for (const auto& answer : answers[row]->All<Orvask::AvatarTextureDownloaded>())
        {
            seen.emplace_back(answer.success ? "true" : "false");
        }
        return seen;
    }

    // Lists the requester ids waiting for a user in stored order, keeping duplicates. A user
    // without an entry and an entry without requesters both give an empty list.
    std::vector<unsigned long> Waiting(int user) const
    {
        std::vector<unsigned long> ids;
        for (const auto& cached : provider->GetRequests())
        {
            if (cached.userId == user)
            {
                for (const auto& request : cached.requesters)
                {
                    ids.push_back(request.requester);
                }
            }
        }
        return ids;
    }

    // A missing node or material counts as no picture, so a false result alone does not show that
    // the object is there.
    bool HasPicture(const IEntity& row) const
    {
        const CSceneObject* node = Node(row, "fb_background");
        const CMaterial* material = node != nullptr ? node->GetMaterial(0) : nullptr;
        return material != nullptr && !material->mTextures.IsEmpty();
    }

    // Answers as the user manager would for a 50x50 request, while side sets the only size the
    // record offers. With side 50 the picture is found; with side 64 the record has nothing for
    // the size being answered.
    void Answer(long long user, int side)
    {
        provider->OnUserPictureAvailable(CUserId(user), CScriptedUserManager::Record(user, side, picture),
                                         CScriptedUserManager::Size(50));
        Settle();
    }

    std::unique_ptr<COglContext> context;
    std::unique_ptr<CTextureManager> textures;
    // Declared before the provider, so it is destroyed after it: the provider removes itself from
    // the listeners when it goes.
    CScriptedUserManager users;
    std::unique_ptr<AvatarImageProvider> provider;
    std::unique_ptr<TestSupport::MessageRecorder> app;
    std::vector<std::unique_ptr<TestSupport::MessageRecorder>> answers;
    std::deque<IEntity> rows; // a deque: the references Row() hands out stay valid
    std::string scene;
    std::string picture;
};
} // namespace

TEST_F(AvatarImageProviderTest, TwoRequestersOfOneUserAreServedInTheOrderTheyAskedAndStayRegistered)
{
    IEntity& first = Row();
    IEntity& second = Row();
    const unsigned long a = first.GetId();
    const unsigned long b = second.GetId();
    // The second row asks first on purpose. With the order of asking opposite to the order of
    // creation, the expected {b, a} can only come from the asking.
    Ask(second, 5);
    Ask(first, 5);
    // Both requesters share one entry for user 5, yet the manager is asked twice, once for each
    // message.
    ASSERT_EQ(provider->GetRequests().size(), 1u);
    EXPECT_EQ(Waiting(5), (std::vector<unsigned long>{b, a}));
    ASSERT_EQ(users.asked.size(), 2u);
    EXPECT_EQ(users.asked[0].user, 5);
    EXPECT_TRUE(users.asked[0].sized);
    EXPECT_EQ(users.asked[0].size.mWidth, 50);
    EXPECT_STREQ(users.asked[0].size.mName.GetText(), "50x50");
    // The object was given the mask coordinates.
    const CVertexBuffer* mask = Node(first, "fb_background")->GetMesh()->GetVertexBuffer(AvatarImageProvider::kMaskUvsBufferName);
    ASSERT_NE(mask, nullptr);
    const float* uv = mask->GetFloatData();
    // Four corners as u, v pairs: (0,0), (0,1), (1,0), (1,1), which spread the mask once over the
    // whole quad.
    EXPECT_EQ(std::vector<float>(uv, uv + 8), (std::vector<float>{0, 0, 0, 1, 1, 0, 1, 1}));
    EXPECT_EQ(AvatarImageProvider::kMaskUvsBufferName, CStringId("MaskUVs"));

    Answer(5, 50);
    EXPECT_EQ(Answers(0), (std::vector<std::string>{"true"}));
    EXPECT_EQ(Answers(1), (std::vector<std::string>{"true"}));
    EXPECT_EQ(answers[0]->senders[0], provider->GetId());
    EXPECT_TRUE(HasPicture(first));
    EXPECT_TRUE(HasPicture(second));
    EXPECT_EQ(Waiting(5), (std::vector<unsigned long>{b, a})) << "served requesters stay for a later picture";
    // A size the record has no picture of: nothing could be set, the requesters hear so and go.
    Answer(5, 64);
    EXPECT_EQ(Answers(0), (std::vector<std::string>{"true", "false"}));
    EXPECT_TRUE(Waiting(5).empty());
}

TEST_F(AvatarImageProviderTest, ReplaceLeavesOneEntryAndADepartedRequesterIsSkipped)
{
    IEntity& first = Row();
    IEntity& second = Row();
    const unsigned long a = first.GetId();
    const unsigned long b = second.GetId();
    Ask(first, 9);
    Ask(first, 9);
    Ask(second, 9);
    // Without replace, a repeated request from the same entity is simply added again, so the first
    // row is listed twice.
    EXPECT_EQ(Waiting(9), (std::vector<unsigned long>{a, a, b}));
    // Replace drops every earlier entry of this requester and then appends the new one: {a, a, b}
    // becomes {b} and then {b, a}. The requester loses its old place in the queue.
    Ask(first, 9, true);
    EXPECT_EQ(Waiting(9), (std::vector<unsigned long>{b, a}));
    first.Destroy();
    Settle();
    Answer(9, 50);
    EXPECT_EQ(Answers(1), (std::vector<std::string>{"true"}));
    // The destroyed row's entry is dropped while the answer is handled, and the living one stays
    // registered as after any successful answer.
    EXPECT_EQ(Waiting(9), (std::vector<unsigned long>{b}));
}

TEST_F(AvatarImageProviderTest, ErrorTwoIsAskedAgainWithoutASizeAndErrorOneFailsEveryRequester)
{
    IEntity& row = Row();
    Ask(row, 3);
    // Forgets the first, sized request, so that index 0 below is the one the failure causes.
    users.asked.clear();
    provider->OnUserPictureLoadFailed(CUserId(3), CScriptedUserManager::Size(50), Morvane::ERequestPictureError_NoPictureUrl);
    Settle();
    ASSERT_EQ(users.asked.size(), 1u);
    EXPECT_FALSE(users.asked[0].sized);
    EXPECT_EQ(users.asked[0].user, 3);
    EXPECT_TRUE(Answers(0).empty()) << "nothing is told before the second answer";
    // This overload carries no size, so the provider takes the record's default picture. The 120
    // pixel side does not have to match the 50 that was asked for.
    provider->OnUserPictureAvailable(CUserId(3), CScriptedUserManager::Record(3, 120, picture));
    Settle();
    EXPECT_EQ(Answers(0), (std::vector<std::string>{"true"}));
    EXPECT_TRUE(HasPicture(row)) << "the default picture";

    IEntity& other = Row();
    Ask(other, 4);
    Ask(row, 4);
    provider->OnUserPictureLoadFailed(CUserId(4), CScriptedUserManager::Size(50), Morvane::ERequestPictureError_UnknownUser);
    Settle();
    EXPECT_EQ(Answers(1), (std::vector<std::string>{"false"}));
    // The leading "true" is this row's earlier answer for user 3. The recorders keep everything
    // since the row was made, so each expectation lists the whole history.
    EXPECT_EQ(Answers(0), (std::vector<std::string>{"true", "false"}));
    EXPECT_TRUE(Waiting(4).empty());
    // No default picture either: the unsized failure fails them too.
    Ask(other, 6);
    // The same error code as for user 3, but in the overload without a size. That was already the
    // fallback, so there is nothing left to ask for and the requester is told at once.
    provider->OnUserPictureLoadFailed(CUserId(6), Morvane::ERequestPictureError_NoPictureUrl);
    Settle();
    EXPECT_EQ(Answers(1), (std::vector<std::string>{"false", "false"}));
}

TEST_F(AvatarImageProviderTest, APictureThatCannotBeSetIsReportedAsAFailure)
{
    IEntity& row = Row();
    struct SCase
    {
        const char* name;
        const char* object;
        std::string path;
    };
    // Each case breaks a different step: finding the object in the scene, having a path at all,
    // and decoding the file. The other two inputs of each case stay usable, so the failure has one
    // cause.
    const SCase cases[] = {
        {"no such object", "portrait", picture},
        {"an empty path", "fb_background", ""},
        {"not an image", "fb_background", folder.Write("bad.png", std::string("not a picture"))},
    };
    // The row and its recorder are shared by all the cases, so the answers add up: after the third
    // case three "false" are expected.
    int failures = 0;
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Every case has to ask anew, because the failure before it removed the requester from the
        // list.
        Ask(row, 8, false, test.object);
        provider->OnUserPictureAvailable(CUserId(8), CScriptedUserManager::Record(8, 50, test.path),
                                         CScriptedUserManager::Size(50));
        Settle();
        ++failures;
        EXPECT_EQ(Answers(0), std::vector<std::string>(static_cast<std::size_t>(failures), "false"));
        EXPECT_TRUE(Waiting(8).empty());
        EXPECT_FALSE(HasPicture(row));
    }
}

TEST_F(AvatarImageProviderTest, AClearEmptiesTheAtlasAndALaterAnswerStillReachesTheRequesters)
{
    IEntity& row = Row();
    Ask(row, 2);
    Answer(2, 50);
    ASSERT_EQ(Answers(0), (std::vector<std::string>{"true"}));
    AppManager().EmitMessage(0, Orvask::ClearAvatarTextures{});
    Settle();
    EXPECT_EQ(app->Count<Orvask::AvatarTexturesCleared>(), 1);
    EXPECT_EQ(app->Senders<Orvask::AvatarTexturesCleared>()[0], 0u);
    EXPECT_EQ(Waiting(2), (std::vector<unsigned long>{row.GetId()})) << "the requests stay";
    // No new Ask() comes before this. The request kept through the clear is enough for the picture
    // to be set and reported a second time.
    Answer(2, 50);
    EXPECT_EQ(Answers(0), (std::vector<std::string>{"true", "true"}));
    EXPECT_TRUE(HasPicture(row));
}

TEST_F(AvatarImageProviderTest, TheProviderListensToTheUserManagerOnlyWhileItLives)
{
    ASSERT_EQ(users.listeners.size(), 1u);
    EXPECT_EQ(users.listeners[0], provider.get());
    // Ends the provider before the teardown does; the later reset() in DestroyEntities() then
    // finds an empty pointer and does nothing.
    provider.reset();
    EXPECT_TRUE(users.listeners.empty());
    IEntity& row = Row();
    Ask(row, 1);
    EXPECT_TRUE(users.asked.empty()) << "its requests are no longer taken";
}
