#pragma once

#include "Common/GenericParameter.h"
#include "Framework/IEntity.h"
#include "Logic/ComponentLogic.h"

namespace Game::Messages::CrossPromo
{
struct ShowDogEar;
}

// The title screen's cross-promotion corner button while there is no backend: the entity kind
// "DogEarButton" with one logic component that takes the request to show the corner offer and shows
// nothing, as no cross-promotion offer exists offline.
namespace Standins
{
class OfflineDogEarComponentLogic : public Engine::Framework::ComponentLogic
{
public:
    explicit OfflineDogEarComponentLogic(unsigned long scopeId) : ComponentLogic(scopeId, false) {}

    // How many times the owner asked for the offer.
    int GetShowRequests() const { return mShowRequests; }

protected:
    void DoRegisterMessageHandlers() override;

private:
    void OnShowDogEar(unsigned long, const Game::Messages::CrossPromo::ShowDogEar&) { ++mShowRequests; }

    int mShowRequests = 0;
};

class OfflineDogEar
{
public:
    // A new entity under parent with the component above; the parameters are not used.
    static Engine::Framework::IEntity Create(unsigned long scopeId, Engine::Framework::IEntity parent,
                                             const Engine::Common::GenericParameters& parameters);
};
} // namespace Standins
