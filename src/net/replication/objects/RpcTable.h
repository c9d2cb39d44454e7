#pragma once

#include "net/replication/values/NetData.h"

#include <functional>
#include <string>
#include <vector>

namespace Torvane {

class NetworkBehaviour;

// A remote-callable method. `call` checks the arguments against the method's signature before it runs it.
struct RpcMethod {
    std::string name;
    std::function<void(NetworkBehaviour&, const TaggedList&)> call;
};

// What `DescribeRpcs` is handed: `rpc("RpcIgnite", &Brazier::RpcIgnite);`. Parameters are whatever `Unpack` knows.
class RpcTable {
public:
    template <class Class, class... Parameters>
    void operator()(const char* name, void (Class::*method)(Parameters...)) {
        methods.push_back({name, [method](NetworkBehaviour& self, const TaggedList& arguments) {
                               std::apply(std::bind_front(method, &static_cast<Class&>(self)),
                                          UnpackList<std::remove_cvref_t<Parameters>...>(arguments));
                           }});
    }

    // The class's table, which is built when its first instance asks.
    static const std::vector<RpcMethod>& GetRpcMethodsInfo(NetworkBehaviour& component);

private:
    std::vector<RpcMethod> methods;
};

} // namespace Torvane
