#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Torvane {

// Text that is not JSON, or a value that is not of the kind asked for.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A JSON value. Records keep the order of their keys, and integers stay apart from other numbers.
class Data {
public:
    struct Member;
    using List = std::vector<Data>;
    using Record = std::vector<Member>;

    enum class Syntax {
        Standard, // Of a repeated key the last counts.
        Authored, // Comments are allowed, and a repeated key is an error.
    };

    // Defined below Member, which every constructor of the variant needs complete.
    Data();
    Data(bool flag);
    Data(std::integral auto number);
    Data(float number);
    Data(double number);
    Data(const char* text);
    Data(std::string text);
    Data(List items);
    Data(Record members);

    // Throws `DataError`, also for nesting deeper than any real document's.
    static Data Parse(std::string_view json, Syntax syntax = Syntax::Standard);
    // On one line unless an indent is given.
    std::string ToJson(int indent = -1) const;

    bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
    bool IsBool() const { return std::holds_alternative<bool>(value); }
    bool IsInteger() const { return std::holds_alternative<int64_t>(value); }
    bool IsNumber() const { return IsInteger() || std::holds_alternative<double>(value); }
    bool IsText() const { return std::holds_alternative<std::string>(value); }
    bool IsList() const { return std::holds_alternative<List>(value); }
    bool IsRecord() const { return std::holds_alternative<Record>(value); }

    // Each throws `DataError` for a value of another kind.
    bool AsBool() const;
    int64_t AsInteger() const;
    double AsNumber() const;
    const std::string& AsText() const;
    const List& Items() const;
    const Record& Members() const;

    // Null if this is no record or lacks the key.
    const Data* Find(std::string_view key) const;
    Data* Find(std::string_view key);
    // A null value if this is no record or lacks the key.
    const Data& At(std::string_view key) const;

    // These turn a null value into a record or a list.
    Data& operator[](std::string_view key);
    Data& Append(Data item);

    void Erase(std::string_view key);
    // Applies a JSON merge patch: records merge key by key, null removes, anything else replaces.
    void Merge(const Data& patch);

    bool operator==(const Data&) const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, List, Record> value;
};

struct Data::Member {
    std::string key;
    Data value;

    bool operator==(const Member&) const = default;
};

inline Data::Data() = default;
inline Data::Data(bool flag) : value(flag) {}
inline Data::Data(std::integral auto number) : value(int64_t(number)) {}
inline Data::Data(double number) : value(number) {}
inline Data::Data(const char* text) : value(std::string(text)) {}
inline Data::Data(std::string text) : value(std::move(text)) {}
inline Data::Data(List items) : value(std::move(items)) {}

} // namespace Torvane
