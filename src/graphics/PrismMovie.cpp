#include "graphics/PrismMovie.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "graphics/FfmpegHandles.h"
#include "graphics/PrismBoard.h"
#include "graphics/PrismDraw.h"
#include "platform/Platform.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

// The sound as the audio device takes it.
constexpr int SoundRate = 44100, SoundChannels = 2;
// Sound stamped with a rate outside these is damaged; a tiny rate would stretch a few samples
// into hours of queued sound.
constexpr int MinSampleRate = 4000, MaxSampleRate = 768000;

// A movie is shown at most this large on either side: the board is 320x240, and a script's size
// must not turn into a huge buffer.
constexpr int32_t MaxMovieSide = 2048;
// Pictures larger than this on either side are taken for a damaged stream and not shown.
constexpr int MaxPictureSide = 8192;
// A picture stamped further than this after the one before has a damaged stamp.
constexpr double MaxTimeGapMs = 5000.0;
// A picture stays on screen at most this long after the last one, for the movie's end.
constexpr double MaxPictureMs = 1000.0;
// Decoding runs ahead of the picture only to keep this much sound queued, and never by more than
// MaxPicturesAhead pictures.
constexpr double SoundLeadMs = 250.0;
constexpr size_t MaxPicturesAhead = 16;
// After the last picture, the queued sound gets this long past its own end to play out.
constexpr double SoundTailSlackMs = 500.0;
// Read errors in a row after which the rest of the file is given up.
constexpr int MaxReadErrors = 16;

// Only containers that hold movies are opened, and only from local files, so a file that
// pretends to be a playlist cannot make the player read other files or the network.
constexpr const char* MovieFormats =
    "avi,mpeg,mpegts,mpegvideo,m4v,mov,matroska,asf,flv,ogg,h261,h263,h264,hevc,mjpeg";

struct FormatCloser {
  void operator()(AVFormatContext* Context) const { avformat_close_input(&Context); }
};
struct ResamplerFreer {
  void operator()(SwrContext* Context) const { swr_free(&Context); }
};
struct AvMemoryFreer {
  void operator()(void* Memory) const { av_free(Memory); }
};
struct DictionaryFreer {
  void operator()(AVDictionary* Dictionary) const { av_dict_free(&Dictionary); }
};

using FormatPtr = std::unique_ptr<AVFormatContext, FormatCloser>;
using ResamplerPtr = std::unique_ptr<SwrContext, ResamplerFreer>;
using AvBuffer = std::unique_ptr<uint8_t, AvMemoryFreer>;

// The player keeps no log; a damaged movie is skipped without a word.
void QuietLibraries() {
  static std::once_flag Once;
  std::call_once(Once, [] { av_log_set_level(AV_LOG_QUIET); });
}

FramePtr NewFrame() {
  FramePtr Frame(av_frame_alloc());
  if (!Frame) throw std::bad_alloc();
  return Frame;
}

FormatPtr OpenMovieFile(const std::string& FileName) {
  AVDictionary* Raw = nullptr;
  av_dict_set(&Raw, "protocol_whitelist", "file", 0);
  av_dict_set(&Raw, "format_whitelist", MovieFormats, 0);
  std::unique_ptr<AVDictionary, DictionaryFreer> Options(Raw);
  // The protocol is spelled out so that a name with a colon is never taken for a URL.
  const std::string Url = "file:" + FileName;
  AVFormatContext* Context = nullptr;
  Raw = Options.release();
  const int Result = avformat_open_input(&Context, Url.c_str(), nullptr, &Raw);
  Options.reset(Raw);
  if (Result < 0) return nullptr;
  FormatPtr Format(Context);
  if (avformat_find_stream_info(Format.get(), nullptr) < 0) return nullptr;
  return Format;
}

CodecPtr OpenDecoder(const AVStream& Stream, const AVCodec& Codec) {
  CodecPtr Context(avcodec_alloc_context3(&Codec));
  if (!Context) return nullptr;
  if (avcodec_parameters_to_context(Context.get(), Stream.codecpar) < 0) return nullptr;
  // One thread: a movie of this size decodes in a fraction of a core, and frame threads would
  // only hold pictures back.
  Context->thread_count = 1;
  Context->pkt_timebase = Stream.time_base;
  if (avcodec_open2(Context.get(), &Codec, nullptr) < 0) return nullptr;
  return Context;
}

// One decoded picture and the time, in milliseconds from the movie's start, at which it is due.
struct TMoviePicture {
  FramePtr Frame;
  double TimeMs = 0;
};

// Reads a movie file packet by packet: pictures are kept in display order with their due times,
// sound (when there is somewhere to send it) is resampled and queued as soon as it is decoded.
class TMovieDecoder {
 public:
  TMovieDecoder() = default;
  ~TMovieDecoder() { av_channel_layout_uninit(&ResamplerLayout_); }
  TMovieDecoder(const TMovieDecoder&) = delete;
  TMovieDecoder& operator=(const TMovieDecoder&) = delete;

  bool Open(const std::string& FileName) {
    Format_ = OpenMovieFile(FileName);
    if (!Format_) return false;
    const AVCodec* VideoCodec = nullptr;
    VideoIndex_ = av_find_best_stream(Format_.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &VideoCodec, 0);
    if (VideoIndex_ < 0 || !VideoCodec) return false;
    const AVStream& Video = *Format_->streams[VideoIndex_];
    Video_ = OpenDecoder(Video, *VideoCodec);
    if (!Video_) return false;
    VideoTimeBase_ = av_q2d(Video.time_base);
    const AVRational Rate = av_guess_frame_rate(Format_.get(), Format_->streams[VideoIndex_], nullptr);
    if (Rate.num > 0 && Rate.den > 0) {
      PictureMs_ = std::clamp(1000.0 / av_q2d(Rate), 1.0, MaxPictureMs);
    }
    if (Format_->start_time != AV_NOPTS_VALUE) StartMs_ = double(Format_->start_time) / 1000.0;
    Packet_.reset(av_packet_alloc());
    Received_ = NewFrame();
    if (!Packet_) return false;
    AudioIndex_ = av_find_best_stream(Format_.get(), AVMEDIA_TYPE_AUDIO, -1, VideoIndex_, nullptr, 0);
    return true;
  }

  bool HasSound() const { return AudioIndex_ >= 0; }

  // Sound is decoded only when it has somewhere to go. A movie whose sound cannot be decoded
  // still plays, silent.
  void SendSoundTo(AudioStream* Sound) {
    if (!Sound || AudioIndex_ < 0) return;
    const AVStream& Stream = *Format_->streams[AudioIndex_];
    const AVCodec* Codec = avcodec_find_decoder(Stream.codecpar->codec_id);
    if (!Codec) return;
    Audio_ = OpenDecoder(Stream, *Codec);
    AudioTimeBase_ = av_q2d(Stream.time_base);
    Sound_ = Sound;
  }

  bool AtEnd() const { return AtEnd_; }
  std::deque<TMoviePicture>& Pictures() { return Pictures_; }
  // When the last picture decoded so far stops being shown.
  double VideoEndMs() const { return LastPictureMs_ + PictureMs_; }
  // When the sound queued so far has played out, if the device started with the movie.
  double SoundEndMs() const { return double(SoundFramesQueued_) * 1000.0 / SoundRate; }

  // Reads one packet and decodes what it holds; at the end of the file, drains the decoders.
  void ReadNext() {
    if (AtEnd_) return;
    const int Result = av_read_frame(Format_.get(), Packet_.get());
    if (Result < 0) {
      if (Result != AVERROR_EOF && ++ReadErrors_ < MaxReadErrors) return;
      Drain();
      return;
    }
    ReadErrors_ = 0;
    if (Packet_->stream_index == VideoIndex_) {
      DecodeVideo(Packet_.get());
    } else if (Sound_ && Audio_ && Packet_->stream_index == AudioIndex_) {
      DecodeAudio(Packet_.get());
    }
    av_packet_unref(Packet_.get());
  }

  // Of the pictures whose time has come, only the latest is worth keeping.
  void DropSuperseded(double NowMs) {
    while (Pictures_.size() >= 2 && Pictures_[1].TimeMs <= NowMs) Pictures_.pop_front();
  }

 private:
  void Drain() {
    AtEnd_ = true;
    DecodeVideo(nullptr);
    if (Sound_ && Audio_) DecodeAudio(nullptr);
    if (Resampler_) QueueResampled(nullptr, 0);
  }

  void DecodeVideo(const AVPacket* Packet) {
    // A damaged packet is refused and the next one tried; the decoder resynchronises itself.
    if (avcodec_send_packet(Video_.get(), Packet) < 0 && Packet) return;
    while (avcodec_receive_frame(Video_.get(), Received_.get()) >= 0) {
      if (IsShowable(*Received_)) {
        const double TimeMs = PictureTime(*Received_);
        Pictures_.push_back({std::move(Received_), TimeMs});
        Received_ = NewFrame();
      } else {
        av_frame_unref(Received_.get());
      }
    }
  }

  static bool IsShowable(const AVFrame& Frame) {
    return Frame.width > 0 && Frame.height > 0 && Frame.width <= MaxPictureSide &&
           Frame.height <= MaxPictureSide && Frame.format != AV_PIX_FMT_NONE;
  }

  // Times never go back, and a stamp that leaps far ahead is taken for damage: the picture then
  // follows the last one at the movie's frame rate, so a broken file cannot freeze the screen
  // on a picture whose time never comes.
  double PictureTime(const AVFrame& Frame) {
    const double Earliest = HavePicture_ ? LastPictureMs_ : 0.0;
    const double Following = HavePicture_ ? LastPictureMs_ + PictureMs_ : 0.0;
    double TimeMs = Following;
    if (Frame.best_effort_timestamp != AV_NOPTS_VALUE) {
      const double Stamped = double(Frame.best_effort_timestamp) * VideoTimeBase_ * 1000.0 - StartMs_;
      if (Stamped <= Earliest + MaxTimeGapMs) TimeMs = std::max(Stamped, Earliest);
    }
    HavePicture_ = true;
    LastPictureMs_ = TimeMs;
    return TimeMs;
  }

  void DecodeAudio(const AVPacket* Packet) {
    if (avcodec_send_packet(Audio_.get(), Packet) < 0 && Packet) return;
    while (avcodec_receive_frame(Audio_.get(), Received_.get()) >= 0) {
      QueueSound(*Received_);
      av_frame_unref(Received_.get());
    }
  }

  void QueueSound(const AVFrame& Frame) {
    if (!PrepareResampler(Frame)) return;
    if (!SoundStarted_) {
      SoundStarted_ = true;
      QueueSilenceUntil(Frame);
    }
    QueueResampled(const_cast<const uint8_t**>(Frame.extended_data), Frame.nb_samples);
  }

  // Sound that begins after the movie's start is preceded by as much silence, so that it keeps
  // its place against the pictures.
  void QueueSilenceUntil(const AVFrame& Frame) {
    if (Frame.best_effort_timestamp == AV_NOPTS_VALUE) return;
    const double StartMs = double(Frame.best_effort_timestamp) * AudioTimeBase_ * 1000.0 - StartMs_;
    if (!(StartMs > 0 && StartMs <= MaxTimeGapMs)) return;
    const size_t Frames = size_t(StartMs * SoundRate / 1000.0);
    const std::vector<int16_t> Silence(Frames * SoundChannels, 0);
    Sound_->Queue(Silence.data(), Frames);
    SoundFramesQueued_ += Frames;
  }

  bool PrepareResampler(const AVFrame& Frame) {
    AVChannelLayout Layout{};
    const int Channels = Frame.ch_layout.nb_channels;
    if (Channels <= 0 || Channels > 64 || Frame.sample_rate < MinSampleRate ||
        Frame.sample_rate > MaxSampleRate ||
        Frame.nb_samples <= 0) {
      return false;
    }
    if (Frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
      av_channel_layout_default(&Layout, Channels);
    } else if (av_channel_layout_copy(&Layout, &Frame.ch_layout) < 0) {
      return false;
    }
    const bool Same = Resampler_ && Frame.format == ResamplerFormat_ &&
                      Frame.sample_rate == ResamplerRate_ &&
                      av_channel_layout_compare(&Layout, &ResamplerLayout_) == 0;
    if (Same) {
      av_channel_layout_uninit(&Layout);
      return true;
    }
    Resampler_.reset();
    av_channel_layout_uninit(&ResamplerLayout_);
    ResamplerLayout_ = Layout;
    ResamplerFormat_ = Frame.format;
    ResamplerRate_ = Frame.sample_rate;
    AVChannelLayout Stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* Raw = nullptr;
    if (swr_alloc_set_opts2(&Raw, &Stereo, AV_SAMPLE_FMT_S16, SoundRate, &ResamplerLayout_,
                            AVSampleFormat(Frame.format), Frame.sample_rate, 0, nullptr) < 0) {
      swr_free(&Raw);
      return false;
    }
    ResamplerPtr Resampler(Raw);
    // Mono sound goes to both speakers at its own loudness, not lowered as a centre channel
    // mixed into stereo would be.
    static constexpr double MonoToStereo[2] = {1.0, 1.0};
    if (Channels == 1 && swr_set_matrix(Resampler.get(), MonoToStereo, 1) < 0) return false;
    if (swr_init(Resampler.get()) < 0) return false;
    Resampler_ = std::move(Resampler);
    return true;
  }

  // In = nullptr flushes what the resampler still holds.
  void QueueResampled(const uint8_t** In, int InSamples) {
    const int Capacity = swr_get_out_samples(Resampler_.get(), InSamples);
    if (Capacity <= 0) return;
    Resampled_.resize(size_t(Capacity) * SoundChannels);
    uint8_t* Out = reinterpret_cast<uint8_t*>(Resampled_.data());
    const int Produced = swr_convert(Resampler_.get(), &Out, Capacity, In, InSamples);
    if (Produced <= 0) return;
    Sound_->Queue(Resampled_.data(), size_t(Produced));
    SoundFramesQueued_ += size_t(Produced);
  }

  AudioStream* Sound_ = nullptr;
  FormatPtr Format_;
  CodecPtr Video_, Audio_;
  PacketPtr Packet_;
  FramePtr Received_;
  int VideoIndex_ = -1, AudioIndex_ = -1;
  double VideoTimeBase_ = 0, AudioTimeBase_ = 0;
  double StartMs_ = 0;
  // Without a usable frame rate a picture lasts what one lasts at 25 per second.
  double PictureMs_ = 40.0;
  bool HavePicture_ = false;
  double LastPictureMs_ = 0;
  bool AtEnd_ = false;
  int ReadErrors_ = 0;
  std::deque<TMoviePicture> Pictures_;

  ResamplerPtr Resampler_;
  AVChannelLayout ResamplerLayout_{};
  int ResamplerFormat_ = -1, ResamplerRate_ = 0;
  bool SoundStarted_ = false;
  size_t SoundFramesQueued_ = 0;
  std::vector<int16_t> Resampled_;
};

TRect Intersection(const TRect& A, const TRect& B) {
  TRect R{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
          std::min(A.Bottom, B.Bottom)};
  if (R.Right <= R.Left || R.Bottom <= R.Top) return {};
  return R;
}

// The part of the board a movie covers. It scales each picture into its rectangle, copies what
// falls on the board, and on leaving puts back what the board showed before, as the game screen
// reappears when a movie window closes.
class TMovieScreen {
 public:
  TMovieScreen(TPrismBoard& Board, const TRect& Target)
      : Board_(Board),
        Target_(Target),
        Visible_(Intersection(Target, {0, 0, Board.Width(), Board.Height()})) {
    if (Visible_.Width() <= 0) return;
    Saved_.reserve(size_t(Visible_.Width()) * size_t(Visible_.Height()));
    for (int32_t Y = Visible_.Top; Y < Visible_.Bottom; ++Y) {
      const uint16_t* Row = Board_.ScanLine(Y) + Visible_.Left;
      Saved_.insert(Saved_.end(), Row, Row + Visible_.Width());
    }
    // Rows of the staging picture start on 64-byte boundaries for the scaler's wide kernels.
    StagingStride_ = FFALIGN(Target_.Width() * int(sizeof(uint16_t)), 64);
    Staging_.reset(static_cast<uint8_t*>(av_malloc(size_t(StagingStride_) * size_t(Target_.Height()))));
    if (!Staging_) throw std::bad_alloc();
  }

  ~TMovieScreen() {
    const uint16_t* Saved = Saved_.data();
    for (int32_t Y = Visible_.Top; Y < Visible_.Bottom && !Saved_.empty(); ++Y) {
      std::copy_n(Saved, Visible_.Width(), Board_.ScanLine(Y) + Visible_.Left);
      Saved += Visible_.Width();
    }
  }

  TMovieScreen(const TMovieScreen&) = delete;
  TMovieScreen& operator=(const TMovieScreen&) = delete;

  void Show(const AVFrame& Picture) {
    if (Visible_.Width() <= 0) return;
    SwsContext* Scaler = sws_getCachedContext(
        Scaler_.release(), Picture.width, Picture.height, AVPixelFormat(Picture.format),
        Target_.Width(), Target_.Height(), AV_PIX_FMT_RGB565, SWS_BILINEAR, nullptr, nullptr, nullptr);
    Scaler_.reset(Scaler);
    if (!Scaler) return;
    uint8_t* Planes[4] = {Staging_.get(), nullptr, nullptr, nullptr};
    int Strides[4] = {StagingStride_, 0, 0, 0};
    if (sws_scale(Scaler, Picture.data, Picture.linesize, 0, Picture.height, Planes, Strides) <= 0) {
      return;
    }
    CopyVisible();
  }

 private:
  void CopyVisible() {
    const int32_t Width = Visible_.Width();
    for (int32_t Y = Visible_.Top; Y < Visible_.Bottom; ++Y) {
      const uint8_t* Row = Staging_.get() + size_t(Y - Target_.Top) * size_t(StagingStride_);
      std::memcpy(Board_.ScanLine(Y) + Visible_.Left,
                  Row + size_t(Visible_.Left - Target_.Left) * sizeof(uint16_t),
                  size_t(Width) * sizeof(uint16_t));
    }
  }

  TPrismBoard& Board_;
  TRect Target_, Visible_;
  std::vector<uint16_t> Saved_;
  AvBuffer Staging_;
  int StagingStride_ = 0;
  ScalerPtr Scaler_;
};

TRect MovieTarget(int32_t X, int32_t Y, int32_t Width, int32_t Height, const AVFrame& First) {
  const int32_t ShownWidth = std::min(Width > 0 ? Width : First.width, MaxMovieSide);
  const int32_t ShownHeight = std::min(Height > 0 ? Height : First.height, MaxMovieSide);
  // Far-off positions are clamped before adding, so the rectangle cannot overflow.
  const int32_t Left = std::clamp(X, -4 * MaxMovieSide, 4 * MaxMovieSide);
  const int32_t Top = std::clamp(Y, -4 * MaxMovieSide, 4 * MaxMovieSide);
  return {Left, Top, Left + ShownWidth, Top + ShownHeight};
}

// Marks the movie as playing for its whole run, and on any way out (its end, F12, closing the
// window) clears the mark and restarts the display's schedule, which the movie has held up.
class TPlayingMark {
 public:
  TPlayingMark(TPrismDraw& Draw, bool& Playing, TRect& Rect, const TRect& Target)
      : Draw_(Draw), Playing_(Playing), Rect_(Rect) {
    Playing_ = true;
    Rect_ = Target;
  }
  ~TPlayingMark() {
    Playing_ = false;
    Rect_ = {};
    Draw_.ResetTiming();
  }
  TPlayingMark(const TPlayingMark&) = delete;
  TPlayingMark& operator=(const TPlayingMark&) = delete;

 private:
  TPrismDraw& Draw_;
  bool& Playing_;
  TRect& Rect_;
};

// Plays an opened movie to its end; false when not one picture of it can be decoded.
bool PlayOpened(TPrismDraw& Draw, TMovieDecoder& Decoder, bool& Playing, TRect& Rect, int32_t X,
                int32_t Y, int32_t Width, int32_t Height, AudioStream* Sound) {
  Decoder.SendSoundTo(Sound);
  std::deque<TMoviePicture>& Pictures = Decoder.Pictures();
  while (Pictures.empty() && !Decoder.AtEnd()) Decoder.ReadNext();
  if (Pictures.empty()) return false;

  const TRect Target = MovieTarget(X, Y, Width, Height, *Pictures.front().Frame);
  const TPlayingMark Mark(Draw, Playing, Rect, Target);
  TMovieScreen Screen(Draw.Board(), Target);
  const bool Present = !Draw.Device().Headless();
  // Opening the file and priming the Decoder may have taken longer than a frame; the movie's
  // clock starts with a fresh schedule.
  Draw.ResetTiming();
  const uint64_t StartMs = Draw.Elapsed();
  FramePtr Shown;
  for (;;) {
    Draw.WaitFrame();
    const double NowMs = double(Draw.Elapsed() - StartMs);
    auto WantsMore = [&] {
      if (Pictures.empty() || Pictures.back().TimeMs <= NowMs) return true;
      return Sound && Pictures.size() < MaxPicturesAhead &&
             double(Sound->QueuedFrames()) * 1000.0 / SoundRate < SoundLeadMs;
    };
    while (!Decoder.AtEnd() && WantsMore()) {
      Decoder.ReadNext();
      Decoder.DropSuperseded(NowMs);
    }
    Decoder.DropSuperseded(NowMs);
    if (!Pictures.empty() && Pictures.front().TimeMs <= NowMs) {
      Shown = std::move(Pictures.front().Frame);
      Pictures.pop_front();
      Screen.Show(*Shown);
    }
    if (Present) Draw.Present();
    const bool SoundDone = !Sound || Sound->QueuedFrames() == 0 ||
                           NowMs >= Decoder.SoundEndMs() + SoundTailSlackMs;
    if (Decoder.AtEnd() && Pictures.empty() && NowMs >= Decoder.VideoEndMs() && SoundDone) break;
  }
  return true;
}

}  // namespace

TPrismMovie::TPrismMovie(TPrismDraw& Draw) : Draw_(Draw) {}

bool TPrismMovie::PlayMovie(const std::string& FileName, int32_t X, int32_t Y, int32_t Width,
                            int32_t Height) {
  if (!Draw_.UseMovie) return false;
  QuietLibraries();
  TMovieDecoder Decoder;
  if (!Decoder.Open(FileName)) return false;
  // The device is opened only for a movie that has sound, and never headless.
  std::unique_ptr<AudioStream> Sound;
  if (Decoder.HasSound()) Sound = OpenAudioStream(SoundRate, SoundChannels, Draw_.Device().Headless());
  return PlayOpened(Draw_, Decoder, MoviePlaying_, MovieRect_, X, Y, Width, Height, Sound.get());
}

bool TPrismMovie::PlayMovie(const std::string& FileName, int32_t X, int32_t Y, int32_t Width,
                            int32_t Height, AudioStream* Sound) {
  if (!Draw_.UseMovie) return false;
  QuietLibraries();
  TMovieDecoder Decoder;
  if (!Decoder.Open(FileName)) return false;
  return PlayOpened(Draw_, Decoder, MoviePlaying_, MovieRect_, X, Y, Width, Height, Sound);
}

bool PlayMovie(TPrismDraw& Draw, const std::string& FileName, int32_t X, int32_t Y, int32_t Width,
               int32_t Height) {
  TPrismMovie Movie(Draw);
  return Movie.PlayMovie(FileName, X, Y, Width, Height);
}
