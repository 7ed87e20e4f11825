#include "platform/foundation/RunLoop.h"

#include <atomic>
#include <stdexcept>

namespace foundation {

namespace {
std::atomic<RunLoop*> installedMain{nullptr};
}

RunLoop::~RunLoop() {
    RunLoop* self = this;
    installedMain.compare_exchange_strong(self, nullptr);
}

RunLoop& RunLoop::main() {
    RunLoop* loop = installedMain.load();
    if (!loop) throw std::logic_error("no main run loop is installed");
    return *loop;
}

void RunLoop::setMain(RunLoop* loop) { installedMain.store(loop); }

bool RunLoop::hasMain() { return installedMain.load() != nullptr; }

void postToMain(RunLoop::Block&& block) {
    // One load: the loop may be uninstalled between a check and a second look.
    RunLoop* loop = installedMain.load();
    if (loop && block) loop->post(std::move(block));
}

}  // namespace foundation
