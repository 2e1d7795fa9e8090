/*
 * Drives the whole game in tests, frame by frame, in a headless or windowed stage. SetUp resets
 * every global service and then installs the seams: seeded random, the particle emitter maker, the
 * screen table, and the sound and diagnostic recorders. startGame or startAt then opens a stage
 * whose load callback runs App::main. Tests step frames, inject keys and pad buttons, and inspect
 * screen history, saved games and captures. shutDown releases the pad, app and stage, then resets
 * the services so the next test starts from the same globals. restart chains shutDown, a fake
 * clock and fresh seams.
 */
#include "tests/support/GameHarness.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "ParticleEngine/ASParticleSystem.h"
#include "ParticleEngine/NSDictionary.h"
#include "ParticleEngine/ParticleSystem.h"
#include "ParticleEngine/ParticleTextures.h"
#include "app/ApplicationMain.h"
#include "app/AssetManager.h"
#include "app/Assets.h"
#include "app/Save.h"
#include "app/SharedObject.h"
#include "app/Sound.h"
#include "app/TextBox.h"
#include "game/AppStateGame.h"
#include "level/Chapter.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Lib.h"
#include "platform/sys/Random.h"
#include "platform/sys/Trace.h"
#include "platform/text/PxTextField.h"
#include "screens/AppStateInit.h"
#include "screens/AppStateTitle.h"
#include "screens/GameScreens.h"

namespace {

// Builds a particle system from a property-list file, with textures resolved under
// assets/particles/. installSeams installs it as AppState::emitterMaker.
std::shared_ptr<pf::display::Sprite> makeEmitter(std::string_view propertyList)
{
    return ASParticleSystem::particleWithDictionnary(NSDictionary::dictionaryWithContentsFromFile(propertyList),
                                                     "assets/particles/");
}

// The first screen of startAt: loads what the loading screen loads, then hands over to the screen
// under test. What the loading throws is kept for the test, since a screen's init failure is
// otherwise dropped.
class BootScreen : public AppState
{
public:
    // These are static because BootScreen::create is handed to App::main as a plain function with
    // nothing to capture. startAt sets them and resetAllServices clears them.
    static inline ScreenClass target = nullptr;
    static inline std::exception_ptr failure;

    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app) { return make<BootScreen>(app); }

    // After this init, startAt calls enterNextState and sets the history to the target alone.
    void init() override
    {
        try {
            GameHarness::loadPacks(*this);
            app.setState(target);
        } catch (...) {
            failure = std::current_exception();
        }
    }
};

// Each frame steps 1/62 s, so advance(1.0) runs 62 frames.
constexpr double FRAME = 1.0 / 62.0;

}  // namespace

// Puts back every global the game keeps between tests, including BootScreen's statics and the game
// screen's level flags, with levelIdx at 0.
void GameHarness::resetAllServices()
{
    AppFixture::resetServices();
    Assets::resetState();
    Chapter::resetState();
    ParticleSystem::resetState();
    ParticleTextures::resetState();
    pf::sys::Random::restore();
    pf::sys::setTraceSink(nullptr);
    BootScreen::target = nullptr;
    BootScreen::failure = nullptr;
    AppStateTitle::resetState();
    AppStateGame::playRainbow = false;
    AppStateGame::replay = false;
    AppStateGame::levelIdx = 0;
}

// Loads the misc sprite pack, then runs each loading step in order, then reads the key settings.
// HD is only ever switched off here: App::HD true with settings.hd false becomes false, and a
// false App::HD stays false.
void GameHarness::loadPacks(AppState& screen)
{
    AssetManager::load("assets/sprites_misc.sfk");
    for (const auto& step : AppStateInit::loadingSteps())
        step();
    const SaveSettings& settings = Save::slot().settings;
    screen.updateKeys();
    if (App::HD && !settings.hd)
        App::HD = false;
    App::loaded = true;
}

void GameHarness::installSeams()
{
    // Seed 1 makes random draws the same on every run.
    pf::sys::Random::seed(1);
    AppState::emitterMaker = makeEmitter;
    Screens::use(gameScreens());
    sounds = std::make_unique<SoundRecorder>();
    diagnostics = std::make_unique<DiagnosticSink>();
}

void GameHarness::SetUp()
{
    AppFixture::SetUp();
    resetAllServices();
    installSeams();
}

// sounds and diagnostics are dropped after the app and stage, so traces emitted while those are
// destroyed still reach the sink.
void GameHarness::shutDown()
{
    pad_.reset();
    app.reset();
    pf::display::Lib::reset();
    sounds.reset();
    diagnostics.reset();
    resetAllServices();
}

void GameHarness::restart()
{
    shutDown();
    // The clock goes back to fake time at 1000 s before the seams are reinstalled.
    pf::sys::Clock::useFake(1000.0);
    installSeams();
}

void GameHarness::TearDown()
{
    shutDown();
    AppFixture::TearDown();
}

// Symlinks each entry of the built run/assets folder into the run folder's assets instead of
// copying it. Entries already present are skipped, so a second call changes nothing. An extra
// link, assets/assets pointing to ".", lets a path with assets/ twice resolve to the same files.
void GameHarness::linkBuiltRunFolder()
{
    namespace fs = std::filesystem;
    const fs::path built = fs::path(OM_BINARY_DIR) / "run" / "assets";
    ASSERT_TRUE(fs::is_directory(built)) << built << " is missing: build the run_folder target";
    const fs::path assets = fs::path(run) / "assets";
    fs::create_directories(assets);
    for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
        const fs::path name = entry.path().filename();
        // symlink_status counts a dangling link as present, where exists would not, so
        // create_symlink does not fail on it.
        if (name == "assets" || fs::exists(fs::symlink_status(assets / name)))
            continue;
        if (entry.is_directory())
            fs::create_directory_symlink(entry.path(), assets / name);
        else
            fs::create_symlink(entry.path(), assets / name);
    }
    if (!fs::exists(fs::symlink_status(assets / "assets")))
        fs::create_directory_symlink(".", assets / "assets");
}

void GameHarness::openStage(const Options& options, const std::function<void()>& onLoaded)
{
    if (!std::filesystem::exists(run + "/assets"))
        linkBuiltRunFolder();
    using pf::display::Lib;
    Lib::setPackage(std::string(ApplicationMain::COMPANY), std::string(ApplicationMain::FILE),
                    std::string(ApplicationMain::PACKAGE), std::string(ApplicationMain::VERSION));
    // A window gets a stepped stage with hardware rendering; otherwise the stage is headless. Both
    // receive onLoaded.
    if (options.window)
        Lib::createStepped(onLoaded, options.width, options.height, ApplicationMain::FRAME_RATE,
                           ApplicationMain::BACKGROUND, Lib::HARDWARE, std::string(ApplicationMain::TITLE));
    else
        Lib::createHeadless(onLoaded, options.width, options.height, ApplicationMain::FRAME_RATE,
                            ApplicationMain::BACKGROUND, std::string(ApplicationMain::TITLE));
}

void GameHarness::afterStart(const Options& options)
{
    stage().setDrawing(options.draw);
    pad_ = std::make_unique<pf::display::VirtualPad>();
    // padOpen_ stays false until the first frame after start.
    padOpen_ = false;
    if (App::instance != nullptr)
        App::instance->initDone = false;  // whatever the build's error logging, reports leave the frame
}

void GameHarness::startGame(Options options)
{
    const ScreenClass first = Screens::get().init;
    // `first` is captured by value when the stage opens.
    openStage(options, [first] { App::main(first); });
    afterStart(options);
}

void GameHarness::startAt(ScreenClass first, Options options)
{
    BootScreen::target = first;
    openStage(options, [] { App::main(BootScreen::create); });
    afterStart(options);
    // std::exchange clears the stored failure before rethrowing, so a later startAt does not throw
    // it again.
    if (BootScreen::failure)
        std::rethrow_exception(std::exchange(BootScreen::failure, nullptr));
    ASSERT_NE(App::instance, nullptr);
    App::instance->enterNextState();
    App::instance->history = {first};
}

void GameHarness::frame()
{
    // Once the stage is gone or closed, frames do nothing, so callers check ended() to avoid
    // looping forever.
    if (ended())
        return;
    step(FRAME);
    padOpen_ = true;
}

void GameHarness::advance(double seconds)
{
    // Subtracting 1e-9 keeps float error from adding a frame: 1.0 s gives 62 frames, not 63, and
    // 0.01 s gives 1.
    const int frames = static_cast<int>(std::ceil(seconds / FRAME - 1e-9));
    for (int i = 0; i < frames; ++i)
        frame();
}

std::string GameHarness::shownScreenName() const
{
    // typeid on the dereferenced screen names its dynamic type, in the compiler's own spelling.
    return App::instance != nullptr && App::instance->state ? typeid(*App::instance->state).name() : "no screen";
}

// Checks `done` before each frame, so a condition already true costs no frame. If the program ends
// or limitSeconds pass on the clock, it records a non-fatal failure with the screen and
// diagnostics and returns false.
bool GameHarness::runUntil(const std::function<bool()>& done, double limitSeconds, const std::string& what)
{
    const double start = pf::sys::Clock::now();
    while (!done()) {
        const std::string screenName = shownScreenName();
        if (ended()) {
            ADD_FAILURE() << "runUntil: the program ended before " << what << " (last screen " << screenName << ")\n"
                          << diagnostics->text();
            return false;
        }
        if (pf::sys::Clock::now() - start >= limitSeconds) {
            ADD_FAILURE() << "runUntil: " << what << " did not happen within " << limitSeconds << " s (screen "
                          << screenName << ")\n"
                          << diagnostics->text();
            return false;
        }
        frame();
    }
    return true;
}

void GameHarness::press(std::int32_t keyCode)
{
    // Both the press and the release are injected before a single frame runs.
    stage().injectKey(keyCode, true);
    stage().injectKey(keyCode, false);
    frame();
}

void GameHarness::button(std::int32_t id)
{
    // If no frame has run since start, one is stepped first.
    if (!padOpen_)
        frame();
    // A pad is read by its state at each frame: a press and a release need a frame each.
    pad_->setButton(id, true);
    frame();
    pad_->setButton(id, false);
    frame();
}

std::vector<ScreenClass> GameHarness::history() const
{
    return App::instance == nullptr ? std::vector<ScreenClass>{} : App::instance->history;
}

bool GameHarness::switchedTo(ScreenClass screenClass) const
{
    for (ScreenClass entered : history())
        if (entered == screenClass)
            return true;
    return false;
}

bool GameHarness::ended() const
{
    return pf::display::Lib::stage() == nullptr || stage().isClosed();
}

std::string GameHarness::saveFile() const
{
    return SharedObject::getFilePath(Save::name);
}

// Reads the saved file without disturbing the slot in memory. It parks Save::curSlot, loads from
// disk into it, swaps the parked slot back and returns what was loaded. With no file it returns
// nullopt.
std::optional<SaveSlot> GameHarness::savedGame() const
{
    if (!std::filesystem::exists(saveFile()))
        return std::nullopt;
    std::optional<SaveSlot> current = std::move(Save::curSlot);
    Save::curSlot.reset();
    Save::load();
    std::optional<SaveSlot> read = std::exchange(Save::curSlot, std::move(current));
    return read;
}

// Starts from a reset save, applies `change`, writes it out, then clears the in-memory save state.
void GameHarness::writeSavedGame(const std::function<void(SaveSlot&)>& change)
{
    Save::reset();
    change(Save::slot());
    Save::saveSettings();
    Save::resetState();
}

std::string GameHarness::shownText(const TextBox& box)
{
    // Returns an empty string when the box has no text field.
    return box.txt ? box.txt->text() : "";
}

void GameHarness::scriptRandom(std::vector<std::uint32_t> raw32, std::vector<double> uniforms)
{
    pf::sys::Random::script(std::move(raw32), std::move(uniforms));
}

void GameHarness::expectGolden(const std::string& folder, const std::string& name, golden::Tolerance tolerance)
{
    // The stage capture is halved before it is compared with the golden image.
    golden::expectGolden(*golden::halved(*stage().capture()), folder, name, tolerance);
}
