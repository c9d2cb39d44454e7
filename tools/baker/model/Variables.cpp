/*
 * Resolves the names and formulas in a recipe's data. Variables form a chain of scopes that ends
 * at the palette, and Find walks it outwards. Substitute rewrites a tree of data and hands each
 * text starting with "=" to Formula, unless the rest of the text is itself a name. ColorOf follows
 * names until one yields a colour, and uses Formula for the brightness after a star.
 */
#include "baker/model/Variables.h"

#include "baker/BakeJob.h"

#include <cctype>
#include <charconv>
#include <fmt/core.h>

namespace Torvane {
namespace {

constexpr const char* PaletteFile = "palette.colors.json";
// Ends the search when names refer to each other in a circle.
constexpr int MaxColorAliases = 16;

// Works out a formula by recursive descent.
class Formula {
public:
    // Keeps views and references only, so the text and the variables must outlive the formula.
    Formula(std::string_view text, const Variables& variables, RandomGenerator& random)
        : whole(text), rest(text), variables(variables), random(random) {}

    double Evaluate() {
        const double value = Comparison();
        // Anything left over is an error, as in "1 < 2 < 3", where only one comparison is read.
        if (!rest.empty()) Fail(fmt::format("unexpected \"{}\"", rest));
        // A division by zero is not stopped where it happens; if it leaves infinity or NaN as the
        // result, it fails here.
        if (!std::isfinite(value)) Fail("no finite value");
        return value;
    }

private:
    [[noreturn]] void Fail(const std::string& problem) const {
        throw DataError(fmt::format("{} in \"={}\"", problem, whole));
    }

    // Drops leading spaces even when the token does not match, so the next attempt starts at the
    // next visible character.
    bool Take(std::string_view token) {
        while (rest.starts_with(' ')) rest.remove_prefix(1);
        if (!rest.starts_with(token)) return false;
        rest.remove_prefix(token.size());
        return true;
    }

    // A comparison yields 1 or 0, so it can serve as a factor in a larger formula when put in
    // brackets.
    double Comparison() {
        const double left = Sum();
        if (Take("==")) return left == Sum();
        if (Take("!=")) return left != Sum();
        if (Take("<")) return left < Sum();
        if (Take(">")) return left > Sum();
        return left;
    }

    // The loop groups from the left: 8 - 3 - 2 is 3. Product works the same way one level down,
    // which makes its operators bind more tightly.
    double Sum() {
        for (double value = Product();;) {
            if (Take("+"))
                value += Product();
            else if (Take("-"))
                value -= Product();
            else
                return value;
        }
    }

    double Product() {
        for (double value = Operand();;) {
            if (Take("*"))
                value *= Operand();
            else if (Take("/"))
                value /= Operand();
            else if (Take("%"))
                value = std::fmod(value, Operand());
            else
                return value;
        }
    }

    double Operand() {
        // The sign belongs to the operand alone, so "-7 % 3" is fmod(-7, 3), which is -1.
        if (Take("-")) return -Operand();
        if (Take("(")) return Argument(")");
        size_t length = 0;
        while (length < rest.size() &&
               (std::isalpha(uint8_t(rest[length])) || (length && std::isdigit(uint8_t(rest[length])))))
            ++length;
        if (length == 0) return Number();
        const std::string_view name = rest.substr(0, length);
        rest.remove_prefix(length);
        return Take("(") ? Call(name) : Variable(name);
    }

    double Number() {
        double value = 0;
        // from_chars does not skip spaces; the attempts to take a token in Operand have already
        // removed them.
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (error != std::errc()) Fail("expected a number");
        rest.remove_prefix(end - rest.data());
        return value;
    }

    double Argument(std::string_view closer) {
        const double value = Comparison();
        if (!Take(closer)) Fail(fmt::format("expected \"{}\"", closer));
        return value;
    }

    double Call(std::string_view name) {
        if (name == "sin") return std::sin(Argument(")") * RadiansPerDegree);
        if (name == "cos") return std::cos(Argument(")") * RadiansPerDegree);
        if (name == "abs") return std::abs(Argument(")"));
        if (name != "rand" && name != "min" && name != "max") Fail(fmt::format("unknown function \"{}\"", name));
        // The first argument must be read before the second, since each one consumes text and may
        // draw a random number.
        const double first = Argument(","), second = Argument(")");
        if (name == "rand") return random.Range(float(first), float(second));
        return name == "min" ? std::min(first, second) : std::max(first, second);
    }

    double Variable(std::string_view name) const {
        const Data* value = variables.Find(name);
        if (!value || !value->IsNumber()) Fail(fmt::format("no number is named \"{}\"", name));
        return value->AsNumber();
    }

    const std::string_view whole;
    std::string_view rest;
    const Variables& variables;
    RandomGenerator& random;
};

} // namespace

// Without a palette file the outermost scope is simply empty.
Variables Variables::Palette(BakeJob& job) {
    Variables palette;
    if (!job.Has(PaletteFile)) return palette;
    ReadData(palette.values, job.ReadJson(PaletteFile), PaletteFile);
    return palette;
}

// An inner value hides an outer one of the same name. The pointer leads into the map, so a later
// Set of that name changes what it shows.
const Data* Variables::Find(std::string_view name) const {
    const auto found = values.find(name);
    return found != values.end() ? &found->second : outer ? outer->Find(name) : nullptr;
}

Data Variables::Substitute(const Data& data, RandomGenerator& random) const {
    if (data.IsList()) {
        Data::List items;
        // Items share one generator and are worked out in order, so an extra rand shifts the
        // values drawn after it.
        for (const Data& item : data.Items()) items.push_back(Substitute(item, random));
        return items;
    }
    if (data.IsRecord()) {
        Data::Record members;
        for (const auto& [key, value] : data.Members()) members.push_back({key, Substitute(value, random)});
        return members;
    }
    if (!data.IsText() || !data.AsText().starts_with('=')) return data;

    const std::string_view formula = std::string_view(data.AsText()).substr(1);
    // A bare name returns its value unchanged, whatever its type, so lists and texts can be passed
    // on. Formula accepts only numbers.
    if (const Data* value = Find(formula)) return *value;
    const double value = Formula(formula, *this, random).Evaluate();
    // Whole results become integers: "=6/2" gives the integer 3, while "=5/2" stays 2.5.
    return value == TruncateToInt(value) ? Data(TruncateToInt(value)) : Data(value);
}

Color Variables::ColorOf(std::string_view text) const {
    float brightness = 1;
    for (int alias = 0; alias < MaxColorAliases; ++alias) {
        if (const size_t star = text.find('*'); star != text.npos) {
            RandomGenerator random;
            // Brightness multiplies along the chain: "wall*0.5" with wall set to "stone*0.8" gives
            // stone at 0.4.
            brightness *= float(Formula(text.substr(star + 1), *this, random).Evaluate());
            text = text.substr(0, star);
        }
        // Each name is looked up from this scope, even one found in an outer value, so an inner
        // variable can change what an outer alias leads to.
        if (const Data* value = Find(text); value && value->IsText())
            text = value->AsText();
        else if (const std::optional<Color> color = ParseColor(text))
            return (*color * brightness).WithAlpha(color->a);
    }
    throw DataError(fmt::format("unknown colour \"{}\"", text));
}

} // namespace Torvane
