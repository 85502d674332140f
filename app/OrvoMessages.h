#pragma once
// The catalogue entries of the message window and its confirmation routines.
#include "app/OrvoLanguage.h"

// Asked when the user presses Escape in the main window.
extern const LangPair msgConfirmExit;
// Asked when the user stops a running scan.
extern const LangPair msgConfirmStop;
// The Stop button's name, used in the stop hint when no other name is given.
extern const LangPair msgStop;
// The stop hint is this prefix, the button's name and a closing "»".
extern const LangPair msgStopHintPrefix;
