/*
 * Reads an emitter file's bytes as property-list XML and builds a particle system from it, with
 * textures under TEXTURE_FOLDER. That system stays as this sprite's managed child until off()
 * removes and destroys it.
 */
#include "ParticleEngine/Flame.h"

#include "ParticleEngine/ASParticleSystem.h"
#include "ParticleEngine/NSDictionary.h"
#include "app/AssetManager.h"

Flame::~Flame() = default;

std::shared_ptr<ASParticleSystem> Flame::getParticlesystem(const std::string& file)
{
    const auto content = AssetManager::get(file)->content();
    const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
    return ASParticleSystem::particleWithDictionnary(NSDictionary::dictionaryWithContentsFromFile(text),
                                                     TEXTURE_FOLDER);
}

void Flame::off()
{
    if (!currentFlame_)
        return;
    removeChild(currentFlame_);
    currentFlame_->destroy();
    // The pointer is reset last, so a second off() returns at the null check.
    currentFlame_.reset();
}

void Flame::on(const std::string& file)
{
    currentFlame_ = getParticlesystem(PLIST_FOLDER + file);
    addChild(currentFlame_);
}
