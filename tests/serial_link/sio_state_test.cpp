// The link state machine over a scripted port: every frame it sends is recorded, every frame it
// gets is placed in a given turn, and the fake clock moves 100 ms per turn.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

#include "linkengine/transport/middle_layer.h"
#include "scripted_port.h"

namespace {

using namespace sio_test;
using sio::kCallerAddress;
using sio::kWaiterAddress;

// The first byte of a frame names its sender: the caller's frames carry kPc and the waiter's carry
// kTerm. A frame with our own address is therefore not for us.
constexpr uint8_t kPc = kCallerAddress;
constexpr uint8_t kTerm = kWaiterAddress;

// Answers each data frame the state machine sends with RR (as a peer that takes everything).
void AckData(ScriptedPort& p, size_t& seen) {
    // The caller keeps seen between turns, so each sent frame is looked at once and no data frame
    // is answered twice.
    for (; seen < p.sent.size(); ++seen) {
        const Bytes& f = p.sent[seen];
        // A data frame has an address, a control byte and two length bytes before its data. The
        // low four bits of the control byte hold its number, so kI0 | 2 is answered with RR 2 from
        // the opposite address.
        if (f.size() >= 4 && (f[1] & 0xF0) == sio::kI0) {
            p.Queue(Num(f[0] == kPc ? kTerm : kPc, sio::kRr, f[1] & 0x0F));
        }
    }
}

// The default limit of one second equals ten turns of the fake clock.
long SendText(ML_SioState& s, const std::string& text, long timeout = 1) {
    return s.Send(text.data(), static_cast<long>(text.size()), timeout);
}

// The UA is queued beforehand, so it is read right after the SNRM went out. The side that called
// gets the turn first, and a second Connect is refused while the link is up.
TEST(SioStateConnect, UaBringsTheLinkUpHoldingTheTurn) {
    ScriptedLink l;
    l.port.Queue(Ctl(kTerm, sio::kUa));
    EXPECT_EQ(l.state.Connect(1), 0);
    EXPECT_EQ(l.port.sent.front(), Ctl(kPc, sio::kSnrm));
    EXPECT_EQ(l.state.state(), SioState::kOwnTurn);
    EXPECT_TRUE(l.state.IsConnect());
    EXPECT_EQ(l.state.Connect(1), ML_INUSE);
}

// Two seconds are 20 turns of 100 ms. Giving up also closes the port, exactly once.
TEST(SioStateConnect, SilentPeerGetsSnrmEveryTenthTurnUntilTheTimeout) {
    ScriptedLink l;
    EXPECT_EQ(l.state.Connect(2), ML_TIMEOUT);
    EXPECT_EQ(l.port.turns, 20);
    EXPECT_EQ(l.port.CountSent(sio::kSnrm), 3);  // at the start, after turns 10 and 20
    EXPECT_EQ(l.state.state(), SioState::kClosed);
    EXPECT_EQ(l.port.closes, 1);
}

// A limit of zero still gives the peer ten turns to answer, instead of failing at once or waiting
// without end.
TEST(SioStateConnect, ZeroTimeoutCountsAsOneSecond) {
    ScriptedLink l;
    EXPECT_EQ(l.state.Connect(0), ML_TIMEOUT);
    EXPECT_EQ(l.port.turns, 10);
}

// Each turn takes its usual 100 ms plus 400 here. The limit of 2 seconds is thus reached after 4
// turns, although the turn count alone would have allowed 20.
TEST(SioStateConnect, WallClockLimitEndsTheLoopBeforeTheTurnCount) {
    ScriptedLink l;
    l.port.on_turn = [](ScriptedPort& p) { p.now += 400; };  // turns of half a second
    EXPECT_EQ(l.state.Connect(2), ML_TIMEOUT);
    EXPECT_EQ(l.port.turns, 4);
}

// The answering side sends one UA and leaves the first turn to the caller, so both ends start with
// the same idea of who may send.
TEST(SioStateSniff, SnrmIsAnsweredAndThePeerHoldsTheTurn) {
    ScriptedLink l;
    l.port.Queue(Ctl(kPc, sio::kSnrm));
    EXPECT_EQ(l.state.Sniff(1), 0);
    EXPECT_EQ(l.port.sent, std::vector<Bytes>{Ctl(kTerm, sio::kUa)});
    EXPECT_EQ(l.state.state(), SioState::kPeerTurn);
}

// A waiter that hears nothing stays silent, since opening the link is up to the caller.
TEST(SioStateSniff, NobodyCallingTimesOutAndClosesThePort) {
    ScriptedLink l;
    EXPECT_EQ(l.state.Sniff(1), ML_TIMEOUT);
    EXPECT_EQ(l.state.state(), SioState::kClosed);
    EXPECT_EQ(l.port.closes, 1);
    EXPECT_TRUE(l.port.sent.empty());
}

// A repeated SNRM while the caller still has the turn can mean that our UA was lost, so it is sent
// again. Once the turn has moved to us the link was clearly in use, and the SNRM is rejected.
TEST(SioStateSniff, RepeatedSnrmWhileOpenIsAnsweredByStateOfTheLink) {
    struct Case {
        const char* name;
        bool give_turn;  // the peer handed us the turn (state 3)
        uint8_t answer;
    };
    const Case cases[] = {
        {"peer holds the turn: UA again", false, sio::kUa},
        {"we hold the turn: FRMR", true, sio::kFrmr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedLink l;
        l.OpenAsWaiter();
        if (c.give_turn) {
            // The open leaves the sequence at 1, so an I1 with number 2 is the next frame in order
            // and passes the turn to us.
            l.port.Queue(Num(kPc, sio::kI1, 2));
            l.state.Rotate();
            ASSERT_EQ(l.state.state(), SioState::kOwnTurn);
        }
        l.port.Queue(Ctl(kPc, sio::kSnrm));
        l.state.Rotate();
        EXPECT_EQ(l.port.Last(), Ctl(kTerm, c.answer));
    }
}

TEST(SioStateFrames, MalformedOrMisaddressedFramesAreIgnored) {
    // The length field still says five bytes after one of them is removed.
    Bytes wrong_length = DataFrame(kPc, 2, Bytes(5, 1));
    wrong_length.pop_back();
    const Bytes cases[] = {
        Ctl(kTerm, sio::kSnrm),            // our own address
        Ctl(0, sio::kSnrm),                // no such address
        Ctl(3, sio::kSnrm),                //
        Bytes{kPc},                        // no control byte
        wrong_length,                      // length field does not match
        Bytes{kPc, sio::kI0 | 2, 0},       // data frame without its length
        DataFrame(kPc, 0, Bytes(3, 7)),    // number 0 is never used
        DataFrame(kPc, 5, Bytes(3, 7)),    // not the next number
        Num(kPc, 0xE0, 2),                 // the ignored controls
        Ctl(kPc, 0x3A),                    //
        Bytes{kPc, sio::kReqChbr, 2, 1},   // baud change without its mark
        Bytes{kPc, sio::kReqChbr, 1, 42},  // unknown baud code
    };
    for (const Bytes& f : cases) {
        SCOPED_TRACE(::testing::PrintToString(f));
        ScriptedLink l;
        l.OpenAsWaiter();
        // The UA of the open is already in the list. An ignored frame must add no answer, move
        // neither the turn nor the sequence number, and leave no data behind.
        const size_t before = l.port.sent.size();
        l.port.Queue(f);
        l.state.Rotate();
        EXPECT_EQ(l.port.sent.size(), before);
        EXPECT_EQ(l.state.state(), SioState::kPeerTurn);
        EXPECT_EQ(l.state.HasRecvData(), 0);
        EXPECT_EQ(l.state.sequence(), 1);
    }
}

TEST(SioStateSequence, DataFramesRunOneToFifteenAndWrapToOne) {
    ScriptedLink l;
    l.OpenAsCaller();
    size_t seen = 0;
    l.port.on_turn = [&](ScriptedPort& p) { AckData(p, seen); };
    for (int i = 0; i < 32; ++i) {
        ASSERT_EQ(SendText(l.state, "x"), 1);
        // The open leaves the number at 1, so the first send uses 2. Send 13 gives 14 % 15 + 1 =
        // 15 and send 14 gives 15 % 15 + 1 = 1. The 32 sends pass the wrap twice, at 14 and at 29.
        EXPECT_EQ(l.state.sequence(), (1 + i) % 15 + 1) << "send " << i;
    }
}

TEST(SioStateSequence, AfterFifteenOnlyOneIsAcceptedNeverZero) {
    ScriptedLink l;
    l.OpenAsWaiter();
    char buf[8];
    // Starts at 2 because the open counts as number 1, and goes up to 15, so that the next valid
    // number is the one after the wrap.
    for (uint8_t n = 2; n <= 15; ++n) {
        l.port.Queue(DataFrame(kPc, n, {n}));
        ASSERT_EQ(l.state.Recv(buf, sizeof buf, 1), 1);
        EXPECT_EQ(buf[0], n);
        EXPECT_EQ(l.port.Last(), Num(kTerm, sio::kRr, n));
    }
    // Both frames wait for the same receive. Number 0 is skipped without ending the call, and the
    // byte that comes back shows that frame 1 was the one delivered.
    l.port.Queue(DataFrame(kPc, 0, {0}));
    l.port.Queue(DataFrame(kPc, 1, {1}));
    ASSERT_EQ(l.state.Recv(buf, sizeof buf, 1), 1);
    EXPECT_EQ(buf[0], 1);
    EXPECT_EQ(l.state.sequence(), 1);
}

// A frame whose number equals the current one has been taken before. It is dropped without an
// answer, and the peer learns the outcome by an enquiry: RER for a number we have gives RR, RER
// for the next one gives REJ, which asks for that frame again.
TEST(SioStateReceive, DuplicateIsNotStoredAndEnquiriesTellWhatArrived) {
    ScriptedLink l;
    l.OpenAsWaiter();
    char buf[8];
    l.port.Queue(DataFrame(kPc, 2, {'a'}));
    ASSERT_EQ(l.state.Recv(buf, sizeof buf, 1), 1);
    const size_t before = l.port.sent.size();
    // The content differs from the first copy, so a wrongly stored repeat would be noticed.
    l.port.Queue(DataFrame(kPc, 2, {'b'}));  // sent again: our RR was lost
    l.state.Rotate();
    EXPECT_EQ(l.state.HasRecvData(), 0);
    EXPECT_EQ(l.port.sent.size(), before);
    l.port.Queue(Num(kPc, sio::kRer, 2));
    l.state.Rotate();
    EXPECT_EQ(l.port.Last(), Num(kTerm, sio::kRr, 2));
    l.port.Queue(Num(kPc, sio::kRer, 3));  // the next frame never came
    l.state.Rotate();
    EXPECT_EQ(l.port.Last(), Num(kTerm, sio::kRej, 3));
}

// Rotate stores the frame outside of any receive. The next Recv takes it from there without
// running a turn or sending I1, so the peer keeps the turn and can go on sending.
TEST(SioStateReceive, WaitingFrameIsReturnedAtOnceWithoutHandingOverTheTurn) {
    ScriptedLink l;
    l.OpenAsWaiter();
    l.port.Queue(DataFrame(kPc, 2, {'h', 'e', 'l', 'l', 'o'}));
    l.state.Rotate();
    ASSERT_EQ(l.state.HasRecvData(), 1);
    const size_t sent = l.port.sent.size();
    const int turns = l.port.turns;
    char buf[3] = {};
    EXPECT_EQ(l.state.Recv(buf, sizeof buf, 1), 3);  // the rest of the frame is dropped
    EXPECT_EQ(std::string(buf, 3), "hel");
    EXPECT_EQ(l.port.sent.size(), sent);
    EXPECT_EQ(l.port.turns, turns);
    EXPECT_EQ(l.state.HasRecvData(), 0);
}

// A receive that starts with our turn first hands it over with I1 2. Nothing comes back in 20
// turns, not even another sequence number, so the link counts as dead and is closed instead of
// just reporting a timeout.
TEST(SioStateReceive, SilentPeerEndsTheLinkWithSeqError) {
    ScriptedLink l;
    l.OpenAsCaller();
    char buf[8];
    EXPECT_EQ(l.state.Recv(buf, sizeof buf, 2), ML_LINKDOWN);
    EXPECT_STREQ(l.state.GetInternalError(), "seq error(2, 2)");
    EXPECT_EQ(l.port.CountSent(sio::kI1 | 2), 2);  // handed over, and again after turn 14
    EXPECT_EQ(l.state.state(), SioState::kClosed);
    EXPECT_EQ(l.port.closes, 1);
}

// After a cancel the peer may already have taken the turn frame. The next receive must repeat I1
// with the same number 2: had it moved on to 3, the peer's data frame 3 would look like a repeat
// and be dropped.
TEST(SioStateReceive, CancelledReceiveRepeatsTheSameTurnFrame) {
    ScriptedLink l;
    l.OpenAsCaller();
    l.port.on_turn = [&](ScriptedPort& p) {
        if (p.turns == 2) l.state.Cancel();
    };
    char buf[8];
    EXPECT_EQ(l.state.Recv(buf, sizeof buf, 1), ML_CANCELED);
    EXPECT_STREQ(l.state.GetInternalError(), "request is canceled");
    EXPECT_EQ(l.state.state(), SioState::kCanceled);
    // The peer got our I1 (2) and sends its data frame 3 meanwhile.
    l.port.on_turn = nullptr;
    // Queued before the second Recv, as if it had arrived between the two calls.
    l.port.Queue(DataFrame(kTerm, 3, {'o', 'k'}));
    ASSERT_EQ(l.state.Recv(buf, sizeof buf, 1), 2);
    EXPECT_EQ(std::string(buf, 2), "ok");
    EXPECT_EQ(l.port.CountSent(sio::kI1 | 2), 2);
    EXPECT_EQ(l.port.CountSent(sio::kI1 | 3), 0);
}

// The peer's turn frame shows that it is alive, so the receive ends with ML_TIMEOUT and the link
// stays open, unlike with a silent peer. The number in that frame is taken over even though it is
// not the next one.
TEST(SioStateReceive, BothSidesWaitingLeavesAUsableLink) {
    ScriptedLink l;
    l.OpenAsCaller();
    l.port.on_turn = [](ScriptedPort& p) {
        if (p.turns == 2) p.Queue(Num(kTerm, sio::kI1, 5));  // the peer wants to receive too
    };
    char buf[8];
    EXPECT_EQ(l.state.Recv(buf, sizeof buf, 1), ML_TIMEOUT);
    EXPECT_EQ(l.state.state(), SioState::kCanceled);
    // The next send waits for the peer's turn frame and goes out.
    size_t seen = l.port.sent.size();
    l.port.on_turn = [&](ScriptedPort& p) {
        // The turn count runs on from the receive, so turn 14 falls within the send. The peer's
        // number 7 is taken over and our data frame goes out as 8.
        if (p.turns == 14) p.Queue(Num(kTerm, sio::kI1, 7));
        AckData(p, seen);
    };
    EXPECT_EQ(SendText(l.state, "abc"), 3);
    EXPECT_EQ(l.state.sequence(), 8);
}

TEST(SioStateReceive, DataLeftOverIsNotHandedToTheNextLink) {
    ScriptedLink l;
    l.OpenAsWaiter();
    l.port.Queue(DataFrame(kPc, 2, {'o', 'l', 'd'}));
    l.state.Rotate();
    ASSERT_EQ(l.state.HasRecvData(), 1);
    // The first DISC is answered and the second closes the link at once, so one Rotate is enough
    // to get from open to closed.
    l.port.Queue(Ctl(kPc, sio::kDisc));
    l.port.Queue(Ctl(kPc, sio::kDisc));
    l.state.Rotate();
    ASSERT_EQ(l.state.state(), SioState::kClosed);
    l.OpenAsWaiter();
    // The same object is opened again, so the frame stored before the close must have been thrown
    // away by now.
    ASSERT_TRUE(l.state.IsConnect());
    EXPECT_EQ(l.state.HasRecvData(), 0);
}

// The wait for the turn and the wait for the answer each get the full second. Here they take nine
// turns apiece, 18 in all, which would exceed a single countdown of ten.
TEST(SioStateSend, WaitsForThePeersTurnThenSendsWithItsOwnCountdown) {
    ScriptedLink l;
    l.OpenAsWaiter();
    const size_t first = l.port.sent.size();
    int waited = 0, after_data = 0;
    l.port.on_turn = [&](ScriptedPort& p) {
        if (++waited == 9) p.Queue(Num(kPc, sio::kI1, 4));
        // The second counter doesn't move until the data frame is out, because && stops at a false
        // left side. The search starts at first, so frames of the open don't count.
        if (p.CountSent(sio::kI0 | 5, first) > 0 && ++after_data == 9) {
            p.Queue(Num(kPc, sio::kRr, 5));
        }
    };
    EXPECT_EQ(SendText(l.state, "data", 1), 4);
    ASSERT_GT(l.port.sent.size(), first);
    // The peer passed the turn with number 4, so our data frame carries 5.
    EXPECT_EQ(l.port.sent[first], DataFrame(kTerm, 5, {'d', 'a', 't', 'a'}));
    EXPECT_EQ(l.state.state(), SioState::kOwnTurn);
}

// With no answer at all, the sender can't tell whether the data arrived. It asks with RER, then
// gives up, sends DISC and closes, rather than leave the two ends with different sequence numbers.
TEST(SioStateSend, SilentPeerEndsWithWatchDogAndACloseOfTheLink) {
    // The regular enquiry of the tenth turn, and with quick recovery one more once the answer
    // is overdue.
    for (const auto& [quick, enquiries] : {std::pair{false, 1}, std::pair{true, 2}}) {
        SCOPED_TRACE(quick ? "quick recovery" : "regular enquiries only");
        ScriptedLink l;
        l.state.SetQuickRecovery(quick);
        l.OpenAsCaller();
        EXPECT_EQ(SendText(l.state, "abc", 1), ML_LINKDOWN);
        EXPECT_STREQ(l.state.GetInternalError(), "watch_dog_timer is timeout");
        EXPECT_EQ(l.port.CountSent(sio::kRer | 2), enquiries);
        EXPECT_GE(l.port.CountSent(sio::kDisc), 1);
        EXPECT_EQ(l.state.state(), SioState::kClosed);
    }
}

// Index of the first frame sent with that control at or after `from`; -1 when none.
int FirstSent(const ScriptedPort& p, uint8_t control, size_t from = 0) {
    for (size_t i = from; i < p.sent.size(); ++i) {
        // Frames without a control byte are skipped. The control must contain the number, as in
        // kRej | 3, because the whole byte is compared.
        if (p.sent[i].size() >= 2 && p.sent[i][1] == control) return static_cast<int>(i);
    }
    return -1;
}

// With quick recovery a damaged frame is itself the reason to send REJ. Without it nothing happens
// until the peer enquires, which costs about seven more turns here.
TEST(SioStateQuickRecovery, DamagedFrameWhileWaitingForDataIsRejectedInTheNextTurn) {
    for (const bool quick : {true, false}) {
        SCOPED_TRACE(quick ? "quick recovery" : "regular enquiries only");
        ScriptedLink l;
        l.state.SetQuickRecovery(quick);
        l.OpenAsCaller();
        int rej_turn = -1;
        const Bytes frame = DataFrame(kTerm, 3, Bytes{'o', 'k'});
        l.port.on_turn = [&](ScriptedPort& p) {
            if (p.turns == 3) p.state->OnDamagedFrame();  // the peer's data frame 2, damaged
            // The hook sees a frame one turn after it was sent, so a REJ from turn 3 is noted as
            // 4. The check for a negative value makes the peer repeat its data just once.
            if (rej_turn < 0 && FirstSent(p, sio::kRej | 3) >= 0) {
                rej_turn = p.turns;
                p.Queue(frame);  // sent again at once
            }
            if (!quick && p.turns == 10) p.Queue(Num(kTerm, sio::kRer, 3));  // its enquiry
        };
        char buf[8];
        // The turn goes to the peer with I1 2; its data frame 3 is the one expected.
        ASSERT_EQ(l.state.Recv(buf, sizeof buf, 5), 2);
        EXPECT_EQ(std::string(buf, 2), "ok");
        if (quick) {
            EXPECT_EQ(rej_turn, 4) << "REJ went out in the turn that saw the damage";
        } else {
            EXPECT_EQ(rej_turn, 11) << "REJ only as the answer to the enquiry";
        }
        EXPECT_EQ(l.port.CountSent(sio::kRej | 3), 1);
    }
}

// The enquiry comes as soon as the answer is overdue, or right away when a damaged frame arrives.
// The peer then says by REJ that the data was lost, and the second copy is acknowledged.
TEST(SioStateQuickRecovery, OverdueOrDamagedAnswerIsEnquiredBeforeTheTenthTurn) {
    struct Case {
        const char* name;
        int damaged_turn;  // 0: none
        int first_rer;     // the turn in which the first RER went out (turns counted from 1)
    };
    // Three bytes take about 1 ms on a 115200 bit/s line: overdue after 1 + 2 turns.
    const Case cases[] = {{"silent peer", 0, 3}, {"damaged answer", 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedLink l;
        l.OpenAsCaller();
        const int start = l.port.turns;
        int rer_turn = -1;
        l.port.on_turn = [&](ScriptedPort& p) {
            // The count starts at 1, so a damaged_turn of 0 never matches and the peer stays
            // silent.
            if (p.turns - start == c.damaged_turn) p.state->OnDamagedFrame();
            if (rer_turn < 0 && FirstSent(p, sio::kRer | 2) >= 0) {
                rer_turn = p.turns - start;
                p.Queue(Num(kTerm, sio::kRej, 2));  // the data frame was lost
            }
            // Answer the copy sent again.
            if (rer_turn >= 0 && l.port.CountSent(sio::kI0 | 2) == 2) {
                p.Queue(Num(kTerm, sio::kRr, 2));
            }
        };
        EXPECT_EQ(SendText(l.state, "abc", 5), 3);
        // The silent peer is enquired in turn 3 and noted in turn 4, the damaged answer in turn 2
        // and noted in turn 3.
        EXPECT_EQ(rer_turn, c.first_rer + 1) << "seen by the turn after it was sent";
        EXPECT_EQ(l.port.CountSent(sio::kI0 | 2), 2);
        EXPECT_EQ(l.state.state(), SioState::kOwnTurn);
    }
}

// An answer that fits our number keeps the link alive even if the send fails. An answer with
// another number counts as silence and brings the link down after the full second.
TEST(SioStateSend, AnswersOfThePeerDecideTheResult) {
    struct Case {
        const char* name;
        Bytes answer;
        long result;
        int data_frames;  // copies of data frame 2 sent
        SioState state;
    };
    const Case cases[] = {
        {"RR", Num(kTerm, sio::kRr, 2), 3, 1, SioState::kOwnTurn},
        {"RNR refuses and hands over", Num(kTerm, sio::kRnr, 2), ML_REFUSED, 1,
         SioState::kPeerTurn},
        {"REJ resends, then time runs out", Num(kTerm, sio::kRej, 2), ML_TIMEOUT, 2,
         SioState::kPeerTurn},
        {"I1 of our number resends", Num(kTerm, sio::kI1, 2), ML_TIMEOUT, 2, SioState::kPeerTurn},
        {"RR of another number is no answer", Num(kTerm, sio::kRr, 3), ML_LINKDOWN, 1,
         SioState::kClosed},
        {"an agreement nobody asked for is no answer", Bytes{kTerm, sio::kResChbr, 1, 1},
         ML_LINKDOWN, 1, SioState::kClosed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedLink l;
        l.OpenAsCaller();
        l.port.on_turn = [&](ScriptedPort& p) {
            // The answer comes once. After a REJ the second copy therefore gets no reply, and the
            // send runs into its timeout.
            if (p.turns == 2) p.Queue(c.answer);
        };
        EXPECT_EQ(SendText(l.state, "abc", 1), c.result);
        EXPECT_EQ(l.port.CountSent(sio::kI0 | 2), c.data_frames);
        EXPECT_EQ(l.state.state(), c.state);
        if (c.state == SioState::kPeerTurn) {
            // A send that was refused or timed out gives the turn away. The failed data frame used
            // number 2, so the turn frame gets 3.
            EXPECT_EQ(l.port.Last(), Num(kPc, sio::kI1, 3));
        }
        // An agreement we didn't ask for must not change the speed, or the two ends would no
        // longer understand each other.
        EXPECT_TRUE(l.port.baud_set.empty());
    }
}

TEST(SioStateSend, BadArgumentsAndClosedLinkAreRefused) {
    ScriptedLink l;
    char buf[4] = {};
    EXPECT_EQ(l.state.Send(buf, 4, 1), ML_NOTCONNECT);
    EXPECT_EQ(l.state.Recv(buf, 4, 1), ML_NOTCONNECT);
    EXPECT_EQ(l.state.Disconnect(1), ML_NOTCONNECT);
    l.OpenAsCaller();
    // One byte more than a frame can hold.
    const long too_long = static_cast<long>(ML_SioState::kMaxFrameData) + 1;
    EXPECT_EQ(l.state.Send(buf, 0, 1), ML_FAILURE);
    EXPECT_EQ(l.state.Send(buf, -1, 1), ML_FAILURE);
    EXPECT_EQ(l.state.Send(nullptr, 4, 1), ML_FAILURE);
    EXPECT_EQ(l.state.Send(buf, too_long, 1), ML_FAILURE);
    EXPECT_EQ(l.state.Recv(nullptr, 4, 1), ML_FAILURE);
    EXPECT_EQ(l.state.Recv(buf, 0, 1), ML_FAILURE);
    // The refusals come before anything is sent, so a bad argument leaves the peer and the
    // sequence number untouched.
    EXPECT_TRUE(l.port.sent.size() == 1);  // only the SNRM
}

// The hook runs inside the outer Send, so these calls meet a link that is busy. They are refused
// at once, and the outer call still gets its RR and succeeds.
TEST(SioStateSend, CallsDuringAnotherCallAreBusy) {
    ScriptedLink l;
    l.OpenAsCaller();
    long inner_send = 0, inner_recv = 0;
    l.port.on_turn = [&](ScriptedPort& p) {
        if (p.turns != 2) return;
        char b[2] = {};
        inner_send = l.state.Send(b, 2, 1);
        inner_recv = l.state.Recv(b, 2, 1);
        p.Queue(Num(kTerm, sio::kRr, 2));
    };
    EXPECT_EQ(SendText(l.state, "abc"), 3);
    EXPECT_EQ(inner_send, ML_FAILURE);
    EXPECT_EQ(inner_recv, ML_FAILURE);
}

// Each operation with the link in the state it needs.
struct Operation {
    const char* name;
    void (*prepare)(ScriptedLink&);
    long (*run)(ScriptedLink&);
};

void NoPrep(ScriptedLink&) {}
void Caller(ScriptedLink& l) {
    l.OpenAsCaller();
}
void Waiter(ScriptedLink& l) {
    l.OpenAsWaiter();
}
long DoConnect(ScriptedLink& l) {
    return l.state.Connect(3);
}
long DoSniff(ScriptedLink& l) {
    return l.state.Sniff(3);
}
long DoRecv(ScriptedLink& l) {
    char b[4];
    return l.state.Recv(b, sizeof b, 3);
}
long DoSend(ScriptedLink& l) {
    return SendText(l.state, "abc", 3);
}

// Send is listed twice because it waits in two places: for the peer's turn when we are the waiter,
// and for the answer when we already hold the turn.
const Operation kOperations[] = {
    {"Connect", NoPrep, DoConnect},
    {"Sniff", NoPrep, DoSniff},
    {"Recv", Caller, DoRecv},
    {"Send holding the turn", Caller, DoSend},
    {"Send waiting for the turn", Waiter, DoSend},
};

TEST(SioStateLoops, RemovedUnitEndsEveryLoopWithinOneTurn) {
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        ScriptedLink l;
        op.prepare(l);
        // Taken after prepare, so turns used by the open are left out of the count.
        const int start = l.port.turns;
        l.port.on_turn = [&](ScriptedPort& p) {
            // The unit vanishes during turn 3, and the call must notice before it starts a fourth.
            if (p.turns - start == 3) p.present = false;
        };
        EXPECT_EQ(op.run(l), ML_LINKDOWN);
        EXPECT_STREQ(l.state.GetInternalError(), "vcom down");
        EXPECT_EQ(l.port.turns - start, 3);
        EXPECT_EQ(l.state.state(), SioState::kClosed);
        EXPECT_GE(l.port.closes, 1);
    }
}

// The outcome depends on what was cancelled. An attempt to open has no link to keep and ends
// closed, while a cancelled send or receive leaves the link in kCanceled, from which it can be
// used again.
TEST(SioStateLoops, CancelEndsEveryLoopWithinOneTurn) {
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        ScriptedLink l;
        op.prepare(l);
        const int start = l.port.turns;
        l.port.on_turn = [&](ScriptedPort& p) {
            if (p.turns - start == 2) l.state.Cancel();
        };
        EXPECT_EQ(op.run(l), ML_CANCELED);
        EXPECT_STREQ(l.state.GetInternalError(), "request is canceled");
        EXPECT_EQ(l.port.turns - start, 2);
        // rfind with position 0 looks at the start of the string alone, so this tests for a
        // prefix.
        const bool link_op = std::string(op.name).rfind("Connect", 0) == 0 ||
                             std::string(op.name).rfind("Sniff", 0) == 0;
        EXPECT_EQ(l.state.state(), link_op ? SioState::kClosed : SioState::kCanceled);
    }
}

// Eight seconds are 80 turns, so the first SNRM is followed by a repeat after each tenth turn,
// nine in all. Speed codes 1 and 5 never reset the port, while codes 6, 7 and 9 do.
TEST(SioStateLoops, RetransmissionsResetOnlyAFastPort) {
    struct Case {
        int baud;
        int resets;
    };
    for (const Case c : {Case{5, 0}, Case{1, 0}, Case{6, 3}, Case{7, 3}, Case{9, 3}}) {
        SCOPED_TRACE(c.baud);
        ScriptedLink l;
        l.port.baud = c.baud;
        // 8 SNRM repeats: the 3rd, 5th and 7th reset the port.
        EXPECT_EQ(l.state.Connect(8), ML_TIMEOUT);
        EXPECT_EQ(l.port.CountSent(sio::kSnrm), 9);
        EXPECT_EQ(l.port.resets, c.resets);
    }
}

// The caller repeats its DISC until a UA arrives. The hook answers the second one, so the port
// closes after exactly two.
TEST(SioStateDisconnect, CallerSendsDiscUntilUa) {
    ScriptedLink l;
    l.OpenAsCaller();
    l.port.on_turn = [](ScriptedPort& p) {
        if (p.CountSent(sio::kDisc) == 2) p.Queue(Ctl(kTerm, sio::kUa));  // first UA lost
    };
    EXPECT_EQ(l.state.Disconnect(3), 0);
    EXPECT_EQ(l.port.CountSent(sio::kDisc), 2);
    EXPECT_EQ(l.state.state(), SioState::kClosed);
    EXPECT_EQ(l.port.closes, 1);
    EXPECT_FALSE(l.state.IsConnect());
}

// The waiter's DISC is a request, and the caller answers it with its own DISC. When the repeat is
// already there, no further one needs to be waited for, so the call ends after one turn of its 50.
TEST(SioStateDisconnect, WaiterStopsAsSoonAsTheCallersDiscClosedTheLink) {
    ScriptedLink l;
    l.OpenAsWaiter();
    const int start = l.port.turns;
    l.port.on_turn = [&](ScriptedPort& p) {
        if (p.turns - start == 1) {
            p.Queue(Ctl(kPc, sio::kDisc));
            p.Queue(Ctl(kPc, sio::kDisc));  // repeated: both arrive in one turn
        }
    };
    EXPECT_EQ(l.state.Disconnect(5), 0);
    EXPECT_EQ(l.port.turns - start, 1);
    EXPECT_EQ(l.port.CountSent(sio::kDisc), 1);  // the RD
    EXPECT_EQ(l.port.CountSent(sio::kUa), 3);    // the open's and two answers
    EXPECT_EQ(l.state.state(), SioState::kClosed);
}

// After the first DISC in turn 15 the waiter has answered but stays on the line. If it closed
// there and its UA got lost, the caller's repeat would find nobody. The second DISC in turn 18
// ends the wait.
TEST(SioStateDisconnect, WaiterLingersAfterAnsweringDiscForARepeatedOne) {
    ScriptedLink l;
    l.OpenAsWaiter();
    const int start = l.port.turns;
    l.port.on_turn = [&](ScriptedPort& p) {
        if (p.turns - start == 15) p.Queue(Ctl(kPc, sio::kDisc));
        if (p.turns - start == 18) p.Queue(Ctl(kPc, sio::kDisc));  // our UA was lost
    };
    EXPECT_EQ(l.state.Disconnect(5), 0);
    EXPECT_EQ(l.port.turns - start, 18);
    EXPECT_EQ(l.port.CountSent(sio::kDisc), 2);  // RD, and again after turn 14
    EXPECT_EQ(l.state.state(), SioState::kClosed);
}

// A waiter just answers the caller's DISC or RST and is done. A caller that receives the waiter's
// request still has to close the link itself, which the different error text shows.
TEST(SioStateDisconnect, PeerClosingEndsAWaitingReceive) {
    struct Case {
        const char* name;
        bool waiter;
        Bytes frame;
        const char* error;
    };
    const Case cases[] = {
        {"the caller's DISC", true, Ctl(kPc, sio::kDisc), "status is 4"},
        {"the caller's RST", true, Ctl(kPc, sio::kRst), "status is 4"},
        {"the waiter's RD", false, Ctl(kTerm, sio::kDisc), "RD request recv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedLink l;
        if (c.waiter) {
            l.OpenAsWaiter();
        } else {
            l.OpenAsCaller();
        }
        const int start = l.port.turns;
        l.port.on_turn = [&](ScriptedPort& p) {
            if (p.turns - start == 1) p.Queue(c.frame);
            // Plays the terminal that confirms the caller's DISC. In the waiter cases the last
            // frame carries kTerm, so this stays quiet.
            if (p.Last() == Ctl(kPc, sio::kDisc)) p.Queue(Ctl(kTerm, sio::kUa));
        };
        char b[4];
        EXPECT_EQ(l.state.Recv(b, sizeof b, 3), ML_LINKDOWN);
        EXPECT_STREQ(l.state.GetInternalError(), c.error);
        EXPECT_EQ(l.state.state(), SioState::kClosed);
        EXPECT_GE(l.port.closes, 1);
    }
}

TEST(SioStateBaud, TerminalsRequestIsAgreedAndSwitchesThePort) {
    ScriptedLink l;
    l.OpenAsCaller();
    EXPECT_EQ(l.state.GetMaxSendSize(), 32752);
    // The third byte is the mark of a speed change and the fourth the speed code. The agreement
    // repeats both, so the terminal can see which speed was accepted.
    l.port.Queue(Bytes{kTerm, sio::kReqChbr, 1, 1});
    l.state.Rotate();
    EXPECT_EQ(l.port.Last(), (Bytes{kPc, sio::kResChbr, 1, 1}));
    EXPECT_EQ(l.port.baud_set, std::vector<int>{1});
    EXPECT_EQ(l.state.GetMaxSendSize(), 256);
    // The expected rate keeps its value although the port now runs at code 1.
    EXPECT_EQ(l.state.GetExpectedBaudRate(), 5);
}

// A request needs the turn and a known speed code. The port is switched after the peer's
// agreement, since a change on one side alone would cut the connection.
TEST(SioStateBaud, RequesterSwitchesOnceThePeerAgreed) {
    ScriptedLink l;
    l.OpenAsWaiter();
    EXPECT_EQ(l.state.RequestBaudChange(3, 1), ML_FAILURE);  // the peer holds the turn
    l.port.Queue(Num(kPc, sio::kI1, 2));
    l.state.Rotate();
    ASSERT_EQ(l.state.state(), SioState::kOwnTurn);
    EXPECT_EQ(l.state.RequestBaudChange(42, 1), ML_FAILURE);
    l.port.on_turn = [](ScriptedPort& p) {
        // Agrees to code 3 and to nothing else.
        if (p.Last() == Bytes{kTerm, sio::kReqChbr, 1, 3}) p.Queue(Bytes{kPc, sio::kResChbr, 1, 3});
    };
    EXPECT_EQ(l.state.RequestBaudChange(3, 1), 0);
    EXPECT_EQ(l.port.baud_set, std::vector<int>{3});
    EXPECT_EQ(l.state.state(), SioState::kOwnTurn);
    l.port.on_turn = nullptr;
    // Without an answer the request times out and the port stays at code 3, so both ends still
    // share a speed.
    EXPECT_EQ(l.state.RequestBaudChange(4, 1), ML_TIMEOUT);
    EXPECT_EQ(l.port.baud_set, std::vector<int>{3});
}

}  // namespace
