#include "group_commit.h"

#include "storage.h"

#include <algorithm>

namespace tamreen::backend {

void GroupCommit::run(const Work &work, const CommitGroup &commitGroup, std::chrono::steady_clock::time_point deadline)
{
    Pending mine{&work};
    std::unique_lock lock(m_mutex);
    m_pending.push_back(&mine);
    while (!mine.done) {
        if (m_committing) {
            if (m_committed.wait_until(lock, deadline) == std::cv_status::timeout && !mine.taken) {
                m_pending.erase(std::find(m_pending.begin(), m_pending.end(), &mine));
                throw StorageError("the database took no write within the request's time");
            }
            continue;
        }
        m_committing = true;
        std::vector<Pending *> batch;
        batch.swap(m_pending);
        for (Pending *p : batch)
            p->taken = true;
        lock.unlock();
        std::exception_ptr error;
        try {
            std::vector<const Work *> works;
            for (const Pending *p : batch)
                works.push_back(p->work);
            commitGroup(works);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        for (Pending *p : batch) {
            p->error = error;
            p->done = true;
        }
        m_committing = false;
        m_committed.notify_all();
    }
    if (mine.error)
        std::rethrow_exception(mine.error);
}

} // namespace tamreen::backend
