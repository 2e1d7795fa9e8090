#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppState.h"

class TextBox;
namespace pf::display {
class Bitmap;
}

// The loading screen: reads every asset pack, catalogue, particle preset and the sound
// settings, one step per frame, while it spells the product title a letter at a time.
// Each step and the pause after it run inside the frame, so the screen moves in jerks.
// The first frame holds only the loading line, so the window shows it as soon as it can.
// It then binds the keys, settles the art size, and hands over to the language choice
// when no language is stored, else to the title. Escape during loading quits.
class AppStateInit : public AppState
{
public:
    enum class States { FirstFrame, SecondFrame, Init, DoNothing, End, LaunchGame, Next, Abort };

    static constexpr double STEP_SLEEP = 0.7;
    static constexpr double LETTER_SLEEP = 1.0;
    static constexpr double VERSION_MARGIN = 20.0;
    static constexpr double LOADING_BELOW_CENTRE = 40.0;

    std::shared_ptr<pf::display::Bitmap> hide;
    std::string word;
    std::int32_t letterIdx = 0;
    std::int32_t nextFuncidx = 0;
    // The loading steps in running order; tests may replace them after init.
    std::vector<std::function<void()>> nextFunc;
    bool abort = false;
    std::shared_ptr<TextBox> mloading;
    std::shared_ptr<TextBox> loading;
    std::shared_ptr<TextBox> version;
    States state = States::DoNothing;

    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app);

    void onKeyDown(pf::display::KeyboardEvent& event) override;
    void update() override;
    void init() override;
    void showNext();

    // The ten loading steps, in running order.
    static std::vector<std::function<void()>> loadingSteps();

private:
    void addLoadingLine();
    void addVersionAndTitle();
    void runNext();
};
