#pragma once

#include "engine/maths/Random.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <iterator>
#include <ranges>
#include <utility>
#include <vector>

// Where there is no element to give, these give the empty value: null or zero.
namespace Torvane {

template <std::ranges::sized_range Range> std::ranges::range_value_t<Range> GetRandom(const Range& collection) {
    if (std::ranges::empty(collection)) return {};
    return *std::next(std::ranges::begin(collection), Random::Range(0, int(std::ranges::size(collection))));
}

// Swaps each place with one drawn from the whole list. Two peers that seed their generators alike shuffle alike.
template <std::ranges::random_access_range Range> void Shuffle(Range& list, RandomGenerator& random) {
    const int count = int(std::ranges::size(list));
    for (int i = 0; i < count; ++i) std::ranges::swap(list[i], list[random.Range(0, count)]);
}

template <std::ranges::random_access_range Range> void Shuffle(Range& list) { Shuffle(list, Random::Generator()); }

// The element after the first one equal to `elem`; the first follows the last.
template <class T> T Next(const std::vector<T>& list, const std::type_identity_t<T>& elem) {
    const auto found = std::find(list.begin(), list.end(), elem);
    if (found == list.end()) return {};
    return found + 1 == list.end() ? list.front() : found[1];
}

template <std::ranges::bidirectional_range Range> std::ranges::range_value_t<Range> GetLast(const Range& collection) {
    if (std::ranges::empty(collection)) return {};
    return *std::prev(std::ranges::end(collection));
}

template <class T> T Pop(std::vector<T>& list) {
    if (list.empty()) return {};
    T last = std::move(list.back());
    list.pop_back();
    return last;
}

template <class T> T DequeueThenEnqueue(std::deque<T>& queue) {
    if (queue.empty()) return {};
    queue.push_back(queue.front());
    queue.pop_front();
    return queue.back();
}

template <class Queue, std::ranges::range Range> void AddRange(Queue& queue, const Range& collection) {
    queue.insert(queue.end(), std::ranges::begin(collection), std::ranges::end(collection));
}

template <std::ranges::sized_range Range> bool HasIndex(const Range& collection, std::int64_t index) {
    return index >= 0 && index < std::ranges::ssize(collection);
}

namespace PredicateChecker {

// Whether every predicate gives that value; stops at the first that does not.
template <std::ranges::range Range> bool Check(const Range& predicates, bool valueToCheck) {
    return std::ranges::all_of(predicates, [&](const auto& predicate) { return bool(predicate()) == valueToCheck; });
}

} // namespace PredicateChecker

} // namespace Torvane
