#pragma once

#include "platform/display/Sprite.h"

#include <memory>
#include <string>

class ASParticleSystem;

// The emitter shown with a mask, switched by emitter file name. The owner places the Flame
// and calls off() before on(): an on() alone leaves the older emitter running beside the
// new one, out of reach.
class Flame : public pf::display::Sprite
{
public:
    static constexpr const char* PLIST_FOLDER = "media/particles/plist/";
    static constexpr const char* TEXTURE_FOLDER = "assets/particles/";

    Flame() = default;
    ~Flame() override;

    // A new running emitter from the packed emitter file at `file` (a full asset path).
    virtual std::shared_ptr<ASParticleSystem> getParticlesystem(const std::string& file);
    // Removes and destroys the emitter shown, if any.
    virtual void off();
    // Shows the emitter of PLIST_FOLDER + file at the Flame's origin. On failure the Flame
    // keeps what it showed.
    virtual void on(const std::string& file);

    const std::shared_ptr<ASParticleSystem>& currentFlame() const { return currentFlame_; }

private:
    std::shared_ptr<ASParticleSystem> currentFlame_;
};
