#pragma once

#include "platform/display/Matrix.h"

#include <cstdint>
#include <memory>

struct SDL_Renderer;

namespace pf::display {

class BitmapData;
class DisplayObject;
class Graphics;

// Walks a display list and submits its drawing to an SDL renderer in batches: one
// geometry call per run of quads with the same texture, blend mode and filtering. What
// would be drawn at alpha 0 is left out, and a picture at its own size on whole pixels is
// sampled nearest, smoothed or not: the same pixels for less work.
// Keeps one texture per picture it has drawn, refreshed when the picture changes and
// dropped when it is destroyed. Buffers are reused, so a warm frame allocates nothing.
class Renderer
{
public:
    // `target` must outlive this object.
    explicit Renderer(SDL_Renderer* target);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // Clears to `background` (0xRRGGBB) and draws `root` under its own transform.
    void drawFrame(const DisplayObject& root, std::uint32_t background);
    // Draws `root` in its own coordinates: its transform, alpha and visibility are not applied.
    void drawContentTree(const DisplayObject& root);

    // Called by display objects while they are drawn.
    void drawGraphics(const Graphics& graphics, const Matrix& world, double alpha);
    void drawBitmap(const BitmapData& bitmap, const Matrix& world, double alpha, bool smooth);

    // Geometry calls submitted by the last drawFrame or drawContentTree, and those of them
    // whose picture was sampled smoothly.
    int batchCount() const;
    int smoothBatchCount() const;

private:
    struct State;
    void visit(const DisplayObject& object, const Matrix& parentWorld, double parentAlpha);
    void drawChildren(const DisplayObject& object, const Matrix& world, double alpha);

    std::unique_ptr<State> state_;
};

}  // namespace pf::display
