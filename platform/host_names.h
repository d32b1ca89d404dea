#pragma once
// The host layer's two Java classes and the static methods the library calls on them, as the JVM
// names them. The native entry points spell the same classes in their own names, as JNI requires.
namespace host {

// Carries the bridge's messages both ways.
inline constexpr const char* MessageClass = "com/larkwoodplay/bobbinfair/AndroidNDKHelper";
inline constexpr const char* MessageMethod = "RecieveCppMessage";  // spelled as the host spells it

// Owns the game for the app; the library asks it to open web pages.
inline constexpr const char* LibraryClass = "com/larkwoodplay/bobbinfair/GameLibrary";
inline constexpr const char* OpenUrlMethod = "openUrl";

}  // namespace host
