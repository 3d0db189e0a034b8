// The visible side of the social-messages popup over the game's scenes: the rows, their ticks and
// the select-all box, accept and close with their tracking, the back key while closing, the
// connect button, the list viewport, and the pool that lends row graphics to the rows on screen.
// Frames are saved under <build>/frames/orvask_common/.
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "Orvask/AvatarImageProvider.h"
#include "Orvask/Backend/Messages/BackendMessages.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessageFeeders.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagePopupScroller.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopupComponentLogic.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopupComponentRender.h"
#include "Orvask/scenes/popups/SocialMessagesPopup/SocialMessagesPopupFBConnectButtonLogic.h"
#include "PictureUsers.h"
#include "SocialMessagesFixture.h"
#include "testsupport/PngFile.h"

using namespace SocialTest;
using Engine::Common::StringId;
using Engine::Framework::ZelvaneWrapper::RenderMng;
using Orvask::SocialMessagesPopupComponentLogic;
using Orvask::SocialMessagesPopupComponentRender;
namespace Popup = Orvask::Messages::SocialMessagesPopupMessages;
namespace EngineMessages = Engine::Framework::Messages;

namespace
{
// The same name the fixture places as a viewport and gives the popup as its list viewport.
const StringId kList("MessageCenterScrollViewport");

// The frame against its committed reference (tests/reference/<name>): at most 1 % of the pixels
// may differ by more than 40 in a channel.
void ExpectLooksLikeReference(const std::vector<unsigned char>& pixels, const std::string& name,
                              const std::string& saved)
{
    std::string reference(ZV_SOURCE_ROOT "/engine/orvask/packages/orvask-common/tests/reference/");
    reference.append(name);
    int w = 0;
    int h = 0;
    std::vector<unsigned char> expected;
    // A failed assertion leaves this helper only, so the calling test goes on after it.
    ASSERT_TRUE(ReadPngFile(reference, w, h, expected))
        << "no reference " << reference << " (the new picture is " << saved << ")";
    // The loop below indexes both buffers with the same offset, so it relies on equal sizes.
    ASSERT_EQ(expected.size(), pixels.size()) << reference;
    long differing = 0;
    // Four bytes to a pixel; the fourth, alpha, is not compared.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
    {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c)
        {
            // The largest difference of the three channels decides. With 100 expected in each, a
            // pixel of 100, 140, 100 gives 40 and passes, while 100, 141, 100 gives 41 and counts
            // as differing.
            worst = std::max(worst,
                             std::abs(static_cast<int>(pixels[i + c]) - static_cast<int>(expected[i + c])));
        }
        differing += worst > 40 ? 1 : 0;
    }
    // Integer division rounds the allowance down: a frame of 100 by 100 is 40000 bytes, so 10000
    // pixels, of which 100 may differ.
    EXPECT_LE(differing, static_cast<long>(pixels.size() / 4 / 100))
        << saved << " differs from " << reference;
}

class SocialMessagesListTest : public CSocialScreen
{
protected:
    void Watch() override
    {
        // Registered before the second loading frame, so the ticks the rows announce as the list
        // is filled are on record without any input from the test.
        recorder->Watch<Popup::MessageSelected>("selected");
        recorder->Watch<Popup::SetMessageAccepted>("accepted");
        recorder->Watch<Popup::SelectAll>("select all");
        recorder->Watch<Popup::ConsumeAcceptedMessages>("consume");
        recorder->Watch<Popup::ScrollViewportSizeUpdated>("size");
        recorder->Watch<Popup::ClearMessageList>("clear");
        recorder->Watch<EngineMessages::SetRenderObjectVisibility>("visibility");
    }

    // A message centre with the inbox messages (id, type, sender), opened and laid out.
    void OpenInbox(const std::vector<std::array<long long, 3>>& messages, int frames = 40)
    {
        for (const auto& m : messages)
        {
            // Several messages may share a sender, and a test may have added the friend already;
            // either way the friend is added once.
            if (social.GetFriendById(m[2]) == nullptr)
            {
                social.AddFriend(m[2], true);
            }
            social.AddMessage(m[0], static_cast<int>(m[1]), m[2]);
        }
        // On failure only this helper returns, and render and logic keep their old values.
        ASSERT_TRUE(Open(0).IsAlive());
        // The default leaves time for the opening animation. The picture test passes 2 to catch an
        // early frame and then ticks on by itself.
        Ticks(frames);
        // Both pointers belong to the popup's components and go stale when the scene is unloaded,
        // so a test that opens another popup has to fetch them again.
        render = Component<SocialMessagesPopupComponentRender>();
        logic = Component<SocialMessagesPopupComponentLogic>();
        ASSERT_NE(render, nullptr);
        ASSERT_NE(logic, nullptr);
    }
    void Release(unsigned long button)
    {
        // The button's id is all the popup needs to react, so no touch at a screen position is
        // made up.
        SendTo(Popup(), Orvask::Messages::ButtonReleasedMessage{button}, 3);
    }

    // The select-all tick's visibility requests of the logic, in order.
    std::vector<bool> SelectAllTicks() const
    {
        std::vector<bool> seen;
        const auto& all = recorder->All<EngineMessages::SetRenderObjectVisibility>();
        for (const auto& request : all)
        {
            const auto& path = request.finder.GetPath();
            // The rows show and hide their own ticks with the same message type. Only a path of
            // two names ending in the select-all tick belongs to the box.
            if (path.size() == 2 && path[1] == SocialMessagesPopupComponentLogic::kSelectAllTick)
            {
                seen.push_back(request.visible);
            }
        }
        return seen;
    }
    // Ids come in the order sent and repeats are kept, so comparing the whole list also proves
    // that no row spoke twice.
    std::vector<long long> SelectedIds(bool selected) const
    {
        std::vector<long long> ids;
        for (const auto& m : recorder->All<Popup::MessageSelected>())
        {
            if (m.selected == selected)
            {
                ids.push_back(m.rowId);
            }
        }
        return ids;
    }

    SocialMessagesPopupComponentRender* render = nullptr;
    SocialMessagesPopupComponentLogic* logic = nullptr;
};
} // namespace

// Walks the box through its states: all ticked, one row off, all on again, all off. The recorder
// is cleared before each release, so every list checked holds only what that release caused.
TEST_F(SocialMessagesListTest, RowTicksAndTheSelectAllBoxSendOneSelectionPerChangedRow)
{
    OpenInbox({{10, 1, 1}, {11, 2, 2}, {12, 5, 3}});
    ASSERT_EQ(render->GetRows().size(), 3u);
    EXPECT_EQ(SelectedIds(true), (std::vector<long long>{10, 11, 12})) << "the rows start ticked";
    EXPECT_EQ(recorder->Count<Popup::SetMessageAccepted>(), 3);
    EXPECT_TRUE(logic->AllTicked());
    EXPECT_EQ(SelectAllTicks().back(), true);

    // Releasing one row's button unticks that row only.
    recorder->Clear();
    // Row 1 is message 11. With one row off the box can no longer claim all, so a single request
    // hides its tick.
    Release(render->GetRows()[1].GetButtonId());
    EXPECT_EQ(SelectedIds(false), std::vector<long long>{11});
    EXPECT_TRUE(SelectedIds(true).empty());
    EXPECT_FALSE(logic->AllTicked());
    EXPECT_EQ(SelectAllTicks(), std::vector<bool>{false});
    EXPECT_EQ(logic->GetTicked(), (std::vector<long long>{10, 12}));

    // The select-all box ticks every row again; only the row that changes says so.
    recorder->Clear();
    // With a row unticked the box selects instead of clearing. Rows 10 and 12 are on already and
    // stay silent, which leaves 11 as the only change.
    Release(logic->GetSelectAllButtonId());
    ASSERT_EQ(recorder->Count<Popup::SelectAll>(), 1);
    EXPECT_TRUE(recorder->Last<Popup::SelectAll>().select);
    EXPECT_EQ(SelectedIds(true), std::vector<long long>{11});
    EXPECT_TRUE(logic->AllTicked());
    EXPECT_EQ(SelectAllTicks(), std::vector<bool>{true});

    // And clears them all.
    recorder->Clear();
    // Every row is ticked now, so the same button clears. All three rows change and all three
    // report it.
    Release(logic->GetSelectAllButtonId());
    EXPECT_EQ(SelectedIds(false), (std::vector<long long>{10, 11, 12}));
    EXPECT_TRUE(logic->GetTicked().empty());
    EXPECT_FALSE(logic->AllTicked());
    for (const auto& row : render->GetRows())
    {
        EXPECT_FALSE(row.IsTicked());
    }
}

// Follows one accept from the release through the closing state to the closed one, with further
// input tried in both.
TEST_F(SocialMessagesListTest, AcceptConsumesOnceTracksTheElementAndUnloadsAfterTheCloseAnimation)
{
    OpenInbox({{10, 1, 1}});
    Release(logic->GetAcceptButtonId());
    EXPECT_EQ(recorder->Count<Popup::ConsumeAcceptedMessages>(), 1);
    // The pair is the popup's gui and the element it was left by: 5 for the message centre, 1 for
    // its accept button.
    EXPECT_EQ(tracking.left, (std::vector<std::pair<int, int>>{{5, 1}}));
    EXPECT_EQ(logic->GetClosingState(), SocialMessagesPopupComponentLogic::Closing);
    EXPECT_FALSE(render->IsListShown());
    EXPECT_FALSE(render->GetRows()[0].IsOnScreen()) << "rows leave the screen as the close starts";

    // Everything during the close is ignored.
    Release(logic->GetAcceptButtonId());
    Release(logic->GetCloseButtonId());
    SendTo(Popup(), EngineMessages::BackButtonReleased{}, 1);
    EXPECT_EQ(recorder->Count<Popup::ConsumeAcceptedMessages>(), 1);
    EXPECT_EQ(tracking.left.size(), 1u);

    // Enough frames for the close animation to run out; the popup asks to be unloaded at its end.
    Ticks(60);
    EXPECT_EQ(forwarded.Count("Unload"), 1);
    EXPECT_EQ(logic->GetClosingState(), SocialMessagesPopupComponentLogic::Closed);
    // The forwarder only notes the unload request, so the scene is still loaded and the key does
    // reach the closed popup. It must not ask a second time.
    SendTo(Popup(), EngineMessages::BackButtonReleased{}, 30);
    EXPECT_EQ(forwarded.Count("Unload"), 1);
}

TEST_F(SocialMessagesListTest, CloseAndTheBackKeyLeaveWithElementTwoAndAcceptByGui)
{
    struct SCase
    {
        int kind;
        const char* how;
        std::pair<int, int> left;
    };
    // Each pair is the gui and the element. Close and the back key both give element 2, while
    // accept differs by kind: 21 for kind 1, 4 for kinds 2 and 6, 5 for kinds 4 and 5. Kinds 2 and
    // 6 share a scene and a feeder but not a gui, so both are listed.
    const SCase cases[] = {{0, "close", {5, 2}},  {0, "back", {5, 2}},    {1, "accept", {7, 21}},
                           {2, "accept", {6, 4}}, {6, "accept", {19, 4}}, {4, "accept", {32, 5}},
                           {5, "accept", {11, 5}}};
    // One friend who plays and one who does not, so the kinds that address players and those that
    // invite others both have somebody to list.
    social.AddFriend(1, true);
    social.AddFriend(2, false);
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.how);
        // The fakes are shared by all cases. Without clearing them the single-entry checks would
        // fail from the second case on.
        tracking.left.clear();
        forwarded.order.clear();
        ASSERT_TRUE(Open(c.kind).IsAlive());
        Ticks(30);
        // Fetched for every case, since the component of the case before went with its scene.
        logic = Component<SocialMessagesPopupComponentLogic>();
        const std::string how = c.how;
        if (how == "back")
        {
            SendTo(Popup(), EngineMessages::BackButtonReleased{}, 3);
        }
        else
        {
            Release(how == "close" ? logic->GetCloseButtonId() : logic->GetAcceptButtonId());
        }
        Ticks(40);
        EXPECT_EQ(tracking.left, (std::vector<std::pair<int, int>>{c.left}));
        EXPECT_EQ(forwarded.Count("Unload"), 1);
        // Nothing acts on the noted unload request, so the test removes the scene itself before
        // the next kind is opened.
        Engine::Framework::ApplicationSceneManager::Get().AddSceneToUnloadingQueue(sceneId);
        Ticks(2);
    }
}

TEST_F(SocialMessagesListTest, AScreenSizeChangeRefitsTheListViewportOnlyWhileRowsAreShown)
{
    auto* rm = RenderMng::Get();
    // Puts the viewport where the popup would never fit it, so a later refit shows as a change of
    // the rectangle.
    const auto moveAway = [&]()
    {
        rm->SetViewport(kList, Math::CVector3f(0, 0, 0), Math::CVector2i(10, 10), Math::CVector2i(3, 3),
                        Math::CVector2i(10, 10));
    };
    // Old and new size are the same, so the message alone has to cause the refit and the expected
    // numbers hold for the fixture's own screen.
    const auto changeScreen = [&]()
    {
        Post(EngineMessages::SystemScreenSizeChange{Math::CVector2i(kWidth, kHeight),
                                                    Math::CVector2i(kWidth, kHeight)});
        Ticks(2);
    };

    ASSERT_TRUE(Open(0).IsAlive()) << "an empty inbox";
    Ticks(40);
    render = Component<SocialMessagesPopupComponentRender>();
    EXPECT_TRUE(render->GetRows().empty());
    EXPECT_EQ(render->GetPool()->GetSize(), 0) << "no spare instance for an empty list";
    EXPECT_EQ(recorder->Count<Popup::ScrollViewportSizeUpdated>(), 0);
    moveAway();
    // Read after the viewport was moved away, so an unwanted refit would show up as a difference.
    const auto before = rm->GetViewportRect(kList);
    changeScreen();
    EXPECT_EQ(rm->GetViewportRect(kList), before) << "an empty list does not touch the viewport";

    // With rows the viewport is fitted over "viewportMessages" again: 540 by 304 in the middle.
    social.AddFriend(1, true);
    // The message goes into the fake inbox before the update is posted, because the popup reads
    // the inbox when it hears of the update.
    social.AddMessage(10, 1, 1);
    Post(Orvask::Backend::Messages::SocialMessagesUpdated{});
    Ticks(3);
    ASSERT_EQ(render->GetRows().size(), 1u);
    moveAway();
    changeScreen();
    const auto fitted = rm->GetViewportRect(kList);
    EXPECT_EQ(fitted.right - fitted.left, 540);
    EXPECT_EQ(fitted.bottom - fitted.top, 304);
    // A width of 540 centred on x = 512 starts at 512 - 270 = 242 and ends at 782.
    EXPECT_EQ(fitted.left, 512 - 270);
}

TEST_F(SocialMessagesListTest, TheConnectButtonAsksToConnectAndAConnectionClearsTheList)
{
    // Set before the popup opens: the last part of this test shows that a popup opened while
    // connected gets no button.
    connection.state = Tessun::Disconnected;
    OpenInbox({{10, 1, 1}, {11, 1, 2}});
    auto* connect = Component<SocialMessagesPopupFBConnectButtonLogic>();
    ASSERT_NE(connect, nullptr);
    ASSERT_TRUE(connect->GetButton().IsAlive());
    // Finds the object anew on each call, so it also works for the second popup opened below.
    const auto shown = [&]()
    {
        const auto object =
            GameAssets::Object<SocialMessagesPopupComponentRender>(Popup(), "fb_connect_button");
        return object != nullptr && object->IsVisible();
    };
    EXPECT_TRUE(shown());
    SendTo(Popup(), GenericButtonReleased{connect->GetButton().GetId()}, 3);
    // An id that is not the button's. The count of 1 below shows that only the first release was
    // taken.
    SendTo(Popup(), GenericButtonReleased{12345}, 3);
    EXPECT_EQ(forwarded.Count("Connect"), 1);
    EXPECT_EQ(tracking.custom, std::vector<std::string>{"FBConnect MessageCenter click"});

    // The fake's own state stays disconnected here, so the clearing and the hidden button follow
    // from the message alone.
    Send(Orvask::Backend::Messages::ConnectionStateChanged{Tessun::ConnectedSocialNetwork}, 3);
    EXPECT_EQ(recorder->Count<Popup::ClearMessageList>(), 1);
    EXPECT_TRUE(render->GetRows().empty());
    EXPECT_EQ(logic->GetNumberOfRows(), 0);
    EXPECT_FALSE(shown());

    // Connected from the start: no button, the object hidden.
    Engine::Framework::ApplicationSceneManager::Get().AddSceneToUnloadingQueue(sceneId);
    // The first popup has to be gone before the second opens; only then does the new state decide
    // from the start.
    Ticks(2);
    connection.state = Tessun::ConnectedSocialNetwork;
    ASSERT_TRUE(Open(0).IsAlive());
    EXPECT_FALSE(Component<SocialMessagesPopupFBConnectButtonLogic>()->GetButton().IsAlive());
    EXPECT_FALSE(shown());
}

// Covers both ways an odd kind can come in: through the inbox feeder and in a list sent straight
// to the popup.
TEST_F(SocialMessagesListTest, ARowOfAnUnknownKindIsSkipped)
{
    // The inbox feeder gives a message of a type it does not know the kind 0xFFFFFF.
    OpenInbox({{10, 9, 1}, {11, 1, 2}});
    ASSERT_EQ(render->GetRows().size(), 1u);
    EXPECT_EQ(render->GetRows()[0].GetRowId(), 11);
    EXPECT_EQ(render->GetRows()[0].GetIndex(), 0);

    Popup::MessageCenterDataList list;
    Orvask::MessageCenterData odd;
    odd.rowId = 5;
    // The row tables have entries 0 to 10, so 11 is the first value beyond their end.
    odd.kind = Orvask::ESocialMessageType(11);
    Orvask::MessageCenterData good;
    good.rowId = 6;
    good.kind = Orvask::SocialMessage_SendLifeToFriend;
    list.list = {odd, good};
    // A new list replaces the rows instead of adding to them: message 11 is gone and only row 6
    // remains.
    SendTo(Popup(), list, 3);
    ASSERT_EQ(render->GetRows().size(), 1u);
    EXPECT_EQ(render->GetRows()[0].GetRowId(), 6);
}

TEST_F(SocialMessagesListTest, TheMessageCentreShowsThreeRowsAsTheFriendsPicturesArrive)
{
    auto* textures = Engine::Framework::ZelvaneWrapper::ZVWResourceMng::m_Instance;
    ASSERT_NE(textures, nullptr);
    const StringId atlas("SocialTestAtlas");
    // Made before the provider below, which is given the atlas by name.
    textures->CreateDynamicAtlas(atlas, Math::CVector2i(256, 256), 2);
    OrvaskTest::CPictureUsers users;
    TestSupport::CTempFolder pictures("social_pictures");
    const SRgba colours[] = {{230, 60, 60, 255}, {60, 160, 230, 255}, {240, 200, 40, 255}};
    for (int i = 0; i < 3; ++i)
    {
        std::string path = pictures.Path();
        path.append(Format("friend%lld.png", i).GetText());
        // A white figure on a plain colour: a disc of radius 10 round (25, 18) and a block below y
        // = 32 from x = 10 to 40. At (25, 18) the distance is 0 and the pixel is white; at (0, 0)
        // it is 625 + 324 = 949, so the background colour stays.
        ASSERT_TRUE(WritePngFile(path, 50, 50,
                                 Texels(50, 50,
                                        [&](int x, int y)
                                        {
                                            return (x - 25) * (x - 25) + (y - 18) * (y - 18) < 100 ||
                                                           (y > 32 && std::abs(x - 25) < 16)
                                                       ? SRgba{255, 255, 255, 255}
                                                       : colours[i];
                                        })));
        users.pictures[1001 + i] = path;
    }
    // The provider is given the address of users, so users is declared before it and destroyed
    // after it. It exists before the popup opens, so the rows can ask for pictures from their
    // first frame.
    Orvask::AvatarImageProvider provider(atlas, &users);

    OpenInbox({{10, 1, 1}, {11, 2, 2}, {12, 5, 3}}, 2);
    const std::string early = SaveFrame("social_messages_opening.png");
    Ticks(40);
    ASSERT_EQ(render->GetRows().size(), 3u);
    for (const auto& row : render->GetRows())
    {
        EXPECT_TRUE(row.IsOnScreen()) << row.GetRowId();
    }
    const std::string saved = SaveFrame("social_messages_three_rows.png");
    // Only this later picture is compared; the early one is saved for looking at.
    ExpectLooksLikeReference(pixels, "social_messages_three_rows.png", saved);
    (void)early;
}

TEST_F(SocialMessagesListTest, ALongListHoldsGraphicsOnlyForTheRowsInViewAndReusesThem)
{
    // Kind 4 lists a row for each playing friend, and 200 is also the descriptor's maxRows, so the
    // list is as long as it may get.
    for (int i = 1; i <= 200; ++i)
    {
        social.AddFriend(i, true);
    }
    ASSERT_TRUE(Open(4).IsAlive());
    Ticks(40);
    render = Component<SocialMessagesPopupComponentRender>();
    ASSERT_EQ(render->GetRows().size(), 200u);
    const auto onScreen = [&]()
    {
        return static_cast<int>(std::count_if(render->GetRows().begin(), render->GetRows().end(),
                                              [](const auto& row) { return row.IsOnScreen(); }));
    };
    const int visible = onScreen();
    // The viewport is 304 high and a row 72, so 304 / 72 gives a little over 4 rows. Rows cut at
    // the edges add one or two.
    EXPECT_GE(visible, 4);
    EXPECT_LE(visible, 6);
    EXPECT_LE(render->GetPool()->GetSize(), visible + 1) << "the rows in view and the spare";
    const std::size_t renderables = render->GetRenderables().size();

    // Scrolled half way the graphics move to the rows now in view.
    auto* scroller = Component<Orvask::SocialMessagePopupScroller>();
    ASSERT_NE(scroller, nullptr);
    // Row 100 begins 7200 down, and 152 is half the viewport's height, so the target is 7048. Full
    // steps of 72 get there in 98; the limit of 100 ends the loop if the scroller stops moving.
    for (int step = 0; step < 100 && scroller->GetPosition() < 72.0f * 100.0f - 152.0f; ++step)
    {
        scroller->OffsetCameraPos(72.0f);
        Tick();
    }
    Ticks(3);
    EXPECT_FALSE(render->GetRows()[0].IsOnScreen());
    EXPECT_TRUE(render->GetRows()[100].IsOnScreen());
    // About a hundred rows have passed by, yet the bounds rise by one only. Rows that leave the
    // view must therefore hand their graphics back, or the pool would grow with the distance
    // scrolled.
    EXPECT_LE(render->GetPool()->GetSize(), visible + 2);
    EXPECT_LE(render->GetRenderables().size(), renderables + 1);
    const std::string saved = SaveFrame("social_messages_long_list.png");
    ExpectLooksLikeReference(pixels, "social_messages_long_list.png", saved);
}

// Uses a pool of its own inside an empty popup, so the popup's own rows take no part in what is
// lent and returned.
TEST_F(SocialMessagesListTest, ThePoolRebuildsAFreeInstanceForAnotherKindOnlyWhenNoneOfItsKindIsFree)
{
    OpenInbox({});
    Orvask::SocialmessagesGraphicsPool pool(Popup(), kList);
    // Builds the spare and takes the row's box from it, so the box is known before any row
    // borrows. Its height of 72 is the row step the scroll test counts with.
    pool.CreateDefaultMessage(Orvask::SocialMessage_GiveLife);
    EXPECT_FALSE(pool.GetMessageBoxSize().IsEmpty());
    EXPECT_EQ(pool.GetMessageBoxSize().max.y - pool.GetMessageBoxSize().min.y, 72.0f);
    // The button id tells the instances apart: an instance lent as it is keeps its button, while a
    // rebuilt one gets a new one.
    const unsigned long spare = pool.GetInstances()[0].button.GetId();

    auto life = pool.GetNextFree(Orvask::SocialMessage_GiveLife);
    EXPECT_EQ(life.button.GetId(), spare) << "a free one of the kind is lent as it is";
    // The only instance is out on loan, so there is nothing to reuse or rebuild and the pool grows
    // to 2.
    auto request = pool.GetNextFree(Orvask::SocialMessage_RequestLife);
    EXPECT_EQ(pool.GetSize(), 2) << "none free: a new one";
    // Release also empties the borrower's handle, so the row cannot go on using graphics that may
    // be lent to another.
    pool.Release(life);
    EXPECT_FALSE(life.IsValid());
    auto booster = pool.GetNextFree(Orvask::SocialMessage_GiveBooster);
    EXPECT_EQ(pool.GetSize(), 2) << "the free one of another kind is rebuilt";
    EXPECT_EQ(booster.kind, Orvask::SocialMessage_GiveBooster);
    EXPECT_NE(booster.button.GetId(), spare);
    const unsigned long boosterButton = booster.button.GetId();
    // Both instances are free now, one of each kind. A search that settled for any free one could
    // rebuild the request; the match by kind has to be tried first.
    pool.Release(request);
    pool.Release(booster);
    auto again = pool.GetNextFree(Orvask::SocialMessage_GiveBooster);
    EXPECT_EQ(again.button.GetId(), boosterButton)
        << "the free one of the kind, though another kind comes first";
    EXPECT_EQ(again.kind, Orvask::SocialMessage_GiveBooster);
    // Slot 0 began as the life row and was rebuilt as the booster; slot 1 has been the request
    // throughout.
    EXPECT_EQ(pool.GetInstances()[0].kind, Orvask::SocialMessage_GiveBooster);
    EXPECT_EQ(pool.GetInstances()[1].kind, Orvask::SocialMessage_RequestLife)
        << "the free request was not touched";
}
