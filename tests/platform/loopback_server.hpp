// A scripted web server on 127.0.0.1 for tests, on a port that the system picks. It serves one connection
// at a time on its own thread, in plain HTTP or in TLS with a certificate made for the test, and hands each
// connection to the test's script. Every wait is on the sockets with a short timeout, and the thread ends
// when the server goes, whatever the script was doing.
#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace kerb::testing {

// The server side of TLS from the system's libssl, opened at run time: the test programs link only the
// crypto library, which makes the key and the certificate.
class ServerTls {
  public:
    // The library is opened on the first use of TLS, so tests over plain HTTP do not need it. The
    // language makes this initialisation run once even when two threads arrive together.
    static const ServerTls& get() {
        static const ServerTls tls;
        return tls;
    }

    // Each pointer's type must match the library's own declaration, because the lookup by name
    // cannot check it.
    SSL_CTX* (*ctxNew)(const SSL_METHOD*) = nullptr;
    const SSL_METHOD* (*serverMethod)() = nullptr;
    int (*useCertificate)(SSL_CTX*, X509*) = nullptr;
    int (*usePrivateKey)(SSL_CTX*, EVP_PKEY*) = nullptr;
    void (*ctxFree)(SSL_CTX*) = nullptr;
    SSL* (*sslNew)(SSL_CTX*) = nullptr;
    int (*setFd)(SSL*, int) = nullptr;
    int (*accept)(SSL*) = nullptr;
    int (*read)(SSL*, void*, int) = nullptr;
    int (*write)(SSL*, const void*, int) = nullptr;
    int (*pending)(const SSL*) = nullptr;
    int (*shutdown)(SSL*) = nullptr;
    void (*sslFree)(SSL*) = nullptr;

  private:
    ServerTls() {
        // Resolves everything now, so a problem shows here and not in the middle of a handshake.
        // The handle stays open, as the pointers lead into the library.
        void* lib = ::dlopen("libssl.so.3", RTLD_NOW | RTLD_LOCAL);
        if (!lib) throw std::runtime_error("cannot open libssl.so.3");
        load(lib, ctxNew, "SSL_CTX_new");
        load(lib, serverMethod, "TLS_server_method");
        load(lib, useCertificate, "SSL_CTX_use_certificate");
        load(lib, usePrivateKey, "SSL_CTX_use_PrivateKey");
        load(lib, ctxFree, "SSL_CTX_free");
        load(lib, sslNew, "SSL_new");
        load(lib, setFd, "SSL_set_fd");
        load(lib, accept, "SSL_accept");
        load(lib, read, "SSL_read");
        load(lib, write, "SSL_write");
        load(lib, pending, "SSL_pending");
        load(lib, shutdown, "SSL_shutdown");
        load(lib, sslFree, "SSL_free");
    }
    // Takes the function type from the member it fills and throws on a missing name, so after
    // construction none of the pointers is null.
    template <class F> static void load(void* lib, F& f, const char* name) {
        f = reinterpret_cast<F>(::dlsym(lib, name));
        if (!f) throw std::runtime_error(std::string("libssl lacks ") + name);
    }
};

// A key and a self-signed certificate for 127.0.0.1, and the certificate as a PEM file for the client.
class TlsIdentity {
  public:
    explicit TlsIdentity(const std::filesystem::path& certificateFile) : file_(certificateFile) {
        key_ = EVP_EC_gen("P-256");
        cert_ = X509_new();
        if (!key_ || !cert_) throw std::runtime_error("cannot make a test key");
        // Versions count from zero, so 2 means X.509 version 3, the one that allows extensions.
        X509_set_version(cert_, 2);
        // The mask keeps the random serial number to 31 bits, so it is never negative.
        ASN1_INTEGER_set(X509_get_serialNumber(cert_),
                         static_cast<long>(std::random_device{}() & 0x7FFFFFFF));
        // Valid from an hour ago until a day from now, so a small difference between clocks does
        // not matter.
        X509_gmtime_adj(X509_getm_notBefore(cert_), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 24 * 3600);
        X509_set_pubkey(cert_, key_);
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Subject and issuer are the same name, as in every self-signed certificate.
        X509_set_issuer_name(cert_, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        // The certificate is given as both issuer and subject, because it signs itself.
        X509V3_set_ctx(&ctx, cert_, cert_, nullptr, nullptr, 0);
        // The client connects to an address and not to a host name, so the address must stand here
        // as an IP entry for the check to match.
        addExtension(ctx, NID_subject_alt_name, "IP:127.0.0.1");
        // Marks it as an authority, so that a client can take this same file as its root of trust.
        addExtension(ctx, NID_basic_constraints, "critical,CA:TRUE");
        // Signing comes last because the signature covers all the fields set above; a later change
        // would make it invalid.
        if (X509_sign(cert_, key_, EVP_sha256()) == 0)
            throw std::runtime_error("cannot sign a test certificate");
        FILE* out = std::fopen(file_.c_str(), "w");
        if (!out) throw std::runtime_error("cannot write " + file_.string());
        // Writes the certificate without the key, which is all that a client needs.
        PEM_write_X509(out, cert_);
        std::fclose(out);
    }
    TlsIdentity(const TlsIdentity&) = delete;
    TlsIdentity& operator=(const TlsIdentity&) = delete;
    ~TlsIdentity() {
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }

    [[nodiscard]] const std::filesystem::path& certificateFile() const { return file_; }
    // This pointer and the key below stay owned by the identity, so callers do not free them.
    [[nodiscard]] X509* certificate() const { return cert_; }
    [[nodiscard]] EVP_PKEY* key() const { return key_; }

  private:
    void addExtension(X509V3_CTX& ctx, int nid, const char* value) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (!ext) throw std::runtime_error("cannot make a certificate extension");
        // Adds a copy at the end of the list, so the extension made here is still ours to free.
        X509_add_ext(cert_, ext, -1);
        X509_EXTENSION_free(ext);
    }

    std::filesystem::path file_;
    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
};

// One accepted connection, as the script sees it.
class Connection {
  public:
    // Borrows the socket, the TLS session and the stop flag; the server's loop closes and frees
    // them after the script returns.
    Connection(int fd, SSL* ssl, const std::atomic<bool>& stopping)
        : fd_(fd), ssl_(ssl), stopping_(stopping) {}

    // The request's head and as much of its body as `Content-Length` announces; what arrived within about
    // two seconds otherwise.
    std::string readRequest() {
        std::string in;
        // Stands for "not known yet": no size reaches it, so reading goes on until the head is
        // complete.
        std::size_t want = std::string::npos;
        for (int tries = 0; tries < 200 && !stopping_; ++tries) {
            const auto end = in.find("\r\n\r\n");
            // With the blank line at 40 and a Content-Length of 7, want is 40 + 4 + 7 = 51 bytes.
            // It is worked out once, when the head is first complete.
            if (end != std::string::npos && want == std::string::npos)
                want = end + 4 + contentLength(in, end);
            if (in.size() >= want) break;
            // A quiet 10 ms uses up one of the 200 tries, which is where the two seconds come
            // from.
            if (!readable(std::chrono::milliseconds(10))) continue;
            char buffer[4096];
            const int n = receive(buffer, sizeof buffer);
            // The client closed or the read failed; the script gets what came so far.
            if (n <= 0) break;
            in.append(buffer, static_cast<std::size_t>(n));
        }
        return in;
    }

    // False once the client has gone or the server stops.
    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            if (stopping_) return false;
            pollfd p{fd_, POLLOUT, 0};
            // The short wait brings the loop back to the stop flag, so a client that does not read
            // cannot hold up the server's end.
            if (::poll(&p, 1, 10) <= 0) continue;
            if ((p.revents & (POLLERR | POLLHUP)) != 0) return false;
            const int n = ssl_ ? ServerTls::get().write(ssl_, bytes.data(), static_cast<int>(bytes.size()))
                               : static_cast<int>(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL));
            if (n <= 0) return false;
            // A write may take just a part of the bytes, so the rest goes round again.
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

    // Waits up to `limit` and tells whether the client closed its side meanwhile (or the server stops).
    bool clientGone(std::chrono::milliseconds limit) {
        if (stopping_) return true;
        if (!readable(limit)) return false;
        char buffer[512];
        // Reads and throws away what came, so call it once the request has been read. Data from
        // the client makes it return false before the limit is over.
        return receive(buffer, sizeof buffer) <= 0;
    }

    [[nodiscard]] bool stopping() const { return stopping_; }

  private:
    static std::size_t contentLength(const std::string& head, std::size_t end) {
        // Starts at the first line break, which skips the request line, and stops at the blank
        // line, so a body that looks like a header is not searched.
        for (std::size_t at = head.find("\r\n"); at != std::string::npos && at < end;
             at = head.find("\r\n", at + 2)) {
            std::string line = head.substr(at + 2, head.find("\r\n", at + 2) - at - 2);
            for (char& c : line)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // The name has been put in lower case, so any spelling matches; 15 is the length of
            // the prefix, and stoul skips the space after it. Without the header the result is 0.
            if (line.starts_with("content-length:")) return std::stoul(line.substr(15));
        }
        return 0;
    }
    bool readable(std::chrono::milliseconds limit) {
        // TLS may hold bytes that are already decrypted. The socket shows nothing for them, so
        // poll alone would wait for data that is already here.
        if (ssl_ && ServerTls::get().pending(ssl_) > 0) return true;
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, static_cast<int>(limit.count())) > 0;
    }
    // In both modes 0 or less means that no more data came, which the callers take as the end.
    int receive(char* buffer, int size) {
        return ssl_ ? ServerTls::get().read(ssl_, buffer, size)
                    : static_cast<int>(::recv(fd_, buffer, static_cast<std::size_t>(size), 0));
    }

    int fd_;
    SSL* ssl_;
    const std::atomic<bool>& stopping_;
};

class LoopbackServer {
  public:
    using Script = std::function<void(Connection&)>;

    explicit LoopbackServer(Script script, const TlsIdentity* tls = nullptr) : script_(std::move(script)) {
        // Applies to the whole process. TLS writes cannot pass MSG_NOSIGNAL, so without this a
        // client that hangs up could end the test program.
        std::signal(SIGPIPE, SIG_IGN);
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose; getsockname then tells which one it was.
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot listen on 127.0.0.1");
        port_ = ntohs(address.sin_port);
        if (tls) {
            // The context is set up here and not on the thread, so a failure is thrown to the
            // test.
            const ServerTls& t = ServerTls::get();
            tls_ = t.ctxNew(t.serverMethod());
            if (!tls_ || t.useCertificate(tls_, tls->certificate()) != 1 ||
                t.usePrivateKey(tls_, tls->key()) != 1)
                throw std::runtime_error("cannot set up the test's TLS");
        }
        // Started last, when everything the loop reads is in place. The socket already listens, so
        // a client may connect before the thread gets to accept.
        thread_ = std::thread([this] { serve(); });
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer() {
        // The flag ends the loop and the waits inside a connection. The join has to come before
        // the closing and freeing below, because the thread uses both until it ends.
        stopping_ = true;
        thread_.join();
        ::close(listener_);
        if (tls_) ServerTls::get().ctxFree(tls_);
    }

    [[nodiscard]] std::string url(std::string_view path = "/") const {
        return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) +
               std::string(path);
    }
    // Connections whose script has ended.
    [[nodiscard]] int served() const { return served_; }
    // Waits at most `limit` until `count` connections have been served; true when they have.
    bool waitServed(int count, std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        // The count is tested before any waiting, so connections served earlier are not missed.
        return servedChanged_.wait_for(lock, limit, [&] { return served_ >= count; });
    }

  private:
    void serve() {
        while (!stopping_) {
            pollfd p{listener_, POLLIN, 0};
            // Wakes every 20 ms to look at the stop flag, so the destructor does not wait for a
            // client.
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            SSL* ssl = nullptr;
            if (tls_) {
                ssl = ServerTls::get().sslNew(tls_);
                ServerTls::get().setFd(ssl, fd);
                // Limits each blocking read to two seconds, so a client that connects and says
                // nothing cannot hang the handshake.
                timeval limit{2, 0};
                ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
                if (ServerTls::get().accept(ssl) != 1) {
                    // The client refused the certificate, or spoke no TLS: nothing to serve.
                    ServerTls::get().sslFree(ssl);
                    ::close(fd);
                    // A failed handshake counts too, although its script never ran.
                    countServed();
                    continue;
                }
            }
            Connection connection(fd, ssl, stopping_);
            // Runs on the server's thread, and the next client waits in the listen queue until it
            // returns. The connection lives just for this call, so a script must not keep a
            // reference to it.
            script_(connection);
            if (ssl) {
                ServerTls::get().shutdown(ssl);
                ServerTls::get().sslFree(ssl);
            }
            ::close(fd);
            // Counted after the close, so when waitServed returns true the sockets of those
            // connections are already closed.
            countServed();
        }
    }
    void countServed() {
        // The count is atomic for readers without the lock, yet it changes under the mutex;
        // otherwise a waiter could miss the notice between its test and its sleep.
        const std::lock_guard lock(mutex_);
        ++served_;
        servedChanged_.notify_all();
    }

    Script script_;
    int listener_ = -1;
    std::uint16_t port_ = 0;
    SSL_CTX* tls_ = nullptr;
    std::atomic<bool> stopping_{false};
    std::atomic<int> served_{0};
    std::mutex mutex_;
    std::condition_variable servedChanged_;
    std::thread thread_;
};

// A whole response with the given status, extra header lines (each ending in \r\n) and body.
inline std::string httpResponse(int status, std::string_view body, std::string_view headers = {}) {
    // The length is taken from the body, so the two always agree: status 503 with "busy" announces
    // 4 bytes. "Connection: close" fits a server that serves one request per connection.
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + std::string(headers) + "\r\n" + std::string(body);
}

} // namespace kerb::testing
