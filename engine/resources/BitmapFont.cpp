/*
 * Reads BMFont text files into glyphs, kernings and page paths, and keeps the loaded fonts in a
 * process-wide cache. load() fetches the text and hands it to parse(), which cuts each line into
 * fields with splitLine and takes range-checked numbers from them through FieldReader. The first
 * problem ends the parse and yields no font, never a partial one. The common line has to come
 * before the page, char and kerning lines, because its sizes are the limits for their fields.
 */
#include "engine/resources/BitmapFont.h"

#include <charconv>
#include <memory>

#include "engine/base/Log.h"
#include "engine/resources/AssetFiles.h"

namespace engine {
namespace {

// One line of the file: its tag and its key=value fields (values unquoted).
struct FontLine {
    // The tag and the fields are views into the text being parsed, so they are good only while
    // that text lives.
    std::string_view tag;
    std::vector<std::pair<std::string_view, std::string_view>> fields;
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Empty when every field is key=value; otherwise what is wrong, naming the field.
std::string splitLine(std::string_view line, FontLine& out) {
    std::size_t i = 0;
    auto skipSpaces = [&] { while (i < line.size() && isSpace(line[i])) ++i; };
    skipSpaces();
    std::size_t start = i;
    while (i < line.size() && !isSpace(line[i])) ++i;
    out.tag = line.substr(start, i - start);
    out.fields.clear();
    for (skipSpaces(); i < line.size(); skipSpaces()) {
        start = i;
        while (i < line.size() && line[i] != '=' && !isSpace(line[i])) ++i;
        std::string_view key = line.substr(start, i - start);
        // The key scan stops at '=', a space or the end of the line; only the first makes a field,
        // so "bold" or "size =12" is refused here.
        if (i >= line.size() || line[i] != '=') return "malformed field '" + std::string(key) + "' (no '=')";
        if (key.empty()) return "malformed field (no name before '=')";
        ++i;
        std::string_view value;
        if (i < line.size() && line[i] == '"') {
            // Spaces inside quotes belong to the value, so file="my font.png" stays one field.
            // There is no escape: the next quote closes the value.
            std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return "malformed field '" + std::string(key) + "' (unclosed quote)";
            value = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            start = i;
            while (i < line.size() && !isSpace(line[i])) ++i;
            value = line.substr(start, i - start);
        }
        out.fields.emplace_back(key, value);
    }
    return "";
}

// The other two BMFont encodings, which we do not read: named, so the fix is plain.
std::string otherEncoding(std::string_view text) {
    // The view is this function's own copy, so the trimming does not move the text that parse()
    // goes on to read.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty() && (isSpace(text.front()) || text.front() == '\n')) text.remove_prefix(1);
    if (text.starts_with("<")) return "XML BMFont is not supported; use the text format";
    if (text.starts_with("BMF")) return "binary BMFont is not supported; use the text format";
    return "";
}

// Looks up fields of one line by name. It holds a reference, so the line must outlive it and must
// not be refilled meanwhile. Callers chain integer() calls with ||, which stops at the first
// failure, so problem() names the first bad field.
class FieldReader {
public:
    explicit FieldReader(const FontLine& line) : line_(line) {}

    // Reads an integer field within [low, high]; `fallback` when absent and not required.
    bool integer(std::string_view key, int low, int high, int& out, bool required = true) {
        // When a key is repeated on a line, its first field counts.
        for (const auto& [k, v] : line_.fields) {
            if (k != key) continue;
            int value = 0;
            auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
            // A number must fill the whole value: for "12px" the conversion gives 12 but stops at
            // 'p', so it is refused. An empty value or one too large for an int sets the error
            // code. In each case `out` keeps its old value.
            if (error != std::errc() || end != v.data() + v.size() || value < low || value > high) {
                problem_ = "bad " + std::string(key) + " '" + std::string(v) + "'";
                return false;
            }
            out = value;
            return true;
        }
        // An absent optional field also leaves `out` alone, so what the caller put there
        // beforehand is the default.
        if (required) problem_ = "missing " + std::string(key);
        return !required;
    }
    std::optional<std::string_view> text(std::string_view key) const {
        for (const auto& [k, v] : line_.fields) {
            if (k == key) return v;
        }
        return std::nullopt;
    }
    const std::string& problem() const { return problem_; }

private:
    const FontLine& line_;
    std::string problem_;
};

// Keeps the slash, so a file name can be appended directly: "fonts/a.fnt" gives "fonts/", and a
// path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::map<std::string, std::shared_ptr<const BitmapFont>>& cache() {
    static std::map<std::string, std::shared_ptr<const BitmapFont>> fonts;
    return fonts;
}

}  // namespace

std::optional<BitmapFont> BitmapFont::parse(std::string_view text, const std::string& path) {
    BitmapFont font;
    font.path_ = path;
    int scaleW = 0, scaleH = 0, pageCount = 0, kerningCount = 0;
    bool haveCommon = false;
    int lineNumber = 0;
    std::string problem;
    FontLine line;
    if (std::string why = otherEncoding(text); !why.empty()) {
        log("FONT: '%s': %s", path.c_str(), why.c_str());
        return std::nullopt;
    }

    while (problem.empty() && !text.empty()) {
        std::size_t newline = text.find('\n');
        std::string_view raw = text.substr(0, newline);
        // A last line without a newline leaves nothing behind, which ends the loop.
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        ++lineNumber;
        // Each line is split, even one whose tag is used by no branch below, so a malformed field
        // there also fails the font. A blank line gives an empty tag and passes through.
        problem = splitLine(raw, line);
        if (!problem.empty()) break;
        FieldReader read(line);
        if (line.tag == "common") {
            if (haveCommon) {
                problem = "second common line";
            } else if (!read.integer("lineHeight", 1, kMaxMetric, font.lineHeight_) ||
                       !read.integer("base", 0, kMaxMetric, font.base_, false) ||
                       !read.integer("scaleW", 1, kMaxPageSide, scaleW) ||
                       !read.integer("scaleH", 1, kMaxPageSide, scaleH) ||
                       !read.integer("pages", 1, kMaxPages, pageCount)) {
                problem = read.problem();
            } else {
                haveCommon = true;
                // The page names start empty, so that the check after the loop can tell which ids
                // never got a page line.
                font.pages_.assign(static_cast<std::size_t>(pageCount), std::string());
            }
        } else if (line.tag == "page" || line.tag == "char" || line.tag == "kerning") {
            if (!haveCommon) {
                problem = std::string(line.tag) + " before the common line";
            } else if (line.tag == "page") {
                int id = 0;
                auto file = read.text("file");
                if (!read.integer("id", 0, pageCount - 1, id)) {
                    problem = read.problem();
                } else if (!file || file->empty()) {
                    problem = "page without a file";
                } else {
                    // The id was held to 0..pageCount - 1, so it fits the list sized by the common
                    // line. The file is named relative to the font's folder: "a_0.png" in
                    // "fonts/a.fnt" becomes "fonts/a_0.png".
                    font.pages_[static_cast<std::size_t>(id)] = folderOf(path) + std::string(*file);
                }
            } else if (line.tag == "char" && read.text("id") == "-1") {
                // The font tools' fallback glyph: no character maps to it.
                log("FONT: '%s' line %d: the fallback glyph (char id=-1) is skipped", path.c_str(), lineNumber);
            } else if (line.tag == "char") {
                Glyph g;
                int id = 0;
                if (!read.integer("id", 0, 0x10FFFF, id) || !read.integer("x", 0, scaleW, g.x) ||
                    !read.integer("y", 0, scaleH, g.y) || !read.integer("width", 0, scaleW, g.width) ||
                    !read.integer("height", 0, scaleH, g.height) ||
                    !read.integer("xoffset", -kMaxMetric, kMaxMetric, g.xoffset) ||
                    !read.integer("yoffset", -kMaxMetric, kMaxMetric, g.yoffset) ||
                    !read.integer("xadvance", -kMaxMetric, kMaxMetric, g.xadvance) ||
                    !read.integer("page", 0, pageCount - 1, g.page, false)) {
                    problem = read.problem();
                } else if (g.x + g.width > scaleW || g.y + g.height > scaleH) {
                    // Each value was in range by itself, but the sum may not be: x=250 with
                    // width=10 reaches 260 on a page 256 wide.
                    problem = "glyph " + std::to_string(id) + " lies outside its page";
                } else if (font.glyphs_.size() >= static_cast<std::size_t>(kMaxChars)) {
                    problem = "more than " + std::to_string(kMaxChars) + " glyphs";
                } else {
                    g.id = static_cast<char32_t>(id);
                    // A repeated id replaces the earlier glyph, as long as the limit above has not
                    // been reached; after that a repeat is refused like a new one.
                    font.glyphs_[g.id] = g;
                }
            } else {
                int first = 0, second = 0, amount = 0;
                if (!read.integer("first", 0, 0x10FFFF, first) || !read.integer("second", 0, 0x10FFFF, second) ||
                    !read.integer("amount", -kMaxMetric, kMaxMetric, amount)) {
                    problem = read.problem();
                } else if (++kerningCount > kMaxKernings) {
                    // The counter goes up for each kerning line, so repeated pairs count towards
                    // the limit although the map keeps one amount for each pair, the last.
                    problem = "more than " + std::to_string(kMaxKernings) + " kerning pairs";
                } else {
                    font.kernings_[{static_cast<char32_t>(first), static_cast<char32_t>(second)}] = amount;
                }
            }
        }
    }
    if (problem.empty()) {
        lineNumber = 0;  // the remaining checks concern the whole file
        if (!haveCommon) {
            problem = "no common line";
        } else if (font.glyphs_.empty()) {
            problem = "no glyphs";
        } else {
            for (std::size_t id = 0; id < font.pages_.size(); ++id) {
                if (font.pages_[id].empty()) {
                    problem = "page " + std::to_string(id) + " is not declared";
                    break;
                }
            }
        }
    }
    if (!problem.empty()) {
        if (lineNumber > 0) {
            log("FONT: '%s' is damaged at line %d: %s", path.c_str(), lineNumber, problem.c_str());
        } else {
            log("FONT: '%s' is damaged: %s", path.c_str(), problem.c_str());
        }
        return std::nullopt;
    }
    return font;
}

std::shared_ptr<const BitmapFont> BitmapFont::load(const std::string& path) {
    auto& fonts = cache();
    // The root is part of the key, so the same path under another root is a different font. The
    // newline keeps the two apart: without it, "ab" + "c" and "a" + "bc" would share an entry.
    std::string key = assetRoot() + '\n' + path;
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;
    std::shared_ptr<const BitmapFont> font;
    if (auto text = readAssetFile(path, kMaxFileBytes, "FONT")) {
        if (auto parsed = parse(*text, path)) font = std::make_shared<const BitmapFont>(std::move(*parsed));
    }
    // A failed load is stored as null, so a missing or damaged font is read and logged once, and
    // later calls get null at once. Only clearCache() makes load() try again.
    fonts.emplace(std::move(key), font);
    return font;
}

// Fonts that callers still hold live on through their shared pointers; the next load() builds a
// new object.
void BitmapFont::clearCache() { cache().clear(); }

const Glyph* BitmapFont::glyph(char32_t id) const {
    auto found = glyphs_.find(id);
    return found == glyphs_.end() ? nullptr : &found->second;
}

// The order of the pair matters: an amount stored for 'A' then 'V' is not found for 'V' then 'A',
// which gives 0.
int BitmapFont::kerning(char32_t first, char32_t second) const {
    auto found = kernings_.find({first, second});
    return found == kernings_.end() ? 0 : found->second;
}

void BitmapFont::reportMissing(char32_t id) const {
    // insert() reports false for an id already in the set, so each missing character is logged
    // once per font object, however often text with it is drawn.
    if (!reportedMissing_.insert(id).second) return;
    // Only printable ASCII is shown as a character; control codes and anything beyond would garble
    // the log or not fit a char.
    if (id >= 0x20 && id < 0x7f) {
        log("FONT: '%s' has no glyph for '%c' (U+%04X)", path_.c_str(), static_cast<char>(id), static_cast<unsigned>(id));
    } else {
        log("FONT: '%s' has no glyph for U+%04X", path_.c_str(), static_cast<unsigned>(id));
    }
}

}  // namespace engine
