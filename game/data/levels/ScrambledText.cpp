/*
 * Loads a text asset, waits until it is there and unscrambles it. One template serves both kinds
 * of key.
 */
#include "game/data/levels/ScrambledText.h"

#include <exception>
#include <memory>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/TextAsset.h"
#include "game/data/levels/DataScrambler.h"

namespace {

template <typename Key>
std::string Load(const Key& key) {
    auto handle = engine::AssetCatalog::Instance().Load<engine::TextAsset>(key);
    std::shared_ptr<engine::TextAsset> asset = handle.WaitForCompletion();
    // The text and the error are both taken while the handle is still held. Throwing only after
    // Release gives the handle back on failure too.
    auto error = handle.OperationException();
    std::string text = asset ? DataScrambler::DecodeText(asset->Bytes()) : std::string();
    handle.Release();
    if (error) std::rethrow_exception(error);
    return text;
}

}  // namespace

std::string LoadScrambledText(const std::string& address) { return Load(address); }
std::string LoadScrambledText(const engine::AssetLocation& location) { return Load(location); }
