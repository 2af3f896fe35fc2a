/*
 * Turns (id, size) pairs into textures, either over several frames or within one call. A miss in
 * request() becomes a worker job whose picture lands in inbox_; receive() moves it to uploads_,
 * and pump() sends its rows to the renderer until store() puts the texture in ready_. A new
 * document for an id takes a fresh generation number that travels with the work, so results of a
 * replaced document can be told apart and dropped. Only inbox_ is locked, so the member functions
 * all belong on one thread.
 */
#include "engine/draw/art_cache.hpp"

#include "engine/draw/renderer.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <spdlog/spdlog.h>

namespace kerb::engine::draw {

// The width sits above bit 20, so 300x200 and 200x300 mix differently and heights below 1048576 do
// not overlap it.
std::size_t ArtCache::KeyHash::operator()(const Key& key) const {
    const std::size_t h = std::hash<std::string>{}(key.id);
    const auto sides =
        (static_cast<std::size_t>(key.size.width) << 20U) ^ static_cast<std::size_t>(key.size.height);
    return h ^ (sides + 0x9e3779b97f4a7c15ULL + (h << 6U) + (h >> 2U));
}

ArtCache::ArtCache(Renderer& renderer, std::filesystem::path assets, ArtLimits limits)
    : renderer_(renderer), assets_(std::move(assets)), limits_(limits), ready_(limits.memoryBytes),
      workers_(limits.workers) {}

ArtCache::~ArtCache() = default;

void ArtCache::addFile(const std::string& id, const std::filesystem::path& underAssets) {
    define(id, SvgSource::file(assets_ / underAssets));
}

void ArtCache::addSvg(const std::string& id, std::string svg) {
    define(id, SvgSource::text(std::move(svg)));
}

void ArtCache::define(const std::string& id, SvgSource source) {
    Art& art = arts_[id];
    if (art.source && *art.source == source) return;
    art.source = std::make_shared<const SvgSource>(std::move(source));
    art.generation = ++generations_;
    unknown_.erase(id);
    ready_.eraseIf([&](const Key& key) { return key.id == id; });
    std::erase_if(failed_, [&](const Key& key) { return key.id == id; });
    // Work under way for the old document is dropped as it comes back.
}

const ArtCache::Art* ArtCache::find(std::string_view id) {
    const auto it = arts_.find(std::string(id));
    if (it != arts_.end()) return &it->second;
    if (unknown_.emplace(id).second) spdlog::error("no art is named \"{}\"", id);
    return nullptr;
}

bool ArtCache::current(const Key& key, unsigned generation) const {
    const auto it = arts_.find(key.id);
    return it != arts_.end() && it->second.generation == generation;
}

// Removes the in-flight mark only when it belongs to this generation. If an id went from
// generation 3 to 5 and start() ran again, the late result of 3 leaves the mark of 5 in place.
void ArtCache::settle(const Key& key, unsigned generation) {
    const auto it = inFlight_.find(key);
    if (it != inFlight_.end() && it->second == generation) inFlight_.erase(it);
}

void ArtCache::start(const Key& key, const Art& art) {
    const auto it = inFlight_.find(key);
    if (it != inFlight_.end() && it->second == art.generation) return;
    // Replaces the mark of an older generation, so a new document is rasterised even while the old
    // job still runs.
    inFlight_[key] = art.generation;
    // The job holds its own copies of the key, generation and source pointer, so a later define()
    // cannot change what it reads.
    workers_.submit([this, key, generation = art.generation, source = art.source] {
        Image image = rasteriseSvg(*source, key.size);
        const std::scoped_lock lock(inboxMutex_);
        inbox_.push_back({key, generation, std::move(image), std::nullopt, 0});
    });
}

TexturePtr ArtCache::store(const Key& key, Texture texture) {
    const std::size_t bytes = texture.bytes();
    auto shared = std::make_shared<const Texture>(std::move(texture));
    ready_.insert(key, shared, bytes);
    return shared;
}

// Distance is the width difference plus the height difference: for 100x100, a ready 128x128 (56)
// wins over 64x64 (72). On a tie the more recently used one stays, as forEach() visits it first
// and the test is strict.
TexturePtr ArtCache::nearest(std::string_view id, Size size) {
    TexturePtr best;
    std::optional<Key> bestKey;
    long bestDistance = std::numeric_limits<long>::max();
    ready_.forEach([&](const Key& key, const TexturePtr& texture) {
        if (key.id != id) return;
        const long distance =
            std::labs(long{key.size.width} - size.width) + std::labs(long{key.size.height} - size.height);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = texture;
            bestKey = key;
        }
    });
    if (bestKey) (void)ready_.find(*bestKey); // in use, so the most recently used
    return best;
}

TexturePtr ArtCache::request(std::string_view id, Size size) {
    Key key{std::string(id), size};
    if (const TexturePtr* hit = ready_.find(key)) return *hit;
    // A size that failed is not started again until define() clears the mark, but another ready
    // size may still stand in.
    if (!failed_.contains(key)) {
        const Art* art = find(id);
        if (art == nullptr) return nullptr;
        start(key, *art);
    }
    return nearest(id, size);
}

TexturePtr ArtCache::get(std::string_view id, Size size) {
    Key key{std::string(id), size};
    if (const TexturePtr* hit = ready_.find(key)) return *hit;
    if (failed_.contains(key)) return nullptr;
    const Art* art = find(id);
    if (art == nullptr) return nullptr;

    // Already rasterised and waiting for the renderer: finish that upload now.
    receive();
    // pump() may have sent some rows already; rowsDone stays with the entry, so advance() carries
    // on from there.
    const auto waiting = std::find_if(uploads_.begin(), uploads_.end(), [&](const Upload& upload) {
        return upload.key == key && upload.generation == art->generation;
    });
    if (waiting != uploads_.end()) {
        std::size_t unlimited = std::numeric_limits<std::size_t>::max();
        Upload upload = std::move(*waiting);
        uploads_.erase(waiting);
        settle(key, upload.generation);
        // With an unlimited budget one call sends all remaining rows, so false means the texture
        // could not be created, and the code below tries afresh.
        if (advance(upload, unlimited)) return store(key, std::move(*upload.texture));
    }

    const Image image = rasteriseSvg(*art->source, size);
    std::optional<Texture> texture = image.empty() ? std::nullopt : Texture::fromImage(renderer_, image);
    if (!texture) {
        failed_.insert(key);
        return nullptr;
    }
    // Any copy still on the workers is dropped as it comes back, the key being ready.
    return store(key, std::move(*texture));
}

void ArtCache::warm(std::span<const ArtRequest> list) {
    for (const ArtRequest& item : list) {
        Key key{item.id, item.size};
        if (ready_.contains(key) || failed_.contains(key)) continue;
        if (const Art* art = find(item.id)) start(key, *art);
    }
}

void ArtCache::receive() {
    std::vector<Upload> arrived;
    {
        const std::scoped_lock lock(inboxMutex_);
        arrived.swap(inbox_);
    }
    for (Upload& upload : arrived) {
        if (!current(upload.key, upload.generation) || ready_.contains(upload.key)) {
            settle(upload.key, upload.generation);
        } else if (upload.image.empty()) {
            failed_.insert(upload.key);
            settle(upload.key, upload.generation);
        } else {
            // The in-flight mark stays until pump() or get() settles it, so pending() still counts
            // pictures waiting here.
            uploads_.push_back(std::move(upload));
        }
    }
}

// A false result has two meanings, told apart by upload.texture: unset when creation failed, set
// when rows remain.
bool ArtCache::advance(Upload& upload, std::size_t& budget) {
    if (!upload.texture) {
        upload.texture = Texture::create(renderer_, upload.key.size);
        if (!upload.texture) return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(upload.key.size.width) * 4;
    const int left = upload.key.size.height - upload.rowsDone;
    // At 512 pixels across, a row is 2048 bytes, so a budget of 10000 sends 4 rows and leaves
    // 1808. A budget below one row still sends 1 and drops to 0. The clamp needs at least one row
    // left, which holds because finished uploads leave the queue.
    const int rows =
        static_cast<int>(std::clamp<std::size_t>(budget / rowBytes, 1, static_cast<std::size_t>(left)));
    upload.texture->upload(upload.image, upload.rowsDone, rows);
    upload.rowsDone += rows;
    budget -= std::min(budget, rowBytes * static_cast<std::size_t>(rows));
    return upload.rowsDone == upload.key.size.height;
}

void ArtCache::pump() {
    receive();
    std::size_t budget = limits_.uploadBytesPerFrame;
    bool uploaded = false; // the first upload of a frame goes ahead whatever the budget
    while (!uploads_.empty()) {
        Upload& upload = uploads_.front();
        // Outdated or already ready entries skip this block, so they are popped without using the
        // budget.
        if (current(upload.key, upload.generation) && !ready_.contains(upload.key)) {
            if (uploaded && budget < static_cast<std::size_t>(upload.key.size.width) * 4) return;
            uploaded = true;
            const bool complete = advance(upload, budget);
            if (!upload.texture) {
                failed_.insert(upload.key);
            } else if (complete) {
                store(upload.key, std::move(*upload.texture));
            } else {
                return; // the budget ran out part way
            }
        }
        settle(upload.key, upload.generation);
        uploads_.pop_front();
    }
}

void ArtCache::waitForWorkers() {
    workers_.wait();
}

} // namespace kerb::engine::draw
