/*
 * Turns one saved-game JSON record into typed values and back. Each reader looks its field up
 * through field, which adds the name to known_; a missing field gives the caller's fallback, while
 * a value of the wrong kind or range gives the fallback plus one trace line through reject.
 * Numbers pass wholeNumber, which truncates floats to 32 bits, and are then checked against an
 * IntRange. unknown() returns what no earlier reader named, and the static helpers build the JSON
 * values that are written back.
 */
#include "app/SaveFields.h"

#include <algorithm>
#include <cmath>

#include "platform/sys/Json.h"
#include "platform/sys/Trace.h"

namespace {

// What a field holds, for its diagnostic. A number too large for a double is read as an
// infinity, which JSON writes as null: it is named instead.
std::string holds(const pf::sys::Value& value)
{
    if (value.isFloat() && std::isinf(value.asFloat()))
        return value.asFloat() > 0 ? "holds a number too large" : "holds a negative number too large";
    return "holds " + pf::sys::toJson(value);
}

}  // namespace

// A value that is no map leaves map_ null, so every field then reads as missing and unknown() is
// empty.
SaveFields::SaveFields(const pf::sys::Value& object, std::string where)
    : map_(object.isMap() ? object.mapPtr() : nullptr), where_(std::move(where))
{}

const pf::sys::Value* SaveFields::field(const std::string& name) const
{
    // Recorded before the lookup, so a missing field counts as known too; a name asked for twice
    // is stored twice, which unknown() tolerates.
    known_.push_back(name);
    return map_ ? map_->get(name) : nullptr;
}

void SaveFields::reject(const std::string& name, const std::string& why, const std::string& used) const
{
    // The field name is prefixed by the record, e.g. "Saved game field settings.volume holds "x",
    // no finite number: 0.5 used".
    pf::sys::trace("SaveFields", __LINE__,
                   "Saved game field " + (where_.empty() ? name : where_ + "." + name) + " " + why + ": " + used +
                       " used");
}

std::optional<std::int32_t> SaveFields::wholeNumber(const pf::sys::Value& value)
{
    if (value.isInt())
        return value.asInt();
    if (value.isFloat()) {
        // Truncated toward zero, so 3.9 gives 3 and -2.5 gives -2; NaN and infinities fail the
        // bounds below.
        const double whole = std::trunc(value.asFloat());
        if (whole >= -2147483648.0 && whole <= 2147483647.0)
            return static_cast<std::int32_t>(whole);
    }
    return std::nullopt;
}

std::optional<std::int32_t> SaveFields::checked(const std::string& name, const pf::sys::Value& value, IntRange range,
                                                const std::string& used) const
{
    const std::optional<std::int32_t> number = wholeNumber(value);
    if (number && range.holds(*number))
        return number;
    // Only a value that is no number at all is reported as "no whole number"; a number that fails
    // is reported as out of range below.
    if (!value.isNumber()) {
        reject(name, holds(value) + ", no whole number", used);
        return std::nullopt;
    }
    // A number too large for 32 bits is as much out of range as any other.
    reject(name,
           (number ? "holds " + std::to_string(*number) : holds(value)) + ", outside " + std::to_string(range.min) +
               ".." + std::to_string(range.max),
           used);
    return std::nullopt;
}

std::int32_t SaveFields::ranged(const std::string& name, const pf::sys::Value& value, std::int32_t fallback,
                                IntRange range) const
{
    // The fallback is also what the diagnostic names as used: 5 against 0..3 with fallback 1 logs
    // "holds 5, outside 0..3: 1 used" and returns 1.
    return checked(name, value, range, std::to_string(fallback)).value_or(fallback);
}

// A null where a value belongs is read as a missing field: older files wrote missing fields
// as null.
std::int32_t SaveFields::readInt(const std::string& name, std::int32_t fallback, IntRange range) const
{
    const pf::sys::Value* value = field(name);
    return value && !value->isNull() ? ranged(name, *value, fallback, range) : fallback;
}

double SaveFields::readFloat(const std::string& name, double fallback) const
{
    const pf::sys::Value* value = field(name);
    if (!value || value->isNull())
        return fallback;
    // NaN and infinities are rejected like texts, and the fallback is shown in its JSON form.
    if (value->isNumber() && std::isfinite(value->asFloat()))
        return value->asFloat();
    reject(name, holds(*value) + ", no finite number", pf::sys::toJson(pf::sys::Value(fallback)));
    return fallback;
}

bool SaveFields::readBool(const std::string& name, bool fallback) const
{
    const pf::sys::Value* value = field(name);
    if (!value || value->isNull())
        return fallback;
    // Only a JSON boolean counts; the text "true" or the number 1 takes the fallback.
    if (value->isBool())
        return value->asBool();
    reject(name, holds(*value) + ", no true or false", fallback ? "true" : "false");
    return fallback;
}

pf::sys::NullableText SaveFields::readNullableText(const std::string& name, const pf::sys::NullableText& fallback) const
{
    const pf::sys::Value* value = field(name);
    if (!value)
        return fallback;
    // Unlike readInt, an explicit null is kept here; only a missing field takes the fallback.
    if (value->isNull())
        return std::nullopt;
    if (value->isString())
        return value->asString();
    reject(name, holds(*value) + ", no text", fallback ? "\"" + *fallback + "\"" : "null");
    return fallback;
}

std::optional<std::int32_t> SaveFields::readNullableInt(const std::string& name,
                                                        const std::optional<std::int32_t>& fallback) const
{
    const pf::sys::Value* value = field(name);
    if (!value)
        return fallback;
    if (value->isNull())
        return std::nullopt;
    const std::optional<std::int32_t> number =
        checked(name, *value, ANY_INT, fallback ? std::to_string(*fallback) : "null");
    // With ANY_INT only non-numbers and numbers beyond 32 bits fall back; 2.7 reads 2.
    return number ? number : fallback;
}

std::vector<std::string> SaveFields::readTexts(const std::string& name) const
{
    std::vector<std::string> list;
    const pf::sys::Value* value = field(name);
    if (!value || value->isNull())
        return list;
    if (!value->isArray()) {
        reject(name, holds(*value) + ", no list", "[]");
        return list;
    }
    // Each non-text member is dropped with its own diagnostic, so ["a", 3] reads ["a"].
    for (const pf::sys::Value& member : value->asArray()) {
        if (member.isString())
            list.push_back(member.asString());
        else
            reject(name, holds(member) + ", no text", "nothing");
    }
    return list;
}

std::vector<std::int32_t> SaveFields::readInts(const std::string& name, IntRange range) const
{
    std::vector<std::int32_t> list;
    const pf::sys::Value* value = field(name);
    if (!value || value->isNull())
        return list;
    if (!value->isArray()) {
        reject(name, holds(*value) + ", no list", "[]");
        return list;
    }
    for (const pf::sys::Value& member : value->asArray())
        list.push_back(ranged(name, member, 0, range));
    return list;
}

pf::sys::Value SaveFields::readObject(const std::string& name) const
{
    const pf::sys::Value* value = field(name);
    if (!value || value->isNull())
        return pf::sys::Value();
    // A field holding no record gives a null Value, just as a missing one does.
    if (value->isMap())
        return *value;
    reject(name, holds(*value) + ", no record", "the defaults");
    return pf::sys::Value();
}

pf::sys::ValueMap SaveFields::unknown() const
{
    pf::sys::ValueMap rest;
    if (map_) {
        // known_ is searched linearly for each key, and an unread field is kept whatever its
        // value, null included.
        map_->forEach([&](const std::string& key, const pf::sys::Value& value) {
            if (std::find(known_.begin(), known_.end(), key) == known_.end())
                rest.set(key, value);
        });
    }
    return rest;
}

pf::sys::Value SaveFields::nullableText(const pf::sys::NullableText& text)
{
    // A null text becomes JSON null, which readNullableText reads back as null rather than as the
    // fallback.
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
    // Each member becomes one JSON number, the form that readInts reads back.
    pf::sys::ValueArray array(list.begin(), list.end());
    return pf::sys::Value(std::move(array));
}
