/*
 * Shows buttons in their present state and fires them by touch. Menu finds the button under a
 * press, holds it until the touch ends, and activates it if the finger is still inside. Each
 * change of a button's state ends in showState, which a toggle overrides to pass the state on to
 * its faces.
 */
#include "engine/scene/Menu.h"

#include <algorithm>

namespace engine {

Button::Button(Node* normal, Node* pressed, Node* disabled, Callback callback) : callback_(std::move(callback))
{
    setAnchor({0.5f, 0.5f});
    setCascadesOpacity(true);
    setCascadesColour(true);
    // While this constructor runs, showState is Button's own even for a ToggleButton, whose faces
    // do not exist yet.
    setPictures(normal, pressed, disabled);
}

void Button::setPictures(Node* normal, Node* pressed, Node* disabled)
{
    for (Node* old : {normal_, pressed_, disabled_})
        if (old)
            old->removeFromParent();
    for (Node* picture : {normal, pressed, disabled})
        if (picture)
            add(picture, {.anchor = Vec2{}});
    normal_ = normal;
    pressed_ = pressed;
    disabled_ = disabled;
    setSize(normal ? normal->size() : Size{});
    showState();
}

void Button::setEnabled(bool enabled)
{
    enabled_ = enabled;
    showState();
}

void Button::setPressed(bool pressed)
{
    down_ = pressed;
    showState();
}

void Button::activate()
{
    // A copy, because the callback may give the button another one.
    if (const Callback callback = callback_; callback && enabled_)
        callback(this);
}

void Button::showState()
{
    const Node* wanted = !enabled_ ? disabled_ : down_ ? pressed_ : normal_;
    // With no picture for the state, wanted is null and the normal one shows: a disabled button
    // without a disabled picture keeps its normal look.
    for (Node* picture : {normal_, pressed_, disabled_})
        if (picture)
            picture->setVisible(picture == (wanted ? wanted : normal_.get()));
}

ToggleButton::ToggleButton(const std::vector<Button*>& faces, Callback callback)
    : Button(nullptr, nullptr, nullptr, std::move(callback)), faces_(faces.begin(), faces.end())
{
    for (Button* face : faces)
        add(face, {.at = face->size().centre()});
    setSelectedIndex(0);
}

void ToggleButton::setSelectedIndex(int index)
{
    // Comes first because at throws on an index out of range, leaving size and selection as they
    // were. An empty list of faces therefore throws in the constructor.
    setSize(faces_.at(index)->size());
    selected_ = index;
    showState();
}

void ToggleButton::activate()
{
    // Wraps round, so with three faces index 2 gives (2 + 1) % 3 = 0. The callback below already
    // sees the new face.
    if (isEnabled())
        setSelectedIndex((selected_ + 1) % static_cast<int>(faces_.size()));
    Button::activate();
}

void ToggleButton::showState()
{
    for (Button* face : faces_) {
        face->setVisible(face == faces_[selected_]);
        face->setEnabled(isEnabled());
        face->setPressed(isPressed());
    }
}

Menu::Menu()
{
    setCascadesOpacity(true);
    setCascadesColour(true);
}

bool Menu::takes(const Button& button, Vec2 location) const
{
    // Checked anew on every move and at the end, since the button may have been disabled, hidden
    // or moved elsewhere during the touch.
    return enabled_ && button.parent() == this && button.isEnabled() && button.isShown() &&
           Rect({}, button.size()).contains(button.toLocal(location));
}

Button* Menu::buttonAt(Vec2 location) const
{
    // Backwards through the drawing order, so the topmost comes first. A disabled button is passed
    // over and does not shield one beneath it.
    for (auto child = childRefs().rbegin(); child != childRefs().rend(); ++child)
        if (auto* button = dynamic_cast<Button*>(child->get()); button && takes(*button, location))
            return button;
    return nullptr;
}

bool Menu::touchBegan(const Touch& touch)
{
    held_ = buttonAt(touch.location);
    if (held_)
        held_->setPressed(true);
    return held_ != nullptr;
}

void Menu::touchMoved(const Touch& touch)
{
    // Needs a touchBegan that returned true, which is what sets held_. Sliding out releases the
    // look, and sliding back in presses it again.
    held_->setPressed(takes(*held_, touch.location));
}

void Menu::touchEnded(const Touch& touch)
{
    // The local reference keeps the button alive while its callback runs, even if that removes it
    // from the menu.
    const Ref<Button> button = std::move(held_);
    button->setPressed(false);
    if (takes(*button, touch.location))
        button->activate();
}

} // namespace engine
