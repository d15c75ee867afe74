#pragma once

#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace Core {

// Sets one property of one UI component to an authored value; state-driven items run these to take a look.
// TargetName and FieldsNames describe the action to the authoring tool; nothing reads them while playing.
class PropertyAction : public Orvo::Behaviour {
public:
    virtual std::string TargetName() const = 0;
    virtual std::vector<std::string> FieldsNames() const = 0;
    virtual void Execute() = 0;
};

} // namespace Core
