#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/UiLayout.h"

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Core {

// Lets a scroll view's content span the view when it is narrower than the view: a frame after start (when
// the layout has run) the content's size fitter is switched off and its width follows its anchors.
class ScrollCenter : public Orvo::Behaviour {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Orvo::UiSizeFitter> content;

protected:
    void Start() override;

private:
    Orvo::Routine Center();
};

} // namespace Core
