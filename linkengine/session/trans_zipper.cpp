#include "linkengine/session/trans_zipper.h"

void TransZipper::Arm(unsigned char* out, long out_capacity, const unsigned char* in,
                      long in_length) {
    if (in != nullptr) {
        // zlib's input pointer is not const in older headers; it never writes through it.
        stream_.next_in = const_cast<Bytef*>(in);
        stream_.avail_in = static_cast<uInt>(in_length);
        in_length_ = in_length;
    }
    stream_.next_out = out;
    stream_.avail_out = static_cast<uInt>(out_capacity);
    out_capacity_ = out_capacity;
    avail_in_before_ = static_cast<long>(stream_.avail_in);
}

void TransZipper::Book(int status) {
    status_ = status;
    produced_ = out_capacity_ - static_cast<long>(stream_.avail_out);
    consumed_ += static_cast<uint64_t>(avail_in_before_ - static_cast<long>(stream_.avail_in));
}

TransCompressor& TransCompressor::Shared() {
    thread_local TransCompressor compressor;
    return compressor;
}

bool TransCompressor::BeginStream() {
    EndStream();
    stream_ = z_stream{};
    status_ = deflateInit(&stream_, Z_DEFAULT_COMPRESSION);
    open_ = status_ == Z_OK;
    pending_ = false;
    finishing_ = false;
    produced_ = 0;
    consumed_ = 0;
    level_ = Z_DEFAULT_COMPRESSION;
    wanted_level_ = Z_DEFAULT_COMPRESSION;
    piece_in_ = 0;
    piece_out_ = 0;
    stored_pieces_ = 0;
    return open_;
}

void TransCompressor::EndStream() {
    if (!open_) return;
    deflateEnd(&stream_);
    open_ = false;
    pending_ = false;
    finishing_ = false;
}

bool TransCompressor::Run(int flush, unsigned char* out, long out_capacity, const unsigned char* in,
                          long in_length) {
    produced_ = 0;
    if (!open_ || out_capacity <= 0) return false;
    const uint64_t consumed_before = consumed_;
    Arm(out, out_capacity, in, in_length);
    Book(deflate(&stream_, flush));
    // Z_BUF_ERROR only says no progress was possible, which is not a failure of the stream.
    if (status_ != Z_OK && status_ != Z_STREAM_END && status_ != Z_BUF_ERROR) return false;
    // A flush that filled the output may have more to give.
    pending_ = stream_.avail_in > 0 || stream_.avail_out == 0;
    if (flush == Z_SYNC_FLUSH) {
        piece_in_ += consumed_ - consumed_before;
        piece_out_ += static_cast<uint64_t>(produced_);
        if (!pending_) Weigh();
    }
    return true;
}

void TransCompressor::Weigh() {
    if (piece_in_ > 0) {
        if (level_ != Z_NO_COMPRESSION) {
            // The sync flush's few bytes are part of the piece's cost, as on the wire.
            const bool shrinks = piece_out_ * 100 < piece_in_ * (100 - kMinSavingPercent);
            if (!shrinks) {
                wanted_level_ = Z_NO_COMPRESSION;
                stored_pieces_ = 0;
            }
        } else if (++stored_pieces_ >= kProbeEvery - 1) {
            wanted_level_ = Z_DEFAULT_COMPRESSION;
        }
    }
    piece_in_ = 0;
    piece_out_ = 0;
}

long TransCompressor::SwitchLevel(unsigned char* out, long out_capacity) {
    if (wanted_level_ == level_) return 0;
    // Nothing is held (the last piece was flushed whole), so zlib has no input to finish with
    // the old level; what it writes to close the block goes in front of the new piece.
    stream_.next_in = nullptr;
    stream_.avail_in = 0;
    stream_.next_out = out;
    stream_.avail_out = static_cast<uInt>(out_capacity);
    const int r = deflateParams(&stream_, wanted_level_, Z_DEFAULT_STRATEGY);
    const long wrote = out_capacity - static_cast<long>(stream_.avail_out);
    // Without room for that the switch waits for the next piece.
    if (r == Z_OK) level_ = wanted_level_;
    return wrote;
}

bool TransCompressor::Process(unsigned char* out, long out_capacity, const unsigned char* in,
                              long in_length) {
    if (!open_ || out_capacity <= 0) return Run(Z_SYNC_FLUSH, out, out_capacity, in, in_length);
    // A switch needs room for the few bytes that close the old level's block.
    const long wrote = in != nullptr && !pending_ && out_capacity >= kSwitchRoom
                           ? SwitchLevel(out, out_capacity)
                           : 0;
    if (wrote >= out_capacity) {
        // No room left for the piece: it is held and goes out with the next drain.
        stream_.next_in = const_cast<Bytef*>(in);
        stream_.avail_in = static_cast<uInt>(in_length);
        in_length_ = in_length;
        pending_ = true;
        produced_ = wrote;
        return true;
    }
    const bool ok = Run(Z_SYNC_FLUSH, out + wrote, out_capacity - wrote, in, in_length);
    produced_ += wrote;
    return ok;
}

bool TransCompressor::Drain(unsigned char* out, long out_capacity) {
    return Run(Z_SYNC_FLUSH, out, out_capacity, nullptr, 0);
}

bool TransCompressor::Finish(unsigned char* out, long out_capacity) {
    finishing_ = true;
    if (!Run(Z_FINISH, out, out_capacity, nullptr, 0)) return false;
    if (status_ == Z_STREAM_END) EndStream();
    return true;
}

TransUncompressor& TransUncompressor::Shared() {
    thread_local TransUncompressor uncompressor;
    return uncompressor;
}

bool TransUncompressor::BeginStream() {
    EndStream();
    stream_ = z_stream{};
    status_ = inflateInit(&stream_);
    open_ = status_ == Z_OK;
    produced_ = 0;
    consumed_ = 0;
    return open_;
}

void TransUncompressor::EndStream() {
    if (!open_) return;
    inflateEnd(&stream_);
    open_ = false;
}

bool TransUncompressor::Process(unsigned char* out, long out_capacity, const unsigned char* in,
                                long in_length) {
    produced_ = 0;
    if (!open_ || out_capacity <= 0) return false;
    Arm(out, out_capacity, in, in_length);
    Book(inflate(&stream_, Z_SYNC_FLUSH));
    return status_ == Z_OK || status_ == Z_STREAM_END || status_ == Z_BUF_ERROR;
}
