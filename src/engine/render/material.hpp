// Materials: named colour, number and texture properties that renderers carry.
// The game's drawing never reads them (sprites draw with their own colour);
// they are kept so that code which tints, fades or swaps textures on a
// renderer finds what it wrote. A renderer holds its material in a
// MaterialSlot, which may share one material among several renderers.
#pragma once

#include "engine/render/color.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kerb::engine {

// Property names that engine and framework code set.
namespace material_property {
inline constexpr std::string_view mainColor = "_Color";
inline constexpr std::string_view tint = "_Tint";
inline constexpr std::string_view emission = "_Emission";
inline constexpr std::string_view emissionColor = "_EmissionColor";
inline constexpr std::string_view baseColor = "_BaseColor";
inline constexpr std::string_view baseMap = "_BaseMap";
inline constexpr std::string_view windSpeed = "_WindSpeed";
inline constexpr std::string_view windFrequency = "_WindFrequency";
inline constexpr std::string_view outline = "_Outline";
} // namespace material_property

class Material {
  public:
    // A fresh material's main colour is opaque white.
    explicit Material(std::string name = {});

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // The main colour, the property "_Color".
    [[nodiscard]] Color color() const { return getColor(material_property::mainColor); }
    void setColor(Color c) { setColor(material_property::mainColor, c); }

    // Unset properties read as zero: transparent black, 0, no texture.
    [[nodiscard]] Color getColor(std::string_view property) const;
    void setColor(std::string_view property, Color c);
    [[nodiscard]] float getFloat(std::string_view property) const;
    void setFloat(std::string_view property, float value);
    // A texture is named by its art id.
    [[nodiscard]] std::string getTexture(std::string_view property) const;
    void setTexture(std::string_view property, std::string art);

    [[nodiscard]] bool hasColor(std::string_view property) const { return colors_.contains(property); }
    [[nodiscard]] bool hasFloat(std::string_view property) const { return floats_.contains(property); }
    [[nodiscard]] bool hasTexture(std::string_view property) const { return textures_.contains(property); }

    friend bool operator==(const Material&, const Material&) = default;

  private:
    std::string name_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::string, std::less<>> textures_;
};

// A renderer's material. Several renderers may share one material; asking for
// the renderer's own material() first gives it a private copy of the shared
// one, so that changing it leaves the other renderers alone.
class MaterialSlot {
  public:
    MaterialSlot() = default;
    // Copying a renderer's slot shares its material until either side asks for its own.
    MaterialSlot(const MaterialSlot& other) : shared_(other.shared_) {}
    MaterialSlot& operator=(const MaterialSlot& other) {
        shared_ = other.shared_;
        owned_ = false;
        return *this;
    }
    ~MaterialSlot() = default;

    // This renderer's own material, copied from the shared one (or made fresh) on first use.
    [[nodiscard]] Material& material();
    // Replaces the renderer's own material with this value.
    void setMaterial(Material material);

    // The material in use, shared or not; nothing when none was ever set or made.
    [[nodiscard]] const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
    void setSharedMaterial(std::shared_ptr<Material> material);

  private:
    std::shared_ptr<Material> shared_;
    bool owned_ = false;
};

} // namespace kerb::engine
