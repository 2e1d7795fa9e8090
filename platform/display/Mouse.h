#pragma once

namespace pf::display {

// The system mouse pointer over the game's window.
class Mouse
{
public:
    static void hide();
    static void show();

private:
    friend class Stage;
    // Applies the choice to a newly opened window.
    static void apply();
};

}  // namespace pf::display
