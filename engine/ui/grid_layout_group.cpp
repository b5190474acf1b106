/*
 * Places children in equal cells and works out the size such a grid needs. CellCounts turns the
 * constraint, the child count and the group's size into columns and rows. Arrange trims these to
 * the cells in use, positions that block through StartOffset and gives each child its cell, while
 * PreferredSize turns the counts into a padded size. The children's own sizes are not read;
 * cellSize decides.
 */
#include "engine/ui/grid_layout_group.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {
// Rounds up so a part-filled line still counts: 7 children in 3 columns need 3 rows.
int CeilDiv(int a, int b) {
  return b > 0 ? (a + b - 1) / b : a;
}
}  // namespace

void GridLayoutGroup::CellCounts(int count, Vec2 size, int& columns, int& rows) const {
  const int fixed = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    columns = fixed;
    rows = std::max(1, CeilDiv(count, columns));
  } else if (constraint == Constraint::FixedRowCount) {
    rows = fixed;
    columns = std::max(1, CeilDiv(count, rows));
  } else {
    // As many as fit in the group's width (or height, filling by columns).
    const float innerW = size.x - static_cast<float>(paddingLeft + paddingRight) + spacing.x;
    const float innerH = size.y - static_cast<float>(paddingTop + paddingBottom) + spacing.y;
    // A row has one gap fewer than cells, so innerW carries one extra spacing: width 320 with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from dropping a
    // cell that fits exactly, and a pitch of zero or less skips the division.
    const int fitX =
        cellSize.x + spacing.x > 0
            ? static_cast<int>(std::floor((innerW + 0.001f) / (cellSize.x + spacing.x)))
            : count;
    const int fitY =
        cellSize.y + spacing.y > 0
            ? static_cast<int>(std::floor((innerH + 0.001f) / (cellSize.y + spacing.y)))
            : count;
    if (startAxis == Axis::Horizontal) {
      columns = std::max(1, fitX);
      rows = std::max(1, CeilDiv(count, columns));
    } else {
      rows = std::max(1, fitY);
      columns = std::max(1, CeilDiv(count, rows));
    }
  }
}

void GridLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
  const int n = static_cast<int>(children.size());
  // An empty list would also give the clamps below an upper bound under their lower one.
  if (n == 0) return;
  int columns = 1, rows = 1;
  CellCounts(n, self.size(), columns, rows);
  // Cells used along each axis: a grid with fewer children than its first line holds is only
  // as long as they are.
  int usedColumns, usedRows, perLine;
  if (startAxis == Axis::Horizontal) {
    perLine = columns;
    usedColumns = std::clamp(columns, 1, n);
    // A fixed count can exceed what gets filled: 4 children with 3 fixed rows, filled
    // horizontally, make 2 columns and use only 2 rows.
    usedRows = std::clamp(rows, 1, CeilDiv(n, perLine));
  } else {
    perLine = rows;
    usedRows = std::clamp(rows, 1, n);
    usedColumns = std::clamp(columns, 1, CeilDiv(n, perLine));
  }
  const float requiredW = static_cast<float>(usedColumns) * cellSize.x +
                          static_cast<float>(usedColumns - 1) * spacing.x;
  const float requiredH =
      static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y;
  const float startX = StartOffset(0, requiredW, self);
  const float startY = StartOffset(1, requiredH, self);
  const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int column, row;
    if (startAxis == Axis::Horizontal) {
      column = i % perLine;
      row = i / perLine;
    } else {
      row = i % perLine;
      column = i / perLine;
    }
    // Mirrors within the used cells, not the full count, so the block stays where StartOffset put
    // it: with 2 of 5 columns used, the first child goes to column 1.
    if (fromRight) column = usedColumns - 1 - column;
    if (fromBottom) row = usedRows - 1 - row;
    Place(*children[static_cast<std::size_t>(i)],
          startX + (cellSize.x + spacing.x) * static_cast<float>(column),
          startY + (cellSize.y + spacing.y) * static_cast<float>(row), cellSize.x, cellSize.y);
  }
}

Vec2 GridLayoutGroup::PreferredSize(const std::vector<RectTransform*>& children) const {
  const int n = static_cast<int>(children.size());
  int columns = 1, rows = 1;
  // Five children give 3 columns and 2 rows; none still reserves one cell.
  if (constraint == Constraint::Flexible) {
    // Without a width to fill, a flexible grid is as square as the children make it.
    columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    rows = std::max(1, CeilDiv(n, columns));
  } else {
    // The fixed constraints do not read the size, so an empty one will do.
    CellCounts(n, Vec2{}, columns, rows);
  }
  return {static_cast<float>(paddingLeft + paddingRight) +
              static_cast<float>(columns) * cellSize.x +
              static_cast<float>(columns - 1) * spacing.x,
          static_cast<float>(paddingTop + paddingBottom) + static_cast<float>(rows) * cellSize.y +
              static_cast<float>(rows - 1) * spacing.y};
}

}  // namespace engine
