#pragma once

#include "engine/scene/Layer.h"

namespace engine {

/// What a button does; the sender is the button.
using Callback = std::function<void(Node* sender)>;

/// A menu item that shows one of three pictures. It is anchored at its centre and sized by its normal picture.
class Button : public Node {
public:
    /// Each picture is laid out from its lower-left corner. Without a pressed or disabled one, the normal one shows.
    explicit Button(Node* normal, Node* pressed = nullptr, Node* disabled = nullptr, Callback callback = {});

    void setPictures(Node* normal, Node* pressed, Node* disabled);
    Node* normalPicture() const { return normal_; }
    Node* pressedPicture() const { return pressed_; }
    Node* disabledPicture() const { return disabled_; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isPressed() const { return down_; }
    void setPressed(bool pressed);

    /// Runs the callback if the button itself is enabled, whatever the state of its menu.
    virtual void activate();

protected:
    virtual void showState();

private:
    Ref<Node> normal_;
    Ref<Node> pressed_;
    Ref<Node> disabled_;
    Callback callback_;
    bool enabled_ = true;
    bool down_ = false;
};

/// A menu item that shows one of several buttons and moves on to the next each time it is activated.
class ToggleButton : public Button {
public:
    /// The callback runs after the change. The faces' own callbacks are not used.
    ToggleButton(const std::vector<Button*>& faces, Callback callback);

    void setSelectedIndex(int index);

    void activate() override;

private:
    void showState() override;

    std::vector<Ref<Button>> faces_;
    int selected_ = 0;
};

/// A layer that works the buttons among its children. A button fires when the finger is lifted inside it.
class Menu : public Layer {
public:
    Menu();

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    /// The topmost button that would take a touch there, or null.
    Button* buttonAt(Vec2 location) const;

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

private:
    bool takes(const Button& button, Vec2 location) const;

    Ref<Button> held_;
    bool enabled_ = true;
};

} // namespace engine
