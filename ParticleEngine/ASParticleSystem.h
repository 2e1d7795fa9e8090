#pragma once

#include "ParticleEngine/ASParticle.h"
#include "ParticleEngine/ASParticleMode.h"
#include "ParticleEngine/CCTypes.h"
#include "ParticleEngine/GL.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "platform/display/Tilesheet.h"
#include "platform/sys/LiveCount.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class NSDictionary;

namespace pf::display {
class BitmapData;
class Event;
}

// A particle emitter made from an emitter property list. Once configured it listens to
// "enterFrame" on itself, so it advances a fixed 1/30 s and draws its particles as one
// tile batch at every frame while it is attached to the stage. Its owner removes it from
// its parent and then calls destroy().
//
// The particles live in a pool of twice the capacity and the tile data in two buffers of
// the capacity, so a step allocates nothing once the emitter is made.
class ASParticleSystem : public pf::display::Sprite
{
public:
    using Point = pf::display::Point;

    static constexpr std::int32_t kCCParticleModeGravity = 0;
    static constexpr std::int32_t kCCParticleModeRadius = 1;
    static constexpr std::int32_t kCCPositionTypeFree = 0;
    static constexpr std::int32_t kCCPositionTypeRelative = 1;
    static constexpr std::int32_t kCCPositionTypeGrouped = 2;
    // An end size of exactly 1 keeps the start size; an end radius of exactly 2 keeps the
    // start radius.
    static constexpr std::int32_t kCCParticleStartSizeEqualToEndSize = 1;
    static constexpr std::int32_t kCCParticleStartRadiusEqualToEndRadius = 2;
    // The most particles one emitter may hold.
    static constexpr std::int32_t MAX_CAPACITY = 10000;
    // The simulated time of one frame, whatever the frame rate.
    static constexpr double FRAME_STEP = 1.0 / 30.0;

    struct BlendFunc
    {
        GL src;
        GL dst;
    };

    // Emitters alive in the program, to find leaks.
    static std::int64_t liveCount() { return pf::sys::LiveCount<ASParticleSystem>::value(); }

    // A new emitter configured from `dictionary`, its texture read from the asset folder at
    // assetsPath + "textureFileName". Throws "Particles: file not found" for a null
    // dictionary, and the configuration's own failures.
    static std::shared_ptr<ASParticleSystem> particleWithDictionnary(const std::shared_ptr<NSDictionary>& dictionary,
                                                                     const std::string& assetsPath);
    static std::shared_ptr<ASParticleSystem> particleWithFile(const std::string& plistFile,
                                                              const std::string& assetsPath);

    virtual ASParticleSystem& initFromDictionnary(const std::shared_ptr<NSDictionary>& dictionary,
                                                  const std::string& path);
    virtual ASParticleSystem& initWithFile(const std::string& plistFile, const std::string& path);
    virtual ASParticleSystem& initWithDictionary(const NSDictionary& dictionary);
    virtual ASParticleSystem& initWithTotalParticles(std::int32_t numberOfParticles);
    // Registers the frame listener (once).
    virtual void startSystem();

    virtual void updateSystem(pf::display::Event& event);
    virtual void update(double dt);
    virtual bool addParticle();
    virtual void initParticle(ASParticle& particle);
    virtual void stopSystem();
    virtual void draw();
    // Stops the frame listener and drops the particles and the texture.
    virtual void destroy();
    // Every living particle dies in the next step, and the emission starts again.
    virtual void resetSystem();
    virtual bool isFull() const;
    virtual void postStep() {}
    virtual void updateQuadWithParticle(ASParticle&, const Point&) {}

    // Mode accessors: "Particle Mode should be Radius" / "... Gravity" in the other mode.
    virtual double get_rotatePerSecondVar() const;
    virtual double set_rotatePerSecondVar(double value);
    virtual double get_rotatePerSecond() const;
    virtual double set_rotatePerSecond(double value);
    virtual double get_endRadiusVar() const;
    virtual double set_endRadiusVar(double value);
    virtual double get_endRadius() const;
    virtual double set_endRadius(double value);
    virtual double get_startRadiusVar() const;
    virtual double set_startRadiusVar(double value);
    virtual double get_startRadius() const;
    virtual double set_startRadius(double value);
    virtual double get_speedVar() const;
    virtual double set_speedVar(double value);
    virtual double get_speed() const;
    virtual double set_speed(double value);
    virtual Point get_gravity() const;
    virtual Point set_gravity(const Point& value);
    virtual double get_radialAccelVar() const;
    virtual double set_radialAccelVar(double value);
    virtual double get_radialAccel() const;
    virtual double set_radialAccel(double value);
    virtual double get_tangentialAccelVar() const;
    virtual double set_tangentialAccelVar(double value);
    virtual double get_tangentialAccel() const;
    virtual double set_tangentialAccel(double value);
    virtual bool get_blendAdditive() const { return false; }
    virtual bool set_blendAdditive(bool value);
    virtual std::shared_ptr<pf::display::BitmapData> get_texture() const { return texture_; }
    virtual std::shared_ptr<pf::display::BitmapData> set_texture(std::shared_ptr<pf::display::BitmapData> value);

    // Settings, from the property list.
    Point position;       // where particles appear, in the emitter's own coordinates
    double duration = 0;  // seconds of emission; -1 is endless
    Point posVar;
    double angle = 0;  // degrees
    double angleVar = 0;
    std::int32_t emitterMode = kCCParticleModeGravity;
    ASParticleMode mode;
    double startSize = 0;
    double startSizeVar = 0;
    double endSize = 0;
    double endSizeVar = 0;
    double life = 0;  // seconds
    double lifeVar = 0;
    ccColor4F startColor;
    ccColor4F startColorVar;
    ccColor4F endColor;
    ccColor4F endColorVar;
    double startSpin = 0;
    double startSpinVar = 0;
    double endSpin = 0;
    double endSpinVar = 0;
    std::int32_t totalParticles = 0;
    double emissionRate = 0;  // particles per second
    std::int32_t positionType_ = kCCPositionTypeFree;
    std::string assetsPath;
    bool addBlendMode = false;
    bool autoRemoveOnFinish = false;
    std::optional<BlendFunc> blendFunc;  // made by the first blend setter

    // Running state.
    bool active() const { return active_; }
    double elapsed() const { return elapsed_; }
    double emitCounter() const { return emitCounter_; }
    std::int32_t particleCount() const { return static_cast<std::int32_t>(particles_.size() - first_); }
    // The living particles, oldest first.
    std::span<const ASParticle> particles() const { return {particles_.data() + first_, particles_.size() - first_}; }
    // The tile records of the particles as the last step or drawing left them (a step
    // writes them while it moves the particles): 9 values per particle.
    const std::vector<double>& drawList() const { return *drawList_; }
    const std::shared_ptr<pf::display::BitmapData>& particleBMD() const { return particleBMD_; }
    bool listening() const { return listener_.has_value(); }
    // The drawTiles flags: scale, rotation, colour and alpha, plus additive blending when
    // the property list asks for it.
    int tileFlags() const;

private:
    [[no_unique_address]] pf::sys::LiveCount<ASParticleSystem> live_;

    void readMode(const NSDictionary& dictionary);
    void readTexture(const NSDictionary& dictionary);
    void requireMode(std::int32_t wanted) const;
    // The record buffer to write: drawList_, unless the graphics holds it since the last
    // drawing; then the spare one, which the graphics has let go.
    std::vector<double>& writableRecords();

    bool active_ = false;
    double elapsed_ = 0;
    double emitCounter_ = 0;
    // The living are particles_ from first_ on: the places before are of the dead, so the
    // oldest can die without the others moving. Reserved for twice the capacity, so the
    // living go back to the front at most once per capacity of births.
    std::vector<ASParticle> particles_;
    std::size_t first_ = 0;
    // The graphics draws from drawList_ itself rather than a copy, so a step writes the
    // next records into the other buffer.
    std::shared_ptr<std::vector<double>> drawList_ = std::make_shared<std::vector<double>>();
    std::shared_ptr<std::vector<double>> spareList_ = std::make_shared<std::vector<double>>();
    bool recordsCurrent_ = false;  // drawList_ holds the records of the particles as they are
    std::shared_ptr<pf::display::BitmapData> texture_;
    std::shared_ptr<pf::display::BitmapData> particleBMD_;
    std::optional<pf::display::Tilesheet> tilesheet_;
    std::optional<pf::display::ListenerId> listener_;
};
