#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The kind of a level cell and of the mask it shows. The constructor index is part of
// the mask codes stored in the saved game, so the order of `Kind` must never change.
//
// Equality: two values are equal when they have the same constructor and, for COLOR and
// TELEPORT, the same argument. Colour pairs and gallery entries compare by content, never
// by which object was made, so COLOR("red") made twice is one colour. `sameKind` compares
// the constructor alone (every COLOR is the same kind as every other COLOR).
class CellType
{
public:
    enum class Kind : std::int32_t {
        START,
        NEUTRAL,
        COLOR,
        TELEPORT,
        BROKEN,
        WEIRD,
        BACKTOSTART,
        IRON,
        RAINBOW,
        EJECT,
        ROTATE,
        SHADOW,
        MADTELEPORT,
        AUTO,
        MEAN,
        PAUSE,
    };
    static constexpr std::int32_t COUNT = 16;

    // The argument-less kinds: one shared value each.
    static const CellType& START();
    static const CellType& NEUTRAL();
    static const CellType& BROKEN();
    static const CellType& WEIRD();
    static const CellType& BACKTOSTART();
    static const CellType& IRON();
    static const CellType& RAINBOW();
    static const CellType& EJECT();
    static const CellType& ROTATE();
    static const CellType& SHADOW();
    static const CellType& MADTELEPORT();
    static const CellType& AUTO();
    static const CellType& MEAN();
    static const CellType& PAUSE();

    static CellType COLOR(std::string colorName);
    static CellType TELEPORT(std::int32_t number);

    // A kind from its constructor index and argument texts. Throws pf::Failure
    // "<index> is not a valid enum constructor index" or "Invalid Arg Count".
    // A TELEPORT's number is read from its text as a whole number (0 when there is none).
    static CellType fromIndex(std::int32_t index, std::span<const std::string> args);

    std::int32_t index() const noexcept { return static_cast<std::int32_t>(kind_); }
    Kind kind() const noexcept { return kind_; }
    bool sameKind(const CellType& other) const noexcept { return kind_ == other.kind_; }

    // The constructor name: "START", "COLOR", ...
    std::string_view name() const noexcept;
    // The colour name of a COLOR; throws pf::Failure for any other kind.
    const std::string& colorName() const;
    // The number of a TELEPORT; throws pf::Failure for any other kind.
    std::int32_t teleportNumber() const;
    // START, COLOR(red), TELEPORT(3).
    std::string toString() const;

    bool operator==(const CellType& other) const noexcept;

private:
    explicit CellType(Kind kind) : kind_(kind) {}

    Kind kind_;
    std::string color_;
    std::int32_t teleport_ = 0;
};
