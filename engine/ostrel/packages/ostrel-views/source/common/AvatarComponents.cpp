/*
 * Drives the avatar parts of the account menus: a bar with the current user's picture, name and
 * email, a wheel for choosing an avatar, and a block showing user details set by its owner. Each
 * remembers its scene object's name, registers for avatar events when initialised and leaves when
 * destroyed. Pictures arrive later as events, which are matched by URL against what is shown
 * before a sprite is built. After a scene rebuild the objects are found again by name; the bar and
 * the block create new sprites, while the wheel keeps its elements and moves them over.
 */
#include "Ostrel/AvatarComponents.h"

#include "MenuUtil.h"

#include "Ostrel/EventHandlers.h"
#include "Ostrel/Names.h"
#include "Ostrel/SceneObjectUtil.h"
#include "Ostrel/Systems.h"
#include "Ostrel/Widgets/HorizontalCarousel.h"

#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CSceneObject.h"
#include "core/CSceneResources.h"
#include "core/CShaders.h"
#include "core/CSpriteSceneObjectFactory.h"
#include "core/CSpriteTemplate.h"
#include "core/CTextureManager.h"
#include "core/CTimer.h"
#include "core/Log.h"
#include "morvane/CCoreUserId.h"
#include "morvane/OstrelAccountServices.h"

#include <algorithm>
#include <cstring>

namespace Ostrel
{
namespace Names = SceneObjectNames;

namespace
{
// Null equals nothing, not even another null, so a missing URL cannot match a missing URL.
bool Equal(const char* a, const char* b)
{
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

bool Empty(const char* text)
{
    return text == nullptr || text[0] == '\0';
}

const char* Text(const CString& text)
{
    return text.GetText() != nullptr ? text.GetText() : "";
}

// Starts fast and slows towards 1: t = 0.5 gives 1 - 0.125 = 0.875. Input outside 0 to 1 is held
// at the ends.
float CubicEaseOut(float t)
{
    const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - u * u * u;
}

// Joining twice adds one entry. The list holds plain pointers, so each listener must leave before
// it is destroyed.
void JoinAvatars(SSystems* systems, IOstrelAvatarsListener* listener)
{
    if (systems != nullptr && systems->socialAdapter != nullptr &&
        systems->socialAdapter->avatarsListeners.Find(listener) < 0)
    {
        systems->socialAdapter->avatarsListeners.PushBack(listener);
    }
}

void LeaveAvatars(SSystems* systems, IOstrelAvatarsListener* listener)
{
    if (systems != nullptr && systems->socialAdapter != nullptr)
    {
        CVector<IOstrelAvatarsListener*>& list = systems->socialAdapter->avatarsListeners;
        const int index = list.Find(listener);
        if (index >= 0)
        {
            list.RemoveAt(index);
        }
    }
}

const Morvane::CAppSocialUser* CurrentUser(const SSystems* systems)
{
    return systems != nullptr && systems->socialUserManager != nullptr ? &systems->socialUserManager->GetCurrentUser()
                                                                       : nullptr;
}

// Gives "" rather than null when there is no user or no picture. Past that test the systems cannot
// be null, since a user was found through them.
const char* ResolvedAvatarUrl(const SSystems* systems)
{
    const Morvane::CAppSocialUser* user = CurrentUser(systems);
    const char* url = user != nullptr ? user->mPictureUrl.GetText() : nullptr;
    if (Empty(url))
    {
        return "";
    }
    return systems->socialAdapter != nullptr ? systems->socialAdapter->ResolveAvatarUrl(url) : url;
}
} // namespace

// ---- Avatar bar ----

CComponentAvatarBar::CComponentAvatarBar(const SComponentAvatarBarSettings& settings)
    : mOverrideEmailKey(settings.overrideEmailKey), mWelcomeMode(settings.welcomeMode)
{
}

CComponentAvatarBar::~CComponentAvatarBar()
{
    Leave();
}

// The flag makes a repeated call harmless and is set only with systems present, which is why
// Leave() can use them without a test.
void CComponentAvatarBar::Join()
{
    if (mJoined || mSystems == nullptr)
    {
        return;
    }
    mJoined = true;
    JoinAvatars(mSystems, this);
    if (mSystems->socialUserManager != nullptr)
    {
        mSystems->socialUserManager->AddListener(this);
    }
}

void CComponentAvatarBar::Leave()
{
    if (!mJoined)
    {
        return;
    }
    mJoined = false;
    LeaveAvatars(mSystems, this);
    if (mSystems->socialUserManager != nullptr)
    {
        mSystems->socialUserManager->RemoveListener(this);
    }
}

// Fills in the name and email but builds no picture; that comes with an avatar event, a completed
// refresh or a scene reload. With a null object nothing is registered.
void CComponentAvatarBar::Initialize(CSceneObject* object, CSceneResources* resources, SSystems* systems,
                                     CSceneObject* menuRoot)
{
    mName = NameOf(object);
    mObject = object;
    mResources = resources;
    mSystems = systems;
    if (object == nullptr)
    {
        return;
    }
    Join();
    const Morvane::CAppSocialUser* user = CurrentUser(systems);
    SetUsename(user != nullptr ? Text(user->mName) : "");
    RefreshEmail();
    SetupWelcomeMode(menuRoot);
}

const char* CComponentAvatarBar::CurrentAvatarUrl() const
{
    return ResolvedAvatarUrl(mSystems);
}

// Both orientations are always written, so turning the screen needs nothing more than a change of
// visibility.
void CComponentAvatarBar::PrintBoth(const CStringId& portrait, const CStringId& landscape, const char* text)
{
    if (mObject == nullptr)
    {
        return;
    }
    COstrelTextUtil::PrintRaw(mObject->Find(portrait), text);
    COstrelTextUtil::PrintRaw(mObject->Find(landscape), text);
}

void CComponentAvatarBar::SetUsename(const char* text)
{
    PrintBoth(Names::UsernameTextPortrait, Names::UsernameTextLandscape, text != nullptr ? text : "");
}

void CComponentAvatarBar::SetEmail(const char* text)
{
    PrintBoth(Names::EmailAddressTextPortrait, Names::EmailAddressTextLandscape, text != nullptr ? text : "");
}

void CComponentAvatarBar::SetAvatar(const char* url)
{
    if (mObject == nullptr)
    {
        return;
    }
    // Each orientation has its own parent object and therefore its own sprite.
    CMenuComponentAvatarHelper::CreateAvatarSprite(url, mSystems, mResources, mObject->Find(Names::AvatarPortrait),
                                                   mPortraitSprite, kPivot);
    CMenuComponentAvatarHelper::CreateAvatarSprite(url, mSystems, mResources, mObject->Find(Names::AvatarLandscape),
                                                   mLandscapeSprite, kPivot);
}

void CComponentAvatarBar::RefreshEmail()
{
    if (mObject == nullptr || mSystems == nullptr)
    {
        return;
    }
    // An override text takes precedence over the account's address, and the account is then not
    // looked at.
    if (mOverrideEmailKey != emptyName && !mOverrideEmailKey.IsEmpty())
    {
        const std::string text = MenuUtil::Localised(mSystems, mOverrideEmailKey);
        SetEmail(text.c_str());
        return;
    }
    Morvane::IOstrelAccountManager* accounts =
        mSystems->socialAdapter != nullptr ? mSystems->socialAdapter->GetAccountManager() : nullptr;
    if (accounts == nullptr || mSystems->coreUserIdProvider == nullptr)
    {
        return;
    }
    const Morvane::IOstrelAccount* account =
        accounts->GetOstrelAccountForCoreUserId(mSystems->coreUserIdProvider->GetCoreUserId());
    // With no account listed for the current user, the text already shown stays.
    if (account != nullptr)
    {
        SetEmail(account->GetUserEmail());
    }
}

// Searches from the menu root and not from the bar's own object. The welcome texts and the email
// lines exclude each other: one group is shown exactly when the other is hidden.
void CComponentAvatarBar::SetupWelcomeMode(CSceneObject* menuRoot)
{
    if (menuRoot == nullptr)
    {
        return;
    }
    for (const CStringId& name : {Names::WelcomeSubtitlePortrait, Names::WelcomeSubtitleLandscape,
                                  Names::WelcomeParagraphPortrait, Names::WelcomeParagraphLandscape})
    {
        ShowSceneObject(menuRoot->Find(name), mWelcomeMode);
    }
    ShowSceneObject(menuRoot->Find(Names::EmailAddressTextPortrait), !mWelcomeMode);
    ShowSceneObject(menuRoot->Find(Names::EmailAddressTextLandscape), !mWelcomeMode);
}

void CComponentAvatarBar::RefreshAll()
{
    if (mObject == nullptr)
    {
        return;
    }
    SetAvatar(CurrentAvatarUrl());
    const Morvane::CAppSocialUser* user = CurrentUser(mSystems);
    SetUsename(user != nullptr ? Text(user->mName) : "");
    RefreshEmail();
}

void CComponentAvatarBar::OnSceneReload(CSceneResources* resources, CSceneObject* menuRoot)
{
    // The sprites belonged to the old scene.
    mPortraitSprite = nullptr;
    mLandscapeSprite = nullptr;
    // The old object went with its scene, and the name saved at initialisation is what finds its
    // replacement. This must come before the refresh, which prints into the new object.
    mObject = FindSceneObject(menuRoot, mName);
    mResources = resources;
    RefreshAll();
    SetupWelcomeMode(menuRoot);
}

void CComponentAvatarBar::OnSelectableAvatarAvailable(const SOstrelAvatar& avatar)
{
    const char* url = CurrentAvatarUrl();
    // The event covers any avatar, so it is compared with the current user's resolved URL; an
    // empty URL matches nothing.
    if (!Empty(url) && Equal(url, avatar.url.GetText()))
    {
        SetAvatar(url);
    }
}

void CComponentAvatarBar::OnCustomAvatarAvailable(const SOstrelAvatar& avatar)
{
    OnSelectableAvatarAvailable(avatar);
}

void CComponentAvatarBar::OnRefreshCompleted(const SRefreshStatus& status)
{
    if (Succeeded(status))
    {
        RefreshAll();
    }
}

void CComponentAvatarBar::OnScreenSizeChanged(const Math::CVector2i& areaSize, const Math::CVector2i&)
{
    if (mObject == nullptr)
    {
        return;
    }
    // A square area counts as portrait: for 800 by 800 the strict comparison is false.
    const bool landscape = areaSize.y < areaSize.x;
    ShowSceneObject(mObject->Find(Names::AvatarContentPortrait), !landscape);
    ShowSceneObject(mObject->Find(Names::AvatarContentLandscape), landscape);
}

void CComponentAvatarBar::Show()
{
    mVisible = true;
    ShowSceneObject(mObject, true);
}

void CComponentAvatarBar::Hide()
{
    mVisible = false;
    ShowSceneObject(mObject, false);
}

// ---- Avatar carousel ----

CComponentAvatarCarousel::CComponentAvatarCarousel() : mResources(std::make_unique<CSceneResources>()) {}

CComponentAvatarCarousel::~CComponentAvatarCarousel()
{
    Leave();
    // The icon's root hangs under the menu's object, so it is taken out of that tree before the
    // icon is deleted.
    if (mLoadingIcon != nullptr && mLoadingIcon->GetSceneObject() != nullptr)
    {
        mLoadingIcon->GetSceneObject()->RemoveFromParent();
    }
    mLoadingIcon.reset();
    // The carousel deletes its elements, whose pictures live in this component's resources.
    mCarousel.reset();
    mResources.reset();
}

void CComponentAvatarCarousel::Leave()
{
    if (!mJoined)
    {
        return;
    }
    mJoined = false;
    LeaveAvatars(mSystems, this);
    if (mSystems->socialUserManager != nullptr)
    {
        mSystems->socialUserManager->RemoveListener(this);
    }
}

// The menu's resources are ignored on purpose: pictures are created in the component's own set, so
// they survive a rebuild of the menu's scene together with the wheel's elements.
void CComponentAvatarCarousel::Initialize(CSceneObject* object, CSceneResources*, SSystems* systems, CSceneObject*)
{
    mName = NameOf(object);
    mSystems = systems;
    mObject = object;
    if (object == nullptr || systems == nullptr)
    {
        return;
    }
    mJoined = true;
    JoinAvatars(systems, this);
    if (systems->socialUserManager != nullptr)
    {
        systems->socialUserManager->AddListener(this);
    }
    // No avatar list has arrived yet, so the current picture is noted as a pending selection that
    // Update() carries out once the list holds it.
    SetSelectedAvatarUrl(ResolvedAvatarUrl(systems));
    mCarousel = std::make_unique<CHorizontalCarousel>();
    mLoadingIcon = std::make_unique<CCarouselLoadingIconElement>(systems->sceneLoader);
    if (mLoadingIcon->GetSceneObject() != nullptr)
    {
        object->AddSceneObject(mLoadingIcon->GetSceneObject());
    }
}

// An empty or null URL cancels a pending selection instead of starting one.
void CComponentAvatarCarousel::SetSelectedAvatarUrl(const char* url)
{
    mSelectedUrl.Set(url != nullptr ? url : "");
    mSelectionPending = !Empty(url);
}

void CComponentAvatarCarousel::Show()
{
    mVisible = true;
    if (mObject == nullptr)
    {
        return;
    }
    ShowSceneObject(mObject, true);
    // A negative start time is the delay: the scale set below stays at zero until Update() has
    // counted up to 0.
    mAppearTime = -kAppearDelaySeconds;
    mAppearProgress = 0.0f;
    CTransformation& transformation = mObject->GetTransformation();
    mSavedScale = transformation.GetScale();
    transformation.SetScale(Math::CVector3f(0.0f, 0.0f, mSavedScale.z));
    mObject->MarkChanged();
    // The icon is wanted while there are no avatars or while a new list is still fading in.
    if (mLoadingIcon != nullptr && (mItems.IsEmpty() || mFadeTime > 0.0f))
    {
        mLoadingIcon->Show();
    }
    // The idle animation marks elements still waiting for their picture; those that have one are
    // stopped.
    for (SSelectableAvatarData& item : mItems)
    {
        if (item.sprite != nullptr)
        {
            item.element->StopIdleAnimation();
        }
        else
        {
            item.element->StartIdleAnimation();
        }
    }
}

void CComponentAvatarCarousel::Hide()
{
    mVisible = false;
    ShowSceneObject(mObject, false);
    if (mLoadingIcon != nullptr)
    {
        mLoadingIcon->Hide();
    }
}

void CComponentAvatarCarousel::OnSelectableAvatarsRequested(const std::vector<Morvane::SOstrelAvatar>& avatars)
{
    if (mCarousel == nullptr || mSystems == nullptr)
    {
        return;
    }
    // Resetting deletes the elements the items point to, so the items must be cleared along with
    // it, before anything looks one up.
    mCarousel->Reset();
    mItems.Clear();
    // Restarts the fade, so the new list comes in from transparent in Update().
    mFadeTime = kFadeSeconds;
    ICarouselElement* selected = nullptr;
    for (const Morvane::SOstrelAvatar& avatar : avatars)
    {
        auto* element = new CCarouselAvatarElement(mSystems->sceneLoader);
        element->StartIdleAnimation();
        // The carousel owns the element from here on; the item below keeps a plain pointer for
        // finding it by URL.
        mCarousel->AddItem(element);
        const char* url = avatar.mUrl.GetText() != nullptr ? avatar.mUrl.GetText() : "";
        mItems.PushBack(SSelectableAvatarData{CString(url), element, nullptr});
        if (Equal(url, Text(mSelectedUrl)))
        {
            selected = element;
        }
    }
    if (mObject != nullptr)
    {
        mObject->Update(true);
        mCarousel->Show(mObject);
    }
    // Done after the loop, when all elements are on the wheel, because the selected one can be
    // anywhere in the list.
    if (selected != nullptr)
    {
        mCarousel->SetSelectedElement(selected);
    }
}


void CComponentAvatarCarousel::OnSelectableAvatarAvailable(const SOstrelAvatar& avatar)
{
    CTextureManager* textures = mSystems != nullptr ? mSystems->textureManager : nullptr;
    const char* path = avatar.localPath.GetText();
    if (textures == nullptr || Empty(path) || !textures->DynamicAtlasExists(mSystems->sharedAvatarAtlas))
    {
        return;
    }
    CTextureManager::ELoadTextureResult result = CTextureManager::ELoadTextureResult_Failed;
    const SP<CTexture> texture = textures->LoadTextureToDynamicAtlas(path, mSystems->sharedAvatarAtlas, &result);
    // Both the texture and the result code must be good; the code starts as failed, so a call that
    // does not set it counts as a failure.
    if (texture.IsNull() || result != CTextureManager::ELoadTextureResult_Loaded)
    {
        ZV_LOG_WARNING("ostrel", "avatar image %s did not load (%d)", path, static_cast<int>(result));
        return;
    }
    SSelectableAvatarData* item = nullptr;
    for (SSelectableAvatarData& candidate : mItems)
    {
        if (Equal(Text(candidate.url), avatar.url.GetText()))
        {
            item = &candidate;
            break;
        }
    }
    // An item that already has its picture is skipped, so a repeated event does not stack a second
    // sprite on it.
    if (item == nullptr || item->sprite != nullptr)
    {
        return;
    }
    const CSpriteTemplate spriteTemplate(texture, texture->GetSpriteTemplateData());
    const auto& region = texture->GetSpriteTemplateData().rectangle;
    const float width = region.max.x - region.min.x;
    const float height = region.max.y - region.min.y;
    CSceneObject* parent = item->element->GetSceneObject() != nullptr
                               ? FindSceneObject(item->element->GetSceneObject(), Names::Avatar)
                               : nullptr;
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones, before the divisions below.
    if (!(width > 0.0f) || !(height > 0.0f) || parent == nullptr)
    {
        return;
    }
    // Each axis is scaled on its own to fill the same square: a region of 200 by 100 gets twice as
    // much vertical scale as horizontal. The pivot passed below is the region's centre.
    const Math::CVector2f scale(kAvatarSize / width, kAvatarSize / height);
    // Vertex colours: the carousel shades and fades its avatars through them (and without them
    // the picture would take the material's transparent colour).
    CSceneObject* sprite = CSpriteSceneObjectFactory::CreateSprite(*mResources, spriteTemplate, scale,
                                                                   Math::CVector2f(width / 2.0f, height / 2.0f), true,
                                                                   false);
    if (sprite == nullptr)
    {
        return;
    }
    sprite->SetName(kAvatarTexture);
    if (CMaterial* material = sprite->GetMaterialToChange(0))
    {
        if (mSystems->shaders != nullptr)
        {
            material->mShaderProgram = mSystems->shaders->GetShaderProgram(Resources::avatarShader);
        }
    }
    COstrelSceneObjectUtil::SetMaskCoordinates(sprite->GetMesh());
    // The wheel paints the first child of "Avatar" as the picture: the downloaded one takes that
    // place, and the template's stand-in picture is no longer drawn.
    for (CSceneObject* child : parent->GetChildren())
    {
        child->SetVisibility(CSceneObject::EVisibility_Never);
    }
    // Added after the loop above, which would otherwise hide the new sprite with the other
    // children.
    parent->AddSceneObject(sprite);
    parent->MoveChild(sprite, 0);
    // Marks the item as done, both for repeated events and for Show(), which then leaves its idle
    // animation stopped.
    item->sprite = sprite;
    item->element->StopIdleAnimation();
    item->element->GetSceneObject()->Update(true);
}

// Gives null for an element that is not in the list, including a null element from an empty wheel.
// The text belongs to the item and is valid until the next avatar list replaces it.
const char* CComponentAvatarCarousel::UrlOf(const ICarouselElement* element) const
{
    for (const SSelectableAvatarData& item : mItems)
    {
        if (item.element == element)
        {
            return Text(item.url);
        }
    }
    return nullptr;
}

// Advances the appearing and the fade, turns the wheel, reports the selection and then works on a
// pending one. The order matters: the progress values computed first are the alpha for the wheel
// and the icon below.
void CComponentAvatarCarousel::Update(const CTimer& timer, IEventHandler* handler)
{
    if (mCarousel == nullptr)
    {
        return;
    }
    const float dt = timer.delta;
    if (mAppearTime < kAppearSeconds)
    {
        mAppearTime += dt;
        if (mAppearTime >= 0.0f)
        {
            // Held at the full duration, so the last step lands exactly on progress 1 and the
            // saved scale, and the outer test then ends the animation.
            mAppearTime = std::min(mAppearTime, kAppearSeconds);
            mAppearProgress = CubicEaseOut(mAppearTime / kAppearSeconds);
            if (mObject != nullptr)
            {
                CTransformation& transformation = mObject->GetTransformation();
                // Grows from 80 to 100 percent of the saved scale: halfway through, the eased
                // progress is 0.875 and the factor 0.8 + 0.175 = 0.975. Depth keeps its scale.
                const float factor = 0.8f + 0.2f * mAppearProgress;
                transformation.SetScale(Math::CVector3f(mSavedScale.x * factor, mSavedScale.y * factor, mSavedScale.z));
                mObject->MarkChanged();
            }
        }
    }
    if (mFadeTime + dt > 0.0f)
    {
        mFadeTime = std::max(0.0f, mFadeTime - dt);
        // The fade time counts down, so the elapsed share is what is left subtracted from the
        // whole: full time left gives 0, none left gives 1.
        mFadeProgress = CubicEaseOut((kFadeSeconds - mFadeTime) / kFadeSeconds);
    }
    // The product keeps the avatars invisible until the component has begun to appear and the list
    // has begun to fade in.
    const bool changed = mCarousel->Update(timer, mFadeProgress * mAppearProgress);
    // Reports on each update while a selection is pending, not just on a change, so the owner also
    // learns of a selection that needed no turn. The URL is null when the wheel is empty.
    if ((changed || mSelectionPending) && handler != nullptr)
    {
        handler->OnSelectedAvatarChanged(UrlOf(mCarousel->GetClosestToCenterElement()));
    }
    // The fade progress is already eased and is eased again, so the icon goes well before the
    // avatars are fully in: at half the fade the progress is 0.875 and the icon's share is 0.125
    // cubed, about 0.002.
    mLoadingIconAlpha = mAppearProgress * (1.0f - CubicEaseOut(mFadeProgress));
    if (mLoadingIcon != nullptr)
    {
        mLoadingIcon->SetAlpha(mLoadingIconAlpha);
    }
    // Comes after the report, so the update in which the wanted avatar reaches the centre still
    // tells the handler before the flag is cleared.
    SelectPending();
}

// Aims the wheel at the wanted avatar on each update until that one is nearest the centre. While
// its URL is not in the list the selection stays pending, so a list that arrives later can still
// fulfil it.
void CComponentAvatarCarousel::SelectPending()
{
    if (!mSelectionPending)
    {
        return;
    }
    if (Equal(UrlOf(mCarousel->GetClosestToCenterElement()), Text(mSelectedUrl)))
    {
        mSelectionPending = false;
        return;
    }
    for (const SSelectableAvatarData& item : mItems)
    {
        if (Equal(Text(item.url), Text(mSelectedUrl)))
        {
            mCarousel->SetSelectedElement(item.element);
            return;
        }
    }
}

int CComponentAvatarCarousel::OnTouch(const CAppTouch& touch, IEventHandler*)
{
    return mCarousel != nullptr && mCarousel->OnTouch(touch) ? 1 : 0;
}

void CComponentAvatarCarousel::OnRefreshCompleted(const SRefreshStatus& status)
{
    if (Succeeded(status))
    {
        // A completed refresh may have brought another picture for the user, so the wheel is sent
        // to it, replacing any earlier pending selection.
        SetSelectedAvatarUrl(ResolvedAvatarUrl(mSystems));
    }
}

void CComponentAvatarCarousel::OnScreenSizeChanged(const Math::CVector2i&, const Math::CVector2i& pixelSize)
{
    if (mCarousel != nullptr)
    {
        // The shorter side is used, so turning the screen keeps the wheel's width: 1080 by 1920
        // and 1920 by 1080 both give 1080.
        mCarousel->SetWidth(static_cast<float>(std::min(pixelSize.x, pixelSize.y)));
    }
}

// Unlike the bar, this creates nothing again: the icon and the elements with their pictures live
// outside the menu's scene and are hung under the new object. If the object is not found, they are
// not moved.
void CComponentAvatarCarousel::OnSceneReload(CSceneResources*, CSceneObject* menuRoot)
{
    mObject = FindSceneObject(menuRoot, mName);
    if (mObject == nullptr || mCarousel == nullptr)
    {
        return;
    }
    if (mLoadingIcon != nullptr && mLoadingIcon->GetSceneObject() != nullptr)
    {
        mObject->AddSceneObject(mLoadingIcon->GetSceneObject());
    }
    mObject->Update(true);
    mCarousel->Reattach(mObject);
}

// ---- User info ----

CComponentUserInfo::~CComponentUserInfo()
{
    if (mJoined)
    {
        LeaveAvatars(mSystems, this);
    }
}

// Looks everything up from the saved name, so it serves the first scene and each rebuilt one. The
// three parts must be direct children of the component's object.
void CComponentUserInfo::FindObjects(CSceneObject* menuRoot)
{
    mObject = FindSceneObject(menuRoot, mName);
    mAvatarObject = MenuUtil::DirectChild(mObject, Names::UserInfoAvatar);
    mUserNameObject = MenuUtil::DirectChild(mObject, Names::UserInfoUserName);
    mEmailObject = MenuUtil::DirectChild(mObject, Names::UserInfoEmail);
}

void CComponentUserInfo::Initialize(CSceneObject* object, CSceneResources* resources, SSystems* systems,
                                    CSceneObject* menuRoot)
{
    mName = NameOf(object);
    mSystems = systems;
    mResources = resources;
    if (object == nullptr)
    {
        return;
    }
    // Records the registration for the destructor. No text or picture is written here; the owner
    // supplies them through SetUserInfo().
    mJoined = true;
    JoinAvatars(systems, this);
    FindObjects(menuRoot);
}

// Draws everything from the stored copies, so it can run again at any time, for a late picture as
// well as for a new scene.
void CComponentUserInfo::Refresh()
{
    COstrelTextUtil::PrintRaw(mUserNameObject, Text(mUserName));
    COstrelTextUtil::PrintRaw(mEmailObject, Text(mEmail));
    CMenuComponentAvatarHelper::CreateAvatarSprite(Text(mAvatarUrl), mSystems, mResources, mAvatarObject, mSprite,
                                                   kPivot);
}

// The values are kept as well as shown, because a scene reload or an arriving picture has to draw
// them again without the owner.
void CComponentUserInfo::SetUserInfo(const SUserInfo& info)
{
    mUserName = info.userName;
    mEmail = info.email;
    mAvatarUrl = info.avatarUrl;
    Refresh();
}

void CComponentUserInfo::OnSelectableAvatarAvailable(const SOstrelAvatar& avatar)
{
    // The picture may not have been downloaded when the details were set; the event for the same
    // URL is the moment to build its sprite.
    if (!Empty(mAvatarUrl.GetText()) && Equal(mAvatarUrl.GetText(), avatar.url.GetText()))
    {
        Refresh();
    }
}

void CComponentUserInfo::OnCustomAvatarAvailable(const SOstrelAvatar& avatar)
{
    OnSelectableAvatarAvailable(avatar);
}

void CComponentUserInfo::OnSceneReload(CSceneResources* resources, CSceneObject* menuRoot)
{
    mResources = resources;
    // The sprite went with the old scene, so the pointer is dropped and the objects are found
    // again before Refresh() draws into them.
    mSprite = nullptr;
    FindObjects(menuRoot);
    Refresh();
}

void CComponentUserInfo::Show()
{
    mVisible = true;
    ShowSceneObject(mObject, true);
}

void CComponentUserInfo::Hide()
{
    mVisible = false;
    ShowSceneObject(mObject, false);
}
} // namespace Ostrel
