#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sys/Text.h"
#include "platform/sys/Value.h"

// Reading the saved game's fields by name from a JSON object. A field that is missing,
// null or of another kind takes the given default (only nullable fields keep a null), so a
// record edited by hand or written by an older version always reads whole.
class SaveFields
{
public:
    explicit SaveFields(const pf::sys::Value& object);

    std::int32_t readInt(const std::string& name, std::int32_t fallback) const;
    double readFloat(const std::string& name, double fallback) const;
    bool readBool(const std::string& name, bool fallback) const;
    pf::sys::NullableText readNullableText(const std::string& name, const pf::sys::NullableText& fallback) const;
    std::optional<std::int32_t> readNullableInt(const std::string& name,
                                                const std::optional<std::int32_t>& fallback) const;
    // Texts only: other members are dropped.
    std::vector<std::string> readTexts(const std::string& name) const;
    // A member that is not a whole number reads 0.
    std::vector<std::int32_t> readInts(const std::string& name) const;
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

    std::shared_ptr<pf::sys::ValueMap> map_;
    mutable std::vector<std::string> known_;
};
