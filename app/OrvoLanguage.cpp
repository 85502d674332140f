/*
 * Defines the catalogue's texts and keeps a registry of them. Each CATALOGUE_ENTRY or
 * CATALOGUE_STATE_ENTRY expands to a static TCatalogueRegistration just before the definition. Its
 * constructor appends the entry's name, address and pair count to CatalogueList, so once this
 * file's static initialisation has run, CatalogueEntries lists every entry in definition order. Tr
 * and TrShared read a pair's position by CurrentLanguage or SharedLanguage.
 */
#include "app/OrvoLanguage.h"

namespace {
// Filled while the catalogue files are initialised, whatever their order.
std::vector<TCatalogueEntry>& CatalogueList() {
  // A function-local static is built on its first call, so the first registration finds the list
  // ready whichever file initialises first.
  static std::vector<TCatalogueEntry> list;
  return list;
}
}  // namespace

const std::vector<TCatalogueEntry>& CatalogueEntries() { return CatalogueList(); }

// Only the pointer is kept; the pairs are static constants, so the pointer stays valid for the
// program's life.
TCatalogueRegistration::TCatalogueRegistration(const char* name, const LangPair* pairs, size_t count) {
  CatalogueList().push_back({name, pairs, count});
}

// Texts are UTF-8 wide literals; \r, \n and \t are real control characters of the text, and
// blanks at either end belong to it.

TLanguage CurrentLanguage = LangEnglish;
// Both start at English; whatever sets CurrentLanguage must set SharedLanguage to the same value,
// as the header requires them to be equal.
TLanguage SharedLanguage = LangEnglish;

// Dialog words and hints.
CATALOGUE_ENTRY(msgNo){{L"No", L"Нет"}};
CATALOGUE_ENTRY(msgYes){{L"Yes", L"Да"}};
CATALOGUE_ENTRY(msgClose){{L"Close", L"Закрыть"}};
CATALOGUE_ENTRY(msgCancel){{L"Cancel", L"Отменить"}};
CATALOGUE_ENTRY(msgCloseWindowHint){{L" close window |", L" закрыть окно |"}};
CATALOGUE_ENTRY(msgCloseHint){{L" click here to close |", L" нажмите здесь, чтобы закрыть |"}};
// Each \r breaks the hint into lines; the part before the final bar is what the tooltip shows.
CATALOGUE_ENTRY(msgMoreInfoHint){{
    L" if you want to view \r more information, \r please click here |",
    L" если вы хотите просмотреть \r дополнительную информацию, \r пожалуйста, нажмите на меня |"}};

// Main menu and toolbar.
CATALOGUE_ENTRY(msgLanguage){{L"Language", L"Язык (Language)"}};
// The Russian texts keep the English name in brackets, so the item can be found whichever language
// is in force.
CATALOGUE_ENTRY(msgEnglish){{L"English", L"Английский (English)"}};
CATALOGUE_ENTRY(msgRussian){{L"Russian", L"Русский (Russian)"}};
CATALOGUE_ENTRY(msgFile){{L"File", L"Файл"}};
CATALOGUE_ENTRY(msgExit){{L"Exit", L"Выйти"}};
CATALOGUE_ENTRY(msgExitHint){{L" close the program and “Exit” |", L" закрыть программу и “Выйти” |"}};
CATALOGUE_ENTRY(msgOpen){{L"Open", L"Открыть"}};
CATALOGUE_ENTRY(msgSelectDirectoryHint){{
    L" please select source directory |",
    L" пожалуйста, выберите исходный каталог |"}};
CATALOGUE_ENTRY(msgTools){{L"Tools", L"Инструменты"}};
CATALOGUE_ENTRY(msgRemoveToRecycleBin){{L"Remove in «Recycle Bin»", L"Удалить в «Корзину»"}};
CATALOGUE_ENTRY(msgTempWindowsFiles){{L"Temporary «Window» Files", L"Временные файлы «Window»"}};
CATALOGUE_ENTRY(msgTempInternetFiles){{L"Temporary «Internet» Files", L"Временные файлы «Internet»"}};
CATALOGUE_ENTRY(msgRecycleBin){{L"«Recycle Bin»", L"«Корзина»"}};
CATALOGUE_ENTRY(msgHelp){{L"Help", L"Помощь"}};
CATALOGUE_ENTRY(msgAboutMenu){{L"About...", L"О программе..."}};
CATALOGUE_ENTRY(msgStopScanning){{L"Stop scanning", L"Остановить сканирование"}};

// Removal and the results list.
CATALOGUE_ENTRY(msgDeleting){{L"Delete...", L"Удаление..."}};
CATALOGUE_ENTRY(msgRemovedAll){{
    L"All selected files have been removed successfully.",
    L"Все выбранные файлы были успешно удалены."}};
CATALOGUE_ENTRY(msgRemovedSome){{L"Certain files could not be removed.", L"Некоторые файлы не могут быть удалены."}};
CATALOGUE_ENTRY(msgOpenFolder){{L"Open folder", L"Открыть папку"}};
CATALOGUE_ENTRY(msgOpenWith){{L"Open With...", L"Открыть с помощью..."}};
CATALOGUE_ENTRY(msgView){{L"View", L"Смотреть"}};
// The Russian text opens with a Latin "C"; it is kept exactly as the catalogue has always had it.
CATALOGUE_ENTRY(msgProperties){{L"Properties", L"Cвойства"}};
CATALOGUE_ENTRY(msgRemove){{L"Remove", L"Удалить"}};
CATALOGUE_ENTRY(msgDoNotRemove){{L"Do not remove", L"Не удалять"}};
// One argument fills %d in either language, so both texts must keep the same placeholders in the
// same order.
CATALOGUE_ENTRY(msgConfirmDelete){{
    L"Are you sure you want to delete there %d files?",
    L"Вы действительно хотите удалить %d файла(ов)?"}};
CATALOGUE_ENTRY(msgConfirmRecycle){{
    L"Are you sure you want to send these %d files to the «Recycle Bin»?",
    L"Вы действительно хотите отправить эти %d файла(ов) в «Корзину»?"}};

// Mask dialog, attention notice, system folders and shell actions.
CATALOGUE_ENTRY(msgMaxChars){{L"Maximum %d characters", L"Максимум %d символов"}};
CATALOGUE_ENTRY(msgAttention){{L"Attention!", L"Внимание!"}};
CATALOGUE_ENTRY(msgDoNotShowAgain){{L"Do not show this message.", L"Больше не показывать это сообщение."}};
CATALOGUE_ENTRY(msgSelectFolder){{L"Please select folder", L"Пожалуйста, выберите папку"}};
CATALOGUE_ENTRY(msgFileNotFound){{L"The system cannot find the file specified", L"Не удается найти указанный файл"}};
CATALOGUE_ENTRY(msgPathNotFound){{
    L"The system cannot find the path specified",
    L"Системе не удается найти указанный путь"}};

// File viewer.
CATALOGUE_ENTRY(msgSelectFileHint){{L" please select source file |", L" пожалуйста, выберите исходный файл |"}};
CATALOGUE_ENTRY(msgSearch){{L"Search", L"Поиск"}};
CATALOGUE_ENTRY(msgFind){{L"Find", L"Найти"}};
CATALOGUE_ENTRY(msgSearchAgain){{L"Search Again", L"Искать снова"}};
CATALOGUE_ENTRY(msgCalculator){{L"Calculator", L"Калькулятор"}};
CATALOGUE_ENTRY(msgReviewMode){{L"Review mode", L"Режим просмотра"}};
CATALOGUE_ENTRY(msgBinaryMode){{L"Binary (fixed line length)", L"Двоичный (фиксированная длина строки)"}};
CATALOGUE_ENTRY(msgHexMode){{L"Hexadecimal", L"Шестнадцатеричный"}};
CATALOGUE_ENTRY(msgAbout){{L"About", L"О программе"}};
CATALOGUE_ENTRY(msgFilesOfType){{L"Files of type:", L"Тип файлов:"}};
CATALOGUE_ENTRY(msgLookInFolder){{L"Look in folder:", L"Искать в папке:"}};
CATALOGUE_ENTRY(msgFileNameLabel){{L"File name:", L"Имя файла:"}};
// Not a hint, since it does not end in " |"; the part after the bar is the filter pattern, and it
// is the same in both languages.
CATALOGUE_ENTRY(msgAnyFileFilter){{L"Any file (*.*)|*.*", L"Любой файл (*.*)|*.*"}};
// "Прододжить" is the catalogue's own spelling and stays.
CATALOGUE_ENTRY(msgSearchAgainFrom){{
    // Both texts have two %s in the same order; \r\r leaves an empty line between the sentences.
    L"Cannot find text «%s».\r\rSearch again from “%s” information?",
    L"Не удается найти «%s».\r\rПрододжить поиск с “%s” информации?"}};
CATALOGUE_ENTRY(msgFromTop){{L"TOP", L"НАЧАЛА"}};
CATALOGUE_ENTRY(msgCopySelectedText){{L"Copy selected text", L"Копировать выделенный текст"}};
CATALOGUE_ENTRY(msgDuplicating){{L"Duplicate...", L"Дублирование..."}};

// State entries: [state][language].
CATALOGUE_STATE_ENTRY(msgNoYes){{{{L"“NO”", L"“НЕТ”"}}, {{L"“YES”", L"“ДА”"}}}};
// Position 0 is Set and 1 is Reset; Tr maps any nonzero state to 1.
CATALOGUE_STATE_ENTRY(msgSetReset){{{{L"Set", L"Установить"}}, {{L"Reset", L"Сбросить"}}}};
