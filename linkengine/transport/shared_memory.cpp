#include "linkengine/transport/shared_memory.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

void SharedMemory::BlockName(pid_t process_id, char* out, size_t out_size) {
    if (out == nullptr || out_size == 0) return;
    std::snprintf(out, out_size, "HXCOMM_CTP%x", static_cast<unsigned>(process_id));
}

void SharedMemory::OpenForServer() {
    Close();
    char name[32];
    BlockName(getpid(), name, sizeof(name));
    bool existed = false;
    if (!mapping_.Create(name, sizeof(ControlBlock), &existed)) return;
    Init();
}

void SharedMemory::OpenForClient(pid_t process_id) {
    Close();
    char name[32];
    BlockName(process_id, name, sizeof(name));
    if (!mapping_.Open(name)) return;
    if (mapping_.size() < sizeof(ControlBlock)) {
        mapping_.Close();
        return;
    }
    Init();
    // The agent forms progress addresses from this; the full address needs both halves.
    auto address = reinterpret_cast<uintptr_t>(progress_);
    base_->client_address = static_cast<uint32_t>(address);
    base_->client_address_high = static_cast<uint32_t>(static_cast<uint64_t>(address) >> 32);
    *remote_process_ = static_cast<uint32_t>(getpid());
}

void SharedMemory::Init() {
    if (!mapping_.IsOpen() || mapping_.size() < sizeof(ControlBlock)) return;
    base_ = static_cast<ControlBlock*>(mapping_.data());
    ht_name_ = base_->ht_name;
    remote_process_ = &base_->remote_process;
    state_ = reinterpret_cast<unsigned char*>(base_) + offsetof(ControlBlock, state);
    progress_ = base_->progress;
    version_ = &base_->version;
    file_count_ = &base_->file_count;
    file_entries_ = base_->files;
    base_->client_address = 0;
    base_->client_address_high = 0;
    *file_count_ = 0;
    ht_name_[0] = '\0';
    std::memset(state_, 0, sizeof(uint16_t));
    std::memset(version_, 0, sizeof(_HTVersionInfo));
}

void SharedMemory::Close() {
    base_ = nullptr;
    ht_name_ = nullptr;
    remote_process_ = nullptr;
    state_ = nullptr;
    progress_ = nullptr;
    version_ = nullptr;
    file_count_ = nullptr;
    file_entries_ = nullptr;
    mapping_.Close();
}

void SharedMemory::GetHTName(char* out) {
    if (out == nullptr) return;
    out[0] = '\0';
    if (!Usable(ht_name_)) return;
    size_t n = strnlen(ht_name_, kMaxHTName);
    std::memcpy(out, ht_name_, n);
    out[n] = '\0';
}

void SharedMemory::SetHTName(const char* in) {
    if (in == nullptr || !Usable(ht_name_)) return;
    size_t n = strnlen(in, kMaxHTName);
    std::memcpy(ht_name_, in, n);
    ht_name_[n] = '\0';
}

_HTVersionInfo* SharedMemory::GetVersionInfo() {
    return Usable(version_) ? version_ : nullptr;
}

void SharedMemory::SetVersionInfo(const _HTVersionInfo& info) {
    if (Usable(version_)) std::memcpy(version_, &info, sizeof(_HTVersionInfo));
}

uint32_t SharedMemory::GetRemoteProcess() {
    return Usable(remote_process_) ? *remote_process_ : 0;
}

uint16_t SharedMemory::IsConnect() {
    if (!Usable(state_)) return 0;
    uint16_t state;
    std::memcpy(&state, state_, sizeof(state));
    return state;
}

void SharedMemory::IsConnect(uint16_t state) {
    if (Usable(state_)) std::memcpy(state_, &state, sizeof(state));
}

uint64_t SharedMemory::GetClientAddress(const HXCOMM_TransProgress* progress) {
    if (progress == nullptr || !Usable(progress_) || base_ == nullptr) return 0;
    int32_t status = progress->status;
    if (status < 0 || status >= kProgressSlots) return 0;
    uint64_t client =
        (static_cast<uint64_t>(base_->client_address_high) << 32) | base_->client_address;
    std::memcpy(&progress_[status], progress, sizeof(HXCOMM_TransProgress));
    if (client == 0) return 0;
    return client + static_cast<uint64_t>(status) * sizeof(HXCOMM_TransProgress);
}

uint32_t* SharedMemory::FileCount() {
    return Usable(file_count_) ? file_count_ : nullptr;
}

HXCOMM_FileInfo* SharedMemory::FileEntries() {
    return Usable(file_entries_) ? file_entries_ : nullptr;
}

HXCOMM_TransProgress* SharedMemory::ProgressSlots() {
    return Usable(progress_) ? progress_ : nullptr;
}
