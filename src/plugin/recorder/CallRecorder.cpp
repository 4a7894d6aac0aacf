/*
 * Starts a recording file when a wanted call record arrives and fills it from the host's blocks.
 * Audio and DDC each have a track with its own writer; settings_.type picks the one that gets the
 * file, while both follow the sample rate of their blocks. CreateWriters has to come first, since
 * a track without a writer ignores its blocks. The public methods take lock_, and the private ones
 * rely on it being held.
 */
#include "plugin/recorder/CallRecorder.h"

#include <algorithm>
#include <mutex>

#include "foundation/Paths.h"
#include "foundation/TmyWString.h"
#include "plugin/recorder/RecordingName.h"

namespace {

// From the host's level, whose full scale is about 48, to the writer's.
constexpr float kAudioScale = 0.0208f;
// The audio writer reads this many values for a frame, whatever the block had.
constexpr uint32_t kWriterChannels = 2;

}  // namespace

void CallRecorder::ReleaseWriter::operator()(RecorderWriter* writer) const {
    writer->Stop();
    writer->Release();
}

void CallRecorder::Track::Stop() const {
    if (IsWriting()) {
        writer->Stop();
    }
}

void CallRecorder::Track::FollowRate(uint32_t blockRateHz) {
    if (blockRateHz == rateHz) {
        return;
    }
    // A file that is open ends here. recording_ stays set, so the same call does not start
    // another.
    Stop();
    const WriterFormat format = WriterFormat::For(kind, blockRateHz);
    const WriterInfo info;
    // The rate is noted only on success, so a failed Configure is tried again with the next block.
    // The first block always gets here unless its rate is 0.
    if (writer->Configure(kind, 0, 0, &format, &info)) {
        rateHz = blockRateHz;
    }
}

void CallRecorder::CreateWriters(CreateWriterFunction create) {
    const std::scoped_lock lock(lock_);
    for (Track* track : {&audio_, &ddc_}) {
        // If one writer cannot be created, only its track stays out of use.
        if (RecorderWriter* writer = nullptr; create(kRecorderWriterId, &writer)) {
            track->writer.reset(writer);
        }
    }
    if (ddc_.writer) {
        ddc_.writer->SetDdcMode(kWriterDdcMode);
        ddc_.writer->SetDdcHeader(kWriterDdcHeader);
        ddc_.writer->SetSizeLimit(kWriterSizeLimitMiB);
    }
    if (audio_.writer) {
        audio_.writer->SetSizeLimit(kWriterSizeLimitMiB);
    }
}

void CallRecorder::Apply(const RecorderSettings& settings) {
    const std::scoped_lock lock(lock_);
    // Compares with the old settings, so it has to come before the assignment. A new folder or
    // filter leaves a running file alone and counts from the next file on.
    if (!settings.enabled || settings.type != settings_.type) {
        StopTracks();
    }
    settings_ = settings;
}

void CallRecorder::OnCallRecord(std::string_view standard, bool denied, bool unitCall) {
    const std::scoped_lock lock(lock_);
    if (!recording_ && WantsRecord(denied, unitCall)) {
        // Kept because Write may need it to name a second file in the same call.
        standard_ = standard;
        TmyForceDirectories(settings_.folder);
        // If the start fails, recording_ stays false and the next record tries again.
        recording_ = NextFile(settings_.type == RecordingType::Audio ? audio_ : ddc_);
    }
}

void CallRecorder::OnAudioBlock(const AudioBuffer& block) {
    const std::scoped_lock lock(lock_);
    if (!audio_.writer) {
        return;
    }
    // Done even when nothing is being recorded, so that the writer is already configured when a
    // call starts its file.
    audio_.FollowRate(block.sampleRateHz);
    // With more channels than samples_ has room for, a piece would have no frames and the loop
    // below would never end.
    if (!audio_.IsWriting() || block.channelCount == 0 || block.channelCount > samples_.size()) {
        return;
    }
    // A mono block counts as two channels here, so that what the writer reads stays within
    // samples_. 20000 mono frames go out in pieces of 8192, 8192 and 3616.
    const size_t framesPerPiece = samples_.size() / std::max(block.channelCount, kWriterChannels);
    for (size_t done = 0; done < block.frameCount; done += framesPerPiece) {
        const size_t frames = std::min(framesPerPiece, block.frameCount - done);
        const float* piece = block.Samples() + done * block.channelCount;
        std::transform(piece, piece + frames * block.channelCount, samples_.begin(),
                       [](float sample) { return sample * kAudioScale; });
        // The tracks have been stopped by then, so the rest of the block is dropped.
        if (!Write(audio_, samples_.data(), static_cast<uint32_t>(frames))) {
            return;
        }
    }
}

void CallRecorder::OnDdcBlock(const AudioBuffer& block) {
    const std::scoped_lock lock(lock_);
    if (!ddc_.writer) {
        return;
    }
    ddc_.FollowRate(block.sampleRateHz);
    if (ddc_.IsWriting()) {
        Write(ddc_, block.Samples(), block.frameCount);
    } else {
        // The library sees the stream between calls too, and so may keep a lead-in for the next file.
        ddc_.writer->Write(block.Samples(), block.frameCount, 0);
    }
}

void CallRecorder::Stop() {
    const std::scoped_lock lock(lock_);
    StopTracks();
}

bool CallRecorder::IsWriting() const {
    const std::scoped_lock lock(lock_);
    return audio_.IsWriting() || ddc_.IsWriting();
}

bool CallRecorder::WantsRecord(bool denied, bool unitCall) const {
    if (!settings_.enabled) {
        return false;
    }
    if (settings_.usePacketFilter) {
        return !denied && unitCall;
    }
    // A denied call is muted, so its audio would be silence.
    return !denied || settings_.type != RecordingType::Audio;
}

// Never starts on a file that exists.
bool CallRecorder::NextFile(const Track& track) const {
    const std::string path =
        settings_.folder + '\\' + RecordingName(localTime_(), standard_) + track.extension;
    // A name that is taken counts as a failed start, just like a missing writer.
    return track.writer && !TmyFileExists(path) &&
           track.writer->Start(TmyWString(path.c_str(), CP_ACP, -1).CStr(), kWriterStartMode);
}

// Frames that a full file refuses open the next. If that refuses them too, more files would not help.
bool CallRecorder::Write(const Track& track, const void* frames, uint32_t frameCount) {
    const auto write = [&] { return track.writer->Write(frames, frameCount, 0) != 0; };
    // The same frames are written again to the new file, so none are lost between the two.
    if (write() || (NextFile(track) && write())) {
        return true;
    }
    StopTracks();
    return false;
}

void CallRecorder::StopTracks() {
    audio_.Stop();
    ddc_.Stop();
    // Lets the next wanted record start a file, even within the same call.
    recording_ = false;
}
