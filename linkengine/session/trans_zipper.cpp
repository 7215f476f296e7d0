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
    Arm(out, out_capacity, in, in_length);
    Book(deflate(&stream_, flush));
    // Z_BUF_ERROR only says no progress was possible, which is not a failure of the stream.
    if (status_ != Z_OK && status_ != Z_STREAM_END && status_ != Z_BUF_ERROR) return false;
    // A flush that filled the output may have more to give.
    pending_ = stream_.avail_in > 0 || stream_.avail_out == 0;
    return true;
}

bool TransCompressor::Process(unsigned char* out, long out_capacity, const unsigned char* in,
                              long in_length) {
    return Run(Z_SYNC_FLUSH, out, out_capacity, in, in_length);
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
