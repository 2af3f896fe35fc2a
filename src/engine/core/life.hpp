// Lifetimes that others can watch without owning: the basis of every handle,
// routine, tween and subscription that must die with its owner.
#pragma once

#include <memory>

namespace kerb::engine {

// A read-only view of a Life. It reads as ended once the Life is ended or gone.
class Watch {
  public:
    Watch() = default;
    [[nodiscard]] bool alive() const { return !token_.expired(); }
    explicit operator bool() const { return alive(); }

  private:
    friend class Life;
    explicit Watch(std::weak_ptr<const char> token) : token_(std::move(token)) {}
    std::weak_ptr<const char> token_;
};

// The owner's side. Ends when destroyed or when end() is called; renew() starts
// a fresh life that earlier watches do not see.
class Life {
  public:
    Life() : token_(std::make_shared<const char>('\0')) {}
    Life(const Life&) = delete;
    Life& operator=(const Life&) = delete;
    Life(Life&&) noexcept = default;
    Life& operator=(Life&&) noexcept = default;
    ~Life() = default;

    [[nodiscard]] Watch watch() const { return Watch(token_); }
    [[nodiscard]] bool alive() const { return token_ != nullptr; }
    void end() { token_.reset(); }
    void renew() { token_ = std::make_shared<const char>('\0'); }

  private:
    std::shared_ptr<const char> token_;
};

} // namespace kerb::engine
