/*
 * Extends the UI fixture so that tests can put PNG and WebP pictures on disk and load them through
 * the game's own loaders. PNG pictures land in a catalogue group, while WebP backgrounds go under
 * the streaming-assets folder, outside the catalogue's groups. Tests write their PNG pictures
 * first and initialise the catalogue afterwards.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <webp/encode.h>

#include "engine/core/AppInfo.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "game/ui/UIFixture.h"

namespace qmtest {

// The UI fixture with a picture group as the game's catalogue has it, and
// the data and streaming-assets folders in the test's folder.
class PictureFixture : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // Overwrites the catalogue file of the base SetUp, so it has to come after that call and
        // before the catalogue is initialised.
        Write("catalog.json",
              R"({"groups": [{"dir": "UI", "address": "path-without-extension"}, {"dir": "Pictures"}]})");
        std::filesystem::create_directories(dir_.Path() / "Pictures");
        engine::AppInfo::SetAssetsPath(dir_.Str());
        engine::AppInfo::SetPersistentDataPath((dir_.Path() / "data").string());
    }
    void TearDown() override {
        // The base steps two more frames for pending loads, so the folders stay set until it is
        // done.
        UIFixture::TearDown();
        engine::AppInfo::Reset();
    }

    static engine::Texture Solid(int w, int h, engine::Color32 c) { return engine::Texture(w, h, c); }

    void WriteBytes(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
        auto path = dir_.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    }
    // A PNG the catalogue finds at `address`.
    void WritePicture(const std::string& address, int w = 8, int h = 8, engine::Color32 c = {200, 40, 40, 255}) {
        WriteBytes("Pictures/" + address, engine::ImageCodec::EncodePng(Solid(w, h, c)));
    }
    void WriteWebp(const std::string& name, int w, int h, engine::Color32 c = {30, 120, 200, 255}) {
        WriteBytes("StreamingAssets/Background/" + name + ".webp", EncodeWebp(Solid(w, h, c)));
    }
    static std::vector<std::uint8_t> EncodeWebp(const engine::Texture& t) {
        std::uint8_t* out = nullptr;
        std::size_t size = WebPEncodeLosslessRGBA(reinterpret_cast<const std::uint8_t*>(t.Pixels().data()), t.Width(),
                                                  t.Height(), t.Width() * 4, &out);
        // The bytes are copied before WebPFree releases the encoder's buffer. A failed encode
        // reports size 0 and gives an empty vector.
        std::vector<std::uint8_t> bytes(out, out + size);
        WebPFree(out);
        return bytes;
    }
};

}  // namespace qmtest
