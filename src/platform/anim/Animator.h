#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimRig.h"
#include "platform/scene/Component.h"

namespace qh {

// Named bool, float and trigger parameters that a rig declares and reads. Setting or
// reading a name the rig does not declare is ignored and logged once per name.
class Animator : public Component {
public:
    // The rig made when none was attached by code: "DoorRig", "StickFigureRig". Read in
    // Awake, and again in Start for code that names it after adding the component.
    std::string rig;

    Animator();
    ~Animator() override;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // A trigger stays set until the rig consumes it or ResetTrigger clears it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // Rig side.
    void SetRig(std::unique_ptr<AnimRig> rig);
    AnimRig* GetRig() const { return rig_.get(); }
    template <class R>
    R* GetRig() const {
        return dynamic_cast<R*>(rig_.get());
    }
    void DeclareBool(std::string_view name, bool initial = false);
    void DeclareFloat(std::string_view name, float initial = 0.0f);
    void DeclareTrigger(std::string_view name);
    // True once for each SetTrigger; clears it.
    bool ConsumeTrigger(std::string_view name);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    enum class Kind { Bool, Float, Trigger };
    struct Parameter {
        std::string name;
        Kind kind;
        float value;  // bools and triggers hold 0 or 1
    };
    Parameter* Find(std::string_view name, Kind kind) const;
    void Declare(std::string_view name, Kind kind, float initial);
    void WarnMissing(std::string_view name) const;
    void MakeNamedRig();

    mutable std::vector<Parameter> parameters_;
    mutable std::vector<std::string> warned_;
    std::unique_ptr<AnimRig> rig_;
    std::string triedRig_;
};

}  // namespace qh
