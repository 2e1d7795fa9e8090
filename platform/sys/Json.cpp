#include "platform/sys/Json.h"

#include "platform/sys/Failure.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace pf::sys {

namespace {

constexpr std::size_t maxDepth = 512;
// The parser's error for a number that no double holds.
constexpr int numberOverflow = 406;

// A null of the text, counted from 0 in text order, that stands for a number too large.
struct Infinity
{
    std::size_t null;
    double value;
};

// Builds Values straight from the parser's events, so object keys keep document order.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json>
{
public:
    Value result;
    // Why the parser stopped at a number too large; empty when it did not.
    std::string overflow;

    explicit ValueBuilder(std::vector<Infinity> infinities = {}) : infinities_(std::move(infinities)) {}

    bool null() override
    {
        const std::size_t null = nulls_++;
        if (next_ < infinities_.size() && infinities_[next_].null == null)
            return put(Value(infinities_[next_++].value));
        return put(Value());
    }
    bool boolean(bool flag) override { return put(Value(flag)); }

    bool number_integer(number_integer_t number) override
    {
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max())
            return put(Value(static_cast<std::int32_t>(number)));
        return put(Value(static_cast<double>(number)));
    }

    bool number_unsigned(number_unsigned_t number) override
    {
        if (number <= static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max()))
            return put(Value(static_cast<std::int32_t>(number)));
        return put(Value(static_cast<double>(number)));
    }

    bool number_float(number_float_t number, const string_t&) override { return put(Value(number)); }
    bool string(string_t& text) override { return put(Value(std::move(text))); }
    bool binary(binary_t&) override { return put(Value()); }

    bool start_object(std::size_t) override { return open(Value(std::make_shared<ValueMap>())); }
    bool key(string_t& name) override
    {
        key_ = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Value(std::make_shared<ValueArray>())); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override
    {
        if (error.id != numberOverflow)
            throw Failure(std::string("Invalid JSON: ") + error.what());
        overflow = error.what();
        return false;
    }

private:
    std::vector<Value> open_;
    std::string key_;
    std::vector<Infinity> infinities_;
    std::size_t nulls_ = 0;
    std::size_t next_ = 0;

    bool put(Value value)
    {
        if (open_.empty()) {
            result = std::move(value);
        } else if (open_.back().isArray()) {
            open_.back().asArray().push_back(std::move(value));
        } else {
            open_.back().asMap().set(key_, std::move(value));
        }
        return true;
    }

    bool open(Value container)
    {
        if (open_.size() >= maxDepth)
            throw Failure("Invalid JSON: nesting deeper than " + std::to_string(maxDepth));
        put(container);
        open_.push_back(std::move(container));
        return true;
    }

    bool close()
    {
        open_.pop_back();
        return true;
    }
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The end of the JSON number that starts at `from`; `from` when none does.
std::size_t numberEnd(std::string_view text, std::size_t from)
{
    std::size_t at = from;
    const auto digits = [&text, &at] {
        const std::size_t first = at;
        while (at < text.size() && isDigit(text[at]))
            ++at;
        return at > first;
    };
    if (at < text.size() && text[at] == '-')
        ++at;
    if (at < text.size() && text[at] == '0')
        ++at;
    else if (!digits())
        return from;
    if (at + 1 < text.size() && text[at] == '.' && isDigit(text[at + 1])) {
        ++at;
        digits();
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        const std::size_t mantissaEnd = at++;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (!digits())
            at = mantissaEnd;
    }
    return at;
}

// Whether the parser finds the number too large: it reads it as strtod does in the current
// locale, the point replaced by the locale's own.
bool tooLarge(std::string_view number)
{
    std::string copy(number);
    const std::lconv* locale = std::localeconv();
    if (locale->decimal_point != nullptr && *locale->decimal_point != '\0')
        std::replace(copy.begin(), copy.end(), '.', *locale->decimal_point);
    return std::isinf(std::strtod(copy.c_str(), nullptr));
}

struct Rewritten
{
    std::string text;
    std::vector<Infinity> infinities;
};

// The text with every number too large written over by a null and spaces to its length (such
// a number has five characters at least), so that an error still points at the same place.
Rewritten withoutOverflows(std::string_view text)
{
    Rewritten rewritten{std::string(text), {}};
    std::size_t nulls = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '"') {
            for (++at; at < text.size() && text[at] != '"'; ++at) {
                if (text[at] == '\\')
                    ++at;
            }
            ++at;
        } else if (text.substr(at, 4) == "null") {
            ++nulls;
            at += 4;
        } else if (const std::size_t end = numberEnd(text, at); end > at) {
            const std::string_view number = text.substr(at, end - at);
            if (tooLarge(number)) {
                rewritten.text.replace(at, number.size(), "null" + std::string(number.size() - 4, ' '));
                const double infinity = std::numeric_limits<double>::infinity();
                rewritten.infinities.push_back({nulls++, number.front() == '-' ? -infinity : infinity});
            }
            at = end;
        } else {
            ++at;
        }
    }
    return rewritten;
}

// Parses into the builder; false when the parser stopped at a number too large.
bool parseInto(std::string_view text, ValueBuilder& builder)
{
    try {
        return nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const nlohmann::json::exception& error) {
        throw Failure(std::string("Invalid JSON: ") + error.what());
    }
}

nlohmann::ordered_json toTree(const Value& value)
{
    const Value::Variant& data = value.variant();
    switch (data.index()) {
    case 0: return nullptr;
    case 1: return value.asBool();
    case 2: return value.asInt();
    case 3: return value.asFloat();
    case 4: return value.asString();
    case 5: {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const Value& item : value.asArray())
            array.push_back(toTree(item));
        return array;
    }
    case 6: {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        value.asMap().forEach([&object](const std::string& key, const Value& item) { object[key] = toTree(item); });
        return object;
    }
    default: throw Failure("JSON: a byte buffer has no JSON form");
    }
}

}  // namespace

Value parseJson(std::string_view text)
{
    ValueBuilder builder;
    if (parseInto(text, builder))
        return std::move(builder.result);
    // The parser stops at a number too large for a double, where JavaScript reads an
    // infinity: read again with each such number a null that the builder makes one.
    Rewritten rewritten = withoutOverflows(text);
    ValueBuilder again(std::move(rewritten.infinities));
    if (parseInto(rewritten.text, again))
        return std::move(again.result);
    throw Failure("Invalid JSON: " + again.overflow);
}

std::string toJson(const Value& value)
{
    return toTree(value).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace pf::sys
