#pragma once
// The creation functions every menu class of the game offers, written once: a menu class
// derives from engine::Menu and MenuCreation<itself>, brings these names in with `using`, and
// makes MenuCreation a friend for its private constructor.

#include <initializer_list>

#include "engine/core/Array.h"
#include "engine/scene/Menu.h"

template <class M>
class MenuCreation {
public:
    static M* create() { return create(std::initializer_list<engine::MenuItem*>{}); }
    // Null entries are skipped, so a trailing nullptr is harmless.
    static M* create(std::initializer_list<engine::MenuItem*> items) {
        M* menu = new M();
        if (!menu->initWithItems(items)) {
            delete menu;
            return nullptr;
        }
        return engine::autoreleased(menu);
    }
    template <class... Rest>
    static M* create(engine::MenuItem* first, Rest... rest) {
        return create({first, static_cast<engine::MenuItem*>(rest)...});
    }
    static M* createWithItem(engine::MenuItem* item) { return create({item}); }
    static M* createWithArray(const engine::Array* items) {
        M* menu = create();
        if (menu)
            for (engine::MenuItem* item : engine::typedItems<engine::MenuItem>(items)) menu->addChild(item);
        return menu;
    }
};
