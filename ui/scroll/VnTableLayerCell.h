#pragma once
// One row of a table layer, recycled by reuse identifier. Selection shows its selected
// background (faded in and out over 0.5 s when animated).

#include <string>

#include "engine/scene/NodeRGBA.h"

namespace vantorel {

class VnTableLayerCell : public engine::Node {
public:
    static VnTableLayerCell* create(const std::string& identifier = {});
    ~VnTableLayerCell() override;

    using engine::Node::init;
    virtual bool init(const std::string& identifier);
    virtual void setSelected(bool selected, bool animated);
    // Also sizes the selected background.
    void setContentSize(const engine::Size& size) override;

    [[nodiscard]] const std::string& getReuseIdentifier() const { return reuseIdentifier_; }
    [[nodiscard]] bool getIsSelected() const { return selected_; }
    // Replaces (and removes) the old one; the new one lies under the cell's content.
    void setSelectedBGNode(engine::NodeRGBA* node);
    [[nodiscard]] engine::NodeRGBA* getSelectedBGNode() const { return selectedBackground_; }

protected:
    VnTableLayerCell() = default;

private:
    std::string reuseIdentifier_;
    bool selected_ = false;
    engine::NodeRGBA* selectedBackground_ = nullptr;  // retained; a child at z -100
};

}  // namespace vantorel
