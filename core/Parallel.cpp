#include "core/Parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#if defined(__unix__)
#include <pthread.h>
#endif
#include <system_error>
#include <thread>
#include <vector>

namespace vantrel {

namespace {

// More threads than this only contend for memory: the work handed out here is reading and
// copying text.
constexpr unsigned maxThreads = 8;
constexpr unsigned partsPerThread = 4;

// Set on the pool's threads and on a caller while its parts run: a call from within a part
// runs its parts where it is, as waiting for the pool would never end.
thread_local bool inPart = false;

// A process forked from this one has none of its threads, and a lock of theirs may have been
// held at the moment of the fork: there every call runs its parts where it is made.
bool forked = false;

// Waits for `done` by looking again and again, for at most `limit`: the calls of one read come
// a fraction of a millisecond apart, and a thread put to sleep takes about as long to wake.
template <class Done> bool spinUntil(Done done, std::chrono::microseconds limit) {
    const auto start = std::chrono::steady_clock::now();
    for (unsigned i = 1;; ++i) {
        if (done())
            return true;
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#else
        std::this_thread::yield();
#endif
        if (i % 256 == 0 && std::chrono::steady_clock::now() - start > limit)
            return false;
    }
}

class Pool {
public:
    // Never destroyed: tables freed while the program ends may still hand out parts, and the
    // threads, waiting for work, end with the program.
    static Pool& instance() {
        static Pool* pool = new Pool;
        return *pool;
    }

    void run(unsigned parts, const std::function<void(unsigned)>& work) {
        std::lock_guard<std::mutex> one(callMutex_); // one call at a time shares the threads
        startThreads();
        Job job{&work, parts, std::vector<std::exception_ptr>(parts)};
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job_ = &job;
            generation_.fetch_add(1);
        }
        wake_.notify_all();
        inPart = true;
        claim(job);
        inPart = false;
        // The job lives on this stack: no thread may still hold it when the call returns.
        auto ended = [&] { return job.remaining.load() == 0 && busy_.load() == 0; };
        spinUntil(ended, std::chrono::milliseconds(2));
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, ended);
        job_ = nullptr;
        lock.unlock();
        for (const std::exception_ptr& e : job.failed)
            if (e)
                std::rethrow_exception(e);
    }

    unsigned threads() {
        std::lock_guard<std::mutex> one(callMutex_);
        startThreads();
        return static_cast<unsigned>(threads_.size()) + 1;
    }

private:
    struct Job {
        const std::function<void(unsigned)>* work;
        unsigned parts;
        std::vector<std::exception_ptr> failed;
        std::atomic<unsigned> next{0};
        std::atomic<unsigned> remaining{parts};
    };

    Pool() {
#if defined(__unix__)
        pthread_atfork(nullptr, nullptr, [] { forked = true; });
#endif
    }

    void startThreads() {
        if (started_)
            return;
        started_ = true;
        const unsigned wanted = std::clamp(std::thread::hardware_concurrency(), 1u, maxThreads);
        for (unsigned i = 1; i < wanted; ++i) {
            try {
                threads_.emplace_back([this] { serve(); });
            } catch (const std::system_error&) {
                break; // fewer threads, or none: the caller runs what is left
            }
        }
    }

    static void claim(Job& job) {
        for (unsigned part; (part = job.next.fetch_add(1)) < job.parts;) {
            try {
                (*job.work)(part);
            } catch (...) {
                job.failed[part] = std::current_exception();
            }
            job.remaining.fetch_sub(1);
        }
    }

    void serve() {
        inPart = true;
        unsigned long seen = 0;
        for (;;) {
            spinUntil([&] { return generation_.load() != seen; }, std::chrono::microseconds(100));
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return generation_.load() != seen; });
            seen = generation_.load();
            Job* job = job_;
            if (!job)
                continue; // woke after that call had ended
            ++busy_;
            lock.unlock();
            claim(*job);
            lock.lock();
            --busy_;
            done_.notify_all();
        }
    }

    std::mutex callMutex_;
    bool started_ = false;
    std::vector<std::thread> threads_;

    // A job is handed out and taken under the mutex; the counts are read without it while
    // waiting.
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    Job* job_ = nullptr;
    std::atomic<unsigned long> generation_{0};
    std::atomic<unsigned> busy_{0};
};

} // namespace

unsigned partsFor(size_t items, size_t perPart) {
    if (perPart == 0 || items < 2 * perPart || inPart || forked)
        return 1;
    // A few parts for each thread: a thread that is held up leaves its later parts to the others.
    const unsigned threads = Pool::instance().threads();
    if (threads == 1)
        return 1;
    return static_cast<unsigned>(std::min<size_t>(items / perPart, partsPerThread * threads));
}

void inParallel(unsigned parts, const std::function<void(unsigned part)>& work) {
    if (parts <= 1 || inPart || forked) {
        // Here, in order; an exception is thrown again once every part has ended, as below.
        std::exception_ptr failed;
        for (unsigned part = 0; part < parts; ++part) {
            try {
                work(part);
            } catch (...) {
                if (!failed)
                    failed = std::current_exception();
            }
        }
        if (failed)
            std::rethrow_exception(failed);
        return;
    }
    Pool::instance().run(parts, work);
}

} // namespace vantrel
