/*
 * The world's statics own the one store; `Install` destroys the store it replaces, so a pointer
 * taken earlier from `Of` must not be used after it.
 */
#include "platform/store.hpp"

namespace kerb::platform {

namespace {

struct Slot {
    std::unique_ptr<Store> store;
};

} // namespace

std::string_view memberName(PurchaseStatus status) {
    switch (status) {
    case PurchaseStatus::Success: return "Success";
    case PurchaseStatus::Failed: return "Failed";
    case PurchaseStatus::Cancelled: return "Cancelled";
    }
    return {};
}

Store* Store::Of(engine::World& world) {
    return world.statics<Slot>().store.get();
}

void Store::Install(engine::World& world, std::unique_ptr<Store> store) {
    world.statics<Slot>().store = std::move(store);
}

} // namespace kerb::platform
