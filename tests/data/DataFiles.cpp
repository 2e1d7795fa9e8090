/*
 * Implements the readers that the data tests share: whole-file reads, PNG header sizes, strict
 * UTF-8 decoding and loading of AngelCode XML fonts. BakedFont::load reads its file through
 * readFile and fontPath, requires exactly one of each needed element through onlyChild, and reads
 * numbers through intAttribute, which throws when an attribute is missing. BakedFont::width then
 * walks the decoded code points of a line over the loaded glyphs and kernings. Every failure is
 * reported as a std::runtime_error naming what was wrong.
 */
#include "DataFiles.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/sys/Xml.h"

namespace datafiles {

namespace {

// std::stoi throws on text that does not begin with a number, and it reads only the leading
// digits, so "12px" gives 12.
int intAttribute(const pf::sys::Xml& node, const std::string& name)
{
    const auto text = node.attribute(name);
    if (!text)
        throw std::runtime_error("<" + node.name() + "> has no " + name);
    return std::stoi(*text);
}

// Zero matches and several matches both throw; base is used only to name the font in the message.
pf::sys::Xml onlyChild(const pf::sys::Xml& parent, const std::string& name, const std::string& base)
{
    const std::vector<pf::sys::Xml> found = parent.elementsNamed(name);
    if (found.size() != 1)
        throw std::runtime_error(base + ".fnt needs one <" + name + ">");
    return found.front();
}

char32_t codeAttribute(const pf::sys::Xml& node, const std::string& name)
{
    return static_cast<char32_t>(intAttribute(node, name));
}

}  // namespace

std::string readFile(const fs::path& path)
{
    // Binary mode returns every byte unchanged, including carriage returns and PNG data.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Size pngSize(const std::string& bytes)
{
    static const std::string signature("\x89PNG\r\n\x1a\n", 8);
    // 24 bytes cover the 8-byte signature, the 4-byte chunk length, the "IHDR" tag at offset 12,
    // and the width and height at offsets 16 and 20.
    if (bytes.size() < 24 || bytes.compare(0, 8, signature) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        throw std::runtime_error("not a PNG");
    // Reads a big-endian 32-bit word: the bytes 00 00 01 E0 give 480.
    const auto word = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return static_cast<int>(value);
    };
    return {word(16), word(20)};
}

bool decodeUtf8(std::string_view text, std::vector<char32_t>& out)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead's bit pattern gives the number of continuation bytes: 110xxxxx one, 1110xxxx
        // two, 11110xxx three; a continuation byte or any lead from 0xF8 up gives -1.
        const int extra = lead < 0x80             ? 0
                          : (lead & 0xE0) == 0xC0 ? 1
                          : (lead & 0xF0) == 0xE0 ? 2
                          : (lead & 0xF8) == 0xF0 ? 3
                                                  : -1;
        // A sequence that needs bytes past the end fails: at position i with extra 2, position i+2
        // must still be inside the text.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size())
            return false;
        // 0x3F >> extra keeps 5, 4 or 3 payload bits of the lead. For example, E2 82 AC gives
        // ((0x2 << 6 | 0x02) << 6) | 0x2C = 0x20AC.
        char32_t cp = extra == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            // Every byte after the lead must have the form 10xxxxxx.
            if ((next & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::vector<char32_t> codePoints(std::string_view text)
{
    std::vector<char32_t> out;
    // When decoding fails, out may hold a partial decode; it is discarded along with the throw.
    if (!decodeUtf8(text, out))
        throw std::runtime_error("not UTF-8: " + std::string(text));
    return out;
}

fs::path fontPath(const std::string& base)
{
    // OM_BINARY_DIR comes from the build, so the path points into this build's run folder.
    return fs::path(OM_BINARY_DIR) / "run" / "assets" / "fonts" / (base + ".fnt");
}

BakedFont BakedFont::load(const std::string& base)
{
    const pf::sys::Xml doc = pf::sys::Xml::parse(readFile(fontPath(base)));
    const pf::sys::Xml root = onlyChild(doc, "font", base);
    // <info> must appear exactly once, but nothing is read from it.
    onlyChild(root, "info", base);
    const pf::sys::Xml common = onlyChild(root, "common", base);
    BakedFont font;
    font.lineHeight = intAttribute(common, "lineHeight");
    font.base = intAttribute(common, "base");
    font.scaleW = intAttribute(common, "scaleW");
    font.scaleH = intAttribute(common, "scaleH");
    font.pages = intAttribute(common, "pages");
    std::map<int, std::string> files;
    // Pages are keyed by id, so pageFiles comes out in id order whatever the order in the file. A
    // missing file attribute gives an empty name, and a repeated id keeps the last one.
    for (const pf::sys::Xml& page : onlyChild(root, "pages", base).elementsNamed("page"))
        files[intAttribute(page, "id")] = page.attribute("file").value_or("");
    for (const auto& [id, file] : files)
        font.pageFiles.push_back(file);
    const pf::sys::Xml chars = onlyChild(root, "chars", base);
    // The declared count is kept apart from glyphs.size() so the two can be compared.
    font.declaredChars = intAttribute(chars, "count");
    for (const pf::sys::Xml& c : chars.elementsNamed("char")) {
        const char32_t id = codeAttribute(c, "id");
        // A repeated id throws instead of overwriting the first glyph.
        if (font.glyphs.contains(id))
            throw std::runtime_error(base + ".fnt describes a character twice");
        font.glyphs[id] = {intAttribute(c, "x"),      intAttribute(c, "y"),        intAttribute(c, "width"),
                           intAttribute(c, "height"), intAttribute(c, "xadvance"), intAttribute(c, "page"),
                           intAttribute(c, "yoffset")};
    }
    // Kernings are optional: there may be any number of <kernings> blocks, including none, and a
    // repeated pair keeps the last amount.
    for (const pf::sys::Xml& kernings : root.elementsNamed("kernings"))
        for (const pf::sys::Xml& pair : kernings.elementsNamed("kerning"))
            font.kernings[{codeAttribute(pair, "first"), codeAttribute(pair, "second")}] = intAttribute(pair, "amount");
    return font;
}

int BakedFont::width(std::string_view line) const
{
    const std::vector<char32_t> cps = codePoints(line);
    int total = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        if (const auto glyph = glyphs.find(cps[i]); glyph != glyphs.end())
            total += glyph->second.xadvance;
        // Kerning is looked up even when a glyph is missing. For example, "AV" with advances 10
        // and 11 and a kerning of -2 gives 19.
        if (i > 0)
            if (const auto pair = kernings.find({cps[i - 1], cps[i]}); pair != kernings.end())
                total += pair->second;
    }
    return total;
}

}  // namespace datafiles
