// Vector art by id, rasterised at the pixel sizes it is drawn at and kept as
// textures. An id names an SVG document: a file under the assets folder, or
// SVG text the game made.
//
// request() never stalls a frame: it gives the texture of the exact size once
// ready, and until then starts rasterising on the worker threads and gives the
// nearest ready size of the same art (nothing the first time). pump(), once a
// frame on the main thread, uploads what the workers finished, a few rows at a
// time within a byte budget, so large pictures spread over frames. get() does
// the same work at once, for screenshots, loading and tests.
//
// Textures are kept by (id, width, height) up to a memory bound, past which
// the least recently used are forgotten; one still held by a caller lives on
// until released.
#pragma once

#include "engine/draw/geometry.hpp"
#include "engine/draw/image.hpp"
#include "engine/draw/lru_cache.hpp"
#include "engine/draw/svg.hpp"
#include "engine/draw/texture.hpp"
#include "engine/draw/worker_pool.hpp"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kerb::engine::draw {

class Renderer;

// Set from the game's settings.
struct ArtLimits {
    std::size_t memoryBytes = 0;
    std::size_t uploadBytesPerFrame = 0; // at least one row goes up each frame
    unsigned workers = 0;                // at least one
};

struct ArtRequest {
    std::string id;
    Size size;
};

class ArtCache {
  public:
    ArtCache(Renderer& renderer, std::filesystem::path assets, ArtLimits limits);
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;
    ~ArtCache();

    // Names a document; giving an id a different one forgets its textures.
    void addFile(const std::string& id, const std::filesystem::path& underAssets);
    void addSvg(const std::string& id, std::string svg);

    [[nodiscard]] TexturePtr request(std::string_view id, Size size);
    [[nodiscard]] TexturePtr get(std::string_view id, Size size);
    // Starts rasterising these, as request() would, without waiting.
    void warm(std::span<const ArtRequest> list);
    void pump();

    // Blocks until the workers have finished all they were given; pump() then
    // uploads the results.
    void waitForWorkers();
    // Textures still being rasterised or uploaded.
    [[nodiscard]] std::size_t pending() const { return inFlight_.size(); }
    [[nodiscard]] std::size_t bytes() const { return ready_.bytes(); }

  private:
    struct Key {
        std::string id;
        Size size;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Art {
        std::shared_ptr<const SvgSource> source;
        unsigned generation = 0;
    };
    // A picture back from the workers, on its way to the renderer.
    struct Upload {
        Key key;
        unsigned generation = 0;
        Image image;
        std::optional<Texture> texture;
        int rowsDone = 0;
    };

    void define(const std::string& id, SvgSource source);
    const Art* find(std::string_view id);
    void start(const Key& key, const Art& art);
    bool current(const Key& key, unsigned generation) const;
    void settle(const Key& key, unsigned generation);
    void receive();
    // Uploads rows within the budget; true once the texture is complete.
    bool advance(Upload& upload, std::size_t& budget);
    TexturePtr store(const Key& key, Texture texture);
    TexturePtr nearest(std::string_view id, Size size);

    Renderer& renderer_;
    std::filesystem::path assets_;
    ArtLimits limits_;
    unsigned generations_ = 0;
    std::unordered_map<std::string, Art> arts_;
    std::unordered_set<std::string> unknown_;
    LruCache<Key, TexturePtr, KeyHash> ready_;
    std::unordered_map<Key, unsigned, KeyHash> inFlight_; // by generation
    std::unordered_set<Key, KeyHash> failed_;
    std::deque<Upload> uploads_;

    std::mutex inboxMutex_;
    std::vector<Upload> inbox_; // filled by the workers

    WorkerPool workers_; // last, so its threads stop before the rest goes
};

} // namespace kerb::engine::draw
