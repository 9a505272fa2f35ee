#pragma once
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"

namespace engine {
class ScreenPresenter;
}

namespace qmtest {

// Passes when both pictures have the same size and no channel of any pixel
// differs by more than `maxDifference` (0: exact). On a failure it writes a
// PNG of expected | actual | difference (differing pixels in red) and names
// it in the message; the folder is $QM_TEST_DIFF_DIR, else a folder under
// the system's temporary directory, and the file is `name` (default: the
// running test's name) with ".png".
::testing::AssertionResult SameImage(const engine::Texture& actual, const engine::Texture& expected, int maxDifference = 0,
                                     const std::string& name = {});

// The same, letting up to `allowedFraction` of the pixels differ by more
// (edges that two rasterisers cover by different rules).
::testing::AssertionResult NearlySameImage(const engine::Texture& actual, const engine::Texture& expected, int maxDifference,
                                           double allowedFraction, const std::string& name = {});

// Saves what the presenter shows as a kept test artefact,
// artefacts/screenshots/`fileName`, and reads it back (null if unreadable).
engine::TexturePtr SaveArtefactScreenshot(const engine::ScreenPresenter& presenter, const std::string& fileName);

// Where SameImage writes its difference picture for `name`.
std::filesystem::path DiffImagePath(const std::string& name = {});

}  // namespace qmtest
