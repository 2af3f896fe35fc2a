// The animation layer of a display node: each animation call appends one step
// to the node's open sequence, so that an animation is written as one
// `Sequence({...})` expression whose list holds the steps in order:
//
//     Sequence({Fade(0.35, 1), Fade(time, 0), Complete(done), Name("animate")}).setUnscaled(true);
//
// The steps have appended themselves by the time the list is built (a braced
// list is evaluated in the written order); `Sequence` then closes the open
// sequence and returns it for options. A step made without a following
// `Sequence` leaves the sequence open for the next step to join. Sequences
// start playing on the tween library's next update whether or not they were
// closed.
//
// The node keeps every sequence it built, so that it can stop, pause, resume,
// look up and re-speed them by name, and its disable step stops them all. The
// tween-making steps return the tween, for its easing; a step whose part is
// missing makes nothing and returns an empty tween.
//
// Inside a node class the name `Color` is the colour step; the colour type is
// `Vandrel::Color`.
#pragma once

#include "engine/tween/rotation.hpp"
#include "engine/tween/tween_ref.hpp"
#include "framework/base.hpp"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kerb::engine {
class TweenManager;
class LineRenderer;
class MeshRenderer;
class SkinnedMeshRenderer;
class Material;
namespace audio {
class AudioSource;
}
} // namespace kerb::engine

namespace Vandrel {

using kerb::engine::SequenceRef;
using kerb::engine::TweenRef;

// One written step of a `Sequence({...})` list: a tween, a sequence, or nothing.
// It converts implicitly from what the step calls return.
struct Step {
    Step() = default;
    Step(const TweenRef& /*tween*/) {}
    Step(const SequenceRef& /*sequence*/) {}
};

class Tweener : public Base {
  public:
    using Callback = std::function<void()>;
    using LoopType = kerb::engine::LoopType;
    using RotateMode = kerb::engine::RotateMode;

    // --- tweens of a chosen part -------------------------------------------
    // The camera's field of view (needs a camera).
    virtual TweenRef Field(double time, double value);
    // The first present of group fader, sprite renderer, UI image, UI text,
    // line renderer, mesh renderer; none: nothing.
    virtual TweenRef Fade(double time, double fade);
    // A line renderer's colours from white at `start` to white at `finish`; without one: nothing.
    virtual TweenRef Fade(double time, double start, double finish);
    virtual TweenRef Fade(kerb::engine::SpriteRenderer& renderer, double time, double fade);
    virtual TweenRef Fade(kerb::engine::Image& image, double time, double fade);
    virtual TweenRef Fade(kerb::engine::Text& text, double time, double fade);
    virtual TweenRef Fade(kerb::engine::CanvasGroup& group, double time, double fade);
    virtual TweenRef Fade(kerb::engine::LineRenderer& line, double time, double start, double finish);
    // A renderer's material's main colour alpha.
    virtual TweenRef Fade(kerb::engine::MeshRenderer& renderer, double time, double fade);
    virtual TweenRef Fade(kerb::engine::SkinnedMeshRenderer& renderer, double time, double fade);

    virtual TweenRef Color(double time, double r, double g, double b, double a = 1);
    // The first present of camera, sprite renderer, mesh renderer, UI image,
    // UI text, line renderer; none: nothing.
    virtual TweenRef Color(double time, Vandrel::Color color);
    virtual TweenRef Color(kerb::engine::Camera& camera, double time, Vandrel::Color color);
    virtual TweenRef Color(kerb::engine::SpriteRenderer& renderer, double time, Vandrel::Color color);
    virtual TweenRef Color(kerb::engine::Material& material, double time, Vandrel::Color color);
    virtual TweenRef Color(kerb::engine::Image& image, double time, Vandrel::Color color);
    virtual TweenRef Color(kerb::engine::Text& text, double time, Vandrel::Color color);
    virtual TweenRef Color(kerb::engine::MeshRenderer& renderer, double time, Vandrel::Color color);
    virtual TweenRef Color(kerb::engine::LineRenderer& line, double time, Vandrel::Color color);
    // The main colour of the mesh renderer's shared material, seen by every
    // object that shares it (needs a mesh renderer with a shared material).
    virtual TweenRef SharedColor(double time, Vandrel::Color color);

    // --- sequence management -------------------------------------------------
    virtual TweenRef SetTween(TweenRef value);
    [[nodiscard]] virtual TweenRef GetTween();
    virtual void CreateSequence();
    // Kills it (with `complete`, first bringing it to its end) and forgets it.
    virtual void DestroySequence(SequenceRef target, bool complete = false);
    virtual void PauseSequence(SequenceRef target);
    virtual void ResumeSequence(SequenceRef target);
    virtual Step Spawn(std::initializer_list<Step> tweeners);
    // Closes the open sequence and returns it; empty when none is open.
    virtual SequenceRef Sequence(std::initializer_list<Step> steps = {});
    // The open sequence, opening one when there is none.
    virtual SequenceRef GetSequence();
    // Destroys every kept sequence (those named "button.animation" only with
    // `reset`) and forgets them all; the open one stays open.
    virtual void StopTweens(bool reset = false, bool complete = false);
    virtual void PauseTweens();
    virtual void ResumeTweens();
    virtual void StopTween(std::string_view name, bool complete = false);
    // Every kept sequence, oldest first; finished ones read as empty.
    [[nodiscard]] virtual std::vector<SequenceRef> GetTweens();
    // The newest kept sequence of that name that is playing.
    [[nodiscard]] virtual SequenceRef GetTween(std::string_view name);

    // --- steps without a tween of their own -----------------------------------
    virtual SequenceRef Delay(double time);
    virtual SequenceRef Delay(double time, Callback callback);
    // A pause of a random length from min to max.
    virtual SequenceRef Delay(double min, double max);
    virtual Step Finish(Callback callback);
    // The open sequence's completion callback; a later call replaces it.
    virtual Step Complete(Callback callback);
    virtual Step Kill(Callback callback);
    virtual Step Loops();
    virtual Step Loops(int count, LoopType type = LoopType::Restart);
    virtual Step Loops(LoopType type);
    virtual Step Name(std::string name);

    // --- tweens of the transform and the other parts ---------------------------
    virtual TweenRef Move(double time, glm::vec3 point, bool forceTransform = false);
    // The anchored position of an interface object, else (or with
    // `forceTransform`) the local position.
    virtual TweenRef Move(double time, double x, double y, double z = 0, bool forceTransform = false);
    // Blendable: adds to whatever else moves the object, locally or in the world.
    virtual TweenRef MoveBy(double time, double x, double y, double z, bool local = true);
    virtual TweenRef MoveBy(double time, double x, double y, bool local = true);
    // The UI transform's upper-right offset (to minus the argument) and
    // lower-left offset, one axis each (needs a UI transform).
    virtual TweenRef OffsetMaxX(double time, double x);
    virtual TweenRef OffsetMaxY(double time, double y);
    virtual TweenRef OffsetMinX(double time, double x);
    virtual TweenRef OffsetMinY(double time, double y);
    virtual TweenRef Pitch(double time, double pitch);
    virtual TweenRef Pitch(kerb::engine::audio::AudioSource& source, double time, double pitch);
    // The UI image's fill amount (needs a UI image).
    virtual TweenRef Progress(double time, double value);
    // The 3D body's position or one coordinate of it (needs a 3D body).
    virtual TweenRef RBMove(glm::vec3 to, double duration, bool snapping = false);
    virtual TweenRef RBMoveX(double to, double duration, bool snapping = false);
    virtual TweenRef RBMoveY(double to, double duration, bool snapping = false);
    virtual TweenRef RBMoveZ(double to, double duration, bool snapping = false);
    virtual TweenRef RBRotate(glm::vec3 to, double duration, RotateMode mode = RotateMode::Shortest);
    // Euler angles, the short way: local with `localRotate`, else world.
    virtual TweenRef Rotate(double time, double x, double y, double z, bool localRotate = false);
    virtual TweenRef Rotate(double time, glm::vec3 rotation, bool localRotate = false);
    virtual TweenRef Rotate(double time, glm::quat rotation);
    // A world rotation to (local x, local y, rotation).
    virtual TweenRef Rotate(double time, double rotation);
    // Blendable local turn; it may pass 360 degrees.
    virtual TweenRef RotateBy(double time, double x, double y, double z);
    virtual TweenRef RotateBy(double time, double rotation);
    virtual TweenRef Scale(double time, double x, double y, double z);
    virtual TweenRef Scale(double time, double scale);
    virtual TweenRef ScaleBy(double time, double x, double y, double z);
    virtual TweenRef ScaleBy(double time, double scale);
    // A shake of the local position; `vibrate` drops its fraction.
    virtual TweenRef Shake(double time, double strength, double vibrate, double randomness, bool fade);
    virtual TweenRef Shake(double time, glm::vec3 strength, double vibrate, double randomness, bool fade);
    // The UI transform's size delta (needs a UI transform).
    virtual TweenRef Size(double time, double x, double y);
    virtual void SetTweenSpeed(std::string_view name, double speed);
    virtual void SetTweensSpeed(double speed);
    // A plain number from start to finish, handed to `action` at each update.
    virtual TweenRef Value(double time, double start, double finish, std::function<void(float)> action);
    virtual TweenRef Volume(double time, double volume);
    virtual TweenRef Volume(kerb::engine::audio::AudioSource& source, double time, double volume);

  protected:
    Tweener() = default;

    [[nodiscard]] kerb::engine::TweenManager& tweens() const;
    // Appends a made tween to the open sequence and makes it the last tween.
    TweenRef add(TweenRef made);

  private:
    // A kept sequence and the name it was last seen with, which a finished one still answers to.
    struct Kept {
        SequenceRef ref;
        std::string name;
        const std::string& currentName();
    };
    template <class Pred> std::vector<Kept> takeKept(Pred matches);
    // A line renderer has no material here: its opacity is that of its colours.
    TweenRef fadeLine(kerb::engine::LineRenderer& line, double time, double fade);

    std::vector<Kept> sequences;
    TweenRef tween;
    SequenceRef sequence;
};

} // namespace Vandrel
