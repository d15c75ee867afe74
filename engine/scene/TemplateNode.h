#pragma once

#include "engine/json/Json.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvo {

class Template;
struct ComponentType;

// One object of a template, read from its JSON and checked once; building a template and copying a live
// object both work from these records. docs/templates.md has the format. The scene code's own: the rest
// of the game sees templates only through Template and Instantiate.
struct TemplateNode {
    struct ComponentEntry {
        const ComponentType* type = nullptr;
        std::optional<bool> enabled;
        Json fields = Json::object(); // set in the order of their names
    };
    // Field values laid over a component of the template placed at this node.
    struct Override {
        std::string target; // child path by names below the placed root; empty: the root itself
        const ComponentType* type = nullptr;
        size_t index = 0; // among the target's components of that type
        Json fields = Json::object();
    };

    std::optional<std::string> name; // absent only where a template is placed (it keeps its root's name)
    std::optional<std::string> id;
    std::optional<bool> active;
    std::optional<int> layer;
    std::optional<std::string> tag;
    std::optional<Vector3> position, euler, scale;
    std::optional<Quaternion> rotation;
    std::shared_ptr<const Template> placed; // "template": the template built here
    std::vector<ComponentEntry> components;
    std::vector<Override> overrides;
    std::vector<TemplateNode> children;

    // Where the node sits, for messages. Records stay where they were made, so these stay valid; the text
    // is only put together when an error is reported (deep documents would otherwise pay for every level).
    const TemplateNode* parent = nullptr;
    size_t index = 0;
    bool sceneRoot = false;
    std::string Location() const;
};

} // namespace Orvo
