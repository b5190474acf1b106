#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"

namespace engine {

class LayoutGroup;
class RectTransform;

// Sizes its element to what the layout group on it needs (the content of a scroll view that
// grows with its pages), along the axes set to PreferredSize.
class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained = 0, PreferredSize = 1 };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Fit(RectTransform& self, const LayoutGroup* group,
           const std::vector<RectTransform*>& children);
};

template <>
struct EnumTraits<ContentSizeFitter::FitMode> {
  static constexpr std::array<std::pair<std::string_view, ContentSizeFitter::FitMode>, 2> members{{
      {"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
      {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize},
  }};
};

}  // namespace engine
