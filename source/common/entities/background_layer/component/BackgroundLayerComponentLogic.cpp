/*
 * Keeps a stack of coloured bands that form the board's background and draws them into two
 * textures, used in turn. A setup message picks the episode's palette and generates a page; the
 * start of a scroll appends the neighbouring page after the old bands and renders it into the
 * other texture. When the scroll stops, both groups are shifted to where the view ended, bands out
 * of bounds are dropped and the rest is rendered again. During a scroll mPrerenderedCount divides
 * the list: indices below it are the old page, the others the new one.
 */
#include "entities/background_layer/component/BackgroundLayerComponentLogic.h"

#include "Framework/Application.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "Render/ComponentRender.h"
#include "core/CRand.h"
#include "core/CTextureManager.h"
#include "utils/MaterialHelpers.h"

#include <algorithm>
#include <cstdio>

using namespace Game::Messages;
using Engine::Common::StringId;

namespace
{
using ObjectPtr = Engine::Common::SharedPtr<Engine::Framework::IRenderObject>;

// The episode palettes, red, green and blue of colours 0, 1 and 2.
constexpr unsigned char kPalettes[BackgroundLayerComponentLogic::kEpisodes][3][3] = {
    {{188, 140, 46}, {165, 105, 30}, {141, 75, 22}},   {{224, 178, 45}, {214, 141, 29}, {203, 97, 21}},
    {{172, 195, 198}, {48, 137, 157}, {24, 111, 131}}, {{247, 138, 249}, {230, 104, 232}, {182, 64, 184}},
    {{83, 184, 202}, {61, 162, 195}, {47, 131, 161}},  {{245, 170, 60}, {227, 162, 94}, {217, 137, 40}},
    {{225, 92, 79}, {217, 57, 42}, {189, 43, 30}},     {{241, 181, 76}, {244, 187, 65}, {225, 151, 35}},
    {{225, 177, 44}, {213, 141, 29}, {203, 97, 20}},   {{197, 215, 230}, {168, 193, 212}, {153, 180, 206}},
    {{227, 115, 166}, {181, 58, 134}, {142, 39, 103}}, {{224, 178, 45}, {214, 141, 29}, {203, 97, 21}},
    {{165, 116, 34}, {155, 104, 20}, {136, 71, 10}},   {{207, 151, 45}, {216, 142, 0}, {170, 99, 4}},
    {{229, 180, 98}, {148, 80, 38}, {185, 123, 18}},   {{186, 49, 52}, {127, 29, 11}, {227, 109, 68}},
    {{205, 157, 226}, {93, 91, 151}, {133, 168, 255}}, {{130, 213, 7}, {89, 132, 49}, {55, 197, 141}},
    {{67, 99, 121}, {26, 68, 87}, {52, 123, 162}},
};
const CColorf kClearColour(0.55f, 0.36f, 0.16f, 1.0f);
const StringId kLayerObject("layer");
const StringId kTextureGroup("background");

bool SameColour(const CColorf& a, const CColorf& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

int ClampEpisode(int episode)
{
    return std::clamp(episode, 1, BackgroundLayerComponentLogic::kEpisodes);
}

ObjectPtr Root(const BackgroundLayerComponentLogic::LayerData& layer)
{
    return layer.renderable.IsAlive() ? layer.renderable.GetRootRenderObject().lock()
                                      : ObjectPtr();
}
} // namespace

BackgroundLayerComponentLogic::BackgroundLayerComponentLogic(unsigned long scopeId, const char* layerSceneFile)
    : ComponentLogic(scopeId, false), mLayerScene(layerSceneFile != nullptr ? layerSceneFile : "")
{
}

BackgroundLayerComponentLogic::~BackgroundLayerComponentLogic() { DestroyLayers(); }

// Out-of-range arguments are clamped, so the table access stays within its bounds. Episode 1 with
// index 0 reads 188, 140, 46 and returns about 0.737, 0.549, 0.180 with alpha 1.
CColorf BackgroundLayerComponentLogic::PaletteColour(int episode, int index)
{
    const unsigned char* rgb = kPalettes[ClampEpisode(episode) - 1][std::clamp(index, 0, 2)];
    return CColorf(static_cast<float>(rgb[0]) / 255.0f, static_cast<float>(rgb[1]) / 255.0f,
                   static_cast<float>(rgb[2]) / 255.0f, 1.0f);
}

// The rounding down to a multiple of four lets the sets of one group share their files. Set 6 with
// variant 2 gives 2 + 4 + 1, hence layer7.png; variant 0, a plain band, gives layer5.png.
std::string BackgroundLayerComponentLogic::BandTexture(int tileSet, int tileVariant)
{
    char name[64];
    std::snprintf(name, sizeof(name), "tex/ingame/layer%d.png", tileVariant + (tileSet - tileSet % 4) + 1);
    return name;
}

Math::CVector3f BackgroundLayerComponentLogic::GetBandPosition(std::size_t i) const
{
    const auto root = i < mLayers.size() ? Root(mLayers[i]) : ObjectPtr();
    return root ? root->GetLocalPosition() : Math::CVector3f(0.0f, 0.0f, 0.0f);
}

int BackgroundLayerComponentLogic::TileSet() const
{
    return mEpisode >= 1 ? EPISODE_BACKGROUND_TILE_SET[mEpisode - 1] : 0;
}

void BackgroundLayerComponentLogic::DoInitialise()
{
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        if (CTextureManager* textures = Engine::Framework::Application::ms_pInstance->GetTextureManager())
        {
            textures->UnloadTextureGroup(kTextureGroup);
        }
    }
}

void BackgroundLayerComponentLogic::DoDestroy() { DestroyLayers(); }

void BackgroundLayerComponentLogic::DoRegisterMessageHandlers()
{
    using Self = BackgroundLayerComponentLogic;
    RegisterOwnerHandler<Self, GameBoard::SetupBackgroundLayers>(this, &Self::OnSetupBackgroundLayers);
    if (Engine::Framework::Application::ms_pInstance == nullptr)
    {
        return;
    }
    Engine::Framework::IMessageManager app = Engine::Framework::Application::ms_pInstance->GetMessageManager();
    GetHandlers().RegisterHandler<Self, GameBoard::StartBoardToBoardScrollTransition>(
        app, this, &Self::OnStartBoardToBoardScrollTransition);
    GetHandlers().RegisterHandler<Self, GameBoardScroller::FinishedScroll>(app, this, &Self::OnFinishedScroll);
    GetHandlers().RegisterHandler<Self, GameBoard::BoardScrollStopped>(app, this, &Self::OnBoardScrollStopped);
    GetHandlers().RegisterHandler<Self, Engine::Framework::Messages::RecreatePrerenderedTextures>(
        app, this, &Self::OnRecreatePrerenderedTextures);
}

// A repeated call finds an empty list and does nothing, which matters because both DoDestroy and
// the destructor come here.
void BackgroundLayerComponentLogic::DestroyLayers()
{
    for (LayerData& layer : mLayers)
    {
        if (layer.renderable.IsAlive())
        {
            layer.renderable.Destroy();
        }
    }
    mLayers.clear();
}

void BackgroundLayerComponentLogic::OnSetupBackgroundLayers(unsigned long, const GameBoard::SetupBackgroundLayers& message)
{
    const int episode = ClampEpisode(message.episode);
    mPrerenderedCount = 0;
    for (int i = 0; i < 3; ++i)
    {
        mPalette[i] = PaletteColour(episode, i);
    }
    // The fourth colour, used by tile bands, is the third one darkened by 0.1 per channel; its
    // alpha becomes 2, as PaletteColour returns 1. For episode 1 red is 141 / 255 - 0.1, about
    // 0.453.
    mPalette[3] = CColorf(mPalette[2].r - 0.1f, mPalette[2].g - 0.1f, mPalette[2].b - 0.1f, mPalette[2].a + 1.0f);
    // The palette, mEpisode and mTileOffset must be set before the bands are generated, because
    // FillNextBand, TileSet and SetObjectProperties read them.
    mEpisode = episode;
    mTileOffset = 0.25f * static_cast<float>(EPISODE_BACKGROUND_TILE_SET[episode - 1] % 4);
    GenerateBackgroundLayers(episode - 1);
    ReloadBumpTexture(episode - 1);
}

BackgroundLayerComponentLogic::LayerData& BackgroundLayerComponentLogic::AddLayer()
{
    mLayers.emplace_back();
    LayerData& layer = mLayers.back();
    CreateRenderable(layer);
    return layer;
}

void BackgroundLayerComponentLogic::CreateRenderable(LayerData& layer) const
{
    layer.renderable = Engine::Framework::IRenderable::CreateFromScene(mLayerScene.c_str(), nullptr);
    if (!layer.renderable.IsAlive())
    {
        return;
    }
    // The viewport is looked up when a band is created: the entity gets its render component after
    // this logic component, so the constructor would be too early.
    const Engine::Framework::IComponentRender render(mOwner.GetComponentRender());
    if (render.IsAlive())
    {
        layer.renderable.SetViewPort(render.GetViewPort());
    }
    layer.renderable.SetVisible(true);
}

// For a draw below 2^31 the scaled value truncates to 0 or 1. Tile set 6 adds 6 / 4 = 1 and then
// 1, so the variant is 2 or 3.
short BackgroundLayerComponentLogic::NewTileVariant() const
{
    const int half = static_cast<int>(static_cast<double>(CRand::Rand()) / 2147483648.0 * 2.0);
    return static_cast<short>(half + TileSet() / 4 + 1);
}

// plainRun counts the plain bands still due before the next tile band, and previous is the colour
// the last band ended with; both are updated for the next call. With plainRun at 0 a tile band is
// made, and two or three plain bands follow it. Starting from the previous end colour keeps
// neighbouring bands free of a colour step.
void BackgroundLayerComponentLogic::FillNextBand(LayerData& layer, int& plainRun, CColorf& previous)
{
    layer.isTile = plainRun == 0;
    if (plainRun > 0)
    {
        --plainRun;
        layer.tileVariant = 0;
    }
    else
    {
        layer.tileVariant = NewTileVariant();
        plainRun = CRand::Rand() % 2 + 2;
    }
    layer.colour1 = previous;
    layer.colour2 = layer.isTile ? mPalette[3] : layer.colour1;
    layer.colour3 = previous;
    if (layer.isTile)
    {
        // A tile band is where the colour changes: it always leads to another palette colour.
        while (SameColour(layer.colour3, layer.colour1))
        {
            // colour3 starts equal to colour1, so at least one draw is made; the loop can end
            // because a palette holds differing colours.
            layer.colour3 = mPalette[CRand::Rand() % 3];
        }
    }
    previous = layer.colour3;
}

void BackgroundLayerComponentLogic::GenerateBackgroundLayers(int episodeIndex)
{
    DestroyLayers();
    mTargetIndex = 0;
    mPrerenderedCount = 0;
    mScrollIgnored = true;
    mScrollDistance = Math::CVector2f(0.0f, 0.0f);
    Math::CVector2i game(1024, 768);
    if (Engine::Framework::Application::ms_pInstance != nullptr)
    {
        game = Engine::Framework::Application::ms_pInstance->GetGameSize();
    }
    mMax = static_cast<float>(std::max(game.x, game.y));
    mMin = static_cast<float>(std::min(game.x, game.y));
    mBandScale = Math::CVector3f(mMin / kBandWidth, 1.0f, 1.0f);
    // Episodes 1 to 3 also get a top page. It is rendered into target 0 and its bands are then
    // discarded: the picture stays in the texture, while the list must hold just the board's page.
    if (episodeIndex <= 2)
    {
        CreateTopLayer();
        PrerenderLayers(0, mLayers.size(), 0);
        DestroyLayers();
        mPrerenderedCount = 0;
    }
    // The index goes from 0 to 1, so the board's page is rendered into target 1 and a top page in
    // target 0 is not overwritten.
    mTargetIndex = static_cast<short>((mTargetIndex + 1) % 2);
    Math::CVector3f position(0.0f, 0.0f, 0.0f);
    CColorf previous = mPalette[1];
    int plainRun = CRand::Rand() % 2;
    while (position.y < mMax)
    {
        LayerData& layer = AddLayer();
        FillNextBand(layer, plainRun, previous);
        SetObjectProperties(layer, position);
        position.y += kBandHeight;
    }
    mPrerenderedCount = static_cast<unsigned int>(mLayers.size());
    PrerenderLayers(0, mLayers.size(), mTargetIndex);
}

// The three bands are stacked from y = mMax towards 0, in the colour that the board's first band
// starts with, so the two pages join without a colour step.
void BackgroundLayerComponentLogic::CreateTopLayer()
{
    Math::CVector3f position(0.0f, mMax, 0.0f);
    for (int i = 0; i < 3; ++i)
    {
        LayerData& layer = AddLayer();
        layer.isTile = false;
        layer.tileVariant = 0;
        layer.colour1 = layer.colour2 = layer.colour3 = mPalette[1];
        position.y -= kBandHeight;
        SetObjectProperties(layer, position);
    }
}

void BackgroundLayerComponentLogic::SetObjectProperties(LayerData& layer, const Math::CVector3f& position) const
{
    if (const auto root = Root(layer))
    {
        root->SetScale(mBandScale);
        root->SetLocalPosition(position);
    }
    const auto band = layer.renderable.IsAlive() ? layer.renderable.GetRenderObject(kLayerObject).lock()
                                                 : ObjectPtr();
    if (!band)
    {
        return;
    }
    band->SetTexture(Engine::Common::String(BandTexture(TileSet(), layer.tileVariant).c_str()));
    band->SetMaterialColor(layer.colour1);
    band->SetAmbientColor(layer.colour3);
    band->SetDiffuseColor(layer.colour2);
    band->SetVisible(true);
    // The ratio turns the band's x scale from mMin / kBandWidth into mMax / kBandWidth; a zero
    // side gives a ratio of 1 instead of a division by zero.
    const float ratio = mMin > 0.0f ? mMax / mMin : 1.0f;
    ProceduralBackgroundMaterialHelper::SetTiledUVs(
        band, Math::CVector3f(mBandScale.x * ratio, mBandScale.y * ratio, 1.0f), mTileOffset,
        mMax > 0.0f ? mMin / mMax : 1.0f);
}

// Renders the bands from first up to, but not including, end. An empty range or one past the list
// returns early, so the target keeps its picture and the counters do not move.
void BackgroundLayerComponentLogic::PrerenderLayers(std::size_t first, std::size_t end, int target)
{
    if (first >= end || end > mLayers.size())
    {
        return;
    }
    std::vector<Engine::Framework::IRenderable> renderables;
    for (std::size_t i = first; i < end; ++i)
    {
        renderables.push_back(mLayers[i].renderable);
    }
    ++mRenderCount[target];
    mLastRendered[target] = renderables.size();
    if (auto* resources = Engine::Framework::ZelvaneWrapper::ZVWResourceMng::m_Instance)
    {
        resources->RenderToTexture(renderables, TextureName[target], kClearColour);
    }
}

void BackgroundLayerComponentLogic::OnStartBoardToBoardScrollTransition(
    unsigned long, const GameBoard::StartBoardToBoardScrollTransition& message)
{
    const std::size_t oldCount = mLayers.size();
    mPrerenderedCount = static_cast<unsigned int>(oldCount);
    if (oldCount > 0)
    {
        Math::CVector3f position(0.0f, 0.0f, 0.0f);
        // One or two plain bands are due after the copied band, so a tile band at the page edge is
        // not followed directly by another.
        int plainRun = CRand::Rand() % 2 + 1;
        const int direction = message.side;
        for (std::size_t i = 0; i < oldCount && position.y < mMax; ++i)
        {
            if (direction != 1 && direction != 2 && direction != 3)
            {
                break;
            }
            // The old bands are read by index: adding a band may move the list.
            LayerData& layer = AddLayer();
            if (direction == 1 && i == 0)
            {
                // The band at the page edge is carried over: with mMax 1024 and the last band at y
                // = 900, its copy sits at -124 and its remainder shows at the top of the new page.
                const LayerData& last = mLayers[oldCount - 1];
                layer.isTile = last.isTile;
                layer.colour1 = last.colour1;
                layer.colour2 = last.colour2;
                layer.colour3 = last.colour3;
                layer.tileVariant = last.tileVariant;
                position.y = GetBandPosition(oldCount - 1).y - mMax;
            }
            else if (direction == 1)
            {
                CColorf previous = mLayers[mLayers.size() - 2].colour3;
                FillNextBand(mLayers.back(), plainRun, previous);
            }
            else
            {
                // A page to the side repeats the old band's height and colours, so the stripes run
                // on across the border; just the tile picture is drawn anew.
                const LayerData& old = mLayers[i];
                LayerData& added = mLayers.back();
                added.isTile = old.isTile;
                added.colour1 = old.colour1;
                added.colour2 = old.colour2;
                added.colour3 = old.colour3;
                added.tileVariant = added.isTile ? NewTileVariant() : static_cast<short>(0);
                position.y = GetBandPosition(i).y;
            }
            SetObjectProperties(mLayers.back(), position);
            position.y += kBandHeight;
        }
    }
    // The index flips even when another side value added no band; the range is then empty and
    // nothing is rendered.
    mTargetIndex = static_cast<short>((mTargetIndex + 1) % 2);
    PrerenderLayers(oldCount, mLayers.size(), mTargetIndex);
}

// OnBoardScrollStopped uses these values, so this message has to arrive first. After a setup
// mScrollIgnored is true, and a stop without this message shifts nothing.
void BackgroundLayerComponentLogic::OnFinishedScroll(unsigned long, const GameBoardScroller::FinishedScroll& message)
{
    mScrollIgnored = message.flag;
    mScrollDistance = Math::CVector2f(message.x, message.y);
}

void BackgroundLayerComponentLogic::FixPositionOfLayers(const Math::CVector2f& offset, std::size_t first,
                                                        std::size_t end)
{
    for (std::size_t i = first; i < end && i < mLayers.size(); ++i)
    {
        if (const auto root = Root(mLayers[i]))
        {
            const Math::CVector3f position = root->GetLocalPosition();
            root->SetLocalPosition(Math::CVector3f(position.x - offset.x, position.y - offset.y, position.z));
        }
    }
}

// The limits are inclusive, so a band at exactly -kBandHeight or mMax stays. A band without a root
// object counts as outside, and RemoveOutOfBounds drops it.
bool BackgroundLayerComponentLogic::LayerIsInScreenBounds(const LayerData& layer) const
{
    const auto root = Root(layer);
    if (!root)
    {
        return false;
    }
    const Math::CVector3f position = root->GetLocalPosition();
    return position.x >= -2.0f * mMax && position.x <= mMax && position.y >= -kBandHeight && position.y <= mMax;
}

void BackgroundLayerComponentLogic::RemoveOutOfBounds()
{
    std::vector<LayerData> kept;
    for (LayerData& layer : mLayers)
    {
        if (LayerIsInScreenBounds(layer))
        {
            kept.push_back(layer);
        }
        else if (layer.renderable.IsAlive())
        {
            layer.renderable.Destroy();
        }
    }
    mLayers.swap(kept);
}

void BackgroundLayerComponentLogic::OnBoardScrollStopped(unsigned long, const GameBoard::BoardScrollStopped&)
{
    if (mScrollIgnored)
    {
        return;
    }
    const float x = mScrollDistance.x;
    const float y = mScrollDistance.y;
    const float ratio = mMax > 0.0f ? mMin / mMax : 1.0f;
    // The render component moves a page by mMax, but in band coordinates a page is mMin wide,
    // hence the ratio for sideways scrolls: with sides 1024 and 768, x = 1024 becomes 768.
    const Math::CVector2f first = y > 0.0f ? Math::CVector2f(0.0f, y) : Math::CVector2f(x * ratio, 0.0f);
    FixPositionOfLayers(first, 0, mPrerenderedCount);
    // New bands were placed in their own page's coordinates, so they move by the distance less one
    // page. With mMax 1024 and y = 1000 the old bands go up by 1000 and the new ones down by 24; a
    // copy at -124 then lands at -100, like its original from 900.
    const Math::CVector2f second =
        y > 0.0f ? Math::CVector2f(0.0f, y - mMax)
                 : Math::CVector2f(x >= 0.0f ? first.x - mMin : first.x + mMin, 0.0f);
    FixPositionOfLayers(second, mPrerenderedCount, mLayers.size());
    RemoveOutOfBounds();
    mPrerenderedCount = static_cast<unsigned int>(mLayers.size());
    // The target is not flipped here: the picture replaces the one in the new page's texture,
    // whose sprite the render component moves to the base position on the same message.
    PrerenderLayers(0, mLayers.size(), mTargetIndex);
}

void BackgroundLayerComponentLogic::ReloadBumpTexture(int episodeIndex)
{
    // Sets 4 to 7 are all group 1 and lead BandTexture to the same files, so an unchanged group
    // needs no new textures.
    const int group = EPISODE_BACKGROUND_TILE_SET[std::clamp(episodeIndex, 0, kEpisodes - 1)] / 4;
    if (group == mLoadedTileGroup)
    {
        return;
    }
    mLoadedTileGroup = group;
    const int tileSet = TileSet();
    for (const LayerData& layer : mLayers)
    {
        if (const auto band = layer.renderable.IsAlive() ? layer.renderable.GetRenderObject(kLayerObject).lock()
                                                         : ObjectPtr())
        {
            band->SetTexture(Engine::Common::String(BandTexture(tileSet, layer.tileVariant).c_str()));
        }
    }
}

void BackgroundLayerComponentLogic::OnRecreatePrerenderedTextures(
    unsigned long, const Engine::Framework::Messages::RecreatePrerenderedTextures&)
{
    // Resetting the group makes the following ReloadBumpTexture assign the band textures again
    // instead of returning early.
    mLoadedTileGroup = -1;
    if (mEpisode >= 1)
    {
        ReloadBumpTexture(mEpisode - 1);
    }
    if (mPrerenderedCount == mLayers.size())
    {
        PrerenderLayers(0, mLayers.size(), mTargetIndex);
    }
    else
    {
        // In mid-scroll both pages go back to their own textures. With 5 old bands, 9 in total and
        // mTargetIndex 0, bands 0 to 4 go to target 1 and bands 5 to 8 to target 0.
        PrerenderLayers(0, mPrerenderedCount, (mTargetIndex + 1) % 2);
        PrerenderLayers(mPrerenderedCount, mLayers.size(), mTargetIndex);
    }
}
