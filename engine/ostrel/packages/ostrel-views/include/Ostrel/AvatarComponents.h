/*
 * Declares three menu components that draw avatars, and a base class with empty handlers for
 * social-user events. Each component gets its scene object, resources and systems in Initialize,
 * and new resources and a new menu root in OnSceneReload, since it keeps pointers into the scene.
 * Avatar pictures arrive through IOstrelAvatarsListener and not as return values, so a sprite can
 * be missing until its picture is in. The bar and the carousel also follow refreshes of the social
 * users, while the user info shows what SetUserInfo gives it.
 */
#pragma once

// The menu components that show the player's account and avatar: the avatar bar (the current
// user's avatar, name and e-mail in a portrait and a landscape variant, or welcome texts), the
// avatar carousel (the selectable avatars on a wheel that zooms in when shown and fades its
// pictures in once they have arrived) and the user info (a name, an e-mail and an avatar the flow
// sets).

#include "Ostrel/MenuComponents.h"
#include "Ostrel/SocialAdapter.h"

#include "core/CString.h"
#include "core/CVector.h"
#include "core/CVector3f.h"
#include "morvane/SocialUserManager.h"

#include <memory>

namespace Ostrel
{
class CCarouselLoadingIconElement;
class CHorizontalCarousel;
class ICarouselElement;

// Does nothing with the social user manager's other answers.
class CRefreshListener : public Morvane::ISocialUserManagerListener
{
public:
    // OnRefreshCompleted is not among these empty handlers, so a derived class decides about it:
    // the avatar bar and the carousel handle it, CJoinOstrelFlow ignores it.
    void OnRequestUsersCompleted(const SRequestUsersResponse&) override {}
    void OnUserPictureAvailable(Morvane::CUserId, const Morvane::CAppSocialUser&) override {}
    void OnUserPictureLoadFailed(Morvane::CUserId, Morvane::ERequestPictureError) override {}
    void OnUserPictureAvailable(Morvane::CUserId, const Morvane::CAppSocialUser&, const Morvane::CPictureSize&) override
    {
    }
    void OnUserPictureLoadFailed(Morvane::CUserId, const Morvane::CPictureSize&, Morvane::ERequestPictureError) override
    {
    }

protected:
    // Both fields have to agree: an mError of 0 with mFailed set still counts as a failure.
    static bool Succeeded(const SRefreshStatus& status) { return status.mError == 0 && !status.mFailed; }
};

class CComponentAvatarBar : public IMenuComponent, public IOstrelAvatarsListener, public CRefreshListener
{
public:
    // The avatar sprites' pivot: the centre.
    static constexpr int kPivot = 4;

    explicit CComponentAvatarBar(const SComponentAvatarBarSettings& settings);
    ~CComponentAvatarBar() override;

    // A copy would take over mJoined and the scene pointers, though whoever holds the listener
    // knows only the original's address.
    CComponentAvatarBar(const CComponentAvatarBar&) = delete;
    CComponentAvatarBar& operator=(const CComponentAvatarBar&) = delete;

    const CStringId& GetName() const override { return mName; }
    int GetType() const override { return EType_AvatarBar; }
    void Show() override;
    void Hide() override;
    bool IsVisible() const override { return mVisible; }
    void SetEnabled(bool enabled) override { mEnabled = enabled; }
    bool IsEnabled() const override { return mEnabled; }
    void Initialize(CSceneObject* object, CSceneResources* resources, SSystems* systems,
                    CSceneObject* menuRoot) override;
    void OnScreenSizeChanged(const Math::CVector2i& areaSize, const Math::CVector2i& pixelSize) override;
    // The sprites and objects kept from the old scene are not to be used after this; the new
    // menuRoot is where to find their successors.
    void OnSceneReload(CSceneResources* resources, CSceneObject* menuRoot) override;

    void SetUsename(const char* text);
    void SetEmail(const char* text);
    void SetAvatar(const char* url);
    // The override text, else the e-mail of the current user's account.
    void RefreshEmail();
    void SetupWelcomeMode(CSceneObject* menuRoot);

    // The bar shows one avatar, so the list is of no use to it; it waits for single pictures,
    // selectable or custom.
    void OnSelectableAvatarsRequested(const std::vector<Morvane::SOstrelAvatar>&) override {}
    void OnSelectableAvatarAvailable(const SOstrelAvatar& avatar) override;
    void OnCustomAvatarAvailable(const SOstrelAvatar& avatar) override;
    void OnRefreshCompleted(const SRefreshStatus& status) override;

    CSceneObject* GetPortraitSprite() const { return mPortraitSprite; }
    CSceneObject* GetLandscapeSprite() const { return mLandscapeSprite; }

private:
    void Join();
    void Leave();
    void RefreshAll();
    // The current user's avatar address, resolved to the selectable avatar's main address.
    const char* CurrentAvatarUrl() const;
    // Writes the same text to both variants, so whichever the screen's shape calls for already has
    // it.
    void PrintBoth(const CStringId& portrait, const CStringId& landscape, const char* text);

    SSystems* mSystems = nullptr;
    CStringId mOverrideEmailKey;
    // Has no initial value here, so the constructor must set it before anything reads it.
    bool mWelcomeMode;
    CSceneObject* mPortraitSprite = nullptr;
    CSceneObject* mLandscapeSprite = nullptr;
    CSceneResources* mResources = nullptr;
    CSceneObject* mObject = nullptr;
    CStringId mName;
    bool mVisible = true;
    bool mEnabled = true;
    bool mJoined = false;
};

class CComponentAvatarCarousel : public IMenuComponent, public IOstrelAvatarsListener, public CRefreshListener
{
public:
    // The side of an avatar picture on the wheel, in layout units.
    static constexpr float kAvatarSize = 150.0f;
    // The name of an avatar's picture on the wheel.
    static constexpr CStringId kAvatarTexture{"AvatarTexture"};
    static constexpr float kAppearSeconds = 0.75f;
    static constexpr float kAppearDelaySeconds = 0.25f;
    static constexpr float kFadeSeconds = 0.75f;

    struct SSelectableAvatarData
    {
        CString url;
        ICarouselElement* element = nullptr; // owned by the carousel
        CSceneObject* sprite = nullptr;      // null until the picture is in
    };

    CComponentAvatarCarousel();
    // Has to be defined where CHorizontalCarousel and CCarouselLoadingIconElement are complete
    // types, because the unique_ptr members delete them there; with only the forward declarations
    // in view, a default here would not compile.
    ~CComponentAvatarCarousel() override;

    CComponentAvatarCarousel(const CComponentAvatarCarousel&) = delete;
    CComponentAvatarCarousel& operator=(const CComponentAvatarCarousel&) = delete;

    const CStringId& GetName() const override { return mName; }
    int GetType() const override { return EType_AvatarCarousel; }
    void Show() override;
    void Hide() override;
    bool IsVisible() const override { return mVisible; }
    void SetEnabled(bool enabled) override { mEnabled = enabled; }
    bool IsEnabled() const override { return mEnabled; }
    void Initialize(CSceneObject* object, CSceneResources* resources, SSystems* systems,
                    CSceneObject* menuRoot) override;
    void Update(const CTimer& timer, IEventHandler* handler) override;
    // Show() runs on each opening of the menu; the avatar bar and the user info have no such
    // override.
    void OnMenuShow(IEventHandler*) override { Show(); }
    void OnMenuHide(IEventHandler*) override { Hide(); }
    int OnTouch(const CAppTouch& touch, IEventHandler* handler) override;
    void OnScreenSizeChanged(const Math::CVector2i& areaSize, const Math::CVector2i& pixelSize) override;
    void OnSceneReload(CSceneResources* resources, CSceneObject* menuRoot) override;

    void SetSelectedAvatarUrl(const char* url);

    void OnSelectableAvatarsRequested(const std::vector<Morvane::SOstrelAvatar>& avatars) override;
    void OnSelectableAvatarAvailable(const SOstrelAvatar& avatar) override;
    // The wheel offers the selectable avatars only, so a custom one has no place on it.
    void OnCustomAvatarAvailable(const SOstrelAvatar&) override {}
    void OnRefreshCompleted(const SRefreshStatus& status) override;

    const CVector<SSelectableAvatarData>& GetItems() const { return mItems; }
    // The component keeps ownership; the pointer must not be deleted, or used after the component
    // is gone.
    CHorizontalCarousel* GetCarousel() const { return mCarousel.get(); }
    CCarouselLoadingIconElement* GetLoadingIcon() const { return mLoadingIcon.get(); }
    bool IsSelectionPending() const { return mSelectionPending; }
    float GetAppearProgress() const { return mAppearProgress; }
    float GetFadeProgress() const { return mFadeProgress; }
    float GetLoadingIconAlpha() const { return mLoadingIconAlpha; }
    CSceneObject* GetSceneObject() const { return mObject; }

private:
    void Leave();
    const char* UrlOf(const ICarouselElement* element) const;
    void SelectPending();

    std::unique_ptr<CHorizontalCarousel> mCarousel;
    std::unique_ptr<CCarouselLoadingIconElement> mLoadingIcon;
    // The element pointers in it belong to mCarousel, so an entry must not outlive its element on
    // the wheel.
    CVector<SSelectableAvatarData> mItems;
    CString mSelectedUrl;
    // An address can be set before the list of avatars has arrived. It then waits in mSelectedUrl
    // until SelectPending can look for it among mItems.
    bool mSelectionPending = false;
    SSystems* mSystems = nullptr;
    // Owned here, while the other two components keep a plain pointer. The resources passed to
    // Initialize must not be put in it, or it would delete what is not its own.
    std::unique_ptr<CSceneResources> mResources;
    CSceneObject* mObject = nullptr;
    CStringId mName;
    bool mVisible = true;
    bool mEnabled = true;
    bool mJoined = false;
    // Starts at the end of the zoom, so progress is 0.75 / 0.75 = 1 and an untouched wheel stands
    // at full size.
    float mAppearTime = kAppearSeconds;
    float mAppearProgress = 1.0f;
    Math::CVector3f mSavedScale{1.0f, 1.0f, 1.0f};
    // Below zero means the fade has not begun: the start of -0.75 goes with a progress of 0, not
    // with -0.75 / 0.75 = -1.
    float mFadeTime = -kFadeSeconds;
    float mFadeProgress = 0.0f;
    float mLoadingIconAlpha = 0.0f;
};

// Not a CRefreshListener, so a refresh of the social users does not reach it; call SetUserInfo to
// change what it shows.
class CComponentUserInfo : public IMenuComponent, public IOstrelAvatarsListener
{
public:
    // The avatar sprite's pivot: the middle of its right edge.
    static constexpr int kPivot = 5;

    struct SUserInfo
    {
        CString userName;
        CString email;
        CString avatarUrl;
        // The device's account can be merged into this one.
        bool mergePossible = true;
    };

    CComponentUserInfo() = default;
    ~CComponentUserInfo() override;

    CComponentUserInfo(const CComponentUserInfo&) = delete;
    CComponentUserInfo& operator=(const CComponentUserInfo&) = delete;

    const CStringId& GetName() const override { return mName; }
    int GetType() const override { return EType_UserInfo; }
    void Show() override;
    void Hide() override;
    bool IsVisible() const override { return mVisible; }
    void SetEnabled(bool enabled) override { mEnabled = enabled; }
    bool IsEnabled() const override { return mEnabled; }
    void Initialize(CSceneObject* object, CSceneResources* resources, SSystems* systems,
                    CSceneObject* menuRoot) override;
    void OnSceneReload(CSceneResources* resources, CSceneObject* menuRoot) override;

    void SetUserInfo(const SUserInfo& info);

    void OnSelectableAvatarsRequested(const std::vector<Morvane::SOstrelAvatar>&) override {}
    void OnSelectableAvatarAvailable(const SOstrelAvatar& avatar) override;
    void OnCustomAvatarAvailable(const SOstrelAvatar& avatar) override;

    CSceneObject* GetSprite() const { return mSprite; }

private:
    void FindObjects(CSceneObject* menuRoot);
    void Refresh();

    SSystems* mSystems = nullptr;
    CSceneResources* mResources = nullptr;
    CSceneObject* mObject = nullptr;
    CSceneObject* mAvatarObject = nullptr;
    CSceneObject* mSprite = nullptr;
    CSceneObject* mUserNameObject = nullptr;
    CSceneObject* mEmailObject = nullptr;
    CStringId mName;
    bool mVisible = true;
    bool mEnabled = true;
    bool mJoined = false;
    // Kept so that the texts and the avatar can be set again on new scene objects after a reload.
    CString mUserName;
    CString mEmail;
    CString mAvatarUrl;
};
} // namespace Ostrel
