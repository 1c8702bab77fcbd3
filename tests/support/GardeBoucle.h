#pragma once
// Ends a message loop that a fault left sleeping: after the deadline it posts the quit
// message, so a test that waits on a loop fails instead of hanging.

#include "platform/vcl/Messages.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace essais {

class TGardeBoucle {
public:
    explicit TGardeBoucle(std::chrono::seconds ADelai = std::chrono::seconds(20))
        : FThread([this, ADelai] {
              std::unique_lock<std::mutex> verrou(FVerrou);
              if (!FCondition.wait_for(verrou, ADelai, [this] { return FFin; })) {
                  FDeclenchee = true;
                  PostQuitMessage(0);
              }
          }) {}
    ~TGardeBoucle() {
        {
            std::lock_guard<std::mutex> verrou(FVerrou);
            FFin = true;
        }
        FCondition.notify_all();
        FThread.join();
    }
    bool Declenchee() const { return FDeclenchee; }

private:
    std::mutex FVerrou;
    std::condition_variable FCondition;
    bool FFin = false;
    std::atomic<bool> FDeclenchee{false};
    std::thread FThread;
};

} // namespace essais
