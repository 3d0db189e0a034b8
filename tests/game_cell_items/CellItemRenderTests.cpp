/*
 * Checks what the board's items show on screen: which model is visible, its tint, animation, size
 * and spinning frames, and when an item or its effect is given back. A test makes an item, sends
 * it messages and advances time in ticks of known length, then looks at the render component and
 * the render objects under it. A trailing number in a send is the count of ticks run after it, and
 * 0 lets a test look at the state before time passes. The last test draws a whole room and reads
 * pixels from the picture.
 */
#include "BoardTestHost.h"
#include "CellItemScreen.h"

#include "scenes/SceneStates.h"

namespace CellItemTest
{
namespace
{
using RenderState = CellItemComponentRender::ERenderState;
namespace DataModel = Game::DataModel;

// Gives an empty pointer for a missing parent or child, so calls can be nested and a gap anywhere
// in the chain ends in one failed check.
SharedPtr<IRenderObject> Child(const SharedPtr<IRenderObject>& parent, const char* name)
{
    return parent ? parent->GetChildObject(StringId(name)).lock() : SharedPtr<IRenderObject>();
}

// The object of that name in the item's renderables.
SharedPtr<IRenderObject> Object(const IEntity& item, const char* name)
{
    for (const Engine::Framework::IRenderable& renderable :
         FindComponent<CellItemComponentRender>(item)->GetRenderables())
    {
        if (SharedPtr<IRenderObject> found = renderable.GetRenderObject(StringId(name)).lock())
        {
            return found;
        }
    }
    return SharedPtr<IRenderObject>();
}

// Compares red, green and blue with the colour the component itself gives for that diamond; alpha
// is left out. A missing material ends this helper but not the calling test, and the text in what
// tells which part failed.
void ExpectTint(const SharedPtr<IRenderObject>& object, int colour, const char* what)
{
    const CMaterial* material = Material(object);
    ASSERT_NE(material, nullptr) << what;
    const CColorf expected = CellItemComponentRender::DiamondColour(colour);
    EXPECT_FLOAT_EQ(material->mColor.r, expected.r) << what;
    EXPECT_FLOAT_EQ(material->mColor.g, expected.g) << what;
    EXPECT_FLOAT_EQ(material->mColor.b, expected.b) << what;
}

// An item made with a power-up hides both its diamond model and its idle picture, and the power-up
// plays Idle from the start.
TEST_F(ItemScreen, APowerUpShowsInsteadOfTheDiamondTintedInItsColour)
{
    IEntity item = MakeItem(DataModel::DIAMOND_PINK, Pair{1, 1}, DataModel::POWERUP_LINE_BLAST_UP);
    CellItemComponentRender* render = Render(item);
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->GetRenderState(), RenderState::Shown);
    ASSERT_TRUE(render->GetModelObject());
    EXPECT_FALSE(render->GetModelObject()->IsVisible());
    EXPECT_FALSE(render->GetIdleObject()->IsVisible());
    SharedPtr<IRenderObject> powerUp = Object(item, "line_blast_up");
    ASSERT_TRUE(powerUp);
    EXPECT_TRUE(powerUp->IsVisible());
    EXPECT_TRUE(powerUp->IsPlaying(StringId("Idle")));
    ExpectTint(Child(powerUp, "lineblast_missile"), DataModel::DIAMOND_PINK, "line blast up");
    // The other power-ups and the ice stay hidden; a power-up the item never carried is not even loaded.
    EXPECT_FALSE(Object(item, "color_bomb"));
    ASSERT_TRUE(Object(item, "frozen_jewel"));
    EXPECT_FALSE(Object(item, "frozen_jewel")->IsVisible());

    // A four-way line blast is green whatever the item's colour; the double ones tint both missiles.
    IEntity red = MakeItem(DataModel::DIAMOND_RED, Pair{2, 1}, DataModel::POWERUP_LINE_BLAST_X4);
    ExpectTint(Child(Object(red, "line_blast_x4"), "lineblast_missile"), DataModel::DIAMOND_GREEN, "x4");
    IEntity blue = MakeItem(DataModel::DIAMOND_BLUE, Pair{3, 1}, DataModel::POWERUP_LINE_BLAST_X2_HORIZONTAL);
    // The horizontal double blast has one missile under each of two child objects with the same
    // inner name, so each side is looked up through its own parent.
    for (const char* side : {"left", "right"})
    {
        ExpectTint(Child(Child(Object(blue, "line_blast_x2_hor"), side), "lineblast_missile"),
                   DataModel::DIAMOND_BLUE, side);
    }
}

// Unlike an item made with a power-up, a converted one keeps its diamond model visible next to the
// bomb. The ice is gone afterwards, even for the item that was frozen.
TEST_F(ItemScreen, ConvertingToAPowerUpTintsOnlyAnItemWithoutIceAndLeavesTheModelAsItWas)
{
    struct Case
    {
        bool frozen;
        int expected; // the tint's colour, none for an untinted bomb
    };
    for (const Case& c : {Case{false, DataModel::DIAMOND_BLUE}, Case{true, Game::kNone}})
    {
        IEntity item = MakeItem(DataModel::DIAMOND_BLUE, Pair{4, 2}, Game::kNone, c.frozen);
        CellItemComponentRender* render = Render(item);
        SendTo(item, GameBoard::ConvertCellItemToPowerUp{Pair{4, 2}, DataModel::POWERUP_COLOR_BOMB});
        EXPECT_EQ(render->GetPowerUp(), DataModel::POWERUP_COLOR_BOMB);
        SharedPtr<IRenderObject> bomb = Object(item, "color_bomb");
        EXPECT_TRUE(bomb->IsVisible());
        EXPECT_FALSE(render->GetIceObject()->IsVisible());
        EXPECT_TRUE(render->GetModelObject()->IsVisible());
        if (c.expected == Game::kNone)
        {
            // Full red stands for a material left untinted.
            EXPECT_FLOAT_EQ(Material(bomb)->mColor.r, 1.0f);
        }
        else
        {
            ExpectTint(bomb, c.expected, "colour bomb");
        }
        // A new look without a colour changes nothing.
        SendTo(item, CellItem::ChangeCellItemType{Game::kNone, Game::kNone, false});
        EXPECT_EQ(render->GetColour(), DataModel::DIAMOND_BLUE);
        EXPECT_EQ(render->GetPowerUp(), DataModel::POWERUP_COLOR_BOMB);
        item.Disable();
        Tick();
    }
}

// The diamond spins by swapping numbered pictures. Pink holds each one for 0.066 s, twice as long
// as blue, so one round of fourteen pictures takes about 0.92 s against 0.46 s.
TEST_F(ItemScreen, ASelectedDiamondSpinsThroughItsFramesAtItsColoursPace)
{
    struct Case
    {
        int colour;
        const char* letter;
        float frameTime;
    };
    for (const Case& c :
         {Case{DataModel::DIAMOND_BLUE, "B", 0.033f}, Case{DataModel::DIAMOND_PINK, "P", 0.066f}})
    {
        IEntity item = MakeItem(c.colour, Pair{4, 4});
        CellItemComponentRender* render = Render(item);
        EXPECT_FLOAT_EQ(render->GetFrameTime(), c.frameTime);
        SendTo(item, CellItem::CellItemRotate{true}, 0);
        // A tick of no length delivers the message without using up any of the first picture's
        // time, so the count below starts from zero.
        Tick(0.0f);
        EXPECT_EQ(render->GetRenderState(), RenderState::Picked);
        EXPECT_TRUE(render->IsSpinning());
        const auto frame = [&](int number)
        {
            char name[64];
            // Gives names such as tex/ingame/bmp_BSpining_02.png. The spelling has to match the
            // picture files.
            std::snprintf(name, sizeof(name), "tex/ingame/bmp_%sSpining_%02d.png", c.letter, number);
            return SpriteOf(name);
        };
        // Each frame time shows the next frame, 02 to 15, then 02 again.
        for (int number = 2; number <= 16; ++number)
        {
            Tick(c.frameTime);
            // The round wraps from 15 to 02 and skips 01: that one is the still picture, shown
            // again when the spin is switched off.
            EXPECT_EQ(DrawnSprite(render->GetIdleObject()), frame(number <= 15 ? number : 2))
                << c.letter << number;
        }
        // Half a frame time changes nothing.
        Tick(c.frameTime / 2.0f);
        EXPECT_EQ(DrawnSprite(render->GetIdleObject()), frame(2));
        SendTo(item, CellItem::CellItemRotate{false});
        EXPECT_EQ(render->GetRenderState(), RenderState::Shown);
        EXPECT_FALSE(render->IsSpinning());
        EXPECT_EQ(DrawnSprite(render->GetIdleObject()), frame(1));
        item.Disable();
        Tick();
    }
}

// A power-up answers selection with its own animation and doesn't spin through pictures. Totems
// and mystery eggs stay in the Shown state whichever of the two messages they get.
TEST_F(ItemScreen, ASelectedPowerUpPlaysSelectedAndTotemsAndEggsIgnoreSelectionAndHints)
{
    IEntity bomb = MakeItem(DataModel::DIAMOND_YELLOW, Pair{0, 0}, DataModel::POWERUP_COLOR_BOMB);
    SendTo(bomb, CellItem::CellItemRotate{true});
    EXPECT_EQ(Render(bomb)->GetRenderState(), RenderState::Picked);
    EXPECT_FALSE(Render(bomb)->IsSpinning());
    EXPECT_TRUE(Object(bomb, "color_bomb")->IsPlaying(StringId("Selected")));
    SendTo(bomb, CellItem::CellItemRotate{false});
    EXPECT_EQ(Render(bomb)->GetRenderState(), RenderState::Shown);
    EXPECT_TRUE(Object(bomb, "color_bomb")->IsPlaying(StringId("Idle")));

    for (int colour : {int(DataModel::DIAMOND_TOTEM), int(DataModel::DIAMOND_MYSTERY_EGG)})
    {
        IEntity item = MakeItem(colour, Pair{2, 2});
        SendTo(item, CellItem::CellItemRotate{true});
        EXPECT_EQ(Render(item)->GetRenderState(), RenderState::Shown) << colour;
        SendTo(item, CellItem::CellItemTip{true});
        EXPECT_EQ(Render(item)->GetRenderState(), RenderState::Shown) << colour;
    }
}

TEST_F(ItemScreen, AHintSwellsTwiceThenPausesAndAResetEndsIt)
{
    IEntity item = MakeItem(DataModel::DIAMOND_GREEN, Pair{5, 5});
    CellItemComponentRender* render = Render(item);
    SendTo(item, CellItem::CellItemTip{true}, 0);
    EXPECT_EQ(render->GetRenderState(), RenderState::Hinting);
    float largest = 0.0f;
    // One cycle of swells takes 1.54 s, then a pause of 1.3 s without change.
    for (int i = 0; i < 96; ++i)
    {
        Tick(1.0f / 60.0f);
        largest = std::max(largest, render->GetModelObject()->GetScale().x);
    }
    // The scale is read once per tick and can miss the exact peak, hence the tolerance.
    EXPECT_NEAR(largest, 1.15f, 0.02f);
    const float paused = render->GetModelObject()->GetScale().x;
    EXPECT_NEAR(paused, 1.0f, 0.01f);
    Ticks(60);
    // The pause runs from 1.54 s to 2.84 s, and the scale must not change at all within it.
    EXPECT_FLOAT_EQ(render->GetModelObject()->GetScale().x, paused);
    SendTo(item, CellItem::ResetCellItemTip{});
    EXPECT_EQ(render->GetRenderState(), RenderState::Shown);
    // The reset puts the scale back to exactly 1, while the pause only comes close to it.
    EXPECT_FLOAT_EQ(render->GetModelObject()->GetScale().x, 1.0f);
}

// The times are counted from the message: 0.25 s of delay, then a shrink that lasts one seventh of
// a second, about 0.143 s.
TEST_F(ItemScreen, ADestroyedItemWaitsItsDelayThenShrinksAndGoesBackToThePool)
{
    IEntity item = MakeItem(DataModel::DIAMOND_BLUE, Pair{6, 6});
    CellItemComponentRender* render = Render(item);
    SendTo(item, CellItem::PlayCellItemDestroyAnimation{0.25f, false, true}, 0);
    EXPECT_EQ(render->GetRenderState(), RenderState::Shrinking);
    Ticks(12, 0.02f); // 0.24 s
    EXPECT_TRUE(item.IsEnabled());
    // At 0.24 s the delay is still running, so the item has its full size though its state is
    // Shrinking already.
    EXPECT_FLOAT_EQ(render->GetModelObject()->GetScale().x, 1.0f);
    Ticks(4, 0.02f); // 0.32 s: 0.07 s into the shrink
    EXPECT_TRUE(item.IsEnabled());
    // 0.07 s is about half of the shrink. At an even pace the scale would be 1 - 0.07 * 7 = 0.51,
    // and the two limits leave room on both sides.
    EXPECT_LT(render->GetModelObject()->GetScale().x, 0.7f);
    EXPECT_GT(render->GetModelObject()->GetScale().x, 0.3f);
    Ticks(4, 0.02f); // 0.40 s: past one seventh of a second
    // By 0.40 s the shrink has had 0.15 s, more than the 0.143 s it needs. The item is then
    // disabled and its look cleared, ready for the next use.
    EXPECT_FALSE(item.IsEnabled());
    EXPECT_EQ(render->GetRenderState(), RenderState::None);
    EXPECT_EQ(render->GetColour(), Game::kNone);
}

// The same message that shrinks an item is sent here with its two flags the other way round. It
// takes off the ice and leaves the diamond Shown and enabled.
TEST_F(ItemScreen, BreakingTheIceKeepsTheItemAndASecondHitMakesNoNewBurst)
{
    IEntity item = MakeItem(DataModel::DIAMOND_RED, Pair{7, 2}, Game::kNone, true);
    CellItemComponentRender* render = Render(item);
    EXPECT_TRUE(render->IsFrozen());
    EXPECT_TRUE(render->GetIceObject()->IsVisible());
    SendTo(item, CellItem::PlayCellItemDestroyAnimation{0.0f, true, false}, 0);
    EXPECT_FALSE(render->IsFrozen());
    EXPECT_FALSE(render->GetIceObject()->IsVisible());
    ASSERT_TRUE(render->GetIceBurst().IsAlive());
    const int burst = render->GetIceBurst().GetId();
    SendTo(item, CellItem::PlayCellItemDestroyAnimation{0.0f, true, false}, 0);
    // The second hit finds no ice. The same id shows that the burst of the first hit is still the
    // current one and wasn't replaced.
    EXPECT_EQ(render->GetIceBurst().GetId(), burst);
    Ticks(10);
    EXPECT_TRUE(item.IsEnabled());
    EXPECT_EQ(render->GetRenderState(), RenderState::Shown);
}

// Three quarters of the 3 s are 2.25 s, so the totem must not be absorbed at 2.2 s and must be by
// 2.4 s. It stays enabled until the full time is over.
TEST_F(ItemScreen, ATotemSinksOverItsTimeAndIsAbsorbedOnceAtThreeQuarters)
{
    BoardTest::MessageCollector<CellItem::TotemAbsorved> absorbed(App());
    IEntity totem = MakeItem(DataModel::DIAMOND_TOTEM, Pair{3, 7});
    CellItemComponentRender* render = Render(totem);
    EXPECT_FLOAT_EQ(render->GetTotemSinkingTime(), 3.0f);
    // Another cell's totem, and a diamond, are not concerned.
    IEntity diamond = MakeItem(DataModel::DIAMOND_BLUE, Pair{3, 6});
    // This message goes out to all items, and two conditions are tried at once: the totem has
    // another cell, and the diamond has the right cell but is no totem.
    Send(CellItem::TotemDisappear{Pair{3, 6}}, 0);
    EXPECT_EQ(render->GetRenderState(), RenderState::Shown);
    EXPECT_EQ(Render(diamond)->GetRenderState(), RenderState::Shown);
    const float startY = totem.GetWorldPosition().y;
    Send(CellItem::TotemDisappear{Pair{3, 7}}, 0);
    EXPECT_EQ(render->GetRenderState(), RenderState::Sinking);
    Ticks(110, 0.02f); // 2.2 s
    EXPECT_TRUE(absorbed.messages.empty());
    // Sinking moves the totem down the screen, where y is larger.
    EXPECT_GT(totem.GetWorldPosition().y, startY);
    Ticks(10, 0.02f); // 2.4 s
    ASSERT_EQ(absorbed.messages.size(), 1u);
    EXPECT_EQ(absorbed.messages[0].cell, (Pair{3, 7}));
    Ticks(28, 0.02f); // 2.96 s
    EXPECT_TRUE(totem.IsEnabled());
    Ticks(4, 0.02f);
    // 152 ticks of 0.02 s make 3.04 s, just past the end. The count after it shows that finishing
    // doesn't report the absorption again.
    EXPECT_FALSE(totem.IsEnabled());
    EXPECT_EQ(absorbed.messages.size(), 1u);
}

// The wait is drawn anew after each fidget, so three rounds are measured, each against the timer
// value read at its start.
TEST_F(ItemScreen, AMysteryEggFidgetsEveryFiveToTenSeconds)
{
    IEntity egg = MakeItem(DataModel::DIAMOND_MYSTERY_EGG, Pair{1, 7});
    CellItemComponentRender* render = Render(egg);
    for (int round = 0; round < 3; ++round)
    {
        const float wait = render->GetEggFidgetTimer();
        // The lower limit is a little under 5 s, as some of the wait may have run off before the
        // timer is read.
        EXPECT_GE(wait, 4.95f);
        EXPECT_LT(wait, 10.0f);
        float previous = wait;
        const int ticks = TicksUntil(
            [&]
            {
                // The timer counts down, so a value larger than the previous one means it was set
                // again. The previous value must be updated on each call for this to work.
                const bool reset = render->GetEggFidgetTimer() > previous;
                previous = render->GetEggFidgetTimer();
                return reset;
            },
            700, 0.02f);
        // The ticks counted must match the wait announced: a wait of 6 s, for instance, takes
        // about 300 ticks.
        EXPECT_NEAR(static_cast<float>(ticks) * 0.02f, wait, 0.03f);
        EXPECT_TRUE(render->GetModelObject()->IsPlaying(StringId("Idle")));
    }
}

// The base scale doubles as soon as the message arrives, while the move onto the block comes
// later, from within the animation. The finished message is therefore awaited before the position
// is checked.
TEST_F(ItemScreen, ABigDiamondDoublesMovesOntoItsBlockAndSparklesOnce)
{
    BoardTest::MessageCollector<GameBoard::BigDiamondTransformationFinished> finished(App());
    IEntity item = MakeItem(DataModel::DIAMOND_YELLOW, Pair{2, 3});
    CellItemComponentRender* render = Render(item);
    const CVector3f before = item.GetPosition();
    SendTo(item, GameBoard::TransformCellToABigDiamond{}, 0);
    EXPECT_TRUE(render->IsBigDiamond());
    EXPECT_FLOAT_EQ(render->GetBaseScaleX(), 2.0f);
    TicksUntil([&] { return !finished.messages.empty(); }, 120);
    // TicksUntil also returns when its 120 ticks are used up, so this tells a finished change from
    // a timeout. It also makes the sender below exist.
    ASSERT_EQ(finished.messages.size(), 1u);
    EXPECT_EQ(finished.senders[0], item.GetId());
    // The clip's event moved the item onto the middle of its 2 by 2 block at double size.
    EXPECT_FLOAT_EQ(item.GetPosition().x, before.x + 38.0f);
    EXPECT_FLOAT_EQ(item.GetPosition().y, before.y + 34.0f);
    EXPECT_FLOAT_EQ(render->GetModelObject()->GetScale().x, 2.0f);
    const Game::EntitiesPool* sparkles = factory->GetPool(Game::Entities::BigDiamondSparkleEffect);
    ASSERT_NE(sparkles, nullptr);
    // One sparkle in the pool means the change made exactly one, and it sits on the item's new
    // position.
    ASSERT_EQ(sparkles->entities.size(), 1u);
    IEntity sparkle = sparkles->entities[0];
    EXPECT_TRUE(sparkle.IsEnabled());
    EXPECT_FLOAT_EQ(sparkle.GetWorldPosition().x, item.GetWorldPosition().x);
    // The sparkle gives itself back when its animation ends.
    TicksUntil([&] { return !sparkle.IsEnabled(); }, 120);
    EXPECT_FALSE(sparkle.IsEnabled());
}

TEST_F(ItemScreen, ASparklePlaysAgainFromThePoolAndLeavesWithTheBoardScene)
{
    // A full pool hands its free members out again.
    ASSERT_EQ(factory->ReservePool(Game::Entities::BigDiamondSparkleEffect, 3, IEntity()), 5u);
    Tick();
    IEntity sparkle = factory->CreateGameEntity(3, Game::Entities::BigDiamondSparkleEffect, IEntity());
    Ticks(2);
    auto* render = FindComponent<Engine::Framework::ComponentRender>(sparkle);
    ASSERT_NE(render, nullptr);
    SharedPtr<IRenderObject> glow =
        render->GetRenderables()[0].GetRenderObject(StringId("big_diamond_sparkle")).lock();
    ASSERT_TRUE(glow);
    EXPECT_TRUE(glow->IsPlaying(StringId("big_diamond_fx")));
    // Another animation's end leaves it running.
    Engine::Framework::Messages::RenderAnimationFinishedMessage other;
    // The sparkle checks which animation ended. Only the end of big_diamond_fx gives it back.
    other.animation = StringId("Idle");
    SendTo(sparkle, other);
    EXPECT_TRUE(sparkle.IsEnabled());
    TicksUntil([&] { return !sparkle.IsEnabled(); }, 120);
    ASSERT_FALSE(sparkle.IsEnabled());
    // Handed out again, it plays from the start; the board scene going ends it at once, and another
    // scene going does not.
    IEntity again = factory->CreateGameEntity(3, Game::Entities::BigDiamondSparkleEffect, IEntity());
    // The same id shows that the entity was reused and not made anew. The glow pointer therefore
    // still belongs to it and can be asked again after the next tick.
    EXPECT_EQ(again.GetId(), sparkle.GetId());
    Tick();
    EXPECT_TRUE(glow->IsPlaying(StringId("big_diamond_fx")));
    Send(SceneDirector::WillDisappear{SCENE_GO_BACK}, 0);
    // The message names the scene that is going. The sparkle is bound to the board scene and plays
    // on when a different one disappears.
    EXPECT_TRUE(again.IsEnabled());
    Send(SceneDirector::WillDisappear{SCENE_GAMEBOARD}, 0);
    EXPECT_FALSE(again.IsEnabled());
}

// The picture of a room: every diamond colour, power-ups, ice, a totem, a gold totem, a mystery egg
// and a big diamond, over the room's cells.
TEST_F(ItemScreen, ARoomOfItemsDrawsEveryKind)
{
    MakeCells();
    std::vector<IEntity> items;
    for (int column = 0; column < 9; ++column)
    {
        for (int row = 0; row < 3; ++row)
        {
            // Colours run through 0 to 4 and shift by one from row to row, so neighbours in a row
            // or column differ.
            items.push_back(MakeItem((column + row) % 5, Pair{column, row}));
        }
    }
    const int powerUps[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int column = 0; column < 9; ++column)
    {
        items.push_back(MakeItem(column % 5, Pair{column, 3}, powerUps[column]));
    }
    items.push_back(MakeItem(DataModel::DIAMOND_BLUE, Pair{0, 4}, Game::kNone, true));
    items.push_back(MakeItem(DataModel::DIAMOND_RED, Pair{1, 4}, Game::kNone, true));
    items.push_back(MakeItem(DataModel::DIAMOND_TOTEM, Pair{3, 5}));
    items.push_back(MakeItem(DataModel::DIAMOND_TOTEM, Pair{4, 5}, Game::kNone, false, true));
    items.push_back(MakeItem(DataModel::DIAMOND_MYSTERY_EGG, Pair{6, 5}));
    items.push_back(MakeItem(DataModel::DIAMOND_MYSTERY_EGG, Pair{7, 5}));
    IEntity big = MakeItem(DataModel::DIAMOND_GREEN, Pair{1, 6});
    // Runs 60 ticks before the rest of the room is finished, and the 40 further down follow, so
    // the picture shows the diamond at double size. Its block covers cells (1, 6) to (2, 7), which
    // the room leaves free.
    SendTo(big, GameBoard::TransformCellToABigDiamond{}, 60);
    for (int column : {5, 6, 7, 8})
    {
        items.push_back(MakeItem(DataModel::DIAMOND_PINK, Pair{column, 8}));
    }
    Ticks(40);
    SaveFrame("cell_items_room.png");
    // The picture has four bytes per pixel. The size is confirmed before pixels are read, because
    // the lookup below doesn't check its index.
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth) * kHeight * 4);
    const auto at = [&](const CVector3f& p)
    {
        // Rows are stored one after another, so the index is y * width + x, times four. The casts
        // cut off fractions, and the point has to lie inside the picture.
        const size_t i = (static_cast<size_t>(p.y) * kWidth + static_cast<size_t>(p.x)) * 4;
        return SRgba{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    };
    // A pink diamond's middle is pink-ish, unlike the cell ground beside the room's items.
    const SRgba pink = at(Centre(Pair{5, 8}));
    // Only channels of the same pixel are compared with each other, so the check doesn't depend on
    // the exact shading of the artwork.
    EXPECT_GT(pink.r, pink.g) << int(pink.r) << "," << int(pink.g) << "," << int(pink.b);
    // Cell (1, 0) holds colour (1 + 0) % 5 = 1, which has to come out with more blue than red.
    const SRgba blue = at(Centre(Pair{1, 0}));
    EXPECT_GT(blue.b, blue.r) << int(blue.r) << "," << int(blue.g) << "," << int(blue.b);
    // The big diamond covers the middle of its block.
    const CVector3f blockMiddle(Centre(Pair{1, 6}).x + 38.0f, Centre(Pair{1, 6}).y + 34.0f, 0.0f);
    const SRgba green = at(blockMiddle);
    EXPECT_GT(green.g, green.r) << int(green.r) << "," << int(green.g) << "," << int(green.b);
}
} // namespace
} // namespace CellItemTest
