#pragma once

#include "engine/maths/Color.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Torvane {

class Image;
class Label;

// A row of the ping indicator: the colour below a round trip.
struct PingColorPair {
    int ping = 0;
    Color color = Colors::White;
    void Describe(Fields& f);
};

// A coloured mark of the connection's round trip.
class PingDisplay : public Component {
public:
    Ref<Image> pingImage;
    std::vector<PingColorPair> pingColorPairs;
    float updatedDelay = 1;
    float lastTime = -1000;

    void Describe(Fields& f) override;
    // The colour of the first row above the round trip in milliseconds.
    Color ColorFor(int ping) const;

private:
    void Update() override;
};

// The frame rate and the round trip as text.
class FPSDisplayUI : public Component {
public:
    Ref<Label> fpsText, pingText;
    float updatedDelay = 1;
    float lastTime = -1000;

    void Describe(Fields& f) override;

private:
    void Update() override;
};

// The client's and the network interface's versions.
class ClientVersionText : public Component {
private:
    void WhenStarted() override;
};

} // namespace Torvane
