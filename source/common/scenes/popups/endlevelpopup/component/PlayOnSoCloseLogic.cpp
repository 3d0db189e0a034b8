/*
 * Fills in the fail popup that offers extra moves, telling the player how much of the level's
 * target was still missing. MissingText picks the text from the mode and four counts alone, so
 * InitializeObjectives just gathers those numbers from the data model and mCheck and passes the
 * resulting key and parameter to the localizer. Buying sends a purchase request for the play-on
 * package.
 */
#include "scenes/popups/endlevelpopup/component/PlayOnSoCloseLogic.h"

#include "Common/NumberFormat.h"
#include "datamodel/DataModelManager.h"
#include "utils/GameUtils.h"

#include <cstdio>

// Mode 0 compares target with score; modes 1 to 3 compare requirement with collected. An empty
// parameter means the key takes no number, and a null key means the mode has no text.
PlayOnSoCloseLogic::SMissingText PlayOnSoCloseLogic::MissingText(int mode, unsigned int target, unsigned int score,
                                                                 unsigned int requirement, unsigned int collected)
{
    // Past the mark there is nothing missing.
    const auto missing = [](unsigned int wanted, unsigned int got) { return got < wanted ? wanted - got : 0u; };
    const auto decimal = [](unsigned int n)
    {
        // Ten digits of the largest 32-bit value and the terminator fit in 16 characters.
        char text[16];
        std::snprintf(text, sizeof(text), "%u", n);
        return std::string(text);
    };
    if (mode == 0)
    {
        const std::string m =
            Engine::Common::ConvertNumberToStringWithThousandSeparators(static_cast<long long>(missing(target, score)))
                .GetText();
        // The key follows the target itself, so a single point to go still reads as points.
        return target >= 2 ? SMissingText{"failpopup_so_close_score", m}
                           : SMissingText{"failpopup_so_close_score_singular", ""};
    }
    // A requirement of 10 with 7 collected leaves 3 and picks the plural key. With 9 or 12
    // collected it leaves 1 or 0, and both pick the singular key.
    const unsigned int m = missing(requirement, collected);
    switch (mode)
    {
    case 1:
        return m >= 2 ? SMissingText{"failpopup_so_close_collect", decimal(m)}
                      : SMissingText{"failpopup_so_close_collect_singular", ""};
    case 2:
        // Here the singular text gets the number too, so LocalizeText1 is used for it.
        return m >= 2 ? SMissingText{"failpopup_so_close_rescue", decimal(m)}
                      : SMissingText{"failpopup_so_close_rescue_singular", decimal(m)};
    case 3:
        return m >= 2 ? SMissingText{"failpopup_so_close_totem", decimal(m)}
                      : SMissingText{"failpopup_so_close_totem_singular", ""};
    default: return SMissingText{nullptr, ""};
    }
}

void PlayOnSoCloseLogic::InitializeObjectives()
{
    Localize("without_moves", "failpopup_so_close");
    char moves[16];
    std::snprintf(moves, sizeof(moves), "%d", kExtraMoves);
    GameUtils::LocalizeText1(mOwner, "description_text", "failpopup_play_on_moves", moves);
    const Game::DataModel::DataModelManager* model = Game::DataModel::DataModelManager::Get();
    // The moves text above is already set at this point; without a model just the missing amount
    // is left out.
    if (model == nullptr)
    {
        return;
    }
    const SMissingText text = MissingText(
        static_cast<int>(model->GetGameMode().mType),
        static_cast<unsigned int>(model->GetLevelDefinition().mStarLevelDefinition.mOneStarScore),
        static_cast<unsigned int>(mCheck.score), static_cast<unsigned int>(model->GetGameMode().mObjectRequirement),
        static_cast<unsigned int>(mCheck.collected));
    if (text.key == nullptr)
    {
        return;
    }
    if (text.parameter.empty())
    {
        Localize("fail_description_text", text.key);
    }
    else
    {
        GameUtils::LocalizeText1(mOwner, "fail_description_text", text.key, text.parameter.c_str());
    }
}

void PlayOnSoCloseLogic::InitializeBoosters()
{
    ShowObject("booster_5_moves", true);
    InitializeOrb();
}

bool PlayOnSoCloseLogic::Buy()
{
    RequestPurchase(Game::StoreConstants::PACKAGE_PLAY_ON_1, 25, 43);
    return true;
}
