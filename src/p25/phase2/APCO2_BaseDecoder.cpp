#include "p25/phase2/APCO2_BaseDecoder.h"

#include <algorithm>
#include <bitset>

#include "p25/fec/Bits.h"
#include "p25/phase2/Phase2Codes.h"
#include "p25/phase2/Scrambler.h"

namespace {

constexpr int kVoiceBurstsPerSlot = 5;
constexpr size_t kVoiceFrameBytes = 9;

// The eye pattern shows the start of each slot's SACCH.
constexpr int kDiagSymbolsPerSlot = 80;
constexpr std::array<int, kTimeslots> kDiagFirstSymbol = {10 * kBurstSymbols + 1, 11 * kBurstSymbols + 1};

// The first bit goes into the most significant bit of the first byte.
void pack72(std::span<const uint8_t> bits, std::span<uint8_t> bytes) {
    for (size_t i = 0; i < kVoiceFrameBytes; ++i) {
        bytes[i] = static_cast<uint8_t>(BitsToNumber(bits.subspan(8 * i, 8)));
    }
}

void AppendPhase2Fields(std::string& body, int slot, const Phase2SlotFields& fields) {
    AppendField(body, "Time slot", slot + 1);
    AppendCallFields(body, fields);
}

// The PDU with its CRC, at the start of `storage`. Empty when the burst is beyond repair.
std::span<const uint8_t> CorrectMacPdu(const BurstBits& burst, const MacLayout& layout, BurstBits& storage) {
    BurstBits codeWord{};
    const auto pdu = std::span(storage).first(layout.pduBits);
    return Phase2RsDecode(ReadField(burst, layout.codeWord, codeWord), pdu) ? pdu : pdu.first(0);
}

}  // namespace

APCO2_BaseDecoder::APCO2_BaseDecoder(DecoderOwner& owner, const InputFilter& input, const BurstLayout& layout,
                                     int symbolsToSyncEnd, int replaySymbols)
    : SgBaseDecoder(owner, input, symbolsToSyncEnd, replaySymbols),
      layout_(layout),
      frame_(SamplesPerSymbol()) {}

void APCO2_BaseDecoder::ResetCall() {
    for (SlotCall& slot : slots_) {
        slot.fields.ForgetParties();
        slot.fields.algorithmId.reset();
    }
}

void APCO2_BaseDecoder::GetDiagnostics(DiagBuffer& buffer) const {
    const int count = kDiagSymbolsPerSlot * SamplesPerSymbol();
    buffer.samplesPerSymbol = SamplesPerSymbol();
    buffer.valueCount = kTimeslots * count;
    buffer.twoSlots = 1;
    float* out = buffer.values;
    for (const ptrdiff_t firstSymbol : kDiagFirstSymbol) {
        out = std::copy_n(frame_.Samples().begin() + firstSymbol * SamplesPerSymbol(), count, out);
    }
}

void APCO2_BaseDecoder::SetScramblingSeed(const NetIds& ids) {
    netIds_ = ids;
}

void APCO2_BaseDecoder::SetColorCode(int32_t colorCode) {
    if (netIds_) {
        netIds_->colorCode = colorCode;
    }
}

bool APCO2_BaseDecoder::SelectTimeslot(int slot) {
    selectedSlot_ = slot;
    return true;
}

void APCO2_BaseDecoder::ResetFrame() {
    frame_.Clear();
    followedSlot_ = -1;
    for (SlotCall& slot : slots_) {
        slot.fields.ForgetParties();
    }
    CollectSymbols(0);
}

void APCO2_BaseDecoder::ClassifyBursts(bool aligned) {
    std::array<bool, kSuperframeBursts> hasSync{};
    std::array<bool, kTimeslots> knewSlot{};
    for (int slot = 0; slot < kTimeslots; ++slot) {
        knewSlot[slot] = KnowsSlot(slot);
        replacedRadio_[slot] = false;
    }
    lastRadioRead_.reset();
    for (int burst = 0; burst < kSuperframeBursts; ++burst) {
        const int slot = kSlotOfBurst[burst];
        const BurstReading reading = Read(burst);
        hasSync[burst] = reading.hasSync;
        // A slot's first sync, or the first of its next radio, may come after some of its traffic, which was
        // read with what the slot knew before: the other slot's levels and timing, or its last radio's.
        if (reading.hasSync && (!knewSlot[slot] || reading.movedSlot)) {
            if (knewSlot[slot]) {
                replacedRadio_[slot] = true;
                nextRadioDelays_[slot] = reading.delaySamples;
            }
            ReadSlotAgain(burst, knewSlot[slot], hasSync);
            knewSlot[slot] = true;
        }
    }
    ReadBesideNextRadio(hasSync);
    for (int burst = 0; burst < kSuperframeBursts; ++burst) {
        if (noSignal_[burst]) {
            types_[burst] = BurstType::None;
            continue;
        }
        // A burst that is known to hold a MAC PDU cannot be noise, so its DUID may be corrected.
        const bool isMac = hasSync[burst] || (aligned && burst >= kFirstSacchBurst);
        const uint8_t codeWord = DuidOf(bits_[burst]);
        types_[burst] = isMac ? DecodeMacDuid(codeWord) : DecodeDuid(codeWord);
    }
}

// The bursts of the slot of `burst` before it, read again with what its sync showed. A burst that brought a
// sync of its own was read with it, and stays as it was. Where the slot knew its last radio, what that
// radio's timing and levels read is kept beside: the voice before a MAC_PTT is still that radio's.
void APCO2_BaseDecoder::ReadSlotAgain(int burst, bool knewLastRadio,
                                      std::array<bool, kSuperframeBursts>& hasSync, int reachCentre) {
    const int slot = kSlotOfBurst[burst];
    for (int earlier = 0; earlier < burst; ++earlier) {
        if (kSlotOfBurst[earlier] != slot || hasSync[earlier]) {
            continue;
        }
        if (knewLastRadio) {
            lastRadioBits_[earlier] = bits_[earlier];
            lastRadioTypes_[earlier] =
                noSignal_[earlier] ? BurstType::None : DecodeDuid(DuidOf(bits_[earlier]));
        }
        hasSync[earlier] = Read(earlier, reachCentre).hasSync;
        lastRadioRead_[earlier] = knewLastRadio && !hasSync[earlier];
    }
}

// Where a radio replaced its slot's at once, the radio of the other slot may have been lost beside the last
// one, beyond the reach of the count that it kept, and lie within the reach of the next. The count moves to
// the next radio with the next superframe only, so a slot that brought no sync is read again around where
// that radio lies, and kept as it was read where it brings none there either.
void APCO2_BaseDecoder::ReadBesideNextRadio(std::array<bool, kSuperframeBursts>& hasSync) {
    const auto broughtSync = [&](int slot) {
        for (int burst = 0; burst < kSuperframeBursts; ++burst) {
            if (kSlotOfBurst[burst] == slot && hasSync[burst]) {
                return true;
            }
        }
        return false;
    };
    for (int replaced = 0; replaced < kTimeslots; ++replaced) {
        const int other = 1 - replaced;
        if (!replacedRadio_[replaced] || broughtSync(other)) {
            continue;
        }
        const SuperframeBits readAtTheCount = bits_;
        const std::array<int, kSuperframeBursts> delaysAtTheCount = delays_;
        bool heard = false;
        for (int burst = 0; burst < kSuperframeBursts; ++burst) {
            if (kSlotOfBurst[burst] != other) {
                continue;
            }
            const BurstReading reading = Read(burst, nextRadioDelays_[replaced]);
            hasSync[burst] = reading.hasSync;
            if (reading.hasSync && (!heard || reading.movedSlot)) {
                ReadSlotAgain(burst, false, hasSync, nextRadioDelays_[replaced]);
                heard = true;
            }
        }
        if (!heard) {
            bits_ = readAtTheCount;
            delays_ = delaysAtTheCount;
        }
    }
}

uint8_t APCO2_BaseDecoder::DuidOf(const BurstBits& bits) const {
    std::array<uint8_t, 8> duid{};
    return static_cast<uint8_t>(BitsToNumber(ReadField(bits, layout_.duid, duid)));
}

// A call that ended without its MAC_END_PTT may share its last superframe with the next radio's MAC_PTT. The
// voice before it is the last radio's, and is kept as that radio's timing and levels read it. Its bits were
// kept scrambled.
void APCO2_BaseDecoder::KeepLastRadiosTail(uint64_t seed) {
    std::bitset<kSuperframeBursts> tail;
    for (int burst = 0; burst < kSuperframeBursts; ++burst) {
        tail[burst] = lastRadioRead_[burst] && burst < slots_[kSlotOfBurst[burst]].callStart;
    }
    if (tail.none()) {
        return;
    }
    Descramble(lastRadioBits_, seed);
    for (int burst = 0; burst < kSuperframeBursts; ++burst) {
        if (tail[burst]) {
            bits_[burst] = lastRadioBits_[burst];
            types_[burst] = lastRadioTypes_[burst];
        }
    }
}

BurstReading APCO2_BaseDecoder::Read(int burst, int reachCentre) {
    const BurstWindow window(frame_.Samples(),
                             burst * kBurstSymbols * SamplesPerSymbol() + CarriedSamples(burst),
                             SamplesPerSymbol(), reachCentre);
    const BurstReading reading = ReadBurst(kSlotOfBurst[burst], window, bits_[burst]);
    delays_[burst] = reading.delaySamples;
    noSignal_[burst] = reading.noSignal;
    return reading;
}

bool APCO2_BaseDecoder::DescramblesInPlace() const {
    if (!netIds_) {
        return false;
    }
    SuperframeBits descrambled = bits_;
    Descramble(descrambled, ScramblingSeed(*netIds_));
    for (int burst = 0; burst < kSuperframeBursts; ++burst) {
        const BurstType type = types_[burst];
        if (type != BurstType::ScrambledSacch && type != BurstType::ScrambledFacch) {
            continue;
        }
        BurstBits storage{};
        if (!CorrectMacPdu(descrambled[burst], IsSacch(type) ? layout_.sacch : layout_.facch, storage)
                 .empty()) {
            return true;
        }
    }
    return false;
}

bool APCO2_BaseDecoder::ProcessSuperframe() {
    for (SlotCall& slot : slots_) {
        slot.hasMac = false;
        slot.lastMacBurst = -1;
        slot.beganUnencrypted = slot.fields.IsUnencrypted();
        slot.callStart = 0;
        slot.beganCall = false;
    }
    // These come first, because they may bring the identifiers that the rest needs.
    DecodeMacBursts(BurstType::Sacch, BurstType::Facch);
    if (netIds_) {
        const uint64_t seed = ScramblingSeed(*netIds_);
        Descramble(bits_, seed);
        DecodeMacBursts(BurstType::ScrambledSacch, BurstType::ScrambledFacch);
        KeepLastRadiosTail(seed);
        for (int slot = 0; slot < kTimeslots; ++slot) {
            if (slots_[slot].hasMac) {
                DecodeCall(slot);
            } else if (CountVoiceBursts(slot) == kVoiceBurstsPerSlot) {
                ReportUnreadableVoice(slot);
            }
        }
    }
    FollowOneRadio();
    return std::ranges::any_of(slots_, &SlotCall::hasMac);
}

// The count follows a slot, not a radio: it keeps the slot that it followed while that slot's MAC PDUs
// decode, so that where two radios lie beyond each other's reach, one of them is heard whole. Where another
// radio replaces the followed slot's while the other slot's call is heard, the new radio may lie beyond that
// call's reach, and the count goes to the call already heard. A slot whose MAC PDUs no longer decode leaves
// the count to the slot whose MAC burst came last.
void APCO2_BaseDecoder::FollowOneRadio() {
    const auto latest = [&] { return slots_[0].lastMacBurst > slots_[1].lastMacBurst ? 0 : 1; };
    if (followedSlot_ < 0 || slots_[followedSlot_].lastMacBurst < 0) {
        followedSlot_ = latest();
    } else if (const int other = 1 - followedSlot_;
               replacedRadio_[followedSlot_] && slots_[other].lastMacBurst >= 0) {
        followedSlot_ = other;
    }
    restartBurst_ = std::max(slots_[followedSlot_].lastMacBurst, 0);
}

void APCO2_BaseDecoder::DecodeMacBursts(BurstType sacch, BurstType facch) {
    for (int burst = 0; burst < kSuperframeBursts; ++burst) {
        if (types_[burst] == sacch) {
            DecodeMacBurst(burst, layout_.sacch);
        } else if (types_[burst] == facch) {
            DecodeMacBurst(burst, layout_.facch);
        }
    }
}

void APCO2_BaseDecoder::DecodeMacBurst(int burst, const MacLayout& layout) {
    BurstBits storage{};
    const std::span<const uint8_t> pdu = CorrectMacPdu(bits_[burst], layout, storage);
    if (pdu.empty()) {
        return;
    }
    SlotCall& slot = slots_[kSlotOfBurst[burst]];
    const MacResult result = DecodeMacPdu(pdu, slot.fields, netIds_.value_or(NetIds{}));
    if (!result.valid) {
        return;
    }
    slot.hasMac = true;
    slot.lastMacBurst = std::max(slot.lastMacBurst, burst);
    slot.beganCall = slot.beganCall || result.beginsCall;
    if (result.beginsCall && IsFacch(types_[burst])) {
        slot.callStart = burst;
    }
    if (result.heardIds) {
        Owner().ApplyNetIds(*result.heardIds);
    }
}

void APCO2_BaseDecoder::DecodeCall(int slot) {
    SlotCall& state = slots_[slot];
    std::bitset<kSuperframeBursts> knownUnencrypted;
    for (int burst = 0; burst < kSuperframeBursts; ++burst) {
        if (!IsVoiceOf(slot, burst)) {
            continue;
        }
        if (burst < state.callStart) {
            QueueVoiceBurst(burst, state.beganUnencrypted);
            continue;
        }
        if (const auto algorithmId = state.ess.AssembleEss(types_[burst], bits_[burst])) {
            state.fields.algorithmId = algorithmId;
        }
        knownUnencrypted[burst] = state.fields.IsUnencrypted();
    }

    // The voice waits for the record's verdict and for the latest ESS. Otherwise a denied or encrypted call
    // would be heard for one superframe, on the strength of the call before it.
    ReportSlot(slot);
    for (int burst = state.callStart; burst < kSuperframeBursts; ++burst) {
        if (IsVoiceOf(slot, burst)) {
            QueueVoiceBurst(burst, knownUnencrypted[burst] && state.fields.IsUnencrypted());
        }
    }
    // A MAC_PTT comes in its voice's place, a superframe before its first voice. Shown as voice that is not
    // to be heard, it keeps the call through the engine's hang time, which else, counted from the last
    // call's voice, may end between the two and forget the algorithm that the MAC_PTT named.
    if (state.beganCall && slot == selectedSlot_) {
        QueueVoice(VoiceType::EndOfVoice);
    }
}

// Voice without a MAC PDU, most likely for want of the right identifiers, still shows as activity.
void APCO2_BaseDecoder::ReportUnreadableVoice(int slot) {
    slots_[slot].fields.ForgetParties();
    QueueVoice(VoiceType::EndOfVoice);
    ReportSlot(slot);
}

bool APCO2_BaseDecoder::IsVoiceOf(int slot, int burst) const {
    return kSlotOfBurst[burst] == slot && IsVoice(types_[burst]);
}

int APCO2_BaseDecoder::CountVoiceBursts(int slot) const {
    int count = 0;
    for (int burst = 0; burst < kSuperframeBursts; ++burst) {
        count += IsVoiceOf(slot, burst);
    }
    return count;
}

void APCO2_BaseDecoder::QueueVoiceBurst(int burst, bool unencrypted) {
    if (kSlotOfBurst[burst] != selectedSlot_) {
        return;
    }
    if (!unencrypted) {
        QueueVoice(VoiceType::EndOfVoice);
        return;
    }
    const size_t frames = types_[burst] == BurstType::Voice4 ? 4 : 2;
    std::array<uint8_t, 4 * kVoiceFrameBytes> bytes{};
    for (size_t frame = 0; frame < frames; ++frame) {
        pack72(std::span(bits_[burst]).subspan(layout_.voiceFrames[frame].first),
               std::span(bytes).subspan(frame * kVoiceFrameBytes));
    }
    QueueVoice(VoiceType::Phase2Frames, std::span(bytes).first(frames * kVoiceFrameBytes));
}

void APCO2_BaseDecoder::ReportSlot(int slot) {
    const Phase2SlotFields& fields = slots_[slot].fields;
    // Only a record that says who is speaking on the slot being played can mute or unmute it.
    const bool namesAParty = fields.sourceId || fields.talkgroupId || fields.destinationId;
    std::string body = StartRecordBody(CallKind::Voice, "TDMA");
    AppendPhase2Fields(body, slot, fields);
    ReportRecord(body, slot == selectedSlot_ && namesAParty);
}
