// Opens the game's window and shows the platform kits at work.
// Arrows or the pad's stick and direction pad move the mask; Space or pad A change the
// sparks' colour; pad B puts the mask back; Enter plays a tone and fades it out;
// Escape or closing the window ends.
// An optional first argument gives a number of frames after which the program ends; a
// second argument "virtualpad" plugs in a software pad that pushes its stick left and
// presses A, to check the pad path where no pad is at hand.

#include "DisplayDemo.h"
#include "KitsDemo.h"

#include "platform/display/Event.h"
#include "platform/display/Lib.h"
#include "platform/display/Mouse.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/VirtualPad.h"
#include "platform/media/AudioDevice.h"
#include "platform/sys/Failure.h"
#include "platform/tween/Actuate.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

using namespace pf::display;

int main(int argc, char** argv)
{
    const long frameLimit = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 0;
    const bool virtualPad = argc > 2 && std::string(argv[2]) == "virtualpad";
    std::unique_ptr<DisplayDemo> demo;
    std::unique_ptr<KitsDemo> kits;
    std::unique_ptr<VirtualPad> pad;
    long frames = 0;
    try {
        Lib::setPackage("QuarnVale", "ombrelune", "org.quarnvale.ombrelune", "1.0.3");
        Lib::create(
            [&] {
                Stage& stage = *Lib::stage();
                stage.setQuitHook([] { Lib::close(); });
                Mouse::hide();
                std::printf("stage %d x %d\n", stage.stageWidth(), stage.stageHeight());
                pf::tween::Actuate::attach(stage);
                demo = std::make_unique<DisplayDemo>(*Lib::current(), stage);
                kits = std::make_unique<KitsDemo>(*Lib::current(), stage, demo->player());
                if (virtualPad)
                    pad = std::make_unique<VirtualPad>();
                stage.addEventListener(Event::ENTER_FRAME, [&](Event&) {
                    ++frames;
                    if (pad && frames == 10) {  // once the stage has opened it
                        pad->setStick(-1.0, 0.0);
                        pad->setButton(VirtualPad::A, true);
                    }
                    if (frames == frameLimit)
                        Lib::close();
                });
            },
            1280, 800, 62.0, 0x000000, Lib::HARDWARE | Lib::VSYNC | Lib::HW_AA, "Quarnvale - Ombrelune (example)");
        pad.reset();
    } catch (...) {
        std::printf("Error : %s\n", pf::describe(std::current_exception()).c_str());
        pf::media::AudioDevice::close();
        return 1;
    }
    kits.reset();
    pf::media::AudioDevice::close();
    return 0;
}
