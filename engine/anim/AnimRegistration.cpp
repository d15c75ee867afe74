#include "engine/anim/AnimRegistration.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/resources/ContentAssets.h"
#include "engine/scene/TypeRegistry.h"

#include <stdexcept>
#include <string>

namespace Orvo {

namespace {

ContentAssets<const AnimatorController>& Controllers() {
    static ContentAssets<const AnimatorController> controllers;
    return controllers;
}

ContentAssets<const AnimationClip>& Clips() {
    static ContentAssets<const AnimationClip> clips;
    return clips;
}

// A clip asset of the content folder, read once per path; null with the reason in `error`.
std::shared_ptr<const AnimationClip> ClipAt(const std::string& path, std::string& error) {
    if (auto known = Clips().Find(path))
        return known;
    std::optional<TextResource> text = Resources::LoadText(path);
    if (!text) {
        error = "there is no such clip among the content";
        return nullptr;
    }
    std::optional<AnimationClip> clip;
    try {
        clip = AnimationClip::Parse(ParseJson(text->text), error, text->name);
    } catch (const JsonError& e) {
        error = e.what();
    }
    if (!clip)
        return nullptr;
    auto shared = std::make_shared<const AnimationClip>(std::move(*clip));
    Clips().Add(path, shared);
    return shared;
}

// A controller asset of the content folder, read once per path.
std::shared_ptr<const AnimatorController> ControllerAt(const std::string& path) {
    if (path.empty())
        return nullptr;
    if (auto known = Controllers().Find(path))
        return known;
    std::optional<TextResource> text = Resources::LoadText(path);
    if (!text)
        throw JsonError("no animator controller '" + path + "' among the content");
    std::string error;
    std::optional<AnimatorController> controller;
    try {
        controller = AnimatorController::Parse(ParseJson(text->text), error, &ClipAt);
    } catch (const JsonError& e) {
        error = e.what();
    }
    if (!controller)
        throw JsonError("the animator controller '" + path + "' is broken: " + error);
    auto shared = std::make_shared<const AnimatorController>(std::move(*controller));
    Controllers().Add(path, shared);
    return shared;
}

std::string ControllerPath(const Animator& animator) {
    if (!animator.controller())
        return "";
    std::string path = Controllers().PathOf(animator.controller().get());
    if (path.empty())
        throw std::logic_error("cannot copy '" + animator.name() + "': its controller '" +
                               animator.controller()->name + "' was not loaded from content");
    return path;
}

} // namespace

void RegisterAnimTypes() {
    TypeRegistry::Global()
        .Register<Animator>("Animator")
        .Property<std::string>(
            "controller", &ControllerPath,
            [](Animator& a, const std::string& path) { a.SetController(ControllerAt(path)); })
        .Field("speed", &Animator::speed)
        .Field("useUnscaledTime", &Animator::useUnscaledTime);
}

} // namespace Orvo
