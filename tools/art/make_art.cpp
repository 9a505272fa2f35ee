// make_art [--list FILE] [--content DIR] [--sheet FILE] ASSETS_DIR
//
// Draws every picture the game loads from the list beside this file
// (pictures.json) and writes them under ASSETS_DIR: the kit's pictures into
// Pictures/ at their addresses, the place backgrounds into
// StreamingAssets/Background/ as WebP, and with --sheet a contact sheet of
// the kit. The places are the rows of the background table read from
// --content (the repository's assets/ unless told). Deterministic: the
// same inputs give the same bytes, so the output is committed.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <webp/encode.h>

#include "engine/assets/PictureSlices.h"
#include "engine/core/File.h"
#include "engine/render/ImageCodec.h"
#include "tools/art/Glyphs.h"
#include "tools/art/Kit.h"
#include "tools/art/Places.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Throws when the file cannot be opened, naming the path, and lets the parser's own exception
// through on malformed JSON. Both end up in main, which turns them into exit code 1.
json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return json::parse(in);
}

struct Place {
    std::string title;       // the place's name, which seeds its pictures
    std::string background;  // the background's file name
    std::string badge;       // the badge's picture name, or none
};

// The places: one per row of the background table, named by the string table.
std::vector<Place> ReadPlaces(const fs::path& content) {
    // Text by id. If an id appears twice in the string table, the later row replaces the earlier
    // one.
    std::map<int, std::string> strings;
    const json table = ReadJson(content / "Config" / "StringDescription.json");
    for (const auto& s : table.at("StringDescriptions")) {
        strings[s.at("id").get<int>()] = s.at("description").get<std::string>();
    }
    std::ifstream in(content / "Config" / "BgSet.csv");
    if (!in) throw std::runtime_error("cannot read the background table");
    std::string line;
    std::getline(in, line);
    std::vector<std::string> names;
    // The stream holds its own copy of the row, so line can be reused as the buffer for each cell.
    // The same trick splits the data rows below.
    for (std::stringstream header(line); std::getline(header, line, ',');) names.push_back(line);
    // Columns are found by header name, so they may be reordered or added to without touching this
    // code. A missing one throws here, before any row is read.
    auto column = [&](const std::string& name) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) return i;
        }
        throw std::runtime_error("the background table has no " + name);
    };
    const auto title = column("BadgeTitleKey"), bg = column("BgName"), badge = column("BadgeName");
    // The second row describes the columns and is not a place, so it has to be consumed before the
    // loop; otherwise its title cell would go to stoi as if it were a key.
    std::getline(in, line);  // types
    std::vector<Place> places;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::vector<std::string> cells;
        for (std::stringstream row(line); std::getline(row, line, ',');) cells.push_back(line);
        // The title cell holds a string id, not text. A cell that is not a number makes stoi
        // throw, and a row too short for a needed column makes at() throw, so a bad row stops the
        // run.
        int key = std::stoi(cells.at(title));
        // Checked first because the operator[] below would quietly insert an empty title for an
        // unknown key.
        if (!strings.count(key)) throw std::runtime_error("no string " + std::to_string(key) + " for a place");
        places.push_back({strings[key], cells.at(bg), cells.at(badge)});
    }
    return places;
}

void Write(const fs::path& path, std::span<const std::uint8_t> bytes) {
    fs::create_directories(path.parent_path());
    engine::File::WriteAtomic(path, bytes);
}

// Slice data, when the picture has any, is put into the already encoded PNG bytes, so encoding
// must come first. Callers with a bare texture pass nullopt and get a plain PNG.
void WritePng(const fs::path& path, const art::Picture& picture) {
    auto png = engine::ImageCodec::EncodePng(picture.texture);
    if (picture.slice) png = engine::PictureSlices::Write(png, *picture.slice);
    Write(path, png);
}

// Pixels are repacked to three bytes each, which drops alpha; backgrounds are therefore stored
// opaque. Rows are tight, so the stride handed to the encoder is width times 3.
void WriteWebP(const fs::path& path, const engine::Texture& t, float quality) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(t.Width()) * t.Height() * 3);
    for (const auto& p : t.Pixels()) rgb.insert(rgb.end(), {p.r, p.g, p.b});
    std::uint8_t* out = nullptr;
    std::size_t size = WebPEncodeRGB(rgb.data(), t.Width(), t.Height(), t.Width() * 3, quality, &out);
    // The encoder reports failure as a size of zero, not by throwing.
    if (size == 0) throw std::runtime_error("cannot encode " + path.string());
    Write(path, std::span<const std::uint8_t>(out, size));
    // The buffer was allocated by libwebp, so it must go back through WebPFree, and only after the
    // bytes are written.
    WebPFree(out);
}

// Changes only a leading ASCII lower-case letter; a digit, another character or an empty string
// comes back as it was.
std::string Capitalised(std::string s) {
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

// An entry with "each" becomes one entry per combination of its values;
// "{name}" in its strings takes the value, "{Name}" the value capitalised.
std::vector<json> Expand(const json& entry) {
    // Starts with the entry itself and multiplies the list once per name. With a: [1, 2] and b:
    // [x, y] it grows from 1 to 2 to 4 entries, in the order 1x, 1y, 2x, 2y. An empty value list
    // leaves no entries at all.
    std::vector<json> out{entry};
    if (!entry.contains("each")) return out;
    for (auto& [name, values] : entry.at("each").items()) {
        std::vector<json> next;
        for (const auto& e : out) {
            for (const auto& v : values) {
                // Numbers are turned into text, so a field filled from one stays a string:
                // "{skin}" with 3 becomes "3". Run allows for this when it reads the skin.
                const std::string value = v.is_string() ? v.get<std::string>() : v.dump();
                json copy = e;
                for (auto& [key, field] : copy.items()) {
                    // Only top-level strings are filled in. Nested objects and arrays, "each"
                    // among them, are copied untouched.
                    if (!field.is_string()) continue;
                    std::string s = field;
                    for (auto [from, to] : {std::pair{"{" + name + "}", value}, std::pair{"{" + Capitalised(name) + "}", Capitalised(value)}}) {
                        // The search resumes after the inserted text, so a value that contains its
                        // own placeholder cannot loop for ever.
                        for (auto at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
                    }
                    field = s;
                }
                next.push_back(std::move(copy));
            }
        }
        out = std::move(next);
    }
    for (auto& e : out) e.erase("each");
    return out;
}

// A contact sheet: every picture of the kit on a chequer, then the places.
class Sheet {
public:
    void Add(const engine::Texture& t) { cells_.push_back(t); }
    void AddPlace(const engine::Texture& t) { places_.push_back(t); }
    engine::Texture Make() const {
        constexpr int kCell = 136, kColumns = 12, kPad = 8;
        // Rounds up, so 13 pictures take (13 + 11) / 12 = 2 rows. The place rows below do the same
        // with five to a row.
        const int rows = (static_cast<int>(cells_.size()) + kColumns - 1) / kColumns;
        // Whole-number sizes: 12 * 136 / 5 gives 326 wide, and 326 * 1068 / 540 gives 644 high.
        // Places are drawn to exactly this size whatever their own proportions.
        const int placeW = (kColumns * kCell) / 5, placeH = placeW * 1068 / 540;
        const int placeRows = (static_cast<int>(places_.size()) + 4) / 5;
        const int width = kColumns * kCell, height = rows * kCell + placeRows * placeH;
        art::Paint p(width, height, 1);
        p.Fill(art::RoundRect(0, 0, width, height, 0), art::Hex("#2A2F3A"));
        for (int i = 0; i < static_cast<int>(cells_.size()); ++i) {
            const float x = (i % kColumns) * kCell, y = (i / kColumns) * kCell;
            // The row is added to the index because twelve columns is an even count; with the
            // index alone, each column would keep one colour all the way down.
            p.Fill(art::RoundRect(x + 3, y + 3, kCell - 6, kCell - 6, 10), art::Hex((i / kColumns + i) % 2 ? "#3A4150" : "#343A48"));
            const auto& t = cells_[static_cast<std::size_t>(i)];
            const float room = kCell - 2 * kPad;
            // Large pictures shrink to fit 120 pixels, small ones keep their size. A 240 by 60
            // picture gets scale 0.5, is drawn 120 by 30 and sits 8 from the left and 53 from the
            // top of its cell.
            const float scale = std::min(1.0f, room / static_cast<float>(std::max(t.Width(), t.Height())));
            const float w = t.Width() * scale, h = t.Height() * scale;
            p.Blit(t, x + (kCell - w) / 2, y + (kCell - h) / 2, w, h, art::Color::White());
        }
        for (int i = 0; i < static_cast<int>(places_.size()); ++i) {
            p.Blit(places_[static_cast<std::size_t>(i)], static_cast<float>((i % 5) * placeW),
                   static_cast<float>(rows * kCell + (i / 5) * placeH), static_cast<float>(placeW), static_cast<float>(placeH),
                   art::Color::White());
        }
        return p.Finish();
    }

private:
    std::vector<engine::Texture> cells_, places_;
};

int Run(int argc, char** argv) {
    fs::path list = fs::path(QM_SOURCE_DIR) / "tools" / "art" / "pictures.json";
    fs::path content = fs::path(QM_SOURCE_DIR) / "assets";
    fs::path sheetPath, out;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option given last, without its value, fails this test and falls through to the usage
        // message, as does a second output directory.
        if ((a == "--list" || a == "--content" || a == "--sheet") && i + 1 < argc) {
            (a == "--list" ? list : a == "--content" ? content : sheetPath) = argv[++i];
        } else if (!a.empty() && a[0] != '-' && out.empty()) {
            out = a;
        } else {
            std::fprintf(stderr, "usage: make_art [--list FILE] [--content DIR] [--sheet FILE] ASSETS_DIR\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: make_art [--list FILE] [--content DIR] [--sheet FILE] ASSETS_DIR\n");
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const json wanted = ReadJson(list);
    std::map<int, art::Palette> skins;
    for (const auto& s : wanted.at("skins")) {
        auto palette = art::ReadPalette(s);
        skins[palette.id] = palette;
    }
    art::Glyphs glyphs;
    art::Kit kit(art::ReadStyle(wanted.at("style")), glyphs);
    kit.SetIcons(wanted.at("icons"));
    Sheet sheet;
    int written = 0;

    for (const auto& entry : wanted.at("pictures")) {
        for (const auto& e : Expand(entry)) {
            // Binding the temporary returned by value() to a const reference keeps it alive for
            // the whole loop body.
            const json& skinField = e.value("skin", json(1));
            const int skin = skinField.is_string() ? std::stoi(skinField.get<std::string>()) : skinField.get<int>();
            if (!skins.count(skin)) throw std::runtime_error("no skin " + std::to_string(skin));
            auto picture = kit.Draw(e, skins.at(skin));
            WritePng(out / "Pictures" / e.at("address").get<std::string>(), picture);
            // Without a "sheet" field, only pictures in skin 1 reach the contact sheet, so the
            // other skins don't fill it with repeats.
            if (e.value("sheet", skin == 1)) sheet.Add(picture.texture);
            ++written;
        }
    }

    const double kitSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const json& places = wanted.at("places");
    const int bgW = places.at("size")[0], bgH = places.at("size")[1];
    const int badge = places.at("badge"), smallBadge = places.at("smallBadge"), thumb = places.at("thumbnailFactor");
    const float quality = places.at("quality");
    const json& scenes = places.at("scenes");
    std::vector<Place> all = ReadPlaces(content);
    // Extra places come after the table's rows and have no badge, so the loop below stops early
    // for them.
    for (const auto& extra : places.at("extra")) all.push_back({extra.at("title"), extra.at("background"), ""});
    int shown = 0;
    for (const auto& place : all) {
        // Scenes are looked up by title, so renaming a place in the string table means renaming
        // its scene too. The check runs as each place is reached; files written before it throws
        // stay on disk.
        if (!scenes.contains(place.title)) throw std::runtime_error("the list has no scene for \"" + place.title + "\"");
        const art::Scene scene = art::ReadScene(scenes.at(place.title));
        engine::Texture bg = art::PaintPlace(place.title, scene, bgW, bgH);
        WriteWebP(out / "StreamingAssets" / "Background" / (place.background + ".webp"), bg, quality);
        engine::Texture small = art::Shrink(bg, thumb);
        WritePng(out / "Pictures" / "UI" / "BackgroundSmall" / (place.background + ".png"), {small, std::nullopt});
        // Counts every place, with or without a badge. The first ten give the sheet a thumbnail,
        // and the medal test further down, which sees the count already raised, admits those among
        // the first four.
        if (shown++ < 10) sheet.AddPlace(small);
        written += 2;
        if (place.badge.empty()) continue;
        engine::Texture medal = art::PaintBadge(kit, place.title, scene, badge);
        WritePng(out / "Pictures" / "Badges" / (place.badge + ".png"), {medal, std::nullopt});
        // Integer division: 200 and 50 shrink by 4, but 200 and 60 shrink by 3 and miss the small
        // size asked for. Keep the badge size a whole multiple of the small one.
        WritePng(out / "Pictures" / "UI" / "SmallBadges" / (place.badge + ".png"), {art::Shrink(medal, badge / smallBadge), std::nullopt});
        if (shown <= 4) sheet.Add(medal);
        written += 2;
    }
    engine::Texture locked = art::PaintLockedBadge(kit, badge);
    WritePng(out / "Pictures" / "Badges" / "Locked.png", {locked, std::nullopt});
    sheet.Add(locked);
    ++written;

    // Drawn last, once every cell has been added, and left out of the count of written pictures.
    if (!sheetPath.empty()) WritePng(sheetPath, {sheet.Make(), std::nullopt});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("make_art: %d pictures in %.1f s (the kit %.1f s, the places %.1f s)\n", written, seconds, kitSeconds,
                seconds - kitSeconds);
    return 0;
}

}  // namespace

// Exit codes: 0 when done, 1 when anything threw, 2 for bad arguments.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_art: %s\n", e.what());
        return 1;
    }
}
