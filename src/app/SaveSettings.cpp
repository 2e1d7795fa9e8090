/*
 * Builds the player's settings either from the current language's default keys or from a saved
 * object, and turns them back into a value. withLayout maps the first four bytes of a layout text
 * to key codes. fromValue reads each field through SaveFields, falling back to the given settings,
 * and keeps the fields it does not know so toValue can write them back.
 */
#include "app/SaveSettings.h"

#include "app/Language.h"
#include "app/SaveFields.h"

namespace {

pf::sys::NullableText languageText(const char* key)
{
    // Gives no text unless a current language exists and Language::has accepts it, so defaults
    // never asks a language that is not loaded.
    return Language::currentLanguage() && Language::has(*Language::currentLanguage()) ? Language::get(key)
                                                                                      : std::nullopt;
}

std::int32_t codeOf(char letter)
{
    // Going through unsigned char gives codes 128 to 255 for high bytes: byte 0xE9 gives 233
    // rather than a negative code.
    return static_cast<unsigned char>(letter);
}

}  // namespace

SaveSettings SaveSettings::withLayout(const pf::sys::NullableText& layout, const pf::sys::NullableText& muteKey)
{
    // A missing text, or one with fewer than four bytes, falls back to "wasd", and bytes past the
    // fourth are ignored. For example, "zqsd" gives up 'z', left 'q', down 's' and right 'd'.
    const std::string letters = layout && layout->size() > 3 ? *layout : "wasd";
    SaveSettings settings;
    settings.key_up = codeOf(letters[0]);
    settings.key_left = codeOf(letters[1]);
    settings.key_down = codeOf(letters[2]);
    settings.key_right = codeOf(letters[3]);
    // A missing or empty mute text leaves key_mute without a value.
    if (muteKey && !muteKey->empty())
        settings.key_mute = codeOf((*muteKey)[0]);
    return settings;
}

SaveSettings SaveSettings::defaults()
{
    return withLayout(languageText("default_layout"), languageText("default_key_mute"));
}

SaveSettings SaveSettings::fromValue(const pf::sys::Value& object, const SaveSettings& defaults)
{
    const SaveFields fields(object, "settings");
    SaveSettings settings;
    settings.vol_sound = fields.readFloat("vol_sound", defaults.vol_sound);
    settings.vol_music = fields.readFloat("vol_music", defaults.vol_music);
    settings.mute = fields.readBool("mute", defaults.mute);
    settings.lang = fields.readNullableText("lang", defaults.lang);
    settings.hasSeenHelp = fields.readBool("hasSeenHelp", defaults.hasSeenHelp);
    settings.hasSeenIntro = fields.readBool("hasSeenIntro", defaults.hasSeenIntro);
    settings.key_down = fields.readInt("key_down", defaults.key_down);
    settings.key_up = fields.readInt("key_up", defaults.key_up);
    settings.key_right = fields.readInt("key_right", defaults.key_right);
    settings.key_left = fields.readInt("key_left", defaults.key_left);
    settings.key_mute = fields.readNullableInt("key_mute", defaults.key_mute);
    settings.hd = fields.readBool("hd", defaults.hd);
    settings.difficultyLevel = fields.readInt("difficultyLevel", defaults.difficultyLevel, LEVEL);
    settings.visualMode = fields.readInt("visualMode", defaults.visualMode, LEVEL);
    settings.unknown = fields.unknown();
    return settings;
}

pf::sys::Value SaveSettings::toValue() const
{
    // The unknown fields are copied first so they are written back, and the known keys set below
    // take the current values over any entry of the same name.
    pf::sys::ValueMap map = unknown;
    map.set("vol_sound", vol_sound);
    map.set("vol_music", vol_music);
    map.set("mute", mute);
    map.set("lang", SaveFields::nullableText(lang));
    map.set("hasSeenHelp", hasSeenHelp);
    map.set("hasSeenIntro", hasSeenIntro);
    map.set("key_down", key_down);
    map.set("key_up", key_up);
    map.set("key_right", key_right);
    map.set("key_left", key_left);
    map.set("key_mute", SaveFields::nullableInt(key_mute));
    map.set("hd", hd);
    map.set("difficultyLevel", difficultyLevel);
    map.set("visualMode", visualMode);
    return pf::sys::Value(std::move(map));
}
