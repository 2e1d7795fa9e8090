#pragma once

#include <cstdint>
#include <optional>

#include "app/Com.h"
#include "app/SaveFields.h"
#include "platform/sys/Text.h"
#include "platform/sys/Value.h"

// The player's settings inside the saved game.
struct SaveSettings
{
    double vol_sound = 0.05;  // the sound service's LOW
    double vol_music = 0.1;   // the sound service's MEDIUM
    bool mute = false;
    pf::sys::NullableText lang;
    bool hasSeenHelp = false;
    bool hasSeenIntro = false;
    std::int32_t key_down = 's';
    std::int32_t key_up = 'w';
    std::int32_t key_right = 'd';
    std::int32_t key_left = 'a';
    std::optional<std::int32_t> key_mute;
    bool hd = true;
    std::int32_t difficultyLevel = Com::MEDIUM;
    std::int32_t visualMode = Com::MEDIUM;
    // Difficulty and visual mode: Com::EASY, Com::MEDIUM or Com::HARD.
    static constexpr IntRange LEVEL{Com::EASY, Com::HARD};
    // Fields of the file that this version does not know; written back as read.
    pf::sys::ValueMap unknown;

    // The settings of a new saved game: the movement keys follow the current language's
    // "default_layout" (up, left, down, right; "wasd" when it has 3 bytes or fewer) and the
    // mute key the first letter of "default_key_mute". Without a current language both
    // texts count as missing.
    static SaveSettings defaults();
    // The settings of a new saved game for the layout text and mute text given.
    static SaveSettings withLayout(const pf::sys::NullableText& layout, const pf::sys::NullableText& muteKey);

    // Missing fields take the values of `defaults`; so do fields of another kind and
    // levels outside LEVEL, with a diagnostic.
    static SaveSettings fromValue(const pf::sys::Value& object, const SaveSettings& defaults);
    pf::sys::Value toValue() const;
};
