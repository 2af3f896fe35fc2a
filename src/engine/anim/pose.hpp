// Turning sampled clips into a pose on real objects. A PoseBinder resolves each
// track's part by name below the animated object, remembers the value the part
// held before any clip touched it (its rest pose), samples clips into a Pose
// and writes poses back. Pictures live in a higher module, so colour, alpha
// and sprite reach them through PartAccess, which whoever knows the pictures
// installs once for the world (`world.statics<PartAccess>()`).
#pragma once

#include "engine/anim/clip.hpp"
#include "engine/core/handle.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace kerb::engine {
class Object;
}

namespace kerb::engine::anim {

struct PartAccess {
    // Nothing when the part has no picture; its tracks then leave it alone.
    std::function<std::optional<glm::vec4>(const Object&)> color;
    std::function<void(Object&, glm::vec4)> setColor;
    std::function<std::optional<std::string>(const Object&)> sprite;
    std::function<void(Object&, const std::string&)> setSprite;
    // The drawing order of a rig's part among its siblings' pictures.
    std::function<void(Object&, int)> setOrder;
};

// One value for each property a binder knows, or nothing where no clip spoke.
struct Pose {
    struct Entry {
        bool set = false;
        glm::vec4 value{0.0F};
        const std::string* sprite = nullptr;
    };
    std::vector<Entry> entries;

    void clear() { entries.assign(entries.size(), Entry{}); }
    // Moves this pose a share `weight` of the way to `to`; names and flags switch half way.
    void blend(const Pose& to, float weight);
};

class PoseBinder {
  public:
    // Starts over for a new root: forgets every part and rest value.
    void reset(Object& root, const PartAccess& access);

    // Writes the clip's values at `time` into the pose (growing it to fit).
    void sample(const std::shared_ptr<const Clip>& clip, double time, Pose& pose);
    void apply(const Pose& pose);
    // Puts every part the clips touched back as it was before.
    void writeRest();

    [[nodiscard]] std::size_t size() const { return bindings_.size(); }

  private:
    struct Binding {
        std::string part;
        Property property;
        Handle<Object> target;
        glm::vec4 rest{0.0F};
        std::string restSprite;
        std::string shownSprite;
    };
    struct ClipSlots {
        std::shared_ptr<const Clip> keep;
        std::vector<int> slots; // -1: the part is missing
    };
    const std::vector<int>& slotsOf(const std::shared_ptr<const Clip>& clip);
    int slot(const Track& track);
    void write(Binding& b, glm::vec4 value, const std::string* sprite);

    Object* root_ = nullptr;
    Watch rootLife_;
    PartAccess access_;
    std::vector<Binding> bindings_;
    std::unordered_map<const Clip*, ClipSlots> clips_;
};

} // namespace kerb::engine::anim
