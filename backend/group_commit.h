#pragma once

// Group commit, for both engines: writes that arrive while a group is being committed
// wait and go together in the next one (one transaction, one sync for all of them).
// Each caller returns only once the group holding its write is committed, and a group
// that fails fails every write of it (none is answered "OK").

#include "sql_engine.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

namespace tamreen::backend {

class GroupCommit {
public:
    using Work = std::function<void(SqlConnection &)>;
    // Runs the works of one group, in order, in one transaction; throws on failure.
    using CommitGroup = std::function<void(const std::vector<const Work *> &)>;

    // Queues `work` for the next group and waits for its outcome. A write still waiting
    // for its group at `deadline` is withdrawn and refused: committed later, it would
    // land after its caller had been told it failed. One already in a group under way
    // waits for that group's outcome whatever the time.
    void run(const Work &work, const CommitGroup &commitGroup,
             std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());

private:
    struct Pending {
        const Work *work;
        bool taken = false;
        bool done = false;
        std::exception_ptr error;
    };
    std::mutex m_mutex;
    std::condition_variable m_committed;
    std::vector<Pending *> m_pending;
    bool m_committing = false;
};

} // namespace tamreen::backend
