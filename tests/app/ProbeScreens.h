#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/AppState.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/sys/Failure.h"

// What the probe screens did, in order ("A.init", "B.update", ...), and which of their
// operations throw.
struct Probe
{
    static inline std::vector<std::string> log;
    static inline std::set<std::string> failing;
    // The screen a probe's init requests, if any.
    static inline ScreenClass requestInInit = nullptr;

    static void reset()
    {
        log.clear();
        failing.clear();
        requestInInit = nullptr;
    }
    static void note(const std::string& what)
    {
        log.push_back(what);
        if (failing.count(what) != 0)
            throw pf::Failure(what + " failed");
    }
};

// A screen that writes every operation the application object calls into the probe log.
template <char Name> class ProbeScreen : public AppState
{
public:
    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app) { return make<ProbeScreen>(app); }

    void init() override
    {
        note("init");
        if (Probe::requestInInit != nullptr)
            app.setState(Probe::requestInInit);
    }
    void update() override { note("update"); }
    void dispose() override
    {
        note("dispose");
        AppState::dispose();
    }
    void onKeyDown(pf::display::KeyboardEvent& event) override { note("keyDown " + std::to_string(event.keyCode)); }
    void onKeyUp(pf::display::KeyboardEvent&) override { note("keyUp"); }
    void onMouseDown(pf::display::MouseEvent&) override { note("mouseDown"); }
    void onMouseMove(pf::display::MouseEvent&) override { note("mouseMove"); }
    void onMouseUp(pf::display::MouseEvent&) override { note("mouseUp"); }
    void onButton(std::int32_t id) override { note("button " + std::to_string(id)); }
    void onLeft() override { note("left"); }
    void onRight() override { note("right"); }
    void onUp() override { note("up"); }
    void onDown() override { note("down"); }

private:
    static void note(const std::string& what) { Probe::note(std::string(1, Name) + "." + what); }
};

using ScreenA = ProbeScreen<'A'>;
using ScreenB = ProbeScreen<'B'>;
using ScreenC = ProbeScreen<'C'>;

// A screen with every default of the screen base.
class PlainScreen : public AppState
{
public:
    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app) { return make<PlainScreen>(app); }
};

// A screen whose init fails and that leaves at its first update, as the playing screen does:
// through the transition screen, to `target`.
class LeavesWhenUnbuilt : public AppState
{
public:
    static inline ScreenClass target = nullptr;
    using AppState::AppState;
    static std::shared_ptr<AppState> create(App& app) { return make<LeavesWhenUnbuilt>(app); }
    void init() override
    {
        Probe::log.push_back("L.init");
        throw pf::Failure("L.init failed");
    }
    void update() override
    {
        Probe::log.push_back("L.update");
        if (!initDone && !left_) {
            left_ = true;
            next(target);
        }
    }

private:
    bool left_ = false;
};
