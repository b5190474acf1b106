#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class Texture;

// A layer of tiles laid on a grid: each cell shows part of one of the layer's tileset pictures,
// possibly mirrored or turned (as Tiled's flip flags say). The object's position is the grid's
// top-left corner; row 0 is the top row, columns grow to the right and rows downwards. Only the
// cells inside the camera's view are drawn. A tile larger than a cell rises up and to the right
// from the cell's bottom-left corner, as Tiled draws it.
class TileLayerRenderer : public Renderer {
 public:
  enum Flip : std::uint8_t { kFlipH = 1, kFlipV = 2, kFlipD = 4 };
  struct Cell {
    Rect source{};            // pixels of the picture; empty for no tile
    std::uint16_t image = 0;  // index into images()
    std::uint8_t flip = 0;    // Flip bits
  };

  // Tint and opacity of the whole layer.
  Color color = Color::White();

  // The grid (`columns` x `rows`, row by row from the top), the size of one cell in world
  // units, and the pixels of the pictures per world unit (their tiles' pixel size for a cell
  // of 1). Images are resource paths of pictures, loaded through the render module's sprites
  // when the layer is first enabled.
  void SetGrid(int columns, int rows, std::vector<Cell> cells, Vec2 cellSize, float pixelsPerUnit,
               std::vector<std::string> images);
  // Pictures given directly (tests, tools); replaces those named by path.
  void SetTextures(std::vector<std::shared_ptr<Texture>> textures);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  const Cell& cell(int column, int row) const {
    return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                  static_cast<std::size_t>(column)];
  }
  const std::vector<std::string>& images() const { return images_; }
  Vec2 cellSize() const { return cellSize_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  bool WorldBounds(Rect& out) const override;
  void Draw(DrawContext& dc, const CameraView& view) override;
  bool MayCoverOpaque() const override { return true; }
  void OnEnable() override;

 private:
  void LoadImages();
  void PrepareTurned();

  int columns_ = 0, rows_ = 0;
  std::vector<Cell> cells_;
  Vec2 cellSize_{1, 1};
  float pixelsPerUnit_ = 1;
  // How far the largest tile reaches beyond its cell, in cells (right, up).
  int reachRight_ = 0, reachUp_ = 0;
  std::vector<std::string> images_;
  std::vector<std::shared_ptr<Texture>> textures_;
  std::vector<std::shared_ptr<Texture>> turned_;  // transposed pictures, for diagonal flips
  bool imagesLoaded_ = false;
};

}  // namespace engine
