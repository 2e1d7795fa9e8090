// Every menu label of every language fits the button picture in the baked label font.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "RunFolderInventory.h"
#include "platform/sys/Text.h"
#include "platform/sys/Xml.h"

namespace {

using namespace inventory;

// key=text lines as the language files write them: cut at '#', then at '='.
std::map<std::string, std::string> languageTexts(const fs::path& file) {
    std::map<std::string, std::string> texts;
    for (std::string line : pf::sys::split(readFile(file), "\n")) {
        // Everything from the first '#' on is dropped, even when it falls inside a text.
        line = line.substr(0, line.find('#'));
        const auto equals = line.find('=');
        if (equals != std::string::npos)
            texts[line.substr(0, equals)] = line.substr(equals + 1, line.find('=', equals + 1) - equals - 1);
    }
    return texts;
}

std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The sequence length comes from the lead byte: below 0x80 one byte, below 0xE0 two, below
        // 0xF0 three, otherwise four; a lone continuation byte (0x80 to 0xBF) is taken as a
        // two-byte lead.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // 0x7F >> length keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. For example, 'ç' = C3 A7 gives (0x03 << 6) | 0x27 = 0xE7.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        // The loop stops at the end of the text, so a sequence cut short yields a shorter code
        // point instead of reading past the string.
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        points.push_back(point);
        i += static_cast<std::size_t>(length);
    }
    return points;
}

struct Font {
    int lineHeight = 0;
    std::map<char32_t, int> advance;

    int width(const std::string& line) const {
        int total = 0;
        for (char32_t point : codePoints(line)) {
            const auto found = advance.find(point);
            // A character with no glyph adds nothing, and no kerning is applied.
            total += found == advance.end() ? 0 : found->second;
        }
        return total;
    }
};

// Only lineHeight and each char's id and xadvance are read. A missing attribute reads as 0, and a
// later char with the same id overwrites the earlier one.
Font readFont(const fs::path& fnt) {
    Font font;
    const pf::sys::Xml document = pf::sys::Xml::parse(readFile(fnt));
    for (const pf::sys::Xml& root : document.elementsNamed("font")) {
        for (const pf::sys::Xml& common : root.elementsNamed("common"))
            font.lineHeight = std::stoi(common.attribute("lineHeight").value_or("0"));
        for (const pf::sys::Xml& chars : root.elementsNamed("chars")) {
            for (const pf::sys::Xml& glyph : chars.elementsNamed("char")) {
                font.advance[static_cast<char32_t>(std::stoul(glyph.attribute("id").value_or("0")))] =
                    std::stoi(glyph.attribute("xadvance").value_or("0"));
            }
        }
    }
    return font;
}

std::map<std::string, std::string> texts(const char* code) {
    return languageTexts(sourceDir() / "assets/lang" / (std::string(code) + ".lang"));
}

class MenuLabels : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path fnt = runAssets() / "fonts" / "ubuntip.fnt";
        // A missing font file skips the test rather than failing it.
        if (!fs::exists(fnt))
            GTEST_SKIP() << "the label font is not baked in this build";
        font = readFont(fnt);
    }

    Font font;
};

TEST_F(MenuLabels, WidestLabelFitsTheButton) {
    const Size button = pngSize(packEntries("assets/ui.sfk").at("media/gfx/ui/button_back.png"));
    // Labels start at x = 60; keep a small margin before the plate frays out.
    const int room = button.width - 60 - 10;
    EXPECT_GE(button.height, font.lineHeight);

    // The language names are checked as written here, alongside the texts looked up from each file
    // below.
    std::vector<std::string> labels{"Français", "Deutsch", "English"};
    std::vector<std::string> keys{"option_lang", "confirm"};
    for (const char* word : {"play", "options", "credits", "quit", "reset", "back"})
        keys.push_back(std::string("menu_") + word);
    for (const char* family : {"difficulty_", "visual_mode_", "visual_mode_help_"}) {
        for (const char* level : {"easy", "medium", "hard"})
            keys.push_back(std::string(family) + level);
    }
    for (const char* word : {"continue", "abandon", "back", "quit"})
        keys.push_back(std::string("escape_") + word);
    for (const char* code : {"en", "fr", "de"}) {
        const auto language = texts(code);
        for (const std::string& key : keys) {
            const auto found = language.find(key);
            // A key that a language lacks is skipped here, not reported.
            if (found != language.end())
                labels.push_back(found->second);
        }
    }
    for (const std::string& label : labels) {
        // '/' marks a line break, so each part of a label must fit on its own.
        for (const std::string& line : pf::sys::split(label, "/"))
            EXPECT_LE(font.width(line), room) << "\"" << line << "\" overflows the menu button";
    }
}

TEST_F(MenuLabels, StartGameLabelsFitTheirEntry) {
    // Each label is written in a line as wide as the entry picture; the quest's gets
    // " N / 50" and a second line with the difficulty in brackets.
    const Entries ui = packEntries("assets/ui.sfk");
    for (const char* suffix : {"", "_hd"}) {
        // The plain and _hd pictures are checked separately, each against its own width.
        const int width = pngSize(ui.at("media/gfx/ui/gamemenu_front" + std::string(suffix) + ".png")).width;
        for (const char* code : {"en", "fr", "de"}) {
            const auto language = texts(code);
            std::vector<std::string> lines;
            for (const char* entry : {"rainbow", "shadow", "replay", "gallery", "back"})
                lines.push_back(language.count(std::string("play_") + entry) ? language.at(std::string("play_") + entry) : "");
            // The quest label gets the two-digit count " 50 / 50" appended.
            lines.push_back(language.count("play_labyrinth") ? language.at("play_labyrinth") + " 50 / 50" : "");
            for (const char* level : {"easy", "medium", "hard"}) {
                const auto found = language.find(std::string("difficulty_") + level);
                if (found != language.end())
                    lines.push_back("(" + found->second + ")");
            }
            for (const std::string& line : lines)
                EXPECT_LE(font.width(line), width) << code << ": \"" << line << "\" wraps under gamemenu_front" << suffix;
        }
    }
}

} // namespace
