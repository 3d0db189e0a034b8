/*
 * Checks how messages keep their contents on the way from sender to handler. One test emits four
 * kinds of message, alters or drops the originals and then lets the manager deliver to a Receiver,
 * which stores what arrives for comparison. Another works a level lower and copies, moves and
 * destroys a message in raw storage through DataManipulation. The last one checks which fields the
 * finder factories and the SetURLTexture constructors fill in. Render objects appear only as
 * pointers whose identity and lifetime are compared.
 */
#include "Common/DataManipulation.h"
#include "Common/SharedPtr.h"
#include "Framework/MessageManager.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/SceneMessages.h"
#include "Framework/Messages/SystemMessages.h"
#include "Framework/RenderObjectFinder.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace
{
using Engine::Common::String;
using Engine::Common::StringId;
using Engine::Common::WeakPtr;
using Engine::Framework::IMessageManager;
using Engine::Framework::IRenderObject;
using Engine::Framework::RenderObjectFinder;
namespace Messages = Engine::Framework::Messages;

// Messages only carry render objects by pointer, so a counted stand-in object serves: the pointer
// aliases an int owned by the same count and is never dereferenced.
boost::shared_ptr<IRenderObject> MakeRenderObject()
{
    // Each live object has its own non-null address, so comparing a locked pointer with the
    // original tells which object a message refers to. Once the last shared pointer goes, the int
    // is freed and weak pointers expire.
    boost::shared_ptr<int> owner(new int(0));
    return boost::shared_ptr<IRenderObject>(owner, reinterpret_cast<IRenderObject*>(owner.get()));
}

std::vector<std::string> Texts(const Engine::Common::Vector<String>& strings)
{
    std::vector<std::string> result;
    for (const String& text : strings)
    {
        // Building a std::string from a null pointer is undefined, so null text becomes an empty
        // string. The comparisons therefore cannot tell null from empty.
        result.emplace_back(text.GetText() != nullptr ? text.GetText() : "");
    }
    return result;
}

std::string Text(const String& text)
{
    return text.GetText() != nullptr ? text.GetText() : "";
}

// Keeps what each handler received, with the sender, in delivery order.
struct Receiver
{
    // Entry i of order and entry i of senders belong to the same delivery, because Record appends
    // to both. The lists below are per message type and hold copies, which stay readable after the
    // handler returns.
    std::vector<std::string> order;
    std::vector<unsigned long> senders;
    std::vector<Messages::SetLocalizedTextForRenderObject> texts;
    std::vector<Messages::URLTextureDownloaded> downloads;
    std::vector<Messages::EventInvokedMessage> events;
    std::vector<Messages::RenderAnimationFinishedMessage> finishes;

    void Record(const char* name, unsigned long sender)
    {
        order.emplace_back(name);
        senders.push_back(sender);
    }
    void OnText(unsigned long sender, const Messages::SetLocalizedTextForRenderObject& message)
    {
        Record("text", sender);
        texts.push_back(message);
    }
    void OnDownload(unsigned long sender, const Messages::URLTextureDownloaded& message)
    {
        Record("download", sender);
        downloads.push_back(message);
    }
    void OnEvent(unsigned long sender, const Messages::EventInvokedMessage& message)
    {
        Record("event", sender);
        events.push_back(message);
    }
    void OnFinished(unsigned long sender, const Messages::RenderAnimationFinishedMessage& message)
    {
        Record("finished", sender);
        finishes.push_back(message);
    }
};

TEST(EngineMessageTest, DeferredMessagesArriveAsCopiesWithTheirSendersInEmissionOrder)
{
    IMessageManager manager = IMessageManager::Create(true);
    Receiver receiver;
    manager.RegisterHandler(&receiver, &Receiver::OnText);
    manager.RegisterHandler(&receiver, &Receiver::OnDownload);
    manager.RegisterHandler(&receiver, &Receiver::OnEvent);
    manager.RegisterHandler(&receiver, &Receiver::OnFinished);

    boost::shared_ptr<IRenderObject> avatar = MakeRenderObject();
    boost::shared_ptr<IRenderObject> popup = MakeRenderObject();
    {
        // Everything the senders own is changed or gone before delivery.
        Messages::SetLocalizedTextForRenderObject text{
            StringId("score_key"),
            RenderObjectFinder::CreateRenderableAgnostic(StringId("hud"), StringId("score")),
            {String("120"), String("3")}};
        ASSERT_TRUE(manager.EmitMessage(11, text));
        // The queued message must own its parameter list. If it shared storage with this one, the
        // handler would see 999 or an empty list instead of 120 and 3.
        text.parameters[0] = "999";
        text.parameters.clear();

        Messages::SetURLTexture request(WeakPtr<IRenderObject>(avatar), String("http://host/a.png"), true);
        // The answer takes its url, flag and render object from the request and adds only the
        // local path; the checks on the download below cover all four.
        Messages::URLTextureDownloaded answer(request, String("cache/a.png"));
        ASSERT_TRUE(manager.EmitMessage(22, answer));
        answer.localPath = "elsewhere";
        answer.url = "";

        CSceneObjectAnimationData::CEventData event(StringId("PlaySound"));
        event.AddParameter(StringId("SoundId"), "pop");
        ASSERT_TRUE(
            manager.EmitMessage(33, Messages::EventInvokedMessage{event, WeakPtr<IRenderObject>(avatar)}));
        // Changing a known parameter and adding a new one tests the copy in both ways: the
        // delivered event must still say pop, and looking up Extra in it must give null.
        event.AddParameter(StringId("SoundId"), "bang");
        event.AddParameter(StringId("Extra"), "1");

        ASSERT_TRUE(manager.EmitMessage(
            44, Messages::RenderAnimationFinishedMessage{StringId(), StringId("OnHide"), true,
                                                         WeakPtr<IRenderObject>(popup)}));
    }
    // The queue holds weak pointers only: the object may go while its report waits.
    popup.reset();

    // Delivery takes two updates: the first reports false and the second true. A caller that stops
    // at the first false would leave these messages waiting, so the results are examined only
    // after both calls.
    EXPECT_FALSE(manager.Update());
    ASSERT_TRUE(manager.Update());

    EXPECT_EQ(receiver.order, (std::vector<std::string>{"text", "download", "event", "finished"}));
    EXPECT_EQ(receiver.senders, (std::vector<unsigned long>{11, 22, 33, 44}));

    // The size is asserted, not just expected, because the next line indexes element 0 and would
    // read past an empty vector.
    ASSERT_EQ(receiver.texts.size(), 1u);
    const Messages::SetLocalizedTextForRenderObject& text = receiver.texts[0];
    EXPECT_EQ(text.textKey, StringId("score_key"));
    EXPECT_EQ(text.finder.GetPath(), (Engine::Common::Vector<StringId>{StringId("hud"), StringId("score")}));
    EXPECT_EQ(Texts(text.parameters), (std::vector<std::string>{"120", "3"}));

    ASSERT_EQ(receiver.downloads.size(), 1u);
    const Messages::URLTextureDownloaded& download = receiver.downloads[0];
    EXPECT_EQ(Text(download.url), "http://host/a.png");
    EXPECT_EQ(Text(download.localPath), "cache/a.png");
    EXPECT_TRUE(download.flag);
    // The test still holds avatar, so the weak pointer locks to it. The popup was reset before
    // delivery, so the pointer in the finished message has expired, yet its other fields arrive
    // intact.
    EXPECT_EQ(download.renderObject.lock(), avatar);

    ASSERT_EQ(receiver.events.size(), 1u);
    const Messages::EventInvokedMessage& delivered = receiver.events[0];
    EXPECT_EQ(delivered.event.GetName(), StringId("PlaySound"));
    EXPECT_STREQ(delivered.event.GetParameter(StringId("SoundId")), "pop");
    EXPECT_EQ(delivered.event.GetParameter(StringId("Extra")), nullptr);
    EXPECT_EQ(delivered.renderObject.lock(), avatar);

    ASSERT_EQ(receiver.finishes.size(), 1u);
    EXPECT_EQ(receiver.finishes[0].animation, StringId("OnHide"));
    EXPECT_TRUE(receiver.finishes[0].forChildren);
    EXPECT_TRUE(receiver.finishes[0].renderObject.expired());
}

TEST(EngineMessageTest, MovingARenderObjectPointerEmptiesTheSourceAndCopyingSharesIt)
{
    using Manipulation = Engine::Common::DataManipulation<Messages::RenderPlayAnimationMessage>;
    boost::shared_ptr<IRenderObject> object = MakeRenderObject();
    Messages::RenderPlayAnimationMessage source{StringId("child"), StringId("OnShow"), 0.25f,
                                                WeakPtr<IRenderObject>(object)};

    // Raw bytes serve as the target because TransferData builds the message in place. The alignas
    // is needed since a plain byte array may be aligned too loosely for the message type.
    alignas(Messages::RenderPlayAnimationMessage) unsigned char
        copyBytes[sizeof(Messages::RenderPlayAnimationMessage)];
    // The last argument selects the mode: false copies and leaves the source as it was, true moves
    // out of it. The copy has to come first, as the source's render object pointer is empty after
    // the move.
    Manipulation::TransferData(copyBytes, &source, false);
    // The array and the message built in it are different objects at one address, so std::launder
    // is needed to get a usable pointer to the message.
    auto* copy = std::launder(reinterpret_cast<Messages::RenderPlayAnimationMessage*>(copyBytes));
    EXPECT_EQ(copy->renderObject.lock(), object);
    EXPECT_EQ(source.renderObject.lock(), object);
    EXPECT_EQ(copy->crossFadeTime, 0.25f);

    alignas(Messages::RenderPlayAnimationMessage) unsigned char
        movedBytes[sizeof(Messages::RenderPlayAnimationMessage)];
    Manipulation::TransferData(movedBytes, &source, true);
    auto* moved = std::launder(reinterpret_cast<Messages::RenderPlayAnimationMessage*>(movedBytes));
    EXPECT_EQ(moved->renderObject.lock(), object);
    EXPECT_EQ(moved->animation, StringId("OnShow"));
    EXPECT_EQ(source.renderObject.lock(), nullptr);

    // Nothing destroys messages in raw storage automatically, so both are ended by hand. The
    // source is an ordinary local and must not be passed here, as its destructor still runs at the
    // end of the scope.
    Manipulation::DestroyData(copy);
    Manipulation::DestroyData(moved);
    // The temporaries returned by lock() are gone by now, which leaves object as the one shared
    // owner.
    EXPECT_EQ(object.use_count(), 1); // nothing left holding a count on the object's block
}

TEST(EngineMessageTest, FindersAndUrlRequestsAreBuiltFromTheirNames)
{
    const StringId a("a"), b("b"), c("c"), layer("layer");
    struct Case
    {
        RenderObjectFinder finder;
        Engine::Common::Vector<StringId> path;
        StringId renderable;
    };
    // An agnostic finder puts all its names into the path and leaves the renderable name empty. A
    // specific one takes its last argument as the renderable name: a, b, layer gives the path a, b
    // and the name layer.
    const Case cases[] = {
        {RenderObjectFinder::CreateRenderableAgnostic(a), {a}, StringId::Empty},
        {RenderObjectFinder::CreateRenderableAgnostic(a, b), {a, b}, StringId::Empty},
        {RenderObjectFinder::CreateRenderableAgnostic(a, b, c), {a, b, c}, StringId::Empty},
        {RenderObjectFinder::CreateRenderableSpecific(a, layer), {a}, layer},
        {RenderObjectFinder::CreateRenderableSpecific(a, b, layer), {a, b}, layer},
        {RenderObjectFinder::CreateRenderableSpecific(a, b, c, layer), {a, b, c}, layer},
    };
    for (const Case& entry : cases)
    {
        EXPECT_EQ(entry.finder.GetPath(), entry.path);
        // The index holds this marker in all six cases, including the agnostic ones that have no
        // name to search for.
        EXPECT_EQ(entry.finder.GetRenderableIndex(), RenderObjectFinder::kFindRenderableByName);
        EXPECT_EQ(entry.finder.GetRenderableName(), entry.renderable);
    }
    EXPECT_TRUE(RenderObjectFinder().GetPath().empty());

    boost::shared_ptr<IRenderObject> object = MakeRenderObject();
    const Messages::SetURLTexture byName(StringId("dog_ear"), String("tex/a.png"), false);
    const Messages::SetURLTexture byObject(WeakPtr<IRenderObject>(object), String("http://x/b.png"), true);
    for (const Messages::SetURLTexture* request : {&byName, &byObject})
    {
        // Neither constructor takes a finder, so both requests must carry the same default: a path
        // with the single name -1 and no renderable name.
        EXPECT_EQ(request->finder.GetPath(), (Engine::Common::Vector<StringId>{StringId("-1")}));
        EXPECT_EQ(request->finder.GetRenderableName(), StringId::Empty);
    }
    // A request identifies its target either by name or by pointer, and the unused field stays
    // empty: byName has an expired pointer, byObject an empty name. The flags differ so that a
    // constructor ignoring its argument would fail one of the two checks.
    EXPECT_EQ(byName.renderObjectName, StringId("dog_ear"));
    EXPECT_TRUE(byName.renderObject.expired());
    EXPECT_FALSE(byName.flag);
    EXPECT_EQ(byObject.renderObjectName, StringId::Empty);
    EXPECT_EQ(byObject.renderObject.lock(), object);
    EXPECT_TRUE(byObject.flag);
}
} // namespace
