/*
 * Creates the level screen and builds it. setUp loads the save and picks the chapter, map and
 * level for the run mode. It then adds the layers and widgets in their display-list order and
 * finally enters the start state. init wraps setUp, recording any failure in initFailure for the
 * first update before rethrowing it. The helpers below build text boxes from a font base name,
 * tile groups, and tiles added to their parent.
 */
#include "game/AppStateGame.h"

#include <exception>
#include <string>

#include "ParticleEngine/Flame.h"
#include "app/AssetManager.h"
#include "app/Com.h"
#include "app/Curtain.h"
#include "app/Save.h"
#include "app/TextBox.h"
#include "game/LevelSetup.h"
#include "game/LevelTimer.h"
#include "game/MaskAtlas.h"
#include "game/WarmBloom.h"
#include "level/Cell.h"
#include "level/Chapter.h"
#include "level/ColorBar.h"
#include "level/Map.h"
#include "level/Menu.h"
#include "level/MiniMap.h"
#include "level/SmallMap.h"
#include "level/StepsBar.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/sys/ByteArray.h"
#include "platform/sys/Failure.h"
#include "platform/tiles/SparrowTilesheet.h"
#include "platform/tiles/TileLayer.h"
#include "platform/tiles/TileSprite.h"

namespace {

// The indicator atlas, the same whatever the art size.
std::shared_ptr<pf::tiles::SparrowTilesheet> indicatorAtlas()
{
    // Fixed paths, so one atlas serves every art size. The XML bytes are copied into a string for
    // the tilesheet.
    const auto content = AssetManager::get("media/gfx/sprites/misc/map.xml")->content();
    return std::make_shared<pf::tiles::SparrowTilesheet>(AssetManager::getBitmapData("media/gfx/sprites/misc/map.png"),
                                                         std::string(content.begin(), content.end()));
}

std::shared_ptr<TextBox> textBoxIn(const std::string& font)
{
    // A font base name "x" loads "x.fnt" with its single page "x_0.png".
    return std::make_shared<TextBox>(font + ".fnt", font + "_0.png");
}

std::shared_ptr<pf::tiles::TileGroup> groupIn(pf::tiles::TileGroup& parent)
{
    return parent.addChild(std::make_shared<pf::tiles::TileGroup>());
}

std::shared_ptr<pf::tiles::TileSprite> tileIn(pf::tiles::TileGroup& group, const std::string& frame, double alpha)
{
    // The tile is already in the group when its alpha is set. setUp passes 0 so its indicators
    // start unseen.
    auto tile = group.addChild(std::make_shared<pf::tiles::TileSprite>(frame));
    tile->setAlpha(alpha);
    return tile;
}

}  // namespace

std::shared_ptr<AppState> AppStateGame::create(App& app)
{
    return make<AppStateGame>(app);
}

AppStateGame::~AppStateGame() = default;

void AppStateGame::init()
{
    try {
        setUp();
    } catch (...) {
        // Kept for the first update, which reports it and leaves.
        initFailure = pf::describe(std::current_exception());
        // Rethrown after recording, so the caller of init still sees the failure.
        throw;
    }
}

void AppStateGame::setUp()
{
    canDisplayInfo = true;
    currentlyPlayingAction = false;
    Save::load();
    const RunMode mode = runModeOf(replay, playRainbow);
    // Only a quest run applies keepKnownPosition to the slot. This happens before the slot is read
    // below, so the level choice sees its result.
    if (mode == RunMode::Quest)
        keepKnownPosition(Save::slot());
    const SaveSlot& slot = Save::slot();
    const std::int32_t difficulty = slot.settings.difficultyLevel;

    const LevelChoice choice = chooseLevel(mode, levelIdx, slot, Save::isShadow());
    chapter = Chapter::load(choice.chapter);
    // A level choice may name its own map; otherwise the map takes the chapter's name.
    map = std::make_shared<Map>(choice.mapName ? choice.mapName : chapter->name);
    curLevel = Chapter::getLevel(*chapter, choice.level);
    curCell = map->load(curLevel->data);
    // map->load gives the start cell. Without one there is nowhere to place the mask, so set-up
    // stops here.
    if (!curCell)
        throw pf::Failure("No Start Cell found !");

    tilesheet = MaskAtlas::load(App::HD);
    mapsheet = indicatorAtlas();

    // The indicator layer, the flame and the mask layer are added in this order. maskGroup is
    // created before colorGroup inside the mask layer.
    maplayer = std::make_shared<pf::tiles::TileLayer>(mapsheet);
    addChild(maplayer->view());
    flame = std::make_shared<Flame>();
    addChild(flame);
    uilayer = std::make_shared<pf::tiles::TileLayer>(tilesheet);
    addChild(uilayer->view());
    maskGroup = groupIn(*uilayer);
    colorGroup = groupIn(*uilayer);

    colorBar = std::make_shared<ColorBar>(map->getColors(), colorGroup, !playRainbow);
    colorBar->draw();
    vblock = tileIn(*maskGroup, "vblock", 0.0);
    hblock = tileIn(*maskGroup, "hblock", 0.0);

    // Fixed for the run from the level's masks, the map's figure and the difficulty. It sizes the
    // steps bar and picks the target picture below.
    requiredFire = requiredMasks(curLevel->masks, map->getRequiredFire(), difficulty);
    stepsBar = std::make_shared<StepsBar>(requiredFire);
    stepsBar->setX(app.centerAsset(stepsBar->width()));
    stepsBar->setY(stepsBarY(app.stageHeight, stepsBar->height()));
    // Built and placed now but kept hidden.
    stepsBar->setVisible(false);
    addChild(stepsBar);

    mapGroup = groupIn(*maplayer);
    // A level with nothing to collect shows target_12 instead of target_1. target_2, target_22 and
    // target_3 are laid exactly on it, all at alpha 0.
    target_1 = tileIn(*mapGroup, requiredFire > 0 ? "target_1" : "target_12", 0.0);
    target_1->setX(TARGET_X);
    target_1->setY(TARGET_Y);
    // Captions sit 5 px below the target picture: at y 100 with a height of 40, they go at 145.
    const double targetTextY = target_1->y() + target_1->height() + 5.0;
    curTargetText = textBoxIn("assets/fonts/ubuntip_lowres");
    // Written empty so the text field exists now; setText before any write would do nothing.
    curTargetText->write("", targetTextY, TARGET_TEXT_WIDTH);
    curTargetText->setX(target_1->x());
    addChild(curTargetText);
    rqText = textBoxIn("assets/fonts/ubuntu_big");
    rqText->write("", targetTextY, TARGET_TEXT_WIDTH);
    addChild(rqText);
    const auto besideTarget = [this](const std::string& frame) {
        auto tile = tileIn(*mapGroup, frame, 0.0);
        tile->setX(target_1->x());
        tile->setY(target_1->y());
        return tile;
    };
    target_2 = besideTarget("target_2");
    target_22 = besideTarget("target_22");
    target_3 = besideTarget("target_3");

    minimapGroup = groupIn(*maplayer);
    // SmallMap takes a flag that is true only when the saved difficulty is MEDIUM.
    smallMap = std::make_shared<SmallMap>(mapGroup, difficulty == Com::MEDIUM);
    smallMap->reset();
    mm_left = std::make_shared<MiniMap>(minimapGroup);
    mm_right = std::make_shared<MiniMap>(minimapGroup);
    mm_up = std::make_shared<MiniMap>(minimapGroup);
    mm_down = std::make_shared<MiniMap>(minimapGroup);
    // Rendered once, after the colour bar, the blocks and the mini maps have added their tiles.
    uilayer->render();
    // No cell is selected for pairing at the start.
    lastActivated = nullptr;

    timer = std::make_shared<LevelTimer>(
        levelSeconds(curLevel->time, map->getTime(), App::USING_JOYSTICK, difficulty, playRainbow));
    addChild(timer);
    timer->setX(app.centerAsset(timer->width()));
    timer->setY(timerY(colorBar->y, app.stageHeight));
    timer->setAlpha(0.0);

    hide = Curtain::make(app.stageWidth, app.stageHeight);
    addChild(hide);

    const std::string bigFont = bigFontName(app.stageWidth);
    const std::string smallFont = smallFontName(app.stageHeight);
    help = textBoxIn(smallFont);
    // Placed HELP_ABOVE_BOTTOM above the bottom edge, e.g. at 670 on a 720-high stage.
    help->write("", app.stageHeight - HELP_ABOVE_BOTTOM);
    addChild(help);
    timeBox = textBoxIn(bigFont);
    timeBox->write("", TIMEBOX_Y);
    timeBox->setVisible(false);
    addChild(timeBox);
    textBox = textBoxIn(bigFont);
    // Never written here, so its field stays null and setText or setColor on it do nothing until a
    // write.
    textBox->setY(app.centerY);
    addChild(textBox);
    blank = warmBloom(app.stageWidth, app.stageHeight);
    addChild(blank);

    chaplayer = std::make_shared<pf::tiles::TileLayer>(tilesheet);
    addChild(chaplayer->view());
    chapGroup = groupIn(*chaplayer);

    levelnumber = textBoxIn("assets/fonts/numbers");
    levelnumber->write(levelNumberText(replay, levelIdx, slot.levelCount));
    levelnumber->setAlpha(0.0);
    // write gave the field the box's alpha at that moment; update hands it the zero alpha set just
    // above.
    levelnumber->update();
    addChild(levelnumber);

    escapeMenu = std::make_shared<Menu>();
    addChild(escapeMenu);
    const auto keys = escapeMenuKeys(playRainbow);
    // Entries only set the next state, which update handles on a later frame. The keys are taken
    // in resume, abandon, exit order.
    escapeMenu->addEntry(keys[0], [this] { state = ResumeGame{}; });
    escapeMenu->addEntry(keys[1], [this] { state = AbandonGame{}; });
    escapeMenu->addEntry(keys[2], [this] { state = ExitApp{}; });
    escapeMenu->setPosition(app.centerAsset(escapeMenu->width()), app.centerAsset(escapeMenu->height(), false));

    // Entered last, once every field the start state may use exists.
    setStartState();
}
