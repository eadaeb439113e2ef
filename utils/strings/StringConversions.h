// Conversions of StringUtils: native text and UTF-8, numbers and pointers to
// and from text, a bounded copy, system error texts, printf-style formatting
// and the wide-character test. Include "strings/StringUtils.h" for all of
// StringUtils.
#pragma once

#include <string>

namespace StringUtils {

// Native text is UTF-8, so these are copies. A null `text` gives "". Always
// true.
bool NativeToUTF8(const char* text, std::string& out, void* logger = nullptr);
bool NativeToUTF8(const std::string& in, std::string& out, void* logger = nullptr);
std::string NativeToUTF8(const std::string& in, void* logger = nullptr);
bool UTF8ToNative(const char* text, std::string& out, void* logger = nullptr);
bool UTF8ToNative(const std::string& in, std::string& out, void* logger = nullptr);
std::string UTF8ToNative(const std::string& in, void* logger = nullptr);

// out = the text in Unicode normalization form C ("e" with a combining acute
// accent becomes the precomposed "é"). A null `text` gives "". Text that is
// not well-formed UTF-8 is copied to out unchanged. Always true.
bool UTF8ToNFCNative(const char* text, std::string& out, void* logger = nullptr);
bool UTF8ToNFCNative(const std::string& in, std::string& out, void* logger = nullptr);

// Numbers and pointers to text. Always true.
bool IntToNativeString(int value, std::string& out, void* logger = nullptr);  // "%d"
std::string IntToNativeString(int value);                                     // "%d"
std::string IntToUTF8(int value);                                             // "%d"
bool LongToNativeString(long long value, std::string& out);                   // "%lld"
std::string LongToUTF8(long value);                                           // "%ld"
// "%f": fixed notation with six decimals, 2.5 gives "2.500000".
bool DoubleToNativeString(double value, std::string& out);
// "0x" and the value in lower-case hexadecimal without leading zeros; null
// gives "0x0".
bool PtrToNativeStr(const void* pointer, std::string& out, void* logger = nullptr);

// Text to numbers. Leading white space is skipped, then an optional sign and
// the decimal digits up to the first other character are read; a text without
// digits gives 0. A value outside the result's range gives the nearest limit
// of the range.
int UTF8ToInt(const std::string& text, void* logger = nullptr);
int NativeStringToInt(const std::string& text, void* logger = nullptr);
long long UTF8ToLong(const std::string& text, void* logger = nullptr);

// As UTF8ToLong, except that a text beginning with "0x" or "0X" is read in
// hexadecimal. A sign before the prefix is not recognised ("-0x10" gives 0).
long long NativeStringToLong(const std::string& text, void* logger = nullptr);

// A text beginning with "0x" or "0X" is read in hexadecimal (0 when no digit
// follows; all bits set when the value does not fit a pointer), any other text
// as UTF8ToLong reads it, taken as a pointer value.
void* NativeStrToPtr(const std::string& text, void* logger = nullptr);

// Copies at most destinationSize - 1 bytes of `source` into `destination` and
// terminates it with a NUL. True when the whole of `source` fitted; false
// (logged) when it was cut, when a pointer is null or destinationSize is zero
// or less (nothing written then). `sourceLength` is not used.
bool StringCopy(char* destination, int destinationSize, const char* source, int sourceLength,
                void* logger = nullptr);

// "Error ", the code in decimal, a blank and the system's text for the code;
// -1 stands for the calling thread's current errno.
std::string GetLastErrorString(int code);

// printf-style formatting; the result holds at most 4095 bytes, longer output
// is cut there. `format` must be a constant of the program: pass outside text
// as a "%s" value. A null format gives "".
std::string StdStringFromStringWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// True when some character's code, taken as unsigned, is 256 or more.
bool IsMultiByte(const std::wstring& text);

}  // namespace StringUtils
