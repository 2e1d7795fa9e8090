/*
 * Holds the single window in file-level state: the package details, the stage and the root sprite.
 * Every create call goes through open, which builds the stage, adds the root sprite and calls
 * onLoaded. create then runs the frame loop and destroys the window on the way out. The headless
 * and stepped variants return and leave the window open until reset.
 */
#include "platform/display/Lib.h"

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/sys/Failure.h"

namespace pf::display {

namespace {

Lib::Package package_;
std::unique_ptr<Stage> stage_;
std::shared_ptr<Sprite> current_;

void dropWindow()
{
    // The root sprite handle is released before the stage that holds it as a child.
    current_.reset();
    stage_.reset();
}

}  // namespace

void Lib::setPackage(std::string company, std::string file, std::string packageName, std::string version)
{
    package_ = Package{std::move(company), std::move(file), std::move(packageName), std::move(version)};
}

const Lib::Package& Lib::package()
{
    return package_;
}

void Lib::open(std::function<void()>& onLoaded, int width, int height, double frameRate, std::uint32_t color, int flags,
               const std::string& title, bool headless)
{
    if (stage_)
        throw pf::Failure("Lib.create: the window is already open");
    StageOptions options;
    options.width = width;
    options.height = height;
    options.frameRate = frameRate;
    options.color = color & 0xFFFFFFu;
    options.title = title;
    options.fullscreen = (flags & FULLSCREEN) != 0;
    options.hardware = (flags & HARDWARE) != 0;
    options.vsync = (flags & VSYNC) != 0;
    options.headless = headless;
    stage_ = std::make_unique<Stage>(options);
    current_ = stage_->addChild(std::make_shared<Sprite>());
    if (onLoaded)
        onLoaded();
}

void Lib::create(std::function<void()> onLoaded, int width, int height, double frameRate, std::uint32_t color,
                 int flags, const std::string& title)
{
    struct Closing
    {
        // Runs when create returns or throws, including when open or onLoaded throws, so the
        // window never outlives create.
        ~Closing() { dropWindow(); }
    };
    // This check comes before the Closing guard so that the refusal does not destroy the window
    // already open.
    if (stage_)
        throw pf::Failure("Lib.create: the window is already open");
    const Closing closing;
    open(onLoaded, width, height, frameRate, color, flags, title, false);
    stage_->run();
}

void Lib::createHeadless(std::function<void()> onLoaded, int width, int height, double frameRate, std::uint32_t color,
                         const std::string& title)
{
    // Nothing here closes the window; the caller ends it with reset.
    open(onLoaded, width, height, frameRate, color, 0, title, true);
}

void Lib::createStepped(std::function<void()> onLoaded, int width, int height, double frameRate, std::uint32_t color,
                        int flags, const std::string& title)
{
    open(onLoaded, width, height, frameRate, color, flags, title, false);
}

const std::shared_ptr<Sprite>& Lib::current()
{
    return current_;
}

Stage* Lib::stage()
{
    return stage_.get();
}

void Lib::close()
{
    if (stage_)
        stage_->close();
}

void Lib::reset()
{
    dropWindow();
    package_ = Package{};
}

}  // namespace pf::display
