/*
 * Records a sprite's drawing as a list of commands. Each command is either a filled rectangle in
 * the current fill or a tile batch. A batch's records are either copied into the shared tileData_
 * buffer, where the command keeps an offset and a tile count, or kept as a shared buffer of their
 * own. recordsOf gives either kind back as a span of whole records, which addBounds walks.
 */
#include "platform/display/Graphics.h"

#include "platform/display/TilesheetData.h"

namespace pf::display {

void Graphics::beginFill(std::uint32_t color, double alpha)
{
    filling_ = true;
    // Any bits above 0xRRGGBB are dropped, so 0xFF336699 is stored as 0x336699.
    fillColor_ = color & 0xFFFFFFu;
    fillAlpha_ = alpha;
}

void Graphics::endFill()
{
    filling_ = false;
}

void Graphics::drawRect(double x, double y, double width, double height)
{
    if (!filling_)
        return;
    Command command;
    command.kind = Kind::Rect;
    command.rect = Rectangle{x, y, width, height};
    // Each rectangle copies the fill current at the time it is drawn, so a later beginFill does
    // not recolour it.
    command.color = fillColor_;
    command.alpha = fillAlpha_;
    commands_.push_back(std::move(command));
}

void Graphics::clear()
{
    // These clear calls keep the vectors' capacity, so redrawing every frame reuses the buffers.
    commands_.clear();
    tileData_.clear();
    filling_ = false;
}

Graphics::Command Graphics::tileCommand(std::shared_ptr<const TilesheetData> sheet, bool smooth, int flags)
{
    Command command;
    command.kind = Kind::Tiles;
    command.sheet = std::move(sheet);
    command.smooth = smooth;
    command.flags = flags;
    return command;
}

void Graphics::addTiles(std::shared_ptr<const TilesheetData> sheet, std::span<const double> data, bool smooth,
                        int flags)
{
    const std::size_t stride = tileStride(flags);
    // Only whole records are kept: with a stride of 4, 10 doubles give 2 tiles, and the last 2
    // doubles are dropped.
    const std::size_t count = data.size() / stride;
    Command command = tileCommand(std::move(sheet), smooth, flags);
    // The offset is taken before the insert, so it points at this batch's first record.
    command.first = tileData_.size();
    command.count = count;
    tileData_.insert(tileData_.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(count * stride));
    commands_.push_back(std::move(command));
}

void Graphics::addTiles(std::shared_ptr<const TilesheetData> sheet, std::shared_ptr<const std::vector<double>> records,
                        bool smooth, int flags)
{
    // A null buffer adds no command at all.
    if (!records)
        return;
    Command command = tileCommand(std::move(sheet), smooth, flags);
    command.records = std::move(records);
    commands_.push_back(std::move(command));
}

std::span<const double> Graphics::recordsOf(const Command& command) const
{
    const std::size_t stride = tileStride(command.flags);
    // A kept buffer is rounded down to whole records, so 10 doubles at a stride of 4 read as 8.
    if (command.records)
        return {command.records->data(), command.records->size() / stride * stride};
    return {tileData_.data() + command.first, command.count * stride};
}

void Graphics::addBounds(Bounds& bounds, const Matrix& toSpace) const
{
    for (const Command& command : commands_) {
        if (command.kind == Kind::Rect) {
            const Rectangle& r = command.rect;
            bounds.addRect(toSpace, r.x, r.y, r.width, r.height);
            continue;
        }
        const std::size_t stride = tileStride(command.flags);
        const std::span<const double> records = recordsOf(command);
        TileQuad quad;
        for (std::size_t i = 0; i < records.size(); i += stride) {
            // A record that decodeTile rejects adds nothing to the bounds.
            if (!decodeTile(*command.sheet, &records[i], command.flags, toSpace, quad))
                continue;
            for (int k = 0; k < 4; ++k)
                bounds.add(quad.x[k], quad.y[k]);
        }
    }
}

}  // namespace pf::display
