/*
 * Puts one GalleryLayer in a new scene, touring or waiting by the flag; if the layer cannot be
 * made, the scene comes back empty.
 */
#include "ui/gallery/GalleryScene.h"

#include "engine/scene/Scene.h"
#include "ui/gallery/GalleryLayer.h"

namespace {
engine::Scene* galleryScene(bool tour) {
    engine::Scene* scene = engine::Scene::create();
    if (GalleryLayer* layer = GalleryLayer::create(tour)) scene->addChild(layer);
    return scene;
}
}  // namespace

engine::Scene* createGalleryScene() { return galleryScene(false); }
engine::Scene* createGalleryTourScene() { return galleryScene(true); }
