#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace pf::display {
class Bitmap;
}
namespace pf::text {
class PxTextField;
}

// The count of masks still to gather: a small picture with the number to its right.
class StepsBar : public pf::display::Sprite
{
public:
    std::int32_t remaining;
    std::shared_ptr<pf::text::PxTextField> txt;
    std::shared_ptr<pf::display::Bitmap> head;

    explicit StepsBar(std::int32_t count);

    // Shows `remaining`.
    virtual void update();
    // One mask gathered.
    virtual void loose();
    // True once nothing is left to gather.
    virtual bool checkLoose();
};
