#include "linkengine/session/messages_file.h"

#include <cinttypes>
#include <cstdio>

#include "linkengine/session/comm_term.h"
#include "linkengine/session/debug_log.h"
#include "linkengine/session/drive_code.h"
#include "linkengine/session/file_ops.h"
#include "linkengine/session/message_io.h"
#include "linkengine/session/text_util.h"

using hxr::ByteReader;
using hxr::ByteWriter;

// --- ReqEmptyConfirm ---

long ReqEmptyConfirm::Serialize(unsigned char* buf, long capacity) {
    const long size = GetSize();
    if (!hxr::Fits(buf, capacity, size)) return 0;
    ByteWriter w(buf);
    w.U16(type_);
    w.U16(seq_);
    w.U8(drive_);
    w.U64(size_needed_);
    path_.Write(w);
    w.U8(overwrite_);
    w.U8(create_folder_);
    return size;
}

const unsigned char* ReqEmptyConfirm::Deserialize(const unsigned char* pos,
                                                  const unsigned char* end) {
    ByteReader r = hxr::ReaderOf(pos, end);
    seq_ = r.U16();
    drive_ = r.U8();
    size_needed_ = r.U64();
    path_.Read(r);
    overwrite_ = r.U8();
    create_folder_ = r.U8();
    return r.Cursor();
}

// --- ReqPutFile ---

long ReqPutFile::Serialize(unsigned char* buf, long capacity) {
    const long size = GetSize();
    if (!hxr::Fits(buf, capacity, size)) return 0;
    ByteWriter w(buf);
    w.U16(type_);
    w.U16(seq_);
    w.U64(file_size_);
    path_.Write(w);
    w.U32(attributes_);
    return size;
}

const unsigned char* ReqPutFile::Deserialize(const unsigned char* pos, const unsigned char* end) {
    ByteReader r = hxr::ReaderOf(pos, end);
    seq_ = r.U16();
    file_size_ = r.U64();
    path_.Read(r);
    attributes_ = r.U32();
    return r.Cursor();
}

void ReqPutFile::SetLocalPath(const char* p) {
    hxr::CopyText(local_path_, p);
}

// --- MacPutFile ---

long MacPutFile::Serialize(unsigned char* buf, long capacity) {
    const long size = GetSize();
    if (!hxr::Fits(buf, capacity, size)) return 0;
    ByteWriter w(buf);
    w.U16(type_);
    local_.Write(w);
    remote_.Write(w);
    w.U8(overwrite_);
    w.U8(create_folder_);
    return size;
}

const unsigned char* MacPutFile::Deserialize(const unsigned char* pos, const unsigned char* end) {
    ByteReader r = hxr::ReaderOf(pos, end);
    local_.Read(r);
    remote_.Read(r);
    overwrite_ = r.U8();
    create_folder_ = r.U8();
    return r.Cursor();
}

// --- ReqGetFile ---

long ReqGetFile::Serialize(unsigned char* buf, long capacity) {
    const long size = GetSize();
    if (!hxr::Fits(buf, capacity, size)) return 0;
    if (term_) {
        // The file comes to the session's receive folder: tell the sender the room there.
        const hxr::PathMap map = term_->Paths();
        if (hxr::LocalFolderDriveCode(map.Folder(hxr::PathRoot::kReceive)) < 0)
            return HXCOMM_INCOMPLETE;
        const uint64_t free = hxr::FreeSpace(map);
        if (free == hxr::kFreeSpaceUnknown) return HXCOMM_NOTFOUND;
        free_space_ = free;
    }
    ByteWriter w(buf);
    w.U16(type_);
    w.U16(seq_);
    w.U64(free_space_);
    path_.Write(w);
    return size;
}

const unsigned char* ReqGetFile::Deserialize(const unsigned char* pos, const unsigned char* end) {
    ByteReader r = hxr::ReaderOf(pos, end);
    seq_ = r.U16();
    free_space_ = r.U64();
    path_.Read(r);
    return r.Cursor();
}

void ReqGetFile::SetLocalPath(const char* p) {
    hxr::CopyText(local_path_, p);
}

// --- ResGetFile ---

long ResGetFile::Serialize(unsigned char* buf, long capacity) {
    if (!hxr::Fits(buf, capacity, GetSize())) return 0;
    ByteWriter w(buf);
    w.U16(type_);
    w.U16(seq_);
    w.U64(file_size_);
    w.I32(result_);
    w.U32(attributes_);
    return GetSize();
}

const unsigned char* ResGetFile::Deserialize(const unsigned char* pos, const unsigned char* end) {
    ByteReader r = hxr::ReaderOf(pos, end);
    seq_ = r.U16();
    file_size_ = r.U64();
    result_ = r.I32();
    attributes_ = r.U32();
    return r.Cursor();
}

void ResGetFile::Dump(DebugLog& log) const {
    DumpHeader(log);
    char text[32];
    std::snprintf(text, sizeof text, "len=%" PRIu32, static_cast<uint32_t>(file_size_));
    log.Output(text);
}

// --- MacGetFile ---

long MacGetFile::Serialize(unsigned char* buf, long capacity) {
    const long size = GetSize();
    if (!hxr::Fits(buf, capacity, size)) return 0;
    ByteWriter w(buf);
    w.U16(type_);
    remote_.Write(w);
    local_.Write(w);
    return size;
}

const unsigned char* MacGetFile::Deserialize(const unsigned char* pos, const unsigned char* end) {
    ByteReader r = hxr::ReaderOf(pos, end);
    remote_.Read(r);
    local_.Read(r);
    return r.Cursor();
}

// --- ReqFindFile ---

long ReqFindFile::Serialize(unsigned char* buf, long capacity) {
    const long size = GetSize();
    if (!hxr::Fits(buf, capacity, size)) return 0;
    ByteWriter w(buf);
    w.U16(type_);
    w.U16(seq_);
    path_.Write(w);
    return size;
}

const unsigned char* ReqFindFile::Deserialize(const unsigned char* pos, const unsigned char* end) {
    ByteReader r = hxr::ReaderOf(pos, end);
    seq_ = r.U16();
    path_.Read(r);
    return r.Cursor();
}

// --- ResFindFile ---

long ResFindFile::Serialize(unsigned char* buf, long capacity) {
    if (!hxr::Fits(buf, capacity, GetSize())) return 0;
    ByteWriter w(buf);
    w.U16(type_);
    w.U16(seq_);
    w.U32(count_);
    w.U64(free_space_);
    return GetSize();
}

const unsigned char* ResFindFile::Deserialize(const unsigned char* pos, const unsigned char* end) {
    ByteReader r = hxr::ReaderOf(pos, end);
    seq_ = r.U16();
    count_ = r.U32();
    free_space_ = r.U64();
    return r.Cursor();
}

void ResFindFile::Dump(DebugLog& log) const {
    DumpHeader(log);
    char text[64];
    std::snprintf(text, sizeof text, "num=%" PRIu32 ",emptySize=%" PRIu64 "KB", count_,
                  free_space_ / 1024);
    log.Output(text);
}

// --- ReqRenameFile ---

long ReqRenameFile::Serialize(unsigned char* buf, long capacity) {
    const long size = GetSize();
    if (!hxr::Fits(buf, capacity, size)) return 0;
    ByteWriter w(buf);
    w.U16(type_);
    w.U16(seq_);
    old_path_.Write(w);
    new_path_.Write(w);
    return size;
}

const unsigned char* ReqRenameFile::Deserialize(const unsigned char* pos,
                                                const unsigned char* end) {
    ByteReader r = hxr::ReaderOf(pos, end);
    seq_ = r.U16();
    old_path_.Read(r);
    new_path_.Read(r);
    return r.Cursor();
}

// --- ReqRemoveFile ---

long ReqRemoveFile::Serialize(unsigned char* buf, long capacity) {
    const long size = GetSize();
    if (!hxr::Fits(buf, capacity, size)) return 0;
    ByteWriter w(buf);
    w.U16(type_);
    w.U16(seq_);
    path_.Write(w);
    return size;
}

const unsigned char* ReqRemoveFile::Deserialize(const unsigned char* pos,
                                                const unsigned char* end) {
    ByteReader r = hxr::ReaderOf(pos, end);
    seq_ = r.U16();
    path_.Read(r);
    return r.Cursor();
}

void ReqRemoveFile::Dump(DebugLog& log) const {
    DumpHeader(log);
    log.Output("\"");
    log.Output(path_.Text());
    log.Output("\"");
}
