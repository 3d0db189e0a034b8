#pragma once

#include "testsupport/CTempFolder.h"
#include "testsupport/GLTestContext.h"

#include "core/CFonts.h"
#include "core/CMultiPathFileLocator.h"
#include "core/COglContext.h"
#include "core/CShaders.h"
#include "core/CShadersLoader.h"
#include "core/CTextureManager.h"
#include "core/IFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A font that rasterises nothing but counts its prints, standing in for the volatile kinds.
class CCountingVolatileFont : public IFont
{
public:
    float Print(CSceneObject*, const char*, const SFontTextProperties&) override { return static_cast<float>(++mPrints); }
    bool IsVolatile() const override { return true; }
    int mPrints = 0;
};

// The game's shaders with the rasterised-text program of the Unicode fonts ("TextureAlphaColor",
// which the game's own list leaves out), a texture manager and an empty font registry over the
// headless GL context; files are found in the test's temporary folder first, then in the game's
// resources, then in the tests' data.
class CFontTestFixture : public ::testing::Test
{
protected:
    explicit CFontTestFixture(const std::string& tag) : mFolder(tag) {}

    void SetUp() override
    {
        ZV_REQUIRE_GL();
        mContext = std::make_unique<COglContext>(EOpenGLVersion_ES2, EPlatform_Ios);
        mLocator.AddPath(mFolder.Path().c_str());
        mLocator.AddPath(ZV_SOURCE_ROOT "/res/");
        mLocator.AddPath(ZV_TEST_DATA_DIR "/");
        mShaders = std::make_unique<CShaders>(mContext.get(), &mLocator, EPlatform_Ios, CStringId("TextureColor"));
        ASSERT_TRUE(CShadersLoader::Load(*mShaders, "shaders.xml", &mLocator));
        ASSERT_TRUE(CShadersLoader::Load(*mShaders, "text_shaders.xml", &mLocator));
        mTextures = std::make_unique<CTextureManager>(mContext.get(), nullptr, &mLocator,
                                                      CTextureManager::ETextureResolution_High, false);
        mFonts = std::make_unique<CFonts>(mTextures.get(), mShaders.get(), &mLocator, nullptr, EPlatform_Ios);
    }

    TestSupport::CTempFolder mFolder;
    std::unique_ptr<COglContext> mContext;
    CMultiPathFileLocator mLocator;
    std::unique_ptr<CShaders> mShaders;
    std::unique_ptr<CTextureManager> mTextures;
    std::unique_ptr<CFonts> mFonts;
};
