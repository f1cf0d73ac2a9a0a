// Picture checks on threads of their own, taken batch by batch as records are read.
#include "records/picture_check_pool.h"

#include <system_error>

#include "platform/core/in_parallel.h"
#include "platform/fs/file_stamp.h"
#include "records/picture_check.h"

namespace fv {

PictureCheckPool::PictureCheckPool(std::size_t threads, Check check) : maxThreads_(threads), check_(check) {}

bool PictureCheckPool::IsThere(PictureCheck& folders, const std::string& path) { return folders.IsThere(path); }

PictureCheckPool::~PictureCheckPool() { StopThreads(); }

std::size_t PictureCheckPool::ThreadsBesideAReader() {
    // About five in eight of the processors: with these the checks keep up with the reading, and every
    // thread more slows the reader (threads running beside it share its processor's caches and, on a
    // virtual machine, the host's cores) more than it speeds the checks.
    return ParallelThreads() * 5 / 8;
}

void PictureCheckPool::Add(const DatabaseRecord& record) {
    for (const std::string& image : record.Image)
        if (!image.empty()) filling_.Pictures.push_back(&image);
    // A batch is as many checks as are worth a thread of their own.
    if (filling_.Pictures.size() < StampsPerThread) return;
    Publish();
    // One more thread for every batch handed over, up to the most allowed: a load of few records starts
    // none, and one of many starts them while its first records are read.
    if (threads_.size() < maxThreads_) {
        try {
            threads_.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            // The threads already there, or Finish, take its share.
        }
    }
}

void PictureCheckPool::Publish() {
    if (filling_.Pictures.empty()) return;
    filling_.There.assign(filling_.Pictures.size(), 0);
    {
        std::lock_guard<std::mutex> hold(lock_);
        batches_.push_back(std::move(filling_));
    }
    filling_ = Batch();
    work_.notify_one();
}

void PictureCheckPool::CheckBatches(std::unique_lock<std::mutex>& hold, PictureCheck& check) {
    while (!stopping_ && next_ < batches_.size()) {
        // The deque keeps the batch in place while more are handed over behind it.
        Batch& batch = batches_[next_++];
        ++busy_;
        hold.unlock();
        std::exception_ptr failed;
        try {
            for (std::size_t i = 0; i < batch.Pictures.size(); ++i) batch.There[i] = check_(check, *batch.Pictures[i]);
        } catch (...) {
            failed = std::current_exception();
        }
        hold.lock();
        if (failed && !failed_) failed_ = failed;
        --busy_;
        done_.notify_all();
    }
}

void PictureCheckPool::Work() {
    // Each thread keeps its own folder handles from batch to batch.
    PictureCheck check;
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        work_.wait(hold, [this] { return stopping_ || next_ < batches_.size(); });
        if (stopping_) return;
        CheckBatches(hold, check);
    }
}

void PictureCheckPool::WaitForTakenBatches(std::unique_lock<std::mutex>& hold) {
    done_.wait(hold, [this] { return busy_ == 0; });
}

void PictureCheckPool::Finish(std::vector<std::string>& missing) {
    Publish();
    {
        // The calling thread takes what is left, beside the threads.
        std::unique_lock<std::mutex> hold(lock_);
        PictureCheck check;
        CheckBatches(hold, check);
        WaitForTakenBatches(hold);
    }
    StopThreads();
    std::exception_ptr failed;
    std::swap(failed, failed_);
    std::deque<Batch> batches;
    std::swap(batches, batches_);
    next_ = 0;
    if (failed) std::rethrow_exception(failed);
    for (const Batch& batch : batches)
        for (std::size_t i = 0; i < batch.Pictures.size(); ++i)
            if (!batch.There[i]) missing.push_back(*batch.Pictures[i]);
}

void PictureCheckPool::Restart() {
    filling_ = Batch();
    std::unique_lock<std::mutex> hold(lock_);
    next_ = batches_.size();  // no thread takes another one
    WaitForTakenBatches(hold);
    batches_.clear();
    next_ = 0;
    failed_ = nullptr;
}

void PictureCheckPool::StopThreads() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = false;
}

}  // namespace fv
