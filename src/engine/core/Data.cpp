/*
 * Holds JSON-like values and converts them from and to text. Parsing feeds the library's events to
 * DataBuilder, which writes each value straight into its final place; ToJson goes the other way
 * through a temporary library value. Reading with the wrong kind throws a DataError, while writing
 * through operator[] or Append turns a null into the container it needs. Merge builds on those two
 * behaviours to lay one value over another.
 */
#include "engine/core/Data.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

namespace Torvane {
namespace {

using Json = nlohmann::ordered_json;

// Builds a value straight from the parser's events.
class DataBuilder final : public Json::json_sax_t {
public:
    explicit DataBuilder(Data::Syntax syntax) : syntax(syntax) {}

    bool null() override { return Place({}); }
    bool boolean(bool flag) override { return Place(flag); }
    bool number_integer(int64_t number) override { return Place(number); }
    // Whole numbers above the signed range, from 9223372036854775808 up, are kept as doubles and
    // lose precision.
    bool number_unsigned(uint64_t number) override { return Place(number > INT64_MAX ? Data(double(number)) : number); }
    bool number_float(double number, const std::string&) override { return Place(number); }
    bool string(std::string& text) override { return Place(std::move(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(Data::Record()); }
    bool start_array(size_t) override { return Open(Data::List()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    // Outside the authored syntax a repeated key finds the existing member, so the later value
    // replaces the earlier one in its place.
    bool key(std::string& name) override {
        if (syntax == Data::Syntax::Authored && open.back()->Find(name))
            throw DataError("the key \"" + name + "\" is given twice");
        last = &(*open.back())[name];
        return true;
    }

    bool parse_error(size_t, const std::string&, const Json::exception& error) override {
        const std::string message = error.what();
        // Cuts the library's bracketed prefix off the message. Since this throws, Parse has no
        // result to check.
        throw DataError(message.substr(message.find("] ") + 2));
    }

    Data root;

private:
    static constexpr size_t MaxDepth = 128;

    // In a list the value gets a new slot; in a record `last` already points to the member that
    // key() chose, and at the start it points to the root.
    bool Place(Data value) {
        if (!open.empty() && open.back()->IsList()) last = &open.back()->Append({});
        *last = std::move(value);
        return true;
    }

    bool Open(Data container) {
        // The 129th open container is refused. This also limits how deep ToLibraryJson and Merge
        // recurse on parsed data.
        if (open.size() == MaxDepth) throw DataError("nested too deeply");
        Place(std::move(container));
        // Pointers in `open` stay valid because a container gains no members of its own while one
        // inside it is open.
        open.push_back(last);
        return true;
    }

    bool Close() {
        open.pop_back();
        return true;
    }

    Data::Syntax syntax;
    Data* last = &root;
    std::vector<Data*> open;
};

Json ToLibraryJson(const Data& data) {
    if (data.IsBool()) return data.AsBool();
    // Whole numbers come first, since AsNumber would turn 3 into 3.0. A null passes all the tests
    // and leaves the library value null.
    if (data.IsInteger()) return data.AsInteger();
    if (data.IsNumber()) return data.AsNumber();
    if (data.IsText()) return data.AsText();
    Json json;
    if (data.IsList()) {
        json = Json::array();
        for (const Data& item : data.Items()) json.push_back(ToLibraryJson(item));
    } else if (data.IsRecord()) {
        json = Json::object();
        for (const auto& [key, value] : data.Members()) json[key] = ToLibraryJson(value);
    }
    return json;
}

template <class Kind> auto& ExpectKind(auto& value, const char* what) {
    if (!std::holds_alternative<Kind>(value)) throw DataError(std::string("expected ") + what);
    return std::get<Kind>(value);
}

} // namespace

// Goes through the shortest text, so that 0.1f is written as 0.1.
Data::Data(float number) {
    // Widening 0.1f directly would give about 0.10000000149.
    char text[32];
    double widened = number;
    std::from_chars(text, std::to_chars(text, std::end(text), number).ptr, widened);
    value = widened;
}

Data::Data(Record members) : value(std::move(members)) {}

Data Data::Parse(std::string_view json, Syntax syntax) {
    DataBuilder builder(syntax);
    // Text after the value is an error in either syntax; comments are accepted only in authored
    // text.
    Json::sax_parse(json, &builder, Json::input_format_t::json, true, syntax == Syntax::Authored);
    return std::move(builder.root);
}

std::string Data::ToJson(int indent) const {
    // Invalid UTF-8 is written as replacement characters instead of throwing.
    return ToLibraryJson(*this).dump(indent, ' ', false, Json::error_handler_t::replace);
}

bool Data::AsBool() const { return ExpectKind<bool>(value, "true or false"); }
int64_t Data::AsInteger() const { return ExpectKind<int64_t>(value, "a whole number"); }
double Data::AsNumber() const { return IsInteger() ? double(AsInteger()) : ExpectKind<double>(value, "a number"); }
const std::string& Data::AsText() const { return ExpectKind<std::string>(value, "a text"); }
const Data::List& Data::Items() const { return ExpectKind<List>(value, "a list"); }
const Data::Record& Data::Members() const { return ExpectKind<Record>(value, "a record"); }

const Data* Data::Find(std::string_view key) const {
    if (!IsRecord()) return nullptr;
    const auto found = std::ranges::find(Members(), key, &Member::key);
    return found == Members().end() ? nullptr : &found->value;
}

Data* Data::Find(std::string_view key) { return const_cast<Data*>(std::as_const(*this).Find(key)); }

// A missing key, or a value that is no record, gives a shared null. Lookups can thus be chained,
// and the error comes from the As call at the end.
const Data& Data::At(std::string_view key) const {
    static const Data none;
    const Data* found = Find(key);
    return found ? *found : none;
}

// A missing member is added as null, so object["a"]["b"] builds the records on the way. Values
// that are neither null nor a record throw.
Data& Data::operator[](std::string_view key) {
    if (Data* found = Find(key)) return *found;
    if (IsNull()) value = Record();
    return ExpectKind<Record>(value, "a record").emplace_back(Member{std::string(key), {}}).value;
}

Data& Data::Append(Data item) {
    if (IsNull()) value = List();
    return ExpectKind<List>(value, "a list").emplace_back(std::move(item));
}

void Data::Erase(std::string_view key) {
    if (Record* members = std::get_if<Record>(&value))
        std::erase_if(*members, [&](const Member& member) { return member.key == key; });
}

// Records merge member by member, and anything else, lists included, is replaced whole. {"a": 1,
// "b": 2} merged with {"a": null, "b": {"c": 3}} becomes {"b": {"c": 3}}.
void Data::Merge(const Data& patch) {
    if (!patch.IsRecord()) {
        *this = patch;
        return;
    }
    if (!IsRecord()) value = Record();
    for (const auto& [key, change] : patch.Members()) {
        if (change.IsNull())
            Erase(key);
        else
            (*this)[key].Merge(change);
    }
}

// The kinds must match too: the whole number 1 differs from 1.0.
bool Data::operator==(const Data& other) const { return value == other.value; }

} // namespace Torvane
