// Owners of the zlib streams of a deflate transfer: one compressor and one uncompressor per
// process, since one transfer runs at a time. A stream still open is ended before a new one
// starts and when the owner goes away.
#pragma once

#include <zlib.h>

#include <array>
#include <cstdint>

class TransZipper {
  public:
    TransZipper() = default;
    virtual ~TransZipper() = default;
    TransZipper(const TransZipper&) = delete;
    TransZipper& operator=(const TransZipper&) = delete;

    // Slot order: BeginStream, EndStream, Process, Drain.
    // Starts a stream (ending one still open first); false when zlib refuses.
    virtual bool BeginStream() = 0;
    // Ends the stream if one is open.
    virtual void EndStream() = 0;
    // Runs zlib with a sync flush over `in` (null: go on with the input still held) into out.
    // False on a zlib error; Produced() and InputLeft() tell what happened.
    virtual bool Process(unsigned char* out, long out_capacity, const unsigned char* in,
                         long in_length) = 0;
    // Flushes what is still pending into out.
    virtual bool Drain(unsigned char* out, long out_capacity) = 0;

    bool IsOpen() const { return open_; }
    // Output bytes of the last call.
    long Produced() const { return produced_; }
    // Input bytes given but not yet taken by zlib.
    long InputLeft() const { return open_ ? static_cast<long>(stream_.avail_in) : 0; }
    // Input bytes taken since BeginStream.
    uint64_t Consumed() const { return consumed_; }
    int Status() const { return status_; }

  protected:
    // Points the stream at the buffers (in == null keeps the held input).
    void Arm(unsigned char* out, long out_capacity, const unsigned char* in, long in_length);
    // Books the result of one zlib call made after Arm.
    void Book(int status);

    z_stream stream_{};
    bool open_ = false;
    long out_capacity_ = 0;
    long in_length_ = 0;
    int status_ = Z_OK;
    long produced_ = 0;
    uint64_t consumed_ = 0;

  private:
    long avail_in_before_ = 0;
};

class TransCompressor final : public TransZipper {
  public:
    // Largest piece read from the source per call; the negotiated size never exceeds it.
    static constexpr long kInputSize = 16384;

    static TransCompressor& Shared();

    ~TransCompressor() override { EndStream(); }
    bool BeginStream() override;
    void EndStream() override;
    bool Process(unsigned char* out, long out_capacity, const unsigned char* in,
                 long in_length) override;
    bool Drain(unsigned char* out, long out_capacity) override;
    // Ends the stream with zlib's finish; once it has ended the stream is closed. Call again
    // with more output space until the stream is closed.
    bool Finish(unsigned char* out, long out_capacity);

    // True while input or flushed output is still held back from the last call.
    bool Pending() const { return open_ && pending_; }
    bool Finishing() const { return open_ && finishing_; }
    // Where the source is read into; it must stay untouched while input is held.
    unsigned char* Input() { return input_.data(); }

    // Pieces that the default level cannot shrink go into stored blocks, which cost next to no
    // time; one piece in kProbeEvery is compressed again at the default level to notice data
    // that compresses once more (at most kProbeEvery pieces of it go stored first). Pieces that
    // save less than kMinSavingPercent count as not shrinking. The stream stays one zlib stream;
    // only the blocks inside it differ.
    static constexpr int kProbeEvery = 64;
    static constexpr uint64_t kMinSavingPercent = 3;
    static constexpr long kSwitchRoom = 64;
    // The level the next piece is compressed at.
    int Level() const { return open_ ? wanted_level_ : Z_DEFAULT_COMPRESSION; }

  private:
    bool Run(int flush, unsigned char* out, long out_capacity, const unsigned char* in,
             long in_length);
    // After a piece has been flushed whole: the level for the next one.
    void Weigh();
    // Switches to the wanted level before new input is given; the bytes it wrote to out.
    long SwitchLevel(unsigned char* out, long out_capacity);

    bool pending_ = false;
    bool finishing_ = false;
    int level_ = Z_DEFAULT_COMPRESSION;
    int wanted_level_ = Z_DEFAULT_COMPRESSION;
    uint64_t piece_in_ = 0;   // input of the piece being flushed
    uint64_t piece_out_ = 0;  // its output so far
    int stored_pieces_ = 0;   // pieces in stored blocks since the last one at the full level
    std::array<unsigned char, kInputSize> input_{};
};

class TransUncompressor final : public TransZipper {
  public:
    // Output buffer of one inflate call.
    static constexpr long kOutputSize = 16384;

    static TransUncompressor& Shared();

    ~TransUncompressor() override { EndStream(); }
    bool BeginStream() override;
    void EndStream() override;
    bool Process(unsigned char* out, long out_capacity, const unsigned char* in,
                 long in_length) override;
    bool Drain(unsigned char*, long) override { return true; }

    // True once the last call met the end of the zlib stream.
    bool StreamEnded() const { return status_ == Z_STREAM_END; }
    unsigned char* Output() { return output_.data(); }

  private:
    std::array<unsigned char, kOutputSize> output_{};
};
