/*
 * Holds the name tables of the views against the loaded resources: a name without a clip or a key
 * without a text fails here, with the name in the message. The second test checks which kind of
 * font stands behind the default name, as this depends on the language.
 */
#include "OstrelScreen.h"

#include "Ostrel/Names.h"

#include "core/CBitmapFont.h"
#include "core/CLocalizationSystem.h"
#include "core/CSceneObjectAnimationData.h"
#include "core/CTextStyles.h"
#include "core/CUnicodeFont.h"

#include <string>

class OstrelResources : public COstrelScreen
{
};

TEST_F(OstrelResources, EveryAnimationNameHasAClipAndEveryTextKeyATextInEachLanguage)
{
    for (const Ostrel::SNamedId& name : Ostrel::AnimationNames::kAll)
    {
        // The tables hold the bare names, while the clips are stored with "ostrel_" in front.
        const std::string clip = std::string("ostrel_") + name.name;
        const CSceneObjectAnimationData* data =
            mViews->GetAnimationSystem()->GetAnimationData(CStringId(clip.c_str()));
        ASSERT_NE(data, nullptr) << clip;
        EXPECT_GT(data->GetLength(), 0.0f) << clip;
    }
    for (const char* language : {"en", "de"})
    {
        // Each load switches the same localization object over, so the keys have to be checked
        // before the next language is loaded.
        mViews->LoadLanguage(language);
        EXPECT_STREQ(mViews->GetLocalization()->GetLocaleCode(), language);
        for (const Ostrel::SNamedId& key : Ostrel::TextKeys::kAll)
        {
            EXPECT_TRUE(mViews->GetLocalization()->HasString(key.id)) << language << " " << key.name;
        }
    }
    // An unknown language falls back to the first, English.
    mViews->LoadLanguage("fi");
    CVector<char> text;
    mViews->GetLocalization()->GetString(text, Ostrel::TextKeys::ostrel_button_back,
                                         CVector<const CLocalizationParameter*>());
    EXPECT_STREQ(text.GetData(), "Back");
}

TEST_F(OstrelResources, TheDefaultFontIsDejaVuAsABitmapFontAndWenQuanYiForJapanese)
{
    // The same name gives a bitmap font here and a CUnicodeFont in the Japanese set below, so code
    // using it must not count on one class.
    EXPECT_NE(dynamic_cast<CBitmapFont*>(mFonts->GetFont(Ostrel::Resources::defaultFont)), nullptr);
    EXPECT_NE(mShaders->GetShaderProgram(Ostrel::Resources::avatarShader), nullptr);
    EXPECT_NE(mShaders->GetShaderProgram(Ostrel::Resources::ringedAvatarShader), nullptr);
    EXPECT_NE(mShaders->GetShaderProgram(Ostrel::Resources::overdrawShader), nullptr);
    EXPECT_NE(mViews->GetTextStyles()->GetTextStyle(CStringId("OstrelField")), nullptr);

    // A font set of its own for Japanese: the font lists load before fonts.xml, so the rasterised
    // face takes the name.
    CFonts japanese(mTextures.get(), mShaders.get(), &mLocator, nullptr, EPlatform_Ios);
    ASSERT_TRUE(Ostrel::VelkFonts::LoadResources(&mLocator, "ja", &japanese, mShaders.get()));
    EXPECT_NE(dynamic_cast<CUnicodeFont*>(japanese.GetFont(Ostrel::Resources::defaultFont)), nullptr);
    EXPECT_NE(dynamic_cast<CUnicodeFont*>(japanese.GetFont(CStringId("OstrelSansBold"))), nullptr);

    // Without the font programs no font list is read.
    CMultiPathFileLocator empty;
    // This locator has no paths, so nothing can be found: loading has to return false and leave
    // the font set without a default font.
    CFonts none(mTextures.get(), mShaders.get(), &empty, nullptr, EPlatform_Ios);
    EXPECT_FALSE(Ostrel::VelkFonts::LoadResources(&empty, "en", &none, mShaders.get()));
    EXPECT_EQ(none.GetFont(Ostrel::Resources::defaultFont), nullptr);
}
