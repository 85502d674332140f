// Synthesises the program's three sounds and writes them as WAV files (PCM, mono, 8 bits):
// a rising chime, a soft two-tone and a low "bonk". See regenerate.sh.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "FileBytes.h"

using namespace gen;

namespace {

constexpr double Pi = 3.14159265358979323846;

struct Sound {
  int rate;
  std::vector<double> samples;  // -1 .. 1
  Sound(int r, double seconds) : rate(r), samples(size_t(std::lround(r * seconds))) {}
  double Time(size_t i) const { return double(i) / rate; }
};

// A struck bell: a few partials, a quick attack and an exponential decay.
void AddBell(Sound& s, double start, double freq, double gain, double decay, std::initializer_list<double> partials) {
  const double nyquist = s.rate / 2.0;
  for (size_t i = 0; i < s.samples.size(); ++i) {
    double t = s.Time(i) - start;
    if (t < 0) continue;
    double env = std::min(1.0, t / 0.004) * std::exp(-t / decay);
    double v = 0, k = 1;
    for (double p : partials) {
      if (freq * k < nyquist * 0.9) v += p * std::sin(2 * Pi * freq * k * t) * std::exp(-t * (k - 1) * 2.5);
      ++k;
    }
    s.samples[i] += gain * env * v;
  }
}

// Scales to the peak, fades the last milliseconds out and stores unsigned 8-bit samples.
Bytes WaveFile(Sound s, double peak) {
  double top = 1e-9;
  for (double v : s.samples) top = std::max(top, std::fabs(v));
  const size_t fade = size_t(s.rate * 0.03);
  Bytes data;
  for (size_t i = 0; i < s.samples.size(); ++i) {
    double v = s.samples[i] / top * peak;
    size_t left = s.samples.size() - i;
    if (left < fade) v *= double(left) / fade;
    data.push_back(uint8_t(std::clamp<long>(std::lround(128 + 127 * v), 0, 255)));
  }
  Bytes fmt;
  Put16(fmt, 1);  // PCM
  Put16(fmt, 1);  // mono
  Put32(fmt, uint32_t(s.rate));
  Put32(fmt, uint32_t(s.rate));  // bytes per second
  Put16(fmt, 1);  // block align
  Put16(fmt, 8);  // bits per sample
  Bytes body = Chunk("fmt ", fmt);
  Append(body, Chunk("data", data));
  return RiffList("RIFF", "WAVE", body);
}

// About: four bell notes rising through a major chord, ringing together.
Sound AboutChime() {
  Sound s(7000, 2.0);
  const double notes[] = {523.25, 659.26, 783.99, 1046.5};
  for (int i = 0; i < 4; ++i) AddBell(s, 0.02 + 0.17 * i, notes[i], 1.0, 0.55, {1.0, 0.35, 0.12});
  return s;
}

// Already running: a soft two-tone, high then low, like a door chime.
Sound RunningTwoTone() {
  Sound s(11025, 1.9);
  AddBell(s, 0.02, 659.26, 1.0, 0.45, {1.0, 0.18, 0.05});
  AddBell(s, 0.55, 523.25, 1.0, 0.5, {1.0, 0.18, 0.05});
  return s;
}

// Incorrect: a short low knock whose pitch drops, with a little click at the start.
Sound IncorrectBonk() {
  Sound s(22050, 0.45);
  double phase = 0;
  uint32_t noise = 12345;
  for (size_t i = 0; i < s.samples.size(); ++i) {
    double t = s.Time(i);
    double freq = 105 + 115 * std::exp(-t / 0.05);
    phase += 2 * Pi * freq / s.rate;
    double env = std::min(1.0, t / 0.003) * std::exp(-t / 0.09);
    noise = noise * 1664525u + 1013904223u;
    double click = (double(noise >> 8) / (1 << 24) - 0.5) * std::exp(-t / 0.006) * 0.5;
    s.samples[i] = env * (std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase)) + click;
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : ".";
  WriteFile(dir + "/OrvoAbout.wav", WaveFile(AboutChime(), 0.85));
  WriteFile(dir + "/OrvoRunning.wav", WaveFile(RunningTwoTone(), 0.8));
  WriteFile(dir + "/OrvoIncorrec.wav", WaveFile(IncorrectBonk(), 0.9));
  return 0;
}
