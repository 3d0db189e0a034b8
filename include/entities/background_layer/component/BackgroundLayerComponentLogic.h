#pragma once

#include "Render/Renderable.h"
#include "Framework/Messages/RenderMessages.h"
#include "Logic/ComponentLogic.h"
#include "core/CColorf.h"
#include "core/CVector2f.h"
#include "core/CVector3f.h"
#include "messagesdefinitions/MessagesCatalogue.h"

#include <string>
#include <vector>

// The bands of the in-game background: a page of horizontal bands 126 units high, coloured from the
// episode's palette, every few of them carrying a tiled picture. A page is drawn once into one of
// two render targets; for the next room the next page is drawn into the other one, and when the
// scroll has stopped the bands are moved back by the distance scrolled, those out of sight are
// dropped and the rest drawn again.
class BackgroundLayerComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    static constexpr float kBandHeight = 126.0f;
    static constexpr float kBandWidth = 512.0f;
    static constexpr int kEpisodes = 19;
    static constexpr const char* TextureName[2] = {"prerendered_ingame_background0", "prerendered_ingame_background1"};
    static constexpr int EPISODE_BACKGROUND_TILE_SET[20] = {0, 0, 1, 3, 2, 0, 0, 0, 0, 3,
                                                            5, 0, 7, 4, 5, 7, 5, 7, 5, 0};

    struct LayerData
    {
        Engine::Framework::IRenderable renderable;
        CColorf colour1{1.0f, 1.0f, 1.0f, 1.0f};
        CColorf colour2{1.0f, 1.0f, 1.0f, 1.0f};
        CColorf colour3{1.0f, 1.0f, 1.0f, 1.0f};
        bool isTile = false;
        short tileVariant = 0;
    };

    BackgroundLayerComponentLogic(unsigned long scopeId, const char* layerSceneFile);
    ~BackgroundLayerComponentLogic() override;

    // The palette colour (0 to 2) of the episode (1 to 19; others are clamped).
    static CColorf PaletteColour(int episode, int index);
    // The band texture for a tile variant in the episode's tile set.
    static std::string BandTexture(int tileSet, int tileVariant);

    // What the tests read.
    const std::vector<LayerData>& GetLayers() const { return mLayers; }
    unsigned int GetPrerenderedCount() const { return mPrerenderedCount; }
    const CColorf& GetPalette(int index) const { return mPalette[index]; }
    const Math::CVector3f& GetBandScale() const { return mBandScale; }
    float GetTileOffset() const { return mTileOffset; }
    short GetTargetIndex() const { return mTargetIndex; }
    int GetEpisode() const { return mEpisode; }
    int GetLoadedTileGroup() const { return mLoadedTileGroup; }
    // The root position of band i.
    Math::CVector3f GetBandPosition(std::size_t i) const;
    // How often bands were drawn into each target: the number of draws and the bands last drawn.
    int GetRenderCount(int target) const { return mRenderCount[target]; }
    std::size_t GetLastRenderedBands(int target) const { return mLastRendered[target]; }

protected:
    void DoInitialise() override;
    void DoRegisterMessageHandlers() override;
    void DoDestroy() override;

private:
    void OnSetupBackgroundLayers(unsigned long, const Game::Messages::GameBoard::SetupBackgroundLayers& message);
    void OnStartBoardToBoardScrollTransition(unsigned long,
                                             const Game::Messages::GameBoard::StartBoardToBoardScrollTransition& message);
    void OnFinishedScroll(unsigned long, const Game::Messages::GameBoardScroller::FinishedScroll& message);
    void OnBoardScrollStopped(unsigned long, const Game::Messages::GameBoard::BoardScrollStopped&);
    void OnRecreatePrerenderedTextures(unsigned long, const Engine::Framework::Messages::RecreatePrerenderedTextures&);

    void GenerateBackgroundLayers(int episodeIndex);
    void CreateTopLayer();
    // Appends a band with all three colours white and a new renderable.
    LayerData& AddLayer();
    void CreateRenderable(LayerData& layer) const;
    // The tile flag, variant and colours of a band after the previous colour, as a page grows.
    void FillNextBand(LayerData& layer, int& plainRun, CColorf& previous);
    short NewTileVariant() const;
    void SetObjectProperties(LayerData& layer, const Math::CVector3f& position) const;
    void PrerenderLayers(std::size_t first, std::size_t end, int target);
    void FixPositionOfLayers(const Math::CVector2f& offset, std::size_t first, std::size_t end);
    void RemoveOutOfBounds();
    bool LayerIsInScreenBounds(const LayerData& layer) const;
    void ReloadBumpTexture(int episodeIndex);
    void DestroyLayers();
    int TileSet() const;

    std::string mLayerScene;
    float mTileOffset = 0.0f;
    Math::CVector3f mBandScale{1.0f, 1.0f, 1.0f};
    std::vector<LayerData> mLayers;
    unsigned int mPrerenderedCount = 0;
    CColorf mPalette[4] = {CColorf(1.0f, 1.0f, 1.0f, 1.0f), CColorf(1.0f, 1.0f, 1.0f, 1.0f),
                           CColorf(1.0f, 1.0f, 1.0f, 1.0f), CColorf(1.0f, 1.0f, 1.0f, 1.0f)};
    float mMax = 0.0f;
    float mMin = 0.0f;
    short mTargetIndex = 0;
    bool mScrollIgnored = true;
    Math::CVector2f mScrollDistance{0.0f, 0.0f};
    int mLoadedTileGroup = -1;
    int mEpisode = -1;
    int mRenderCount[2] = {0, 0};
    std::size_t mLastRendered[2] = {0, 0};
};
