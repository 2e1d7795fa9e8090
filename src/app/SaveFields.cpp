#include "app/SaveFields.h"

#include <algorithm>
#include <cmath>

SaveFields::SaveFields(const pf::sys::Value& object) : map_(object.isMap() ? object.mapPtr() : nullptr) {}

const pf::sys::Value* SaveFields::field(const std::string& name) const
{
    known_.push_back(name);
    return map_ ? map_->get(name) : nullptr;
}

std::optional<std::int32_t> SaveFields::wholeNumber(const pf::sys::Value& value)
{
    if (value.isInt())
        return value.asInt();
    if (value.isFloat()) {
        const double whole = std::trunc(value.asFloat());
        if (whole >= -2147483648.0 && whole <= 2147483647.0)
            return static_cast<std::int32_t>(whole);
    }
    return std::nullopt;
}

std::int32_t SaveFields::readInt(const std::string& name, std::int32_t fallback) const
{
    const pf::sys::Value* value = field(name);
    return value ? wholeNumber(*value).value_or(fallback) : fallback;
}

double SaveFields::readFloat(const std::string& name, double fallback) const
{
    const pf::sys::Value* value = field(name);
    return value && value->isNumber() && std::isfinite(value->asFloat()) ? value->asFloat() : fallback;
}

bool SaveFields::readBool(const std::string& name, bool fallback) const
{
    const pf::sys::Value* value = field(name);
    return value && value->isBool() ? value->asBool() : fallback;
}

pf::sys::NullableText SaveFields::readNullableText(const std::string& name, const pf::sys::NullableText& fallback) const
{
    const pf::sys::Value* value = field(name);
    if (value && value->isNull())
        return std::nullopt;
    return value && value->isString() ? pf::sys::NullableText(value->asString()) : fallback;
}

std::optional<std::int32_t> SaveFields::readNullableInt(const std::string& name,
                                                        const std::optional<std::int32_t>& fallback) const
{
    const pf::sys::Value* value = field(name);
    if (!value)
        return fallback;
    if (value->isNull())
        return std::nullopt;
    const std::optional<std::int32_t> number = wholeNumber(*value);
    return number ? number : fallback;
}

std::vector<std::string> SaveFields::readTexts(const std::string& name) const
{
    std::vector<std::string> list;
    const pf::sys::Value* value = field(name);
    if (value && value->isArray()) {
        for (const pf::sys::Value& member : value->asArray()) {
            if (member.isString())
                list.push_back(member.asString());
        }
    }
    return list;
}

std::vector<std::int32_t> SaveFields::readInts(const std::string& name) const
{
    std::vector<std::int32_t> list;
    const pf::sys::Value* value = field(name);
    if (value && value->isArray()) {
        for (const pf::sys::Value& member : value->asArray())
            list.push_back(wholeNumber(member).value_or(0));
    }
    return list;
}

pf::sys::Value SaveFields::readObject(const std::string& name) const
{
    const pf::sys::Value* value = field(name);
    return value && value->isMap() ? *value : pf::sys::Value();
}

pf::sys::ValueMap SaveFields::unknown() const
{
    pf::sys::ValueMap rest;
    if (map_) {
        map_->forEach([&](const std::string& key, const pf::sys::Value& value) {
            if (std::find(known_.begin(), known_.end(), key) == known_.end())
                rest.set(key, value);
        });
    }
    return rest;
}

pf::sys::Value SaveFields::nullableText(const pf::sys::NullableText& text)
{
    return text ? pf::sys::Value(*text) : pf::sys::Value();
}

pf::sys::Value SaveFields::nullableInt(const std::optional<std::int32_t>& number)
{
    return number ? pf::sys::Value(*number) : pf::sys::Value();
}

pf::sys::Value SaveFields::texts(const std::vector<std::string>& list)
{
    pf::sys::ValueArray array(list.begin(), list.end());
    return pf::sys::Value(std::move(array));
}

pf::sys::Value SaveFields::ints(const std::vector<std::int32_t>& list)
{
    pf::sys::ValueArray array(list.begin(), list.end());
    return pf::sys::Value(std::move(array));
}
