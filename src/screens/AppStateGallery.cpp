/*
 * Shows the saved mask gallery one mask at a time, each with its flame, name and description, and
 * slides between masks on previous and next. `init` decodes the saved mask codes into `masks`;
 * when none decode it hands over to the title and leaves `state` unset, so `update` and every
 * input handler stay idle. Otherwise `update` runs a state machine. `Init` draws the first mask
 * and fades the curtain away. `ShowNext` and `ShowPrevious` step `index` and call `move`. `End`
 * fades the curtain back in and leaves for the start screen. The input handlers only set `state`
 * and raise `keypressed`, and the end of each slide lowers it again, so one move runs at a time.
 */
#include "screens/AppStateGallery.h"

#include <algorithm>
#include <string_view>

#include "ParticleEngine/Flame.h"
#include "ParticleEngine/ParticleSystem.h"
#include "app/AssetManager.h"
#include "app/Com.h"
#include "app/Curtain.h"
#include "app/Joystick.h"
#include "app/Key.h"
#include "app/Language.h"
#include "app/Save.h"
#include "app/Screens.h"
#include "app/Sound.h"
#include "app/TextBox.h"
#include "app/TweenProxy.h"
#include "game/MaskAtlas.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/sys/Failure.h"
#include "platform/sys/Numbers.h"
#include "platform/sys/Trace.h"
#include "platform/tiles/SparrowTilesheet.h"
#include "platform/tiles/TileGroup.h"
#include "platform/tiles/TileLayer.h"
#include "platform/tiles/TileSprite.h"
#include "screens/MaskLayer.h"
#include "screens/RowIndex.h"

namespace {

// Decimal digits and nothing else: no blank, sign, "0x" or exponent.
bool wholeDecimal(std::string_view text)
{
    // Digits alone are not enough: the text must also be one that `parseInt` returns a value for.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
           pf::sys::parseInt(text).has_value();
}

}  // namespace

std::vector<CellType> decodeGallery(const std::vector<std::string>& codes)
{
    std::vector<CellType> masks;
    for (const std::string& code : codes) {
        // A code starts with the kind's number written as the game writes it; anything else
        // is not a mask.
        const std::size_t colon = code.find(':');
        // With no colon, `npos` makes this the whole code. So "12:3" checks "12", "7" checks "7",
        // and ":5" checks "", which is skipped.
        if (!wholeDecimal(std::string_view(code).substr(0, colon))) {
            pf::sys::trace("AppStateGallery", __LINE__, "Mask code \"" + code + "\" skipped: no kind number");
            continue;
        }
        // `maskFromString` can throw `pf::Failure`. The catch below skips only this code, and the
        // loop goes on with the rest.
        try {
            const CellType type = Com::maskFromString(code);
            // For a code such as "5:2", the teleport number is the text after the first colon,
            // here "2".
            if (type.kind() == CellType::Kind::TELEPORT && !wholeDecimal(std::string_view(code).substr(colon + 1))) {
                pf::sys::trace("AppStateGallery", __LINE__, "Mask code \"" + code + "\" skipped: no teleport number");
                continue;
            }
            // A colour is named by its code: without a name there is no colour.
            if (type.kind() == CellType::Kind::COLOR && type.colorName().empty()) {
                pf::sys::trace("AppStateGallery", __LINE__, "Mask code \"" + code + "\" skipped: no colour name");
                continue;
            }
            masks.push_back(type);
        } catch (const pf::Failure& failure) {
            pf::sys::trace("AppStateGallery", __LINE__, "Mask code \"" + code + "\" skipped: " + failure.text());
        }
    }
    return masks;
}

std::string galleryTileIcon(const CellType& type)
{
    // Colour masks always get the "happy" icon. Every other kind takes its icon from
    // `Com::getTypeIcon`.
    return type.kind() == CellType::Kind::COLOR ? "happy" : Com::getTypeIcon(type);
}

// Lowers ASCII A–Z only and leaves every other byte as it is, whatever the locale.
std::string galleryPresetKey(const CellType& type)
{
    std::string key(type.name());
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

std::optional<GalleryFlame> galleryFlame(const CellType& type, bool hd,
                                         const std::optional<ParticleSystemEntry>& preset)
{
    // The offset comes only from a preset that sets `y`; otherwise it is 0.
    const double y = preset && preset->y ? *preset->y : 0.0;
    if (type.kind() == CellType::Kind::COLOR)
        return GalleryFlame{type.colorName() + (hd ? "HD.plist" : ".plist"), y};
    // A kind other than colour with no preset has no flame.
    if (!preset)
        return std::nullopt;
    return GalleryFlame{preset->file, y};
}

std::shared_ptr<AppState> AppStateGallery::create(App& app)
{
    return make<AppStateGallery>(app);
}

void AppStateGallery::init()
{
    masks = decodeGallery(Save::slot().maskGallery);
    galleryLength = static_cast<std::int32_t>(masks.size());
    // With an empty gallery, `state` stays unset and no child is built. Every later method checks
    // `state` before touching them.
    if (galleryLength <= 0) {
        next(Screens::get().title);
        return;
    }

    flame = std::make_shared<Flame>();
    addChild(flame);

    std::tie(tilesheet, uilayer, maskGroup) = addMaskLayer(*this);
    uilayer->render();

    maskName = std::make_shared<TextBox>("assets/fonts/libertine.fnt", "assets/fonts/libertine_0.png");
    maskName->setY(TEXT_GAP);
    // The placeholder text gives `maskName` a height, and the line below uses that height to place
    // `maskDesc`. The real text comes with `drawMask`.
    maskName->write(std::string("XXX"), TEXT_GAP);
    maskName->setVisible(false);
    addChild(maskName);

    maskDesc = std::make_shared<TextBox>("assets/fonts/tip.fnt", "assets/fonts/tip_0.png");
    maskDesc->setY(maskName->y() + maskName->height() + TEXT_GAP);
    maskDesc->write(std::string("XXX"), maskDesc->y());
    maskDesc->setVisible(false);
    addChild(maskDesc);

    // The curtain starts over the whole stage; `update` fades it out in `Init`.
    hide = Curtain::make(app.stageWidth, app.stageHeight);
    addChild(hide);

    // Set last, so `update` starts only once every child exists.
    state = States::Init;
}

CellType AppStateGallery::getCurrentMaskType()
{
    // Throws rather than reading outside `masks`.
    if (index < 0 || static_cast<std::size_t>(index) >= masks.size())
        throw pf::Failure("AppStateGallery: no mask at " + std::to_string(index));
    return masks[static_cast<std::size_t>(index)];
}

void AppStateGallery::drawMask(const CellType& type, double x)
{
    // `curMask` is null on the first call. Later calls turn the old flame off and remove the old
    // sprite before the new one goes in.
    if (curMask) {
        flame->off();
        maskGroup->removeChild(curMask);
    }
    curMask = std::make_shared<pf::tiles::TileSprite>(MaskAtlas::frameOf(type, App::HD));
    maskGroup->addChild(curMask);
    // An `x` of 0 means the stage centre, so a mask can never be placed at exactly 0. `move`
    // passes the offstage side the new mask enters from.
    curMask->setX(x != 0.0 ? x : app.centerX);
    curMask->setY(app.centerY - MASK_ABOVE_CENTRE);
    uilayer->render();

    // Every colour mask reads the single "color" preset, which supplies only the offset. Other
    // kinds read the preset named by `galleryPresetKey`.
    const std::string key = type.kind() == CellType::Kind::COLOR ? "color" : galleryPresetKey(type);
    const std::optional<GalleryFlame> shown = galleryFlame(type, App::HD, ParticleSystem::get(key));
    // A colour the packs have no emitter for (a save written by hand) shows its mask alone.
    if (shown && !AssetManager::exists(Flame::PLIST_FOLDER + shown->file)) {
        pf::sys::trace("AppStateGallery", __LINE__, "No flame " + shown->file + " for the mask " + type.toString());
    } else if (shown) {
        flame->on(shown->file);
        flame->setX(curMask->x());
        flame->setY(curMask->y() + shown->y);
    }
    updateDescription(Com::getTypeIcon(type));
}

void AppStateGallery::updateDescription(const std::string& icon)
{
    // The name sits at 1.5 × `centerY`, for example at 540 when `centerY` is 360. The description
    // follows one `TEXT_GAP` below it.
    maskName->write(Language::get("gallery_" + icon), app.centerY * 0.5 + app.centerY);
    std::string description;
    // Lines are joined with newlines and none is put before the first. A missing array leaves the
    // description empty.
    if (const auto lines = Language::getArray("gallery_desc_" + icon)) {
        for (std::size_t i = 0; i < lines->size(); ++i)
            description += (i == 0 ? "" : "\n") + (*lines)[i];
    }
    maskDesc->write(description, maskName->y() + maskName->height() + TEXT_GAP);
}

void AppStateGallery::slide(double to, pf::tween::Ease ease, std::function<void()> then)
{
    // The proxy starts at the mask's current x. Each tween frame copies its x onto the mask and
    // the flame, and redraws the tile layer between the two.
    const TweenProxy target(
        *this,
        [this](const pf::display::Sprite& proxy) {
            curMask->setX(proxy.x());
            uilayer->render();
            flame->setX(proxy.x());
        },
        1.0, curMask->x(), 0.0);
    target.tween(SLIDE, {{"x", to}}).ease(ease).onComplete(target.removing(std::move(then)));
}

// `x` is where the old mask slides out to, and `d` is where the new one is drawn before it slides
// to the centre. The text stays hidden for the whole trip.
void AppStateGallery::move(double x, double d)
{
    maskName->setVisible(false);
    maskDesc->setVisible(false);
    Sound::menu();
    // `index` has already been stepped by `update`, so this draws the new mask once the old one is
    // off the stage.
    slide(x, pf::tween::Quad::easeIn, [this, d] {
        drawMask(getCurrentMaskType(), d);
        slide(app.centerX, pf::tween::Quad::easeOut, [this] {
            uilayer->render();
            // Input opens again only here, at the end of the second slide, so no new move can
            // start while one runs.
            keypressed = false;
            state = States::WaitChoice;
            maskName->setVisible(true);
            maskDesc->setVisible(true);
        });
    });
}

void AppStateGallery::update()
{
    // Unset only for an empty gallery.
    if (!state)
        return;
    switch (*state) {
    case States::Init:
        // `DoNothing` holds the machine while the curtain fades, so this case runs only once.
        state = States::DoNothing;
        index = 0;
        drawMask(getCurrentMaskType());
        Curtain::fade(hide, 0.0, FADE, pf::tween::Quad::easeOut).onComplete([this] {
            maskName->setVisible(true);
            maskDesc->setVisible(true);
            state = States::WaitChoice;
        });
        break;
    case States::ShowNext:
        state = States::DoNothing;
        index = wrapIndex(index, 1, galleryLength);
        // Next: the old mask leaves to the left, at −100, and the new one comes from `stageWidth`
        // + 100. Previous does the mirror image.
        move(-OFFSTAGE, app.stageWidth + OFFSTAGE);
        break;
    case States::ShowPrevious:
        state = States::DoNothing;
        index = wrapIndex(index, -1, galleryLength);
        move(app.stageWidth + OFFSTAGE, -OFFSTAGE);
        break;
    case States::End:
        state = States::DoNothing;
        // The curtain closes, and after `LEAVE_DELAY` the start screen takes over.
        Curtain::fade(hide, 1.0, FADE, pf::tween::Quad::easeIn).delay(LEAVE_DELAY).onComplete([this] {
            next(Screens::get().startGame);
        });
        break;
    case States::DoNothing:
    case States::WaitChoice: break;
    }
}

void AppStateGallery::dispose()
{
    // The emitter runs on its own frame listener: it must not outlive the screen.
    if (flame)
        flame->off();
    AppState::dispose();
}

bool AppStateGallery::browsing() const
{
    // Needs at least two masks: with only one, previous and next do nothing.
    return !keypressed && state == States::WaitChoice && galleryLength >= 2;
}

void AppStateGallery::onKeyDown(pf::display::KeyboardEvent& event)
{
    // An empty gallery has built nothing to leave from: the title is on its way.
    if (keypressed || !state)
        return;
    // Escape leaves from any set state once input is open, unlike previous and next.
    if (event.keyCode == Key::ESCAPE) {
        keypressed = true;
        state = States::End;
    } else if (browsing() && Key::is("previous", event.keyCode)) {
        state = States::ShowPrevious;
        keypressed = true;
    } else if (browsing() && Key::is("next", event.keyCode)) {
        state = States::ShowNext;
        keypressed = true;
    }
}

void AppStateGallery::onButton(std::int32_t button)
{
    // Only the B button acts here, and only as a way out.
    if (keypressed || !state || button != Joystick::XBOX_B)
        return;
    keypressed = true;
    state = States::End;
}

void AppStateGallery::onLeft()
{
    if (!browsing())
        return;
    state = States::ShowPrevious;
    keypressed = true;
}

void AppStateGallery::onUp()
{
    // Up acts as left, showing the previous mask.
    onLeft();
}

void AppStateGallery::onRight()
{
    if (!browsing())
        return;
    state = States::ShowNext;
    keypressed = true;
}

void AppStateGallery::onDown()
{
    // Down acts as right, showing the next mask.
    onRight();
}
