/*
 * Joins a linked list, which holds the entries in order and never moves them, with a hash index
 * from key to list position, which makes look-ups quick. The two must change together: an entry
 * goes into the list first and then into the index, and leaves them the other way round. The
 * members that look up by key go through the index, while iteration, size and comparison use the
 * list alone.
 */
#pragma once

#include <algorithm>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace Torvane {

// A hash map that iterates in order of insertion. Entries stay where they are while others come and go.
template <class Key, class Value, class Hash = std::hash<Key>> class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<const Key, Value>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    // Of two pairs with the same key the first wins, since `try_emplace` keeps what is there.
    OrderedMap(std::initializer_list<value_type> initial) {
        for (const auto& [key, value] : initial) try_emplace(key, value);
    }
    // Inserts afresh, because the other map's index points into the other map's list.
    OrderedMap(const OrderedMap& other) {
        for (const auto& [key, value] : other) try_emplace(key, value);
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    // The parameter is already a copy or a moved map, so swapping is enough. List iterators
    // survive a swap, which keeps the index right.
    OrderedMap& operator=(OrderedMap other) noexcept {
        entries.swap(other.entries);
        index.swap(other.index);
        return *this;
    }

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    bool contains(const Key& key) const { return index.contains(key); }

    iterator find(const Key& key) {
        const auto found = index.find(key);
        return found == index.end() ? end() : found->second;
    }
    const_iterator find(const Key& key) const { return const_cast<OrderedMap&>(*this).find(key); }

    // Null when the key is missing.
    Value* Find(const Key& key) {
        const auto found = find(key);
        return found == end() ? nullptr : &found->second;
    }
    const Value* Find(const Key& key) const { return const_cast<OrderedMap&>(*this).Find(key); }

    Value ValueOr(const Key& key, Value fallback = {}) const {
        const Value* value = Find(key);
        return value ? *value : fallback;
    }

    Value& at(const Key& key) { return index.at(key)->second; }
    const Value& at(const Key& key) const { return index.at(key)->second; }
    // A missing key gains a value made from no arguments, so a number starts at 0.
    Value& operator[](const Key& key) { return try_emplace(key).first->second; }

    // Leaves an existing entry as it is.
    template <class... Args> std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
        if (const auto found = find(key); found != end()) return {found, false};
        const auto added = entries.emplace(end(), std::piecewise_construct, std::forward_as_tuple(key),
                                           std::forward_as_tuple(std::forward<Args>(args)...));
        index.emplace(added->first, added);
        return {added, true};
    }

    iterator erase(const_iterator entry) {
        // The key is read from the list entry, so the index must let go before the entry is
        // destroyed.
        index.erase(entry->first);
        return entries.erase(entry);
    }

    bool erase(const Key& key) {
        const auto found = find(key);
        if (found == end()) return false;
        erase(found);
        return true;
    }

    void clear() {
        index.clear();
        entries.clear();
    }

    // Order counts: a map filled with 1 then 2 differs from one filled with 2 then 1.
    bool operator==(const OrderedMap& other) const { return entries == other.entries; }

private:
    std::list<value_type> entries;
    std::unordered_map<Key, iterator, Hash> index;
};

} // namespace Torvane
