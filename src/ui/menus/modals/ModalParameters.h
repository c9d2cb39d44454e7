/*
 * Carries what a pop-up window is opened with. A caller fills one of the derived classes and hands
 * it over as a shared base pointer; its `Type()` then serves as the key for choosing a template.
 * The window casts the pointer back to the class it expects, so the virtual `Type()` and
 * `ClassName()` must both speak for the same concrete class.
 */
#pragma once

#include "engine/core/Enum.h"

#include <functional>
#include <string>
#include <vector>

namespace Torvane {

// The key of the modal library. `Settings` and `GameEnd` are reserved: nothing asks for them.
NAMED_ENUM(ModalType, int, Undefined, Info, Settings, Help, CoreMenu, RoomCreate, GameEnd);

// What a window is opened with. Its class tells which window it wants.
class ModalParameters {
public:
    // Runs once, when the window goes.
    std::function<void()> closeCallback;

    // Being polymorphic is also what lets `ModalWindow::Expect` cast a base pointer down to the
    // wanted class.
    virtual ~ModalParameters() = default;
    virtual ModalType Type() const = 0;
    // For messages.
    virtual const char* ClassName() const = 0;
};

struct ModalButtonParameters {
    std::string title;
    std::function<void()> clickCallback;
};

class InfoModalParameters : public ModalParameters {
public:
    // `ModalWindow::Expect` prints this as the required class, so it must be a static member that
    // needs no object.
    static constexpr const char* Name = "InfoModalParameters";

    std::string title, message;
    std::vector<ModalButtonParameters> buttons;

    InfoModalParameters() = default;
    InfoModalParameters(std::string title, std::string message, std::vector<ModalButtonParameters> buttons = {})
        : title(std::move(title)), message(std::move(message)), buttons(std::move(buttons)) {}

    ModalType Type() const override { return ModalType::Info; }
    const char* ClassName() const override { return Name; }
};

class HelpModalParameters : public ModalParameters {
public:
    static constexpr const char* Name = "HelpModalParameters";
    ModalType Type() const override { return ModalType::Help; }
    const char* ClassName() const override { return Name; }
};

class CoreMenuParameters : public ModalParameters {
public:
    static constexpr const char* Name = "CoreMenuParameters";

    CoreMenuParameters() = default;
    // The callback belongs to the base, so it cannot stand in the initialiser list and is assigned
    // in the body.
    explicit CoreMenuParameters(std::function<void()> onClose) { closeCallback = std::move(onClose); }

    ModalType Type() const override { return ModalType::CoreMenu; }
    const char* ClassName() const override { return Name; }
};

class RoomCreateModalParameters : public ModalParameters {
public:
    static constexpr const char* Name = "RoomCreateModalParameters";
    ModalType Type() const override { return ModalType::RoomCreate; }
    const char* ClassName() const override { return Name; }
};

} // namespace Torvane
