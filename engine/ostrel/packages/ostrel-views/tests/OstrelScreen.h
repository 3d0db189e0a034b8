#pragma once

// The account screens' resources over the game's res/ on the headless GL context: the shared
// shader, texture and font sets, the screens' own translations, text styles, clips and scene
// loader, a scene loaded under a root, and the frame drawn off-screen through an orthographic
// camera over the layout units.

#include "Ostrel/ViewsResources.h"

#include "testsupport/CTempFolder.h"
#include "testsupport/GLRenderTarget.h"
#include "testsupport/GLTestContext.h"
#include "testsupport/PngFile.h"

#include "core/CCameraProjection.h"
#include "core/CDefaultShaderMeshRenderer.h"
#include "core/CFonts.h"
#include "core/CMultiPathFileLocator.h"
#include "core/COglContext.h"
#include "core/CRenderStats.h"
#include "core/CScene.h"
#include "core/CSceneCamera.h"
#include "core/CSceneLoader.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimationSystem.h"
#include "core/CSceneResources.h"
#include "core/CShaders.h"
#include "core/CTextureManager.h"
#include "core/CTimer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class COstrelScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZV_REQUIRE_GL();
        mContext = std::make_unique<COglContext>(EOpenGLVersion_ES2, EPlatform_Ios);
        mLocator.AddPath(ZV_SOURCE_ROOT "/res/");
        mShaders = std::make_unique<CShaders>(mContext.get(), &mLocator, EPlatform_Ios,
                                              CStringId("OstrelTextureColor"));
        mTextures = std::make_unique<CTextureManager>(mContext.get(), nullptr, &mLocator,
                                                      CTextureManager::ETextureResolution_High, false);
        mFonts = std::make_unique<CFonts>(mTextures.get(), mShaders.get(), &mLocator, nullptr, EPlatform_Ios);
        mViews = std::make_unique<Ostrel::CViewsResources>(mTextures.get(), mShaders.get(), mFonts.get(),
                                                           nullptr, &mLocator);
        mViews->Load("en");
    }

    void TearDown() override
    {
        mResources.clear();
        mViews.reset();
        mFonts.reset();
        mTextures.reset();
        mShaders.reset();
    }

    // Loads the scene file under the root (a fresh set of resources per call, kept by the fixture).
    CSceneObject* Load(const char* file, CSceneObject* parent)
    {
        mResources.push_back(std::make_unique<CSceneResources>());
        mViews->GetSceneLoader()->Load(*mResources.back(), file, parent);
        return parent->GetChildren().IsEmpty() ? nullptr
                                               : parent->GetChildren()[parent->GetChildren().GetSize() - 1];
    }

    // An orthographic camera over width by height layout units drawn into as many pixels.
    static void SetUpCamera(CSceneCamera& camera, int width, int height)
    {
        CCameraProjection projection;
        projection.SetOrtho(0, static_cast<float>(width), static_cast<float>(height), 0, -1000, 1000);
        projection.SetDirty(true);
        projection.UpdateProjectionMatrix();
        camera.SetProjectionMatrix(projection.GetProjectionMatrix());
        camera.GetViewport() = CViewport{0, 0, width, height};
        camera.GetClearData().mClearColor = true;
        camera.GetClearData().mClearDepth = true;
        // The account screens' light backdrop.
        camera.GetClearData().mColor = CColorf(0.86f, 0.89f, 0.95f, 1.0f);
        camera.UpdateFrustum();
    }

    // Steps the clips and draws the tree through the camera into the bound target.
    void Draw(CSceneObject& root, CSceneCamera& camera, float seconds = 0.0f)
    {
        mTime += seconds;
        mViews->GetAnimationSystem()->Update(seconds);
        mViews->GetAnimationSystem()->Apply(&root);
        root.Update(false);
        CDefaultShaderMeshRenderer renderer(mShaders->GetShaderProgram(CStringId("OstrelTextureColor")),
                                            false);
        CScene scene(0);
        CSceneStats stats;
        scene.RenderTree(&root, &renderer, mTime, &camera, false, &stats);
    }

    static std::string SaveFrame(const TestSupport::CRenderTarget& target, int width, int height,
                                 const char* name)
    {
        std::filesystem::create_directories(ZV_FRAMES_DIR);
        const std::string path = std::string(ZV_FRAMES_DIR) + "/" + name + ".png";
        EXPECT_TRUE(WritePngFile(path, width, height, target.Pixels())) << path;
        return path;
    }

    // Saves the frame and compares it with tests/reference/<name>.png: at most one pixel in a
    // hundred may differ by more than 40 in a colour channel.
    static void ExpectMatchesReference(const TestSupport::CRenderTarget& target, int width, int height,
                                       const char* name)
    {
        const std::string path = SaveFrame(target, width, height, name);
        const std::string reference =
            std::string(ZV_SOURCE_ROOT) + "/engine/ostrel/packages/ostrel-views/tests/reference/" + name + ".png";
        int referenceWidth = 0;
        int referenceHeight = 0;
        std::vector<unsigned char> expected;
        ASSERT_TRUE(ReadPngFile(reference, referenceWidth, referenceHeight, expected))
            << "no reference " << reference << " (new: " << path << ")";
        ASSERT_EQ(referenceWidth, width);
        ASSERT_EQ(referenceHeight, height);
        const std::vector<unsigned char>& pixels = target.Pixels();
        ASSERT_EQ(pixels.size(), expected.size());
        long differing = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
        {
            for (size_t c = 0; c < 3; ++c)
            {
                if (std::abs(static_cast<int>(pixels[i + c]) - static_cast<int>(expected[i + c])) > 40)
                {
                    ++differing;
                    break;
                }
            }
        }
        EXPECT_LE(differing, static_cast<long>(width) * height / 100) << "differs from " << reference;
    }

    std::unique_ptr<COglContext> mContext;
    CMultiPathFileLocator mLocator;
    std::unique_ptr<CShaders> mShaders;
    std::unique_ptr<CTextureManager> mTextures;
    std::unique_ptr<CFonts> mFonts;
    std::unique_ptr<Ostrel::CViewsResources> mViews;
    std::vector<std::unique_ptr<CSceneResources>> mResources;
    float mTime = 0.0f;
};
