/*
 * Tests what CRenderQueue hands to a renderer: the draw order, the merging of alike neighbours
 * into one batch mesh, the reuse of batches in later passes, and the lights and debug boxes. Most
 * tests use a fixture that builds and owns small quads, materials and textures, and a renderer
 * that records draws instead of making them. A test adds objects with a depth and an order number,
 * renders, then compares the recorded draws with the expected ones. Rendering empties the queue,
 * so objects have to be added again before every pass, while kept batches and recorded draws stay
 * from one pass to the next.
 */
#include "testsupport/GLTestContext.h"

#include "core/CCameraProjection.h"
#include "core/CLight.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/COglContext.h"
#include "core/CQuadFactory.h"
#include "core/CRenderData.h"
#include "core/CRenderQueue.h"
#include "core/CRenderStats.h"
#include "core/CScene.h"
#include "core/CSceneCamera.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectText.h"
#include "core/CTextureResource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Records every draw the queue hands over.
class CRecordingRenderer : public IRenderer<CMesh>
{
public:
    // Pointers are stored to check identity, but the vertex and index contents are copied, because
    // a kept batch can be merged again in place by a later pass and would then no longer show what
    // this draw held.
    struct SDraw
    {
        // Tells a single draw from a merged one: an object drawn alone shows its own mesh here, a
        // batch shows a mesh that belongs to none of its members.
        CMesh* mesh;
        CMaterial* material;
        int vertices;
        // A copy of the matrix passed with the draw. For a batch it is the identity, since the
        // members' vertices are already moved by their world matrices.
        Math::CMatrix4f model;
        // Kept in the order the queue supplied them, which the light tests check.
        std::vector<CLight*> lights;
        // What the mesh held when it was drawn: positions and colours of the vertices in use, and the
        // indices in use.
        std::vector<float> positions;
        std::vector<float> colors;
        std::vector<unsigned short> indices;
    };

    // Copies vertex count times components floats, so a quad with three floats per position gives
    // 4 * 3 = 12. A missing stream, a disabled one and one without float data all give an empty
    // list and so compare as equal.
    static std::vector<float> Floats(const CMesh& mesh, const CStringId& name)
    {
        const CVertexBuffer* stream = mesh.GetVertexBuffer(name);
        if (stream == nullptr || !stream->IsEnabled() || stream->GetFloatData() == nullptr)
        {
            return {};
        }
        const float* data = stream->GetFloatData();
        return std::vector<float>(data,
                                  data + mesh.GetMeshData()->GetVertexCount() * stream->GetNumComponents());
    }

    void Render(CMesh* mesh, CMaterial& material, const CRenderData& data, CRenderStats* stats) override
    {
        // The four empty lists are lights, positions, colours and indices, in the order of the
        // struct's fields; they are filled below.
        SDraw draw{mesh, &material, mesh->GetMeshData()->GetVertexCount(), *data.mModelMatrix, {}, {},
                   {},   {}};
        for (CLight* light : data.mLights)
        {
            draw.lights.push_back(light);
        }
        draw.positions = Floats(*mesh, CMeshData::mPositionsBufferName);
        draw.colors = Floats(*mesh, CMeshData::mColorsBufferName);
        const CMeshData& meshData = *mesh->GetMeshData();
        // A mesh without indices leaves the list empty.
        if (meshData.GetIndices() != nullptr)
        {
            draw.indices.assign(meshData.GetIndices(), meshData.GetIndices() + meshData.GetIndexCount());
        }
        mDraws.push_back(draw);
        // The renderer raises the draw count itself, and stats may be null when a test passes
        // none.
        if (stats != nullptr)
        {
            ++stats->mDrawCalls;
        }
    }
    void Clear(const CClearData&) override {}
    void InvalidateCache() override {}
    CDefaultShaderProgram* GetDefaultShaderProgram() const override { return nullptr; }

    // Grows over all passes of a test; a test that renders several times and counts draws has to
    // clear it in between.
    std::vector<SDraw> mDraws;
};

// Owns everything the tests build. The helpers hand out raw pointers that stay valid while the
// vectors grow, since growth moves the unique_ptrs and not the objects. Members are destroyed in
// reverse order: objects go before the meshes and materials they point to, and the context goes
// last.
class CRenderQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZV_REQUIRE_GL();
        mContext = std::make_unique<COglContext>(EOpenGLVersion_ES2, EPlatform_Ios);
        CCameraProjection projection;
        // With this projection and the viewport below, 64 units cover 64 pixels, so one unit is
        // one pixel, and depths from -1000 to 1000 are in range.
        projection.SetOrtho(0, 64, 64, 0, -1000, 1000);
        projection.SetDirty(true);
        projection.UpdateProjectionMatrix();
        mCamera.SetProjectionMatrix(projection.GetProjectionMatrix());
        mCamera.GetViewport() = CViewport{0, 0, 64, 64};
        // Comes last, once the projection and the viewport are in place.
        mCamera.UpdateFrustum();
    }

    // A texture with a GL name (a loaded one).
    SP<CTexture> Texture()
    {
        // The fixture owns the resource and the texture gets a bare pointer to it. Each call makes
        // a new resource, so materials built from two calls differ and do not batch together.
        mResources.push_back(std::make_unique<CTextureResource>(mContext.get()));
        return SP<CTexture>(new CTexture(mResources.back().get()));
    }

    // The blend setting is what makes the queue treat an entry as opaque or transparent. Without a
    // texture the material's texture list stays empty.
    CMaterial* Material(bool opaque, const SP<CTexture>& texture = SP<CTexture>())
    {
        mMaterials.push_back(std::make_unique<CMaterial>());
        CMaterial* material = mMaterials.back().get();
        CMaterialUtil::SetBlend(material, !opaque, false);
        if (!texture.IsNull())
        {
            CMaterialTexture slot;
            slot.mTexture = texture;
            material->mTextures.PushBack(slot);
        }
        return material;
    }

    // Without data the object gets an 8 by 8 quad of four vertices. Data passed in is wrapped in
    // an SP here, so the caller must not delete it or wrap it a second time.
    CSceneObject* Object(CMaterial* material, CMeshData* data = nullptr)
    {
        if (data == nullptr)
        {
            data = CQuadFactory::CreateQuadUV(0, 0, 8, 8, 0, 0, 0, 1, 1, false, false, true, false);
        }
        mMeshes.push_back(std::make_unique<CMesh>(SP<CMeshData>(data)));
        mObjects.push_back(std::make_unique<CSceneObject>());
        CSceneObject* object = mObjects.back().get();
        object->SetMesh(mMeshes.back().get());
        object->AddMaterial(material);
        // Runs after the mesh and material are set. A test that moves the object afterwards calls
        // it again, so that the world matrix follows the new translation.
        object->Update(false);
        return object;
    }

    // Renders with the default switches, which draw the meshes and no debug lines. A test that
    // needs other switches has to call the queue directly.
    void Render(CRenderQueue& queue, CSceneStats* stats = nullptr, const CVector<CSceneObject*>& lights = {})
    {
        queue.Render(&mRenderer, 0.0f, &mCamera, lights, SRenderSwitches(), stats);
    }

    std::unique_ptr<COglContext> mContext;
    CSceneCamera mCamera;
    CRecordingRenderer mRenderer;
    std::vector<std::unique_ptr<CTextureResource>> mResources;
    std::vector<std::unique_ptr<CMaterial>> mMaterials;
    std::vector<std::unique_ptr<CMesh>> mMeshes;
    std::vector<std::unique_ptr<CSceneObject>> mObjects;
};
} // namespace

TEST(CRenderQueueSort, OpaqueFrontToBackThenTransparentBackToFrontTiesInInsertionOrder)
{
    using E = CRenderQueue::SRenderObject;
    // Every ordinary comparison with NaN is false, so a plain less-than on depth would make NaN
    // equal to all depths at once and break the strict ordering that sorting relies on. The cases
    // pin NaN as the farthest depth: last among opaque entries, first among transparent ones.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    CRenderQueue::CSortFunctor less;
    struct SCase
    {
        E a;
        E b;
        bool aFirst;
    };
    // After the two null pointers come opaque, order and depth. In the first row the opaque entry
    // wins although its order (5 against 1) and its depth (100 against -100) are both higher, so
    // opacity is decided before either of them. Order counts only when the depths tie.
    const SCase cases[] = {
        {{nullptr, nullptr, true, 5, 100.0f}, {nullptr, nullptr, false, 1, -100.0f}, true}, // opaque first
        {{nullptr, nullptr, true, 2, 1.0f}, {nullptr, nullptr, true, 1, 2.0f}, true},       // front to back
        {{nullptr, nullptr, false, 2, 2.0f}, {nullptr, nullptr, false, 1, 1.0f}, true},     // back to front
        {{nullptr, nullptr, false, 1, 3.0f}, {nullptr, nullptr, false, 2, 3.0f}, true},     // tie: order
        {{nullptr, nullptr, true, 2, 3.0f}, {nullptr, nullptr, true, 1, 3.0f}, false},      // tie: order
        {{nullptr, nullptr, true, 1, nan}, {nullptr, nullptr, true, 2, nan}, true},         // NaN tie: order
        {{nullptr, nullptr, true, 1, 5.0f}, {nullptr, nullptr, true, 2, nan}, true},        // NaN is farthest
        {{nullptr, nullptr, false, 2, nan}, {nullptr, nullptr, false, 1, 5.0f}, true},
    };
    for (const SCase& c : cases)
    {
        EXPECT_EQ(less(c.a, c.b), c.aFirst) << c.a.mOrder << " " << c.b.mOrder;
        // Sorting needs an ordering in which no entry comes before itself, also when its depth is
        // NaN.
        EXPECT_FALSE(less(c.a, c.a));
        if (c.aFirst)
        {
            // The reverse must not hold as well, or the two entries would each come before the
            // other.
            EXPECT_FALSE(less(c.b, c.a));
        }
    }
}

TEST(RenderQueueSettings, DefaultsAreTheGameSizesAndScenesPassThemOn)
{
    const CRenderQueue queue;
    EXPECT_TRUE(queue.IsBatchingEnabled());
    EXPECT_EQ(queue.GetBatchableVertexLimit(), 200);
    EXPECT_EQ(queue.GetBatchCapacity(), 2048);
    EXPECT_EQ(queue.GetDebugMesh(), nullptr);

    // The capacity is left out here, so it must still be the default of 2048 when the scene hands
    // its settings to its queue.
    const CScene scene(0, {.mBatching = false, .mDebugDrawing = true, .mBatchableVertexLimit = 7});
    EXPECT_FALSE(scene.GetRenderQueue()->IsBatchingEnabled());
    // The debug mesh exists only when debug drawing is set; the default queue above has none.
    EXPECT_NE(scene.GetRenderQueue()->GetDebugMesh(), nullptr);
    EXPECT_EQ(scene.GetRenderQueue()->GetBatchableVertexLimit(), 7);
    EXPECT_EQ(scene.GetRenderQueue()->GetBatchCapacity(), 2048);
    // Only the meshes are drawn until a debug switch is set.
    const SRenderSwitches switches = scene.GetRenderSwitches();
    EXPECT_TRUE(switches.mDrawMeshes);
    EXPECT_FALSE(switches.AnyDebug());
}

TEST_F(CRenderQueueTest, DrawsInSortedOrderAndEmptiesTheQueue)
{
    // Without batching every draw uses the object's own mesh, so the order can be checked by
    // comparing mesh pointers.
    CRenderQueue queue({.mBatching = false});
    CMaterial* opaque = Material(true);
    CMaterial* transparent = Material(false);
    CSceneObject* farGlass = Object(transparent);
    CSceneObject* nearGlass = Object(transparent);
    CSceneObject* farWall = Object(opaque);
    CSceneObject* nearWall = Object(opaque);
    CSceneObject* sameDepthFirst = Object(opaque);
    CSceneObject* sameDepthSecond = Object(opaque);
    // Objects are added in neither depth nor order sequence, so the result can only come from
    // sorting. Opaque entries go by rising depth, 1, 5, 5, 9, with orders 4 and 5 settling the
    // tie; then the transparent ones by falling depth, 9, 1.
    queue.Add(nearGlass, 1.0f, 1);
    queue.Add(farGlass, 9.0f, 2);
    queue.Add(farWall, 9.0f, 3);
    queue.Add(sameDepthSecond, 5.0f, 5);
    queue.Add(nearWall, 1.0f, 4);
    queue.Add(sameDepthFirst, 5.0f, 4);
    Render(queue);

    const std::vector<CSceneObject*> expected = {nearWall, sameDepthFirst, sameDepthSecond,
                                                 farWall,  farGlass,       nearGlass};
    ASSERT_EQ(mRenderer.mDraws.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(mRenderer.mDraws[i].mesh, expected[i]->GetMesh()) << i;
    }
    // The pass consumed its entries, so nothing carries over into the next one.
    EXPECT_TRUE(queue.GetEntries().IsEmpty());

    // An object with two materials adds one entry per material; no mesh adds nothing.
    CSceneObject* twoMaterials = Object(opaque);
    twoMaterials->AddMaterial(transparent);
    queue.Add(twoMaterials, 0.0f, 1);
    CSceneObject noMesh;
    noMesh.AddMaterial(opaque);
    queue.Add(&noMesh, 0.0f, 2);
    ASSERT_EQ(queue.GetEntries().GetSize(), 2);
    // The entries follow the order in which the materials were added to the object; sorting has
    // not happened yet at this point.
    EXPECT_TRUE(queue.GetEntries()[0].mOpaque);
    EXPECT_FALSE(queue.GetEntries()[1].mOpaque);
}

TEST_F(CRenderQueueTest, ThreeAlikeSpritesAndOneOtherDrawAsTwoDraws)
{
    CRenderQueue queue;
    const SP<CTexture> atlas = Texture();
    // Two materials that are identical but not the same object batch too.
    CMaterial* first = Material(false, atlas);
    CMaterial* same = Material(false, atlas);
    CMaterial* other = Material(false, Texture());
    CSceneObject* a = Object(first);
    CSceneObject* b = Object(same);
    CSceneObject* c = Object(first);
    CSceneObject* d = Object(other);
    // b is moved so that the batch can show whether its vertices were transformed; a and c stay at
    // the origin.
    b->GetTransformation().SetTranslation(Math::CVector3f(10, 0, 0));
    b->Update(false);
    for (CSceneObject* object : {a, b, c, d})
    {
        // Every object here adds one entry, so the current size plus one gives the orders 1, 2, 3
        // and 4.
        queue.Add(object, 0.0f, static_cast<int>(queue.GetEntries().GetSize()) + 1);
    }
    CSceneStats stats;
    Render(queue, &stats);

    ASSERT_EQ(mRenderer.mDraws.size(), 2u);
    // a, b and c become one mesh that belongs to the queue, with 3 * 4 = 12 vertices, drawn with
    // the material of the first entry in the run.
    EXPECT_NE(mRenderer.mDraws[0].mesh, a->GetMesh());
    EXPECT_EQ(mRenderer.mDraws[0].vertices, 12);
    EXPECT_EQ(mRenderer.mDraws[0].material, first);
    Math::CMatrix4f identity;
    identity.Identity();
    EXPECT_EQ(mRenderer.mDraws[0].model, identity);
    // The batch holds b's vertices moved by its world matrix.
    const float* positions =
        mRenderer.mDraws[0].mesh->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloatData();
    // With three floats per position, b's vertices start after the four of a, at float 12. Its
    // first x was 0, and the translation makes it 10.
    EXPECT_EQ(positions[4 * 3], 10.0f);
    EXPECT_EQ(mRenderer.mDraws[1].mesh, d->GetMesh());
    // Counts the draws saved and not the members: four objects in two draws give 2.
    EXPECT_EQ(stats.mBatchedObjects, 2);
    EXPECT_EQ(stats.mRenderStats.mDrawCalls, 2);
}

// A queue keeps its merged batches from pass to pass and draws them again while nothing in them
// changed; whatever changes, by whatever path, it draws what a queue without history draws.
TEST_F(CRenderQueueTest, KeptBatchesDrawWhatAFreshQueueDraws)
{
    struct SScene
    {
        CMaterial* first;
        CMaterial* same;
        CMaterial* other;
        std::vector<CSceneObject*> objects; // a, b, c batch; d has another texture
    };
    const auto build = [&]()
    {
        const SP<CTexture> atlas = Texture();
        SScene scene{Material(false, atlas), Material(false, atlas), Material(false, Texture()), {}};
        // Gives a, b, c and d their materials in that order. b has the equal but separate
        // material, so a case can change it without touching a and c.
        for (CMaterial* material : {scene.first, scene.same, scene.first, scene.other})
        {
            scene.objects.push_back(Object(material));
        }
        for (int k = 0; k < 4; ++k)
        {
            // Places the objects at x = 0, 10, 20 and 30, so each member's part of the batch has
            // positions of its own.
            scene.objects[k]->GetTransformation().SetTranslation(Math::CVector3f(10.0f * k, 0, 0));
            scene.objects[k]->Update(false);
        }
        return scene;
    };
    // Runs one pass from a clean record. Equal depths and rising orders keep the list order after
    // sorting, so alike objects stay neighbours. The draws are returned as a copy, because the
    // next call clears the record.
    const auto draw = [&](CRenderQueue& queue, const std::vector<CSceneObject*>& objects, CSceneStats& stats)
    {
        mRenderer.mDraws.clear();
        int order = 0;
        for (CSceneObject* object : objects)
        {
            queue.Add(object, 0.0f, ++order);
        }
        Render(queue, &stats);
        return mRenderer.mDraws;
    };
    // Returns a writable pointer into the colour stream. The write goes straight to memory, with
    // no call after it to announce the change.
    const auto colors = [](CSceneObject* object)
    { return object->GetMesh()->GetVertexBuffer(CMeshData::mColorsBufferName)->GetFloatData(); };

    // One row is one change between two passes. When kept is false, the check on the reused mesh
    // is skipped; the row does not claim that the mesh differs.
    struct SCase
    {
        const char* change;
        std::function<void(SScene&)> apply;
        size_t draws; // after the change
        bool kept;    // the batch of the first pass draws again
    };
    // Two draws mean a, b, c merged and d alone. If only one of the two alike materials changes, b
    // no longer matches its neighbours, and as only neighbours merge, a, b, c and d take four
    // draws. If d gets the atlas texture, all four merge into one.
    const SCase cases[] = {
        {"nothing", [](SScene&) {}, 2, true},
        {"a vertex colour written in place", [&](SScene& s) { colors(s.objects[1])[5] = 0.25f; }, 2, true},
        {"a position written in place",
         [](SScene& s) {
             // c stands at x = 20, so its first vertex should appear in the batch at 23 instead of
             // 20.
             s.objects[2]->GetMesh()->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetFloatData()[0] =
                 3.0f;
         },
         2, true},
        {"an index written in place",
         [](SScene& s) { s.objects[0]->GetMesh()->GetMeshData()->GetIndices()[1] = 3; }, 2, true},
        {"a vertex written through the untyped data view",
         [](SScene& s)
         {
             // Takes the untyped view instead of the float one, since a write made that way has to
             // reach the batch too.
             void* bytes = s.objects[1]->GetMesh()->GetVertexBuffer(CMeshData::mPositionsBufferName)->GetData();
             static_cast<float*>(bytes)[4] = 7.0f;
         },
         2, true},
        {"a writable view asked for and nothing written", [&](SScene& s) { (void)colors(s.objects[2]); }, 2,
         true},
        {"fewer indices in use", [](SScene& s) { s.objects[1]->GetMesh()->GetMeshData()->SetIndexCount(3); }, 2,
         false},
        {"a member's own stream over the mesh data's",
         [](SScene& s)
         {
             // The new stream sits on the mesh itself and uses the same name as the one in its
             // mesh data, so the colours now come from another buffer while the mesh data stays as
             // it was.
             CVertexBuffer* own = s.objects[1]->GetMesh()->AddVertexBuffer(
                 CMeshData::mColorsBufferName, CVertexBuffer::EDataType_Float, CVertexBuffer::EContentType_Data,
                 4, false);
             own->GetFloatData()[2] = 1.0f;
         },
         2, false},
        {"a member moved",
         [](SScene& s)
         {
             // The mesh data is untouched here; only the world matrix changes. The batch holds
             // vertices already moved into the world, so it has to be merged again, which happens
             // in the same batch mesh.
             s.objects[1]->GetTransformation().SetTranslation(Math::CVector3f(0, 30, 0));
             s.objects[1]->Update(false);
         },
         2, true},
        {"a world-space member", [](SScene& s) { s.objects[1]->SetWorldSpaceMesh(true); }, 2, true},
        {"a member's material no longer identical", [](SScene& s) { s.same->mColor.r = 0.5f; }, 4, false},
        {"the lead's material no longer identical", [](SScene& s) { s.first->mColor.g = 0.5f; }, 4, false},
        {"the lead's material changed with the member's",
         [](SScene& s)
         {
             // Both materials get the same new colour, so they are still identical and the run
             // still merges.
             s.first->mColor.g = 0.5f;
             s.same->mColor.g = 0.5f;
         },
         2, false},
        {"the entry after the run now joins it",
         [](SScene& s) { s.other->mTextures[0] = s.first->mTextures[0]; }, 1, false},
        {"a member's mesh replaced",
         [&](SScene& s)
         {
             // The mesh object stays the same and only its data is exchanged, so recognising
             // members by their mesh pointer would not be enough.
             s.objects[1]->GetMesh()->SetMeshData(SP<CMeshData>(
                 CQuadFactory::CreateQuadUV(0, 0, 4, 4, 0, 0, 0, 1, 1, false, false, true, false)));
         },
         2, false},
        {"a member's mesh stream disabled",
         [](SScene& s)
         { s.objects[2]->GetMesh()->GetVertexBuffer(CMeshData::mColorsBufferName)->SetEnabled(false); },
         2, false},
    };
    for (const SCase& c : cases)
    {
        SScene scene = build();
        CRenderQueue kept;
        CSceneStats before;
        const std::vector<CRecordingRenderer::SDraw> first = draw(kept, scene.objects, before);
        // Makes sure the batch was really formed before the change, since the reuse check below is
        // about draw 0 of this pass.
        ASSERT_EQ(first.size(), 2u) << c.change;
        c.apply(scene);
        CSceneStats keptStats;
        const std::vector<CRecordingRenderer::SDraw> again = draw(kept, scene.objects, keptStats);
        // Created after the change, this queue has no earlier batches, so its draws are the
        // reference for the queue that has some.
        CRenderQueue fresh;
        CSceneStats freshStats;
        const std::vector<CRecordingRenderer::SDraw> expected = draw(fresh, scene.objects, freshStats);

        // Checks the reference against the table too; otherwise both queues could agree on the
        // same wrong number of draws.
        EXPECT_EQ(expected.size(), c.draws) << c.change;
        // Fatal, because the loop below indexes both lists with one counter.
        ASSERT_EQ(again.size(), expected.size()) << c.change;
        for (size_t d = 0; d < again.size(); ++d)
        {
            // Meshes are not compared here, as each queue merges into batch meshes of its own.
            // Material, matrix and copied contents must agree.
            EXPECT_EQ(again[d].material, expected[d].material) << c.change << " draw " << d;
            EXPECT_EQ(again[d].vertices, expected[d].vertices) << c.change << " draw " << d;
            EXPECT_EQ(again[d].model, expected[d].model) << c.change << " draw " << d;
            EXPECT_EQ(again[d].positions, expected[d].positions) << c.change << " draw " << d;
            EXPECT_EQ(again[d].colors, expected[d].colors) << c.change << " draw " << d;
            EXPECT_EQ(again[d].indices, expected[d].indices) << c.change << " draw " << d;
        }
        EXPECT_EQ(keptStats.mBatchedObjects, freshStats.mBatchedObjects) << c.change;
        EXPECT_EQ(keptStats.mRenderStats.mDrawCalls, freshStats.mRenderStats.mDrawCalls) << c.change;
        if (c.kept)
        {
            // Drawn again from the batch kept in the first pass (members merged again in place).
            EXPECT_EQ(again[0].mesh, first[0].mesh) << c.change;
            // The kept queue is still alive, so its batch mesh can be inspected here, and by now
            // it has buffer objects.
            EXPECT_NE(again[0].mesh->GetBufferObjects(), nullptr);
        }
    }
}

// Kept batches belong to the sizes they were merged under, and a batch no pass draws any more is
// freed after a while.
TEST_F(CRenderQueueTest, KeptBatchesGoWithNewSizesAndWhenUnused)
{
    CRenderQueue queue;
    // One material for all three objects, so each pass that adds them makes exactly one batch.
    CMaterial* material = Material(false, Texture());
    std::vector<CSceneObject*> objects;
    for (int k = 0; k < 3; ++k)
    {
        objects.push_back(Object(material));
    }
    // With false it renders an empty queue, which still counts as a pass and ages the kept
    // batches.
    const auto pass = [&](bool withObjects)
    {
        int order = 0;
        for (CSceneObject* object : objects)
        {
            if (withObjects)
            {
                queue.Add(object, 0.0f, ++order);
            }
        }
        Render(queue);
    };
    pass(true);
    EXPECT_EQ(queue.GetKeptBatchCount(), 1);
    // Setting the limit drops the kept batches at once, without waiting for a pass. The quads have
    // four vertices, well under 100, so the next pass merges them again.
    queue.SetBatchableVertexLimit(100);
    EXPECT_EQ(queue.GetKeptBatchCount(), 0);
    pass(true);
    // The capacity setter drops them in the same way.
    queue.SetBatchCapacity(1024);
    EXPECT_EQ(queue.GetKeptBatchCount(), 0);
    pass(true);
    // Runs one pass fewer than KEPT_BATCH_PASSES without the objects. The batch must survive all
    // of these, and the next empty pass must free it, so the check covers both sides of the
    // boundary.
    for (int n = 1; n < CRenderQueue::KEPT_BATCH_PASSES; ++n)
    {
        pass(false);
    }
    EXPECT_EQ(queue.GetKeptBatchCount(), 1);
    pass(false);
    EXPECT_EQ(queue.GetKeptBatchCount(), 0);
}

TEST_F(CRenderQueueTest, MeshesOverTheLimitLinesAndSingleEntriesDrawAlone)
{
    CRenderQueue queue({.mBatchableVertexLimit = 4});
    CMaterial* material = Material(true);
    // Five vertices: one over the limit of 4.
    CMeshData* five = new CMeshData(5, 6, CMeshData::ERenderMode_Triangles,
                                    {.mPositionComponents = 2, .mColors = true, .mUvs = true});
    // The same quad as the default one, so the render mode set below is what keeps it out of a
    // batch.
    CMeshData* lines = CQuadFactory::CreateQuadUV(0, 0, 8, 8, 0, 0, 0, 1, 1, false, false, true, false);
    lines->SetRenderMode(CMeshData::ERenderMode_Lines);

    struct SCase
    {
        const char* name;
        std::vector<CSceneObject*> objects;
        size_t draws;
    };
    // A quad has exactly four vertices, and the last row still merges two of them, so the limit of
    // 4 is inclusive.
    const SCase cases[] = {
        {"single", {Object(material)}, 1},
        {"over limit", {Object(material), Object(material, five)}, 2},
        {"lines", {Object(material), Object(material, lines)}, 2},
        {"two alike", {Object(material), Object(material)}, 1},
    };
    for (const SCase& c : cases)
    {
        // The queue is shared by all rows and empties itself in each pass, but the recorded draws
        // would add up.
        mRenderer.mDraws.clear();
        int order = 0;
        for (CSceneObject* object : c.objects)
        {
            queue.Add(object, 0.0f, ++order);
        }
        CSceneStats stats;
        Render(queue, &stats);
        EXPECT_EQ(mRenderer.mDraws.size(), c.draws) << c.name;
        // Objects minus draws: 0 for the rows that draw alone, and 2 - 1 = 1 for the two alike.
        EXPECT_EQ(stats.mBatchedObjects, static_cast<int>(c.objects.size() - c.draws)) << c.name;
    }
}

TEST_F(CRenderQueueTest, TextureStillLoadingDrawsNothingAndLeadsNoBatch)
{
    CRenderQueue queue;
    CTextureResource loading(nullptr); // no GL texture yet
    CMaterial* waiting = Material(false, SP<CTexture>(new CTexture(&loading)));
    CMaterial* ready = Material(false, Texture());
    // The two waiting entries share a material and sort first, so they would form a batch if their
    // texture were ready. Neither may be drawn, and they must not swallow the ready entry behind
    // them.
    queue.Add(Object(waiting), 0.0f, 1);
    queue.Add(Object(waiting), 0.0f, 2);
    CSceneObject* shown = Object(ready);
    queue.Add(shown, 0.0f, 3);
    Render(queue);
    ASSERT_EQ(mRenderer.mDraws.size(), 1u);
    EXPECT_EQ(mRenderer.mDraws[0].mesh, shown->GetMesh());
}

// A texture of an unloaded group waits until its group is loaded again.
TEST_F(CRenderQueueTest, TextureOfAnUnloadedGroupWaitsUntilItIsLoaded)
{
    CRenderQueue queue;
    SP<CTexture> texture = Texture();
    // The resource keeps its context and is only marked as not loaded, unlike the previous test,
    // where it has no GL texture at all.
    texture->GetResource()->SetLoaded(false);
    CSceneObject* object = Object(Material(false, texture));
    queue.Add(object, 0.0f, 1);
    Render(queue);
    EXPECT_TRUE(mRenderer.mDraws.empty());

    texture->GetResource()->SetLoaded(true);
    // The first pass dropped the entry although it drew nothing, so the object has to be added
    // again.
    queue.Add(object, 0.0f, 1);
    Render(queue);
    ASSERT_EQ(mRenderer.mDraws.size(), 1u);
    // Also shows that the earlier entry is gone: two entries of this object would be alike and
    // merge, and the mesh drawn would be a batch and not the object's own.
    EXPECT_EQ(mRenderer.mDraws[0].mesh, object->GetMesh());
}

TEST_F(CRenderQueueTest, OverrideMaterialDrawsEverythingButBatchingFollowsTheEntries)
{
    CRenderQueue queue;
    CMaterial* a = Material(false, Texture());
    CMaterial* b = Material(false, Texture());
    // The queue is given a plain pointer, so this material has to live until the pass is done.
    CMaterial overdraw;
    queue.SetOverrideMaterial(&overdraw);
    int order = 0;
    for (CMaterial* material : {a, a, b})
    {
        queue.Add(Object(material), 0.0f, ++order);
    }
    Render(queue);
    // Runs are formed from the entries' own materials: a and a merge into 2 * 4 = 8 vertices and b
    // stays apart, although both draws end up with the same override material.
    ASSERT_EQ(mRenderer.mDraws.size(), 2u);
    EXPECT_EQ(mRenderer.mDraws[0].material, &overdraw);
    EXPECT_EQ(mRenderer.mDraws[1].material, &overdraw);
    EXPECT_EQ(mRenderer.mDraws[0].vertices, 8);
}

// Debug boxes outline each drawn mesh in white and, for an object with text, the area its text
// component gives the text, in yellow; the lines are in view space.
TEST_F(CRenderQueueTest, DebugBoxesOutlineTheMeshAndTheTextArea)
{
    CRenderQueue queue({.mDebugDrawing = true});
    CSceneObject* object = Object(Material(true));
    SFontTextProperties properties;
    properties.mAlignment = SFontTextProperties::EAlignment_Left;
    properties.mVerticalAlignment = ETextVerticalAlignment_Top;
    // Left and top alignment let the text area start at the object's origin, so its size of 20 by
    // 10 gives the far corner directly.
    properties.mMaxWidth = 20;
    properties.mMaxHeight = 10;
    object->SetComponent(new CSceneObjectText(nullptr, object, properties));
    object->GetTransformation().SetTranslation(Math::CVector3f(5, 6, 0));
    object->Update(false);
    queue.Add(object, 0.0f, 1);
    SRenderSwitches switches;
    // Both settings are needed: the queue's debug drawing provides the line mesh, and this switch
    // turns the boxes on.
    switches.mDebugBoundingBoxes = true;
    queue.Render(&mRenderer, 0.0f, &mCamera, {}, switches, nullptr);

    // Twelve edges of the mesh's box, then twelve of the text area.
    const CMeshData& lines = *queue.GetDebugMesh()->GetMeshData();
    // Two boxes of 12 edges with two ends each give 2 * 12 * 2 = 48 vertices.
    ASSERT_EQ(lines.GetVertexCount(), 48);
    const CVertexBuffer& colorStream = *lines.GetVertexBuffer(CMeshData::mColorsBufferName);
    const CVertexBuffer& positionStream = *lines.GetVertexBuffer(CMeshData::mPositionsBufferName);
    const float* colors = colorStream.GetFloatData();
    const float* positions = positionStream.GetFloatData();
    const int components = positionStream.GetNumComponents();
    CAABB3D area;
    for (int v = 0; v < 48; ++v)
    {
        const float* c = colors + 4 * v;
        // Vertices 0 to 23 belong to the mesh's box and 24 to 47 to the text area, so white is
        // expected first and then yellow, which differs in blue alone.
        const bool text = v >= 24;
        EXPECT_TRUE(c[0] == 1.0f && c[1] == 1.0f && c[2] == (text ? 0.0f : 1.0f) && c[3] == 1.0f) << v;
        if (text)
        {
            const float* p = positions + components * v;
            area.AddPoint(Math::CVector3f(p[0], p[1], p[2]));
        }
    }
    // The translation (5, 6) plus the size 20 by 10 gives (25, 16). The camera is not moved in
    // this test, so view space and world space agree.
    EXPECT_EQ(area.min, Math::CVector3f(5, 6, 0));
    EXPECT_EQ(area.max, Math::CVector3f(25, 16, 0));
}

TEST_F(CRenderQueueTest, LightsAreWeightedFilteredAndSortedStrongestFirst)
{
    CRenderQueue queue({.mBatching = false});
    CSceneObject* object = Object(Material(true));
    object->SetLayerFlags(1);

    // Point lights at distance 9 from the box (0..8): weight 1 / (c + l d) per case.
    struct SLightCase
    {
        float constant;
        float linear;
        bool directional;
        int layers;
    };
    // At distance 9 a linear term of 1 gives 1 / (0 + 1 * 9), about 0.11, and a constant of 2
    // gives 0.5. A weight of exactly 0.01 is already too small, so a light has to lie above that
    // bound to be used.
    const SLightCase cases[] = {
        {100.0f, 0.0f, false, 1},      // weight exactly 0.01: dropped
        {1.0f / 1.5f, 0.0f, false, 1}, // weight 1.5: clamped to 1
        {1.0f, 0.0f, true, 1},         // directional: 1
        {2.0f, 0.0f, false, 1},        // 0.5
        {1.0f, 0.0f, true, 2},         // another layer: ignored
        {0.0f, 1.0f, false, 1},        // 1 / 9
    };
    std::vector<std::unique_ptr<CLight>> lights;
    std::vector<std::unique_ptr<CSceneObject>> holders;
    CVector<CSceneObject*> lightObjects;
    for (const SLightCase& c : cases)
    {
        lights.push_back(std::make_unique<CLight>());
        CLight* light = lights.back().get();
        light->mConstantAttenuation = c.constant;
        light->mLinearAttenuation = c.linear;
        // The box ends at x = 8, so x = 17 is 9 away; y = 4 and z = 0 add nothing, as they lie
        // within the box.
        light->mPosition[0] = 17.0f;
        light->mPosition[1] = 4.0f;
        light->mPosition[2] = 0.0f;
        // The fourth component selects the kind of light: 0 is directional, where distance does
        // not matter, and 1 is a point light.
        light->mPosition[3] = c.directional ? 0.0f : 1.0f;
        holders.push_back(std::make_unique<CSceneObject>());
        holders.back()->SetLight(light);
        // The object is on layer 1, so a holder on layer 2 shares no bit with it and its light is
        // left out.
        holders.back()->SetLayerFlags(c.layers);
        lightObjects.PushBack(holders.back().get());
    }
    queue.Add(object, 0.0f, 1);
    Render(queue, nullptr, lightObjects);
    ASSERT_EQ(mRenderer.mDraws.size(), 1u);
    const std::vector<CLight*>& got = mRenderer.mDraws[0].lights;
    // Of six lights, the one at 0.01 and the one on the other layer drop out.
    ASSERT_EQ(got.size(), 4u);
    // The two of weight 1 in either order, then 0.5, then 1/9.
    EXPECT_TRUE((got[0] == lights[1].get() && got[1] == lights[2].get()) ||
                (got[0] == lights[2].get() && got[1] == lights[1].get()));
    EXPECT_EQ(got[2], lights[3].get());
    EXPECT_EQ(got[3], lights[5].get());
}

TEST_F(CRenderQueueTest, TheStrongestLightsAreKeptFromManyMoreThanTheInlineRoom)
{
    CRenderQueue queue({.mBatching = false});
    CSceneObject* object = Object(Material(true));
    object->SetLayerFlags(1);
    // Twenty point lights, each stronger than the one before: the last eight are drawn.
    const int count = 20;
    std::vector<std::unique_ptr<CLight>> lights;
    std::vector<std::unique_ptr<CSceneObject>> holders;
    CVector<CSceneObject*> lightObjects;
    for (int i = 0; i < count; ++i)
    {
        lights.push_back(std::make_unique<CLight>());
        // The constant attenuation falls from 21 for the first light to 2 for the last, and less
        // attenuation means a stronger light. The weakest come first, so simply taking the first
        // eight would fail.
        lights.back()->mConstantAttenuation = static_cast<float>(count + 1 - i);
        lights.back()->mPosition[3] = 1.0f;
        holders.push_back(std::make_unique<CSceneObject>());
        holders.back()->SetLight(lights.back().get());
        holders.back()->SetLayerFlags(1);
        lightObjects.PushBack(holders.back().get());
    }
    queue.Add(object, 0.0f, 1);
    Render(queue, nullptr, lightObjects);
    ASSERT_EQ(mRenderer.mDraws.size(), 1u);
    const std::vector<CLight*>& got = mRenderer.mDraws[0].lights;
    ASSERT_EQ(got.size(), 8u);
    for (int k = 0; k < 8; ++k)
    {
        // The strongest light leads: draw position 0 is light 19 and position 7 is light 12.
        EXPECT_EQ(got[k], lights[count - 1 - k].get()) << k;
    }
}
