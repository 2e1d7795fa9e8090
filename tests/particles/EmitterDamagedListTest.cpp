#include "ParticleFixture.h"

#include "platform/sys/Failure.h"

// Property lists damaged on disk, kept from the fuzzer: each must give a failure with a text
// (the caller's policy handles it), never another exception or a crash.
namespace {

std::string fuzzInput(const std::string& name)
{
    return pf::sys::Files::readText(std::string(OM_SOURCE_DIR) + "/tests/particles/fuzz-inputs/" + name);
}

}  // namespace

using EmitterDamagedList = ParticleFolder;

TEST_F(EmitterDamagedList, TextureNameTooLongForTheSystemFails)
{
    const std::string damaged = fuzzInput("long-texture-name.plist");
    ASSERT_FALSE(damaged.empty());
    const std::string plain = plist({{"textureFileName", text(std::string(300, 'x') + ".png")}});
    for (const std::string& list : {damaged, plain}) {
        try {
            ASParticleSystem::particleWithDictionnary(NSDictionary::dictionaryWithContentsFromFile(list),
                                                      "assets/particles/");
            ADD_FAILURE() << "no failure";
        } catch (const pf::Failure& failure) {
            EXPECT_NE(failure.text().find("Files: cannot read"), std::string::npos) << failure.text();
        } catch (const std::exception& other) {
            ADD_FAILURE() << "another exception: " << other.what();
        }
    }
}
