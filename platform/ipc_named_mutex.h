// A named, process-shared, recursive and robust mutex, kept in its own small shared object. A
// holder that dies does not lock the others out: the next Lock acquires it (EOWNERDEAD) and makes
// it consistent again.
#pragma once

#include <string>
#include <string_view>

namespace plat::ipc {

struct MutexShared;

class NamedMutex {
  public:
    NamedMutex() = default;
    ~NamedMutex() { Close(); }
    NamedMutex(NamedMutex&& other) noexcept;
    NamedMutex& operator=(NamedMutex&& other) noexcept;
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // Opens the mutex of that name, creating it (not owned) when it does not exist yet.
    bool CreateOrOpen(std::string_view name);
    void Close();
    bool IsOpen() const { return shared_ != nullptr; }

    // Waits without limit; false only when the mutex is not open or unusable.
    bool Lock();
    // Waits at most ms milliseconds; false on time-out.
    bool Lock(int ms);
    void Unlock();

    // Removes the name, so the next CreateOrOpen makes a fresh mutex; open mutexes stay usable.
    static void Remove(std::string_view name);

  private:
    MutexShared* shared_ = nullptr;
};

}  // namespace plat::ipc
