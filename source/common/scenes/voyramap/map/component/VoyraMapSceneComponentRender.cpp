/*
 * Shows the state of the level map on the render objects of one loaded scene. Objects are found by
 * name, with the level number formatted into it, and a missing object is skipped. DoInitialise
 * gives each level its starting look, after which messages sent to the owner entity hide, draw or
 * animate single levels. The success effect spans two handlers: OnParticlesToLevel starts it, and
 * OnAnimationFinished hides it and emits LevelGlowUpFinished.
 */
#include "scenes/voyramap/map/component/VoyraMapSceneComponentRender.h"

#include "Common/Vector.h"
#include "level_data/LevelUtilities.h"
#include "utils/GameUtils.h"

#include <cstdio>

using Engine::Common::SharedPtr;
using Engine::Common::StringId;
using Engine::Common::WeakPtr;
using Engine::Framework::IRenderObject;
using Game::DataModel::EGameModeType;
namespace Map = Game::Messages::VoyraMap;

// Each row holds red, green and blue from 0 to 255. The episode number is used directly as the
// index and is clamped to at least 1, so GetEpisodeColour does not read row 0.
const unsigned char VoyraMapSceneComponentRender::EPISODE_NUMBER_COLORS[kEpisodeColours][3] = {
    {52, 123, 162},  {215, 139, 39},  {215, 139, 39},  {94, 184, 240},  {247, 117, 246},
    {119, 198, 247}, {192, 147, 80},  {217, 57, 42},   {178, 70, 102},  {248, 170, 20},
    {246, 111, 105}, {255, 169, 166}, {255, 169, 166}, {250, 114, 106}, {228, 110, 103},
    {228, 110, 103}, {228, 110, 103}, {228, 110, 103}, {255, 144, 0},   {73, 41, 194},
};

namespace
{
// Object names are formatted into 32 bytes, texture names are at most 63 characters.
constexpr std::size_t kNameBuffer = 32;

// Holds a formatted name for the length of one expression. The text lives inside the temporary, so
// a pointer to it must not be kept after the call it is passed to. Longer results are cut to 31
// characters plus the terminator.
struct Name
{
    char text[kNameBuffer];
    Name(const char* format, int value) { std::snprintf(text, sizeof(text), format, value); }
};
} // namespace

VoyraMapSceneComponentRender::VoyraMapSceneComponentRender(unsigned long id, const char* sceneFile,
                                                           const char* layoutFile)
    : ComponentRender(id, false)
{
    AddRenderable(Engine::Framework::IRenderable::CreateFromScene(sceneFile, layoutFile));
}

VoyraMapSceneComponentRender::~VoyraMapSceneComponentRender() = default;

// Modes without a texture of their own, GAMEMODE_NONE among them, fall back to the score texture.
// The second argument has no effect.
const char* VoyraMapSceneComponentRender::GetButtonTextureName(EGameModeType mode, bool /*flag*/)
{
    switch (mode)
    {
    case Game::DataModel::GAMEMODE_COLLECT:
        return "tex/voyramap/tx_level_collect.png";
    case Game::DataModel::GAMEMODE_RESCUE:
        return "tex/voyramap/tx_level_rescue.png";
    case Game::DataModel::GAMEMODE_TOTEM:
        return "tex/voyramap/tx_level_totem.png";
    default:
        return "tex/voyramap/tx_level_score.png";
    }
}

// Episodes outside the table take the nearest usable row: 0 becomes 1, and a number past the end
// becomes the last row. Episode 3 reads 94, 184, 240 and gives about 0.37, 0.72, 0.94 with full
// alpha.
CColorf VoyraMapSceneComponentRender::GetEpisodeColour(int episode)
{
    const int index = episode < 1 ? 1 : episode >= kEpisodeColours ? kEpisodeColours - 1 : episode;
    const unsigned char* rgb = EPISODE_NUMBER_COLORS[index];
    return CColorf(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f);
}

void VoyraMapSceneComponentRender::DoRegisterMessageHandlers()
{
    using Self = VoyraMapSceneComponentRender;
    // Every entity carries its dynamic message creator, so animation events can send messages by
    // name without more set-up here.
    Engine::Framework::IMessageManager own = mOwner.GetMessageManager();
    // All five handlers listen on the owner's own manager, so a sender has to emit on this entity
    // and not on the application.
    mHandlers.RegisterHandler<Self, Map::HideAssetsInLevel>(own, this, &Self::OnHideAssetsInLevel);
    mHandlers.RegisterHandler<Self, Map::DrawAssetsInLevel>(own, this, &Self::OnDrawAssetsInLevel);
    mHandlers.RegisterHandler<Self, Map::AnimateLevelStars>(own, this, &Self::OnAnimateLevelStars);
    mHandlers.RegisterHandler<Self, Map::ParticlesToLevel>(own, this, &Self::OnParticlesToLevel);
    mHandlers.RegisterHandler<Self, Engine::Framework::Messages::RenderAnimationFinishedMessage>(
        own, this, &Self::OnAnimationFinished);
}

// Searches the first renderable, the one added in the constructor. The result is empty when there
// is no renderable or no object of that name, so it has to be tested before use.
VoyraMapSceneComponentRender::Object VoyraMapSceneComponentRender::FindInScene(const char* name) const
{
    if (mRenderables.empty())
    {
        return Object();
    }
    return mRenderables[0].GetRenderObject(StringId(name)).lock();
}

// An empty parent gives an empty child, which lets callers pass on a lookup result without testing
// it first.
VoyraMapSceneComponentRender::Object VoyraMapSceneComponentRender::Child(const Object& parent, const char* name)
{
    return parent ? parent->GetChildObject(StringId(name)).lock() : Object();
}

// Succeeds only if both the level object and its number plate exist. On false one of the two may
// still be set, so callers should use neither.
bool VoyraMapSceneComponentRender::FindLevel(int level, Object& object, Object& plate) const
{
    object = FindInScene(Name(kLevelObjectFormat, level).text);
    plate = FindInScene(Name(kLevelNumberFormat, level).text);
    return object && plate;
}

// A bundle texture goes straight onto the object: the render component applies local files of the
// image cache only, and these names are sprites of the game's own atlases.
void VoyraMapSceneComponentRender::PutTexture(const Object& object, const char* texture) const
{
    if (object)
    {
        object->SetTexture(Engine::Common::String(texture));
    }
}

// Accepts an empty object and then does nothing, so callers can hand over a lookup result
// directly.
void VoyraMapSceneComponentRender::PlayOn(const Object& object, const char* animation)
{
    if (object)
    {
        PlayAnimationForChildren(StringId(animation), WeakPtr<IRenderObject>(object), StringId::Empty, 0.0f);
    }
}

void VoyraMapSceneComponentRender::DoInitialise()
{
    const int levels = GameUtils::GetNumLevels();
    Engine::Common::Vector<EGameModeType> modes;
    LevelUtilities::GetLevelGameModes(modes, levels);
    // The effect stays hidden until OnParticlesToLevel needs it.
    if (const Object success = FindInScene(kLevelSuccess))
    {
        success->SetVisible(false);
    }
    for (int level = 1; level <= levels; ++level)
    {
        Object object;
        Object plate;
        // The scene need not contain every level, so a gap is passed over and the loop goes on.
        if (!FindLevel(level, object, plate))
        {
            continue;
        }
        for (const char* star : STARS_NAMES)
        {
            if (const Object found = Child(object, star))
            {
                found->SetVisible(false);
            }
        }
        // Levels count from 1 but the list from 0, so level 1 reads modes[0]. If the list has 40
        // entries, level 41 gets GAMEMODE_NONE and with it the score texture.
        const EGameModeType mode =
            static_cast<std::size_t>(level) <= modes.size() ? modes[level - 1] : Game::DataModel::GAMEMODE_NONE;
        PutTexture(Child(object, kSphere), GetButtonTextureName(mode, false));
        if (const Object number = Child(plate, kNumberText))
        {
            number->SetText(Name("%d", level).text);
        }
        if (const Object table = Child(plate, kNumberTable))
        {
            table->SetVertexColors(GetEpisodeColour(GameUtils::GetEpisodeFromLevel(level)), false);
        }
    }
}

// Takes the stars, sphere and glow of one level out of view and leaves the number plate as it is.
// The sphere still gets its mode's texture while hidden.
void VoyraMapSceneComponentRender::OnHideAssetsInLevel(unsigned long, const Map::HideAssetsInLevel& message)
{
    Object object;
    Object plate;
    if (!FindLevel(message.level, object, plate))
    {
        return;
    }
    for (const char* star : STARS_NAMES)
    {
        if (const Object found = Child(object, star))
        {
            found->SetVisible(false);
        }
    }
    if (const Object sphere = Child(object, kSphere))
    {
        sphere->SetVisible(false);
        PutTexture(sphere, GetButtonTextureName(message.gameMode, false));
    }
    if (const Object glow = Child(object, kGlow))
    {
        glow->SetVisible(false);
    }
}

void VoyraMapSceneComponentRender::OnDrawAssetsInLevel(unsigned long, const Map::DrawAssetsInLevel& message)
{
    Object object;
    Object plate;
    if (!FindLevel(message.level, object, plate))
    {
        return;
    }
    for (int k = 1; k <= static_cast<int>(STARS_NAMES.size()); ++k)
    {
        const Object star = Child(object, STARS_NAMES[k - 1]);
        if (!star)
        {
            continue;
        }
        // Stars fill from the first name on: with 2 stars, k = 1 and k = 2 are shown and later
        // ones hidden. The animation below runs on each star that is shown.
        star->SetVisible(message.stars >= k);
        if (message.animateNewStars && message.stars >= k)
        {
            PlayOn(star, kStarAnimation);
        }
    }
    if (const Object sphere = Child(object, kSphere))
    {
        sphere->SetVisible(true);
        PutTexture(sphere, GetButtonTextureName(message.gameMode, false));
    }
    // The glow is only ever switched off here; without the flag it keeps its present state.
    if (message.hideGlow)
    {
        if (const Object glow = Child(object, kGlow))
        {
            glow->SetVisible(false);
        }
    }
}

// Plays the animation on each star of the level without changing which ones are visible. An
// unknown level finds no object and nothing plays.
void VoyraMapSceneComponentRender::OnAnimateLevelStars(unsigned long, const Map::AnimateLevelStars& message)
{
    if (message.level <= 0)
    {
        return;
    }
    const Object object = FindInScene(Name(kLevelObjectFormat, message.level).text);
    for (const char* star : STARS_NAMES)
    {
        PlayOn(Child(object, star), kStarAnimation);
    }
}

void VoyraMapSceneComponentRender::OnParticlesToLevel(unsigned long, const Map::ParticlesToLevel& message)
{
    const Object success = FindInScene(kLevelSuccess);
    if (!success)
    {
        // Without the effect there is nothing to wait for: the map goes on at once rather than
        // waiting for an end that never comes.
        EmitOnOwner(GetOwnerEntityId(), Map::LevelGlowUpFinished{});
        return;
    }
    success->SetVisible(true);
    const Math::CVector3f& now = success->GetLocalPosition();
    // Only x and y move to the level. The effect keeps its own z, so its depth in the scene does
    // not change.
    success->SetLocalPosition(Math::CVector3f(message.position.x, message.position.y, now.z));
    PutTexture(Child(success, kBubble), GetButtonTextureName(message.gameMode, false));
    PlayOn(success, kAparition);
}

void VoyraMapSceneComponentRender::OnAnimationFinished(
    unsigned long, const Engine::Framework::Messages::RenderAnimationFinishedMessage& message)
{
    // Other animations, such as those of the stars, may report their end here too. Only the end of
    // the success effect may hide it and let the map go on.
    if (message.animation != StringId(kAparition))
    {
        return;
    }
    if (const Object success = FindInScene(kLevelSuccess))
    {
        success->SetVisible(false);
    }
    // Emitted even if the success object can no longer be found, so whoever waits for the end of
    // the effect is not left waiting.
    EmitOnOwner(GetOwnerEntityId(), Map::LevelGlowUpFinished{});
}
