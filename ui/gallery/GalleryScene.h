#pragma once
// A scene for people that shows every widget of the UI kit working with the game's art: alerts
// of each animation type, counting labels and bitmap-font text, a scroll list, a page view and a
// table, the press-and-hold spin button, tabs, a drop-down list, the level bar with flying stars,
// coin rain and fireworks. The caller lays the resource search paths first (as the launch does).

namespace engine {
class Scene;
}

// The gallery, waiting for the player (tabs on the left switch the panels).
engine::Scene* createGalleryScene();
// The same, touring itself: it opens each panel in turn, plays its widgets and marks a
// screenshot moment ("gallery-alerts", "gallery-labels", "gallery-lists", "gallery-buttons",
// "gallery-effects") when the panel is settled; for --screenshot runs.
engine::Scene* createGalleryTourScene();
