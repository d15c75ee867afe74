/*
 * Measures the labels of a laid-out screen and returns one message per misfit, so an empty result
 * means nothing was found. One walk numbers the tree in drawing order, a second collects the
 * active buttons that have an image, and a third tests each visible label against its own box, its
 * button, the buttons drawn over it and the nearest image behind it. Sizes come from the texture a
 * label has already rendered, so a label without a texture or a canvas is passed over silently.
 */
#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiAlignment.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace Tumblix::Testing {

// Every drawn text below `root` whose rendered block leaves its own rectangle, or the nearest image it
// sits on (a panel, a button, a badge), described by path and sizes. Run after the screen was laid out.
inline std::vector<std::string> TextOverflows(Orvo::Transform& root, float tolerance = 2.0f) {
    std::vector<std::string> found;
    auto path = [&](const Orvo::Transform& t) {
        std::string p = t.sceneObject().name();
        for (const Orvo::Transform* up = t.parent(); up && up != &root; up = up->parent())
            p = up->sceneObject().name() + "/" + p;
        return p;
    };
    // The buttons' rectangles in world space, for texts that a button not their own lies over.
    struct Area {
        Orvo::Transform* owner;
        Orvo::Vector3 min, max;
        int order; // drawing order: later ones cover earlier ones
    };
    std::map<const Orvo::Transform*, int> order;
    // A lambda cannot name itself, so it is handed in as `self` to recurse. Parents are numbered
    // before their children, and siblings in child order.
    auto number = [&](auto&& self, Orvo::Transform& t) -> void {
        // The right side of an assignment is evaluated first, so size() is read before the new
        // entry exists: the root gets 0, its first child 1.
        order[&t] = static_cast<int>(order.size());
        for (int i = 0; i < t.childCount(); ++i)
            self(self, t.GetChild(i));
    };
    number(number, root);
    std::vector<Area> buttons;
    {
        std::vector<Orvo::Transform*> all{&root};
        while (!all.empty()) {
            Orvo::Transform* t = all.back();
            all.pop_back();
            // Leaving here also drops the children, which are pushed only for an active object.
            if (!t->sceneObject().activeInHierarchy())
                continue;
            for (int i = 0; i < t->childCount(); ++i)
                all.push_back(&t->GetChild(i));
            if (t->GetComponent<Orvo::UiButton>() && t->GetComponent<Orvo::UiImage>()) {
                // Opposite corners serve as minimum and maximum, which holds for a rectangle that
                // is not rotated.
                const auto corners = t->GetComponent<Orvo::UiRect>()->GetWorldCorners();
                buttons.push_back({t, corners[0], corners[2], order[t]});
            }
        }
    }
    std::vector<Orvo::Transform*> stack{&root};
    while (!stack.empty()) {
        Orvo::Transform* t = stack.back();
        stack.pop_back();
        if (!t->sceneObject().activeInHierarchy())
            continue;
        for (int i = 0; i < t->childCount(); ++i)
            stack.push_back(&t->GetChild(i));
        Orvo::UiLabel* label = t->GetComponent<Orvo::UiLabel>();
        if (!label || !label->enabled() || label->text().empty() || label->color().a <= 0.0f)
            continue;
        const std::shared_ptr<Orvo::Texture>& texture = label->RenderedTexture();
        Orvo::UiCanvas* canvas = label->canvas();
        if (!texture || !canvas)
            continue;
        // The texture is in pixels and the box in canvas units: 300 pixels at a factor of 2 are
        // 150 units. The lower bound also keeps the divisor away from zero.
        const float scale = std::clamp(canvas->scaleFactor(), 0.25f, 4.0f);
        const float w = static_cast<float>(texture->width()) / scale;
        const float h = static_cast<float>(texture->height()) / scale;
        const Orvo::Rect box = label->rectTransform().rect();
        const Orvo::Vector2 a = Orvo::AlignmentFraction(label->alignment());
        // Lower corner of the text block: in a box from -100 with width 200, a centred text 120
        // wide starts at -100 + 80 * 0.5 = -60.
        const float x0 = box.x + (box.width - w) * a.x, y0 = box.y + (box.height - h) * a.y;
        const std::string what =
            path(*t) + " \"" + label->text() + "\" (" + std::to_string(w) + " x " + std::to_string(h) + ")";
        if (w > box.width + tolerance || h > box.height + tolerance) {
            found.push_back(what + " overflows its box of " + std::to_string(box.width) + " x " +
                            std::to_string(box.height));
            // A text too big for its own box is reported once; the later checks would mostly
            // repeat the same finding.
            continue;
        }
        // A button's caption (with its inline icon) reads on one line.
        if (t->parent() && t->parent()->GetComponent<Orvo::UiButton>() &&
            h > 1.6f * static_cast<float>(label->resolvedFontSize()))
            found.push_back(what + " breaks onto a second line of its button");
        // Shrunk by the tolerance on each side, so a text that merely touches a button's edge does
        // not count as covered.
        const Orvo::Vector3 a0 = t->TransformPoint({x0 + tolerance, y0 + tolerance, 0.0f});
        const Orvo::Vector3 a1 = t->TransformPoint({x0 + w - tolerance, y0 + h - tolerance, 0.0f});
        for (const Area& b : buttons) {
            bool own = false;
            // A button is the text's own when it is the text's object or one of its ancestors.
            for (Orvo::Transform* up = t; up && !own; up = up->parent())
                own = up == b.owner;
            // A button with a lower number is drawn before the text and cannot hide it.
            if (!own && b.order > order[t] && a0.x < b.max.x && a1.x > b.min.x && a0.y < b.max.y &&
                a1.y > b.min.y)
                found.push_back(what + " lies under the button " + path(*b.owner));
        }
        // The image it is drawn on: the nearest ancestor with one, unless that covers the whole screen.
        for (Orvo::Transform* up = t->parent(); up && up != &root; up = up->parent()) {
            Orvo::UiImage* image = up->GetComponent<Orvo::UiImage>();
            Orvo::UiRect* rect = up->GetComponent<Orvo::UiRect>();
            // An ancestor without an enabled image shows no background, so the search climbs on.
            if (!image || !image->enabled() || !rect)
                continue;
            const Orvo::Rect outer = rect->rect();
            bool inside = true;
            // Going through world space brings the corners into the ancestor's own units, whatever
            // scale lies between the two.
            for (Orvo::Vector2 corner : {Orvo::Vector2{x0, y0}, Orvo::Vector2{x0 + w, y0 + h}}) {
                const Orvo::Vector3 world = t->TransformPoint({corner.x, corner.y, 0.0f});
                const Orvo::Vector3 local = up->InverseTransformPoint(world);
                inside = inside && local.x >= outer.x - tolerance &&
                         local.x <= outer.x + outer.width + tolerance && local.y >= outer.y - tolerance &&
                         local.y <= outer.y + outer.height + tolerance;
            }
            if (!inside)
                found.push_back(what + " leaves " + path(*up) + " (" + std::to_string(outer.width) + " x " +
                                std::to_string(outer.height) + ")");
            // Only the nearest image counts; larger panels further up are not compared.
            break;
        }
    }
    return found;
}

} // namespace Tumblix::Testing
