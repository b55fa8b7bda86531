/*
 * Builds a trace file's bytes for the import tests. A test edits descriptor or the five data
 * blocks, then calls bytes(). bytes() writes an eleven-byte prefix, lays the descriptor out
 * through writeDescriptor, pads it, and appends the blocks in a fixed order. words and floats
 * produce little-endian sample blocks to put in samples.
 */
#pragma once
// TraceFile: a LeCroy trace file written field by field, for the import tests. Every descriptor field
// has a distinct value by default, so a field read from the wrong offset shows.

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Foundation/Files/Data.hpp"
#include "Support/LeCroyImport.hpp"

namespace TestSupport {

// The five blocks follow the descriptor in the order bytes() appends them. Unless bytes() is told
// otherwise, their sizes become the descriptor's length fields.
struct TraceFile {
  Support::WaveDescriptor descriptor = defaultDescriptor();
  Foundation::Data userText, trigTimes, risTimes, resArray, samples;

  static Support::WaveDescriptor defaultDescriptor() {
    Support::WaveDescriptor d;
    // Text fields are built with embedded NULs to their full 16 bytes, so they compare equal to
    // what a reader takes from a fixed-width field.
    d.descriptorName = std::string("WAVEDESC\0\0\0\0\0\0\0\0", 16);
    d.templateName = std::string("LECROY_2_3\0\0\0\0\0\0", 16);
    d.commType = 1;
    d.commOrder = 1;
    // 346 is the exact count of bytes writeDescriptor emits, so by default no padding follows the
    // descriptor.
    d.waveDescriptor = 346;
    d.resDesc1 = 77;
    d.waveArray2 = 12;
    d.instrumentName = std::string("WaveSurfer\0\0\0\0\0\0", 16);
    // This is the largest value the four-byte field can hold.
    d.instrumentNumber = 4294967295;
    d.traceLabel = std::string("C1\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16);
    d.waveArrayCount = 101;
    d.pointsPerScreen = 102;
    d.firstValidPoint = 103;
    d.lastValidPoint = 104;
    d.firstPoint = 105;
    d.sparsingFactor = 106;
    d.segmentIndex = 107;
    d.subarrayCount = 108;
    d.sweepsPerAcquisition = 109;
    d.pointsPerPair = 110;
    d.pairOffset = 111;
    d.verticalGain = 1.0f;
    d.verticalOffset = 0.0f;
    d.maxValue = 2.5f;
    d.minValue = -2.5f;
    d.nominalBits = 8;
    d.nominalSubarrayCount = 112;
    d.horizontalInterval = 1e-9f;
    d.horizontalOffset = -5e-7;
    d.pixelOffset = -4e-7;
    // A 48-byte unit field with its one letter first and NULs after it.
    d.verticalUnit = std::string(48, '\0').replace(0, 1, "V");
    d.horizontalUnit = std::string(48, '\0').replace(0, 1, "S");
    d.horizontalUncertainty = 1e-12f;
    // The members are given in the order writeDescriptor writes them: seconds, minutes, hours,
    // days, months, year.
    d.triggerTime = {12.25, 30, 14, 3, 5, 2021};
    d.acquisitionDuration = 0.75f;
    d.recordType = 113;
    d.processingDone = 114;
    d.risSweeps = 115;
    d.timebase = 116;
    d.verticalCoupling = 2;
    d.probeAttenuation = 10.0f;
    d.fixedVerticalGain = 117;
    d.bandwidthLimit = 118;
    d.verticalVernier = 1.25f;
    d.acquisitionVerticalOffset = 0.125f;
    d.waveSource = 119;
    return d;
  }

  // The file: prefix, descriptor (padded or cut to WAVE_DESCRIPTOR bytes past the 346 it holds),
  // the blocks, the samples. Block lengths are those of the descriptor unless `keepLengths` is false,
  // when they are set from the blocks given.
  [[nodiscard]] Foundation::Data bytes(bool keepLengths = false) const {
    // bytes() works on a copy, so the length fields it sets never change descriptor.
    auto d = descriptor;
    // Passing true keeps whatever lengths the test put in the descriptor, even when they disagree
    // with the blocks.
    if (!keepLengths) {
      d.userText = static_cast<std::int64_t>(userText.size());
      d.trigTimeArray = static_cast<std::int64_t>(trigTimes.size());
      d.risTimeArray = static_cast<std::int64_t>(risTimes.size());
      d.resArray1 = static_cast<std::int64_t>(resArray.size());
      d.waveArray1 = static_cast<std::int64_t>(samples.size());
    }
    Foundation::Data out = Foundation::dataFromString("#9000001234");
    writeDescriptor(out, d);
    // The eleven is the prefix length. Because of the max, a waveDescriptor below 346 leaves the
    // descriptor whole, and a larger one pads with zeros; 400 puts 54 zero bytes before userText.
    out.resize(11 + static_cast<std::size_t>(std::max<std::int64_t>(d.waveDescriptor, 346)));
    for (const auto* block : {&userText, &trigTimes, &risTimes, &resArray, &samples})
      out.insert(out.end(), block->begin(), block->end());
    return out;
  }

  // Appends the descriptor little-endian, in its field order with zero gaps between groups. The
  // total comes to 346 bytes, the size that defaultDescriptor records.
  static void writeDescriptor(Foundation::Data& out, const Support::WaveDescriptor& d) {
    // Pads with NULs or truncates, so each text field keeps its fixed width whatever the string's
    // length.
    const auto text = [&](const std::string& value, std::size_t length) {
      std::string field = value;
      field.resize(length, '\0');
      out.insert(out.end(), field.begin(), field.end());
    };
    const auto u8 = [&](std::uint8_t value) { out.push_back(value); };
    const auto u16 = [&](std::uint16_t value) {
      out.push_back(static_cast<std::uint8_t>(value));
      out.push_back(static_cast<std::uint8_t>(value >> 8));
    };
    // Only the low 32 bits are written, so a negative int64 comes out in its four-byte
    // two's-complement form.
    const auto u32 = [&](std::uint64_t value) {
      for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    const auto f32 = [&](float value) { u32(std::bit_cast<std::uint32_t>(value)); };
    // The low word goes first, which puts the whole double in little-endian order.
    const auto f64 = [&](double value) {
      const auto bits = std::bit_cast<std::uint64_t>(value);
      u32(bits & 0xFFFFFFFF);
      u32(bits >> 32);
    };
    // These zero runs keep the fields after them at their fixed offsets.
    const auto zeros = [&](std::size_t count) { out.insert(out.end(), count, 0); };
    text(d.descriptorName, 16);
    text(d.templateName, 16);
    u16(d.commType);
    u16(d.commOrder);
    for (const auto value : {d.waveDescriptor, d.userText, d.resDesc1, d.trigTimeArray, d.risTimeArray, d.resArray1,
                             d.waveArray1, d.waveArray2})
      u32(static_cast<std::uint64_t>(value));
    zeros(8);
    text(d.instrumentName, 16);
    u32(static_cast<std::uint64_t>(d.instrumentNumber));
    text(d.traceLabel, 16);
    zeros(4);
    for (const auto value : {d.waveArrayCount, d.pointsPerScreen, d.firstValidPoint, d.lastValidPoint, d.firstPoint,
                             d.sparsingFactor, d.segmentIndex, d.subarrayCount, d.sweepsPerAcquisition})
      u32(static_cast<std::uint64_t>(value));
    u16(d.pointsPerPair);
    u16(d.pairOffset);
    for (const auto value : {d.verticalGain, d.verticalOffset, d.maxValue, d.minValue}) f32(value);
    u16(d.nominalBits);
    u16(d.nominalSubarrayCount);
    f32(d.horizontalInterval);
    f64(d.horizontalOffset);
    f64(d.pixelOffset);
    text(d.verticalUnit, 48);
    text(d.horizontalUnit, 48);
    f32(d.horizontalUncertainty);
    f64(d.triggerTime.seconds);
    u8(d.triggerTime.minutes);
    u8(d.triggerTime.hours);
    u8(d.triggerTime.days);
    u8(d.triggerTime.months);
    u16(d.triggerTime.year);
    zeros(2);
    f32(d.acquisitionDuration);
    u16(d.recordType);
    u16(d.processingDone);
    zeros(2);
    for (const auto value : {d.risSweeps, d.timebase, d.verticalCoupling}) u16(value);
    f32(d.probeAttenuation);
    u16(d.fixedVerticalGain);
    u16(d.bandwidthLimit);
    f32(d.verticalVernier);
    f32(d.acquisitionVerticalOffset);
    u16(d.waveSource);
  }
};

// Little-endian bytes of 16-bit samples, signed bytes or 32-bit floats.
inline Foundation::Data words(std::initializer_list<std::int16_t> values) {
  Foundation::Data out;
  for (const auto value : values) {
    out.push_back(static_cast<std::uint8_t>(value));
    // The cast to uint16 before the shift keeps the high byte as the raw bits; -2 gives the bytes
    // FE then FF.
    out.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8));
  }
  return out;
}
inline Foundation::Data floats(std::initializer_list<float> values) {
  Foundation::Data out;
  for (const auto value : values) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    // The float's bit pattern is written low byte first.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(bits >> shift));
  }
  return out;
}

}  // namespace TestSupport
