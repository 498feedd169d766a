// Preloaded into the game, this counts the calls that change a save's files, in all threads. It sends SIGKILL in place
// of the one whose number is KILL_AT_WRITE. A program that ends by itself prints how many there were.

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<long> writes;

template <class Function>
Function* countAndFind(const char* name) {
    const char* fatal = std::getenv("KILL_AT_WRITE");
    if (++writes == (fatal ? std::atol(fatal) : 0)) ::kill(::getpid(), SIGKILL);
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

[[gnu::destructor]] void printCount() {
    std::fprintf(stderr, "writes: %ld\n", writes.load());
}

} // namespace

ssize_t pwrite64(int file, const void* bytes, size_t size, off64_t offset) {
    return countAndFind<ssize_t(int, const void*, size_t, off64_t)>("pwrite64")(file, bytes, size, offset);
}

int fsync(int file) {
    return countAndFind<int(int)>("fsync")(file);
}

int unlink(const char* path) noexcept {
    return countAndFind<int(const char*)>("unlink")(path);
}

int rename(const char* from, const char* to) noexcept {
    return countAndFind<int(const char*, const char*)>("rename")(from, to);
}
