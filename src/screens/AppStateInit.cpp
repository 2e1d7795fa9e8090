/*
 * Runs the loading screen as a frame-by-frame state machine driven by `update`. `init` prepares
 * the loading line and the step list. `FirstFrame` lets one frame pass. `Init` adds the version,
 * the title, the misc pack, the background and the curtain. `SecondFrame` fades the curtain and
 * then moves to `Next`. In `Next`, `runNext` runs one loading step per frame, then spells the rest
 * of the word, then binds the keys and moves to `End`. `End` fades the texts, and `LaunchGame`
 * picks the next screen. Escape only sets `abort`, which `runNext` turns into `Abort`: a fade,
 * then the application quits.
 */
#include "screens/AppStateInit.h"

#include <algorithm>

#include "ParticleEngine/ParticleSystem.h"
#include "app/AssetManager.h"
#include "app/Curtain.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/Screens.h"
#include "app/Sound.h"
#include "app/TextBox.h"
#include "app/TweenProxy.h"
#include "level/Chapter.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/sys/ByteArray.h"
#include "platform/sys/Clock.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Resources.h"
#include "platform/sys/Trace.h"
#include "platform/tween/Actuate.h"

namespace {

constexpr const char* SOURCE = "AppStateInit";
// Loaded directly in the `Init` state, before the background, not as one of the loading steps.
constexpr const char* MISC_PACK = "assets/sprites_misc.sfk";

// The text of a loaded asset, read as UTF-8.
std::string assetText(const std::string& path)
{
    // The bytes are copied as they are, with no decoding or check.
    const auto bytes = AssetManager::get(path)->content();
    return std::string(bytes.begin(), bytes.end());
}

std::string versionText()
{
    // A missing version resource throws. A resource of "1.2" gives "v1.2".
    const pf::sys::NullableText version = pf::sys::Resources::getString("version");
    if (!version)
        throw pf::Failure("Missing resource version");
    return "v" + *version;
}

}  // namespace

std::shared_ptr<AppState> AppStateInit::create(App& app)
{
    return make<AppStateInit>(app);
}

// Five pack loads, three catalogues, the particle presets and the sound make ten steps. The
// catalogue and particle steps read through `AssetManager::get`, so they come after every pack
// load.
std::vector<std::function<void()>> AppStateInit::loadingSteps()
{
    std::vector<std::function<void()>> steps;
    for (const char* pack : {"assets/ui.sfk", "assets/sprites_sd.sfk", "assets/sprites_hd.sfk", "assets/chapters.sfk",
                             "assets/particles.sfk"})
        steps.emplace_back([pack] { AssetManager::load(pack); });
    for (const char* catalogue : {"rainbow", "shadow", "chapters"}) {
        steps.emplace_back([catalogue] {
            Chapter::setChapters(catalogue, assetText(std::string("media/levels/") + catalogue + ".chap"));
        });
    }
    steps.emplace_back([] {
        pf::sys::trace(SOURCE, __LINE__, "before");
        ParticleSystem::load(assetText("media/particles/plist/system.part"));
        pf::sys::trace(SOURCE, __LINE__, "after");
    });
    steps.emplace_back([] {
        pf::sys::trace(SOURCE, __LINE__, "before");
        // Volumes and mute come from the save slot's settings.
        const SaveSettings& settings = Save::slot().settings;
        Sound::init(settings.vol_music, settings.vol_sound, settings.mute);
        pf::sys::trace(SOURCE, __LINE__, "after");
    });
    return steps;
}

void AppStateInit::init()
{
    // `DoNothing` holds `update` until setup ends with `FirstFrame`.
    state = States::DoNothing;
    nextFuncidx = 0;
    nextFunc = loadingSteps();
    pf::sys::trace(SOURCE, __LINE__, "in");
    addLoadingLine();
    word = "Ombrelune";
    state = States::FirstFrame;
}

// Both start unseen (a hidden version, a blank title), so the first frame goes out
// without their fonts and they come with the next.
void AppStateInit::addVersionAndTitle()
{
    version = std::make_shared<TextBox>("assets/fonts/ubuntip_lowres.fnt", "assets/fonts/ubuntip_lowres_0.png");
    version->write(versionText(), app.stageHeight - VERSION_MARGIN);
    // Hidden until the curtain has faded; the fade's end sets alpha 1.
    version->setAlpha(0.0);
    version->update();
    addChild(version);

    loading = std::make_shared<TextBox>("assets/fonts/ubuntu_big.fnt", "assets/fonts/ubuntu_big_0.png");
    loading->write(std::string(" "));
    addChild(loading);
}

void AppStateInit::addLoadingLine()
{
    mloading = std::make_shared<TextBox>("assets/fonts/ubuntip.fnt", "assets/fonts/ubuntip_0.png");
    pf::sys::trace(SOURCE, __LINE__, "in2");
    const pf::sys::NullableText text = Language::get("loading");
    // `centerY` is cut to a whole number before the offset: 300.5 gives 300 + 40 = 340.
    mloading->write(text, static_cast<double>(static_cast<std::int32_t>(app.centerY)) + LOADING_BELOW_CENTRE);
    addChild(mloading);
}

void AppStateInit::showNext()
{
    // The index rises before writing, so the first call shows one letter. The count is clamped at
    // 0 and at the word's length.
    ++letterIdx;
    const auto shown = static_cast<std::size_t>(std::max<std::int32_t>(letterIdx, 0));
    loading->write(word.substr(0, std::min(shown, word.size())));
}

void AppStateInit::update()
{
    switch (state) {
    case States::FirstFrame: state = States::Init; break;
    case States::Init:
        state = States::DoNothing;
        addVersionAndTitle();
        AssetManager::load(MISC_PACK);
        loadBackground();
        hide = Curtain::make(app.stageWidth, app.stageHeight);
        addChild(hide);
        // The line is rebuilt after the curtain is added, so it sits above the curtain while the
        // version and title stay beneath it.
        removeChild(mloading);
        addLoadingLine();
        pf::sys::trace(SOURCE, __LINE__, Language::get("loading").value_or("null"));
        state = States::SecondFrame;
        break;
    case States::SecondFrame:
        state = States::DoNothing;
        // The version appears only after the 0.2 s delay and the 1 s fade, and only then does
        // loading begin.
        Curtain::fade(hide, 0.0, 1.0, pf::tween::Quad::easeOut).delay(0.2).onComplete([this] {
            version->setAlpha(1.0);
            version->update();
            state = States::Next;
        });
        break;
    case States::Next: runNext(); break;
    case States::End: {
        // The flag is set before the fade, as soon as every step has run.
        App::loaded = true;
        state = States::DoNothing;
        const TweenProxy proxy(*this, TweenProxy::alphaInto({mloading, loading}), 1.0);
        proxy.tween(1.2, {{"alpha", 0.0}}).ease(pf::tween::Quad::easeOut).delay(0.5).onComplete(proxy.removing([this] {
            state = States::LaunchGame;
        }));
        break;
    }
    case States::LaunchGame:
        pf::sys::trace(SOURCE, __LINE__, "LaunchGame");
        state = States::DoNothing;
        // With no stored language the player chooses one first; otherwise the title follows.
        app.setState(Save::slot().settings.lang ? Screens::get().title : Screens::get().chooseLanguage);
        break;
    case States::Abort:
        state = States::DoNothing;
        Curtain::fade(hide, 0.0, 0.4, pf::tween::Quad::easeOut).onComplete([this] {
            dispose();
            app.quit();
        });
        break;
    case States::DoNothing: break;
    }
}

// One loading step, or one more letter, per frame; the pause after it holds the frame.
void AppStateInit::runNext()
{
    // `abort` is checked before each step, so Escape stops loading at the next frame of `Next`.
    if (abort) {
        state = States::Abort;
    } else if (nextFuncidx < static_cast<std::int32_t>(nextFunc.size())) {
        showNext();
        const std::function<void()> step = nextFunc[static_cast<std::size_t>(nextFuncidx)];
        // The index advances before the step runs.
        ++nextFuncidx;
        step();
        // The sleep blocks the frame itself, which is what makes the screen move in jerks.
        pf::sys::Clock::sleep(STEP_SLEEP);
    } else if (letterIdx < static_cast<std::int32_t>(word.size())) {
        showNext();
        pf::sys::Clock::sleep(LETTER_SLEEP);
    } else {
        updateKeys();
        // HD can only be turned off here, when the settings do not ask for it; it is never turned
        // on.
        if (App::HD && !Save::slot().settings.hd)
            App::HD = false;
        state = States::End;
    }
}

void AppStateInit::onKeyDown(pf::display::KeyboardEvent& event)
{
    // Only raises the flag; `runNext` acts on it.
    if (event.keyCode == Key::ESCAPE)
        abort = true;
}
