// Named colour and number properties of a material, as the node's colour
// operations on mesh renderers and the game's shaders read them.
#pragma once

#include "engine/render/color.hpp"
#include "engine/render/material.hpp"

namespace Material_Color {

using kerb::engine::Color;
using kerb::engine::Material;

// "_Tint", opaque: the colour's alpha is dropped.
void SetColor(Material& material, float r, float g, float b);
void SetColor(Material& material, Color color);
// "_Color".
void SetCustomColor(Material& material, Color color);
// "_Emission".
void SetEmissionColor(Material& material, Color color);
// "_WindSpeed" and "_WindFrequency".
void SetWindSpeed(Material& material, float speed, float frequency);
// "_EmissionColor".
void SetEmissionColorCustom(Material& material, Color color);
// "_Outline".
void SetOutlineWidth(Material& material, float width);

} // namespace Material_Color
