#include "platform/sys/Json.h"

#include "platform/sys/Failure.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <memory>
#include <vector>

namespace pf::sys {

namespace {

constexpr std::size_t maxDepth = 512;

// Builds Values straight from the parser's events, so object keys keep document order.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json>
{
public:
    Value result;

    bool null() override { return put(Value()); }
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
        throw Failure(std::string("Invalid JSON: ") + error.what());
    }

private:
    std::vector<Value> open_;
    std::string key_;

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
    try {
        nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const nlohmann::json::exception& error) {
        throw Failure(std::string("Invalid JSON: ") + error.what());
    }
    return std::move(builder.result);
}

std::string toJson(const Value& value)
{
    return toTree(value).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace pf::sys
