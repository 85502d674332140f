/*
 * Holds one style row per message kind and builds the stop hint. MessageKindStyle indexes the
 * eight-row table by kind, so the row order must follow the mk constants in MessageKinds.h.
 */
#include "app/MessageKinds.h"

namespace {

// Packs as 0x00BBGGRR: Rgb(255, 0, 0) is 0x0000FF.
constexpr uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) { return r | (g << 8) | (uint32_t(b) << 16); }

constexpr uint16_t IconInformation = 32516;  // IDI_ASTERISK
constexpr uint16_t IconError = 32513;        // IDI_HAND
constexpr uint16_t IconWarning = 32515;      // IDI_EXCLAMATION
constexpr uint16_t IconQuestion = 32514;     // IDI_QUESTION

const TMessageKindStyle KindStyles[8] = {
    {TMessageSound::Warning, IconInformation, false, &msgClose, false, 0, 0},
    {TMessageSound::Warning, IconError, false, &msgClose, false, 0, 0},
    {TMessageSound::Information, IconWarning, true, &msgCancel, false, 0, 0},
    {TMessageSound::Information, IconQuestion, true, &msgNo, false, 0, 0},
    {TMessageSound::Program, IconQuestion, true, &msgCancel, true, Rgb(128, 0, 128), 14},
    {TMessageSound::Information, IconWarning, false, &msgClose, true, Rgb(255, 0, 0), 24},
    {TMessageSound::Information, IconQuestion, true, &msgNo, true, Rgb(255, 0, 255), 14},
    {TMessageSound::Information, IconWarning, false, &msgClose, true, Rgb(255, 0, 255), 14},
};

}  // namespace

// A kind of 8 or more gets row 0 instead of reading past the table.
const TMessageKindStyle& MessageKindStyle(TMessageKind kind) { return KindStyles[kind < 8 ? kind : 0]; }

std::wstring StopHintText(TLanguage language, const std::wstring& buttonName) {
  // An empty buttonName falls back to msgStop's text in the same language.
  const std::wstring name = buttonName.empty() ? std::wstring(Tr(msgStop, language)) : buttonName;
  return std::wstring(Tr(msgStopHintPrefix, language)) + name + L"»";
}
