/*
 * Installs the particle emitter factory on AppState, then starts the application with the game's
 * screens and returns its exit code.
 */
#include <memory>
#include <string_view>

#include "ParticleEngine/ASParticleSystem.h"
#include "ParticleEngine/NSDictionary.h"
#include "app/AppState.h"
#include "app/ApplicationMain.h"
#include "screens/GameScreens.h"

namespace {

std::shared_ptr<pf::display::Sprite> makeEmitter(std::string_view propertyList)
{
    // Reads the property list at the given path and builds a particle system from it, with
    // "assets/particles/" as the asset folder.
    return ASParticleSystem::particleWithDictionnary(NSDictionary::dictionaryWithContentsFromFile(propertyList),
                                                     "assets/particles/");
}

}  // namespace

int main()
{
    // Set before the application starts, so that any screen making an emitter finds the factory.
    AppState::emitterMaker = makeEmitter;
    return ApplicationMain::entry(gameScreens());
}
