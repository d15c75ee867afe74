#pragma once

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSpriteAsset.h"
#include "game/runtime/Ui/PropertyAction.h"

#include <memory>
#include <string>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

// The kinds of property action. A target that is not set (or gone) is left alone.
namespace Core {

class ButtonInteractivityAction final : public PropertyAction {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    bool isInteractable = false;
    Orvo::Ref<Orvo::UiButton> button;

    std::string TargetName() const override { return "button"; }
    std::vector<std::string> FieldsNames() const override { return {"isInteractable"}; }
    void Execute() override;
};

class ColorAction final : public PropertyAction {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Color color = Orvo::Color::white();
    Orvo::Ref<Orvo::UiImage> image;

    std::string TargetName() const override { return "image"; }
    std::vector<std::string> FieldsNames() const override { return {"color"}; }
    void Execute() override;
};

class ComponentActivationAction final : public PropertyAction {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    bool shouldActivate = false;
    Orvo::Ref<Orvo::Behaviour> component;

    std::string TargetName() const override { return "component"; }
    std::vector<std::string> FieldsNames() const override { return {"shouldActivate"}; }
    void Execute() override;
};

class ScenePieceActivationAction final : public PropertyAction {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    bool shouldActivate = false;
    Orvo::Ref<Orvo::SceneObject> targetObject;

    std::string TargetName() const override { return "targetObject"; }
    std::vector<std::string> FieldsNames() const override { return {"shouldActivate"}; }
    void Execute() override;
};

class MaterialAction final : public PropertyAction {
public:
    std::shared_ptr<Orvo::Material> material;
    Orvo::Ref<Orvo::UiImage> image;

    std::string TargetName() const override { return "image"; }
    std::vector<std::string> FieldsNames() const override { return {"material"}; }
    void Execute() override;
};

class ResizeAction final : public PropertyAction {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Ref<Orvo::UiRect> targetTransform;
    float width = 0.0f;
    float height = 0.0f;

    std::string TargetName() const override { return "targetTransform"; }
    std::vector<std::string> FieldsNames() const override { return {"width", "height"}; }
    void Execute() override;
};

class SpriteAction final : public PropertyAction {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    std::shared_ptr<Orvo::Sprite> sprite;
    bool shouldSetNativeSize = false;
    Orvo::Ref<Orvo::UiImage> image;

    std::string TargetName() const override { return "image"; }
    std::vector<std::string> FieldsNames() const override { return {"sprite", "shouldSetNativeSize"}; }
    void Execute() override;
};

class TextAction final : public PropertyAction {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    std::string text;
    Orvo::Ref<Orvo::UiLabel> label;

    std::string TargetName() const override { return "label"; }
    std::vector<std::string> FieldsNames() const override { return {"text"}; }
    void Execute() override;
};

class TextColorAction final : public PropertyAction {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Orvo::Color color = Orvo::Color::white();
    Orvo::Ref<Orvo::UiLabel> label;

    std::string TargetName() const override { return "label"; }
    std::vector<std::string> FieldsNames() const override { return {"color"}; }
    void Execute() override;
};

class TextFontAction final : public PropertyAction {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    std::shared_ptr<Orvo::UiFont> font;
    Orvo::Ref<Orvo::UiLabel> label;

    std::string TargetName() const override { return "label"; }
    std::vector<std::string> FieldsNames() const override { return {"font"}; }
    void Execute() override;
};

// The label's font material: the material its text is drawn with.
class TypesetMaterialAction final : public PropertyAction {
public:
    std::shared_ptr<Orvo::Material> material;
    Orvo::Ref<Orvo::UiLabel> label;

    std::string TargetName() const override { return "label"; }
    std::vector<std::string> FieldsNames() const override { return {"material"}; }
    void Execute() override;
};

// The label's sprite asset: the sheet its inline icons come from.
class TypesetSpriteAssetAction final : public PropertyAction {
public:
    std::shared_ptr<Orvo::UiSpriteAsset> asset;
    Orvo::Ref<Orvo::UiLabel> label;

    std::string TargetName() const override { return "label"; }
    std::vector<std::string> FieldsNames() const override { return {"asset"}; }
    void Execute() override;
};

} // namespace Core
