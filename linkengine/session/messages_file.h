// File requests: space check, put, get, listing, rename and remove.
//
// Texts and code pages: a path field that travels on the wire always holds wire text (the
// terminal's code page), on both sides; whoever builds a request for sending converts the
// caller's local path with CommTerm::ToWireText first. Fields that never leave this side (the
// local paths of ReqPutFile, ReqGetFile, MacPutFile and MacGetFile) hold local text. The server
// converts a wire path with CommTerm::ToLocalText before it maps it onto a local file, and
// nowhere else.
#pragma once

#include <cstdint>

#include "linkengine/session/message.h"
#include "linkengine/session/message_codes.h"
#include "linkengine/session/message_fields.h"
#include "linkengine/session/mstring.h"

// Code 64: seq, u8 drive code, u64 size needed, text destination, u8 overwrite allowed,
// u8 folder creation allowed.
class ReqEmptyConfirm : public PlainMessage<ReqEmptyConfirm, CRequest> {
  public:
    ReqEmptyConfirm() : PlainMessage(kTypeReqEmptyConfirm) {}

    uint8_t GetDrive() const { return drive_; }
    void SetDrive(uint8_t d) { drive_ = d; }
    uint64_t GetSizeNeeded() const { return size_needed_; }
    void SetSizeNeeded(uint64_t s) { size_needed_ = s; }
    const char* GetPath() const { return path_.Text(); }
    void SetPath(const char* p) { path_.Set(p); }
    bool GetOverwrite() const { return overwrite_ != 0; }
    void SetOverwrite(bool on) { overwrite_ = on ? 1 : 0; }
    bool GetCreateFolder() const { return create_folder_ != 0; }
    void SetCreateFolder(bool on) { create_folder_ = on ? 1 : 0; }

    // Checks folder, overwrite and free space below the receive folder and answers ResCommon.
    HXCOMM_RESULT Execute(CommServer& server) override;

  private:
    friend PlainMessage;
    static constexpr auto Fields() {
        return std::tuple(&ReqEmptyConfirm::seq_, &ReqEmptyConfirm::drive_,
                          &ReqEmptyConfirm::size_needed_, &ReqEmptyConfirm::path_,
                          &ReqEmptyConfirm::overwrite_, &ReqEmptyConfirm::create_folder_);
    }

    uint8_t drive_ = 0;
    uint64_t size_needed_ = 0;
    MString path_;
    uint8_t overwrite_ = 0;
    uint8_t create_folder_ = 0;
};

// Code 66: seq, u64 file size, text destination, u32 file attributes. The local source path
// and the fill flag stay on this side (not in the byte form).
class ReqPutFile : public PlainMessage<ReqPutFile, CRequest> {
  public:
    ReqPutFile() : PlainMessage(kTypeReqPutFile) {}

    uint64_t GetFileSize() const { return file_size_; }
    void SetFileSize(uint64_t s) { file_size_ = s; }
    const char* GetPath() const { return path_.Text(); }
    void SetPath(const char* p) { path_.Set(p); }
    uint32_t GetAttributes() const { return attributes_; }
    void SetAttributes(uint32_t a) { attributes_ = a; }
    const char* GetLocalPath() const { return local_path_; }
    void SetLocalPath(const char* p);
    int GetFill() const { return fill_; }
    void SetFill(int f) { fill_ = f; }

    // Client: sends without waiting; a file starts the file-send job (HXCOMM_WOULDBLOCK), a
    // directory entry ends at once.
    HXCOMM_RESULT Request(CommClient& client, uint32_t timeout) override;
    // Server: makes the folders of a directory entry, or starts the file-receive job. No answer.
    HXCOMM_RESULT Execute(CommServer& server) override;

  private:
    friend PlainMessage;
    static constexpr auto Fields() {
        return std::tuple(&ReqPutFile::seq_, &ReqPutFile::file_size_, &ReqPutFile::path_,
                          &ReqPutFile::attributes_);
    }

    uint64_t file_size_ = 0;
    MString path_;
    uint32_t attributes_ = 0;
    char local_path_[MString::kCapacity] = {};
    int fill_ = 0;
};

// Code 68 (client side only, heap): text local path, text remote path, u8 overwrite allowed,
// u8 folder creation allowed.
class MacPutFile : public PlainMessage<MacPutFile, CRequest> {
  public:
    MacPutFile() : PlainMessage(kTypeMacPutFile) {}

    // The space check (ReqEmptyConfirm), then the put itself (ReqPutFile).
    HXCOMM_RESULT Request(CommClient& client, uint32_t timeout) override;

    const char* GetLocalPath() const { return local_.Text(); }
    void SetLocalPath(const char* p) { local_.Set(p); }
    const char* GetRemotePath() const { return remote_.Text(); }
    void SetRemotePath(const char* p) { remote_.Set(p); }
    bool GetOverwrite() const { return overwrite_ != 0; }
    void SetOverwrite(bool on) { overwrite_ = on ? 1 : 0; }
    bool GetCreateFolder() const { return create_folder_ != 0; }
    void SetCreateFolder(bool on) { create_folder_ = on ? 1 : 0; }

  private:
    friend PlainMessage;
    static constexpr auto Fields() {
        return std::tuple(&MacPutFile::local_, &MacPutFile::remote_, &MacPutFile::overwrite_,
                          &MacPutFile::create_folder_);
    }

    MString local_;
    MString remote_;
    uint8_t overwrite_ = 0;
    uint8_t create_folder_ = 0;
};

// Code 80: seq, u64 free space at the receiving side, text remote path. The local path the
// file goes to stays on this side.
class ReqGetFile : public PlainMessage<ReqGetFile, CRequest> {
  public:
    ReqGetFile() : PlainMessage(kTypeReqGetFile) {}

    // Bound to a session, first puts in the free space of the session's receive folder: a
    // folder without a drive fails with HXCOMM_INCOMPLETE, an unknown free space with
    // HXCOMM_NOTFOUND (as negative results).
    long Serialize(unsigned char* buf, long capacity) override;
    // Expects ResGetFile: a failure is returned, success starts the file-receive job.
    HXCOMM_RESULT OnResponse(CMessage* answer) override;
    // Looks the file up, checks the requester's space and answers; success starts the send.
    HXCOMM_RESULT Execute(CommServer& server) override;

    uint64_t GetFreeSpace() const { return free_space_; }
    void SetFreeSpace(uint64_t s) { free_space_ = s; }
    const char* GetPath() const { return path_.Text(); }
    void SetPath(const char* p) { path_.Set(p); }
    const char* GetLocalPath() const { return local_path_; }
    void SetLocalPath(const char* p);

  private:
    friend PlainMessage;
    static constexpr auto Fields() {
        return std::tuple(&ReqGetFile::seq_, &ReqGetFile::free_space_, &ReqGetFile::path_);
    }

    uint64_t free_space_ = 0;
    MString path_;
    char local_path_[MString::kCapacity] = {};
};

// Code 81: seq (always 0), u64 file size, i32 result, u32 file attributes.
class ResGetFile : public PlainMessage<ResGetFile, CMessage> {
  public:
    ResGetFile() : PlainMessage(kTypeResGetFile) {}

    void Dump(DebugLog& log) const override;  // "len=" and the low half of the size

    uint64_t GetFileSize() const { return file_size_; }
    void SetFileSize(uint64_t s) { file_size_ = s; }
    HXCOMM_RESULT GetResult() const { return result_; }
    void SetResult(HXCOMM_RESULT r) { result_ = r; }
    uint32_t GetAttributes() const { return attributes_; }
    void SetAttributes(uint32_t a) { attributes_ = a; }

  private:
    friend PlainMessage;
    static constexpr auto Fields() {
        return std::tuple(&ResGetFile::seq_, &ResGetFile::file_size_, &ResGetFile::result_,
                          &ResGetFile::attributes_);
    }

    uint64_t file_size_ = 0;
    HXCOMM_RESULT result_ = HXCOMM_OK;
    uint32_t attributes_ = 0;
};

// Code 82 (client side only, heap): text remote path, text local path.
class MacGetFile : public PlainMessage<MacGetFile, CRequest> {
  public:
    MacGetFile() : PlainMessage(kTypeMacGetFile) {}

    // Runs a ReqGetFile of the two paths.
    HXCOMM_RESULT Request(CommClient& client, uint32_t timeout) override;

    const char* GetRemotePath() const { return remote_.Text(); }
    void SetRemotePath(const char* p) { remote_.Set(p); }
    const char* GetLocalPath() const { return local_.Text(); }
    void SetLocalPath(const char* p) { local_.Set(p); }

  private:
    friend PlainMessage;
    static constexpr auto Fields() { return std::tuple(&MacGetFile::remote_, &MacGetFile::local_); }

    MString remote_;
    MString local_;
};

// Code 128: seq, text path (file, folder or pattern).
class ReqFindFile : public PlainMessage<ReqFindFile, CRequest> {
  public:
    ReqFindFile() : PlainMessage(kTypeReqFindFile) {}

    // Expects ResFindFile: keeps count and free space where the client's caller reads them and
    // starts the listing-receive job into the client's entry area.
    HXCOMM_RESULT OnResponse(CMessage* answer) override;
    // Counts the listing, answers ResFindFile and starts the listing-send job.
    HXCOMM_RESULT Execute(CommServer& server) override;

    const char* GetPath() const { return path_.Text(); }
    void SetPath(const char* p) { path_.Set(p); }

  private:
    friend PlainMessage;
    static constexpr auto Fields() { return std::tuple(&ReqFindFile::seq_, &ReqFindFile::path_); }

    MString path_;
};

// Code 129: seq (always 0), u32 number of entries, u64 free space of the drive.
class ResFindFile : public PlainMessage<ResFindFile, CMessage> {
  public:
    ResFindFile() : PlainMessage(kTypeResFindFile) {}

    void Dump(DebugLog& log) const override;  // "num=<n>,emptySize=<KB>KB"

    uint32_t GetCount() const { return count_; }
    void SetCount(uint32_t n) { count_ = n; }
    uint64_t GetFreeSpace() const { return free_space_; }
    void SetFreeSpace(uint64_t s) { free_space_ = s; }

  private:
    friend PlainMessage;
    static constexpr auto Fields() {
        return std::tuple(&ResFindFile::seq_, &ResFindFile::count_, &ResFindFile::free_space_);
    }

    uint32_t count_ = 0;
    uint64_t free_space_ = 0;
};

// Code 144: seq, text existing path, text new path.
class ReqRenameFile : public PlainMessage<ReqRenameFile, CRequest> {
  public:
    ReqRenameFile() : PlainMessage(kTypeReqRenameFile) {}

    const char* GetOldPath() const { return old_path_.Text(); }
    void SetOldPath(const char* p) { old_path_.Set(p); }
    const char* GetNewPath() const { return new_path_.Text(); }
    void SetNewPath(const char* p) { new_path_.Set(p); }

    // Moves the file or folder below the receive folder; failures log "rename err (%d)".
    HXCOMM_RESULT Execute(CommServer& server) override;

  private:
    friend PlainMessage;
    static constexpr auto Fields() {
        return std::tuple(&ReqRenameFile::seq_, &ReqRenameFile::old_path_,
                          &ReqRenameFile::new_path_);
    }

    MString old_path_;
    MString new_path_;
};

// Code 146: seq, text path.
class ReqRemoveFile : public PlainMessage<ReqRemoveFile, CRequest> {
  public:
    ReqRemoveFile() : PlainMessage(kTypeReqRemoveFile) {}

    void Dump(DebugLog& log) const override;  // the path in double quotes
    // Deletes the file or empty folder; failures log "remove err (%d)".
    HXCOMM_RESULT Execute(CommServer& server) override;

    const char* GetPath() const { return path_.Text(); }
    void SetPath(const char* p) { path_.Set(p); }

  private:
    friend PlainMessage;
    static constexpr auto Fields() {
        return std::tuple(&ReqRemoveFile::seq_, &ReqRemoveFile::path_);
    }

    MString path_;
};

// Whether the peer goes on with a data phase after this answer (a get's answer that grants the
// file, or a listing's answer, even an empty one): the phase is then this side's to end.
bool OpensDataPhase(const CMessage& answer);
