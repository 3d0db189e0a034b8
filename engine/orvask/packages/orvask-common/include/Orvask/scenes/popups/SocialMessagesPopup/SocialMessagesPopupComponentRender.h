#pragma once

#include "Common/SharedPtr.h"
#include "Common/String.h"
#include "Framework/IEntity.h"
#include "Framework/IRenderObject.h"
#include "Framework/Messages/ComponentRenderMessages.h"
#include "Framework/Messages/InputMessages.h"
#include "Framework/Messages/RenderMessages.h"
#include "Framework/Messages/SystemMessages.h"
#include "Orvask/Messages/OrvaskMessages.h"
#include "Render/ComponentRender.h"
#include "Render/Renderable.h"
#include "core/CAABB3D.h"

#include <memory>
#include <vector>

class CCamera;

namespace Orvask
{
// The row graphics of the list: one renderable and one button entity (on its "messageBar") per
// instance, lent to the rows that are on screen and kept for reuse.
class SocialmessagesGraphicsPool
{
public:
    struct MessageInstance
    {
        Engine::Framework::IEntity button;
        Engine::Framework::IRenderable renderable;
        ESocialMessageType kind = SocialMessage_None;
        bool free = false;
        bool IsValid() const { return button.IsAlive(); }
    };

    SocialmessagesGraphicsPool(const Engine::Framework::IEntity& popup,
                               const Engine::Common::StringId& listViewport);

    // A free instance of the kind, appended for measuring rows.
    void CreateDefaultMessage(ESocialMessageType kind);
    // The first free instance of the kind; else the first free one of another kind, rebuilt for
    // this kind; else a new one.
    MessageInstance GetNextFree(ESocialMessageType kind);
    // Takes the instance back (disabled); the caller's handle becomes invalid.
    void Release(MessageInstance& instance);
    // The box of "messageBar" in the first instance, x and y scaled by its y scale; empty without
    // instances.
    CAABB3D GetMessageBoxSize() const;

    int GetSize() const { return static_cast<int>(mInstances.size()); }
    const std::vector<MessageInstance>& GetInstances() const { return mInstances; }

    static const Engine::Common::StringId kMessageBar; // "messageBar"

private:
    MessageInstance Make(ESocialMessageType kind);
    void Drop(MessageInstance& instance);

    Engine::Framework::IEntity mPopup;
    Engine::Common::StringId mListViewport;
    std::vector<MessageInstance> mInstances;
};

// One row of the list: a copy of its record, its place, its tick, and the pool's graphics while it
// is on screen.
class SocialMessagesMessage
{
public:
    SocialMessagesMessage(int index, bool ticked, const Engine::Framework::IEntity& popup,
                          SocialmessagesGraphicsPool& pool, const MessageCenterData& record);

    void TestClip(const CCamera& camera);
    // Only false has an effect: the row leaves the screen.
    void SetVisible(bool visible);
    void UpdateShowState(bool ticked);
    void ToggleSelected() { UpdateShowState(!mTicked); }
    // The lent button entity's id; 0 (no entity) while off screen.
    unsigned long GetButtonId() const;
    // Gives the graphics back.
    void Release();

    bool IsOnScreen() const { return mOnScreen; }
    bool IsTicked() const { return mTicked; }
    long long GetRowId() const { return mRowId; }
    long long GetCoreUserId() const { return mCoreUserId; }
    const CString& GetName() const { return mName; }
    const CString& GetPayload() const { return mPayload; }
    const CString& GetExternalId() const { return mExternalId; }
    ESocialMessageType GetKind() const { return mKind; }
    int GetIndex() const { return mIndex; }
    const SocialmessagesGraphicsPool::MessageInstance& GetInstance() const { return mInstance; }

    static const Engine::Common::StringId kAvatar;      // "avatar"
    static const Engine::Common::StringId kTitle;       // "title"
    static const Engine::Common::StringId kDescription; // "description"
    static const Engine::Common::StringId kTick;        // "checkboxTick"

private:
    void SetUpContent();
    void ShowTick();
    void ResetAvatar();
    template <typename M> void Emit(const M& message)
    {
        Engine::Framework::IMessageManager manager = mPopup.GetMessageManager();
        manager.EmitMessage(mPopup.GetId(), message);
    }

    Engine::Framework::IEntity mPopup;
    SocialmessagesGraphicsPool::MessageInstance mInstance;
    long long mCoreUserId;
    long long mRowId;
    Morvane::CUserId mUserId;
    CString mName;
    CString mPayload;
    CString mExternalId;
    ESocialMessageType mKind;
    SocialmessagesGraphicsPool* mPool;
    int mIndex;
    bool mOnScreen = false;
    bool mTicked;
};

// The popup's graphics: the popup renderable, the list viewport fitted over "viewportMessages",
// and the rows, clipped against the list camera every update.
class SocialMessagesPopupComponentRender : public Engine::Framework::ComponentRender
{
public:
    static const Engine::Common::StringId kViewportObject; // "viewportMessages"

    SocialMessagesPopupComponentRender(unsigned long scopeId, const char* sceneFile, const char* layoutFile,
                                       const Engine::Common::StringId& listViewport, bool rowsStartTicked);
    ~SocialMessagesPopupComponentRender() override;

    const std::vector<SocialMessagesMessage>& GetRows() const { return mRows; }
    const SocialmessagesGraphicsPool* GetPool() const { return mPool.get(); }
    bool IsListShown() const { return mListShown; }
    const Engine::Framework::IRenderable& GetPopupRenderable() const { return mPopupRenderable; }

    void DumpStatistics(Engine::Framework::IFrameworkStats& stats) const override;

protected:
    void DoInitialise() override;
    void DoUpdate(float delta) override;
    void DoRegisterMessageHandlers() override;

private:
    void OnProjectionUpdate(unsigned long sender,
                            const Engine::Framework::Messages::ProjectionUpdateMessage& message);
    void OnMessageList(unsigned long sender,
                       const Messages::SocialMessagesPopupMessages::MessageCenterDataList& message);
    void OnClearList(unsigned long sender,
                     const Messages::SocialMessagesPopupMessages::ClearMessageList& message);
    void OnScreenSizeChange(unsigned long sender,
                            const Engine::Framework::Messages::SystemScreenSizeChange& message);
    void OnPlayAnimation(unsigned long sender,
                         const Engine::Framework::Messages::RenderPlayAnimationForChildrenMessage& message);
    void OnAnimationFinished(unsigned long sender,
                             const Engine::Framework::Messages::RenderAnimationFinishedMessage& message);
    void OnButtonReleased(unsigned long sender, const Messages::ButtonReleasedMessage& message);
    void OnSelectAll(unsigned long sender, const Messages::SocialMessagesPopupMessages::SelectAll& message);

    void SetViewportProperties();
    void ClearRows();
    void AddRows(const std::vector<MessageCenterData>& list);
    void UpdateScrollSize();
    void Clip();
    void LayOut();

    Engine::Framework::IRenderable mPopupRenderable;
    std::vector<SocialMessagesMessage> mRows;
    Engine::Common::StringId mListViewport;
    bool mRowsStartTicked;
    bool mListShown = false;
    bool mWaitingForLoad = false;
    Engine::Common::SharedPtr<Engine::Framework::IRenderObject> mViewportObject;
    std::unique_ptr<SocialmessagesGraphicsPool> mPool;
};
} // namespace Orvask
