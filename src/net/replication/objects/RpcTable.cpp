/*
 * Keeps one table of remote methods per type id, filled through DescribeRpcs when a component of
 * that type first asks, and reused after that.
 */
#include "net/replication/objects/RpcTable.h"

#include "net/replication/objects/NetworkBehaviour.h"

#include <typeindex>
#include <unordered_map>

namespace Torvane {

const std::vector<RpcMethod>& RpcTable::GetRpcMethodsInfo(NetworkBehaviour& component) {
    static std::unordered_map<std::type_index, RpcTable> tables;
    const auto [table, isNew] = tables.try_emplace(typeid(component));
    if (isNew) component.DescribeRpcs(table->second);
    return table->second.methods;
}

} // namespace Torvane
