/*
 * Compares two pictures pixel by pixel and, on a mismatch, leaves a three-panel PNG for a person
 * to look at. SameImage is NearlySameImage with no pixel allowed over the limit; the latter counts
 * the differing pixels, remembers the worst and builds the message, then DiffPicture draws the
 * panels for the path DiffImagePath chooses. Trouble in writing that picture is added to the
 * message and does not hide the mismatch.
 */
#include "support/ScreenshotCheck.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/core/File.h"
#include "engine/render/ImageCodec.h"
#include "engine/ui/ScreenPresenter.h"

namespace qmtest {
namespace {

// The largest channel difference, not the sum: (10, 20, 30, 255) against (12, 20, 25, 255) gives
// 5. Alpha counts like a colour.
int ChannelDifference(engine::Color32 a, engine::Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

std::string Describe(engine::Color32 c) {
    std::ostringstream s;
    s << "(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ", " << int{c.a} << ")";
    return s.str();
}

engine::Texture DiffPicture(const engine::Texture& actual, const engine::Texture& expected, int maxDifference) {
    // Each panel takes the larger width and height, so pictures of unequal size still fit: 100x50
    // against 80x60 makes a 300x60 sheet.
    int w = std::max(actual.Width(), expected.Width());
    int h = std::max(actual.Height(), expected.Height());
    engine::Texture out(w * 3, h, {40, 0, 40, 255});  // dark magenta: no pixel there
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool inE = x < expected.Width() && y < expected.Height();
            bool inA = x < actual.Width() && y < actual.Height();
            engine::Color32 e = expected.GetPixel(x, y), a = actual.GetPixel(x, y);
            if (inE) out.SetPixel(x, y, {e.r, e.g, e.b, 255});
            if (inA) out.SetPixel(w + x, y, {a.r, a.g, a.b, 255});
            if (inE && inA) {
                int d = ChannelDifference(a, e);
                if (d > maxDifference) {
                    // Red starts at 128 so that a small difference still stands out, and is
                    // capped: d = 40 gives 168, d = 200 gives 255.
                    out.SetPixel(2 * w + x, y, {static_cast<std::uint8_t>(std::min(255, 128 + d)), 0, 0, 255});
                } else {
                    // The weights add up to 256, so this is a brightness from 0 to 255; a third of
                    // it, 85 at most, keeps the matching pixels darker than the red ones.
                    auto l = static_cast<std::uint8_t>((e.r * 77 + e.g * 150 + e.b * 29) / 256 / 3);
                    out.SetPixel(2 * w + x, y, {l, l, l, 255});
                }
            }
        }
    }
    return out;
}

}  // namespace

std::filesystem::path DiffImagePath(const std::string& name) {
    std::filesystem::path dir;
    if (const char* env = std::getenv("QM_TEST_DIFF_DIR"); env && *env) {
        dir = env;
    } else {
        dir = std::filesystem::temp_directory_path() / "quillmarsh-image-diffs";
    }
    std::string file = name;
    if (file.empty()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        file = info ? std::string(info->test_suite_name()) + "." + info->name() : "image";
    }
    // A parameterised test's name contains slashes, which would otherwise name folders.
    std::replace(file.begin(), file.end(), '/', '_');
    return dir / (file + ".png");
}

::testing::AssertionResult SameImage(const engine::Texture& actual, const engine::Texture& expected, int maxDifference,
                                     const std::string& name) {
    return NearlySameImage(actual, expected, maxDifference, 0.0, name);
}

::testing::AssertionResult NearlySameImage(const engine::Texture& actual, const engine::Texture& expected, int maxDifference,
                                           double allowedFraction, const std::string& name) {
    std::ostringstream why;
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height()) {
        why << "the picture is " << actual.Width() << " x " << actual.Height() << ", expected " << expected.Width() << " x "
            << expected.Height();
    } else {
        long differing = 0;
        int worst = -1, wx = 0, wy = 0;
        for (int y = 0; y < actual.Height(); ++y) {
            for (int x = 0; x < actual.Width(); ++x) {
                int d = ChannelDifference(actual.GetPixel(x, y), expected.GetPixel(x, y));
                if (d <= maxDifference) continue;
                ++differing;
                if (d > worst) {
                    worst = d;
                    wx = x;
                    wy = y;
                }
            }
        }
        // The cast rounds down: 0.001 of a 90x50 picture is 4.5, so 4 pixels may differ.
        const auto allowed = static_cast<long>(allowedFraction * static_cast<double>(actual.Width()) * actual.Height());
        if (differing <= allowed) return ::testing::AssertionSuccess();
        why << differing << " pixels";
        if (allowed > 0) why << " (" << allowed << " allowed)";
        why << " differ by more than " << maxDifference << "; the largest difference, " << worst << ", is at ("
            << wx << ", " << wy << "): expected " << Describe(expected.GetPixel(wx, wy)) << ", got "
            << Describe(actual.GetPixel(wx, wy));
    }
    auto path = DiffImagePath(name);
    try {
        std::filesystem::create_directories(path.parent_path());
        engine::File::WriteAtomic(path, engine::ImageCodec::EncodePng(DiffPicture(actual, expected, maxDifference)));
        why << "; expected | actual | difference written to " << path.string();
    } catch (const std::exception& e) {
        why << "; the difference picture could not be written: " << e.what();
    }
    return ::testing::AssertionFailure() << why.str();
}

engine::TexturePtr SaveArtefactScreenshot(const engine::ScreenPresenter& presenter, const std::string& fileName) {
    const auto dir = std::filesystem::path(QM_ARTEFACTS_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    presenter.SaveScreenshot(dir / fileName);
    return engine::ImageCodec::DecodeFile(dir / fileName);
}

}  // namespace qmtest
