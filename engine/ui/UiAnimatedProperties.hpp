#pragma once
// The canvas properties that clips and tweens may drive: "Image.color", "Image.fillAmount",
// "Image.sprite", "Text.color", "Text.text", "CanvasGroup.alpha",
// "RectTransform.anchoredPosition", "RectTransform.sizeDelta" (and their channels, ".a", ".x").
// The interface system registers them when it is created; registering again is harmless.

namespace ef::ui {

void RegisterUiAnimatedProperties();

}  // namespace ef::ui
