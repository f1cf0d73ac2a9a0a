// The pictures of records checked on a few threads of their own while more records are still being read,
// so that the checks end shortly after the last record instead of starting after it.
//
// Rules:
//  - A record handed over is read: its picture paths are not written again until Finish or Restart has
//    returned (the threads read them in place). The records themselves stay where they are.
//  - The answer is the one a check of each picture by itself would give, in the records' order and each
//    record's slot order, whatever the number of threads and the order in which they ran. A picture that is
//    created or removed during the checks is found as it was at one moment of them.
//  - Few pictures are not worth a thread: no thread is started until a batch of them is ready, and what no
//    thread has taken when Finish is called is checked on the calling thread.
//  - Every thread has ended when Finish or the destructor returns, and every check under way when Restart
//    returns; an exception in a thread is thrown again by Finish in the calling thread. A thread that
//    cannot be started leaves its work to the others or to the calling thread.
//  - Relative paths are taken from the current directory: the caller keeps it as it is until Finish.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "records/database_state.h"

namespace fv {

class PictureCheck;

class PictureCheckPool {
public:
    // How one picture is checked, with the folder handles of the thread that checks it.
    using Check = bool (*)(PictureCheck& folders, const std::string& path);
    static bool IsThere(PictureCheck& folders, const std::string& path);

    // At most `threads` threads besides the calling one; 0 checks everything on the calling thread.
    explicit PictureCheckPool(std::size_t threads, Check check = &IsThere);
    ~PictureCheckPool();
    PictureCheckPool(const PictureCheckPool&) = delete;
    PictureCheckPool& operator=(const PictureCheckPool&) = delete;

    // The threads a load gives the checks beside its reader, out of the processors the process may run on.
    static std::size_t ThreadsBesideAReader();

    // Hands over one read record; its non-empty picture paths are checked.
    void Add(const DatabaseRecord& record);
    // Waits for every check and appends the pictures that are not there to `missing`, in the order they
    // were handed over. The pool is then empty, ready for more records.
    void Finish(std::vector<std::string>& missing);
    // Forgets every record handed over (they are to be read again): the checks under way are waited for,
    // those not started are dropped.
    void Restart();

private:
    struct Batch {
        std::vector<const std::string*> Pictures;
        std::vector<char> There;
    };
    void Publish();  // the batch being filled becomes one that the threads may take
    void Work();     // one thread's loop
    // Takes and checks batches until none is left to take; `hold` is locked on entry and on return.
    void CheckBatches(std::unique_lock<std::mutex>& hold, PictureCheck& check);
    void WaitForTakenBatches(std::unique_lock<std::mutex>& hold);
    void StopThreads();

    const std::size_t maxThreads_;
    const Check check_;
    Batch filling_;  // the calling thread's alone
    std::mutex lock_;
    std::condition_variable work_;  // a batch to take, or the end
    std::condition_variable done_;  // a taken batch is done
    std::deque<Batch> batches_;     // handed over in order; a deque keeps them in place as it grows
    std::size_t next_ = 0;          // the first batch no thread has taken
    std::size_t busy_ = 0;          // batches taken and not done
    bool stopping_ = false;
    std::exception_ptr failed_;
    std::vector<std::thread> threads_;
};

}  // namespace fv
