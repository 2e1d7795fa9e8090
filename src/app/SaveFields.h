#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sys/Text.h"
#include "platform/sys/Value.h"

// The whole numbers a field of the saved game can hold, both ends included.
struct IntRange
{
    std::int32_t min;
    std::int32_t max;

    bool holds(std::int32_t value) const { return value >= min && value <= max; }
};

// Any 32-bit number (key codes).
inline constexpr IntRange ANY_INT{INT32_MIN, INT32_MAX};
// A tally or a step count: far enough below the 32-bit limit that the game's additions of
// one never overflow.
inline constexpr IntRange COUNT_RANGE{0, 1'000'000'000};

// Reading the saved game's fields by name from a JSON object. A missing or null field takes
// the given default quietly (only nullable fields keep a null); a field of another kind, or a
// number outside its range, takes the default with one diagnostic line. So a record edited
// by hand or written by an older version always reads whole, and every number it holds is
// one the game can use.
class SaveFields
{
public:
    // `where` names the record in diagnostics ("settings"; empty for the top level).
    explicit SaveFields(const pf::sys::Value& object, std::string where = {});

    std::int32_t readInt(const std::string& name, std::int32_t fallback, IntRange range = ANY_INT) const;
    double readFloat(const std::string& name, double fallback) const;
    bool readBool(const std::string& name, bool fallback) const;
    pf::sys::NullableText readNullableText(const std::string& name, const pf::sys::NullableText& fallback) const;
    std::optional<std::int32_t> readNullableInt(const std::string& name,
                                                const std::optional<std::int32_t>& fallback) const;
    // Texts only: other members are dropped.
    std::vector<std::string> readTexts(const std::string& name) const;
    // A member that is not a whole number of the range reads 0.
    std::vector<std::int32_t> readInts(const std::string& name, IntRange range = ANY_INT) const;
    // The nested object, or null when the field holds none.
    pf::sys::Value readObject(const std::string& name) const;

    // Every field that no reader above has asked for, to be written back unchanged.
    pf::sys::ValueMap unknown() const;

    static pf::sys::Value nullableText(const pf::sys::NullableText& text);
    static pf::sys::Value nullableInt(const std::optional<std::int32_t>& number);
    static pf::sys::Value texts(const std::vector<std::string>& list);
    static pf::sys::Value ints(const std::vector<std::int32_t>& list);

private:
    // The field's value, or null when it is missing; remembers the name as known.
    const pf::sys::Value* field(const std::string& name) const;
    static std::optional<std::int32_t> wholeNumber(const pf::sys::Value& value);
    // The number when the range holds it; otherwise one diagnostic naming `used`, and nothing.
    std::optional<std::int32_t> checked(const std::string& name, const pf::sys::Value& value, IntRange range,
                                        const std::string& used) const;
    // The number when the range holds it; otherwise one diagnostic and the fallback.
    std::int32_t ranged(const std::string& name, const pf::sys::Value& value, std::int32_t fallback,
                        IntRange range) const;
    // One diagnostic: the field, what is wrong with its value, the value used instead.
    void reject(const std::string& name, const std::string& why, const std::string& used) const;

    std::shared_ptr<pf::sys::ValueMap> map_;
    std::string where_;
    mutable std::vector<std::string> known_;
};
