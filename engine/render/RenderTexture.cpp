/*
 * Draws into itself by passing itself to the software rasteriser.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/Rasterizer.h"

namespace engine {

void RenderTexture::Draw(const DrawList& list) { Rasterizer::Draw(list, *this); }

}  // namespace engine
