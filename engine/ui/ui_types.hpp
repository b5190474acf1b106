#pragma once

namespace engine {

class TypeRegistry;

// Registers the interface components (Canvas, RectTransform, Image, Text, Button, Scrollbar,
// ScrollRect, the layout groups, ContentSizeFitter, CanvasGroup, RectMask2D, Joystick) with
// their fields, so prefab data and the driver can read and set them and `tap` can find
// buttons.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
