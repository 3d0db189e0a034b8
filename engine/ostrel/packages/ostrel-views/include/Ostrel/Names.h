/*
 * Builds compile-time name ids from macro lists, so that code and data files meet on one spelling.
 * Each list is expanded twice inside its own namespace: first into one constant per entry, then
 * into a kAll array that pairs the text with its id and can be walked in list order. A name is
 * therefore added or renamed only in its list, and constant and table follow together. The
 * resource paths and shader, font and texture group ids near the end are written by hand and
 * appear in no kAll.
 */
#pragma once

// The name tables of the account screens: scene objects, animations, buttons, classes, layouts and
// translation keys, each constant the name id of its name. Every scene, layout and menu file of the
// account screens uses these names.

#include "core/CStringId.h"

namespace Ostrel
{
// One entry of a name table: the name and its id.
struct SNamedId
{
    // In the kAll tables this points at a string literal, which lives as long as the program;
    // nothing owns it and it must not be freed.
    const char* name;
    CStringId id;
};

// The spelling of an entry is both the C++ identifier and the key text. Renaming one changes its
// id too: code that uses the old constant stops compiling, but a data file that still holds the
// old key gives no such warning. Each line but the last needs its backslash as the very last
// character, and a // comment inside the list would swallow the entries after it.
#define ZV_OSTREL_TEXT_KEYS(X)                                                                                \
    X(ostrel_lost_connection)                                                                                 \
    X(ostrel_server_down)                                                                                     \
    X(ostrel_email_malformed)                                                                                 \
    X(ostrel_email_in_use)                                                                                    \
    X(ostrel_unknown_error_occured)                                                                           \
    X(ostrel_password_malformed)                                                                              \
    X(ostrel_email_not_found)                                                                                 \
    X(ostrel_landscape_enter_email)                                                                           \
    X(ostrel_landscape_choose_password)                                                                       \
    X(ostrel_landscape_choose_new_display_name)                                                               \
    X(ostrel_landscape_enter_password)                                                                        \
    X(ostrel_settings)                                                                                        \
    X(ostrel_error_incorrect_password)                                                                        \
    X(ostrel_error_incorrect_email)                                                                           \
    X(ostrel_placeholder_enter_password)                                                                      \
    X(ostrel_placeholder_choose_nickname)                                                                     \
    X(ostrel_button_close)                                                                                    \
    X(ostrel_button_cancel)                                                                                   \
    X(ostrel_button_back)

// Names with a Portrait and a Landscape form are separate entries with separate ids; Avatar,
// AvatarPortrait and AvatarLandscape are three names, and nothing here derives one from another.
// Listing a name twice in the same list defines its constant twice and fails to compile.
#define ZV_OSTREL_SCENE_OBJECT_NAMES(X)                                                                       \
    X(TextField) X(InactivePanel) X(EditingPanel) X(ErrorPanel) X(Spinner) X(WaitingIcon) X(SelectedFrame)    \
    X(WhiteBorder) X(Avatar) X(WelcomeSubtitlePortrait) X(WelcomeSubtitleLandscape) X(WelcomeParagraphPortrait) \
    X(WelcomeParagraphLandscape) X(EmailAddressTextPortrait) X(EmailAddressTextLandscape)                    \
    X(UsernameTextPortrait) X(UsernameTextLandscape) X(AvatarPortrait) X(AvatarLandscape)                     \
    X(AvatarContentPortrait) X(AvatarContentLandscape) X(Text) X(ButtonImage) X(ButtonDownImage) X(Checkmark)  \
    X(SceneRoot) X(UserInfoAvatar) X(UserInfoUserName) X(UserInfoEmail) X(ErrorDisplayText) X(ViewRoot)        \
    X(ViewRootInPosition) X(ViewRootOutBottomPosition) X(ErrorDisplay) X(ErrorDisplayStart) X(ErrorDisplayEnd) \
    X(TopBarContainer) X(HeaderView) X(ErrorDisplayContainer) X(ScrollViewport) X(ActiveSettingsText)          \
    X(InactiveSettingsText) X(ActiveProfileText) X(InactiveProfileText) X(HeaderBottomLine)                    \
    X(HeaderBottomLineNormalPos) X(HeaderBottomLineScrollUpPos) X(LeftText) X(LeftTextArrowless) X(BackArrow)  \
    X(VelkLogo) X(RightText) X(HeaderTitleText) X(PlaceholderField) X(Pen) X(Cursor) X(LinkSpinner) X(LinkIcon)

// Near-identical names are distinct ids: FadeOut, OnFadeOut and OstrelOnFadeOut are three entries,
// so the prefix has to match the animation's name exactly.
#define ZV_OSTREL_ANIMATION_NAMES(X)                                                                          \
    X(OnPress) X(OnRelease) X(OnFadeOut) X(OnFadeIn) X(OstrelOnEnterPassword) X(OstrelOnStopEnterPassword)     \
    X(Idle) X(FadeOut) X(FadeIn) X(OstrelOnPasswordPromptSlideUp) X(OstrelOnPasswordPromptSlideDown)            \
    X(OstrelMoveUpEmail) X(OstrelMoveDownEmail) X(OstrelMoveUpPassword) X(OstrelMoveDownPassword)              \
    X(OnErrorDisplaySlideUp) X(OnErrorDisplaySlideDown) X(OstrelOnLoginEmailSlideUp)                          \
    X(OstrelOnLoginPasswordSlideUp) X(OstrelOnLoginEmailSlideDown) X(OstrelOnLoginPasswordSlideDown)           \
    X(HeaderLineScrollDown) X(HeaderLineScrollUp) X(BlinkTwice) X(OstrelOnFadeOut) X(OstrelOnFadeIn)           \
    X(OstrelOnAppear) X(OstrelViewsAppear) X(OstrelOnAppearFromRight) X(OstrelOnAppearFromLeft)                \
    X(OstrelOnDisappear) X(OstrelViewsDisappearDelayed) X(OstrelViewsDisappear) X(OstrelOnDisappearToLeft)     \
    X(OstrelOnDisappearToRight) X(OstrelOnShowKeyboard) X(OstrelOnShowKeyboardPortrait)                       \
    X(OstrelOnShowKeyboardLandscape) X(OstrelOnHideKeyboard) X(OstrelOnHideKeyboardPortrait)                  \
    X(OstrelOnHideKeyboardLandscape)

// The word Button leads most of these names but ends SkipButton, LeftButton and RightButton, so a
// test on the prefix would miss those three.
#define ZV_OSTREL_BUTTON_IDS(X)                                                                               \
    X(ButtonViewTerms) X(ButtonFinish) X(ButtonEditProfile) X(ButtonAccountSettings) X(ButtonLogout)           \
    X(ButtonSaveEmail) X(ButtonSavePassword) X(ButtonSave) X(ButtonSignIn) X(ButtonForgotPassword)             \
    X(ButtonBackToGame) X(ButtonLogin) X(ButtonContinue) X(SkipButton) X(LeftButton) X(RightButton)

// Kept apart from the object names and button ids by its own namespace, which lets short words
// such as Button and Password serve as constants here.
#define ZV_OSTREL_SCENE_OBJECT_CLASSES(X)                                                                     \
    X(Password) X(Button) X(ExcludeFromBoundingBox) X(ExcludeFromCenterBoundingBox) X(CenterHorizontally)      \
    X(CenterVertically) X(LinkBorder) X(LinkBorderImpl)

// Expanded into the namespace SceneObjectLayout, whose name, unlike the other tables', is
// singular.
#define ZV_OSTREL_LAYOUTS(X)                                                                                  \
    X(Tablet) X(Phone) X(Default) X(Portrait) X(Landscape) X(ProfileCardEnabled) X(ProfileCardDisabled)

// The parameter is used once as the identifier and once, through #, as text: X(Spinner) becomes
// inline constexpr CStringId Spinner{"Spinner"}; with its own semicolon. Being inline, the
// constant is one object across all sources that include this header; being constexpr, it is ready
// before any run-time initializer reads it.
#define ZV_OSTREL_NAME_CONSTANT(name) inline constexpr CStringId name{#name};
// Makes one row of kAll; the comma it ends with separates the rows, and the one after the last row
// is allowed in a braced list. The id is built again from the same text as the constant, so the
// two are equal.
#define ZV_OSTREL_NAME_ENTRY(name) SNamedId{#name, CStringId(#name)},

// Translation keys; each is the id of the whole key.
namespace TextKeys
{
// No semicolon follows the expansion because each generated constant brings its own.
ZV_OSTREL_TEXT_KEYS(ZV_OSTREL_NAME_CONSTANT)
inline constexpr SNamedId kAll[] = {ZV_OSTREL_TEXT_KEYS(ZV_OSTREL_NAME_ENTRY)};
} // namespace TextKeys

namespace SceneObjectNames
{
// The list order is the array order: kAll[0] here holds "TextField" and its id.
ZV_OSTREL_SCENE_OBJECT_NAMES(ZV_OSTREL_NAME_CONSTANT)
inline constexpr SNamedId kAll[] = {ZV_OSTREL_SCENE_OBJECT_NAMES(ZV_OSTREL_NAME_ENTRY)};
} // namespace SceneObjectNames

namespace AnimationNames
{
// The array takes its length from the list, so a range-based loop over kAll covers a new animation
// name without a count to update.
ZV_OSTREL_ANIMATION_NAMES(ZV_OSTREL_NAME_CONSTANT)
inline constexpr SNamedId kAll[] = {ZV_OSTREL_ANIMATION_NAMES(ZV_OSTREL_NAME_ENTRY)};
} // namespace AnimationNames

namespace ButtonIds
{
// Every table is called kAll, so it has to be named with its namespace, as in ButtonIds::kAll.
ZV_OSTREL_BUTTON_IDS(ZV_OSTREL_NAME_CONSTANT)
inline constexpr SNamedId kAll[] = {ZV_OSTREL_BUTTON_IDS(ZV_OSTREL_NAME_ENTRY)};
} // namespace ButtonIds

namespace SceneObjectClasses
{
// Equal text gives an equal id whatever the table; the namespace separates the C++ names, not the
// id values.
ZV_OSTREL_SCENE_OBJECT_CLASSES(ZV_OSTREL_NAME_CONSTANT)
inline constexpr SNamedId kAll[] = {ZV_OSTREL_SCENE_OBJECT_CLASSES(ZV_OSTREL_NAME_ENTRY)};
} // namespace SceneObjectClasses

namespace SceneObjectLayout
{
// The last expansion of the two generator macros, which are undefined right after it; another
// table has to go above that point. The list macros stay defined, so an including source can
// expand them with a macro of its own.
ZV_OSTREL_LAYOUTS(ZV_OSTREL_NAME_CONSTANT)
inline constexpr SNamedId kAll[] = {ZV_OSTREL_LAYOUTS(ZV_OSTREL_NAME_ENTRY)};
} // namespace SceneObjectLayout

#undef ZV_OSTREL_NAME_CONSTANT
#undef ZV_OSTREL_NAME_ENTRY

// The account screens' resource files and the ids of resources the screens name themselves.
namespace Resources
{
// The root of the menu definitions: further menu files are reached through its imports and need no
// constant here.
inline constexpr const char* menusFilename = "ostrel-views/menus/menus.xml";
inline constexpr const char* shadersFilename = "ostrel-views/shaders.xml";
inline constexpr const char* texturesFilename = "ostrel-views/textures.xml";
inline constexpr const char* textStylesFilename = "ostrel-views/textstyles.xml";
inline constexpr const char* translationsFilename = "ostrel-views/translations.xml";
inline constexpr const char* animationsFilename = "ostrel-views/animations.xml";
inline constexpr const char* soundsFilename = "ostrel-views/sounds.xml";
inline constexpr const char* musicFilename = "ostrel-views/music.xml";
// The one path in this group that is not an .xml file.
inline constexpr const char* propertiesFilename = "ostrel-views/views.prop";
// Has the same base name as shadersFilename, so only the directory tells the two shader files
// apart.
inline constexpr const char* fontShadersFilename = "velk-fonts/shaders.xml";
inline constexpr const char* fontsFilename = "velk-fonts/fonts.xml";
inline constexpr const char* fontsJapaneseFilename = "velk-fonts/fonts_ja.xml";
// Lies directly in scenes/, while the two scenes below are in scenes/templates/.
inline constexpr const char* avatarListItemScene = "ostrel-views/scenes/avatar_list_item_template.xml";
inline constexpr const char* avatarsLoadingIconScene = "ostrel-views/scenes/templates/ostrel_avatars_loading_icon.xml";
inline constexpr const char* textFieldScene = "ostrel-views/scenes/templates/ostrel_text_field.xml";

// The texture group of every texture of the account screens.
inline constexpr CStringId textureGroup{"Ostrel"};
// Shader programs.
inline constexpr CStringId colorShader{"Color"};
inline constexpr CStringId overdrawShader{"Overdraw"};
// Here the constant and its text differ, unlike in the tables: renaming the constant leaves the id
// alone, and a search for the program has to use the quoted name.
inline constexpr CStringId textureColorShader{"OstrelTextureColor"};
inline constexpr CStringId avatarShader{"OstrelAvatarRound"};
inline constexpr CStringId ringedAvatarShader{"OstrelAvatarRinged"};
// The font of text meshes that name none.
inline constexpr CStringId defaultFont{"OstrelSans"};
} // namespace Resources

// The name id of the empty text (no override, no key).
inline constexpr CStringId emptyName{""};
} // namespace Ostrel
