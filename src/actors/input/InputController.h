#pragma once

#include "actors/input/InputLayer.h"
#include "net/replication/objects/NetworkBehaviour.h"

#include <map>
#include <vector>

namespace Torvane {

class MovementController;
class PlayerController;

// One logical input of the player: its keys, the layer that it enters and leaves, and the layers in which it fires.
struct InputHandle {
    InputLayerId inputLayerId = InputLayerId::None;
    InputType inputType = InputType::MoveForward;
    KeyCode key = KeyCode::None, altKey = KeyCode::None;
    std::vector<InputLayerId> workingLayers;
    Event<> KeyDown, KeyHold, KeyUp;

    void Describe(Fields& f);

    // Takes its keys from the bindings, or keeps the template's.
    void Init();
    // Through the layer gate.
    void OnKeyDown();
    // In the working layers only, and without a change of layer.
    void OnKeyHold();
    // In the working layers, and wherever a press of the handle went down.
    void OnKeyUp();
    void OnDestroy();
    bool WorksIn(const InputLayer* layer) const;
    bool WorksInCurrentLayer() const;

private:
    bool isDown = false;
};

// The player's input handles. Each frame it reads their keys; touch controls and other code fire them by type.
class InputController : public Component {
public:
    std::vector<InputHandle> handles;

    void Describe(Fields& f) override;

    // Null for a type that no handle has.
    InputHandle* FindHandle(InputType type);
    void Press(InputType type);

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void Update() override;

    std::map<InputType, InputHandle*> handlesDictionary;
};

// The gamepad's buttons, to which the gamepad panel of the HUD listens.
class JoystickController : public NetworkBehaviour {
public:
    Event<> OnDpadLeftPressed, OnDpadRightPressed, OnDpadUpPressed, OnDpadDownPressed, OnXButtonPressed,
        OnSquareButtonPressed, OnTriangleButtonPressed, OnCircleButtonPressed, OnR1ButtonPressed, OnR2ButtonPressed,
        OnL1ButtonPressed, OnL2ButtonPressed, OnLeftStickMoved, OnOptionsButtonPressed;
    Ref<PlayerController> playerController;
    Ref<MovementController> movementController;
    Ref<InputController> inputController;
    // 0 while the gamepad works the battle; the inventory's navigation sets it back so on closing.
    int currentState = 0;

    void Describe(Fields& f) override;

private:
    // Raises the events from the platform's gamepad.
    void Update() override;

    bool leftTriggerHeld = false, rightTriggerHeld = false;
};

} // namespace Torvane
