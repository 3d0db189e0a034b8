/*
 * Runs the application host and checks how screens load, draw, animate and answer messages. SetUp
 * writes small scene, layout and animation files to a temporary folder, then starts the host over
 * a GL target with null audio output. Most tests put a recording render component on an entity,
 * emit a message or an animation event on the entity's manager, tick frames until it and whatever
 * it causes are delivered, and read the scene nodes behind the render objects. Messages are
 * queued, so the frames ticked are part of a check. Entity and component handles are released
 * before the host finishes.
 */
#include "FrameTestHost.h"
#include "InputTestHost.h"
#include "RenderTestSupport.h"

#include "Audio/ComponentAudio.h"
#include "Audio/IAudioSystem.h"
#include "Framework/ContentManager.h"
#include "Framework/Entity.h"
#include "Framework/Implementation/ZelvaneWrapper/RenderMng.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWRenderObject.h"
#include "Framework/Implementation/ZelvaneWrapper/ZVWResourceMng.h"
#include "Framework/MessageHandlersContainer.h"
#include "Input/InputComponentManager.h"
#include "UserInterface/ButtonComponentRender.h"
#include "Render/ComponentRender.h"
#include "Render/Renderable.h"
#include "core/CLogCapture.h"
#include "core/CMaterial.h"
#include "core/CMesh.h"
#include "core/CMeshData.h"
#include "core/CParticleEffect.h"
#include "core/CParticleSystem.h"
#include "core/CSceneObject.h"
#include "core/CSceneObjectAnimation.h"
#include "core/CSceneObjectAnimationSystem.h"
#include "core/CSceneObjectAnimations.h"
#include "core/CSceneObjectText.h"
#include "core/CSounds.h"
#include "core/CTexture.h"
#include "core/CTextureResource.h"
#include "core/CVertexBuffer.h"
#include "platform/CPlatformFolders.h"
#include "testsupport/GLTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// openal-soft's null output: real mixing without a sound card.
const bool kNullDriver = (setenv("ALSOFT_DRIVERS", "null", 1), true);

using namespace FrameTest;
using Engine::Common::SharedPtr;
using Engine::Common::String;
using Engine::Common::StringId;
using Engine::Common::WeakPtr;
using Engine::Framework::ZelvaneWrapper::RenderMng;
using Engine::Framework::ZelvaneWrapper::ZVWRenderObject;
namespace Messages = Engine::Framework::Messages;
using Event = CSceneObjectAnimationData::CEventData;

const StringId kLayer("DEFAULT_LAYER");

// A panel with a sprite button (it can pulse) and a text, and an emitter whose clips raise events.
const char* const kScene = R"(<Scene><SceneObjects>
  <SceneObject name="panel">
    <SceneObject name="button">
      <Sprite filename="tex/red.png" vertexColors="true"><Size width="10" height="10"/></Sprite>
      <Animation animationData="pulse" name="pulse" loopCount="0"/>
    </SceneObject>
    <SceneObject name="label"><Text key="HELLO" style="Default"/></SceneObject>
  </SceneObject>
  <SceneObject name="emitter">
    <Sprite filename="tex/red.png" vertexColors="true"><Size width="4" height="4"/></Sprite>
    <Animation animationData="sound" name="sound" loopCount="0"/>
    <Animation animationData="die" name="die" loopCount="0"/>
    <SceneObject name="spot"><Translation x="5" y="7"/></SceneObject>
  </SceneObject>
</SceneObjects></Scene>)";

// The panel sits at half the width on a tablet-sized layer and at a quarter elsewhere.
const char* const kLayout = R"(<Layout><Object sceneObject="panel">
  <Landscape_iPad><Translation><X percentage="50"/></Translation></Landscape_iPad>
  <Landscape><Translation><X percentage="25"/></Translation></Landscape>
</Object></Layout>)";

// pulse lasts a second and raises nothing, so it is still playing some frames after a test starts
// it. sound and die last 0.2 s and raise their event at 0.05 s, early enough to be seen within a
// dozen frames. The animationData attributes in the scenes refer to these entries, while the name
// attribute there is what a test plays.
const char* const kAnimations = R"(<Animations>
  <Animation name="pulse"><Scale time="0"/><Scale time="1" x="2" y="2"/></Animation>
  <Animation name="sound"><Scale time="0"/><Scale time="0.2"/>
    <Event time="0.05" name="PlaySound"><Parameter name="SoundId">ButtonClick</Parameter></Event></Animation>
  <Animation name="die"><Scale time="0"/><Scale time="0.2"/><Event time="0.05" name="DestroyEntity"/></Animation>
</Animations>)";

// A render component that notes the screen changes it is told about.
class RecordingRender : public Engine::Framework::ComponentRender
{
public:
    explicit RecordingRender(unsigned long scope) : ComponentRender(scope, false) {}
    std::vector<Math::CVector2i> screenChanges;

protected:
    void DoOnScreenChange(const Math::CVector2i& game, const Math::CVector2i&) override
    {
        screenChanges.push_back(game);
    }
};

// Records the requests that go to the image downloader.
class RecordingProvider : public Engine::Content::IRemoteProvider
{
public:
    // Notes the request and never answers it, so a test can tell that the texture stays as it was.
    // The address is copied into a std::string, so the list does not depend on the message's life.
    void GetURLAsTexture(const Messages::SetURLTexture& request, const IEntity& requester) override
    {
        urls.emplace_back(request.url.GetText());
        requesters.push_back(requester.GetId());
    }
    std::vector<std::string> urls;
    std::vector<unsigned long> requesters;
};

// Keeps the messages it hears on a manager.
struct Listener
{
    std::vector<Messages::RenderAnimationFinishedMessage> finished;
    // Reports for a play that was replaced before its end. In the replay test these arrive first,
    // and finished stays empty until the second play is over.
    std::vector<Engine::Framework::ComponentRender::AnimationFinishedForRenderObject> superseded;
    std::vector<Messages::GlovalEventInvokedMessage> global;
    std::vector<Messages::SetRenderObjectVisibility> visibility;
    Engine::Framework::MessageHandlersContainer handlers;

    // Which manager is passed decides what can arrive: the tests give an entity's manager for the
    // two animation reports and the application's for global events. The On overload is picked by
    // the message type named in each call. The handlers are registered with this, so a Listener
    // must stay at its address while registered.
    void Listen(IMessageManager manager)
    {
        handlers.RegisterHandler<Listener, Messages::RenderAnimationFinishedMessage>(manager, this, &Listener::On);
        handlers.RegisterHandler<Listener, Engine::Framework::ComponentRender::AnimationFinishedForRenderObject>(
            manager, this, &Listener::On);
        handlers.RegisterHandler<Listener, Messages::GlovalEventInvokedMessage>(manager, this, &Listener::On);
    }
    void On(unsigned long, const Messages::RenderAnimationFinishedMessage& m) { finished.push_back(m); }
    void On(unsigned long, const Engine::Framework::ComponentRender::AnimationFinishedForRenderObject& m)
    {
        superseded.push_back(m);
    }
    void On(unsigned long, const Messages::GlovalEventInvokedMessage& m) { global.push_back(m); }
};

// Null once the render object is gone. Otherwise the object is taken to be a ZVWRenderObject, with
// no check, and its scene node is returned as a plain pointer that a caller must not keep across a
// reload.
CSceneObject* NodeOf(const WeakPtr<IRenderObject>& object)
{
    const SharedPtr<IRenderObject> alive = object.lock();
    return alive != nullptr ? static_cast<ZVWRenderObject*>(alive.get())->GetSceneObject() : nullptr;
}

// The instance of the clip on the object's own node; children are not searched. An expired object
// or a node without an animations component gives null instead of failing, so callers can assert
// on the result.
CSceneObjectAnimation* Instance(const WeakPtr<IRenderObject>& object, const char* name)
{
    CSceneObject* node = NodeOf(object);
    CSceneObjectAnimations* animations = node != nullptr ? node->GetComponent<CSceneObjectAnimations>() : nullptr;
    return animations != nullptr ? animations->GetAnimation(CStringId(name)) : nullptr;
}

// The colour of the node's first vertex.
CColorf FirstVertexColor(const WeakPtr<IRenderObject>& object)
{
    // Needs a live object whose mesh has a Colors buffer, as the sprites written with
    // vertexColors="true" do. The first four floats of the buffer are taken as r, g, b and a.
    CSceneObject* node = NodeOf(object);
    const CVertexBuffer* colors = node->GetMesh()->GetMeshData()->GetVertexBuffer(CStringId("Colors"));
    const float* data = colors->GetFloatData();
    return CColorf(data[0], data[1], data[2], data[3]);
}

// The effect's own translation, looked up anew through its system. A missing system, or an effect
// that the system no longer knows, gives -1, -1, -1, which matches none of the positions expected
// here, so a dead effect fails the comparison and not the process.
Math::CVector3f EffectPosition(const CParticleEffectHandle& handle)
{
    const CParticleEffect* effect = handle.GetSystem() != nullptr ? handle.GetSystem()->GetEffect(handle.GetId()) : nullptr;
    return effect != nullptr ? effect->GetSceneObject()->GetOwnTransformation().GetTranslation()
                             : Math::CVector3f(-1, -1, -1);
}

// Builds by hand what an Event element of the animation file holds: a name and parameters. Values
// are passed as text, so reading switches and numbers out of them is left to the handlers under
// test.
Event MakeEvent(const char* name, std::initializer_list<std::pair<const char*, const char*>> parameters)
{
    Event event{CStringId(name)};
    for (const auto& [key, value] : parameters)
    {
        event.AddParameter(CStringId(key), value);
    }
    return event;
}

// The application with its real systems over the game's shaders, fonts and sounds and screen files
// of our own, drawn into a GL target.
class RenderComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZV_REQUIRE_GL();
        ASSERT_TRUE(kNullDriver);
        ASSERT_FALSE(folder.Path().empty());
        ASSERT_TRUE(CopyGameResources(folder, {"sound", "particles"}));
        ASSERT_TRUE(WriteRedSpriteAtlas(folder));
        folder.Write("localization/bundled.csv", std::string("\"HELLO\",\"Hello {0}\"\n\"BYE\",\"Bye {0}\"\n"));
        folder.Write("screen.xml", std::string(kScene));
        folder.Write("screen_layout.xml", std::string(kLayout));
        folder.Write("clips.xml", std::string(kAnimations));
        folder.Write("animations.xml",
                     std::string("<AnimationFiles><AnimationFile filename=\"clips.xml\"/></AnimationFiles>"));
        // Everything is written and the bundle root points to the folder before host.Start, so
        // that the application finds these files from its first frame.
        CPlatformFolders::SetBundleRoot(folder.Path().c_str());
        target = std::make_unique<CRenderTarget>(1024, 768);
        host.system.realSound = true;
        // Runs when the application asks for its touch input. The new object is handed to the
        // caller and the test keeps a plain pointer to it for queueing touches; touch stays null
        // until then, which the button test asserts before use.
        host.system.touchInput = [this](IInputTouchCallback* callback)
        {
            touch = new InputTest::CQueuedTouch(callback);
            return touch;
        };
        host.Start(Math::CVector2i(1024, 768));
        host.Ticks(3);
        ASSERT_NE(RenderMng::Get(), nullptr);
    }

    void TearDown() override
    {
        if (Engine::Content::ContentManager* content =
                Engine::Common::Singleton<Engine::Content::ContentManager*>::Get())
        {
            // A provider set by a test is a local of that test and is already gone when TearDown
            // runs, so the manager must drop its pointer before the host shuts down. The manager
            // itself may be missing when SetUp stopped early.
            content->SetRemoteProvider(nullptr);
        }
        if (entity.IsAlive())
        {
            entity.Destroy();
        }
        // Handles are cleared while the application still runs, so that none of them outlasts the
        // host. The render target goes after the host that draws into it.
        entity = IEntity();
        component = IComponentRender();
        host.Finish();
        target.reset();
        CPlatformFolders::ResetToDefaults();
    }

    // An entity with a recording render component over one renderable of the screen, after the
    // frame that lists it.
    void MakeEntity(const char* layout = nullptr)
    {
        entity = IEntity::Create(1, IEntity());
        component = IComponentRender::Create(std::make_unique<RecordingRender>(1));
        component.AddRenderable(IRenderable::CreateFromScene("screen.xml", layout));
        Engine::Framework::IComponent added = component;
        entity.AddComponent(added);
        host.Tick();
    }
    Engine::Framework::ComponentRender& Render() { return *component.GetRender(); }
    // Takes index 0 unchecked, so it is only for a component that still has a renderable.
    IRenderable First() { return Render().GetRenderables()[0]; }
    WeakPtr<IRenderObject> Object(const char* name) { return First().GetRenderObject(StringId(name)); }
    // Emits on the entity and runs the frames that deliver it (and what it emits in turn).
    template <typename M> void Send(const M& message, int frames = 2)
    {
        // Emitting only queues the message on the entity's manager; the component has not acted on
        // it until the frames below have run.
        entity.GetMessageManager().EmitMessage(0, message);
        host.Ticks(frames);
    }
    void SendEvent(const Event& event, const WeakPtr<IRenderObject>& source, int frames = 2)
    {
        // Wraps the event as if an animation of source had raised it, so the event handling can be
        // tested without playing a clip. An empty source stands for an object that has gone.
        Send(Messages::EventInvokedMessage{event, source}, frames);
    }

    TestSupport::CTempFolder folder{"render_component"};
    std::unique_ptr<CRenderTarget> target;
    HostDriver host{false};
    // The host's touch screen, made by the application's input manager.
    InputTest::CQueuedTouch* touch = nullptr;
    IEntity entity;
    IComponentRender component;
};

// Renderables.

TEST_F(RenderComponentTest, SceneAndLayoutLoadUnderARootInTheLayer)
{
    IRenderable renderable = IRenderable::CreateFromScene("screen.xml", "screen_layout.xml");
    Engine::Framework::Renderable* body = renderable.GetRenderable();
    CSceneObject* layer = RenderMng::Get()->GetRoot(kLayer).lock().get();
    ASSERT_EQ(body->GetRoot()->GetParent(), layer);
    EXPECT_EQ(layer->GetChildren().Back(), body->GetRoot());
    // The top nodes keep their file order; every loaded node has a render object, sorted by node.
    ASSERT_EQ(body->GetRoot()->GetChildren().GetSize(), 2);
    EXPECT_EQ(body->GetRoot()->GetChildren()[0]->GetName(), CStringId("panel"));
    EXPECT_EQ(body->GetRoot()->GetChildren()[1]->GetName(), CStringId("emitter"));
    // Five named nodes get render objects: panel, button, label, emitter and spot. The cached
    // animations are counted by node, so the emitter's two clips and the button's one make 2, not
    // 3.
    EXPECT_EQ(body->GetNumRenderObjects(), 5);
    EXPECT_EQ(body->GetNumCachedAnimations(), 2);
    const auto& objects = body->GetRenderObjects();
    EXPECT_TRUE(std::is_sorted(objects.begin(), objects.end(),
                               [](const SharedPtr<IRenderObject>& a, const SharedPtr<IRenderObject>& b)
                               { return NodeOf(a) < NodeOf(b); }));
    for (const SharedPtr<IRenderObject>& object : objects)
    {
        EXPECT_EQ(body->FindRenderObject(NodeOf(object)).lock(), object);
        EXPECT_EQ(renderable.GetRenderObject(object->GetName()).lock(), object);
    }
    EXPECT_TRUE(renderable.GetRenderObject(StringId("nothing")).expired());
    EXPECT_FALSE(renderable.CheckExistRenderObject(StringId("nothing")));
    EXPECT_TRUE(body->FindRenderObject(body->GetRoot()).expired()); // the root is not in the list

    // 1024 by 768 is a tablet size; a 1136 by 640 layer is not.
    EXPECT_FLOAT_EQ(NodeOf(renderable.GetRenderObject(StringId("panel")))->GetTransformation().GetTranslation().x,
                    512.0f);
    RenderMng::Get()->SetViewport(StringId("wide"), Math::CVector2i(1136, 640), Math::CVector2i(0, 0),
                                  Math::CVector2i(1136, 640));
    // Moving to another viewport applies the layout again for the new size. At 1024 by 768 the
    // tablet entry gave 50% of 1024, 512; at 1136 by 640 the plain landscape entry gives 25% of
    // 1136, 284.
    renderable.SetViewPort(StringId("wide"));
    EXPECT_EQ(body->GetRoot()->GetParent(), RenderMng::Get()->GetRoot(StringId("wide")).lock().get());
    EXPECT_FLOAT_EQ(NodeOf(renderable.GetRenderObject(StringId("panel")))->GetTransformation().GetTranslation().x,
                    284.0f);
    renderable.Destroy();
    EXPECT_EQ(RenderMng::Get()->GetRoot(StringId("wide")).lock()->GetChildren().GetSize(), 0);
}

// Hidden parts of a scene that a renderable leaves out until they are asked for: once loaded, in
// whatever order, the tree, its render objects and its animated nodes are those of a full load.
TEST_F(RenderComponentTest, LeftOutObjectsLoadInTheirPlaceAsAFullLoadMakesThem)
{
    // Hidden objects stand before, between and after the shown ones, so a late load that only
    // appended would give the wrong order. The child of a shows that a whole subtree loads. Pop
    // names different clips on a and c, since play requests go by name and not by animationData.
    folder.Write("looks.xml", std::string(R"(<Scene><SceneObjects><SceneObject name="top">
      <SceneObject name="a" visibility="never"><Animation animationData="pulse" name="Pop"/>
        <SceneObject name="a_mark"><Sprite filename="tex/red.png"><Size width="4" height="4"/></Sprite></SceneObject>
      </SceneObject>
      <SceneObject name="base"><Animation animationData="pulse" name="Idle"/></SceneObject>
      <SceneObject name="b" visibility="never"><Animation animationData="pulse" name="Wobble"/></SceneObject>
      <SceneObject name="shown"/>
      <SceneObject name="c" visibility="never"><Animation animationData="sound" name="Pop"/></SceneObject>
    </SceneObject></SceneObjects></Scene>)"));
    const auto ids = [](std::initializer_list<const char*> list)
    {
        std::vector<CStringId> out;
        for (const char* name : list)
        {
            out.emplace_back(name);
        }
        return out;
    };
    // Depth first from the first child of the root, parents before children, so the list shows
    // both nesting and sibling order. It follows a single top object, which is all that looks.xml
    // has.
    const auto names = [](CSceneObject* node)
    {
        std::vector<CStringId> out;
        std::function<void(CSceneObject*)> walk = [&](CSceneObject* at)
        {
            out.push_back(at->GetName());
            for (CSceneObject* child : at->GetChildren())
            {
                walk(child);
            }
        };
        walk(node->GetChildren()[0]);
        return out;
    };
    IRenderable full = IRenderable::CreateFromScene("looks.xml", nullptr);
    CVector<CStringId> leftOut;
    // shown and missing are listed on purpose: the first is not hidden and the second is not in
    // the file, so of the five names three are left out.
    for (const char* name : {"a", "b", "c", "shown", "missing"})
    {
        leftOut.PushBack(CStringId(name));
    }
    IRenderable lazy = IRenderable::CreateFromSceneDeferring("looks.xml", leftOut);
    Engine::Framework::Renderable* body = lazy.GetRenderable();

    // Only hidden objects are left out; one shown by the file loads at once.
    EXPECT_EQ(names(body->GetRoot()), ids({"top", "base", "shown"}));
    EXPECT_EQ(body->GetNumDeferredObjects(), 3);
    EXPECT_TRUE(lazy.GetRenderObject(StringId("a_mark")).expired());

    // Every left-out object with the animation loads before it is played over the tree.
    lazy.LoadDeferredObjectsWithAnimation(StringId("Pop"));
    // Pop is on a and c, so both load, a together with its child, and take their places before
    // base and after shown. b has only Wobble and stays out.
    EXPECT_EQ(names(body->GetRoot()), ids({"top", "a", "a_mark", "base", "shown", "c"}));
    EXPECT_TRUE(lazy.LoadDeferredObject(StringId("b")));
    EXPECT_FALSE(lazy.LoadDeferredObject(StringId("b")));
    EXPECT_FALSE(lazy.LoadDeferredObject(StringId("missing")));
    EXPECT_EQ(body->GetNumDeferredObjects(), 0);

    // Played by name, an animation loads the left-out object it is played on, and only that one.
    {
        entity = IEntity::Create(1, IEntity());
        component = IComponentRender::Create(std::make_unique<RecordingRender>(1));
        IRenderable played = IRenderable::CreateFromSceneDeferring("looks.xml", leftOut);
        component.AddRenderable(played);
        Engine::Framework::IComponent added = component;
        entity.AddComponent(added);
        host.Tick();
        Engine::Framework::RenderObjectFinder onB = Engine::Framework::RenderObjectFinder::CreateRenderableSpecific(
            StringId("b"), StringId::Empty);
        // Wobble is on b alone: the count goes from 3 to 2 and b now has a render object. No frame
        // runs between the call and the check, so the load must happen inside the call.
        component.PlayAnimationForChildren(StringId("Wobble"), onB, 0.0f);
        EXPECT_FALSE(played.GetRenderObject(StringId("b")).expired());
        EXPECT_EQ(played.GetRenderable()->GetNumDeferredObjects(), 2);
        Engine::Framework::RenderObjectFinder onNothing =
            Engine::Framework::RenderObjectFinder::CreateRenderableSpecific(StringId("missing"), StringId::Empty);
        // a and c both carry Pop, but the finder leads to no object, so nothing is loaded for it.
        component.PlayAnimationForChildren(StringId("Pop"), onNothing, 0.0f);
        EXPECT_EQ(played.GetRenderable()->GetNumDeferredObjects(), 2);
        entity.Destroy();
        entity = IEntity();
        component = IComponentRender();
    }

    // A second load of the file shares the list of what is left out, but its objects go into its
    // own tree, each in its place, and it keeps its own count of what it has loaded.
    IRenderable second = IRenderable::CreateFromSceneDeferring("looks.xml", leftOut);
    Engine::Framework::Renderable* other = second.GetRenderable();
    EXPECT_EQ(other->GetNumDeferredObjects(), 3);
    EXPECT_TRUE(second.LoadDeferredObject(StringId("c")));
    EXPECT_EQ(names(other->GetRoot()), ids({"top", "base", "shown", "c"}));
    EXPECT_EQ(other->GetNumDeferredObjects(), 2);
    // a is loaded after c, the reverse of the file order, and still lands in its own place.
    EXPECT_TRUE(second.LoadDeferredObject(StringId("a")));
    EXPECT_EQ(names(other->GetRoot()), ids({"top", "a", "a_mark", "base", "shown", "c"}));
    EXPECT_EQ(body->GetNumDeferredObjects(), 0);
    second.Destroy();

    // Equal names in walk order, the same number of render objects and the same animated nodes
    // together make the lazy tree match the full one, though its parts were loaded as a, c and
    // then b.
    Engine::Framework::Renderable* whole = full.GetRenderable();
    EXPECT_EQ(names(body->GetRoot()), names(whole->GetRoot()));
    ASSERT_EQ(body->GetNumRenderObjects(), whole->GetNumRenderObjects());
    for (const SharedPtr<IRenderObject>& object : body->GetRenderObjects())
    {
        EXPECT_EQ(body->FindRenderObject(NodeOf(object)).lock(), object);
        EXPECT_EQ(lazy.GetRenderObject(object->GetName()).lock(), object);
    }
    // Lists the nodes of the cached animations in the order in which the renderable keeps them.
    // That order follows the file, with b before c although b was loaded last, so a late load must
    // insert its entries and not append them.
    const auto animated = [](Engine::Framework::Renderable* renderable)
    {
        std::vector<CStringId> out;
        for (const Engine::Framework::Renderable::CachedAnimations& cached : renderable->GetCachedAnimations())
        {
            out.push_back(cached.node->GetName());
        }
        return out;
    };
    EXPECT_EQ(animated(body), animated(whole));
    EXPECT_EQ(animated(body), ids({"a", "base", "b", "c"}));

    // A loaded object takes its place in the world: its mark sits where the full load puts it.
    const SharedPtr<IRenderObject> mark = lazy.GetRenderObject(StringId("a_mark")).lock();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(NodeOf(mark)->GetWorldMatrix(), NodeOf(full.GetRenderObject(StringId("a_mark")))->GetWorldMatrix());

    // A reload leaves the same objects out again.
    lazy.SystemReload();
    EXPECT_EQ(body->GetNumDeferredObjects(), 3);
    EXPECT_EQ(names(body->GetRoot()), ids({"top", "base", "shown"}));
    full.Destroy();
    lazy.Destroy();
}

TEST(RenderableConditions, TabletSizesPreferTheirOwnConditions)
{
    using Engine::Framework::Renderable;
    struct SCase
    {
        Math::CVector2i size;
        std::vector<const char*> names;
    };
    // The order of the names is the order in which the conditions are preferred: the layer's own
    // orientation comes first and the other is the fallback, with tablet names ahead of plain
    // ones. Shape alone does not make a tablet size, since 2048 by 1000 counts as one and 768 by
    // 1024 does not.
    for (const SCase& test :
         {SCase{{1024, 768}, {"Landscape_iPad", "Portrait_iPad", "Landscape", "Portrait"}},
          SCase{{1136, 640}, {"Landscape", "Portrait"}}, SCase{{768, 1024}, {"Portrait", "Landscape"}},
          SCase{{768, 1536}, {"Portrait_iPad", "Landscape_iPad", "Portrait", "Landscape"}},
          SCase{{2048, 1000}, {"Landscape_iPad", "Portrait_iPad", "Landscape", "Portrait"}}})
    {
        SCOPED_TRACE(std::to_string(test.size.x) + "x" + std::to_string(test.size.y));
        const CVector<CStringId> conditions = Renderable::LayoutConditions(test.size);
        // Asserted, because a longer list would make the loop index past the end of test.names.
        ASSERT_EQ(conditions.GetSize(), static_cast<int>(test.names.size()));
        for (int i = 0; i < conditions.GetSize(); ++i)
        {
            EXPECT_EQ(conditions[i], CStringId(test.names[static_cast<std::size_t>(i)]));
        }
    }
    // These pin the ids that two of the names turn into, so a change in how CStringId makes ids
    // from text fails here.
    EXPECT_EQ(CStringId("Landscape_iPad").GetId(), 0x9FCE9231u);
    EXPECT_EQ(CStringId("Portrait").GetId(), 0x9376868Eu);
}

TEST_F(RenderComponentTest, DisablingOrHidingTakesTheRootOutOfItsLayerUntilBothAreOn)
{
    IRenderable renderable = IRenderable::CreateFromScene("screen.xml", nullptr);
    Engine::Framework::Renderable* body = renderable.GetRenderable();
    CSceneObject* root = body->GetRoot();
    CSceneObject* layer = RenderMng::Get()->GetRoot(kLayer).lock().get();
    // A second root joins the layer behind the first. Without it, being the last child after
    // SetEnabled(true) would not show that the root was added anew at the end.
    IRenderable other = IRenderable::CreateFromScene("screen.xml", nullptr);

    renderable.SetEnabled(false);
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(root->GetVisibility(), CSceneObject::EVisibility_Never);
    renderable.SetEnabled(true);
    EXPECT_EQ(layer->GetChildren().Back(), root); // back as the last child
    EXPECT_EQ(root->GetVisibility(), CSceneObject::EVisibility_Inherit);

    // Two switches hold the root out of the layer, and it comes back when both are on. Here
    // SetEnabled(true) has no visible effect, because SetVisible(false) still holds.
    renderable.SetEnabled(false);
    renderable.SetVisible(false);
    renderable.SetEnabled(true);
    EXPECT_EQ(root->GetParent(), nullptr); // still hidden
    RenderMng::Get()->SetViewport(StringId("hud"), Math::CVector2i(1024, 768), Math::CVector2i(0, 0),
                                  Math::CVector2i(1024, 768));
    // While hidden, the new viewport is only remembered; the root has no parent until
    // SetVisible(true) puts it in hud.
    renderable.SetViewPort(StringId("hud"));
    EXPECT_EQ(root->GetParent(), nullptr);
    renderable.SetVisible(true);
    EXPECT_EQ(root->GetParent(), RenderMng::Get()->GetRoot(StringId("hud")).lock().get());

    // Moved while hidden to a layer that does not exist: shown again, it goes back under the
    // parent it remembered.
    renderable.SetVisible(false);
    renderable.SetViewPort(StringId("nowhere"));
    EXPECT_EQ(root->GetParent(), nullptr);
    renderable.SetVisible(true);
    EXPECT_EQ(root->GetParent(), RenderMng::Get()->GetRoot(StringId("hud")).lock().get());
    EXPECT_EQ(root->GetVisibility(), CSceneObject::EVisibility_Inherit);
}

TEST_F(RenderComponentTest, ALongFrameAdvancesAnimationsByOneShortStep)
{
    IRenderable renderable = IRenderable::CreateFromScene("screen.xml", nullptr);
    const WeakPtr<IRenderObject> button = renderable.GetRenderObject(StringId("button"));
    button.lock()->Play(StringId("pulse"), 0.0f);
    CSceneObjectAnimation* pulse = Instance(button, "pulse");
    ASSERT_NE(pulse, nullptr);
    // 0.5 s counts as one step of 0.03 s. The next delta of 0.05 s is larger than that and passes
    // whole, giving 0.08, so a long frame is replaced by a short step and not cut to the largest
    // allowed one.
    renderable.Update(0.5f);
    EXPECT_NEAR(pulse->GetAnimation().GetTime(), 0.03f, 1e-5f);
    renderable.Update(0.05f);
    EXPECT_NEAR(pulse->GetAnimation().GetTime(), 0.08f, 1e-5f);
    renderable.SetEnabled(false);
    renderable.Update(0.05f); // a disabled renderable does not step
    EXPECT_NEAR(pulse->GetAnimation().GetTime(), 0.08f, 1e-5f);
}

// The renderable steps only the instances an update can change; a second one of the same screen,
// whose every instance is stepped while any plays, must end each frame in the same state through
// plays, replays of finished clips, fades in and fades out.
TEST_F(RenderComponentTest, SteppingOnlyTheLiveInstancesMatchesSteppingThemAll)
{
    IRenderable stepped = IRenderable::CreateFromScene("screen.xml", nullptr);
    IRenderable reference = IRenderable::CreateFromScene("screen.xml", nullptr);
    // Collects the instances as pulse, sound, die. live and every use the same order, so an index
    // means the same clip in both lists and the checks at the end may use 0 and 2.
    const auto instances = [](IRenderable& renderable)
    {
        std::vector<CSceneObjectAnimation*> all;
        for (const char* node : {"button", "emitter"})
        {
            CSceneObject* scene = NodeOf(renderable.GetRenderObject(StringId(node)));
            const CSceneObjectAnimations* animations = scene->GetComponent<CSceneObjectAnimations>();
            for (CSceneObjectAnimation* animation : animations->GetAnimations())
            {
                all.push_back(animation);
            }
        }
        return all;
    };
    const std::vector<CSceneObjectAnimation*> live = instances(stepped);
    const std::vector<CSceneObjectAnimation*> every = instances(reference);
    ASSERT_EQ(live.size(), 3u);
    ASSERT_EQ(every.size(), live.size());

    // What happens on a frame, to both renderables.
    const auto act = [](IRenderable& renderable, int frame)
    {
        const auto object = [&](const char* name)
        { return renderable.GetRenderObject(StringId(name)).lock(); };
        // At 0.05 s a frame, the 0.2 s sound from frame 0 is long over at frame 9, and the 1 s
        // pulse is at about 0.6 s when frame 12 starts its fade. The pulse from frame 50 is about
        // half way at frame 59, which is why it must still be playing at the end.
        switch (frame)
        {
        case 0:
            object("button")->Play(StringId("pulse"), 0.0f);
            object("emitter")->Play(StringId("sound"), 0.0f);
            break;
        case 9: object("emitter")->Play(StringId("sound"), 0.0f); break; // finished, played again
        case 12: object("panel")->StopAllForChildren(5.0f); break;       // the pulse fades out
        case 16: object("emitter")->Play(StringId("die"), 0.1f); break;  // fades in over the sound
        case 50: object("button")->Play(StringId("pulse"), 0.0f); break;
        default: break;
        }
    };
    bool animating = false;
    for (int frame = 0; frame < 60; ++frame)
    {
        SCOPED_TRACE(frame);
        act(stepped, frame);
        act(reference, frame);
        // These are the frames on which act does something; a new case there needs its number
        // here. Between them the flag is held, so the reference goes on stepping clips that have
        // ended, which is the work that the renderable leaves out.
        if (frame == 0 || frame == 9 || frame == 12 || frame == 16 || frame == 50)
        {
            animating =
                std::any_of(every.begin(), every.end(), [](CSceneObjectAnimation* a) { return a->IsActive(); });
        }
        // 0.05 s is a delta that Update passes on whole, as the long-frame test shows, so both
        // sides step by the same amount. The reference is stepped instance by instance and never
        // through its own Update.
        stepped.Update(0.05f);
        for (CSceneObjectAnimation* animation : every)
        {
            if (animating)
            {
                animation->Update(0.05f);
            }
        }
        for (std::size_t i = 0; i < live.size(); ++i)
        {
            const CAnimation& a = live[i]->GetAnimation();
            const CAnimation& b = every[i]->GetAnimation();
            // Exact comparison: both sides are meant to do the same float additions, so a
            // difference points to a skipped or additional step.
            EXPECT_EQ(a.GetTime(), b.GetTime()) << i;
            EXPECT_EQ(a.GetState(), b.GetState()) << i;
            EXPECT_EQ(a.IsJustFinished(), b.IsJustFinished()) << i;
            EXPECT_EQ(live[i]->GetFade(), every[i]->GetFade()) << i;
            EXPECT_EQ(live[i]->GetPreviousTime(), every[i]->GetPreviousTime()) << i;
        }
    }
    // The script reached the states it is about: a replayed finish, a faded-out and a faded-in clip.
    EXPECT_EQ(live[0]->GetAnimation().GetState(), CAnimation::EState_Playing);
    EXPECT_EQ(live[2]->GetFade(), 1.0f);
}

TEST_F(RenderComponentTest, ConditionalEventsPassOnlyWhileTheirConditionIsOn)
{
    IRenderable renderable = IRenderable::CreateFromScene("screen.xml", nullptr);
    Engine::Framework::Renderable* body = renderable.GetRenderable();
    Listener listener;
    listener.Listen(host.App().GetMessageManager());
    const Event win = MakeEvent("Cheer", {{"OnCondition", "Win"}});
    const Event plain = MakeEvent("Plain", {});
    CSceneObject* node = NodeOf(renderable.GetRenderObject(StringId("emitter")));
    // Hands the event to the renderable directly, with no animation instance, only the node that
    // raised it. This renderable was given to no component, and what passes comes out as a global
    // event on the application's manager.
    const auto raise = [&](const Event& event)
    { body->OnAnimationEvent(ISceneObjectAnimationEventListener::SAnimationEvent{nullptr, &event, node}); };

    // Raised before Win is set, so this one is dropped and not kept for later: the two events
    // heard are Plain and then the Cheer raised after the condition is on.
    raise(win);
    raise(plain);
    renderable.SetAnimationEventsCondition(StringId("Win"));
    // Setting a condition twice stores it once, so a single unset turns it off.
    renderable.SetAnimationEventsCondition(StringId("Win"));
    EXPECT_EQ(body->GetAnimationEventsConditions().GetSize(), 1);
    raise(win);
    renderable.UnsetAnimationEventsCondition(StringId("Lose")); // not there: nothing changes
    EXPECT_EQ(body->GetAnimationEventsConditions().GetSize(), 1);
    host.Ticks(2);
    ASSERT_EQ(listener.global.size(), 2u);
    EXPECT_EQ(listener.global[0].event.GetName(), CStringId("Plain"));
    EXPECT_EQ(listener.global[1].event.GetName(), CStringId("Cheer"));
    EXPECT_EQ(NodeOf(listener.global[1].renderObject), node);
    renderable.UnsetAnimationEventsCondition(StringId("Win"));
    raise(win);
    host.Ticks(2);
    EXPECT_EQ(listener.global.size(), 2u);
}

TEST_F(RenderComponentTest, TheFrameFreesTheAnimationsOfRenderablesThatAreGone)
{
    CSceneObjectAnimationSystem* system = RenderMng::Get()->GetAnimationSystem();
    ASSERT_NE(system, nullptr);
    const int before = system->GetAnimations().GetSize();
    for (int i = 0; i < 20; ++i)
    {
        MakeEntity();
        ASSERT_EQ(system->GetAnimations().GetSize(), before + 3);
        entity.Destroy();
        // The handles are let go as well as the entity, because a handle still held would keep the
        // renderable alive. The count can then return to where it began after twenty rounds.
        entity = IEntity();
        component = IComponentRender();
        host.Ticks(2);
    }
    EXPECT_EQ(system->GetAnimations().GetSize(), before);
}

TEST_F(RenderComponentTest, ARemovedRenderableNoLongerReachesTheComponentThatLetItGo)
{
    MakeEntity();
    // held keeps the renderable alive after the component has dropped it. RemoveRenderable must
    // also clear its pointer to the component, since the component is gone by the time the clip
    // raises its event.
    IRenderable held = First();
    component.RemoveRenderable(held);
    EXPECT_TRUE(Render().GetRenderables().empty());
    EXPECT_EQ(held.GetRenderable()->GetComponentRender(), nullptr);

    // The component goes; an event of the renderable somebody still holds reaches nobody.
    entity.Destroy();
    entity = IEntity();
    component = IComponentRender();
    host.Ticks(2);
    held.PlayForChildren(StringId("die"), 0.0f);
    for (int i = 0; i < 4; ++i)
    {
        // The renderable belongs to no component now, so the test steps it. Four steps of 0.05 s
        // cover the 0.2 s of die and pass its DestroyEntity event at 0.05 s, with no component
        // left to take it.
        held.Update(0.05f);
        host.Tick();
    }
    EXPECT_FALSE(held.IsPlayingForChildren(StringId("die")));
}

TEST_F(RenderComponentTest, SystemReloadRebuildsTheTreeAndOldObjectsExpire)
{
    MakeEntity();
    // Held weakly, so that this handle does not itself keep the old object alive through the
    // reload.
    const WeakPtr<IRenderObject> old = Object("button");
    First().SetAnimationEventsCondition(StringId("Win"));
    ASSERT_FALSE(old.expired());
    host.App().GetMessageManager().EmitMessage(0, Messages::SystemReload());
    host.Ticks(2);
    EXPECT_TRUE(old.expired());
    EXPECT_FALSE(Object("button").expired());
    // A condition set before the reload does not outlast it.
    EXPECT_EQ(First().GetRenderable()->GetAnimationEventsConditions().GetSize(), 0);
    EXPECT_EQ(First().GetRenderable()->GetNumRenderObjects(), 5);
}

TEST_F(RenderComponentTest, RenderablesDrawIntoARenderTargetAndLeaveTheirLayer)
{
    using Engine::Framework::ZelvaneWrapper::ZVWResourceMng;
    // 4000 units a side, so that the target's centre is covered without depending on where exactly
    // the wall sits.
    folder.Write("wall.xml", std::string("<Scene><SceneObjects><SceneObject name=\"wall\">"
                                         "<Sprite filename=\"tex/red.png\" vertexColors=\"true\">"
                                         "<Size width=\"4000\" height=\"4000\"/></Sprite>"
                                         "</SceneObject></SceneObjects></Scene>"));
    ZVWResourceMng* resources = ZVWResourceMng::m_Instance;
    ASSERT_NE(resources, nullptr);
    ASSERT_TRUE(resources->CreateRenderTarget(StringId("prerendered"), 32, 32));
    const SP<CTexture> texture = resources->GetTexture("prerendered");
    ASSERT_TRUE(texture && texture->GetResource() != nullptr);
    // The target's centre pixel.
    const auto centre = [&]
    {
        const std::vector<unsigned char> pixels =
            TestSupport::ReadTexture(texture->GetResource()->GetTextureId(), 32, 32);
        // Row 16, column 16, four bytes a pixel: (16 * 32 + 16) * 4 = 2112.
        const auto at = pixels.begin() + (16 * 32 + 16) * 4;
        return std::vector<unsigned char>(at, at + 4);
    };
    const CColorf blue(0.0f, 0.0f, 1.0f, 1.0f);

    resources->RenderToTexture({}, "prerendered", blue);
    EXPECT_EQ(centre(), (std::vector<unsigned char>{0, 0, 255, 255})); // only cleared

    IRenderable wall = IRenderable::CreateFromScene("wall.xml", nullptr);
    ASSERT_NE(wall.GetRenderable()->GetRoot()->GetParent(), nullptr);
    // Drawing to the texture takes the root out of its layer and does not put it back, so a
    // renderable drawn this way no longer appears in the layer.
    resources->RenderToTexture({wall}, "prerendered", blue);
    EXPECT_EQ(centre(), (std::vector<unsigned char>{255, 0, 0, 255}));
    EXPECT_EQ(wall.GetRenderable()->GetRoot()->GetParent(), nullptr);
}

// The render component.

TEST_F(RenderComponentTest, RootsFollowTheEntityButNotTheZOfItsScale)
{
    MakeEntity();
    CSceneObject* root = First().GetRenderable()->GetRoot();
    entity.SetPosition(Math::CVector3f(10, 20, 0));
    host.Tick();
    EXPECT_EQ(root->GetTransformation().GetTranslation(), Math::CVector3f(10, 20, 0));

    // Written straight to the root, without the entity knowing. It survives a frame in which only
    // the z of the scale changed, so that change alone does not make the component write the
    // transform. The next position change writes all of it, and the z scale of 3 arrives with it.
    root->GetTransformation().SetTranslation(Math::CVector3f(1, 1, 1)); // a marker
    entity.SetScale(Math::CVector3f(1, 1, 3));
    host.Tick();
    EXPECT_EQ(root->GetTransformation().GetTranslation(), Math::CVector3f(1, 1, 1));
    entity.SetPosition(Math::CVector3f(10, 20, 5));
    host.Tick();
    EXPECT_EQ(root->GetTransformation().GetTranslation(), Math::CVector3f(10, 20, 5));
    EXPECT_EQ(root->GetTransformation().GetScale(), Math::CVector3f(1, 1, 3));

    // A quarter turn about Z reaches the root as the same rotation.
    entity.SetRotation(Math::CQuaternion(Math::CVector3f(0, 0, 1), 1.5707964f));
    host.Tick();
    const Math::CQuaternion& q = root->GetTransformation().GetRotation();
    // The quaternion holds half the angle, 0.7853982 for a quarter turn. The sign of z depends on
    // the turning direction, which is not checked, so its size is compared.
    EXPECT_NEAR(q.w, std::cos(0.7853982f), 1e-5f);
    EXPECT_NEAR(std::abs(q.z), std::sin(0.7853982f), 1e-5f);
}

TEST_F(RenderComponentTest, ReplayingBeforeTheEndLeavesOneWatchAndOneReport)
{
    MakeEntity();
    Listener listener;
    listener.Listen(entity.GetMessageManager());
    const WeakPtr<IRenderObject> panel = Object("panel");
    // No frame passes between the two plays, so the second replaces a first that never ended. The
    // component keeps one watch, and the first play is reported as superseded, not as finished.
    Render().PlayAnimation(StringId("pulse"), panel, StringId("button"), 0.0f);
    Render().PlayAnimation(StringId("pulse"), panel, StringId("button"), 0.0f);
    EXPECT_EQ(Render().GetFinishWatches().size(), 1u);
    host.Ticks(2);
    ASSERT_EQ(listener.superseded.size(), 1u);
    EXPECT_TRUE(listener.finished.empty());
    // Long enough for the one-second clip; the single report shows that the replaced play left no
    // watch of its own.
    host.Ticks(70); // the second play ends
    ASSERT_EQ(listener.finished.size(), 1u);
    EXPECT_EQ(listener.finished[0].animation, StringId("pulse"));
    EXPECT_EQ(listener.finished[0].renderObjectName, StringId("button"));
    EXPECT_FALSE(listener.finished[0].forChildren);
    EXPECT_TRUE(Render().GetFinishWatches().empty());

    // A disabled component takes no play request and keeps no watch.
    component.Disable();
    Render().PlayAnimation(StringId("pulse"), panel, StringId("button"), 0.0f);
    EXPECT_TRUE(Render().GetFinishWatches().empty());
    EXPECT_FALSE(Object("button").lock()->IsPlaying(StringId("pulse")));
}

TEST_F(RenderComponentTest, StoppingWithDropWatchesForgetsTheWatchesOfEveryObject)
{
    MakeEntity();
    Render().PlayAnimation(StringId("pulse"), Object("button"), StringId::Empty, 0.0f);
    Render().PlayAnimationForChildren(StringId("sound"), Object("emitter"), StringId::Empty, 0.0f);
    ASSERT_EQ(Render().GetFinishWatches().size(), 2u);
    // The last argument decides about the watches. With false they stay, even that of the stopped
    // clip; with true the list is emptied, including the watch on the button, whose pulse plays
    // on.
    Render().StopAllAnimationsForChildren(Object("emitter"), StringId::Empty, 0.0f, false);
    EXPECT_EQ(Render().GetFinishWatches().size(), 2u);
    Render().StopAllAnimationsForChildren(Object("emitter"), StringId::Empty, 0.0f, true);
    EXPECT_TRUE(Render().GetFinishWatches().empty());
    EXPECT_TRUE(Object("button").lock()->IsPlaying(StringId("pulse"))); // only the emitter stopped
}

TEST_F(RenderComponentTest, FindersWalkTheirPathInTheRenderablesTheyName)
{
    MakeEntity();
    IRenderable second = IRenderable::CreateFromScene("screen.xml", nullptr);
    component.AddRenderable(second);
    using Engine::Framework::RenderObjectFinder;
    // With no renderable named, the match comes from the first renderable, although the second,
    // loaded from the same file, has the same path. The name given to inSecond is what directs the
    // search to the second one.
    const RenderObjectFinder path = RenderObjectFinder::CreateRenderableAgnostic(StringId("panel"), StringId("button"));
    EXPECT_EQ(path.FindRenderObject(component).lock(), Object("button").lock()); // the first renderable
    const RenderObjectFinder inSecond =
        RenderObjectFinder::CreateRenderableSpecific(StringId("panel"), StringId("button"), second.GetName());
    EXPECT_EQ(inSecond.FindRenderObject(component).lock(), second.GetRenderObject(StringId("button")).lock());
    EXPECT_TRUE(RenderObjectFinder::CreateRenderableSpecific(StringId("panel"), StringId("other"))
                    .FindRenderObject(component)
                    .expired());
    EXPECT_TRUE(RenderObjectFinder::CreateRenderableAgnostic(StringId("button"), StringId("panel"))
                    .FindRenderObject(component)
                    .expired()); // the panel is not below the button
    const std::vector<Engine::Common::StringId> spot{StringId("emitter"), StringId("spot")};
    // The second argument is a zero-based position among the renderables: 1 is the second one and
    // 2 is past the end, which finds nothing instead of failing.
    EXPECT_EQ(RenderObjectFinder(spot, 1, StringId::Empty).FindRenderObject(component).lock(),
              second.GetRenderObject(StringId("spot")).lock());
    EXPECT_TRUE(RenderObjectFinder(spot, 2, StringId::Empty).FindRenderObject(component).expired());
    EXPECT_TRUE(RenderObjectFinder().FindRenderObject(component).expired());
}

// Render messages.

TEST_F(RenderComponentTest, EveryHandlerActsOnTheMessageItIsSent)
{
    MakeEntity("screen_layout.xml");
    auto& render = static_cast<RecordingRender&>(Render());
    using Engine::Framework::RenderObjectFinder;
    const RenderObjectFinder button = RenderObjectFinder::CreateRenderableAgnostic(StringId("button"));
    const RenderObjectFinder label = RenderObjectFinder::CreateRenderableAgnostic(StringId("label"));
    const auto playing = [this] { return Object("button").lock()->IsPlaying(StringId("pulse")); };
    // Stops at once, with no fade, so that a following play must come from the message under test.
    const auto stop = [this] { Object("button").lock()->StopAllForChildren(0.0f); };
    const auto text = [this]
    {
        const CSceneObjectText* component = NodeOf(Object("label"))->GetComponent<CSceneObjectText>();
        return std::string(component->GetPrintedText() != nullptr ? component->GetPrintedText() : "");
    };
    const auto material = [this] { return NodeOf(Object("button"))->GetMaterial(0)->mColor; };
    struct SCase
    {
        const char* name;
        // Emits the message and runs the frames that deliver it, so done is asked once, with no
        // further waiting.
        std::function<void()> send;
        std::function<bool()> done;
    };
    const CColorf blue(0, 0, 1, 1);
    // Order matters, since all cases work on one entity. Disable comes before enable, unset
    // follows set, and the parameters-only message gives Bye Bo because the message before it left
    // the BYE key on the label. The colour cases use what earlier ones left: index 5 is past the
    // end, so the button stays blue, then -1 means all and turns it red.
    const std::vector<SCase> cases = {
        {"EntityRenderDisable", [&] { Send(Messages::EntityRenderDisable()); }, [&] { return !component.IsEnabled(); }},
        {"EntityRenderEnable", [&] { Send(Messages::EntityRenderEnable()); }, [&] { return component.IsEnabled(); }},
        {"PlayForChildrenByFinder",
         [&]
         {
             // Addressed by a finder that names the panel; the object name and the object are left
             // empty.
             Send(Messages::RenderPlayAnimationForChildrenMessage{
                 RenderObjectFinder::CreateRenderableAgnostic(StringId("panel")), StringId::Empty, {},
                 StringId("pulse"), 0.0f, false});
         },
         playing},
        {"StopAllForChildren",
         [&] { Send(Messages::RenderStopAllAnimationsForChildrenMessage{StringId::Empty, 0.0f, Object("panel")}); },
         [&] { return !playing(); }},
        {"PlayForChildrenByObject",
         [&]
         {
             // Addressed the other way: an empty finder, with the child looked up by name below
             // the panel object.
             Send(Messages::RenderPlayAnimationForChildrenMessage{RenderObjectFinder(), StringId("button"),
                                                                  Object("panel"), StringId("pulse"), 0.0f, true});
         },
         playing},
        {"PlayAnimationOnAChild",
         [&]
         {
             stop();
             Send(Messages::RenderPlayAnimationMessage{StringId("button"), StringId("pulse"), 0.0f, Object("panel")});
         },
         playing},
        {"PlayAnimationByNameWithoutObject",
         [&]
         {
             stop();
             Send(Messages::RenderPlayAnimationMessage{StringId("button"), StringId("pulse"), 0.0f, {}});
         },
         playing},
        {"SetAnimationEventsCondition", [&] { Send(Messages::SetAnimationEventsCondition{StringId("Win")}); },
         [&] { return First().GetRenderable()->GetAnimationEventsConditions().GetSize() == 1; }},
        {"UnsetAnimationEventsCondition", [&] { Send(Messages::UnsetAnimationEventsCondition{StringId("Win")}); },
         [&] { return First().GetRenderable()->GetAnimationEventsConditions().GetSize() == 0; }},
        {"SetTextForRenderObject", [&] { Send(Messages::SetTextForRenderObject{label, String("plain")}); },
         [&] { return text() == "plain"; }},
        {"SetLocalizedTextForRenderObject",
         [&] { Send(Messages::SetLocalizedTextForRenderObject{StringId("BYE"), label, {String("Ann")}}); },
         [&] { return text() == "Bye Ann"; }},
        {"SetLocalizedTextParametersForRenderObject",
         [&] { Send(Messages::SetLocalizedTextParametersForRenderObject{label, {String("Bo")}}); },
         [&] { return text() == "Bye Bo"; }},
        {"SetRenderObjectVisibility", [&] { Send(Messages::SetRenderObjectVisibility(button, false)); },
         [&] { return !Object("button").lock()->IsVisible(); }},
        {"SetRenderObjectVertexColor",
         [&] { Send(Messages::SetRenderObjectVertexColor{button, blue, false}); },
         [&] { return FirstVertexColor(Object("button")) == blue; }},
        {"SetRenderObjectVertexColorAlpha",
         [&] { Send(Messages::SetRenderObjectVertexColorAlpha{button, 0.5f, false}); },
         [&] { return FirstVertexColor(Object("button")).a == 0.5f; }},
        {"SetVertexColorPastTheEnd", [&] { Send(Messages::SetVertexColor{CColorf(1, 0, 0, 1), 5}); },
         [&] { return FirstVertexColor(Object("button")).b == 1.0f; }},
        {"SetVertexColorOfAll", [&] { Send(Messages::SetVertexColor{CColorf(1, 0, 0, 1), -1}); },
         [&] { return FirstVertexColor(Object("button")) == CColorf(1, 0, 0, 1); }},
        {"SetVertexColorAlphaOfTheFirst", [&] { Send(Messages::SetVertexColorAlpha{0.25f, 0}); },
         [&] { return FirstVertexColor(Object("emitter")).a == 0.25f; }},
        {"SetMaterialColor", [&] { Send(Messages::SetMaterialColor{button, blue}); },
         [&] { return material() == blue; }},
        {"SystemScreenSizeChange",
         [&]
         {
             // This goes to the application's manager, so Send cannot be used. The component's
             // answer is DoOnScreenChange, which RecordingRender notes.
             host.App().GetMessageManager().EmitMessage(
                 0, Messages::SystemScreenSizeChange{Math::CVector2i(1136, 640), Math::CVector2i(1136, 640)});
             host.Ticks(2);
         },
         [&] { return render.screenChanges.size() == 1 && render.screenChanges[0] == Math::CVector2i(1136, 640); }},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        test.send();
        EXPECT_TRUE(test.done());
    }
}

TEST_F(RenderComponentTest, SetEventsFallBackToTheSourceAndReadTheirSwitchInAnyCase)
{
    MakeEntity();
    const WeakPtr<IRenderObject> label = Object("label");
    // missing leads to no child, so the whole event acts on its source: the label is hidden and
    // gets the text. FALSE is accepted in capitals here, unlike TRUE in the message sent by name
    // further down.
    SendEvent(MakeEvent("Set", {{"RenderObject", "missing"}, {"Visible", "FALSE"}, {"Text", "first"}}), label);
    EXPECT_FALSE(label.lock()->IsVisible()); // the child does not exist: the source itself
    EXPECT_STREQ(NodeOf(label)->GetComponent<CSceneObjectText>()->GetPrintedText(), "first");
    SendEvent(MakeEvent("Set", {{"Visible", "TRUE"}}), label);
    EXPECT_TRUE(label.lock()->IsVisible());
    SendEvent(MakeEvent("Set", {{"RenderObject", "button"}, {"Visible", "false"}}), Object("panel"));
    EXPECT_FALSE(Object("button").lock()->IsVisible());

    // Sent by name, the visibility message wants exactly "true".
    const Event byName = MakeEvent("SendEntityMessage",
                                   {{"Message", "SetRenderObjectVisibility"}, {"SceneObject", "label"}, {"Visible", "TRUE"}});
    // TRUE is not exactly true, so it reads as false, and the label that was visible is hidden.
    SendEvent(byName, Object("panel"), 3);
    EXPECT_FALSE(label.lock()->IsVisible());
    SendEvent(MakeEvent("SendEntityMessage",
                        {{"Message", "SetRenderObjectVisibility"}, {"SceneObject", "label"}, {"Visible", "true"}}),
              Object("panel"), 3);
    EXPECT_TRUE(label.lock()->IsVisible());
    // Events whose source has gone are dropped.
    SendEvent(MakeEvent("DestroyEntity", {}), WeakPtr<IRenderObject>());
    EXPECT_FALSE(Render().IsDestroyEntityRequested());
}

TEST_F(RenderComponentTest, GlobalMessagesByNameGoToTheApplicationFromTheEntity)
{
    MakeEntity();
    struct SVisibility
    {
        std::vector<unsigned long> senders;
        std::vector<bool> visible;
        // sender is the id the message was emitted under, which tells the entity's message from
        // one that a test emits with 0.
        void On(unsigned long sender, const Messages::SetRenderObjectVisibility& message)
        {
            senders.push_back(sender);
            visible.push_back(message.visible);
        }
    } heard;
    Engine::Framework::MessageHandlersContainer handlers;
    IMessageManager application = host.App().GetMessageManager();
    handlers.RegisterHandler<SVisibility, Messages::SetRenderObjectVisibility>(application, &heard, &SVisibility::On);
    SendEvent(MakeEvent("SendGlobalMessage",
                        {{"Message", "SetRenderObjectVisibility"}, {"SceneObject", "label"}, {"Visible", "false"}}),
              Object("panel"), 3);
    EXPECT_EQ(heard.senders, std::vector<unsigned long>{entity.GetId()});
    EXPECT_EQ(heard.visible, std::vector<bool>{false});
    EXPECT_TRUE(Object("label").lock()->IsVisible()); // the entity's own component did not get it
    // An unknown message name and an absent one both send nothing.
    SendEvent(MakeEvent("SendGlobalMessage", {{"Message", "NoSuchMessage"}}), Object("panel"), 3);
    SendEvent(MakeEvent("SendGlobalMessage", {}), Object("panel"), 3);
    EXPECT_EQ(heard.senders.size(), 1u);
}

TEST_F(RenderComponentTest, EventsPlayAndStopAnimationsThroughMessages)
{
    MakeEntity();
    Listener listener;
    listener.Listen(entity.GetMessageManager());
    // The event is not acted on directly. It is turned into a play message, which has to be
    // delivered in its turn, so three frames are allowed.
    SendEvent(MakeEvent("PlayAnimation", {{"Animation", "pulse"}, {"RenderObject", "button"}}), Object("panel"), 3);
    EXPECT_TRUE(Object("button").lock()->IsPlaying(StringId("pulse")));
    // With no parameters the source is the target, and the stop reaches the button because it is a
    // child of the panel.
    SendEvent(MakeEvent("StopAllAnimationsForChildren", {}), Object("panel"), 3);
    EXPECT_FALSE(Object("button").lock()->IsPlaying(StringId("pulse")));
    SendEvent(MakeEvent("PlayAnimationForChildren", {{"Animation", "pulse"}}), Object("panel"), 3);
    EXPECT_TRUE(Object("button").lock()->IsPlaying(StringId("pulse")));
}

TEST_F(RenderComponentTest, AttachedParticlesFollowTheEntityAndHidingStopsThem)
{
    MakeEntity();
    entity.SetPosition(Math::CVector3f(100, 200, 0));
    host.Tick();
    // Delivered outside a frame, so that the spawn place shows before the next update.
    entity.GetMessageManager().EmitMessage(
        0, Messages::EventInvokedMessage{
               MakeEvent("SpawnParticleSystem",
                         {{"Name", "HUD_Stars_Sparks"}, {"Attach", "True"}, {"OffsetX", "5"}, {"OffsetY", "-3"}}),
               Object("emitter")});
    // The first call delivers the event, the second what its handler emits in turn.
    entity.SendPendingMessages();
    entity.SendPendingMessages();
    ASSERT_EQ(Render().GetAttachedParticleEffects().size(), 1u);
    const CParticleEffectHandle attached = Render().GetAttachedParticleEffects()[0];
    // Spawned at the entity plus the offset: 100 + 5 and 200 - 3. The next frame moves the effect
    // to the entity itself, 100 and 200, so the offset counts for the spawn alone.
    EXPECT_EQ(EffectPosition(attached), Math::CVector3f(105, 197, 0));
    host.Tick();
    EXPECT_EQ(EffectPosition(attached), Math::CVector3f(100, 200, 0));

    // Without Attach the effect goes into the other list. It starts at the translation of spot, 5
    // and 7, not at the entity.
    SendEvent(MakeEvent("SpawnParticleSystem", {{"Name", "HUD_Stars_Sparks"}, {"PositionSubobject", "spot"}}),
              Object("emitter"), 1);
    ASSERT_EQ(Render().GetParticleEffects().size(), 1u);
    EXPECT_EQ(EffectPosition(Render().GetParticleEffects()[0]), Math::CVector3f(5, 7, 0));
    SendEvent(MakeEvent("SpawnParticleSystem", {{"Name", "NoSuchEffect"}}), Object("emitter"), 1);
    EXPECT_EQ(Render().GetParticleEffects().size(), 1u);

    // Hiding stops the effects; they stay listed until they have died.
    Render().SetVisible(false);
    EXPECT_EQ(Render().GetParticleEffects().size(), 1u);
    EXPECT_FALSE(attached.IsDead());
    // Unlike hiding, this ends the effects: both lists are empty and the handle is dead within the
    // two frames.
    Send(Messages::RenderKillParticles(), 2);
    EXPECT_TRUE(Render().GetParticleEffects().empty());
    EXPECT_TRUE(Render().GetAttachedParticleEffects().empty());
    EXPECT_TRUE(attached.IsDead());

    Render().SetVisible(true);
    SendEvent(MakeEvent("SpawnParticleSystem", {{"Name", "HUD_Stars_Sparks"}}), Object("emitter"), 1);
    ASSERT_EQ(Render().GetParticleEffects().size(), 1u);
    const CParticleEffectHandle spawned = Render().GetParticleEffects()[0];
    Send(Messages::StopParticleEffects(), 2);
    EXPECT_TRUE(Render().GetParticleEffects().empty());
    EXPECT_TRUE(spawned.IsDead()); // killed, not only stopped
}

TEST_F(RenderComponentTest, UrlTexturesGoToTheDownloaderOrComeFromTheGameOrTheImageCacheOnly)
{
    MakeEntity();
    RecordingProvider provider;
    Engine::Common::Singleton<Engine::Content::ContentManager*>::Get()->SetRemoteProvider(&provider);
    const std::string cache = host.system.fileSystem.cache;
    const SRgba white{255, 255, 255, 255};
    // The name has two dots in a row but no step to a parent folder. It must be accepted below,
    // while paths with ../ are refused, so a check that looked for two dots alone would fail.
    ASSERT_TRUE(WritePngFile(cache + "77..png", 4, 4, Texels(4, 4, [&](int, int) { return white; })));
    ASSERT_TRUE(WritePngFile(folder.Path() + "outside.png", 4, 4, Texels(4, 4, [&](int, int) { return white; })));
    const auto texture = [this] { return NodeOf(Object("button"))->GetMaterial(0)->mTextures[0].mTexture.Get(); };
    const CTexture* original = texture();

    // A web address goes to the provider with the entity as requester. The provider never answers,
    // so the texture must stay as it was.
    Send(Messages::SetURLTexture(StringId("button"), String("http://images.example/a.png"), true), 2);
    EXPECT_EQ(provider.urls, std::vector<std::string>{"http://images.example/a.png"});
    EXPECT_EQ(provider.requesters, std::vector<unsigned long>{entity.GetId()});
    EXPECT_EQ(texture(), original);

    CLogCapture log;
    // A full path outside the cache, a path that starts in the cache and climbs out, a file
    // address of an otherwise accepted file, and a relative climb. Each must leave the texture
    // alone and write the refusal to the log.
    for (const std::string& refused : {folder.Path() + "outside.png", cache + "../outside.png",
                                       "file://" + cache + "77..png", std::string("../outside.png")})
    {
        SCOPED_TRACE(refused);
        // Cleared each round, or the refusal logged for the previous path would satisfy the check.
        log.Clear();
        Send(Messages::SetURLTexture(StringId("button"), String(refused.c_str()), false), 2);
        EXPECT_EQ(texture(), original);
        EXPECT_TRUE(log.Contains("URL texture refused"));
    }
    EXPECT_EQ(provider.urls.size(), 1u);

    // A file of the image cache, by name or by its full path, is applied when the request arrives.
    Send(Messages::SetURLTexture(StringId("button"), String("77..png"), false), 1);
    const CTexture* cached = texture();
    ASSERT_NE(cached, original);
    ASSERT_NE(cached->GetResource(), nullptr);
    // The cache file is 4 pixels wide and the game's own one 8, so the width tells which file was
    // applied.
    EXPECT_EQ(cached->GetResource()->GetWidth(), 4);
    Send(Messages::SetURLTexture(Object("emitter"), String((cache + "77..png").c_str()), false), 1);
    // The full path gives the very texture object that the bare name gave.
    EXPECT_EQ(NodeOf(Object("emitter"))->GetMaterial(0)->mTextures[0].mTexture.Get(), cached);

    // One of the game's own images by its relative name, a packaged file or an atlas sprite (the
    // avatars' default portrait is one), is applied as it stands, not looked for in the cache.
    ASSERT_TRUE(WritePngFile(folder.Path() + "tex/own.png", 8, 8, Texels(8, 8, [&](int, int) { return white; })));
    Send(Messages::SetURLTexture(StringId("button"), String("tex/own.png"), false), 1);
    ASSERT_NE(texture()->GetResource(), nullptr);
    EXPECT_EQ(texture()->GetResource()->GetWidth(), 8);
    Send(Messages::SetURLTexture(StringId("button"), String("tex/red.png"), false), 1);
    EXPECT_EQ(texture(), original);

    // An answer whose object has gone falls back to the render object of that name; an empty path
    // changes nothing.
    IRenderable second = IRenderable::CreateFromScene("screen.xml", nullptr);
    component.AddRenderable(second);
    CMaterial* secondButton = NodeOf(second.GetRenderObject(StringId("button")))->GetMaterial(0);
    const CTexture* secondOriginal = secondButton->mTextures[0].mTexture.Get();
    ASSERT_NE(secondOriginal, cached);
    // Built from a name alone, so the answer has no object to go to and must be matched by that
    // name.
    const Messages::SetURLTexture request(StringId("button"), String("http://images.example/b.png"), false);
    Send(Messages::URLTextureDownloaded(request, String("")), 1);
    EXPECT_EQ(secondButton->mTextures[0].mTexture.Get(), secondOriginal);
    Send(Messages::URLTextureDownloaded(request, String((cache + "77..png").c_str())), 1);
    EXPECT_EQ(secondButton->mTextures[0].mTexture.Get(), cached); // the last renderable with that name
}

// End to end: the animations of a loaded screen drive the audio system and the entity's life.

TEST_F(RenderComponentTest, AnEventKeyInASceneAnimationPlaysItsSound)
{
    MakeEntity();
    Engine::Framework::IComponent audio = Engine::Framework::IComponentAudio::Create(1);
    // The audio component joins the same entity, so that events raised by the entity's animations
    // can reach it.
    entity.AddComponent(audio);
    host.Tick();
    Engine::Audio::IAudioSystem sounds = Engine::Audio::IAudioSystem::Get();
    ASSERT_TRUE(sounds.IsAlive());
    ASSERT_FALSE(sounds.GetSounds()->IsPlayingSound(CStringId("ButtonClick")));
    Send(Messages::RenderPlayAnimationMessage{StringId("emitter"), StringId("sound"), 0.0f, {}}, 1);
    bool played = false;
    // Looked at after every frame, since a short sound may be over later. Twelve frames bound the
    // wait for the key at 0.05 s.
    for (int frame = 0; frame < 12 && !played; ++frame)
    {
        host.Tick();
        played = sounds.GetSounds()->IsPlayingSound(CStringId("ButtonClick"));
    }
    EXPECT_TRUE(played);
}

TEST_F(RenderComponentTest, ADestroyEntityEventRemovesItsEntityOnALaterFrame)
{
    MakeEntity();
    // The entity under test is a child, so that the parent's list of children can show its
    // removal.
    IEntity parent = IEntity::Create(1, IEntity());
    host.Tick();
    IEntity child = IEntity::Create(1, parent);
    IComponentRender render = IComponentRender::CreateFromXmlFile(1, "screen.xml", nullptr);
    Engine::Framework::IComponent added = render;
    child.AddComponent(added);
    host.Tick();
    ASSERT_EQ(parent.GetChildren().size(), 1u);
    child.GetMessageManager().EmitMessage(0, Messages::RenderPlayAnimationMessage{StringId("emitter"), StringId("die"), 0.0f, {}});
    host.Tick();
    ASSERT_TRUE(child.IsAlive());
    int frames = 0;
    // Bounded, so that an event which is never acted on fails the check instead of hanging the
    // run.
    while (child.IsAlive() && frames < 12)
    {
        host.Tick();
        ++frames;
    }
    EXPECT_FALSE(child.IsAlive());
    EXPECT_GT(frames, 1); // the event is acted on in a later update than the one that raised it
    EXPECT_TRUE(parent.IsAlive());
    EXPECT_TRUE(parent.GetChildren().empty());
    EXPECT_FALSE(render.IsAlive());
    // TearDown destroys the fixture's entity alone, so this one is destroyed here.
    parent.Destroy();
}
// A button over a drawn render object in the running application: a finger down on frame k and up
// on frame k + 2 inside the object releases it; up outside cancels it.
TEST_F(RenderComponentTest, AButtonOverARenderObjectReleasesOrCancelsByWhereTheFingerLifts)
{
    MakeEntity();
    entity.SetPosition(Math::CVector3f(300, 200, 0));
    host.Tick();
    host.Tick();
    // Measured after frames that carry the entity's position to the root, so the rectangle is
    // where the button now stands. The touches below are computed from it.
    const ScreenRect box = Object("button").lock()->GetScreenRectRecursive(kLayer, 0.0f, true);
    ASSERT_LT(box.left, box.right);
    using Engine::Framework::ButtonEntityCreator;
    using Engine::Framework::RenderObjectFinder;
    const RenderObjectFinder finder = RenderObjectFinder::CreateRenderableAgnostic(StringId("panel"), StringId("button"));
    IEntity button = ButtonEntityCreator::Create(1, entity, finder, kLayer, 0.0f);
    // The input component is added to the entity that is drawn, and the separate button entity is
    // passed in; the receiver listens on that button's manager.
    ButtonEntityCreator::AddInputComponent(entity, finder, 0.0f, 1, true, true, button, 0);
    Engine::Framework::InputComponentManager::Get()->EnableInputOnAllScopes();
    struct SReceiver
    {
        std::vector<std::string> log;
        std::vector<WeakPtr<IRenderObject>> objects;
        void OnPressed(unsigned long, const Messages::ButtonPressed& m) { Note("pressed", m.object); }
        void OnReleased(unsigned long, const Messages::ButtonReleased& m) { Note("released", m.object); }
        void OnCanceled(unsigned long, const Messages::ButtonPressCanceled& m) { Note("canceled", m.object); }
        void Note(const char* what, const WeakPtr<IRenderObject>& object)
        {
            log.emplace_back(what);
            objects.push_back(object);
        }
    } receiver;
    Engine::Framework::MessageHandlersContainer handlers;
    IMessageManager manager = button.GetMessageManager();
    handlers.RegisterHandler<SReceiver, Messages::ButtonPressed>(manager, &receiver, &SReceiver::OnPressed);
    handlers.RegisterHandler<SReceiver, Messages::ButtonReleased>(manager, &receiver, &SReceiver::OnReleased);
    handlers.RegisterHandler<SReceiver, Messages::ButtonPressCanceled>(manager, &receiver, &SReceiver::OnCanceled);
    host.Tick();

    ASSERT_NE(touch, nullptr);
    // The centre of the rectangle, so the press hits in both cases; only where the finger lifts
    // differs. box.right + 40 lies past the edge.
    const float x = (box.left + box.right) / 2;
    const float y = (box.top + box.bottom) / 2;
    struct SCase
    {
        const char* name;
        float upX;
        std::vector<std::string> expected;
    };
    for (const SCase& test : {SCase{"up inside", x, {"pressed", "released"}},
                              SCase{"up outside", box.right + 40, {"pressed", "canceled"}}})
    {
        SCOPED_TRACE(test.name);
        receiver.log.clear();
        receiver.objects.clear();
        Engine::Input::TouchData down;
        down.id = 1;
        down.phase = Engine::Input::TouchData::EPhase_Began;
        down.position = Math::CVector2f(x, y);
        touch->queue.push_back(down); // frame k
        host.Tick();
        host.Tick(); // k + 1: the finger rests
        // Copied from down to keep the id, which marks it as the same finger; the phase and, in
        // the second case, x differ.
        Engine::Input::TouchData up = down;
        up.phase = Engine::Input::TouchData::EPhase_Ended;
        up.position.x = test.upX;
        touch->queue.push_back(up);
        host.Tick(); // k + 2
        // Further frames give a late or repeated message time to arrive, so the log comparison
        // covers it, and keep it out of the next case.
        host.Ticks(20);
        EXPECT_EQ(receiver.log, test.expected);
        for (const WeakPtr<IRenderObject>& object : receiver.objects)
        {
            EXPECT_EQ(object.lock(), Object("button").lock());
        }
    }
    // Done while the button and its message manager still exist, and before receiver goes out of
    // scope.
    handlers.UnregisterAllHandlers();
    button.Destroy();
}
} // namespace
