#pragma once
// The common base of scene layers and alerts: a background fitted to the screen, a menu for the
// layer's buttons, the hand-over of the back key between stacked layers, and thin forwarding
// operations for sound, notifications, texture atlases and scene changes.

#include "engine/run/Scheduler.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NodeRGBA.h"
#include "engine/scene/Scene.h"
#include "ui/board/VnAdLayer.h"
#include "ui/sound/GameSound.h"

class CCLayerBoard : public vantorel::VnAdLayer {
public:
    static CCLayerBoard* create();
    ~CCLayerBoard() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    // The ad layout switch has no visible effect in this game.
    void willChangeToAdUI() override {}
    void willChangeToNormalUI() override {}

    // The container of the background content (a child at z-order -10).
    [[nodiscard]] virtual engine::NodeRGBA* getBackgroundNode() const { return backgroundNode_; }
    // Replaces the container pointer only, without touching the tree.
    virtual void setBackgroundNode(engine::NodeRGBA* node) { backgroundNode_ = node; }
    [[nodiscard]] virtual bool getLayerCreated() const { return layerCreated_; }
    // The director's window size in points.
    [[nodiscard]] virtual engine::Size getWinSize() const;
    [[nodiscard]] virtual CCLayerBoard* getLastKeypadDelegate() const { return lastKeypadDelegate_; }
    // Takes the back key from `previous` (when given) for this layer.
    virtual void setLastKeypadDelegate(CCLayerBoard* previous);
    // Subclasses load and unload their texture atlases here. load() gives false on failure.
    virtual bool load() { return true; }
    virtual void unload() {}
    // Builds the view once; later calls return true at once.
    virtual bool createView();

    // Fits `node` as the background content: scaled by the resolution's background scale times
    // `scale` when `scaleFlag` is set; the layer takes its size.
    void setBackgroundNode(engine::NodeRGBA* node, bool scaleFlag, float scale);
    [[nodiscard]] engine::NodeRGBA* getBackgroundContent() const { return backgroundContent_; }
    [[nodiscard]] engine::Menu* getMenu() const { return menu_; }

    // Texture atlases by name: the frames of "<name>.plist" and the texture "<name>.pvr.ccz".
    // Counted: an atlas loaded by two screens stays until both have unloaded it.
    static void loadTextureForKey(const char* name);
    static void unloadTextureForKey(const char* name);
    // Drops the page texture "<name>.png" of a bitmap font.
    static void unloadFontTextureForKey(const char* name);

    // Notifications delivered to a member of this layer; all of them end when it leaves the stage.
    void addNotification(engine::SEL_CallFuncO selector, const char* name, engine::Ref* object = nullptr);
    void removeNotification(const char* name);

    // Sound, through GameSound.
    void preloadBackground(SoundBackground track);
    void stopBackground();
    void playLastBackgroundSound();
    void fadeToBackground(SoundBackground track, float targetVolume);
    void preloadEffect(SoundEffect effect);
    void unloadEffect(SoundEffect effect);
    unsigned playEffect(SoundEffect effect, bool loop = false);
    void stopEffect(unsigned playId);
    // Plays the effect after `delay` seconds, unless the layer leaves the stage first.
    void delayPlayEffect(SoundEffect effect, float delay);
    void delayPlayEffectCallBack(engine::Ref* info);

    // Scene changes: replace through a 0.5 s fade, push without transition, pop through a fade.
    void replaseScene(engine::Scene* scene);
    void pushScene(engine::Scene* scene);
    void popScene();

protected:
    CCLayerBoard() = default;

    engine::NodeRGBA* backgroundContent_ = nullptr;  // retained, may be null
    engine::NodeRGBA* backgroundNode_ = nullptr;     // child at z -10
    bool layerCreated_ = false;
    engine::Menu* menu_ = nullptr;                   // child at z 10 once the view is built
    CCLayerBoard* lastKeypadDelegate_ = nullptr;     // not retained
};
