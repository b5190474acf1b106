/*
 * Names and indices share one table, kLayerNames, where position is the index; masks and the
 * default collision matrix build on lookups in it.
 */
#include "engine/physics/physics_layers.hpp"

namespace engine {

int LayerFromName(std::string_view name) {
  for (std::size_t i = 0; i < kLayerNames.size(); ++i)
    if (kLayerNames[i] == name) return static_cast<int>(i);
  return -1;
}

std::string_view LayerName(int layer) {
  if (layer < 0 || layer >= static_cast<int>(kLayerNames.size())) return {};
  return kLayerNames[static_cast<std::size_t>(layer)];
}

std::uint32_t LayerMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  // An unknown name gives -1, which LayerBit turns into 0.
  for (std::string_view name : names) mask |= LayerBit(LayerFromName(name));
  return mask;
}

LayerCollisionMatrix DefaultLayerCollisionMatrix() {
  const std::uint32_t movers = LayerMask({"Player", "Enemies", "Items", "Projectile", "Effects"});
  const std::uint32_t geometry = ~movers;  // Default, Platform, Wall and the unnamed layers
  LayerCollisionMatrix m{};
  // Keeps rows symmetric: Player's row has the Wall bit and Wall's has Player's, while Player and
  // Items lack each other's.
  for (int layer = 0; layer < kLayerCount; ++layer)
    m[static_cast<std::size_t>(layer)] = (LayerBit(layer) & movers) ? geometry : kAllLayers;
  return m;
}

}  // namespace engine
