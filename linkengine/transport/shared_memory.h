// The agent's control block: connection state, terminal name, the last listing and the progress
// of a running transfer, published by the agent; the proxy's process id and view address,
// published by the proxy. Named "HXCOMM_CTP<agent pid in lower-case hex>". Fields are single
// writer and read without a lock. Every accessor is a no-op (0 or null) while no block is mapped
// or after Prohibit, so callers need no checks.
#pragma once

#include <hxcomm_records.h>
#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "platform/ipc_shared_block.h"

#pragma pack(push, 1)
// The inter-process layout of the control block; both executables must agree byte for byte.
struct ControlBlock {
    // Low half of the address at which the proxy's process sees `progress` (offset 4); the high
    // half is in the first four reserved bytes.
    uint32_t client_address;
    HXCOMM_TransProgress progress[5];  // slot n: the latest record with status n
    uint32_t file_count;               // entries of the last find-file listing
    HXCOMM_FileInfo files[1000];
    uint32_t remote_process;  // the proxy's process id
    char ht_name[65];         // terminal name, NUL-terminated
    uint16_t state;           // connection state (unaligned, directly behind the name)
    uint32_t client_address_high;
    uint8_t reserved[74];
    _HTVersionInfo version;  // zeroed on initialisation, written by nobody
};
#pragma pack(pop)
static_assert(offsetof(ControlBlock, client_address) == 0);
static_assert(offsetof(ControlBlock, progress) == 4);
static_assert(offsetof(ControlBlock, file_count) == 1404);
static_assert(offsetof(ControlBlock, files) == 1408);
static_assert(offsetof(ControlBlock, remote_process) == 289408);
static_assert(offsetof(ControlBlock, ht_name) == 289412);
static_assert(offsetof(ControlBlock, state) == 289477);
static_assert(offsetof(ControlBlock, client_address_high) == 289479);  // first reserved bytes
static_assert(offsetof(ControlBlock, reserved) == 289483);
static_assert(offsetof(ControlBlock, version) == 289557);
static_assert(sizeof(ControlBlock) == 289637);

class SharedMemory {
  public:
    static constexpr int kProgressSlots = 5;
    static constexpr uint32_t kMaxFiles = 1000;
    static constexpr size_t kMaxHTName = 64;

    SharedMemory() = default;
    ~SharedMemory() { Close(); }
    SharedMemory(const SharedMemory&) = delete;
    SharedMemory& operator=(const SharedMemory&) = delete;

    // "HXCOMM_CTP%x" of process_id into out (at least 32 bytes).
    static void BlockName(pid_t process_id, char* out, size_t out_size);

    // Agent: creates the block of the own process id. When it cannot be made, or a live process
    // already serves the name, no block is kept.
    void OpenForServer();
    // Proxy: opens the block of that agent; then stores the own view address of the progress
    // slots and the own process id in it.
    void OpenForClient(pid_t process_id);
    // Maps the fields and zeroes the client address, file count, name, state and version record.
    void Init();
    void Close();
    // From now on every accessor acts as if no block were mapped.
    void Prohibit() { allowed_ = 0; }

    // Copies the name out (at least 65 bytes; an empty text when not mapped) or in (at most 64
    // characters are taken, always terminated).
    void GetHTName(char* out);
    void SetHTName(const char* in);
    _HTVersionInfo* GetVersionInfo();
    void SetVersionInfo(const _HTVersionInfo& info);
    uint32_t GetRemoteProcess();
    uint16_t IsConnect();
    void IsConnect(uint16_t state);
    // Stores the record in the slot of its status and returns that slot's address as the proxy's
    // process sees it (the full 64-bit address; window message parameters carry it). 0 when no
    // block, no client address, not allowed, or a status outside 0 ... 4.
    uint64_t GetClientAddress(const HXCOMM_TransProgress* progress);

    // Where the session's listing goes: the count and the 1000 entries (null when not allowed).
    uint32_t* FileCount();
    HXCOMM_FileInfo* FileEntries();
    // The progress slots as this process sees them (null when not allowed).
    HXCOMM_TransProgress* ProgressSlots();

  private:
    bool Usable(const void* field) const { return field != nullptr && allowed_ != 0; }

    plat::ipc::SharedBlock mapping_;
    // Cleared by the agent's window thread at shut-down while its worker may still publish.
    std::atomic<int> allowed_{1};
    ControlBlock* base_ = nullptr;
    char* ht_name_ = nullptr;
    uint32_t* remote_process_ = nullptr;
    unsigned char* state_ = nullptr;  // unaligned: read and written bytewise
    HXCOMM_TransProgress* progress_ = nullptr;
    _HTVersionInfo* version_ = nullptr;
    uint32_t* file_count_ = nullptr;
    HXCOMM_FileInfo* file_entries_ = nullptr;
};
