/*
 * Builds tween sequences for a node out of single calls, each of which appends a step to one open
 * sequence. The part or transform to animate is found first, a tween is made on the world's tween
 * manager, and add gives it the node's lifetime, appends it and remembers it as the latest tween.
 * GetSequence opens a sequence when none is active, and Sequence closes it by handing it to the
 * caller, so the next step starts another. Opened sequences are also kept in a list, which the
 * stop, pause, speed and lookup methods work through, partly by name.
 */
#include "framework/tweener.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/collision/bodies.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_parts.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "framework/single.hpp"

#include <algorithm>
#include <memory>
#include <spdlog/spdlog.h>

namespace Vandrel {

namespace engine = kerb::engine;

namespace {

// Sequences with this name are not killed by StopTweens unless its reset argument is true.
constexpr std::string_view buttonAnimation = "button.animation";

using detail::replaced;
using detail::single;
using detail::vec;
glm::vec4 toVec(Vandrel::Color c) {
    return {c.r, c.g, c.b, c.a};
}
Vandrel::Color toColor(const glm::vec4& v) {
    return {v.r, v.g, v.b, v.a};
}

// A tween of one value of a part, read and written through a handle: a part
// removed while its tween runs is left alone.
template <class T, class P, class Get, class Set>
TweenRef partTween(engine::TweenManager& tweens, P& part, T end, double time, Get get, Set set) {
    // The closures hold this handle instead of a reference to the part, because they may be called
    // after the part is gone.
    auto h = part.template handle<P>();
    // A missing part reads as a zero value, which does no harm because the setter below then
    // writes nothing.
    return tweens.to<T>([h, get]() -> T { return h ? get(*h) : T{}; },
                        [h, set](const T& v) {
                            if (h) set(*h, v);
                        },
                        end, single(time));
}

// The same for a value the part keeps in a field, or behind a getter and a setter.
template <class P, class T>
TweenRef fieldTween(engine::TweenManager& tweens, P& part, T end, double time, T P::*field) {
    // The member pointer is captured by value, so one pair of closures serves any public field of
    // any part type.
    return partTween<T>(
        tweens, part, end, time, [field](P& p) { return p.*field; }, [field](P& p, T v) { p.*field = v; });
}
template <class P, class T>
TweenRef accessorTween(engine::TweenManager& tweens, P& part, T end, double time, T (P::*get)() const,
                       void (P::*set)(T)) {
    return partTween<T>(
        tweens, part, end, time, [get](P& p) { return (p.*get)(); }, [set](P& p, T v) { (p.*set)(v); });
}

// Only the alpha channel is read and written, so red, green and blue can be changed by other code
// while the fade runs.
template <class P> TweenRef alphaTween(engine::TweenManager& tweens, P& part, double time, double fade) {
    return partTween<float>(
        tweens, part, single(fade), time, [](P& p) { return p.color.a; },
        [](P& p, float a) { p.color.a = a; });
}

template <class P>
TweenRef colorTween(engine::TweenManager& tweens, P& part, double time, Vandrel::Color color) {
    // The colour travels as a four-component vector, so alpha is tweened along with red, green and
    // blue.
    return partTween<glm::vec4>(
        tweens, part, toVec(color), time, [](P& p) { return toVec(p.color); },
        [](P& p, const glm::vec4& v) { p.color = toColor(v); });
}

// A tween of a renderer's own material's main colour, alpha or all of it.
template <class P>
TweenRef materialAlphaTween(engine::TweenManager& tweens, P& part, double time, double fade) {
    return partTween<float>(
        tweens, part, single(fade), time, [](P& p) { return p.material.material().color().a; },
        [](P& p, float a) {
            // The current colour is read again at each step and only its alpha replaced. Storing
            // the colour once at the start would undo any change made to the other channels during
            // the fade.
            engine::Material& m = p.material.material();
            m.setColor(m.color().withAlpha(a));
        });
}

// Both colours of a line from where they stand when the tween starts to what
// `target` makes of each.
template <class Target>
TweenRef lineTween(engine::TweenManager& tweens, engine::LineRenderer& line, double time, Target target) {
    auto h = line.handle<engine::LineRenderer>();
    // The getter fills this pair and the setter reads it. They are separate closures that get
    // copied, so the pair has to be shared between them.
    auto from = std::make_shared<std::pair<Vandrel::Color, Vandrel::Color>>();
    // What is tweened is a plain fraction from 0 to 1. The getter's real work is its side effect:
    // it records both colours at the moment the tween asks for its start value, so earlier steps
    // of the sequence are taken into account.
    return tweens.to<float>(
        [h, from] {
            if (h) *from = {h->startColor, h->endColor};
            return 0.0F;
        },
        [h, from, target](const float& t) {
            // Each step mixes from the recorded colours, not from the current ones, so the change
            // stays linear. With a start alpha of 1, a target alpha of 0 and t at 0.25, the alpha
            // written is 0.75.
            if (!h) return;
            const auto mix = [t](Vandrel::Color a, Vandrel::Color b) {
                return toColor(glm::mix(toVec(a), toVec(b), t));
            };
            h->startColor = mix(from->first, target(from->first));
            h->endColor = mix(from->second, target(from->second));
        },
        1.0F, single(time));
}

// Reading and writing one value of the node's own transform. The node's
// sequences (and its tweens) die with it, so the transform outlives them.
template <class T> struct Access {
    engine::Getter<T> get;
    engine::Setter<T> set;
};
// The closures keep a reference to the transform, with no handle check as in partTween. They may
// therefore only go into tweens owned by the node, which add sees to.
template <class T> Access<T> field(engine::Transform& t, T engine::Transform::*member) {
    return {[&t, member] { return t.*member; }, [&t, member](const T& v) { t.*member = v; }};
}
// For values that have to go through the transform's methods, such as world position and Euler
// angles, instead of a plain field.
template <class T>
Access<T> accessors(engine::Transform& t, T (engine::Transform::*get)() const,
                    void (engine::Transform::*set)(T)) {
    return {[&t, get] { return (t.*get)(); }, [&t, set](const T& v) { (t.*set)(v); }};
}
Access<glm::vec3> localPosition(engine::Transform& t) {
    return field(t, &engine::Transform::localPosition);
}
Access<glm::vec3> localScale(engine::Transform& t) {
    return field(t, &engine::Transform::localScale);
}
Access<glm::vec3> worldPosition(engine::Transform& t) {
    return accessors(t, &engine::Transform::position, &engine::Transform::setPosition);
}
Access<glm::vec3> worldEuler(engine::Transform& t) {
    return accessors(t, &engine::Transform::eulerAngles, &engine::Transform::setEulerAngles);
}
Access<glm::vec3> localEuler(engine::Transform& t) {
    return accessors(t, &engine::Transform::localEulerAngles, &engine::Transform::setLocalEulerAngles);
}

} // namespace

// --- the library and the open sequence ------------------------------------------

engine::TweenManager& Tweener::tweens() const {
    return world().system<engine::TweenSystem>().manager();
}

// The common last stage of the methods that make a tween. A tween that skips it would not be tied
// to the node, would not join the open sequence and would not be returned by GetTween.
TweenRef Tweener::add(TweenRef made) {
    // Owned by the node as well: it never outlives the parts it animates.
    made.setOwner(lifeWatch());
    // GetSequence opens a sequence if needed, so the first step after Sequence() starts a new one
    // without any explicit call.
    GetSequence().append(made);
    return SetTween(std::move(made));
}

// While the sequence is active its id is the truth and is copied here; once it has ended, the last
// name seen still answers. This is why the method changes the entry and cannot be const.
const std::string& Tweener::Kept::currentName() {
    if (ref.isActive()) name = ref.id();
    return name;
}

// Removes the kept sequences that match, newest first, and hands them over.
template <class Pred> std::vector<Tweener::Kept> Tweener::takeKept(Pred matches) {
    // Copies are collected before the originals are erased, so the caller can kill them while
    // callbacks add to the list. The predicate runs twice on each entry and must give the same
    // answer both times.
    std::vector<Kept> taken;
    for (auto it = sequences.rbegin(); it != sequences.rend(); ++it)
        if (matches(*it)) taken.push_back(*it);
    std::erase_if(sequences, matches);
    return taken;
}

// Remembers the latest tween, which GetTween() without a name returns. A step that finds no part
// leaves the earlier one in place.
TweenRef Tweener::SetTween(TweenRef value) {
    tween = std::move(value);
    return tween;
}
TweenRef Tweener::GetTween() {
    return tween;
}

// Only the handle to the open sequence is replaced. One opened before stays in the kept list and
// can still be stopped or paused.
void Tweener::CreateSequence() {
    sequence = tweens().sequence();
    // Dies with the node, also when the node no longer keeps it.
    sequence.setOwner(lifeWatch());
    // The name starts empty and is filled by Name or, while the sequence is active, from its id.
    sequences.push_back({sequence, {}});
}

// The entry is erased after the kill and looked up by comparison, so callbacks that change the
// list during the kill cannot spoil an iterator. The argument is a copy and stays usable when its
// entry goes.
void Tweener::DestroySequence(SequenceRef target, bool complete) {
    target.kill(complete);
    std::erase_if(sequences, [&](const Kept& k) { return k.ref == target; });
}

void Tweener::PauseSequence(SequenceRef target) {
    target.pause();
}
void Tweener::ResumeSequence(SequenceRef target) {
    target.play();
}
Step Tweener::Spawn(std::initializer_list<Step> /*tweeners*/) {
    return {};
}

// The arguments are evaluated, left to right, before this body runs, and each has appended itself
// by then. All that is left is to hand over the open sequence and clear the handle, so that later
// steps do not join it. The kept list still holds it.
SequenceRef Tweener::Sequence(std::initializer_list<Step> /*steps*/) {
    // The steps of the list have joined the open sequence already.
    return std::exchange(sequence, SequenceRef());
}

SequenceRef Tweener::GetSequence() {
    // An open sequence that was killed (by the disable step, say) or has ended
    // takes no more steps: the next step opens a fresh one.
    if (!sequence.isActive()) CreateSequence();
    return sequence;
}

void Tweener::StopTweens(bool reset, bool complete) {
    // Taken out first: kill and completion callbacks may start new sequences, which stay.
    for (Kept& k : takeKept([](const Kept&) { return true; })) {
        if (!reset && k.currentName() == buttonAnimation) continue;
        k.ref.kill(complete);
    }
}

void Tweener::PauseTweens() {
    for (auto it = sequences.rbegin(); it != sequences.rend(); ++it)
        it->ref.pause();
}
void Tweener::ResumeTweens() {
    for (auto it = sequences.rbegin(); it != sequences.rend(); ++it)
        it->ref.play();
}

// Every kept sequence of that name is stopped, not just the newest. They leave the list first, so
// one started under the same name by a kill callback survives.
void Tweener::StopTween(std::string_view name, bool complete) {
    for (Kept& k : takeKept([name](Kept& k) { return k.currentName() == name; }))
        k.ref.kill(complete);
}

// Returns copies of the handles in order of creation, oldest first, without checking whether they
// are still playing.
std::vector<SequenceRef> Tweener::GetTweens() {
    std::vector<SequenceRef> out;
    out.reserve(sequences.size());
    for (const Kept& k : sequences)
        out.push_back(k.ref);
    return out;
}

// The newest match wins, and only while it plays: a paused or ended sequence of that name is
// passed over, and an older one that is playing may be returned instead.
SequenceRef Tweener::GetTween(std::string_view name) {
    for (auto it = sequences.rbegin(); it != sequences.rend(); ++it)
        if (it->currentName() == name && it->ref.isPlaying()) return it->ref;
    return {};
}

// Affects a single sequence, the newest one playing under that name, whereas SetTweensSpeed
// reaches all kept ones, paused ones included.
void Tweener::SetTweenSpeed(std::string_view name, double speed) {
    GetTween(name).setTimeScale(single(speed));
}
void Tweener::SetTweensSpeed(double speed) {
    for (Kept& k : sequences)
        k.ref.setTimeScale(single(speed));
}

// --- steps without a tween ---------------------------------------------------------

SequenceRef Tweener::Delay(double time) {
    return GetSequence().appendInterval(single(time));
}
SequenceRef Tweener::Delay(double time, Callback callback) {
    return GetSequence().appendInterval(single(time)).appendCallback(std::move(callback));
}
// The random time is drawn once, when the step is built. A sequence that loops repeats the same
// delay in each round.
SequenceRef Tweener::Delay(double min, double max) {
    return Delay(static_cast<double>(world().random().rangeFloat(single(min), single(max))));
}
// Takes its place among the steps, so steps added later come after it. Complete and Kill instead
// attach their callback to the sequence as a whole, wherever they stand in the list.
Step Tweener::Finish(Callback callback) {
    return GetSequence().appendCallback(std::move(callback));
}
Step Tweener::Complete(Callback callback) {
    return GetSequence().onComplete(std::move(callback));
}
Step Tweener::Kill(Callback callback) {
    return GetSequence().onKill(std::move(callback));
}
Step Tweener::Loops() {
    return Loops(-1, LoopType::Restart);
}
Step Tweener::Loops(int count, LoopType type) {
    return GetSequence().setLoops(count, type);
}
Step Tweener::Loops(LoopType type) {
    return Loops(-1, type);
}

// Opens a sequence if none is active, so the name may be given before the first real step.
Step Tweener::Name(std::string name) {
    GetSequence().setId(name);
    // The name is also written to the kept entry, so that the sequence can be found by name after
    // it has ended even if nobody asked for its name while it ran.
    for (Kept& k : sequences)
        if (k.ref == sequence) k.name = name;
    return {};
}

// --- fades and colours ------------------------------------------------------------

namespace {
// Names of parts handed to needed, together with the name of the method that asks for them.
constexpr std::string_view cameraPart = "camera";
constexpr std::string_view imagePart = "UI image";
constexpr std::string_view rectPart = "UI transform";
constexpr std::string_view meshPart = "mesh renderer";
constexpr std::string_view bodyPart = "3D body";
} // namespace

TweenRef Tweener::Field(double time, double value) {
    auto* camera = needed<engine::Camera>("Field", cameraPart);
    // Without the part nothing is appended: the open sequence goes on as if the call had not been
    // made, and the caller gets an empty reference.
    if (!camera) return {};
    return add(fieldTween(tweens(), *camera, single(value), time, &engine::Camera::fieldOfView));
}

// The first part found in this order is the only one faded. An object with both a canvas group and
// an image fades through the group's alpha and leaves the image's own colour alone. Changing the
// order changes the outcome for such objects.
TweenRef Tweener::Fade(double time, double fade) {
    if (auto* p = part<engine::CanvasGroup>()) return Fade(*p, time, fade);
    if (auto* p = part<engine::SpriteRenderer>()) return Fade(*p, time, fade);
    if (auto* p = part<engine::Image>()) return Fade(*p, time, fade);
    if (auto* p = part<engine::Text>()) return Fade(*p, time, fade);
    if (auto* p = part<engine::LineRenderer>()) return fadeLine(*p, time, fade);
    if (auto* p = part<engine::MeshRenderer>()) return Fade(*p, time, fade);
    if (auto* p = part<engine::SkinnedMeshRenderer>()) return Fade(*p, time, fade);
    return {};
}

// Explicit start and end values are supported for line renderers only; other objects get an empty
// reference.
TweenRef Tweener::Fade(double time, double start, double finish) {
    auto* line = part<engine::LineRenderer>();
    return line ? Fade(*line, time, start, finish) : TweenRef();
}

TweenRef Tweener::Fade(engine::SpriteRenderer& renderer, double time, double fade) {
    return add(alphaTween(tweens(), renderer, time, fade));
}
TweenRef Tweener::Fade(engine::Image& image, double time, double fade) {
    return add(alphaTween(tweens(), image, time, fade));
}
TweenRef Tweener::Fade(engine::Text& text, double time, double fade) {
    return add(alphaTween(tweens(), text, time, fade));
}
TweenRef Tweener::Fade(engine::CanvasGroup& group, double time, double fade) {
    return add(fieldTween(tweens(), group, single(fade), time, &engine::CanvasGroup::alpha));
}

TweenRef Tweener::Fade(engine::LineRenderer& line, double time, double start, double finish) {
    auto h = line.handle<engine::LineRenderer>();
    return add(tweens().fromTo<float>(
        [h](const float& a) {
            if (!h) return;
            // Both ends become white with the given alpha, so the line's own colours are lost.
            // Fading without a start value goes through fadeLine, which keeps them.
            h->startColor = {1, 1, 1, a};
            h->endColor = {1, 1, 1, a};
        },
        single(start), single(finish), single(time)));
}

TweenRef Tweener::fadeLine(engine::LineRenderer& line, double time, double fade) {
    const float alpha = single(fade);
    return add(lineTween(tweens(), line, time, [alpha](Vandrel::Color c) { return c.withAlpha(alpha); }));
}

TweenRef Tweener::Fade(engine::MeshRenderer& renderer, double time, double fade) {
    return add(materialAlphaTween(tweens(), renderer, time, fade));
}
TweenRef Tweener::Fade(engine::SkinnedMeshRenderer& renderer, double time, double fade) {
    return add(materialAlphaTween(tweens(), renderer, time, fade));
}

TweenRef Tweener::Color(double time, double r, double g, double b, double a) {
    return Color(time, Vandrel::Color{single(r), single(g), single(b), single(a)});
}

// As in Fade the first match wins, but the order differs: the camera comes first, and canvas
// groups and skinned meshes are not considered.
TweenRef Tweener::Color(double time, Vandrel::Color color) {
    if (auto* p = part<engine::Camera>()) return Color(*p, time, color);
    if (auto* p = part<engine::SpriteRenderer>()) return Color(*p, time, color);
    if (auto* p = part<engine::MeshRenderer>()) return Color(*p, time, color);
    if (auto* p = part<engine::Image>()) return Color(*p, time, color);
    if (auto* p = part<engine::Text>()) return Color(*p, time, color);
    if (auto* p = part<engine::LineRenderer>()) return Color(*p, time, color);
    return {};
}

TweenRef Tweener::Color(engine::Camera& camera, double time, Vandrel::Color color) {
    return add(partTween<glm::vec4>(
        tweens(), camera, toVec(color), time, [](engine::Camera& c) { return toVec(c.backgroundColor); },
        [](engine::Camera& c, const glm::vec4& v) { c.backgroundColor = toColor(v); }));
}
TweenRef Tweener::Color(engine::SpriteRenderer& renderer, double time, Vandrel::Color color) {
    return add(colorTween(tweens(), renderer, time, color));
}
TweenRef Tweener::Color(engine::Image& image, double time, Vandrel::Color color) {
    return add(colorTween(tweens(), image, time, color));
}
TweenRef Tweener::Color(engine::Text& text, double time, Vandrel::Color color) {
    return add(colorTween(tweens(), text, time, color));
}

TweenRef Tweener::Color(engine::Material& material, double time, Vandrel::Color color) {
    // A material is a value inside whoever holds it; it lives as long as the node's sequence only
    // when the holder does, which is the caller's to ensure.
    engine::Material* m = &material;
    return add(tweens().to<glm::vec4>([m] { return toVec(m->color()); },
                                      [m](const glm::vec4& v) { m->setColor(toColor(v)); }, toVec(color),
                                      single(time)));
}

TweenRef Tweener::Color(engine::MeshRenderer& renderer, double time, Vandrel::Color color) {
    return add(partTween<glm::vec4>(
        tweens(), renderer, toVec(color), time,
        [](engine::MeshRenderer& r) { return toVec(r.material.material().color()); },
        [](engine::MeshRenderer& r, const glm::vec4& v) { r.material.material().setColor(toColor(v)); }));
}

TweenRef Tweener::Color(engine::LineRenderer& line, double time, Vandrel::Color color) {
    // The target ignores the old colour, so both ends of the line arrive at the same one and any
    // gradient along it disappears. In fadeLine each end keeps its own red, green and blue.
    return add(lineTween(tweens(), line, time, [color](Vandrel::Color) { return color; }));
}

TweenRef Tweener::SharedColor(double time, Vandrel::Color color) {
    auto* renderer = needed<engine::MeshRenderer>("SharedColor", meshPart);
    if (!renderer) return {};
    // This is the material shared between renderers, so the change shows on every renderer using
    // it, unlike Color, which goes through the renderer's own. The closures hold the shared
    // pointer, so the material outlives the renderer if need be.
    std::shared_ptr<engine::Material> shared = renderer->material.sharedMaterial();
    if (!shared) {
        reportMissing("SharedColor", "shared material");
        return {};
    }
    return add(tweens().to<glm::vec4>([shared] { return toVec(shared->color()); },
                                      [shared](const glm::vec4& v) { shared->setColor(toColor(v)); },
                                      toVec(color), single(time)));
}

// --- transform ---------------------------------------------------------------------

TweenRef Tweener::Move(double time, glm::vec3 point, bool forceTransform) {
    return Move(time, point.x, point.y, point.z, forceTransform);
}

TweenRef Tweener::Move(double time, double x, double y, double z, bool forceTransform) {
    auto* rect = part<engine::RectTransform>();
    // On a rectangle the point is an anchored position; otherwise, or when forceTransform is set,
    // it is the transform's local position. The same numbers can therefore mean different places.
    if (rect && !forceTransform)
        return add(accessorTween(tweens(), *rect, vec(x, y, z), time,
                                 &engine::RectTransform::anchoredPosition3D,
                                 &engine::RectTransform::setAnchoredPosition3D));
    auto [get, set] = localPosition(transform());
    return add(tweens().to<glm::vec3>(get, set, vec(x, y, z), single(time)));
}

// The vector is an offset, not a destination, and local chooses the space it is added in.
// Rectangles get no special treatment here, unlike in Move.
TweenRef Tweener::MoveBy(double time, double x, double y, double z, bool local) {
    auto [get, set] = local ? localPosition(transform()) : worldPosition(transform());
    return add(tweens().by<glm::vec3>(get, set, vec(x, y, z), single(time)));
}
TweenRef Tweener::MoveBy(double time, double x, double y, bool local) {
    return MoveBy(time, x, y, 0, local);
}

namespace {
// One coordinate of a rectangle's corner offset, from its value now to `to`.
TweenRef offsetTween(engine::TweenManager& tweens, engine::RectTransform& rect, bool max, int axis, float to,
                     double time) {
    auto h = rect.handle<engine::RectTransform>();
    // The start value is read while the step is being built, not when it begins to play. If an
    // earlier step of the same sequence moves this offset, the tween still begins from the value
    // found here.
    const glm::vec2 now = max ? rect.offsetMax() : rect.offsetMin();
    return tweens.fromTo<float>(
        [h, max, axis](const float& v) {
            if (!h) return;
            // The offset is read again at each step and one coordinate replaced, so tweens on the
            // other axis can run at the same time.
            glm::vec2 o = max ? h->offsetMax() : h->offsetMin();
            o[axis] = v;
            if (max)
                h->setOffsetMax(o);
            else
                h->setOffsetMin(o);
        },
        now[axis], to, single(time));
}
} // namespace

TweenRef Tweener::OffsetMaxX(double time, double x) {
    auto* rect = needed<engine::RectTransform>("OffsetMaxX", rectPart);
    // The sign is turned for the maximum corner: an x of 20 is written as -20. OffsetMinX and
    // OffsetMinY write their value as given. Axis 0 is x and axis 1 is y.
    return rect ? add(offsetTween(tweens(), *rect, true, 0, -single(x), time)) : TweenRef();
}
TweenRef Tweener::OffsetMaxY(double time, double y) {
    auto* rect = needed<engine::RectTransform>("OffsetMaxY", rectPart);
    return rect ? add(offsetTween(tweens(), *rect, true, 1, -single(y), time)) : TweenRef();
}
TweenRef Tweener::OffsetMinX(double time, double x) {
    auto* rect = needed<engine::RectTransform>("OffsetMinX", rectPart);
    return rect ? add(offsetTween(tweens(), *rect, false, 0, single(x), time)) : TweenRef();
}
TweenRef Tweener::OffsetMinY(double time, double y) {
    auto* rect = needed<engine::RectTransform>("OffsetMinY", rectPart);
    return rect ? add(offsetTween(tweens(), *rect, false, 1, single(y), time)) : TweenRef();
}

TweenRef Tweener::Pitch(double time, double pitch) {
    auto* source = part<engine::audio::AudioSource>();
    return source ? Pitch(*source, time, pitch) : TweenRef();
}
TweenRef Tweener::Pitch(engine::audio::AudioSource& source, double time, double pitch) {
    return add(accessorTween(tweens(), source, single(pitch), time, &engine::audio::AudioSource::pitch,
                             &engine::audio::AudioSource::setPitch));
}

TweenRef Tweener::Progress(double time, double value) {
    auto* image = needed<engine::Image>("Progress", imagePart);
    if (!image) return {};
    return add(accessorTween(tweens(), *image, single(value), time, &engine::Image::fillAmount,
                             &engine::Image::setFillAmount));
}

namespace {
// The body's position is its object's world position.
TweenRef bodyMove(engine::TweenManager& tweens, engine::Transform& t, int axis, glm::vec3 to, double duration,
                  bool snapping) {
    const Access<glm::vec3> world = worldPosition(t);
    // A negative axis moves the whole vector; 0, 1 or 2 moves that coordinate alone, and the other
    // components of the target are then unused.
    if (axis < 0)
        return tweens.to<glm::vec3>(world.get, world.set, to, single(duration)).setSnapping(snapping);
    // The other two coordinates are taken from the current position at each step, so whatever else
    // moves the object along them keeps its effect. At (1, 5, 2) with axis 0 and a value of 3, the
    // position written is (3, 5, 2).
    return tweens
        .to<float>([world, axis] { return world.get()[axis]; },
                   [world, axis](const float& v) { world.set(replaced(world.get(), axis, v)); }, to[axis],
                   single(duration))
        .setSnapping(snapping);
}
} // namespace

TweenRef Tweener::RBMove(glm::vec3 to, double duration, bool snapping) {
    // The body is only checked for; the movement itself is written through the transform's world
    // position.
    if (!needed<engine::Body3D>("RBMove", bodyPart)) return {};
    return add(bodyMove(tweens(), transform(), -1, to, duration, snapping));
}
TweenRef Tweener::RBMoveX(double to, double duration, bool snapping) {
    if (!needed<engine::Body3D>("RBMoveX", bodyPart)) return {};
    return add(bodyMove(tweens(), transform(), 0, glm::vec3(single(to), 0, 0), duration, snapping));
}
TweenRef Tweener::RBMoveY(double to, double duration, bool snapping) {
    if (!needed<engine::Body3D>("RBMoveY", bodyPart)) return {};
    return add(bodyMove(tweens(), transform(), 1, glm::vec3(0, single(to), 0), duration, snapping));
}
TweenRef Tweener::RBMoveZ(double to, double duration, bool snapping) {
    if (!needed<engine::Body3D>("RBMoveZ", bodyPart)) return {};
    return add(bodyMove(tweens(), transform(), 2, glm::vec3(0, 0, single(to)), duration, snapping));
}

TweenRef Tweener::RBRotate(glm::vec3 to, double duration, RotateMode mode) {
    if (!needed<engine::Body3D>("RBRotate", bodyPart)) return {};
    auto [get, set] = worldEuler(transform());
    return add(tweens().rotate(get, set, to, single(duration), mode));
}

TweenRef Tweener::Rotate(double time, double x, double y, double z, bool localRotate) {
    auto [get, set] = localRotate ? localEuler(transform()) : worldEuler(transform());
    return add(tweens().rotate(get, set, vec(x, y, z), single(time)));
}
TweenRef Tweener::Rotate(double time, glm::vec3 rotation, bool localRotate) {
    return Rotate(time, rotation.x, rotation.y, rotation.z, localRotate);
}
TweenRef Tweener::Rotate(double time, glm::quat rotation) {
    // Tweens the world rotation as one quaternion, so there are no separate angles and no rotate
    // mode, unlike the Euler overloads.
    auto [get, set] = accessors(transform(), &engine::Transform::rotation, &engine::Transform::setRotation);
    return add(tweens().to<glm::quat>(get, set, rotation, single(time)));
}
TweenRef Tweener::Rotate(double time, double rotation) {
    const glm::vec3 local = transform().localEulerAngles();
    return Rotate(time, local.x, local.y, rotation, false);
}

TweenRef Tweener::RotateBy(double time, double x, double y, double z) {
    // Works on the local rotation held as a quaternion, with the angles given as a turn relative
    // to it.
    auto [get, set] = field(transform(), &engine::Transform::localRotation);
    return add(tweens().rotateBy(get, set, vec(x, y, z), single(time)));
}
TweenRef Tweener::RotateBy(double time, double rotation) {
    return RotateBy(time, 0, 0, rotation);
}

TweenRef Tweener::Scale(double time, double x, double y, double z) {
    auto [get, set] = localScale(transform());
    return add(tweens().to<glm::vec3>(get, set, vec(x, y, z), single(time)));
}
TweenRef Tweener::Scale(double time, double scale) {
    return Scale(time, scale, scale, scale);
}
// Uses the same relative tween as MoveBy, so the amounts are added and not multiplied: a scale of
// 1 with an amount of 0.5 ends at 1.5.
TweenRef Tweener::ScaleBy(double time, double x, double y, double z) {
    auto [get, set] = localScale(transform());
    return add(tweens().by<glm::vec3>(get, set, vec(x, y, z), single(time)));
}
TweenRef Tweener::ScaleBy(double time, double scale) {
    return ScaleBy(time, scale, scale, scale);
}

TweenRef Tweener::Shake(double time, double strength, double vibrate, double randomness, bool fade) {
    return Shake(time, glm::vec3(single(strength)), vibrate, randomness, fade);
}
TweenRef Tweener::Shake(double time, glm::vec3 strength, double vibrate, double randomness, bool fade) {
    // The cast drops any fraction of vibrate, so 10.9 counts as 10.
    const engine::ShakeSettings settings{strength, static_cast<int>(vibrate), single(randomness), fade};
    auto [get, set] = localPosition(transform());
    // The randomness comes from the world's source, and the shake acts on the local position, even
    // for a rectangle.
    return add(tweens().shake(get, set, single(time), settings, engine::TweenSystem::randomSource(world())));
}

TweenRef Tweener::Size(double time, double x, double y) {
    auto* rect = needed<engine::RectTransform>("Size", rectPart);
    if (!rect) return {};
    return add(accessorTween(tweens(), *rect, glm::vec2(single(x), single(y)), time,
                             &engine::RectTransform::sizeDelta, &engine::RectTransform::setSizeDelta));
}

TweenRef Tweener::Value(double time, double start, double finish, std::function<void(float)> action) {
    return add(tweens().fromTo<float>(
        [action = std::move(action)](const float& v) {
            if (action) action(v);
        },
        single(start), single(finish), single(time)));
}

TweenRef Tweener::Volume(double time, double volume) {
    auto* source = part<engine::audio::AudioSource>();
    // An object without an audio source gets an empty reference and no step, as with Pitch.
    return source ? Volume(*source, time, volume) : TweenRef();
}
TweenRef Tweener::Volume(engine::audio::AudioSource& source, double time, double volume) {
    return add(accessorTween(tweens(), source, single(volume), time, &engine::audio::AudioSource::volume,
                             &engine::audio::AudioSource::setVolume));
}

} // namespace Vandrel
