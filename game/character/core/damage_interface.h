#pragma once
// Anything that can be hurt takes whole-number damage through IDamage (a character's Health, a
// breakable prop). The basic moves deal fall damage through it; a damage volume deals its own.
// Implementations are components, found with GetComponent<IDamage>().

namespace Vellotrix::Components {

class IDamage {
public:
    virtual ~IDamage() = default;
    virtual void Damage(int damagePoints) = 0;
};

}  // namespace Vellotrix::Components
