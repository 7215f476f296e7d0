// One session with one terminal over one transport: packets to messages and back, the
// negotiated limits, the cancel flag, the transfer job and the mapping of transport failures.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "linkengine/session/day_time_info.h"
#include "linkengine/session/debug_log.h"
#include "linkengine/session/fortune.h"
#include "linkengine/session/message.h"
#include "linkengine/session/message_handle.h"
#include "linkengine/session/user_plugin.h"
#include "linkengine/session/wait_deadline.h"
#include "platform/path_map.h"

class MiddleLayer;

class CommTerm {
  public:
    static constexpr long kBufferSize = 16384;
    static constexpr uint32_t kDefaultTimeout = 30;
    static constexpr uint16_t kVersion512 = 0x200;
    static constexpr uint16_t kVersion256 = 0x100;

    CommTerm(MiddleLayer* ml, const char* log_path);
    // An unbound session; SetML binds it before use.
    CommTerm();
    virtual ~CommTerm();
    CommTerm(const CommTerm&) = delete;
    CommTerm& operator=(const CommTerm&) = delete;

    void SetML(MiddleLayer* ml, const char* log_path);
    // Defaults for a new connection.
    void Initialize();

    HXCOMM_RESULT SendMess(CMessage* m, uint32_t timeout);
    HXCOMM_RESULT SendMess(CMessage* m);
    HXCOMM_RESULT WaitMess(MessageHandle* out);
    HXCOMM_RESULT KeepAlive();
    HXCOMM_RESULT CheckRecv();
    void ReleaseTmpMessage();
    // Takes in and drops what the peer sends within about 100 ms (and at most a second, however
    // long it goes on): the late answer or blocks of an exchange this side has ended.
    void DropLateData();
    HXCOMM_RESULT Cancel();
    // Drops a cancel that no send or wait has used up yet, the transport's with it.
    void ClearCancel();
    void Rotate();
    bool IsCanceled() const { return cancel_.load() != 0; }

    uint16_t SetMaxSendSize(uint16_t n);
    uint16_t GetMaxSendSize() const { return max_send_size_; }
    uint16_t SetMaxSendSizeFromML();
    uint16_t GetExpectedBaudRate();
    uint16_t SetProtocolVersion(uint16_t v);
    uint16_t GetProtocolVersion() const { return protocol_version_; }
    void SetHTName(const char* name);
    void GetHTName(char* out) const;  // out holds at least 65 bytes
    const char* HTName() const { return term_name_; }
    // The name this side gives in its connect request or answer (wire text, at most 64
    // characters). Empty for the PC; a terminal names itself. Kept across SetML.
    void SetOwnName(const char* wire_name);
    const char* OwnName() const { return own_name_; }
    void SetRemoteVersionInfo(const _HTVersionInfo& info) { version_info_ = info; }
    const _HTVersionInfo& GetRemoteVersionInfo() const { return version_info_; }
    // The session keeps its own copies (null: no folder of that kind).
    void NotifyDefaultPath(const char* send, const char* recv);
    const char* GetSendDefaultPath() const { return send_path_ ? send_path_->c_str() : nullptr; }
    const char* GetRecvDefaultPath() const { return recv_path_ ? recv_path_->c_str() : nullptr; }
    void SetTime(int on) { time_set_ = on ? 1 : 0; }
    bool TimeSetOn() const { return time_set_ != 0; }
    void SetTimeInfo(DayTimeInfo* t) const;
    int GetFileNameType() const { return 1; }
    void SetTimeout(uint32_t seconds) { timeout_ = seconds; }
    uint32_t GetTimeout() const { return timeout_; }

    // Whether paths named by the peer are confined to the session's folders (true where the PC
    // serves a terminal).
    virtual bool ConfinePaths() const { return false; }
    // The path mapping of this session's folders.
    hxr::PathMap Paths() const;
    // Texts cross between the wire code page and the local one here, and only here.
    std::string ToLocalText(const char* wire) const;
    std::string ToWireText(const char* local) const;

    void DebugOut(const char* text);
    DebugLog& Log() { return log_; }
    MiddleLayer* GetML() const { return ml_; }

    // Transfer jobs: each makes the job and keeps it until GetResult runs it.
    void StartContiguousDataSend(const char* path);
    void StartContiguousDataSend(const char* path, int delete_after, uint64_t size);
    void StartContiguousDataRecv(HXCOMM_FileInfo* out, uint32_t count);
    void StartContiguousDataRecv(const char* path, uint64_t size, uint32_t attributes);
    void StartDriveFormat(const char* data, uint16_t len);
    void StartDriveFormatRecv();
    bool HasJob() const { return job_ != nullptr; }
    HXCOMM_RESULT GetResult();
    uint32_t FileFind(const char* path);

    uint32_t ProcMessage(uint32_t a, uint32_t b, uint32_t c) const {
        return plugin_.ProcMessage(a, b, c);
    }
    uint32_t ProcData(uint32_t id, uint8_t* data, uint32_t len) const {
        return plugin_.ProcData(id, data, len);
    }
    UserPlugin& Plugin() { return plugin_; }

    HXCOMM_RESULT ChangeResultCode(long code);

    // The packet buffer (its first u16 is the type code of the packet in it).
    unsigned char* MessageBuffer() { return msg_buf_.get(); }

  protected:
    void ResetState();
    HXCOMM_RESULT SendMessImpl(CMessage* m);
    HXCOMM_RESULT WaitMessImpl(MessageHandle* out);
    // The next packet of a wait into buf (the bytes carried over from the last one first), its
    // length in n; otherwise what ended the wait.
    HXCOMM_RESULT NextPacket(unsigned char* buf, bool first, const WaitDeadline& until, long& n);
    // Judges what the packet holds past message m: more than m needs is carried over to the next
    // wait unless it is zeros; HXCOMM_OTHER when the packet is shorter than m.
    HXCOMM_RESULT KeepRest(const CMessage& m, const unsigned char* buf, long n);
    void SetJob(std::unique_ptr<Fortune> job);

    std::unique_ptr<unsigned char[]> msg_buf_;
    std::unique_ptr<unsigned char[]> carry_buf_;
    std::optional<std::string> send_path_;
    std::optional<std::string> recv_path_;
    std::unique_ptr<Fortune> job_;
    MiddleLayer* ml_ = nullptr;
    MessageHandle tmp_message_;  // what the peer said while this side was sending
    uint32_t timeout_ = kDefaultTimeout;
    int32_t carry_len_ = 0;
    uint32_t time_set_ = 0;
    // Set by Cancel, used up by the send or wait it ends (docs/engine.md, "Cancelling").
    std::atomic<uint32_t> cancel_{0};
    uint16_t max_send_size_ = kBufferSize;
    char term_name_[65] = {};
    char own_name_[65] = {};
    uint16_t protocol_version_ = kVersion512;
    _HTVersionInfo version_info_{};
    DebugLog log_;
    UserPlugin plugin_;
};
