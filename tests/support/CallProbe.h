#pragma once

#include "net/replication/objects/NetworkBehaviour.h"

#include <string>
#include <vector>

namespace Torvane {

// A behaviour of the test objects that notes every remote call it runs, with its sender.
class CallProbe : public NetworkBehaviour {
public:
    struct Call {
        std::string text;
        int senderId;
        // Whether the object had its net id and hooks by then.
        bool initialized;
        bool operator==(const Call&) const = default;
    };

    std::vector<Call> calls;
    std::vector<Vector3> points;

    void DescribeRpcs(RpcTable& rpc) override;

    bool Heard(const std::string& text) const;

private:
    void RpcNote(std::string text);
    void RpcPoint(Vector3 point, int count);
};

} // namespace Torvane
