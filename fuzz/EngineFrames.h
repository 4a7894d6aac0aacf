// Traffic from the test transmitter, chosen by the fuzzer: calls and signalling of either phase, in any order
// and with any identities, and then damaged in a few bits, as a weak signal damages them.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include "transmitter/Phase1.h"
#include "transmitter/Phase2.h"

namespace fuzz {

// Turns fuzzer input into symbol streams. A Phase 1 stream is up to eight frames in a row under
// one NAC; Phase 2 traffic is built one time slot at a time, and the caller joins two slots into
// superframes. Damage comes last, on the finished symbols, so errors fall on frames that were
// coded correctly first. All functions draw from the same provider, so the order of the draws
// decides which input bytes mean what, and changing it changes what a saved input reproduces. Once
// the input runs out, each ranged draw gives its lowest value and the loops still end.
inline constexpr size_t kMaxPhase1Frames = 8;
// Bounds both slots together: SlotTraffic takes half, so each slot gets one or two turns. It
// counts turns, not superframes, since one turn may append a whole run of them.
inline constexpr size_t kMaxSuperframes = 4;
inline constexpr size_t kMaxFlips = 48;

inline tx::Call ConsumeCall(FuzzedDataProvider& input) {
    tx::Call call;
    call.talkgroup = input.ConsumeIntegralInRange<uint32_t>(0, 0xFFFF);
    call.source = input.ConsumeIntegralInRange<uint32_t>(0, 0xFFFFFF);
    // Zero is forced half of the time, because a plain 24-bit draw would hit it about once in 16.7
    // million. The unencrypted algorithm below gets the same help.
    call.destination = input.ConsumeBool() ? 0 : input.ConsumeIntegralInRange<uint32_t>(0, 0xFFFFFF);
    call.algorithm = input.ConsumeBool() ? tx::kUnencrypted : input.ConsumeIntegral<uint8_t>();
    call.manufacturer = input.ConsumeIntegral<uint8_t>();
    call.keyId = input.ConsumeIntegral<uint16_t>();
    call.messageIndicator = input.ConsumeIntegral<uint64_t>();
    return call;
}

inline tx::NetIds ConsumeIds(FuzzedDataProvider& input) {
    // Braces evaluate from left to right, so the three draws have a fixed order: 20 bits, then 12,
    // then 12.
    return {input.ConsumeIntegralInRange<uint32_t>(0, 0xFFFFF),
            input.ConsumeIntegralInRange<uint32_t>(0, 0xFFF),
            input.ConsumeIntegralInRange<uint32_t>(0, 0xFFF)};
}

inline std::vector<tx::ImbeFrame> ConsumeImbeVoice(FuzzedDataProvider& input) {
    // May be short of a full LDU, or empty.
    std::vector<tx::ImbeFrame> voice(input.ConsumeIntegralInRange<size_t>(0, tx::kImbeFramesPerLdu));
    for (tx::ImbeFrame& frame : voice) {
        // One byte holds one bit, 0 or 1, for the 88 information bits of a frame before coding.
        tx::Bits bits(88);
        for (uint8_t& bit : bits) {
            bit = input.ConsumeBool();
        }
        frame = tx::EncodeImbeFrame(bits);
    }
    return voice;
}

inline tx::Symbols Phase1Frame(FuzzedDataProvider& input, uint32_t nac, const tx::NetIds& ids) {
    // Drawn before the choice of frame, even for the plain terminator, which ignores it. Each
    // frame gets its own call, so neighbouring frames can contradict each other.
    const tx::Call call = ConsumeCall(input);
    switch (input.ConsumeIntegralInRange(0, 7)) {
    case 0:
        return tx::Header(nac, call);
    case 1: {
        // An LDU1 can carry either the call's own link control or the network's identities, so the
        // engine also meets voice without call details.
        const tx::Bits control = input.ConsumeBool() ? tx::VoiceLinkControl(call)
                                                     : tx::NetworkStatusLinkControl(ids.wacn, ids.systemId);
        return tx::Ldu1(nac, control, ConsumeImbeVoice(input));
    }
    case 2:
        return tx::Ldu2(nac, call, ConsumeImbeVoice(input));
    case 3:
        return tx::Terminator(nac);
    case 4:
        return tx::TerminatorWithLinkControl(nac, tx::VoiceLinkControl(call));
    case 5: {
        // One to three blocks, each chosen independently, so grants and network status can mix in
        // one frame.
        std::vector<tx::Bits> blocks(input.ConsumeIntegralInRange(1, 3));
        for (tx::Bits& block : blocks) {
            block = input.ConsumeBool() ? tx::GroupGrantBlock(call)
                                        : tx::NetworkStatusBlock(ids.wacn, ids.systemId);
        }
        return tx::Trunking(nac, blocks);
    }
    case 6:
        return tx::Packet(nac, call.destination,
                          input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange(0, 64)));
    default:
        return tx::VoiceCall(nac, call, ConsumeImbeVoice(input));
    }
}

inline tx::Symbols Phase1Traffic(FuzzedDataProvider& input, const tx::NetIds& ids) {
    // Drawn once, so the whole stream shares one NAC while its calls vary.
    const uint32_t nac = input.ConsumeIntegralInRange<uint32_t>(0, 0xFFF);
    tx::Symbols symbols;
    for (size_t n = input.ConsumeIntegralInRange<size_t>(1, kMaxPhase1Frames); n > 0; --n) {
        tx::Append(symbols, Phase1Frame(input, nac, ids));
    }
    return symbols;
}

inline tx::Bits MacMessages(FuzzedDataProvider& input, const tx::Call& call, const tx::NetIds& ids) {
    // Drawn even when the message chosen below has no use for it.
    const auto form = input.ConsumeBool() ? tx::MessageForm::Abbreviated : tx::MessageForm::Extended;
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return tx::VoiceChannelUserMessage(call, form);
    case 1:
        return tx::NetworkStatusMessage(ids, form);
    case 2:
        return tx::ManufacturerMessage(call.manufacturer);
    default:
        // No message at all, which leaves the enclosing PDU without content.
        return {};
    }
}

// The push-to-talk PDUs take their content from the call; the other three wrap one message from
// MacMessages, or none.
inline tx::Bits MacPdu(FuzzedDataProvider& input, const tx::Call& call, const tx::NetIds& ids) {
    switch (input.ConsumeIntegralInRange(0, 4)) {
    case 0:
        return tx::MacPtt(call);
    case 1:
        return tx::MacEndPtt(call, ids.colorCode);
    case 2:
        return tx::MacIdle(MacMessages(input, call, ids));
    case 3:
        return tx::MacActive(MacMessages(input, call, ids));
    default:
        return tx::MacHangtime(MacMessages(input, call, ids));
    }
}

inline tx::SlotTraffic SlotTraffic(FuzzedDataProvider& input, const tx::NetIds& ids) {
    tx::SlotTraffic traffic;
    for (size_t n = input.ConsumeIntegralInRange<size_t>(1, kMaxSuperframes / 2); n > 0; --n) {
        // A new call on each turn, so a slot can change talkgroup or encryption with no proper end
        // in between.
        const tx::Call call = ConsumeCall(input);
        switch (input.ConsumeIntegralInRange(0, 4)) {
        case 0:
            tx::Append(traffic, tx::IdleTraffic());
            break;
        case 1:
            tx::Append(traffic, tx::NetworkStatusTraffic(ids));
            break;
        case 2:
            tx::Append(traffic, tx::CallTraffic(call, ids.colorCode,
                                                tx::RandomVoice(input.ConsumeIntegralInRange<size_t>(0, 18),
                                                                input.ConsumeIntegral<uint32_t>())));
            break;
        case 3:
            // A single superframe with its full 18 voice frames and none of the traffic that
            // CallTraffic would put around it.
            traffic.push_back(
                tx::VoiceSuperframe(call, tx::RandomVoice(18, input.ConsumeIntegral<uint32_t>())));
            break;
        default:
            // Scrambling is drawn apart from the kind of PDU, so any PDU can arrive in either
            // form.
            traffic.push_back(tx::SignallingSuperframe(
                MacPdu(input, call, ids), input.ConsumeBool() ? tx::Scrambling::On : tx::Scrambling::Off));
            break;
        }
    }
    return traffic;
}

// Up to kMaxFlips bits, anywhere.
inline void Damage(FuzzedDataProvider& input, tx::Symbols& symbols) {
    // With no symbols, the upper bound below would wrap round to the largest size_t.
    if (symbols.empty()) {
        return;
    }
    for (size_t n = input.ConsumeIntegralInRange<size_t>(0, kMaxFlips); n > 0; --n) {
        // Each symbol carries two bits, so 100 symbols give positions 0 to 199. A position can
        // come up twice.
        tx::FlipBit(symbols, input.ConsumeIntegralInRange<size_t>(0, 2 * symbols.size() - 1));
    }
}

}  // namespace fuzz
