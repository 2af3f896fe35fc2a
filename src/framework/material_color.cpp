/*
 * Writes colours and numbers into a material under fixed property names. The tint, main colour and
 * two emission setters use separate properties, so setting one leaves the others alone.
 */
#include "framework/material_color.hpp"

namespace Material_Color {

namespace property = kerb::engine::material_property;

void SetColor(Material& material, float r, float g, float b) {
    // Alpha is fixed at 1; the Color overload comes through here too, which is how its own alpha
    // is lost.
    material.setColor(property::tint, {r, g, b, 1});
}
void SetColor(Material& material, Color color) {
    SetColor(material, color.r, color.g, color.b);
}
void SetCustomColor(Material& material, Color color) {
    material.setColor(property::mainColor, color);
}
void SetEmissionColor(Material& material, Color color) {
    material.setColor(property::emission, color);
}
void SetWindSpeed(Material& material, float speed, float frequency) {
    material.setFloat(property::windSpeed, speed);
    material.setFloat(property::windFrequency, frequency);
}
void SetEmissionColorCustom(Material& material, Color color) {
    material.setColor(property::emissionColor, color);
}
void SetOutlineWidth(Material& material, float width) {
    material.setFloat(property::outline, width);
}

} // namespace Material_Color
