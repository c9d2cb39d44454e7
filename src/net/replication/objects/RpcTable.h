#pragma once

#include "net/replication/values/NetData.h"

#include <functional>
#include <string>
#include <vector>

namespace Torvane {

class NetworkBehaviour;

// What a remote method takes at one place of its signature, for those who build calls by hand.
enum class RpcParameterKind {
    Integer,
    Enumeration,
    Number,
    Flag,
    Text,
    Vector2,
    Vector3,
    Rotation,
    Dictionary,
    Value,
    Record,
    Optional,
    List
};

template <class T> constexpr RpcParameterKind RpcParameterKindOf() {
    if constexpr (requires(const TaggedValue& value) { T::FromNetData(value); })
        return RpcParameterKind::Record;
    else if constexpr (std::same_as<T, TaggedValue>)
        return RpcParameterKind::Value;
    else if constexpr (std::same_as<T, bool>)
        return RpcParameterKind::Flag;
    else if constexpr (std::same_as<T, float>)
        return RpcParameterKind::Number;
    else if constexpr (std::is_enum_v<T>)
        return RpcParameterKind::Enumeration;
    else if constexpr (std::is_integral_v<T>)
        return RpcParameterKind::Integer;
    else if constexpr (std::same_as<T, std::string>)
        return RpcParameterKind::Text;
    else if constexpr (std::same_as<T, EventDictionary>)
        return RpcParameterKind::Dictionary;
    else if constexpr (std::same_as<T, Vector2>)
        return RpcParameterKind::Vector2;
    else if constexpr (std::same_as<T, Vector3>)
        return RpcParameterKind::Vector3;
    else if constexpr (std::same_as<T, Quaternion>)
        return RpcParameterKind::Rotation;
    else if constexpr (NetDataRules::IsOptional<T>)
        return RpcParameterKind::Optional;
    else
        return RpcParameterKind::List;
}

// A remote-callable method. `call` checks the arguments against the method's signature before it runs it.
struct RpcMethod {
    std::string name;
    std::function<void(NetworkBehaviour&, const TaggedList&)> call;
    std::vector<RpcParameterKind> parameters;
};

// What `DescribeRpcs` is handed: `rpc("RpcIgnite", &Brazier::RpcIgnite);`. Parameters are whatever `Unpack` knows.
class RpcTable {
public:
    template <class Class, class... Parameters>
    void operator()(const char* name, void (Class::*method)(Parameters...)) {
        methods.push_back({name,
                           [method](NetworkBehaviour& self, const TaggedList& arguments) {
                               std::apply(std::bind_front(method, &static_cast<Class&>(self)),
                                          UnpackList<std::remove_cvref_t<Parameters>...>(arguments));
                           },
                           {RpcParameterKindOf<std::remove_cvref_t<Parameters>>()...}});
    }

    // The class's table, which is built when its first instance asks.
    static const std::vector<RpcMethod>& GetRpcMethodsInfo(NetworkBehaviour& component);

private:
    std::vector<RpcMethod> methods;
};

} // namespace Torvane
