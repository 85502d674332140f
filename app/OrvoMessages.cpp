#include "app/OrvoMessages.h"

// Texts are UTF-8 wide literals; \r, \n and \t are real control characters of the text, and
// blanks at either end belong to it.

const LangPair msgConfirmExit{{
    L"Are you sure do you want to close this application\r\n\t     and Exit from program?",
    L"Вы действительно хотите закрыть это приложение\r\n\t        и выйти из программы?"}};
const LangPair msgConfirmStop{{L"Do you want to stop this process?", L"Вы хотите остановить этот процесс?"}};
const LangPair msgStop{{L"STOP", L"СТОП"}};
const LangPair msgStopHintPrefix{{
    L"If you want to stop this process,\rplease click button «",
    L"Если вы хотите остановить этот процесс,\rпожалуйста нажмите кнопку «"}};
