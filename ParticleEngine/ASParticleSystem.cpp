/*
 * Builds an emitter from a property list and holds its mode-checked setting accessors. The
 * factories make the emitter and call an init method, and both init paths end in
 * initWithDictionary. That method first resets the pool through initWithTotalParticles, then reads
 * each setting through helpers that turn missing keys into 0 or null. It then reads the mode's own
 * sub-record and the texture, prepares the two record buffers, and only then registers the frame
 * listener. Any failure throws pf::Failure, so a failed first configuration leaves the emitter
 * without a listener.
 */
#include "ParticleEngine/ASParticleSystem.h"

#include "ParticleEngine/NSDictionary.h"
#include "ParticleEngine/ParticleTextures.h"
#include "app/NME.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Event.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Numbers.h"
#include "platform/sys/Trace.h"

namespace {

using Point = pf::display::Point;

// A setting taken as a number: integers and reals as they are; a missing key, and any other
// kind of value, 0.
double numberOf(const NSDictionary& dictionary, const char* key)
{
    const PlistValue value = dictionary.valueForKey(key);
    return value.isNumber() ? value.asNumber() : 0.0;
}

// A setting taken as an Int: a real is truncated toward zero; null when it has no Int value.
std::optional<std::int32_t> intOf(const NSDictionary& dictionary, const char* key)
{
    // numberOf already turns a missing or non-numeric value into 0, so only a number outside the
    // Int range, or NaN, gives null here.
    const double value = numberOf(dictionary, key);
    // The negated test also refuses NaN, as any comparison with it is false; bounds one past each
    // end keep every value whose truncation fits, so 2147483647.9 gives 2147483647 while
    // 2147483648.0 is refused.
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// A setting taken as text: a text as it is, a number in decimal (1 and 1.0 both give "1").
pf::sys::NullableText textOf(const NSDictionary& dictionary, const char* key)
{
    const PlistValue value = dictionary.valueForKey(key);
    if (value.isText())
        return value.asText();
    if (value.isInt())
        return std::to_string(value.asInt());
    if (value.isReal())
        return pf::sys::numberToText(value.asNumber());
    return std::nullopt;
}

// Reads the four channels from keys made of the prefix and the channel name, as startColorRed for
// "startColor"; a missing channel is 0.
ccColor4F colourOf(const NSDictionary& dictionary, const std::string& prefix)
{
    ccColor4F colour;
    colour.r = numberOf(dictionary, (prefix + "Red").c_str());
    colour.g = numberOf(dictionary, (prefix + "Green").c_str());
    colour.b = numberOf(dictionary, (prefix + "Blue").c_str());
    colour.a = numberOf(dictionary, (prefix + "Alpha").c_str());
    return colour;
}

// The capacity is bounded before the conversion, so no property list can ask for an
// unbounded pool.
std::int32_t capacityOf(const NSDictionary& dictionary)
{
    const double wanted = numberOf(dictionary, "maxParticles");
    // Whole numbers in 0..MAX_CAPACITY pass, and a fraction is truncated: 12.7 gives 12. Otherwise
    // 25000 gives 10000 and -5 gives 0, each traced; NaN fails both tests and gives 0.
    if (wanted >= 0 && wanted <= ASParticleSystem::MAX_CAPACITY)
        return static_cast<std::int32_t>(wanted);
    const std::int32_t bounded = wanted > ASParticleSystem::MAX_CAPACITY ? ASParticleSystem::MAX_CAPACITY : 0;
    pf::sys::trace("ASParticleSystem", __LINE__,
                   "maxParticles " + pf::sys::numberToText(wanted) + " bounded to " + std::to_string(bounded));
    return bounded;
}

bool additiveBlend(const NSDictionary& dictionary)
{
    const pf::sys::NullableText destination = textOf(dictionary, "blendFuncDestination");
    // The destination may be the Int 1, the real 1.0 or the text "1", since textOf writes numbers
    // in decimal; the source must be a number equal to 770, and the text "770" does not count.
    if (!destination || *destination != "1")
        return false;
    const PlistValue source = dictionary.valueForKey("blendFuncSource");
    return source.isNumber() && source.asNumber() == 770;
}

}  // namespace

std::shared_ptr<ASParticleSystem>
ASParticleSystem::particleWithDictionnary(const std::shared_ptr<NSDictionary>& dictionary,
                                          const std::string& assetsPath)
{
    // If initialisation throws, the exception leaves this function and the new emitter is released
    // with it.
    auto emitter = std::make_shared<ASParticleSystem>();
    emitter->initFromDictionnary(dictionary, assetsPath);
    return emitter;
}

std::shared_ptr<ASParticleSystem> ASParticleSystem::particleWithFile(const std::string& plistFile,
                                                                     const std::string& assetsPath)
{
    pf::sys::trace("ASParticleSystem", __LINE__,
                   "ASParticleSystem :: particleWithFile - " + plistFile + " - assets: " + assetsPath);
    auto emitter = std::make_shared<ASParticleSystem>();
    emitter->initWithFile(plistFile, assetsPath);
    return emitter;
}

ASParticleSystem& ASParticleSystem::initFromDictionnary(const std::shared_ptr<NSDictionary>& dictionary,
                                                        const std::string& path)
{
    // Stored before the null test, so the path stays set even when the call then throws.
    assetsPath = path;
    if (!dictionary)
        throw pf::Failure("Particles: file not found");
    return initWithDictionary(*dictionary);
}

ASParticleSystem& ASParticleSystem::initWithFile(const std::string& plistFile, const std::string& path)
{
    assetsPath = path;
    // Path and file name are joined with no separator, so the path needs its own trailing one:
    // "assets/" and "fire.plist" give "assets/fire.plist".
    const std::shared_ptr<NSDictionary> dictionary = NSDictionary::dictionaryWithContentsOfFile(path + plistFile);
    if (!dictionary)
        throw pf::Failure("Particles: file not found");
    return initWithDictionary(*dictionary);
}

ASParticleSystem& ASParticleSystem::initWithDictionary(const NSDictionary& dictionary)
{
    // Must come first: it empties the pool and sets emitterMode to gravity, which the settings
    // below then overwrite.
    initWithTotalParticles(capacityOf(dictionary));
    angle = numberOf(dictionary, "angle");
    angleVar = numberOf(dictionary, "angleVariance");
    duration = numberOf(dictionary, "duration");
    startColor = colourOf(dictionary, "startColor");
    startColorVar = colourOf(dictionary, "startColorVariance");
    endColor = colourOf(dictionary, "finishColor");
    endColorVar = colourOf(dictionary, "finishColorVariance");
    startSize = numberOf(dictionary, "startParticleSize");
    startSizeVar = numberOf(dictionary, "startParticleSizeVariance");
    endSize = numberOf(dictionary, "finishParticleSize");
    endSizeVar = numberOf(dictionary, "finishParticleSizeVariance");
    posVar = Point(0, 0);
    position = Point(numberOf(dictionary, "positionx"), numberOf(dictionary, "positiony"));
    posVar.x = numberOf(dictionary, "positionVariancex");
    posVar.y = numberOf(dictionary, "positionVariancey");
    startSpin = numberOf(dictionary, "rotationStart");
    startSpinVar = numberOf(dictionary, "rotationStartVariance");
    endSpin = numberOf(dictionary, "rotationEnd");
    endSpinVar = numberOf(dictionary, "rotationEndVariance");
    // An emitter type without an Int value is no valid mode either.
    emitterMode = intOf(dictionary, "emitterType").value_or(-1);
    // Zeroes both sub-records, so after a reconfiguration the other mode keeps no values from the
    // earlier list.
    mode = ASParticleMode{};
    readMode(dictionary);
    life = numberOf(dictionary, "particleLifespan");
    lifeVar = numberOf(dictionary, "particleLifespanVariance");
    // One lifespan's worth per second: 500 particles living 2 s give 250 per second, filling the
    // pool in about one lifespan. A life of 0 gives infinity, so update emits until the pool is
    // full each step; with a capacity of 0 as well it gives NaN, so update never emits.
    emissionRate = totalParticles / life;
    addBlendMode = additiveBlend(dictionary);
    readTexture(dictionary);
    // "textureImageData" is not read: embedded textures are not supported.
    for (std::shared_ptr<std::vector<double>>* records : {&drawList_, &spareList_}) {
        if (records->use_count() > 1)  // still shown until the next drawing
            *records = std::make_shared<std::vector<double>>();
        (*records)->clear();
        (*records)->reserve(static_cast<std::size_t>(totalParticles) * 9);
    }
    // Only a fully configured emitter listens to the frame.
    startSystem();
    return *this;
}

void ASParticleSystem::readMode(const NSDictionary& dictionary)
{
    if (emitterMode == kCCParticleModeRadius) {
        const double maxRadius = numberOf(dictionary, "maxRadius");
        const double maxRadiusVariance = numberOf(dictionary, "maxRadiusVariance");
        const double minRadius = numberOf(dictionary, "minRadius");
        // The list's maximum radius is where a particle starts and its minimum is where it ends,
        // the end with no variance; a minRadius of exactly 2 makes initParticle keep the start
        // radius.
        mode.B.startRadius = maxRadius;
        mode.B.startRadiusVar = maxRadiusVariance;
        mode.B.endRadius = minRadius;
        mode.B.endRadiusVar = 0;
        mode.B.rotatePerSecond = numberOf(dictionary, "rotatePerSecond");
        mode.B.rotatePerSecondVar = numberOf(dictionary, "rotatePerSecondVariance");
    } else if (emitterMode == kCCParticleModeGravity) {
        mode.A.gravity.x = numberOf(dictionary, "gravityx");
        // Negated: a gravityy of 100 is stored as -100 along the emitter's y axis.
        mode.A.gravity.y = -numberOf(dictionary, "gravityy");
        mode.A.speed = numberOf(dictionary, "speed");
        mode.A.speedVar = numberOf(dictionary, "speedVariance");
        mode.A.radialAccel = numberOf(dictionary, "radialAcceleration");
        mode.A.radialAccelVar = numberOf(dictionary, "radialAccelVariance");
        mode.A.tangentialAccel = numberOf(dictionary, "tangentialAcceleration");
        mode.A.tangentialAccelVar = numberOf(dictionary, "tangentialAccelVariance");
    } else {
        // Also reached for -1, the value given to an emitter type without an Int value.
        throw pf::Failure("Invalid emitterType in config file");
    }
}

void ASParticleSystem::readTexture(const NSDictionary& dictionary)
{
    const pf::sys::NullableText name = textOf(dictionary, "textureFileName");
    if (!name)
        throw pf::Failure("Particles: texture missing");
    // The name comes from a data file: it may only name a file of the particle folder.
    if (name->find('/') != std::string::npos || name->find('\\') != std::string::npos ||
        name->find("..") != std::string::npos)
        throw pf::Failure("Particles: texture name refused (" + *name + ")");
    particleBMD_ = ParticleTextures::get(NME::getAssetPath(assetsPath + *name));
    const double width = particleBMD_->width();
    const double height = particleBMD_->height();
    // Replaces any earlier tilesheet; the one tile spans the whole bitmap with its centre point at
    // the bitmap's middle, and each tile record scales it by size over width.
    tilesheet_.emplace(particleBMD_);
    tilesheet_->addTileRect(pf::display::Rectangle(0, 0, width, height), Point(width * 0.5, height * 0.5));
}

ASParticleSystem& ASParticleSystem::initWithTotalParticles(std::int32_t numberOfParticles)
{
    totalParticles = numberOfParticles;
    particles_.clear();
    first_ = 0;
    recordsCurrent_ = false;
    // Twice the capacity, so dead places can pile up at the front before addParticle compacts; a
    // negative count is taken as 0 before conversion, so it cannot wrap to a huge size.
    particles_.reserve(2 * static_cast<std::size_t>(numberOfParticles > 0 ? numberOfParticles : 0));
    active_ = true;
    positionType_ = kCCPositionTypeFree;
    emitterMode = kCCParticleModeGravity;
    autoRemoveOnFinish = false;
    return *this;
}

void ASParticleSystem::startSystem()
{
    // A second configuration of the same emitter keeps its one listener.
    if (listener_)
        return;
    // The callback holds a bare this, so the listener has to be removed, as destroy() does, before
    // the emitter goes away.
    listener_ =
        addEventListener(pf::display::Event::ENTER_FRAME, [this](pf::display::Event& event) { updateSystem(event); });
}

void ASParticleSystem::requireMode(std::int32_t wanted) const
{
    if (emitterMode == wanted)
        return;
    throw pf::Failure(wanted == kCCParticleModeRadius ? "Particle Mode should be Radius"
                                                      : "Particle Mode should be Gravity");
}

// Each accessor below checks the mode first, so a gravity setting cannot be read or written on a
// radius emitter, and the reverse; setters answer the stored value.
double ASParticleSystem::get_rotatePerSecondVar() const
{
    requireMode(kCCParticleModeRadius);
    return mode.B.rotatePerSecondVar;
}

double ASParticleSystem::set_rotatePerSecondVar(double value)
{
    requireMode(kCCParticleModeRadius);
    return mode.B.rotatePerSecondVar = value;
}

double ASParticleSystem::get_rotatePerSecond() const
{
    requireMode(kCCParticleModeRadius);
    return mode.B.rotatePerSecond;
}

double ASParticleSystem::set_rotatePerSecond(double value)
{
    requireMode(kCCParticleModeRadius);
    return mode.B.rotatePerSecond = value;
}

double ASParticleSystem::get_endRadiusVar() const
{
    requireMode(kCCParticleModeRadius);
    return mode.B.endRadiusVar;
}

double ASParticleSystem::set_endRadiusVar(double value)
{
    requireMode(kCCParticleModeRadius);
    return mode.B.endRadiusVar = value;
}

double ASParticleSystem::get_endRadius() const
{
    requireMode(kCCParticleModeRadius);
    return mode.B.endRadius;
}

double ASParticleSystem::set_endRadius(double value)
{
    requireMode(kCCParticleModeRadius);
    return mode.B.endRadius = value;
}

double ASParticleSystem::get_startRadiusVar() const
{
    requireMode(kCCParticleModeRadius);
    return mode.B.startRadiusVar;
}

double ASParticleSystem::set_startRadiusVar(double value)
{
    requireMode(kCCParticleModeRadius);
    return mode.B.startRadiusVar = value;
}

double ASParticleSystem::get_startRadius() const
{
    requireMode(kCCParticleModeRadius);
    return mode.B.startRadius;
}

double ASParticleSystem::set_startRadius(double value)
{
    requireMode(kCCParticleModeRadius);
    return mode.B.startRadius = value;
}

double ASParticleSystem::get_speedVar() const
{
    requireMode(kCCParticleModeGravity);
    return mode.A.speedVar;
}

double ASParticleSystem::set_speedVar(double value)
{
    requireMode(kCCParticleModeGravity);
    return mode.A.speedVar = value;
}

double ASParticleSystem::get_speed() const
{
    requireMode(kCCParticleModeGravity);
    return mode.A.speed;
}

double ASParticleSystem::set_speed(double value)
{
    requireMode(kCCParticleModeGravity);
    return mode.A.speed = value;
}

double ASParticleSystem::get_radialAccelVar() const
{
    requireMode(kCCParticleModeGravity);
    return mode.A.radialAccelVar;
}

double ASParticleSystem::set_radialAccelVar(double value)
{
    requireMode(kCCParticleModeGravity);
    return mode.A.radialAccelVar = value;
}

double ASParticleSystem::get_radialAccel() const
{
    requireMode(kCCParticleModeGravity);
    return mode.A.radialAccel;
}

double ASParticleSystem::set_radialAccel(double value)
{
    requireMode(kCCParticleModeGravity);
    return mode.A.radialAccel = value;
}

double ASParticleSystem::get_tangentialAccelVar() const
{
    requireMode(kCCParticleModeGravity);
    return mode.A.tangentialAccelVar;
}

double ASParticleSystem::set_tangentialAccelVar(double value)
{
    requireMode(kCCParticleModeGravity);
    return mode.A.tangentialAccelVar = value;
}

double ASParticleSystem::get_tangentialAccel() const
{
    requireMode(kCCParticleModeGravity);
    return mode.A.tangentialAccel;
}

double ASParticleSystem::set_tangentialAccel(double value)
{
    requireMode(kCCParticleModeGravity);
    return mode.A.tangentialAccel = value;
}

Point ASParticleSystem::get_gravity() const
{
    requireMode(kCCParticleModeGravity);
    return mode.A.gravity;
}

Point ASParticleSystem::set_gravity(const Point& value)
{
    // Stored as given: unlike readMode, this setter does not negate y.
    requireMode(kCCParticleModeGravity);
    return mode.A.gravity = value;
}

bool ASParticleSystem::set_blendAdditive(bool value)
{
    // Only true changes blendFunc; false keeps whatever was there. addBlendMode, which tileFlags
    // reads, is not touched.
    if (value)
        blendFunc = BlendFunc{GL::SRC_ALPHA, GL::ONE};
    return value;
}

std::shared_ptr<pf::display::BitmapData> ASParticleSystem::set_texture(std::shared_ptr<pf::display::BitmapData> value)
{
    // texture_ is not the bitmap drawn: draw uses particleBMD_ from readTexture. A non-null
    // texture sets normal alpha blending, replacing an additive blendFunc; null leaves blendFunc
    // as it was.
    texture_ = std::move(value);
    if (texture_)
        blendFunc = BlendFunc{GL::SRC_ALPHA, GL::ONE_MINUS_SRC_ALPHA};
    return texture_;
}
