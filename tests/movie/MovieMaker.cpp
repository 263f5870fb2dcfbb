/*
 * Writes a small test movie with FFmpeg from a recipe. MakeMovie opens an output container by the
 * recipe's container name, adds a video stream and, when an audio codec is named, a mono 16-bit
 * audio stream, then writes the header. For each picture it first feeds the tone up to that
 * picture's end time, then paints the picture in RGB, converts it to the encoder's pixel format
 * and encodes it. Encode sends one frame and writes every packet that comes out, interleaved.
 * After the loop both encoders are flushed with a null frame before the trailer, and any failing
 * FFmpeg call throws std::runtime_error naming its step.
 */
#include "movie/MovieMaker.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

#include "graphics/FfmpegHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace {

// Deleter for the output context, so a throw at any step after allocation still frees the context;
// pb is closed only if it was opened and the format writes to a file.
struct OutputCloser {
  void operator()(AVFormatContext* Context) const {
    if (Context->pb && !(Context->oformat->flags & AVFMT_NOFILE)) avio_closep(&Context->pb);
    avformat_free_context(Context);
  }
};
using OutputPtr = std::unique_ptr<AVFormatContext, OutputCloser>;

// FFmpeg reports failure as a negative code; its text is added to the step name, giving messages
// such as "making a movie: header: " followed by the reason.
void Check(int Result, const char* Step) {
  if (Result < 0) {
    char Text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(Result, Text, sizeof Text);
    throw std::runtime_error(std::string("making a movie: ") + Step + ": " + Text);
  }
}

// Passes a non-null pointer straight through, so allocations and lookups can be checked inline; a
// null one throws with the step name.
template <typename T>
T* Need(T* Pointer, const char* Step) {
  if (!Pointer) throw std::runtime_error(std::string("making a movie: ") + Step);
  return Pointer;
}

// The codec context is owned here; the stream belongs to the output context and is freed with it.
struct TEncodedStream {
  CodecPtr Codec;
  AVStream* Stream = nullptr;
};

// Sends Frame (nullptr flushes) and writes every packet that comes out.
void Encode(AVFormatContext& Output, TEncodedStream& Encoded, const AVFrame* Frame) {
  Check(avcodec_send_frame(Encoded.Codec.get(), Frame), "send frame");
  PacketPtr Packet(Need(av_packet_alloc(), "packet"));
  for (;;) {
    const int Result = avcodec_receive_packet(Encoded.Codec.get(), Packet.get());
    // EAGAIN means the encoder wants more input, and EOF comes once a flush has drained it; both
    // end this call normally.
    if (Result == AVERROR(EAGAIN) || Result == AVERROR_EOF) return;
    Check(Result, "receive packet");
    // Packets carry codec time (pictures or samples) and are converted to the stream's time base,
    // which the muxer may have changed while writing the header.
    av_packet_rescale_ts(Packet.get(), Encoded.Codec->time_base, Encoded.Stream->time_base);
    Packet->stream_index = Encoded.Stream->index;
    Check(av_interleaved_write_frame(&Output, Packet.get()), "write packet");
  }
}

TEncodedStream AddVideo(AVFormatContext& Output, const TMovieRecipe& Recipe) {
  const AVCodec* Codec = Need(avcodec_find_encoder_by_name(Recipe.VideoCodec.c_str()), "video encoder");
  TEncodedStream Encoded;
  Encoded.Stream = Need(avformat_new_stream(&Output, nullptr), "video stream");
  Encoded.Codec.reset(Need(avcodec_alloc_context3(Codec), "video context"));
  AVCodecContext& C = *Encoded.Codec;
  C.width = Recipe.Width;
  C.height = Recipe.Height;
  // A time base of one over the frame rate makes pts count pictures, so PaintPicture can set pts
  // to the picture index.
  C.time_base = {1, Recipe.FrameRate};
  C.framerate = {Recipe.FrameRate, 1};
  // Uses the first pixel format the encoder lists, or YUV420P when it lists none.
  C.pix_fmt = Codec->pix_fmts ? Codec->pix_fmts[0] : AV_PIX_FMT_YUV420P;
  C.gop_size = 12;
  C.max_b_frames = Recipe.MaxBFrames;
  C.bit_rate = 1500000;
  // A fixed fine quantiser keeps solid colours close to what was asked for.
  C.flags |= AV_CODEC_FLAG_QSCALE;
  // With AV_CODEC_FLAG_QSCALE this fixes the quantiser at 2 for every picture.
  C.global_quality = FF_QP2LAMBDA * 2;
  C.thread_count = 1;
  // Containers that keep codec setup in their header need the encoder to produce it as global
  // extradata.
  if (Output.oformat->flags & AVFMT_GLOBALHEADER) C.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  Check(avcodec_open2(&C, Codec, nullptr), "open video encoder");
  Check(avcodec_parameters_from_context(Encoded.Stream->codecpar, &C), "video parameters");
  Encoded.Stream->time_base = C.time_base;
  return Encoded;
}

TEncodedStream AddAudio(AVFormatContext& Output, const TMovieRecipe& Recipe) {
  const AVCodec* Codec = Need(avcodec_find_encoder_by_name(Recipe.AudioCodec.c_str()), "audio encoder");
  TEncodedStream Encoded;
  Encoded.Stream = Need(avformat_new_stream(&Output, nullptr), "audio stream");
  Encoded.Codec.reset(Need(avcodec_alloc_context3(Codec), "audio context"));
  AVCodecContext& C = *Encoded.Codec;
  C.sample_fmt = AV_SAMPLE_FMT_S16;
  C.sample_rate = Recipe.SampleRate;
  C.ch_layout = AV_CHANNEL_LAYOUT_MONO;
  C.bit_rate = 64000;
  // Pts counts samples, matching the sample index that TToneWriter uses as pts.
  C.time_base = {1, Recipe.SampleRate};
  if (Output.oformat->flags & AVFMT_GLOBALHEADER) C.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  Check(avcodec_open2(&C, Codec, nullptr), "open audio encoder");
  Check(avcodec_parameters_from_context(Encoded.Stream->codecpar, &C), "audio parameters");
  Encoded.Stream->time_base = C.time_base;
  return Encoded;
}

// Draws picture Index in RGB and converts it into the encoder's pixel format.
void PaintPicture(const TMovieRecipe& Recipe, int Index, AVFrame& Rgb, AVFrame& Picture,
                  SwsContext& Converter) {
  // Both frames are reused for every picture; the encoder may still reference the last buffer, so
  // a shared buffer is replaced before drawing.
  Check(av_frame_make_writable(&Rgb), "writable picture");
  Check(av_frame_make_writable(&Picture), "writable picture");
  for (int Y = 0; Y < Recipe.Height; ++Y) {
    // Rows are stepped by linesize, which may exceed three bytes times the width because of
    // padding.
    uint8_t* Row = Rgb.data[0] + size_t(Y) * size_t(Rgb.linesize[0]);
    for (int X = 0; X < Recipe.Width; ++X) {
      const TMovieRgb Colour = Recipe.Pixel(Index, X, Y);
      Row[3 * X] = Colour.Red;
      Row[3 * X + 1] = Colour.Green;
      Row[3 * X + 2] = Colour.Blue;
    }
  }
  // Source and destination sizes match, so this only converts the pixel format.
  sws_scale(&Converter, Rgb.data, Rgb.linesize, 0, Recipe.Height, Picture.data, Picture.linesize);
  Picture.pts = Index;
}

FramePtr PictureFrame(int Format, int Width, int Height) {
  FramePtr Frame(Need(av_frame_alloc(), "frame"));
  Frame->format = Format;
  Frame->width = Width;
  Frame->height = Height;
  Check(av_frame_get_buffer(Frame.get(), 0), "picture buffer");
  return Frame;
}

// Feeds the tone up to sample EndSample, in the encoder's frame size (the last one padded with
// silence when the encoder needs whole frames).
class TToneWriter {
 public:
  // Encoders with no fixed frame size, or that accept any size, get chunks of 1024 samples; the
  // others get exactly their frame_size per frame.
  TToneWriter(const TMovieRecipe& Recipe, TEncodedStream& Encoded)
      : Recipe_(Recipe), Encoded_(Encoded) {
    const AVCodecContext& C = *Encoded.Codec;
    Variable_ = C.frame_size <= 0 || (C.codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
    FrameSize_ = Variable_ ? 1024 : C.frame_size;
    Frame_.reset(Need(av_frame_alloc(), "sound frame"));
    Frame_->format = C.sample_fmt;
    Frame_->sample_rate = C.sample_rate;
    Frame_->nb_samples = FrameSize_;
    Check(av_channel_layout_copy(&Frame_->ch_layout, &C.ch_layout), "sound layout");
    Check(av_frame_get_buffer(Frame_.get(), 0), "sound buffer");
  }

  void WriteUntil(AVFormatContext& Output, int64_t EndSample, int64_t LastSample) {
    // Writes whole frames, so Next_ can pass EndSample and the next call resumes from there. At
    // 22050 Hz and 25 pictures per second, the first call ends at 882 but writes samples 0 to
    // 1023; the second ends at 1764 and writes 1024 to 2047.
    while (Next_ < EndSample && Next_ < LastSample) {
      Check(av_frame_make_writable(Frame_.get()), "writable sound");
      // Encoders of any frame size take a short last frame; the others get it padded.
      Frame_->nb_samples = Variable_ ? int(std::min<int64_t>(FrameSize_, LastSample - Next_)) : FrameSize_;
      auto* Samples = reinterpret_cast<int16_t*>(Frame_->data[0]);
      for (int I = 0; I < Frame_->nb_samples; ++I) {
        const int64_t N = Next_ + I;
        // The phase comes from the absolute sample index, so the sine runs on unbroken across
        // frames.
        const double Phase = 2 * std::numbers::pi * Recipe_.ToneHz * double(N) / Recipe_.SampleRate;
        Samples[I] = N < LastSample ? int16_t(std::lround(Recipe_.ToneAmplitude * std::sin(Phase))) : 0;
      }
      Frame_->pts = Next_;
      Encode(Output, Encoded_, Frame_.get());
      Next_ += Frame_->nb_samples;
    }
  }

 private:
  const TMovieRecipe& Recipe_;
  TEncodedStream& Encoded_;
  bool Variable_ = false;
  int FrameSize_ = 1024;
  FramePtr Frame_;
  int64_t Next_ = 0;
};

}  // namespace

// Lets tests skip a format whose encoder the FFmpeg build lacks.
bool HaveEncoder(const std::string& Name) { return avcodec_find_encoder_by_name(Name.c_str()); }

void MakeMovie(const std::string& FileName, const TMovieRecipe& Recipe) {
  // The muxer's advice about disc-compliant buffer sizes is no concern of a test movie.
  if (av_log_get_level() > AV_LOG_ERROR) av_log_set_level(AV_LOG_ERROR);
  AVFormatContext* Raw = nullptr;
  Check(avformat_alloc_output_context2(&Raw, nullptr, Recipe.Container.c_str(), FileName.c_str()),
        "container");
  OutputPtr Output(Need(Raw, "container"));
  TEncodedStream Video = AddVideo(*Output, Recipe);
  TEncodedStream Audio;
  if (!Recipe.AudioCodec.empty()) Audio = AddAudio(*Output, Recipe);
  // Formats flagged AVFMT_NOFILE do their own output, so no file is opened for them.
  if (!(Output->oformat->flags & AVFMT_NOFILE)) {
    Check(avio_open(&Output->pb, FileName.c_str(), AVIO_FLAG_WRITE), "open file");
  }
  Check(avformat_write_header(Output.get(), nullptr), "header");

  FramePtr Rgb = PictureFrame(AV_PIX_FMT_RGB24, Recipe.Width, Recipe.Height);
  FramePtr Picture = PictureFrame(Video.Codec->pix_fmt, Recipe.Width, Recipe.Height);
  ScalerPtr Converter(Need(sws_getContext(Recipe.Width, Recipe.Height, AV_PIX_FMT_RGB24, Recipe.Width,
                                          Recipe.Height, Video.Codec->pix_fmt, SWS_POINT, nullptr,
                                          nullptr, nullptr),
                           "converter"));
  std::unique_ptr<TToneWriter> Tone;
  if (Audio.Codec) Tone = std::make_unique<TToneWriter>(Recipe, Audio);
  // Multiplying before dividing, in 64 bits, gives the total without rounding per picture: 10
  // pictures at 22050 Hz and 25 per second give 8820 samples.
  const int64_t LastSample = int64_t(Recipe.Frames) * Recipe.SampleRate / Recipe.FrameRate;
  for (int I = 0; I < Recipe.Frames; ++I) {
    if (Tone) Tone->WriteUntil(*Output, int64_t(I + 1) * Recipe.SampleRate / Recipe.FrameRate, LastSample);
    PaintPicture(Recipe, I, *Rgb, *Picture, *Converter);
    Encode(*Output, Video, Picture.get());
  }
  if (Tone) Tone->WriteUntil(*Output, LastSample, LastSample);
  Encode(*Output, Video, nullptr);
  // The audio encoder is flushed after the tone ends, so every padded last frame reaches the file
  // before the trailer.
  if (Audio.Codec) Encode(*Output, Audio, nullptr);
  Check(av_write_trailer(Output.get()), "trailer");
}
