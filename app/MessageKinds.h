#pragma once
// The kinds of the program's messages: what the message window shows for each (sound, icon,
// buttons, font), and the stop hint's text.
#include <cstdint>
#include <string>

#include "app/Catalogue.h"

// A message kind (0 to 7) fixes the message window's sound, icon, buttons and text font.

using TMessageKind = uint8_t;

// The kinds by what they show (the table of MessageKindStyle).
inline constexpr TMessageKind mkInformation = 0;    // information icon, Close
inline constexpr TMessageKind mkError = 1;          // error icon, Close
inline constexpr TMessageKind mkWarningYesCancel = 2;  // warning icon, Yes and Cancel
inline constexpr TMessageKind mkQuestionYesNo = 3;  // question icon, Yes and No
inline constexpr TMessageKind mkExitQuestion = 4;   // the program's sound, purple title, Yes and Cancel
inline constexpr TMessageKind mkBigWarning = 5;     // warning icon, red 24-point title, Close
inline constexpr TMessageKind mkStopQuestion = 6;   // question icon, fuchsia title, Yes and No
inline constexpr TMessageKind mkStopHint = 7;       // warning icon, fuchsia title, Close

enum class TMessageSound : uint8_t {
  Warning,      // the system's warning sound
  Information,  // the system's information sound
  Program,      // the program's own sound "OrvoIncorrec"
};

struct TMessageKindStyle {
  TMessageSound Sound;
  uint16_t IconId;              // the system icon: 32516 information, 32513 error, 32515 warning, 32514 question
  bool ShowYes;                 // the Yes button is shown
  const LangPair* OtherButton;  // caption of the other button
  bool OwnFont;                 // false: the design font (regular blue Times New Roman, 16 px)
  uint32_t FontColor;           // 0x00BBGGRR, with OwnFont
  int FontPoints;               // with OwnFont
};

// The style of a kind; a kind above 7 is shown as kind 0.
const TMessageKindStyle& MessageKindStyle(TMessageKind kind);

// The stop hint: msgStopHintPrefix, the button's name (msgStop when empty) and "»", in the
// given language.
std::wstring StopHintText(TLanguage language, const std::wstring& buttonName = {});
