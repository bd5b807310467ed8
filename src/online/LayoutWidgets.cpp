/*
 * Reads and changes the texts, buttons and image colours of layout objects, doing nothing where
 * the object or the widget is missing.
 */
#include "online/LayoutWidgets.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void LayoutWidgets::set(kv::Object& o, const std::string& text) {
    if (auto* t = o.getInChildren<kv::Text>()) t->text = text;
}

void LayoutWidgets::set(const kv::Ref<kv::Object>& o, const std::string& text) {
    if (auto* obj = o.get()) set(*obj, text);
}

// An empty result may mean an empty text, no text widget or no object; callers cannot tell them
// apart.
std::string LayoutWidgets::get(const kv::Ref<kv::Object>& o) {
    auto* obj = o.get();
    auto* t = obj ? obj->getInChildren<kv::Text>() : nullptr;
    return t ? t->text : std::string{};
}

void LayoutWidgets::enable(const kv::Ref<kv::Object>& o, bool on) {
    auto* obj = o.get();
    if (auto* b = obj ? obj->getInChildren<kv::Button>() : nullptr) b->interactable = on;
}

void LayoutWidgets::colour(kv::Object& o, kv::Color c) {
    if (auto* img = o.get<kv::Image>()) img->color = c;
}
