#include "app/OrvoLanguage.h"

// Texts are UTF-8 wide literals; \r, \n and \t are real control characters of the text, and
// blanks at either end belong to it.

TLanguage CurrentLanguage = LangEnglish;
TLanguage SharedLanguage = LangEnglish;

// Dialog words and hints.
const LangPair msgNo{{L"No", L"Нет"}};
const LangPair msgYes{{L"Yes", L"Да"}};
const LangPair msgClose{{L"Close", L"Закрыть"}};
const LangPair msgCancel{{L"Cancel", L"Отменить"}};
const LangPair msgCloseWindowHint{{L" close window |", L" закрыть окно |"}};
const LangPair msgCloseHint{{L" click here to close |", L" нажмите здесь, чтобы закрыть |"}};
const LangPair msgMoreInfoHint{{
    L" if you want to view \r more information, \r please click here |",
    L" если вы хотите просмотреть \r дополнительную информацию, \r пожалуйста, нажмите на меня |"}};

// Main menu and toolbar.
const LangPair msgLanguage{{L"Language", L"Язык (Language)"}};
const LangPair msgEnglish{{L"English", L"Английский (English)"}};
const LangPair msgRussian{{L"Russian", L"Русский (Russian)"}};
const LangPair msgFile{{L"File", L"Файл"}};
const LangPair msgExit{{L"Exit", L"Выйти"}};
const LangPair msgExitHint{{L" close the program and “Exit” |", L" закрыть программу и “Выйти” |"}};
const LangPair msgOpen{{L"Open", L"Открыть"}};
const LangPair msgSelectDirectoryHint{{
    L" please select source directory |",
    L" пожалуйста, выберите исходный каталог |"}};
const LangPair msgTools{{L"Tools", L"Инструменты"}};
const LangPair msgRemoveToRecycleBin{{L"Remove in «Recycle Bin»", L"Удалить в «Корзину»"}};
const LangPair msgTempWindowsFiles{{L"Temporary «Window» Files", L"Временные файлы «Window»"}};
const LangPair msgTempInternetFiles{{L"Temporary «Internet» Files", L"Временные файлы «Internet»"}};
const LangPair msgRecycleBin{{L"«Recycle Bin»", L"«Корзина»"}};
const LangPair msgHelp{{L"Help", L"Помощь"}};
const LangPair msgAboutMenu{{L"About...", L"О программе..."}};
const LangPair msgStopScanning{{L"Stop scanning", L"Остановить сканирование"}};

// Removal and the results list.
const LangPair msgDeleting{{L"Delete...", L"Удаление..."}};
const LangPair msgRemovedAll{{
    L"All selected files have been removed successfully.",
    L"Все выбранные файлы были успешно удалены."}};
const LangPair msgRemovedSome{{L"Certain files could not be removed.", L"Некоторые файлы не могут быть удалены."}};
const LangPair msgOpenFolder{{L"Open folder", L"Открыть папку"}};
const LangPair msgOpenWith{{L"Open With...", L"Открыть с помощью..."}};
const LangPair msgView{{L"View", L"Смотреть"}};
// The Russian text opens with a Latin "C"; it is kept exactly as the catalogue has always had it.
const LangPair msgProperties{{L"Properties", L"Cвойства"}};
const LangPair msgRemove{{L"Remove", L"Удалить"}};
const LangPair msgDoNotRemove{{L"Do not remove", L"Не удалять"}};
const LangPair msgConfirmDelete{{
    L"Are you sure you want to delete there %d files?",
    L"Вы действительно хотите удалить %d файла(ов)?"}};
const LangPair msgConfirmRecycle{{
    L"Are you sure you want to send these %d files to the «Recycle Bin»?",
    L"Вы действительно хотите отправить эти %d файла(ов) в «Корзину»?"}};

// Mask dialog, attention notice, system folders and shell actions.
const LangPair msgMaxChars{{L"Maximum %d characters", L"Максимум %d символов"}};
const LangPair msgAttention{{L"Attention!", L"Внимание!"}};
const LangPair msgDoNotShowAgain{{L"Do not show this message.", L"Больше не показывать это сообщение."}};
const LangPair msgSelectFolder{{L"Please select folder", L"Пожалуйста, выберите папку"}};
const LangPair msgFileNotFound{{L"The system cannot find the file specified", L"Не удается найти указанный файл"}};
const LangPair msgPathNotFound{{
    L"The system cannot find the path specified",
    L"Системе не удается найти указанный путь"}};

// File viewer.
const LangPair msgSelectFileHint{{L" please select source file |", L" пожалуйста, выберите исходный файл |"}};
const LangPair msgSearch{{L"Search", L"Поиск"}};
const LangPair msgFind{{L"Find", L"Найти"}};
const LangPair msgSearchAgain{{L"Search Again", L"Искать снова"}};
const LangPair msgCalculator{{L"Calculator", L"Калькулятор"}};
const LangPair msgReviewMode{{L"Review mode", L"Режим просмотра"}};
const LangPair msgBinaryMode{{L"Binary (fixed line length)", L"Двоичный (фиксированная длина строки)"}};
const LangPair msgHexMode{{L"Hexadecimal", L"Шестнадцатеричный"}};
const LangPair msgAbout{{L"About", L"О программе"}};
const LangPair msgFilesOfType{{L"Files of type:", L"Тип файлов:"}};
const LangPair msgLookInFolder{{L"Look in folder:", L"Искать в папке:"}};
const LangPair msgFileNameLabel{{L"File name:", L"Имя файла:"}};
const LangPair msgAnyFileFilter{{L"Any file (*.*)|*.*", L"Любой файл (*.*)|*.*"}};
// "Прододжить" is the catalogue's own spelling and stays.
const LangPair msgSearchAgainFrom{{
    L"Cannot find text «%s».\r\rSearch again from “%s” information?",
    L"Не удается найти «%s».\r\rПрододжить поиск с “%s” информации?"}};
const LangPair msgFromTop{{L"TOP", L"НАЧАЛА"}};
const LangPair msgCopySelectedText{{L"Copy selected text", L"Копировать выделенный текст"}};
const LangPair msgDuplicating{{L"Duplicate...", L"Дублирование..."}};

// State entries: [state][language].
const StateEntry msgNoYes{{{{L"“NO”", L"“НЕТ”"}}, {{L"“YES”", L"“ДА”"}}}};
const StateEntry msgSetReset{{{{L"Set", L"Установить"}}, {{L"Reset", L"Сбросить"}}}};
