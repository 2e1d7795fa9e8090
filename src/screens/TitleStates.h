/*
 * Declares the title screen's states and options as std::variant sums of small structs, so one
 * value is a state together with its own arguments. Only Options, ShowOptions and UseOption carry
 * data.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

// Declared only, since states hold a Menu only through shared_ptr.
class Menu;

// The options the title's menus apply.
namespace GameOptionsCases {
struct SET_LANG
{
    // The language code the option switches to.
    std::string code;
};
struct SET_DIFFICULTY
{
    std::int32_t level;
};
struct SET_VISUAL_MODE
{
    std::int32_t mode;
};
struct RESET
{};
}  // namespace GameOptionsCases

using GameOptions = std::variant<GameOptionsCases::SET_LANG, GameOptionsCases::SET_DIFFICULTY,
                                 GameOptionsCases::SET_VISUAL_MODE, GameOptionsCases::RESET>;

// The title's states, in constructor order; a state with arguments carries them.
namespace TitleStatesCases {
// First in TitleStates, so a default-constructed TitleStates is a NextLogo.
struct NextLogo
{};
struct WaitHaiku
{};
struct NextHaiku
{};
struct DoNothing
{};
struct ShowMask
{};
struct ShowTitle
{};
struct AddSmoke
{};
struct Play
{};
struct AddMenu
{};
struct StartMusic
{};
struct Loaded
{};
struct NewGame
{};
struct Quit
{};
struct Credits
{};
// Options and ShowOptions hold the menu by shared_ptr, so passing it from one state to the next
// shares the same menu.
struct Options
{
    std::shared_ptr<Menu> menu;
};
struct ShowOptions
{
    std::shared_ptr<Menu> menu;
};
struct UseOption
{
    // An option nested in a state, so applying an option is itself a step of the title's machine.
    GameOptions opt;
};
struct MoreLanguages
{};
}  // namespace TitleStatesCases

using TitleStates =
    std::variant<TitleStatesCases::NextLogo, TitleStatesCases::WaitHaiku, TitleStatesCases::NextHaiku,
                 TitleStatesCases::DoNothing, TitleStatesCases::ShowMask, TitleStatesCases::ShowTitle,
                 TitleStatesCases::AddSmoke, TitleStatesCases::Play, TitleStatesCases::AddMenu,
                 TitleStatesCases::StartMusic, TitleStatesCases::Loaded, TitleStatesCases::NewGame,
                 TitleStatesCases::Quit, TitleStatesCases::Credits, TitleStatesCases::Options,
                 TitleStatesCases::ShowOptions, TitleStatesCases::UseOption, TitleStatesCases::MoreLanguages>;
