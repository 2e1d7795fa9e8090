#pragma once

#include <memory>

namespace pf::tiles {

class SparrowTilesheet;
class TileDrawing;
class TileGroup;

// Something a tile layer draws: a tile or a group of them. Its position is in its
// group's coordinates. Groups own their children; a child knows its group without owning it.
class TileBase
{
public:
    TileBase(const TileBase&) = delete;
    TileBase& operator=(const TileBase&) = delete;
    virtual ~TileBase() = default;

    double x() const { return x_; }
    double y() const { return y_; }
    bool visible() const { return visible_; }
    void setX(double value) { x_ = value; }
    void setY(double value) { y_ = value; }
    void setVisible(bool value) { visible_ = value; }

    // Null while in no group.
    TileGroup* parent() const { return parent_; }

protected:
    TileBase() = default;

    friend class TileGroup;
    friend class TileLayer;

    // Throws for a frame the sheet lacks, before anything is changed.
    virtual void checkFrames(const SparrowTilesheet& sheet) const = 0;
    virtual void useSheet(const std::shared_ptr<const SparrowTilesheet>& sheet) = 0;
    // Adds what it shows, its group's origin at (originX, originY).
    virtual void addTo(TileDrawing& drawing, double originX, double originY) const = 0;

private:
    double x_ = 0.0;
    double y_ = 0.0;
    bool visible_ = true;
    TileGroup* parent_ = nullptr;
};

}  // namespace pf::tiles
