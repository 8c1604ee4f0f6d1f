#pragma once
// `--serve DIR`: an HTTP server on 127.0.0.1 inside the simulator, answering the game's GET
// requests from the files of a folder, so scenarios run against a real server with repeatable
// replies. A request's path (its query dropped) names the file under DIR
// ("/game_config/get_config.php?package=62" -> DIR/game_config/get_config.php); no such file
// gives 404, a path that leaves the folder 403. In a reply "{now}" stands for the simulator's
// wall clock as "YYYY-MM-DD HH:MM:SS" (the server's time for the server clock).

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace sim {

class FolderServer {
public:
    // Listens on a free port of 127.0.0.1; ok() is false when it could not.
    explicit FolderServer(std::string folder);
    ~FolderServer();
    FolderServer(const FolderServer&) = delete;
    FolderServer& operator=(const FolderServer&) = delete;

    bool ok() const { return listener_ >= 0; }
    std::string base() const;
    // The wall clock the replies tell, in microseconds since the epoch (set by the main thread).
    void setNow(std::int64_t micros) { now_.store(micros); }

    // The file a request path stands for, or "" when it leaves the folder.
    static std::string fileFor(const std::string& folder, const std::string& target);

private:
    void acceptLoop();
    void answer(int client);
    std::string reply(const std::string& target, int& status) const;

    std::string folder_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<std::int64_t> now_{0};
    std::thread thread_;
};

}  // namespace sim
