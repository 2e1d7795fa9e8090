#include "ParticleEngine/ASParticleSystem.h"

#include "ParticleEngine/ASConfig.h"
#include "ParticleEngine/ASMacros.h"
#include "ParticleEngine/ASPointExtensions.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <cmath>

// The running emitter: emission, movement in both modes, death and drawing.

namespace {

using Point = pf::display::Point;

// One component of a start or end colour: the setting spread by a fresh draw, within 0..1.
double spreadColour(double value, double variance)
{
    return ASPointExtensions::clampf(value + variance * ASMacros::RANDOM_MINUS1_1(), 0, 1);
}

ccColor4F spreadColour(const ccColor4F& colour, const ccColor4F& variance)
{
    ccColor4F result;
    result.r = spreadColour(colour.r, variance.r);
    result.g = spreadColour(colour.g, variance.g);
    result.b = spreadColour(colour.b, variance.b);
    result.a = spreadColour(colour.a, variance.a);
    return result;
}

void moveGravity(ASParticle& p, const Point& gravity, double dt)
{
    double nx = 0;
    double ny = 0;
    // Only a positive coordinate turns the radial and tangential pushes on. Without either
    // push the direction cannot change the sum, so its square root is not worth taking.
    const bool pushed = p.mode.A.radialAccel != 0 || p.mode.A.tangentialAccel != 0;
    if (pushed && (p.pos.x > 0 || p.pos.y > 0)) {
        const double k = 1 / std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
        nx = p.pos.x * k;
        ny = p.pos.y * k;
    }
    const double radialX = nx * p.mode.A.radialAccel;
    const double radialY = ny * p.mode.A.radialAccel;
    const double tangentialX = -ny * p.mode.A.tangentialAccel;
    const double tangentialY = nx * p.mode.A.tangentialAccel;
    p.mode.A.dir.x += (radialX + tangentialX + gravity.x) * dt;
    p.mode.A.dir.y += (radialY + tangentialY + gravity.y) * dt;
    p.pos.x += p.mode.A.dir.x * dt;
    p.pos.y += p.mode.A.dir.y * dt;
}

void moveRadius(ASParticle& p, double dt)
{
    p.mode.B.angle += p.mode.B.degreesPerSecond * dt;
    p.mode.B.radius += p.mode.B.deltaRadius * dt;
    p.pos.x = -std::cos(p.mode.B.angle) * p.mode.B.radius;
    p.pos.y = -std::sin(p.mode.B.angle) * p.mode.B.radius;
}

// The tile record of one particle for drawTiles with scale, rotation, colour and alpha.
void writeRecord(double* record, const ASParticle& p, double textureWidth)
{
    record[0] = p.pos.x;
    record[1] = p.pos.y;
    record[2] = 0;
    record[3] = p.size / textureWidth;
    record[4] = p.rotation;
    record[5] = p.color.r;
    record[6] = p.color.g;
    record[7] = p.color.b;
    record[8] = p.color.a;
}

bool alive(const ASParticle& p)
{
    return p.timeToLive > 0;
}

// Ages the `count` particles by dt; the living move and change, and the tile record of each
// is written while it is at hand, in order, at 9 values per place. Then the dead leave:
// the living older than the youngest of the dead move up over them in order, so when the
// oldest die first nothing moves. Answers how many places at the front are free now.
template <class Move>
std::size_t advance(ASParticle* particles, std::size_t count, double dt, double* records, double textureWidth,
                    Move move)
{
    std::size_t kept = 0;
    std::size_t youngestDead = count;
    for (std::size_t i = 0; i < count; ++i) {
        ASParticle& p = particles[i];
        p.timeToLive -= dt;
        if (!alive(p)) {
            youngestDead = i;
            continue;
        }
        move(p);
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        writeRecord(records + 9 * kept, p, textureWidth);
        ++kept;
    }
    if (youngestDead == count)
        return 0;
    std::size_t free = youngestDead + 1;
    for (std::size_t i = youngestDead; i-- > 0;) {
        if (alive(particles[i]))
            particles[--free] = particles[i];
    }
    return free;
}

}  // namespace

void ASParticleSystem::updateSystem(pf::display::Event&)
{
    update(FRAME_STEP);
    draw();
}

void ASParticleSystem::update(double dt)
{
    if (active_ && emissionRate > 0) {
        const double period = 1 / emissionRate;
        emitCounter_ += dt;
        while (particleCount() < totalParticles && emitCounter_ > period) {
            addParticle();
            emitCounter_ -= period;
        }
        elapsed_ += dt;
        if (duration != -1 && elapsed_ > duration)
            stopSystem();
    }

    const std::size_t count = particles_.size() - first_;
    ASParticle* const living = particles_.data() + first_;
    const double width = particleBMD_ ? particleBMD_->width() : 0;
    std::vector<double>& records = writableRecords();
    records.resize(count * 9);
    std::size_t died = 0;
    if (emitterMode == kCCParticleModeGravity) {
        const Point gravity = mode.A.gravity;
        died = advance(living, count, dt, records.data(), width,
                       [gravity, dt](ASParticle& p) { moveGravity(p, gravity, dt); });
    } else {
        died = advance(living, count, dt, records.data(), width, [dt](ASParticle& p) { moveRadius(p, dt); });
    }
    first_ += died;
    if (first_ == particles_.size()) {
        particles_.clear();
        first_ = 0;
    }
    const std::size_t kept = count - died;
    records.resize(kept * 9);
    recordsCurrent_ = particleBMD_ != nullptr;
    if (kept == 0 && count > 0 && autoRemoveOnFinish && parent() != nullptr) {
        // Holds this emitter until the step has returned.
        const std::shared_ptr<pf::display::DisplayObject> self = parent()->removeChild(this);
        return;
    }
}

bool ASParticleSystem::addParticle()
{
    if (particleCount() >= totalParticles)
        return false;
    if (particles_.size() == particles_.capacity() && first_ > 0) {
        // The pool's end is reached: the living go back to its front, in order.
        particles_.erase(particles_.begin(), particles_.begin() + static_cast<std::ptrdiff_t>(first_));
        first_ = 0;
    }
    particles_.emplace_back();
    recordsCurrent_ = false;
    initParticle(particles_.back());
    return true;
}

void ASParticleSystem::initParticle(ASParticle& p)
{
    const double S = ASConfig::ASCONTENT_SCALE_FACTOR;
    auto R = [] { return ASMacros::RANDOM_MINUS1_1(); };

    p.timeToLive = std::max(0.0, life + lifeVar * R());
    p.pos.x = (position.x + posVar.x * R()) * S;
    p.pos.y = (position.y + posVar.y * R()) * S;

    p.color = spreadColour(startColor, startColorVar);
    const ccColor4F end = spreadColour(endColor, endColorVar);
    p.deltaColor.r = (end.r - p.color.r) / p.timeToLive;
    p.deltaColor.g = (end.g - p.color.g) / p.timeToLive;
    p.deltaColor.b = (end.b - p.color.b) / p.timeToLive;
    p.deltaColor.a = (end.a - p.color.a) / p.timeToLive;

    p.size = std::max(0.0, startSize + startSizeVar * R()) * S;
    if (endSize == kCCParticleStartSizeEqualToEndSize) {
        p.deltaSize = 0;
    } else {
        const double endSizeNow = std::max(0.0, endSize + endSizeVar * R()) * S;
        p.deltaSize = (endSizeNow - p.size) / p.timeToLive;
    }

    const double startRotation = startSpin + startSpinVar * R();
    const double endRotation = endSpin + endSpinVar * R();
    p.rotation = startRotation;
    p.deltaRotation = (endRotation - startRotation) / p.timeToLive;

    p.startPos = Point(0 * S, 0 * S);

    // The property list's angle runs the other way.
    const double a = ASMacros::ASDEGREES_TO_RADIANS(360 - (angle + angleVar * R()));

    if (emitterMode == kCCParticleModeGravity) {
        const double speed = mode.A.speed + mode.A.speedVar * R();
        p.mode.A.dir = Point(std::cos(a) * (speed * S), std::sin(a) * (speed * S));
        p.mode.A.radialAccel = (mode.A.radialAccel + mode.A.radialAccelVar * R()) * S;
        p.mode.A.tangentialAccel = (mode.A.tangentialAccel + mode.A.tangentialAccelVar * R()) * S;
    } else {
        const double startRadius = mode.B.startRadius + mode.B.startRadiusVar * R();
        const double endRadius = mode.B.endRadius + mode.B.endRadiusVar * R();
        p.mode.B.radius = startRadius * S;
        if (mode.B.endRadius == kCCParticleStartRadiusEqualToEndRadius)
            p.mode.B.deltaRadius = 0;
        else
            p.mode.B.deltaRadius = (endRadius * S - startRadius * S) / p.timeToLive;
        p.mode.B.angle = a;
        p.mode.B.degreesPerSecond =
            ASMacros::ASDEGREES_TO_RADIANS(mode.B.rotatePerSecond + mode.B.rotatePerSecondVar * R());
    }
}

void ASParticleSystem::stopSystem()
{
    active_ = false;
    elapsed_ = duration;
    emitCounter_ = 0;
}

void ASParticleSystem::draw()
{
    graphics().clear();
    if (!tilesheet_)
        return;
    // The step wrote the records already, unless particles came since.
    if (!recordsCurrent_) {
        const double width = particleBMD_->width();
        const std::span<const ASParticle> living = particles();
        std::vector<double>& records = writableRecords();
        records.resize(living.size() * 9);
        for (std::size_t i = 0; i < living.size(); ++i)
            writeRecord(records.data() + 9 * i, living[i], width);
        recordsCurrent_ = true;
    }
    // Sampled nearest: a soft dot looks the same either way, and a software renderer scales a
    // blended picture smoothly only through temporary surfaces, several per particle a frame.
    tilesheet_->drawTiles(graphics(), drawList_, false, tileFlags());
}

std::vector<double>& ASParticleSystem::writableRecords()
{
    if (drawList_.use_count() > 1)
        drawList_.swap(spareList_);
    return *drawList_;
}

int ASParticleSystem::tileFlags() const
{
    using Sheet = pf::display::Tilesheet;
    const int flags = Sheet::TILE_SCALE | Sheet::TILE_ROTATION | Sheet::TILE_RGB | Sheet::TILE_ALPHA;
    return addBlendMode ? flags | Sheet::TILE_BLEND_ADD : flags;
}

void ASParticleSystem::destroy()
{
    if (listener_) {
        removeEventListener(*listener_);
        listener_.reset();
    }
    std::vector<ASParticle>().swap(particles_);
    first_ = 0;
    recordsCurrent_ = false;
    texture_.reset();
}

void ASParticleSystem::resetSystem()
{
    active_ = true;
    elapsed_ = 0;
    for (ASParticle& p : particles_)
        p.timeToLive = 0;
}

bool ASParticleSystem::isFull() const
{
    return particleCount() == totalParticles;
}
