// The friends' part of the start-level family of popups: the level's top list of the player's
// friends (one TopListUser row entity each), the send-to-all buttons and the connect layout.
#include "scenes/popups/startlevel/component/StartLevelPopupSceneComponentLogic.h"

#include "Common/NumberFormat.h"
#include "Framework/Application.h"
#include "Orvask/Backend/ILifeServiceProxy.h"
#include "Orvask/Backend/IProgressionService.h"
#include "Orvask/Backend/ISocialService.h"
#include "Orvask/Common/NetworkUtils.h"
#include "Render/ComponentRender.h"
#include "core/Log.h"
#include "datamodel/EntitiesTypes.h"
#include "factories/EntitiesFactory.h"
#include "messagesdefinitions/BackendMessages.h"
#include "scenes/popups/startlevel/toplist/TopListUserEntity.h"
#include "utils/GameUtils.h"

#include "Orvask/scenes/popups/SocialMessagesPopup/MessageCenterPopup.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr const char* kChannel = "StartLevelPopup";
namespace M = Game::Messages;
using Orvask::Common::NetworkUtils;

// The length of the UTF-8 sequence a lead byte starts (1 for a stray continuation byte, so a
// damaged name is still walked byte by byte).
std::size_t SequenceLength(unsigned char lead)
{
    // Stray continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up match none of the ranges and
    // count as 1. The result is therefore at least 1, which keeps the walk in RowName moving
    // forward.
    if (lead >= 0xF0 && lead < 0xF8)
    {
        return 4;
    }
    if (lead >= 0xE0 && lead < 0xF0)
    {
        return 3;
    }
    if (lead >= 0xC0 && lead < 0xE0)
    {
        return 2;
    }
    return 1;
}

// A null service and a failed lookup look the same to callers, so one null check covers both.
const BrantisBackend::Model::SocialUser* Friend(const Orvask::Backend::ISocialService* social, long long userId)
{
    return social != nullptr ? social->GetFriendById(userId) : nullptr;
}
} // namespace

// Cuts a name at its first blank and then to kNameLimit characters. A name without a blank is
// returned whole, whatever its length, and one that starts with a blank gives an empty string.
std::string StartLevelPopupSceneComponentLogic::RowName(const char* name)
{
    const std::string whole = name != nullptr ? name : "";
    const std::size_t blank = whole.find(' ');
    if (blank == std::string::npos)
    {
        return whole;
    }
    const std::string first = whole.substr(0, blank);
    std::size_t at = 0;
    // The limit counts characters, not bytes: "Zoë" is 4 bytes but takes three steps (1 + 1 + 2),
    // so an accented letter is not split.
    for (int characters = 0; characters < kNameLimit && at < first.size(); ++characters)
    {
        const std::size_t next = at + SequenceLength(static_cast<unsigned char>(first[at]));
        if (next > first.size())
        {
            break; // a character cut short at the blank is left out whole
        }
        at = next;
    }
    return first.substr(0, at);
}

// The one place that decides what the popup shows, run again after each change of rows or
// connection. It may request the list, drop rows that lost their connection, and then derives the
// visibility of each part from the same few flags.
void StartLevelPopupSceneComponentLogic::UpdateHighscoreListAndConnectLayout()
{
    const bool social = NetworkUtils::HasFacebookConnectivity(false);
    const bool account = NetworkUtils::HasOstrelConnectivity(false) && NetworkUtils::IsOstrelEnabled();
    const bool connected = social || account;
    if (mRows.empty() && connected)
    {
        // The level is known once SetLevel came; before it a request would ask for another level.
        if (!mTopListRequestPending && mLevelSet && mProgression != nullptr)
        {
            // Set before the call: if the answer arrived inside it, OnGetTopList would clear the
            // flag, and setting it afterwards would block later requests.
            mTopListRequestPending = true;
            mProgression->GetLevelToplist(mLevel, mOwner.GetId());
        }
    }
    else if (!mRows.empty() && !connected)
    {
        // This calls back into the present method, but only one level deep: by then mRows is empty
        // and there is no connection, so neither branch is taken.
        UpdateTopListWithEntries({});
        return; // the rebuild made the decision again
    }
    const bool canSend = CanSendToSomeone();
    const bool rows = !mRows.empty();
    ShowSendAllButton(rows && connected && canSend, account && !mSocialConnecting);
    ShowTopList(connected && rows);
    // With a connection but no rows the spinner runs, and the no-players text joins it unless a
    // social connection is still being made. Once rows exist both are hidden and the list takes
    // their place.
    ShowSpinner(connected && !rows);
    ShowNoPlayersText(connected && !rows && !mSocialConnecting);
    ShowFacebookLayout(!connected, account && !social && !mSocialConnecting);
}

// Replaces all rows with the given entries; an empty list just clears them. It ends by deciding
// the layout again, so callers need not do that themselves.
void StartLevelPopupSceneComponentLogic::UpdateTopListWithEntries(
    const CVector<BrantisBackend::Model::TopListEntry>& entries)
{
    // Copied before DestroyRows empties mRows, so that AddTopListUser can carry over each friend's
    // state. The entity handles in the copy belong to destroyed rows and must not be used.
    const std::vector<UserData> kept = mRows;
    DestroyRows();
    const BrantisBackend::Model::SocialUser* me = mSocial != nullptr ? mSocial->GetCurrentUser() : nullptr;
    if (me != nullptr)
    {
        // Counts the places used, not the entries read. An entry whose user is not found is
        // skipped without a gap: if the second of three entries is unknown, the third gets index 1
        // and shows number 2.
        int count = 0;
        for (const BrantisBackend::Model::TopListEntry& entry : entries)
        {
            const bool isMe = entry.mCoreUserId == me->mUserId;
            if (isMe && count >= kMaxRows)
            {
                // The player ranked below the list: shown as its last row.
                UserData& last = mRows.back();
                // The row in the last place has to go first, because the player's row is created
                // at the same index and would otherwise lie on top of it.
                if (last.entity.IsAlive())
                {
                    mOwner.DestroyChild(last.entity);
                }
                mRows.pop_back();
                AddTopListUser(kMaxRows - 1, entry.mCoreUserId, entry.mValue, kMaxRows - 1, true, mLandscape, kept);
                break;
            }
            if (count < kMaxRows &&
                AddTopListUser(count, entry.mCoreUserId, entry.mValue, count, isMe, mLandscape, kept))
            {
                ++count;
            }
        }
    }
    UpdateHighscoreListAndConnectLayout();
}

// Returns false only when the user is not found, so the caller can give the place to the next
// entry. A row that could not be set up is not stored, yet returns true and uses up its index.
bool StartLevelPopupSceneComponentLogic::AddTopListUser(int index, long long userId, long long score,
                                                        long long position, bool isMe, bool landscape,
                                                        const std::vector<UserData>& oldRows)
{
    const BrantisBackend::Model::SocialUser* user = Friend(mSocial, userId);
    if (user == nullptr)
    {
        return false;
    }
    Engine::Framework::IEntity row = CreateUserEntity(static_cast<unsigned int>(index), landscape);
    // A friend new to the list starts as able to receive a life. One that was listed before keeps
    // its state, so a rebuild does not offer the button again while a life is being sent or after
    // it was.
    int state = GIVE_LIFE_CAN_SEND;
    for (const UserData& old : oldRows)
    {
        if (old.userId == userId)
        {
            state = old.state;
            break;
        }
    }
    if (!SetupUser(row, index, userId, score, position, isMe, state))
    {
        if (row.IsAlive())
        {
            mOwner.DestroyChild(row);
        }
        return true;
    }
    UserData data;
    data.index = index;
    data.socialUserId = user->mAppUserId;
    data.userId = userId;
    data.score = score;
    data.position = position;
    data.isMe = isMe;
    data.state = state;
    data.entity = row;
    data.button = MakeRowButton(row);
    mRows.push_back(data);
    return true;
}

Engine::Framework::IEntity StartLevelPopupSceneComponentLogic::MakeRowButton(Engine::Framework::IEntity& row)
{
    if (!row.IsAlive())
    {
        return Engine::Framework::IEntity();
    }
    return GameUtils::CreateButtonInSameViewPort(row, row.GetScopeId(), Engine::Common::StringId("send_lives_btn"),
                                                 0.0f, true, false);
}

// Creates one row and places it by its own measured size: landscape rows stack along y, portrait
// rows along x. With a background 80 high, index 3 lands at y = 240. A row without a background is
// still returned, but is not moved.
Engine::Framework::IEntity StartLevelPopupSceneComponentLogic::CreateUserEntity(unsigned int index, bool landscape)
{
    EntitiesFactory* factory = EntitiesFactory::Get();
    if (factory == nullptr)
    {
        ZV_LOG_WARNING(kChannel, "no entity factory: the top list shows no rows");
        return Engine::Framework::IEntity();
    }
    Engine::Framework::IEntity row = factory->CreateGameEntity(
        mOwner.GetScopeId(), Game::Entities::Types::TopListUser, mOwner, kRowScenes[landscape ? 0 : 1], "");
    if (!row.IsAlive())
    {
        return row;
    }
    row.SetVisible(true);
    const Engine::Framework::IComponentRender render(row.GetComponentRender());
    for (const Engine::Framework::IRenderable& renderable : render.GetRenderables())
    {
        // The render object is held weakly, so the lock keeps it alive while its bounds are read.
        const auto background = renderable.GetRenderObject(Engine::Common::StringId("background")).lock();
        if (!background)
        {
            continue;
        }
        const CAABB3D bounds = background->GetWorldBounds();
        const float width = bounds.max.x - bounds.min.x;
        const float height = bounds.max.y - bounds.min.y;
        if (landscape)
        {
            row.SetPosition(Math::CVector3f(0.0f, static_cast<float>(index) * height, 0.0f));
            // This is static state of MessageCenterPopup: each orientation writes just one of its
            // two dimensions, and each new row overwrites it.
            MessageCenterPopup::sVPWSize.x = static_cast<int>(width);
        }
        else
        {
            row.SetPosition(Math::CVector3f(static_cast<float>(index) * width, 0.0f, 0.0f));
            MessageCenterPopup::sVPWSize.y = static_cast<int>(height);
        }
        break;
    }
    return row;
}

// Fills a row's texts, marks and picture, and hands the row entity its data. On false the row may
// already be partly filled, so both callers destroy it if it is alive.
bool StartLevelPopupSceneComponentLogic::SetupUser(Engine::Framework::IEntity row, int index, long long userId,
                                                   long long score, long long position, bool isMe, int state)
{
    if (!row.IsAlive())
    {
        return false;
    }
    // Only the first portrait row goes without a separator.
    GameUtils::SetObjectVisible1(row, "separations", index != 0 || mLandscape);
    GameUtils::SetObjectVisible1(row, "score_me_base", isMe);
    char number[32];
    // Positions start at zero, so 0 is shown as "1". The longest 64-bit value needs 20 characters
    // and the terminator, which fits the buffer.
    std::snprintf(number, sizeof(number), "%lld", position + 1);
    GameUtils::SetText1(row, "user_number_text", number);
    GameUtils::SetText1(row, "scorelist_text",
                        Engine::Common::ConvertNumberToStringWithThousandSeparators(score).GetText());
    const BrantisBackend::Model::SocialUser* user = Friend(mSocial, userId);
    if (user == nullptr)
    {
        return false;
    }
    GameUtils::SetText1(row, "name_user_text", RowName(user->mName.GetText()).c_str());
    // The button, check mark and spinner test different states, so at most one of them shows. The
    // player's own row never gets the button.
    GameUtils::SetObjectVisible1(row, "send_lives_btn", !isMe && state == GIVE_LIFE_CAN_SEND);
    GameUtils::SetObjectVisible1(row, "arrow_me", isMe);
    GameUtils::SetObjectVisible1(row, "checked", state == GIVE_LIFE_SENT);
    GameUtils::SetObjectVisible1(row, "spinner", state == GIVE_LIFE_TAPPED || state == GIVE_LIFE_SENDING);
    Orvask::DownloadAvatarTexture download;
    download.entityId = row.GetId();
    download.finder =
        Engine::Framework::RenderObjectFinder::CreateRenderableAgnostic(Engine::Common::StringId("portrait_picture"));
    download.userId = static_cast<int>(user->mAppUserId.GetId());
    download.pictureSize = kPictureSize;
    download.replace = false;
    EmitApp(download);
    // Unlike the download request, which goes to the application, this goes to the row's own
    // message manager. It passes on the kept state, so a recreated row resumes where the old one
    // stopped.
    M::StartLevelPopup::SetupTopListUser setup;
    setup.userId = userId;
    setup.pictureUrl = user->mPictureUrl;
    setup.isMe = isMe;
    setup.previousState = state;
    row.GetMessageManager().EmitMessage(GetId(), setup);
    return true;
}

// The list is emptied even when the owner is already gone; in that case no child is destroyed
// through it.
void StartLevelPopupSceneComponentLogic::DestroyRows()
{
    for (UserData& row : mRows)
    {
        if (row.entity.IsAlive() && mOwner.IsAlive())
        {
            mOwner.DestroyChild(row.entity);
        }
    }
    mRows.clear();
}

// Recreates the entities for the current orientation from the data in mRows, without a new
// request. A row that fails keeps its record with no live entity, which is why the other loops
// test IsAlive first.
void StartLevelPopupSceneComponentLogic::RebuildRows()
{
    for (UserData& row : mRows)
    {
        if (row.entity.IsAlive())
        {
            mOwner.DestroyChild(row.entity);
        }
        row.button = Engine::Framework::IEntity();
        row.entity = CreateUserEntity(static_cast<unsigned int>(row.index), mLandscape);
        if (SetupUser(row.entity, row.index, row.userId, row.score, row.position, row.isMe, row.state))
        {
            row.button = MakeRowButton(row.entity);
        }
        else if (row.entity.IsAlive())
        {
            mOwner.DestroyChild(row.entity);
            row.entity = Engine::Framework::IEntity();
        }
    }
}

// Asks the life service rather than the row states, and answers false without a service.
bool StartLevelPopupSceneComponentLogic::CanSendToSomeone() const
{
    if (mLives == nullptr)
    {
        return false;
    }
    for (const UserData& row : mRows)
    {
        if (!row.isMe && !mLives->HasUserBeenSentALifeRecently(row.userId))
        {
            return true;
        }
    }
    return false;
}

void StartLevelPopupSceneComponentLogic::EnableButtons(EButton button, bool enabled)
{
    for (auto& root : mRootButtons)
    {
        if (root[button].IsAlive())
        {
            enabled ? root[button].Enable() : root[button].Disable();
        }
    }
}

void StartLevelPopupSceneComponentLogic::ShowSendAllButton(bool visible, bool small)
{
    ShowOnBoth("sendAll_btn_group", visible && !small);
    ShowOnBoth("sendAll_btn_group_small", visible && small);
}

void StartLevelPopupSceneComponentLogic::ShowTopList(bool visible)
{
    ShowOnBoth("toplist_container", visible);
    ShowTopListPanel(visible);
}

// Hiding is left to ShowTopList; a call with false does nothing. The rows' animation plays on each
// visible call, the panel's only until mTopListPanelShown is set.
void StartLevelPopupSceneComponentLogic::ShowTopListPanel(bool visible)
{
    if (!visible)
    {
        return;
    }
    for (UserData& row : mRows)
    {
        if (row.entity.IsAlive())
        {
            GameUtils::PlayAnimationForChildren1(row.entity, "OnAppearTopList", "user");
        }
    }
    if (!mTopListPanelShown)
    {
        Play("OnAppearTopList", "LandscapeScene");
        Play("OnAppearTopList", "PortraitScene");
        mTopListPanelShown = true;
    }
}

void StartLevelPopupSceneComponentLogic::ShowSpinner(bool visible)
{
    ShowOnBoth("wait_spinner", visible);
    if (visible)
    {
        for (const char* root : kRoots)
        {
            GameUtils::PlayAnimationForChildren2(mOwner, "Rotate", root, "wait_spinner");
        }
        // The spinner shows only while there are no rows, so this opens just the panel. When rows
        // arrive later, they animate inside a panel that is already open.
        ShowTopListPanel(true);
    }
}

void StartLevelPopupSceneComponentLogic::ShowNoPlayersText(bool visible)
{
    ShowOnBoth("no_players_text", visible);
}

void StartLevelPopupSceneComponentLogic::ShowFacebookLayout(bool notConnected, bool small)
{
    // The buttons are enabled apart from being shown: the small one is enabled whenever there is a
    // connection, even if the layout message below leaves it out.
    EnableButtons(BUTTON_CONNECT, !NetworkUtils::HasFacebookConnectivity(true) && notConnected);
    EnableButtons(BUTTON_CONNECT_SMALL, !notConnected);
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    own.EmitMessage(GetId(), M::StartLevelPopup::ShowSmallFacebookBLayout{small});
    ShowOnBoth("no_connection", notConnected);
}

void StartLevelPopupSceneComponentLogic::Connect()
{
    if (!NetworkUtils::HasFacebookConnectivity(true) && GameUtils::HasInternetConection())
    {
        EmitApp(M::Backend::ConnectToSocialNetwork{});
        return;
    }
    EmitApp(M::SceneDirector::OpenPopup{SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE,
                                        Engine::Common::GenericParameters(), false});
}

void StartLevelPopupSceneComponentLogic::SendLifeToAll()
{
    if (!NetworkUtils::HasSocialNetworkConnectivity(true))
    {
        EmitApp(M::SceneDirector::OpenPopup{SCENE_LAUNCH_POPUP_CONNECTION_NOT_AVAILABLE,
                                            Engine::Common::GenericParameters(), false});
        return;
    }
    if (mLives == nullptr)
    {
        return;
    }
    if (mLives->IsFlowInProgress())
    {
        // A row's own flow runs: its friend is not asked twice, and no row is left waiting.
        ZV_LOG_INFO(kChannel, "send to all waits: a give-life flow runs");
        return;
    }
    mPendingRows.clear();
    CVector<Morvane::CUserId> ids;
    for (UserData& row : mRows)
    {
        // Both checks are needed. The row state covers a life still on its way, while the service
        // knows of recent lives that a newly listed row, starting as able to receive one, does
        // not.
        if (row.isMe || row.state != GIVE_LIFE_CAN_SEND || mLives->HasUserBeenSentALifeRecently(row.userId))
        {
            continue;
        }
        // The service is asked with the social id, whereas rows are matched by userId everywhere
        // else.
        ids.PushBack(row.socialUserId);
        if (row.entity.IsAlive())
        {
            row.entity.GetMessageManager().EmitMessage(GetId(), M::StartLevelPopup::ForceGiveLife{});
        }
        // Set after the message, so this state stands even if the row reports another one while
        // handling it.
        row.state = GIVE_LIFE_SENDING;
        mPendingRows.push_back(row);
    }
    if (ids.IsEmpty())
    {
        return;
    }
    const CString title = GameUtils::GetLocalizedText("send_life_title");
    const CString text = GameUtils::GetLocalizedText("send_life_message");
    mLives->SendGiveLife(ids, title.GetText(), text.GetText(), "", mOwner.GetId());
}

void StartLevelPopupSceneComponentLogic::OnGetTopList(unsigned long, const Orvask::Backend::Messages::GetTopList& message)
{
    // The rebuild's decision runs while the answered request still counts: an empty answer asks
    // again only at the next decision.
    UpdateTopListWithEntries(message.topList.mEntries);
    mTopListRequestPending = false;
}

void StartLevelPopupSceneComponentLogic::OnSocialConnectionStateChanged(
    unsigned long, const M::Backend::SocialConnectionStateChanged& message)
{
    // State 0 means connecting; any other value ends it.
    mSocialConnecting = message.state == 0;
    UpdateHighscoreListAndConnectLayout();
}

void StartLevelPopupSceneComponentLogic::OnUserLifeButtonState(unsigned long,
                                                               const M::StartLevelPopup::UserLifeButtonState& message)
{
    for (UserData& row : mRows)
    {
        if (row.userId == message.userId)
        {
            row.state = message.state;
        }
    }
    // Buttons are only switched off here, once no friend is left to send to.
    if (!CanSendToSomeone())
    {
        EnableButtons(BUTTON_SEND_ALL, false);
        EnableButtons(BUTTON_SEND_ALL_SMALL, false);
    }
}

void StartLevelPopupSceneComponentLogic::OnClearAvatarTextures(unsigned long, const Orvask::ClearAvatarTextures&)
{
    // Row states go with the rows. If the connection stands and no request is pending, the layout
    // decision asks for the list again, and the new rows request their pictures anew.
    UpdateTopListWithEntries({});
}

void StartLevelPopupSceneComponentLogic::OnLifeRequestFlowStarted(
    unsigned long, const Orvask::Backend::Messages::LifeRequestFlowStarted& message)
{
    for (UserData& row : mRows)
    {
        if (row.entity.IsAlive())
        {
            row.entity.GetMessageManager().EmitMessage(GetId(), message);
        }
    }
}

void StartLevelPopupSceneComponentLogic::OnLifeRequestFlowFinished(
    unsigned long, const Orvask::Backend::Messages::LifeRequestFlowFinished& message)
{
    for (UserData& row : mRows)
    {
        if (!row.isMe && row.entity.IsAlive())
        {
            row.entity.GetMessageManager().EmitMessage(GetId(), message);
        }
    }
    if (!message.failed)
    {
        if (!CanSendToSomeone())
        {
            EnableButtons(BUTTON_SEND_ALL, false);
            EnableButtons(BUTTON_SEND_ALL_SMALL, false);
        }
        std::vector<long long> published;
        // Only rows gathered by SendLifeToAll are published; after a single row's own flow this
        // list is empty. A user listed twice is published once: 5, 7, 5 gives 5 and 7.
        for (const UserData& row : mPendingRows)
        {
            if (std::find(published.begin(), published.end(), row.userId) == published.end())
            {
                published.push_back(row.userId);
                EmitApp(M::Backend::OGPublishLifeGiven{row.userId});
            }
        }
    }
    // Cleared after a failure too, so a later flow cannot publish these rows.
    mPendingRows.clear();
}
