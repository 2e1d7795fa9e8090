#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/sys/ByteArray.h"
#include "platform/sys/Value.h"

// A text that two values share exactly when they hold the same data: map keys sorted,
// byte buffers by content, every number as its double. Round-trip checks compare these,
// since a map re-read in another order iterates in another order.
inline void dumpValue(const pf::sys::Value& value, std::string& out)
{
    if (value.isNull()) {
        out += 'n';
    } else if (value.isBool()) {
        out += value.asBool() ? 't' : 'f';
    } else if (value.isNumber()) {
        const double number = value.asFloat();
        char digits[32];
        const auto end = std::isnan(number) ? nullptr : std::to_chars(digits, digits + sizeof digits, number + 0.0).ptr;
        out += end ? std::string(digits, end) : "nan";
    } else if (value.isString()) {
        out += 's' + std::to_string(value.asString().size()) + ':' + value.asString();
    } else if (value.isArray()) {
        out += '[';
        for (const pf::sys::Value& member : value.asArray()) {
            dumpValue(member, out);
            out += ',';
        }
        out += ']';
    } else if (value.isMap()) {
        std::vector<std::string> keys = value.asMap().keys();
        std::sort(keys.begin(), keys.end());
        out += '{';
        for (const std::string& key : keys) {
            out += std::to_string(key.size()) + ':' + key + '=';
            dumpValue(*value.asMap().get(key), out);
            out += ',';
        }
        out += '}';
    } else {
        const pf::sys::ByteArray& bytes = value.asBytes();
        out += "b(" + std::to_string(bytes.length) + ')';
        out.append(bytes.b.begin(), bytes.b.end());
    }
}

inline std::string dumpValue(const pf::sys::Value& value)
{
    std::string out;
    dumpValue(value, out);
    return out;
}
