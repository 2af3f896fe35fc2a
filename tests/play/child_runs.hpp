// Runs test bodies in child processes, a few at a time: a body that crashes, trips a sanitizer, hangs or
// grows without end takes only its child down, and the parent names the case it was running. A body reports
// through its Channel: `at` names the case under way, `fail` adds a failure. The parent forks before it has
// started any thread, and a child leaves with _exit, so nothing of the parent's state runs twice.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace kerb::playtest {

class Channel {
  public:
    explicit Channel(int fd) : fd_(fd) {}
    void at(const std::string& label) { send("@" + label); }
    void fail(const std::string& text) { send("!" + text); }

  private:
    void send(std::string line) {
        for (char& c : line)
            if (c == '\n') c = ' ';
        line += '\n';
        std::string_view rest = line;
        while (!rest.empty()) {
            const ssize_t n = ::write(fd_, rest.data(), rest.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    int fd_;
};

// The memory a process holds, in megabytes; 0 when it cannot be read.
inline std::size_t residentMegabytes(pid_t pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    std::size_t total = 0, resident = 0;
    if (!(statm >> total >> resident)) return 0;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) >> 20U;
}

// A child that holds more than this is stopped: the machine is shared.
inline constexpr std::size_t childMegabytes = 3072;

struct ChildJob {
    std::string label;
    std::function<void(Channel&)> body;
};

// The failures of all jobs, each as "label: text"; crashed and hung children count as failures.
inline std::vector<std::string> runInChildren(const std::vector<ChildJob>& jobs, std::size_t parallel,
                                              std::chrono::seconds limit) {
    struct Running {
        pid_t pid;
        int fd;
        std::size_t job;
        std::string output;
        std::chrono::steady_clock::time_point started;
        bool killed = false;
        bool tooBig = false;
    };
    std::vector<std::string> failures;
    std::vector<Running> running;
    std::size_t next = 0;
    const auto finish = [&](Running& r) {
        int status = 0;
        while (::waitpid(r.pid, &status, 0) < 0 && errno == EINTR) {
        }
        ::close(r.fd);
        std::string label = jobs[r.job].label;
        std::size_t from = 0;
        while (from < r.output.size()) {
            std::size_t end = r.output.find('\n', from);
            if (end == std::string::npos) end = r.output.size();
            const std::string line = r.output.substr(from, end - from);
            if (line.starts_with("@")) label = line.substr(1);
            if (line.starts_with("!")) failures.push_back(label + ": " + line.substr(1));
            from = end + 1;
        }
        if (r.tooBig)
            failures.push_back(label + ": held more than " + std::to_string(childMegabytes) + " MB");
        else if (r.killed)
            failures.push_back(label + ": still running after " + std::to_string(limit.count()) + " s");
        else if (WIFSIGNALED(status))
            failures.push_back(label + ": crashed with signal " + std::to_string(WTERMSIG(status)));
        else if (WEXITSTATUS(status) != 0)
            failures.push_back(label + ": ended with exit code " + std::to_string(WEXITSTATUS(status)));
    };
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && running.size() < parallel) {
            int pipeFds[2];
            if (::pipe(pipeFds) != 0) {
                failures.push_back(jobs[next].label + ": no pipe");
                ++next;
                continue;
            }
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(pipeFds[0]);
                Channel channel(pipeFds[1]);
                try {
                    jobs[next].body(channel);
                } catch (const std::exception& e) {
                    channel.fail(std::string("threw: ") + e.what());
                }
                ::_exit(0);
            }
            ::close(pipeFds[1]);
            if (pid < 0) {
                ::close(pipeFds[0]);
                failures.push_back(jobs[next].label + ": cannot fork");
            } else {
                running.push_back({pid, pipeFds[0], next, {}, std::chrono::steady_clock::now()});
            }
            ++next;
        }
        std::vector<pollfd> fds;
        for (const Running& r : running)
            fds.push_back({r.fd, POLLIN, 0});
        ::poll(fds.data(), fds.size(), 200);
        for (std::size_t i = running.size(); i-- > 0;) {
            Running& r = running[i];
            bool ended = false;
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[4096];
                const ssize_t n = ::read(r.fd, buffer, sizeof buffer);
                if (n > 0)
                    r.output.append(buffer, static_cast<std::size_t>(n));
                else if (n == 0 || errno != EINTR)
                    ended = true;
            }
            if (!ended && std::chrono::steady_clock::now() - r.started > limit) r.killed = true;
            if (!ended && residentMegabytes(r.pid) > childMegabytes) r.tooBig = true;
            if (!ended && (r.killed || r.tooBig)) {
                ::kill(r.pid, SIGKILL);
                ended = true;
            }
            if (ended) {
                finish(r);
                running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    return failures;
}

} // namespace kerb::playtest
