#pragma once

#include "platform/display/Bounds.h"
#include "platform/display/Rectangle.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace pf::display {

class Renderer;
class Tilesheet;
struct TilesheetData;

// The drawing of a Sprite: filled rectangles and tile batches, drawn in the order
// recorded, below the sprite's children. `clear` keeps the buffers for reuse.
class Graphics
{
public:
    // Colour as 0xRRGGBB; rectangles drawn until endFill are filled with it.
    void beginFill(std::uint32_t color, double alpha = 1.0);
    void endFill();
    // Filled when a fill is begun, otherwise nothing.
    void drawRect(double x, double y, double width, double height);
    void clear();

    // The drawing's box under `toSpace`.
    void addBounds(Bounds& bounds, const Matrix& toSpace) const;

private:
    friend class Renderer;
    friend class Tilesheet;

    enum class Kind : std::uint8_t { Rect, Tiles };
    struct Command
    {
        Kind kind = Kind::Rect;
        Rectangle rect;
        std::uint32_t color = 0;
        double alpha = 1.0;
        std::shared_ptr<const TilesheetData> sheet;
        std::shared_ptr<const std::vector<double>> records;  // the records, when not in tileData_
        std::size_t first = 0;                               // tiles in tileData_
        std::size_t count = 0;
        bool smooth = false;
        int flags = 0;
    };

    void addTiles(std::shared_ptr<const TilesheetData> sheet, std::span<const double> data, bool smooth, int flags);
    void addTiles(std::shared_ptr<const TilesheetData> sheet, std::shared_ptr<const std::vector<double>> records,
                  bool smooth, int flags);
    static Command tileCommand(std::shared_ptr<const TilesheetData> sheet, bool smooth, int flags);
    // The whole records of a tile command. A kept buffer is measured when it is drawn, so
    // no drawing reads past its end.
    std::span<const double> recordsOf(const Command& command) const;

    std::vector<Command> commands_;
    std::vector<double> tileData_;
    bool filling_ = false;
    std::uint32_t fillColor_ = 0;
    double fillAlpha_ = 1.0;
};

}  // namespace pf::display
