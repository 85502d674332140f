// Every text of the catalogue, English and Russian. Texts are UTF-8 wide literals; \r, \n and \t
// are real control characters of the text, and blanks at either end belong to it.
#include "app/Catalogue.h"

#include <array>
#include <utility>

// The table of CatalogueEntries, built by the compiler: each definition below adds its row,
// numbered in the order of definition, and the table takes every row there is (a gap in the
// numbers would not compile).
template <int Row>
struct TCatalogueRow;
// __COUNTER__ expands to a value one higher each time it is used in this file, so reading it here
// and adding one makes the first CATALOGUE_ROW's own read land on row 0. Each row reads
// __COUNTER__ exactly once, so rows run 0, 1, 2 in order; any other use of __COUNTER__ between
// here and CatalogueRowCount would skip a number and leave a row undefined.
constexpr int CatalogueFirstRow = __COUNTER__ + 1;
// Specialises TCatalogueRow for the next row with the entry's name as text, the address of its
// pairs and their count. The address can be taken before the definition that follows it, because
// the header has already declared the object extern, and an address is a constant the row can
// hold.
#define CATALOGUE_ROW(name, pairs, count)                      \
  template <>                                                  \
  struct TCatalogueRow<__COUNTER__ - CatalogueFirstRow> {      \
    static constexpr TCatalogueEntry Entry{#name, pairs, count}; \
  }

// Defines an entry its header declares, with its row: CATALOGUE_ENTRY(msgYes){{L"Yes", L"Да"}};
#define CATALOGUE_ENTRY(name)        \
  CATALOGUE_ROW(name, &name, 1); \
  const LangPair name
// Like CATALOGUE_ENTRY, but the row points at the State array of a StateEntry and counts its two
// states, so the row covers both of them.
#define CATALOGUE_STATE_ENTRY(name)        \
  CATALOGUE_ROW(name, name.State, 2); \
  const StateEntry name

// Dialog words and hints.
CATALOGUE_ENTRY(msgNo){{L"No", L"Нет"}};
CATALOGUE_ENTRY(msgYes){{L"Yes", L"Да"}};
CATALOGUE_ENTRY(msgClose){{L"Close", L"Закрыть"}};
CATALOGUE_ENTRY(msgCancel){{L"Cancel", L"Отменить"}};
// The leading blank and the trailing " |" both belong to the text; by the header's rule the hint
// is everything before the bar, its leading blank included.
CATALOGUE_ENTRY(msgCloseWindowHint){{L" close window |", L" закрыть окно |"}};
CATALOGUE_ENTRY(msgCloseHint){{L" click here to close |", L" нажмите здесь, чтобы закрыть |"}};
CATALOGUE_ENTRY(msgMoreInfoHint){{
    // The \r characters are real carriage returns inside the hint, two in each language, at
    // matching points of the sentence.
    L" if you want to view \r more information, \r please click here |",
    L" если вы хотите просмотреть \r дополнительную информацию, \r пожалуйста, нажмите на меня |"}};
CATALOGUE_ENTRY(msgAccSizeGrip){{L"Size grip", L"Захват для изменения размера"}};
CATALOGUE_ENTRY(msgAccProgress){{L"Progress", L"Ход выполнения"}};
CATALOGUE_ENTRY(msgAccInformation){{L"Information", L"Информация"}};
CATALOGUE_ENTRY(msgAccError){{L"Error", L"Ошибка"}};
CATALOGUE_ENTRY(msgAccWarning){{L"Warning", L"Предупреждение"}};
CATALOGUE_ENTRY(msgAccQuestion){{L"Question", L"Вопрос"}};
CATALOGUE_ENTRY(msgAccPress){{L"Press", L"Нажать"}};
CATALOGUE_ENTRY(msgAccJump){{L"Jump", L"Перейти"}};
CATALOGUE_ENTRY(msgAccCheck){{L"Check", L"Отметить"}};
CATALOGUE_ENTRY(msgAccUncheck){{L"Uncheck", L"Снять отметку"}};

// Main menu and toolbar.
CATALOGUE_ENTRY(msgLanguage){{L"Language", L"Язык (Language)"}};
// The Russian texts of this entry and the next, like msgLanguage's, add the English word in
// parentheses.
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
// RemovalQuestion picks this text for a removal for good and fills %d with the count as decimal
// text, so a count of 12 puts "12" where %d stands.
CATALOGUE_ENTRY(msgConfirmDelete){{
    L"Are you sure you want to delete there %d files?",
    L"Вы действительно хотите удалить %d файла(ов)?"}};
// Chosen when the removal goes into the Recycle Bin and the drive has one; msgConfirmNoRecycleBin
// takes its place when the drive has none.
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
// The bar here is not at the end of the text, so the hint rule does not apply: the text keeps a
// display name and the pattern *.* on either side of the bar, in both languages alike.
CATALOGUE_ENTRY(msgAnyFileFilter){{L"Any file (*.*)|*.*", L"Любой файл (*.*)|*.*"}};
// "Прододжить" is the catalogue's own spelling and stays.
CATALOGUE_ENTRY(msgSearchAgainFrom){{
    // Two %s placeholders in this order: the text that was not found, then the place a new search
    // would start from.
    L"Cannot find text «%s».\r\rSearch again from “%s” information?",
    L"Не удается найти «%s».\r\rПрододжить поиск с “%s” информации?"}};
CATALOGUE_ENTRY(msgFromTop){{L"TOP", L"НАЧАЛА"}};
CATALOGUE_ENTRY(msgCopySelectedText){{L"Copy selected text", L"Копировать выделенный текст"}};
CATALOGUE_ENTRY(msgDuplicating){{L"Duplicate...", L"Дублирование..."}};

// State entries: [state][language].
CATALOGUE_STATE_ENTRY(msgNoYes){{{{L"“NO”", L"“НЕТ”"}}, {{L"“YES”", L"“ДА”"}}}};
// Three brace levels: the StateEntry, its State array of two LangPairs, and each pair's own texts.
// State 0 holds “NO” and Set, state 1 holds “YES” and Reset; msgNoYes above has the same layout,
// read as [state][language].
CATALOGUE_STATE_ENTRY(msgSetReset){{{{L"Set", L"Установить"}}, {{L"Reset", L"Сбросить"}}}};

// Each window's own texts.
// Main window.
CATALOGUE_ENTRY(msgTitle){{L"Removing temporary files by the mask.", L"Удаление временных файлов по маске."}};
CATALOGUE_ENTRY(msgMask){{L"Mask", L"Маска"}};
CATALOGUE_ENTRY(msgMaskHint){{
    L" set mask to search temporary files |",
    L" установить маску для поиска временных файлов |"}};
CATALOGUE_ENTRY(msgScanResultsHint){{L" view scan results |", L" просмотр результатов сканирования |"}};
// The \t runs line the values up in columns, and the Russian text has more of them because its
// labels are longer. The five placeholders come in the same order in both languages: masks,
// folders, files, found, time.
CATALOGUE_ENTRY(msgScanSummary){{
    L"Mask:\t\t\t%s\r"
        L"Scanned:\r"
        L"\tfolders:\t\t%0.n\r"
        L"\tfiles:\t\t%0.n\r"
        L"Found for delete:\t%0.n\r"
        L"Time scan:\t\t%s",
    L"Маска:\t\t\t\t%s\r"
        L"Отсканированно:\r"
        L"\tпапки:\t\t\t%0.n\r"
        L"\tфайлы:\t\t\t%0.n\r"
        L"Найдено для удаления:\t%0.n\r"
        L"Время сканирования:\t%s"}};
CATALOGUE_ENTRY(msgSelectSourceFolder){{
    L"Please select source folder for search.",
    L"Пожалуйста, выберите исходную папку для поиска."}};
CATALOGUE_ENTRY(msgNothingFound){{L"Not found files for remove", L"Не найдено файлов для удаления"}};
CATALOGUE_ENTRY(msgPleaseWait){{
    L"Please wait until the scan is complete and the results are displayed.",
    L"Пожалуйста, дождитесь завершения сканирования и отображения результатов."}};
// "Отсканированно" is the catalogue's own spelling and stays.
CATALOGUE_ENTRY(msgScanned){{L"Scanned:", L"Отсканированно:"}};
// The blanks, dash and comma at both ends belong to these fragments, so they keep their spacing
// wherever they are joined.
CATALOGUE_ENTRY(msgFoldersCount){{L" folders - ", L" папки - "}};
CATALOGUE_ENTRY(msgFilesCount){{L", files - ", L", файлы - "}};
CATALOGUE_ENTRY(msgFoundForDelete){{L"Found for delete: ", L"Найдено для удаления: "}};
CATALOGUE_ENTRY(msgTimeElapsed){{L"Time elapsed: ", L"Времени прошло: "}};
CATALOGUE_ENTRY(msgDeleteButton){{L"Delete «%.0n» file(s)", L"Удалить «%.0n» файла (ов)"}};
CATALOGUE_ENTRY(msgListHelp){{
    L"Please select item and\r"
        L"•  if you want set mode \"Remove\" / \"Undo remove\",\r"
        L"   please double click left mouse button;\r"
        L"•  if you want view more information,\r"
        L"   please click right mouse button.",
    L"Пожалуйста, выберите элемент и\r"
        L"•  если вы хотите установить режим \"Удалить\" / \"Отменить удаление\",\r"
        L"   дважды щелкните левой кнопкой мыши;\r"
        L"•  если вы хотите просмотреть дополнительную информацию,\r"
        L"   нажмите правую кнопку мыши."}};
// FailureReasonText maps each tRemovalReason onto one of these texts, from here down to
// msgReasonChangedSinceScan; only msgReasonShellError takes a placeholder. Every English text
// begins "Not removed:" and every Russian one "Не удалён:".
CATALOGUE_ENTRY(msgReasonNotRegularFile){{
    L"Not removed: a link or not a regular file.",
    L"Не удалён: это ссылка или не обычный файл."}};
CATALOGUE_ENTRY(msgReasonInUse){{
    L"Not removed: the file is in use by another program.",
    L"Не удалён: файл используется другой программой."}};
CATALOGUE_ENTRY(msgReasonAccessDenied){{L"Not removed: access denied.", L"Не удалён: доступ запрещён."}};
CATALOGUE_ENTRY(msgReasonTooLong){{
    L"Not removed: the path is too long for the «Recycle Bin».",
    L"Не удалён: путь слишком длинный для «Корзины»."}};
CATALOGUE_ENTRY(msgReasonVanished){{L"Not removed: the file is no longer there.", L"Не удалён: файла больше нет."}};
CATALOGUE_ENTRY(msgReasonDeclined){{
    L"Not removed: deleting it for good was declined.",
    L"Не удалён: окончательное удаление отклонено."}};
CATALOGUE_ENTRY(msgReasonStillThere){{
    L"Not removed: the file is still in place after the removal.",
    L"Не удалён: файл остался на месте после удаления."}};
CATALOGUE_ENTRY(msgReasonChanged){{
    L"Not removed: changed during removal.", L"Не удалён: изменён во время удаления."}};
CATALOGUE_ENTRY(msgReasonNotRecyclable){{
    L"Not removed: the «Recycle Bin» cannot take it.",
    L"Не удалён: «Корзина» не может его принять."}};
// The %s receives the code as FailureReasonText formats it, hexadecimal with a 0x prefix, for
// example 0xFF for 255.
CATALOGUE_ENTRY(msgReasonShellError){{
    L"Not removed: Windows reported error %s.",
    L"Не удалён: Windows сообщила об ошибке %s."}};
CATALOGUE_ENTRY(msgReasonChangedSinceScan){{
    L"Not removed: changed since the scan.", L"Не удалён: изменён после поиска."}};
// The scan's last two steps, shown in the scanning panel.
CATALOGUE_ENTRY(msgSorting){{L"Sorting...", L"Сортировка..."}};
CATALOGUE_ENTRY(msgForming){{L"Forming...", L"Формирование..."}};
CATALOGUE_ENTRY(msgAccFoundFiles){{L"Found files", L"Найденные файлы"}};
CATALOGUE_ENTRY(msgAccRemoved){{L"Removed.", L"Удалён."}};
// The marked files' total in the status line, by the removal mode.
CATALOGUE_ENTRY(msgTotalToRecycleBin){{L"%s file(s), %s to the «Recycle Bin»", L"Файлов: %s, %s — в «Корзину»"}};
// Both total texts take two %s: MarkedTotalText passes the count already turned into text, then
// the size as its caller formatted it, so the count comes first in both languages.
CATALOGUE_ENTRY(msgTotalForGood){{L"%s file(s), %s to delete for good", L"Файлов: %s, %s — удалить навсегда"}};
// The leading \r starts a new line after msgScanSummary's last line, and the tab lines the size up
// with the columns above.
CATALOGUE_ENTRY(msgFoundTotal){{L"\rSize found:\t\t%s", L"\rНайдено объёмом:\t%s"}};
// Begins with \r like msgFoundTotal; its two %0.n are the age limit in days, then the number of
// newer matching files that were left alone.
CATALOGUE_ENTRY(msgAgeFilterSummary){{
    L"\rOnly files not changed for %0.n days;\r%0.n newer file(s) were left alone.",
    L"\rТолько файлы, не изменявшиеся %0.n дн.;\rболее новых файлов оставлено: %0.n."}};
CATALOGUE_ENTRY(msgAlwaysKeep){{L"Always keep", L"Всегда сохранять"}};
CATALOGUE_ENTRY(msgForgetKept){{L"Forget kept files", L"Забыть сохраняемые файлы"}};
CATALOGUE_ENTRY(msgConfirmForgetKept){{
    L"Forget all %0.n kept files and folders?\rLater scans will mark them for removal again.",
    L"Забыть все сохраняемые файлы и папки (%0.n)?\rПри следующих сканированиях они снова будут отмечены для удаления."}};
// RemovalQuestion takes this text for a Recycle Bin removal on a drive without a bin; the \r parts
// the warning from the question.
CATALOGUE_ENTRY(msgConfirmNoRecycleBin){{
    L"This drive has no «Recycle Bin»: these %d files will be deleted for good.\rAre you sure you want to delete them?",
    L"На этом диске нет «Корзины»: эти %d файла(ов) будут удалены навсегда.\rВы действительно хотите их удалить?"}};
// FailureReasonText returns this for an entry whose state image is DeletedForGoodImage, before it
// looks at any reason, so it reads as an outcome rather than a failure.
CATALOGUE_ENTRY(msgOutcomeDeletedForGood){{
    L"Deleted for good: the «Recycle Bin» did not take the file.",
    L"Удалён навсегда: «Корзина» не приняла файл."}};
// Filled by NotRecyclableQuestion with the count of files the bin refused.
CATALOGUE_ENTRY(msgConfirmNotRecyclable){{
    L"%d file(s) cannot go to the «Recycle Bin».\rDelete them for good?",
    L"Файлов, которые нельзя поместить в «Корзину»: %d.\rУдалить их навсегда?"}};
CATALOGUE_ENTRY(msgKeepListUnreadable){{
    L"The list of always kept files cannot be read:\r%s\rNothing is removed until it can be read.",
    L"Не удаётся прочитать список всегда сохраняемых файлов:\r%s\rНичего не будет удалено, пока его не удастся прочитать."}};

// Mask dialog.
CATALOGUE_ENTRY(msgMasksToSearch){{L"Masks to search:", L"Маски для поиска:"}};
CATALOGUE_ENTRY(msgSearchMode){{L"Search mode:", L" Режим поиска:"}};
CATALOGUE_ENTRY(msgStandardPage){{L" Standard ", L" Стандартный "}};
CATALOGUE_ENTRY(msgCustomerPage){{L" Customer ", L" Пользовательский "}};
CATALOGUE_ENTRY(msgFileNameHeader){{L"File name", L"Имя файла"}};
CATALOGUE_ENTRY(msgFileExtensionHeader){{L"File extension", L"Расширение файла"}};
CATALOGUE_ENTRY(msgMaskHelp){{
    L"To set or reset the mask,\rclick on the image or text",
    L"Чтобы установить или сбросить значения маски\rнажмите на изображение или текст"}};
CATALOGUE_ENTRY(msgMaskToggleHint){{L" click me to “%s” mask |", L" нажмите, чтобы “%s” маску |"}};
CATALOGUE_ENTRY(msgMaskOkHint){{L" set new value for «Mask» |", L" установить новые значения «Маски» |"}};
// The \" pairs are straight quote characters inside the text, where most other entries use
// typographic quotes.
CATALOGUE_ENTRY(msgEnterCustomMask){{L"Please enter value of \"Masks\"", L"Пожалуйста, введите значение \"Маски\""}};
CATALOGUE_ENTRY(msgAgeFilterCheck){{L"Only files not changed for", L"Только файлы, не изменявшиеся"}};
CATALOGUE_ENTRY(msgAgeFilterDays){{L"days", L"дн."}};
CATALOGUE_ENTRY(msgAgeFilterHint){{
    L" leave alone files changed recently: a program may still use them |",
    L" не трогать недавно изменённые файлы: они могут быть ещё нужны программе |"}};

// Attention notice.
CATALOGUE_ENTRY(msgNotResponsible){{
    L"The program is not responsible for deleting files.",
    L"Программа не несет ответственности за удаление файлов."}};

// File viewer: its caption, the refusal to copy a selection too large for the clipboard, and
// the refusal to search for a text the viewer's code page cannot hold.
CATALOGUE_ENTRY(msgViewerCaption){{
    L"Viewing file in hexadecimal / binary format",
    L"Просмотр файла в шестнадцатеричном / двоичный формате"}};
CATALOGUE_ENTRY(msgSelectionTooLarge){{
    L"The selection is larger than 64 MB and cannot be copied.\rPlease select less text.",
    L"Выделение больше 64 МБ и не может быть скопировано.\rПожалуйста, выделите меньше текста."}};
CATALOGUE_ENTRY(msgSearchTextNotInCodePage){{
    L"The text «%s» has characters that the viewer's code page cannot show.\rNothing was searched for.",
    L"В тексте «%s» есть символы, которых нет в кодовой странице просмотра.\rПоиск не выполнялся."}};

// One description per standard mask, in the order of the mask table.
const std::array<LangPair, StandardMaskCount> msgMaskDescription{{
    {{L"", L""}},  // ~*.*
    {{L"", L""}},  // .~*
    {{L"Temporary File", L"Временный файл"}},  // .$$$
    {{L"Backup File", L"Файл резервного копирования"}},  // .BAK
    {{L"Saved File Fragment", L"Сохраненный фрагмент файла"}},  // .CHK
    {{L"Backup File", L"Файл резервного копирования"}},  // .OLD
    {{L"Windows Help Index File", L"Индексный файл справки Windows"}},  // .GID
    {{L"Temporary File", L"Временный файл"}},  // .TMP
}};
// msgMaskDescription is an array, not a LangPair, so its row is written out directly: it points at
// the first description and counts StandardMaskCount rows. The initializer above must keep one row
// per standard mask in the mask table's order; std::array accepts fewer initializers than its size
// and value-initialises the rest, so a missing row would still build.
CATALOGUE_ROW(msgMaskDescription, msgMaskDescription.data(), StandardMaskCount);

// Message window questions and the stop hint.
CATALOGUE_ENTRY(msgConfirmExit){{
    // Unlike most texts this one breaks its line with \r\n, and the tab and blanks after it indent
    // the second line; the Russian text uses more blanks to indent its own.
    L"Are you sure do you want to close this application\r\n\t     and Exit from program?",
    L"Вы действительно хотите закрыть это приложение\r\n\t        и выйти из программы?"}};
CATALOGUE_ENTRY(msgConfirmStop){{L"Do you want to stop this process?", L"Вы хотите остановить этот процесс?"}};
CATALOGUE_ENTRY(msgStop){{L"STOP", L"СТОП"}};
CATALOGUE_ENTRY(msgStopHintPrefix){{
    L"If you want to stop this process,\rplease click button «",
    L"Если вы хотите остановить этот процесс,\rпожалуйста нажмите кнопку «"}};

namespace {
// Reads __COUNTER__ once more after the last row, and the difference from CatalogueFirstRow is the
// number of rows. If the first read gave 10, CatalogueFirstRow is 11, three rows take 11, 12 and
// 13 as rows 0 to 2, and this read gives 14, so the count is 3. An entry defined below this line
// would not be in the table.
constexpr int CatalogueRowCount = __COUNTER__ - CatalogueFirstRow;

// Expands TCatalogueRow<Row>::Entry once for each index from 0 up to the count less one, in order.
// A skipped number leaves that specialisation undefined, so the expansion fails to compile rather
// than yielding a short table.
template <size_t... Row>
constexpr std::array<TCatalogueEntry, sizeof...(Row)> CatalogueRows(std::index_sequence<Row...>) {
  return {TCatalogueRow<int(Row)>::Entry...};
}

// constexpr makes the table constant-initialised, so CatalogueEntries returns complete rows even
// when called during other objects' dynamic initialisation; the entries hold only names, addresses
// and counts, all constants.
constexpr auto catalogueRows = CatalogueRows(std::make_index_sequence<CatalogueRowCount>());
}  // namespace

// The span views the namespace-scope table, which lives for the whole program, with rows in their
// order of definition.
std::span<const TCatalogueEntry> CatalogueEntries() { return catalogueRows; }
