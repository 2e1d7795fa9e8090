#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "app/AppState.h"
#include "app/CellType.h"
#include "app/Later.h"
#include "game/MoveRouting.h"
#include "level/MOVE.h"
#include "platform/sys/Text.h"

namespace pf::display {
class Bitmap;
class Sprite;
}  // namespace pf::display
namespace pf::tiles {
class SparrowTilesheet;
class TileGroup;
class TileLayer;
class TileSprite;
}  // namespace pf::tiles
struct Cell;
struct ChapterRecord;
struct LevelRecord;
class ColorBar;
class Flame;
class LevelTimer;
class Map;
class Menu;
class MiniMap;
class SmallMap;
class StepsBar;
class TextBox;

// The screen that plays one level: a new one for every run of a level. It shows the mask
// of the current cell only, moves it from cell to cell, runs the rules of the cells, leads
// the level through its pairing and gathering phases to its outcome and hands over.
//
// It runs as a state machine: `update` checks the countdown, then handles `state` once. A
// state that starts an animation sets `DoNothing` (or `VoidState`) and the animation's
// completion sets the next one, which is handled at the next frame.
//
// A screen whose init failed leaves through the start-game menu at its first update; until
// then its input handlers return at once (initDone is false), since its fields may be null.
class AppStateGame : public AppState
{
public:
    struct States;

    // A state that a state carries (the one to enter next).
    using Later = ::Later<States>;

    // The texts of a NextIntro; null when the language has no list under the key.
    using Texts = std::optional<std::vector<pf::sys::NullableText>>;
    // The texts of a language's list (Language::getArray), none when it has no list.
    static Texts textsOf(const std::optional<std::vector<std::string>>& list);

    // The constructors of the states, in their declaration order.
    struct Continue
    {
        Later next;
    };
    struct RestartTimer
    {
        Later next;
    };
    struct ShowFace
    {
        std::string name;
        Later next;
        std::function<void()> onDone;  // may be empty
    };
    struct NextIntro
    {
        Texts texts;
        Later next;
    };
    struct WaitIron
    {};
    struct AutoMove
    {
        MOVE move;
        std::int32_t idx;
    };
    struct ChooseMove
    {};
    struct FlameUp
    {
        bool found;
        Later next;
    };
    struct Teleport
    {
        std::int32_t id;
    };
    struct BlankFlash
    {
        std::function<void()> callback;
    };
    struct BackToStart
    {};
    struct Eject
    {};
    struct ShowText
    {
        pf::sys::NullableText text;
        double time;  // carried, never used: a text stays until the player dismisses it
        Later next;
    };
    struct WaitText
    {
        Later next;
    };
    struct HideText
    {
        Later next;
    };
    struct RemoveCurtain
    {
        Later next;
        double time;
    };
    struct Start
    {};
    struct StartGather
    {};
    struct Gather
    {
        pf::sys::NullableText text;
    };
    struct DisplayInfo
    {
        pf::sys::NullableText text;
        Later next;
        double delay = 0.0;
    };
    struct Win
    {};
    struct EndGame
    {
        ScreenClass screen;
    };
    struct DoNothing
    {};
    struct VoidState
    {};
    struct NewMaskIntro
    {
        CellType type;
    };
    struct LevelNumber
    {
        Later next;
    };
    struct TimeUp
    {};
    struct EndTimeUp
    {};
    struct WaitExitMenu
    {};
    struct ExitMenu
    {};
    struct ResumeGame
    {};
    struct AbandonGame
    {};
    struct ExitApp
    {};

    // One state: its index is the constructor's place in the list above.
    struct States
        : std::variant<Continue, RestartTimer, ShowFace, NextIntro, WaitIron, AutoMove, ChooseMove, FlameUp, Teleport,
                       BlankFlash, BackToStart, Eject, ShowText, WaitText, HideText, RemoveCurtain, Start, StartGather,
                       Gather, DisplayInfo, Win, EndGame, DoNothing, VoidState, NewMaskIntro, LevelNumber, TimeUp,
                       EndTimeUp, WaitExitMenu, ExitMenu, ResumeGame, AbandonGame, ExitApp>
    {
        using variant::variant;

        template <class S> bool is() const { return std::holds_alternative<S>(*this); }
        template <class S> const S& as() const { return std::get<S>(*this); }
    };

    // How high the flame of the cell being left stood.
    enum class OldMaskState { WasActive, WasNothing };

    // Set by the screen that starts a run, before it enters this one.
    static inline bool playRainbow = false;
    static inline bool replay = false;
    static inline std::int32_t levelIdx = 0;
    static constexpr std::int32_t TIMEBOX_Y = 60;
    // The help line stands this far above the bottom of the stage.
    static constexpr double HELP_ABOVE_BOTTOM = 50.0;
    // The white flash starts to lift this long after what it hid is in place.
    static constexpr double FLASH_OUT_DELAY = 0.1;
    // Weird cells draw below this bound to decide a fake cell or a switch.
    static constexpr std::int32_t WEIRD_DRAWS = 100;
    // The objective pictures stand centred here; their caption and the count of masks to
    // collect are written this wide.
    static constexpr double TARGET_X = 200.0;
    static constexpr double TARGET_Y = 100.0;
    static constexpr std::int32_t TARGET_TEXT_WIDTH = 200;

    std::shared_ptr<LevelRecord> curLevel;
    std::shared_ptr<ChapterRecord> chapter;
    std::shared_ptr<Map> map;
    std::shared_ptr<Cell> curCell;
    std::shared_ptr<Cell> storedCell;
    std::shared_ptr<Cell> lastActivated;
    States state = DoNothing{};
    std::int32_t steps = 0;
    std::int32_t requiredFire = 0;
    bool gathering = false;
    bool weirdMode = false;
    bool currentlyPlayingAction = false;
    bool canDisplayInfo = false;
    bool bypassTexts = false;
    bool haikuPlayed = false;
    bool timeUp = false;
    bool launchedTimeUp = false;
    std::shared_ptr<pf::tiles::SparrowTilesheet> tilesheet;
    std::shared_ptr<pf::tiles::SparrowTilesheet> mapsheet;
    std::shared_ptr<pf::tiles::TileLayer> maplayer;
    std::shared_ptr<pf::tiles::TileGroup> mapGroup;
    std::shared_ptr<pf::tiles::TileGroup> minimapGroup;
    std::shared_ptr<pf::tiles::TileLayer> uilayer;
    std::shared_ptr<pf::tiles::TileGroup> maskGroup;
    std::shared_ptr<pf::tiles::TileGroup> colorGroup;
    std::shared_ptr<pf::tiles::TileLayer> chaplayer;
    std::shared_ptr<pf::tiles::TileGroup> chapGroup;
    std::shared_ptr<pf::tiles::TileSprite> curMask;
    std::shared_ptr<pf::tiles::TileSprite> vblock;
    std::shared_ptr<pf::tiles::TileSprite> hblock;
    std::shared_ptr<pf::tiles::TileSprite> target_1;
    std::shared_ptr<pf::tiles::TileSprite> target_2;
    std::shared_ptr<pf::tiles::TileSprite> target_22;
    std::shared_ptr<pf::tiles::TileSprite> target_3;
    std::shared_ptr<TextBox> curTargetText;
    std::shared_ptr<TextBox> rqText;
    std::shared_ptr<Flame> flame;
    std::shared_ptr<ColorBar> colorBar;
    std::shared_ptr<StepsBar> stepsBar;
    std::shared_ptr<SmallMap> smallMap;
    std::shared_ptr<MiniMap> mm_left;
    std::shared_ptr<MiniMap> mm_right;
    std::shared_ptr<MiniMap> mm_up;
    std::shared_ptr<MiniMap> mm_down;
    std::shared_ptr<LevelTimer> timer;
    std::shared_ptr<pf::display::Bitmap> hide;
    std::shared_ptr<pf::display::Bitmap> blank;
    std::shared_ptr<TextBox> help;
    std::shared_ptr<TextBox> timeBox;
    std::shared_ptr<TextBox> textBox;
    std::shared_ptr<TextBox> levelnumber;
    std::shared_ptr<Menu> escapeMenu;

    using AppState::AppState;
    ~AppStateGame() override;
    static std::shared_ptr<AppState> create(App& app);

    void onButton(std::int32_t id) override;
    void onDown() override;
    void onUp() override;
    void onRight() override;
    void onLeft() override;
    void onMouseUp(pf::display::MouseEvent& event) override;
    void onKeyDown(pf::display::KeyboardEvent& event) override;
    void update() override;
    void init() override;

    virtual void activateCell();
    virtual void updateCurrentFlame(double x, double y);
    virtual void removeCurrentFlame();
    virtual void activateFlame(double x, double y, const std::string& file);
    // Both coordinates given and non-zero place the mask there; otherwise at the centre.
    virtual void drawCell(std::optional<double> x = std::nullopt, std::optional<double> y = std::nullopt,
                          bool showFlame = true);
    virtual void cleanup();
    virtual void moveMask(double outX, double outY, double inX, double inY, OldMaskState old);
    virtual void updateSmallMap(bool red = false);
    virtual void showBlock(const std::shared_ptr<pf::tiles::TileSprite>& block);
    virtual void moveRight(std::int32_t idx);
    virtual void moveLeft(std::int32_t idx);
    virtual void moveUp(std::int32_t idx);
    virtual void moveDown(std::int32_t idx);
    // The move of a direction (moveLeft .. moveDown) towards cell `idx`.
    void moveTowards(MOVE direction, std::int32_t idx);
    virtual void playAction();
    virtual void move(std::int32_t idx, double outX, double outY, double inX, double inY);
    virtual std::shared_ptr<Cell> getRandomCell();
    virtual void getNextCell(std::int32_t idx);
    // Starts the music theme as it answers.
    virtual States getStartState();
    virtual void setStartState();

    // How a tween's completion goes back to play: ChooseMove and Continue are refused once
    // time is up, since the time-out owns the screen from then on.
    void continueWith(const States& next);
    // Escape or pad B in ChooseMove: the countdown stops, a pending pause is dropped (the
    // bar stays still while the menu is open) and input is locked.
    void openExitMenu();
    // Input that ChooseMove takes as a move or the activation, given while the screen
    // finishes an animation with play in sight (a bump, a flame rising, a curtain or a flash
    // lifting), is kept, the last only, and acts at the first frame the player may move. A
    // slide, a closed curtain or flash, a text, the escape menu or the end of time lets it go.
    void keepForPlay(GameInput asIfChoosing);
    void takeKeptInput();
    // The end of a slide-in: the arrival rules of the cell entered.
    void arrive();
    // A neutral cell entered from the grid during the gathering becomes a mean mask.
    void gatherRule(Cell& cell);

    // The text of a failed init, printed once by the first update.
    pf::sys::NullableText initFailure;

private:
    bool leaving_ = false;
    // The tween proxy of the notice on the info line, from its start to its end; else null.
    std::shared_ptr<pf::display::Sprite> notice_;
    std::optional<GameInput> keptInput_;

    // One text at a time: a text in the middle takes the place of a notice shown or due.
    void dropNotice();

    // The parts of activateCell: a coloured mask selected or paired, a mean mask collected,
    // and what follows once the curtain has closed on the last required mask.
    void pairColor();
    void collectMean();
    void foundAll();

    // The white flash over the mask moving to curCell, lifting over `liftSeconds` onto play.
    States flashToCurrentCell(double liftSeconds);

    // Builds the screen; init records what it throws and lets it go on to the base.
    void setUp();
    // A screen that could not be set up reports why once and leaves for the start-game menu.
    void leaveFailedSetUp();
    // Advances the countdown; true when it has just run out (nothing else runs that frame).
    bool countDown();
    // An iron cell holds a mask leaving it until its hold has run: true while it holds.
    bool ironHolds();

    // One handler per state, run once by update with a copy of the state; each lives in the
    // file of its phase, with the members the phase uses:
    // AppStateGame.cpp: create, init and the set-up of the screen (no handler).
    // AppStateGameIndicators.cpp: the objective panel and the exit sketches (no handler).
    // AppStateGameUpdate.cpp: update, the countdown, the texts and the flow between phases.
    void handle(const Continue& s);
    void handle(const RestartTimer& s);
    void handle(const NextIntro& s);
    void handle(const ShowText& s);
    void handle(const WaitText& s);
    void handle(const HideText& s);
    void handle(const DisplayInfo& s);
    void handle(const EndGame& s);
    void handle(const DoNothing& s);
    void handle(const VoidState& s);
    // AppStateGameOpening.cpp: the opening of a level, up to the start of play.
    void handle(const ShowFace& s);
    void handle(const NewMaskIntro& s);
    void handle(const LevelNumber& s);
    void handle(const RemoveCurtain& s);
    void handle(const Start& s);
    // AppStateGameMoves.cpp: input, moves, slides and the current mask.
    void handle(const ChooseMove& s);
    // AppStateGameArrival.cpp: the rules of the cell entered or left.
    void handle(const WaitIron& s);
    void handle(const AutoMove& s);
    void handle(const BackToStart& s);
    // AppStateGameFlash.cpp: the white flash over a change of cell.
    void handle(const BlankFlash& s);
    // AppStateGameActivation.cpp: activation, teleports, pairs, the gathering.
    void handle(const Teleport& s);
    void handle(const FlameUp& s);
    void handle(const Gather& s);
    void handle(const StartGather& s);
    // AppStateGameOutcome.cpp: the win, the time-out and the ejection, and the hand-over.
    void handle(const Win& s);
    void handle(const TimeUp& s);
    void handle(const EndTimeUp& s);
    void handle(const Eject& s);
    // AppStateGameEscape.cpp: the escape menu.
    void handle(const ExitMenu& s);
    void handle(const WaitExitMenu& s);
    void handle(const ResumeGame& s);
    void handle(const AbandonGame& s);
    void handle(const ExitApp& s);
};

// Seconds a notice waits before it fades: its delay, then the length of the fade.
double displayInfoHold(double delay);
