#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/field_codec.hpp"
#include "engine/ui/layout_group.hpp"

namespace engine {

// Children in a grid of equal cells, filled row by row (or column by column) from a start
// corner. The number of columns (or rows) is fixed by `constraint`, or as many as fit.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;
  Vec2 PreferredSize(const std::vector<RectTransform*>& children) const override;

  // Columns and rows used for `count` children in a group of width/height `size`.
  void CellCounts(int count, Vec2 size, int& columns, int& rows) const;
};

template <>
struct EnumTraits<GridLayoutGroup::Corner> {
  static constexpr std::array<std::pair<std::string_view, GridLayoutGroup::Corner>, 4> members{{
      {"UpperLeft", GridLayoutGroup::Corner::UpperLeft},
      {"UpperRight", GridLayoutGroup::Corner::UpperRight},
      {"LowerLeft", GridLayoutGroup::Corner::LowerLeft},
      {"LowerRight", GridLayoutGroup::Corner::LowerRight},
  }};
};
template <>
struct EnumTraits<GridLayoutGroup::Axis> {
  static constexpr std::array<std::pair<std::string_view, GridLayoutGroup::Axis>, 2> members{{
      {"Horizontal", GridLayoutGroup::Axis::Horizontal},
      {"Vertical", GridLayoutGroup::Axis::Vertical},
  }};
};
template <>
struct EnumTraits<GridLayoutGroup::Constraint> {
  static constexpr std::array<std::pair<std::string_view, GridLayoutGroup::Constraint>, 3> members{{
      {"Flexible", GridLayoutGroup::Constraint::Flexible},
      {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
      {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount},
  }};
};

}  // namespace engine
