/*
 * Records remote calls as they run: DescribeRpcs registers two private handlers by name, and each
 * appends to a public list that tests read directly or, for the notes, search through Heard.
 */
#include "support/CallProbe.h"

#include <algorithm>

namespace Torvane {

REGISTER(CallProbe);

void CallProbe::DescribeRpcs(RpcTable& rpc) {
    NetworkBehaviour::DescribeRpcs(rpc);
    rpc("RpcNote", &CallProbe::RpcNote);
    rpc("RpcPoint", &CallProbe::RpcPoint);
}

bool CallProbe::Heard(const std::string& text) const {
    return std::ranges::find(calls, text, &Call::text) != calls.end();
}

void CallProbe::RpcNote(std::string text) {
    calls.push_back({std::move(text), RpcSenderId(), IsNetworkObjectInitialized()});
}

// A count of 3 adds the point three times; a count of 0 adds nothing.
void CallProbe::RpcPoint(Vector3 point, int count) { points.insert(points.end(), size_t(count), point); }

} // namespace Torvane
