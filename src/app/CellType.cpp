/*
 * Implements the value of a cell kind: a kind tag, plus a colour name for COLOR or a teleport
 * number for TELEPORT, with the other payload left as the kind constructor sets it. Kinds without
 * a payload are served as function-local static instances built on their first call, while COLOR
 * and TELEPORT build a new value each time. fromIndex rebuilds a value from an enumerator index
 * and string arguments; name and toString render it; the payload accessors throw when called on
 * the wrong kind.
 */
#include "app/CellType.h"

#include <array>
#include <utility>

#include "platform/sys/Failure.h"
#include "platform/sys/Numbers.h"

namespace {

// name() indexes this by the numeric value of Kind, so entry i names enumerator i.
constexpr std::array<std::string_view, CellType::COUNT> NAMES = {
    "START",   "NEUTRAL", "COLOR",  "TELEPORT", "BROKEN",      "WEIRD", "BACKTOSTART", "IRON",
    "RAINBOW", "EJECT",   "ROTATE", "SHADOW",   "MADTELEPORT", "AUTO",  "MEAN",        "PAUSE",
};

// Only these two kinds carry a payload, so fromIndex expects exactly one argument for them and
// none for the rest.
bool takesArgument(CellType::Kind kind)
{
    return kind == CellType::Kind::COLOR || kind == CellType::Kind::TELEPORT;
}

}  // namespace

// Each expansion defines an accessor whose static instance is initialized on its first call and
// returned by reference after that.
#define OM_SHARED_KIND(NAME)                                                                                           \
    const CellType& CellType::NAME()                                                                                   \
    {                                                                                                                  \
        static const CellType value(Kind::NAME);                                                                       \
        return value;                                                                                                  \
    }

OM_SHARED_KIND(START)
OM_SHARED_KIND(NEUTRAL)
OM_SHARED_KIND(BROKEN)
OM_SHARED_KIND(WEIRD)
OM_SHARED_KIND(BACKTOSTART)
OM_SHARED_KIND(IRON)
OM_SHARED_KIND(RAINBOW)
OM_SHARED_KIND(EJECT)
OM_SHARED_KIND(ROTATE)
OM_SHARED_KIND(SHADOW)
OM_SHARED_KIND(MADTELEPORT)
OM_SHARED_KIND(AUTO)
OM_SHARED_KIND(MEAN)
OM_SHARED_KIND(PAUSE)

#undef OM_SHARED_KIND

CellType CellType::COLOR(std::string colorName)
{
    CellType type(Kind::COLOR);
    type.color_ = std::move(colorName);
    return type;
}

CellType CellType::TELEPORT(std::int32_t number)
{
    CellType type(Kind::TELEPORT);
    type.teleport_ = number;
    return type;
}

CellType CellType::fromIndex(std::int32_t index, std::span<const std::string> args)
{
    // NAMES has COUNT entries, which is 16 here, so e.g. index 16 or -1 is rejected.
    if (index < 0 || index >= COUNT) {
        throw pf::Failure(std::to_string(index) + " is not a valid enum constructor index");
    }
    const auto kind = static_cast<Kind>(index);
    // E.g. index 2 (COLOR) with {"red"} passes, while index 0 (START) with one argument throws.
    if (args.size() != (takesArgument(kind) ? 1u : 0u)) {
        throw pf::Failure("Invalid Arg Count");
    }
    switch (kind) {
    case Kind::COLOR: return COLOR(args[0]);
    // A teleport argument that does not parse becomes 0 instead of raising an error.
    case Kind::TELEPORT: return TELEPORT(pf::sys::parseInt(args[0]).value_or(0));
    // A kind without a payload comes back as a new value, which compares equal to its shared
    // instance.
    default: return CellType(kind);
    }
}

std::string_view CellType::name() const noexcept
{
    return NAMES[static_cast<std::size_t>(kind_)];
}

const std::string& CellType::colorName() const
{
    if (kind_ != Kind::COLOR) {
        throw pf::Failure("No colour name on a " + std::string(name()) + " cell kind");
    }
    return color_;
}

std::int32_t CellType::teleportNumber() const
{
    if (kind_ != Kind::TELEPORT) {
        throw pf::Failure("No teleport number on a " + std::string(name()) + " cell kind");
    }
    return teleport_;
}

std::string CellType::toString() const
{
    std::string text(name());
    if (kind_ == Kind::COLOR) {
        text += "(" + color_ + ")";
    } else if (kind_ == Kind::TELEPORT) {
        text += "(" + std::to_string(teleport_) + ")";
    }
    return text;
}

bool CellType::operator==(const CellType& other) const noexcept
{
    // The payloads are compared even for kinds that do not use them; there both sides keep what
    // the kind constructor set, so two plain values of one kind compare equal.
    return kind_ == other.kind_ && color_ == other.color_ && teleport_ == other.teleport_;
}
