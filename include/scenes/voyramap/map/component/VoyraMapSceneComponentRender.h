#pragma once

#include "Common/SharedPtr.h"
#include "Framework/IRenderObject.h"
#include "Render/ComponentRender.h"
#include "core/CColorf.h"
#include "datamodel/GameTypes.h"
#include "messagesdefinitions/VoyraMapMessages.h"

#include <array>

// The level map's look: every level's icon (its sphere with the game mode's texture, its three
// stars and its glow) and number plate (the level's number on a plate of its episode's colour),
// and the appearance effect of a newly reached level. It keeps no state of its own: on
// initialisation it brings every level into its neutral look, then it changes the render objects
// of the map's scene file as the map's messages ask. A level is handled only when both its object
// "prop_level_l<n>" and its plate "level_number<n>" exist; a missing child is skipped.
class VoyraMapSceneComponentRender : public Engine::Framework::ComponentRender
{
public:
    static constexpr std::array<const char*, 3> STARS_NAMES = {"star1", "star2", "star3"};
    static constexpr const char* kLevelObjectFormat = "prop_level_l%d";
    static constexpr const char* kLevelNumberFormat = "level_number%d";
    static constexpr const char* kSphere = "level_sphere";
    static constexpr const char* kGlow = "level_glow";
    static constexpr const char* kNumberText = "number_level";
    static constexpr const char* kNumberTable = "table_number";
    static constexpr const char* kLevelSuccess = "level_success";
    static constexpr const char* kBubble = "bubble_level";
    static constexpr const char* kStarAnimation = "Appear";
    static constexpr const char* kAparition = "level_aparition";
    // The plate colours by episode, red, green and blue in 0..255; entry 0 is never used.
    static constexpr int kEpisodeColours = 20;
    static const unsigned char EPISODE_NUMBER_COLORS[kEpisodeColours][3];

    // One renderable of the map's scene file and its layout, for the map scene entity's id.
    VoyraMapSceneComponentRender(unsigned long id, const char* sceneFile, const char* layoutFile);
    ~VoyraMapSceneComponentRender() override;

    // The icon of a game mode: collect, rescue and totem have their own, every other value the
    // score icon. The flag does not change the answer.
    static const char* GetButtonTextureName(Game::DataModel::EGameModeType mode, bool flag);
    // The plate colour of an episode; episodes beyond the table take the colour of the last one,
    // those below 1 the first one's.
    static CColorf GetEpisodeColour(int episode);

protected:
    void DoInitialise() override;
    void DoUpdate(float) override {}
    void DoRegisterMessageHandlers() override;

private:
    using Object = Engine::Common::SharedPtr<Engine::Framework::IRenderObject>;

    // The level's object and plate; false unless both exist.
    bool FindLevel(int level, Object& object, Object& plate) const;
    Object FindInScene(const char* name) const;
    static Object Child(const Object& parent, const char* name);
    void PutTexture(const Object& object, const char* texture) const;
    void PlayOn(const Object& object, const char* animation);

    void OnHideAssetsInLevel(unsigned long sender, const Game::Messages::VoyraMap::HideAssetsInLevel& message);
    void OnDrawAssetsInLevel(unsigned long sender, const Game::Messages::VoyraMap::DrawAssetsInLevel& message);
    void OnAnimateLevelStars(unsigned long sender, const Game::Messages::VoyraMap::AnimateLevelStars& message);
    void OnParticlesToLevel(unsigned long sender, const Game::Messages::VoyraMap::ParticlesToLevel& message);
    void OnAnimationFinished(unsigned long sender,
                             const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
};
