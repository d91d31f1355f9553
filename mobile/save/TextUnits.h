// Text as UTF-16 code units, the unit the save files are scrambled in, and the byte forms those
// units are stored in.
//
//   std::u16string units = TextUnits::FromUtf8(json);
//   std::string bytes = TextUnits::ToStoredBytes(scrambled);   // what goes to disk
//   std::u16string back = TextUnits::FromStoredBytes(bytes);    // lossless: back == scrambled
//
// Scrambled units may be lone surrogates, which UTF-8 cannot carry. The stored form is UTF-8
// for everything UTF-8 can hold (so a file of valid units is byte for byte UTF-8), and writes a
// lone surrogate as the three-byte sequence its code point would have (ED A0 80 … ED BF BF), so
// every sequence of units reads back exactly. Reading accepts plain UTF-8 (with or without a
// byte-order mark) and those sequences; any other malformed byte reads as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace MobileGameSystems::TextUnits {

// Malformed UTF-8 reads as U+FFFD.
std::u16string FromUtf8(std::string_view utf8);
// The same into `out`, reusing its storage.
void FromUtf8(std::string_view utf8, std::u16string& out);
// Lone surrogates become U+FFFD: the result is always valid UTF-8.
std::string ToUtf8(std::u16string_view units);

std::string ToStoredBytes(std::u16string_view units);
void ToStoredBytes(std::u16string_view units, std::string& out);  // reusing out's storage
// A leading byte-order mark (EF BB BF) is dropped.
std::u16string FromStoredBytes(std::string_view bytes);

}  // namespace MobileGameSystems::TextUnits
