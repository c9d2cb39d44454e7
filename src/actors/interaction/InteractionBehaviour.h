#pragma once

#include "engine/maths/Color.h"
#include "engine/scene/Component.h"
#include "foundation/tuning/RemoteSettableValue.h"

#include <string>

namespace Torvane {

class InteractionHandler;
class OutlineController;
class PlayerController;
class Texture;

// What a kind of interaction says of the one part that it acts on, such as the chest that it opens:
// `part("chest", chest)` names the reference to content and, where the template leaves it empty, fills it from the
// interaction's own object.
class InteractionPart {
public:
    template <class T> void operator()(const char* name, Ref<T>& part) {
        if (fields)
            (*fields)(name, part);
        else if (!part)
            part = self->FindComponent<T>();
    }

private:
    friend class InteractionBehaviour;
    InteractionPart(Fields* fields, const Component* self) : fields(fields), self(self) {}

    Fields* fields;
    const Component* self;
};

// What a player can interact with for a while: a chest, an item, the shop, a downed player. It decides who may,
// runs the timed interaction, and tells each step through its events. The kinds override the steps; each override
// does its own work first and then calls the base, so that the event comes last.
class InteractionBehaviour : public Component {
public:
    Event<Ref<InteractionBehaviour>> OnStartInteraction, OnUpdateInteraction, OnEndInteraction, OnInterruptInteraction,
        OnLoseInteractionAbility;
    RemoteSettableFloat interactionTime{"interaction_time", 5};
    RemoteSettableFloat updateInterval{"update_interval", 0.16f};
    RemoteSettableFloat interactionDistance{"interaction_distance", 5};
    // Otherwise scenery between the object and the actor blocks it.
    bool interactThroughEnvironment = false;
    Ref<OutlineController> outlineController;
    // The HUD asks for the hint of such an interaction.
    bool hasSpecialInteraction = false;
    Color interactionNameColor{0.4f, 0.7f, 0.4f, 1};

    void Describe(Fields& f) override;
    void OnValidate() override;

    virtual Ref<Texture> InteractionIcon() const { return nullptr; }
    virtual std::string InteractionName() const { return "Interaction name"; }
    virtual std::string InteractionNameColored() const;
    virtual std::string InteractionActionName() const { return "Interaction action"; }
    virtual bool CanInteractWith(InteractionHandler& handler);
    virtual void SpecialInteractionInfo(Ref<PlayerController>) {}
    virtual void EnableOutline(bool enabled);

    bool IsInInteraction() const { return inInteraction; }
    float InteractionTimeLeft() const { return timeLeft; }
    void SetInteractionTimeLeft(float value) { timeLeft = value; }
    float InteractionTimeLeft01() const;
    // Null, after a warning, when nobody interacts.
    Ref<InteractionHandler> CurrentInteractionHandler() const;
    bool IsInAvailableDistance(Vector3 position) const;

    void StartInteract(Ref<InteractionHandler> handler);
    void InterruptInteract();
    // Completes it at once.
    void StopInteract();
    // Every handler stops offering it.
    void LoseInteractionAbility();

protected:
    // The kinds that act on a part of their own object name it here.
    virtual void DescribePart(InteractionPart&) {}
    virtual void OnStart();
    virtual void OnUpdate();
    virtual void OnEnd();
    virtual void OnInterruption();
    // The handler, without the warning.
    Ref<InteractionHandler> Handler() const { return currentInteractionHandler; }
    // What `CanInteractWith` asks of every kind, given whether the kind's own conditions let the handler in.
    bool Reaches(InteractionHandler& handler, bool allowed);

    void WhenDisabled() override;
    void WhenDestroyed() override;

private:
    Routine Interact();
    // Ends the routine before the last step runs, so that what the step causes finds it over.
    void ClearRoutine();
    // Stops a running routine early; false when none runs.
    bool StopRunning();

    RoutineHandle interactionRoutine;
    Ref<InteractionHandler> currentInteractionHandler;
    float timeLeft = 0;
    bool inInteraction = false;
};

} // namespace Torvane
