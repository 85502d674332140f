/*
 * Defines each catalogue entry as a pair of texts, English at index 0 and Russian at index 1, as
 * the short-title lengths below show. It also registers the mask descriptions as one named table
 * and cuts the short title from the main title by a per-language length.
 */
#include "app/uDataLanguage.h"

// Texts are UTF-8 wide literals; \r, \n and \t are real control characters of the text, and
// blanks at either end belong to it.

// Main window.
CATALOGUE_ENTRY(msgTitle){{L"Removing temporary files by the mask.", L"Удаление временных файлов по маске."}};
CATALOGUE_ENTRY(msgMask){{L"Mask", L"Маска"}};
// Hints share one pattern: a leading blank and a trailing " |".
CATALOGUE_ENTRY(msgMaskHint){{
    L" set mask to search temporary files |",
    L" установить маску для поиска временных файлов |"}};
CATALOGUE_ENTRY(msgScanResultsHint){{L" view scan results |", L" просмотр результатов сканирования |"}};
CATALOGUE_ENTRY(msgScanSummary){{
    // Lines are separated by \r alone. The number of tabs after each label differs between the
    // languages, for example three after "Mask:" and four after "Маска:", so each text's alignment
    // is set on its own.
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
// Each piece carries its own blanks and punctuation, such as the ", " that opens msgFilesCount and
// the blank that ends msgFoundForDelete.
CATALOGUE_ENTRY(msgFoldersCount){{L" folders - ", L" папки - "}};
CATALOGUE_ENTRY(msgFilesCount){{L", files - ", L", файлы - "}};
CATALOGUE_ENTRY(msgFoundForDelete){{L"Found for delete: ", L"Найдено для удаления: "}};
CATALOGUE_ENTRY(msgTimeElapsed){{L"Time elapsed: ", L"Времени прошло: "}};
CATALOGUE_ENTRY(msgDeleteButton){{L"Delete «%.0n» file(s)", L"Удалить «%.0n» файла (ов)"}};
// Lines are separated by \r. A bullet line starts with "•" and two blanks, and its continuation
// starts with three blanks, so the continued words line up under the text after the bullet.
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
// Each reason begins with "Not removed:" and names a single cause.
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
CATALOGUE_ENTRY(msgReasonShellError){{
    L"Not removed: Windows reported error %s.",
    L"Не удалён: Windows сообщила об ошибке %s."}};
// The scan's last two steps, shown in the scanning panel.
CATALOGUE_ENTRY(msgSorting){{L"Sorting...", L"Сортировка..."}};
CATALOGUE_ENTRY(msgForming){{L"Forming...", L"Формирование..."}};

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
CATALOGUE_ENTRY(msgEnterCustomMask){{L"Please enter value of \"Masks\"", L"Пожалуйста, введите значение \"Маски\""}};

// Attention notice.
CATALOGUE_ENTRY(msgNotResponsible){{
    L"The program is not responsible for deleting files.",
    L"Программа не несет ответственности за удаление файлов."}};

// File viewer: its caption, and the refusal to copy a selection too large for the clipboard.
CATALOGUE_ENTRY(msgViewerCaption){{
    L"Viewing file in hexadecimal / binary format",
    L"Просмотр файла в шестнадцатеричном / двоичный формате"}};
// The figure "64 MB" is written into both texts and is not tied to any limit here, so a changed
// limit needs both texts changed by hand.
CATALOGUE_ENTRY(msgSelectionTooLarge){{
    L"The selection is larger than 64 MB and cannot be copied.\rPlease select less text.",
    L"Выделение больше 64 МБ и не может быть скопировано.\rПожалуйста, выделите меньше текста."}};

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
// Registers the table under the name "msgMaskDescription", with its first element and its
// StandardMaskCount entries. A description is tied to its mask by position alone, so the rows must
// keep the mask table's order. More initialisers than StandardMaskCount would not compile.
static const TCatalogueRegistration msgMaskDescriptionRegistration{"msgMaskDescription", msgMaskDescription.data(),
                                                                   msgMaskDescription.size()};

// 24 keeps "Removing temporary files" and drops the full stop; 25 keeps "Удаление временных
// файлов" and drops " по маске.". Rewording msgTitle means recounting both.
const std::array<uint8_t, 2> TitleShortLength{24, 25};

// language must be 0 or 1, the two indexes TitleShortLength has.
std::wstring ShortTitle(TLanguage language) {
  // substr clips, so a length beyond the text can never read past it.
  return std::wstring(std::wstring_view(msgTitle.Text[language]).substr(0, TitleShortLength[language]));
}
