/*
 * Lets the user choose what a scan looks for: any of eight standard masks, switched by their
 * pictures or labels, or one custom extension typed on a second page, plus an optional age filter
 * in days. CreateMask makes the window, FormCreate builds every control through CreateControls and
 * copies the stored choice into dialogSelection_ and the edits, and FormActivate finishes the
 * Customer page's layout at the first activation. Each toggle, page switch, edit change or click
 * of the age box runs OkRule, which enables OK only for a valid choice that differs from the
 * stored preferences. Only btnOkClick writes the choice back into the shared preferences and ends
 * the modal loop.
 */
#include "ui/main/MaskDialog.h"

#include <algorithm>
#include <memory>

#include "app/Catalogue.h"
#include "app/Settings.h"
#include "resources/resource.h"
#include "system/ProgramValues.h"
#include "system/TextFormat.h"
#include "system/WindowOps.h"
#include "ui/common/Colors.h"
#include "ui/common/Cursors.h"
#include "ui/common/EditHint.h"
#include "ui/common/Hints.h"
#include "ui/common/ImageMenu.h"
#include "ui/common/MessageWindow.h"

namespace {

// A label's text without blanks at either end, as a name for the control it stands for.
std::wstring TrimmedLabel(const TLabel& label) {
  // Only spaces are stripped, not tabs; an all-blank or empty text gives an empty name.
  const std::wstring text = label.Text();
  const size_t first = text.find_first_not_of(L' ');
  // For "  Search mode: " first is 2 and the last non-blank index is 13, so 12 characters give
  // "Search mode:"; find_last_not_of cannot fail once first is found.
  return first == std::wstring::npos ? std::wstring() : text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

// Most characters of a custom extension.
constexpr int CustomMaskLength = 7;

// The Standard page: the header bar and the three columns of picture/label pairs.
constexpr int HeaderHeight = 20;
constexpr int HeaderFirstSectionWidth = 100;
constexpr int PictureSize = 32;
constexpr SIZE MaskLabelSize{69, 40};
// Picture positions of masks 1..8; each label sits 32 pixels to the right and 4 pixels higher.
constexpr POINT PicturePositions[StandardMaskCount] = {
    {0, 26}, {108, 26}, {108, 70}, {108, 114}, {108, 158}, {268, 70}, {268, 114}, {268, 158},
};
constexpr int LabelOffsetX = 32;
constexpr int LabelOffsetY = -4;

// The Customer page.
constexpr int SpacerHeight = 25;
constexpr int EditRowHeight = 40;
constexpr int FirstFieldWidth = 131;
constexpr SIZE EditSize{151, 33};

// The button row.
constexpr int ButtonRowHeight = 25;
constexpr SIZE OkSize{75, 25};
constexpr SIZE CloseSize{95, 25};
constexpr SIZE FirstAidSize{23, 22};
constexpr int ThinBevelWidth = 2;
constexpr int ButtonGap = 4;

// The age filter's row: check box, days field, unit.
constexpr int AgeRowHeight = 30;
constexpr SIZE AgeDaysSize{48, 21};
constexpr int AgeDaysDigits = 4;

// The tab caption's offset from the tab rectangle's top-left corner.
constexpr POINT TabCaptionOffset{4, 3};

}  // namespace

// number counts from 1, so mask 1 reads description 0; at() throws for a number outside the table
// rather than reading past it.
std::wstring MaskHintText(TLanguage language, int number, bool on) {
  const std::wstring core =
      FillPlaceholders(Tr(msgMaskToggleHint, language), {Tr(msgSetReset, on ? 1 : 0, language)});
  const LangPair& description = msgMaskDescription.at(static_cast<size_t>(number - 1));
  // The English text decides whether the mask has a description at all.
  if (description.Text[LangEnglish][0] == L'\0') return core;
  // A described mask shows its description in guillemets, then two carriage returns, then the
  // toggle hint; an undescribed one shows the toggle hint alone.
  return L" «" + std::wstring(Tr(description, language)) + L"» \r\r" + core;
}

// Must run before ShowModal: it sets the key preview and caption, creates the form owned by the
// active window at the fixed client size, and centres it.
void TMaskDialog::CreateMask() {
  SetKeyPreview(true);
  SetDialogBehaviour(true);
  GradientCaption().SetActive(true);
  GradientCaption().SetFont(CyrillicFont(L"Trebuchet MS", 19, fsBold, clYellow));
  CreateForm(GetActiveWindow(), WS_CAPTION | WS_SYSMENU, 0, FormClientWidth, FormClientHeight);
  // Centred at the size of the window's DPI.
  CentreInsideWorkArea();
}

// The controls must exist before the cursors, texts and masks below are applied to them.
void TMaskDialog::FormCreate() {
  CreateControls();

  // The application's icon and the dialog's system menu.
  SetProgramIcon();
  AddAboutToDialogMenu(Handle());

  // Cursors: arrows on the window and its containers, hands on everything clickable.
  for (TWindow* control : std::initializer_list<TWindow*>{this, &pnlWorking, &pnlButtons, &pnlFirstAid, &pnlEditRow,
                                                           &PageControl.Page(pageStandard),
                                                           &PageControl.Page(pageCustomer), &hdrMasks})
    control->SetCursor(crArrow3D);
  PageControl.SetCursor(crHand3D);
  for (int i = 0; i < StandardMaskCount; ++i) {
    Images[i].SetCursor(crHand3D);
    maskLabels[i].SetCursor(crHand3D);
  }
  btnFirstAid.SetCursor(crHand3D);
  btnOk.SetCursor(crHand3D);
  btnClose.SetCursor(crHand3D);

  // Tabs drawn by the dialog (set at creation); the Standard page first.
  PageControl.SetActivePageIndex(pageStandard);

  // Texts.
  PageControl.SetTabCaption(pageStandard, Tr(msgStandardPage));
  PageControl.SetTabCaption(pageCustomer, Tr(msgCustomerPage));
  lblTitle.SetText(Tr(msgMasksToSearch));
  lblMaskMode.SetText(Tr(msgSearchMode));
  hdrMasks.SetSectionText(0, Tr(msgFileNameHeader));
  hdrMasks.SetSectionText(1, Tr(msgFileExtensionHeader));
  // The second section takes what the first leaves: a 300-pixel header with a 100-pixel first
  // section gives it 200.
  hdrMasks.SetSectionWidth(1, hdrMasks.Width() - hdrMasks.SectionWidth(0));
  hdrMasks.SetResizable(false);
  lblUser_Title.SetText(Tr(msgEnterCustomMask));

  // The edit starts empty; the limit text names its length.
  edMask.SetText(L"");
  // The number comes from the edit's own limit, set to CustomMaskLength (7) in CreateCustomerPage,
  // so the text cannot disagree with it.
  lblMaskMax.SetText(FillPlaceholders(Tr(msgMaxChars), {std::to_wstring(edMask.MaxLength())}));

  // The eight masks.
  for (int number = 1; number <= StandardMaskCount; ++number) SetUpMask(number);

  // 8 - 10. The buttons.
  btnFirstAid.SetHint(Tr(msgMoreInfoHint));
  btnFirstAid.SetGlyph(ImageMenu(), imFirstAid);
  // OK starts disabled; only OkRule enables it once something valid has changed.
  btnOk.SetEnabled(false);
  btnOk.SetHint(Tr(msgMaskOkHint));
  btnClose.SetText(Tr(msgClose));
  btnClose.SetHint(Tr(msgCloseHint));
  btnClose.SetGlyph(ImageMenu(), imRedCross);

  // The custom extension without its full stop; its change runs the OK rule while the
  // Standard page is still selected.
  const TMaskChoice& masks = preferences_.Masks;
  // The stored extension carries a leading full stop that the edit never shows: ".TMP" is shown as
  // "TMP", and btnOkClick puts the stop back.
  const std::wstring extension = masks.CustomExtension.empty() ? std::wstring() : masks.CustomExtension.substr(1);
  SetEditTextWithHint(edMask.Handle(), extension, true);

  // The page of the mode in force (no OK rule). In Customer mode the user starts in the edit;
  // otherwise the first control (the page tabs) has the focus.
  PageControl.SetActivePageIndex(masks.Mode == TSearchMode::Customer ? pageCustomer : pageStandard);
  if (masks.Mode == TSearchMode::Customer) SetActiveControl(edMask.Handle());
}

// index counts from 0, unlike SetUpMask's number; the checked state is read from the dialog's
// working selection, not from the preferences.
void TMaskDialog::DescribeMask(int index, TAccessibleItem& item) const {
  item.Role = ROLE_SYSTEM_CHECKBUTTON;
  const bool on = dialogSelection_[size_t(index)];
  if (on) item.State |= STATE_SYSTEM_CHECKED;
  item.DefaultAction = Tr(on ? msgAccUncheck : msgAccCheck);
  item.Description = Tr(msgMaskDescription.at(size_t(index)));
}

void TMaskDialog::CreateControls() {
  lblTitle.SetFont(CyrillicFont(L"Tahoma", 29, fsBold, clPurple));
  lblTitle.SetAutoSize(false);
  lblTitle.SetAlignment(TAlignment::Center);
  lblTitle.SetShadowColor(clYellow);
  lblTitle.SetShadowPos(TShadowPosition::RightTop);
  lblTitle.SetAlign(TAlign::Top);
  // The title and the bevel below it take the top 37 pixels; the working panel starts there and
  // fills the rest.
  lblTitle.Create(Handle(), 0, 0, FormClientWidth, 35, idTitle);

  bvlTitle.SetShape(TBevelShape::TopLine);
  bvlTitle.SetStyle(TBevelCut::Raised);
  bvlTitle.SetAlign(TAlign::Top);
  bvlTitle.Create(Handle(), 0, 35, FormClientWidth, 2);

  pnlWorking.SetBorderWidth(5);
  pnlWorking.CreatePlain(Handle(), TAlign::Client, 0, 37, FormClientWidth, FormClientHeight - 37);
  const HWND working = pnlWorking.Handle();
  const RECT inside = pnlWorking.AlignRect();
  const int innerWidth = inside.right - inside.left;

  lblMaskMode.SetFont(CyrillicFont(L"MS Sans Serif", 11, 0, clMaroon));
  lblMaskMode.SetAlign(TAlign::Top);
  lblMaskMode.Create(working, inside.left, inside.top, innerWidth, 13, idMaskMode);

  PageControl.SetFont(CyrillicFont(L"Tahoma", 21, fsBold, clBlack));
  // The tabs are named by the label above them ("Search mode:").
  PageControl.OnAccessible = [this](TAccessibleItem& item) { item.Name = TrimmedLabel(lblMaskMode); };
  PageControl.SetButtonTabs(true);
  PageControl.SetOwnerDraw(true);
  PageControl.SetAlign(TAlign::Client);
  PageControl.OnChange = [this](TPageControl&) { PageControlChange(); };
  PageControl.OnDrawTab = [this](TPageControl&, HDC dc, const RECT& rect, int index, bool selected) {
    PageControlDrawTab(dc, rect, index, selected);
  };
  // The page control gets the panel's inner height less the mode label, the button row and the age
  // row, leaving room for both bottom rows.
  PageControl.Create(working, inside.left, inside.top + lblMaskMode.Height(), innerWidth,
                     inside.bottom - inside.top - lblMaskMode.Height() - ButtonRowHeight - AgeRowHeight, idPageControl);
  CreateStandardPage(PageControl.AddPage(Tr(msgStandardPage), idStandardPage));
  CreateCustomerPage(PageControl.AddPage(Tr(msgCustomerPage), idCustomerPage));

  // The button row is made before the age row so that both bottom-aligned panels stack with the
  // buttons at the very bottom.
  CreateButtonRow();
  CreateAgeRow();
}

void TMaskDialog::CreateStandardPage(TPage& page) {
  page.SetFont(CyrillicFont(L"Times New Roman", 35, fsBold, clBlue));
  const HWND standard = page.Handle();

  hdrMasks.SetFont(CyrillicFont(L"MS Sans Serif", 11));
  // The header over the masks is named by the dialog's title ("Masks to search:").
  hdrMasks.OnAccessible = [this](TAccessibleItem& item) { item.Name = TrimmedLabel(lblTitle); };
  hdrMasks.Create(standard, 0, 0, page.ClientWidth(), HeaderHeight, idHeader);
  // The two sections fill the page's width; FormCreate sets the second's width again from the
  // header's actual width.
  hdrMasks.AddSection(L"", HeaderFirstSectionWidth);
  hdrMasks.AddSection(L"", page.ClientWidth() - HeaderFirstSectionWidth);

  for (int i = 0; i < StandardMaskCount; ++i) {
    const POINT at = PicturePositions[i];
    // Pictures and labels share MaskClick, which finds the mask through the Tag set in SetUpMask.
    Images[i].OnClick = [this](TWindow& sender) { MaskClick(sender); };
    Images[i].Create(standard, at.x, at.y, PictureSize, PictureSize, idImage1 + i);

    THoverLabel& label = maskLabels[i];
    label.SetFontColorMove(clTeal);
    label.SetFontStyleMove(fsBold);
    // The keyboard reaches each mask through its label: Tab, then Space switches it.
    label.SetTabStop(true);
    label.OnClick = [this](TWindow& sender) { MaskClick(sender); };
    label.OnAccessible = [this, i](TAccessibleItem& item) { DescribeMask(i, item); };
    Images[i].OnAccessible = [this, i](TAccessibleItem& item) { item.Name = maskLabels[i].Text(); };
    // Each label sits 32 pixels right of and 4 pixels above its picture: mask 2's picture at (108,
    // 26) puts its label at (140, 22).
    label.Create(standard, at.x + LabelOffsetX, at.y + LabelOffsetY, MaskLabelSize.cx, MaskLabelSize.cy, idLabel1 + i);
  }
}

void TMaskDialog::CreateCustomerPage(TPage& page) {
  const HWND customer = page.Handle();
  const int width = page.ClientWidth();

  bvlCustomer.SetShape(TBevelShape::TopLine);
  bvlCustomer.SetAlign(TAlign::Top);
  bvlCustomer.Create(customer, 0, 0, width, 2);

  spcAboveTitle.SetShape(TBevelShape::Spacer);
  spcAboveTitle.SetAlign(TAlign::Top);
  spcAboveTitle.Create(customer, 0, 2, width, SpacerHeight);

  lblUser_Title.SetFont(CyrillicFont(L"Times New Roman", 29, fsBold, clMaroon));
  lblUser_Title.SetAlignment(TAlignment::Center);
  lblUser_Title.SetWordWrap(true);
  lblUser_Title.SetShadowColor(clWhite);
  lblUser_Title.SetShadowSize(2);
  lblUser_Title.SetAlign(TAlign::Top);
  lblUser_Title.Create(customer, 0, 2 + SpacerHeight, width, 40, idUserTitle);

  // Placed below the title at the first activation, once the title has its final height.
  spcBelowTitle.SetShape(TBevelShape::Spacer);
  // The y of 100 and the edit row's 125 are provisional; FormActivate aligns them to the top once
  // the title's wrapped height is known.
  spcBelowTitle.Create(customer, 0, 100, width, SpacerHeight);

  pnlEditRow.CreatePlain(customer, TAlign::None, 0, 125, width, EditRowHeight);

  lblFirst.SetFont(CyrillicFont(L"Tahoma", 37, fsBold, clRed));
  lblFirst.SetAutoSize(false);
  lblFirst.SetAlignment(TAlignment::RightJustify);
  lblFirst.SetText(L"*.");
  lblFirst.Create(pnlEditRow.Handle(), 0, 0, FirstFieldWidth, EditRowHeight, idFirst);

  edMask.SetFont(CyrillicFont(L"Tahoma", 21, fsBold, clBlue));
  edMask.SetColor(clWhite);
  edMask.SetUpperCase(true);
  edMask.SetMaxLength(CustomMaskLength);
  edMask.SetNoContextMenu(true);
  edMask.OnChange = [this](TEdit&) { ComponentChange(); };
  edMask.OnKeyPress = [this](TEdit&, wchar_t& key) { ComponentKeyPress(key); };
  edMask.OnMouseMove = [this](TWindow&, const TMouseEvent&) { EditMouseMove(); };
  edMask.OnAccessible = [this](TAccessibleItem& item) { item.Name = lblUser_Title.Text(); };
  // Centred in the row: (40 - 33) / 2 = 3 pixels from its top.
  edMask.Create(pnlEditRow.Handle(), FirstFieldWidth, (EditRowHeight - EditSize.cy) / 2, EditSize.cx, EditSize.cy,
                idEdit);

  lblMaskMax.SetFont(CyrillicFont(L"MS Sans Serif", 13, fsBold, clOlive));
  lblMaskMax.SetAutoSize(true);
  lblMaskMax.SetAlignment(TAlignment::Center);
  lblMaskMax.SetWordWrap(true);
  lblMaskMax.Create(customer, 0, 165, width, 16, idMaskMax);
}

void TMaskDialog::CreateAgeRow() {
  const RECT inside = pnlWorking.AlignRect();
  const int width = inside.right - inside.left;
  // Laid out above the buttons (made after them), but before them in the tab order.
  pnlAge.CreatePlain(pnlWorking.Handle(), TAlign::Bottom, inside.left, inside.bottom - ButtonRowHeight - AgeRowHeight,
                     width, AgeRowHeight);
  // Putting the row right after the page control in its siblings' z-order makes Tab reach the age
  // filter before the buttons, though it was created later.
  SetWindowPos(pnlAge.Handle(), PageControl.Handle(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  const HWND row = pnlAge.Handle();
  const TFont font = CyrillicFont(L"MS Sans Serif", 13, 0, clNavy);
  // The box's text width plus 24 pixels for the box itself, capped so the 48-pixel days field and
  // the 60-pixel unit still fit: a 380-pixel row caps it at 272.
  const int checkWidth =
      std::min(width - int(AgeDaysSize.cx) - 60, measure_.Width(Tr(msgAgeFilterCheck), font.Handle()) + 24);
  // (30 - 21) / 2 = 4 pixels from the row's top, for both the box and the days field.
  const int top = (AgeRowHeight - AgeDaysSize.cy) / 2;
  chkAgeFilter.SetFont(font);
  chkAgeFilter.SetText(Tr(msgAgeFilterCheck));
  chkAgeFilter.SetHint(Tr(msgAgeFilterHint));
  chkAgeFilter.SetChecked(preferences_.AgeFilterOn);
  chkAgeFilter.OnClick = [this](TWindow&) { chkAgeFilterClick(); };
  chkAgeFilter.Create(row, 0, top, checkWidth, AgeDaysSize.cy, idAgeFilter);
  edAgeDays.SetFont(CyrillicFont(L"MS Sans Serif", 13, 0, clBlack));
  edAgeDays.SetMaxLength(AgeDaysDigits);
  edAgeDays.SetText(std::to_wstring(preferences_.AgeFilterDays));
  edAgeDays.OnChange = [this](TEdit&) { ComponentChange(); };
  // The field has no label of its own: the check box before it says what its number is.
  edAgeDays.OnAccessible = [this](TAccessibleItem& item) { item.Name = chkAgeFilter.Text(); };
  edAgeDays.Create(row, checkWidth + 4, top, AgeDaysSize.cx, AgeDaysSize.cy, idAgeDays);
  // ES_NUMBER is added after creation, so the field takes only digits from the keyboard.
  SetWindowLongPtrW(edAgeDays.Handle(), GWL_STYLE, GetWindowLongPtrW(edAgeDays.Handle(), GWL_STYLE) | ES_NUMBER);
  // The days field is usable only while the filter is checked; chkAgeFilterClick keeps this so.
  edAgeDays.SetEnabled(preferences_.AgeFilterOn);
  lblAgeDays.SetFont(font);
  lblAgeDays.SetAutoSize(false);  // the row's height, so the unit sits on the check box's line
  lblAgeDays.SetLayout(TTextLayout::Center);
  lblAgeDays.SetText(Tr(msgAgeFilterDays));
  lblAgeDays.Create(row, checkWidth + 8 + AgeDaysSize.cx, 0, 60, AgeRowHeight, idAgeDaysUnit);
  pnlWorking.Realign();
}

// 0 when the box is unchecked; otherwise the text goes to ParseAgeFilterDays with 0 as its second
// argument, and OkRule treats a result of 0 as invalid while the box is checked.
uint32_t TMaskDialog::DialogAgeDays() const {
  return chkAgeFilter.Checked() ? ParseAgeFilterDays(edAgeDays.Text(), 0) : 0;
}

void TMaskDialog::chkAgeFilterClick() {
  edAgeDays.SetEnabled(chkAgeFilter.Checked());
  OkRule();
}

void TMaskDialog::CreateButtonRow() {
  const RECT inside = pnlWorking.AlignRect();
  const int width = inside.right - inside.left;
  pnlButtons.CreatePlain(pnlWorking.Handle(), TAlign::Bottom, inside.left, inside.bottom - ButtonRowHeight, width,
                         ButtonRowHeight);
  const HWND row = pnlButtons.Handle();

  // The help button between two thin bevels, on a panel of its own.
  const int firstAidWidth = 2 * (ThinBevelWidth + ButtonGap) + FirstAidSize.cx;
  pnlFirstAid.CreatePlain(row, TAlign::None, 0, 0, firstAidWidth, ButtonRowHeight, idFirstAidPanel);
  bvlFirstAidLeft.SetShape(TBevelShape::LeftLine);
  bvlFirstAidLeft.Create(pnlFirstAid.Handle(), 0, 0, ThinBevelWidth, ButtonRowHeight);
  btnFirstAid.SetFlat(true);
  btnFirstAid.OnClick = [this](TWindow&) { btnFirstAidClick(); };
  btnFirstAid.Create(pnlFirstAid.Handle(), ThinBevelWidth + ButtonGap, (ButtonRowHeight - FirstAidSize.cy) / 2,
                     FirstAidSize.cx, FirstAidSize.cy, idFirstAid);
  bvlFirstAidRight.SetShape(TBevelShape::LeftLine);
  bvlFirstAidRight.Create(pnlFirstAid.Handle(), firstAidWidth - ThinBevelWidth, 0, ThinBevelWidth, ButtonRowHeight);

  btnOk.SetFont(CyrillicFont(L"MS Sans Serif", 13, fsBold, clGreen));
  btnOk.SetFontColorMove(clTeal);
  btnOk.SetFontStyleMove(fsBold);
  btnOk.SetText(L"OK");
  btnOk.OnClick = [this](TWindow&) { btnOkClick(); };
  // OK sits at the right before Close, with a 4-pixel gap: x = width - 95 - 4 - 75.
  btnOk.Create(row, width - CloseSize.cx - ButtonGap - OkSize.cx, 0, OkSize.cx, OkSize.cy, idOk);

  btnClose.SetFont(CyrillicFont(L"MS Sans Serif", 13, fsBold, clRed));
  btnClose.SetFontColorMove(clTeal);
  btnClose.SetFontStyleMove(fsBold);
  btnClose.OnClick = [this](TWindow&) { CloseClick(); };
  btnClose.Create(row, width - CloseSize.cx, 0, CloseSize.cx, CloseSize.cy, idClose);
}

// number counts from 1. The stored selection is copied into the dialog's own array, so toggles
// touch the preferences only when OK is pressed.
void TMaskDialog::SetUpMask(int number) {
  const int i = number - 1;
  dialogSelection_[i] = preferences_.Masks.Selection[i];
  maskLabels[i].SetText(MaskDisplayForm(number));
  Images[i].Tag = number;
  maskLabels[i].Tag = number;
  ShowMaskState(number);
}

void TMaskDialog::ShowMaskState(int number) {
  const int i = number - 1;
  const std::wstring hint = MaskHintText(Language(), number, dialogSelection_[i]);
  maskLabels[i].SetHint(hint);
  Images[i].SetHint(hint);
  // Cleared before the new picture is set, so the on and off images are never drawn over each
  // other.
  Images[i].Clear();
  Images[i].SetImage(ImageList32(), dialogSelection_[i] ? imMaskOn : imMaskOff);
}

bool TMaskDialog::StandardPageSelected() const { return PageControl.ActivePageIndex() == pageStandard; }

// On the Standard page the choice is valid when at least one mask is on, and changed when the
// selection differs or the stored mode is Customer. On the Customer page it is valid when the edit
// holds text.
void TMaskDialog::OkRule() {
  const TMaskChoice& masks = preferences_.Masks;
  bool masksValid = false, masksChanged = false;
  if (StandardPageSelected()) {
    masksValid = std::any_of(dialogSelection_.begin(), dialogSelection_.end(), [](bool on) { return on; });
    masksChanged = dialogSelection_ != masks.Selection || masks.Mode == TSearchMode::Customer;
  } else {
    masksValid = !edMask.Text().empty();
    masksChanged = masks.Mode == TSearchMode::Standard;
  }
  // The age filter: a checked box needs a number of days in range; a change of it alone is
  // worth confirming too.
  const bool ageOn = chkAgeFilter.Checked();
  const uint32_t days = DialogAgeDays();
  const bool ageValid = !ageOn || days != 0;
  // Stored as on with 30 days, checking with 14 counts as a change; stored as off, an unchecked
  // box is no change whatever its days field holds.
  const bool ageChanged =
      ageOn != preferences_.AgeFilterOn || (ageOn && days != preferences_.AgeFilterDays);
  btnOk.SetEnabled(masksValid && ageValid && (masksChanged || ageChanged));
}

// Runs once: the title is given the height its wrapped words need, then the spacer, edit row and
// limit text are stacked below it by top alignment.
void TMaskDialog::FormActivate() {
  if (activated_) return;
  activated_ = true;
  SetText(ShortTitle(Language()) + L".");
  lblUser_Title.AdjustBounds();
  // Below the title, whatever height its words took: spacer, edit row, limit text.
  spcBelowTitle.SetAlign(TAlign::Top);
  pnlEditRow.SetAlign(TAlign::Top);
  lblMaskMax.SetAlign(TAlign::Top);
  PageControl.Page(pageCustomer).Realign();
}

// Returning true marks Escape as handled after closing without saving.
bool TMaskDialog::EscapePressed() {
  Close();
  return true;
}

void TMaskDialog::MaskClick(TWindow& sender) {
  const int number = static_cast<int>(sender.Tag);
  // Senders whose Tag is not a mask number from 1 to 8 are ignored.
  if (number < 1 || number > StandardMaskCount) return;
  dialogSelection_[number - 1] = !dialogSelection_[number - 1];
  ShowMaskState(number);
  // Screen readers learn of the switch through the label, which DescribeMask reports as the check
  // button.
  NotifyAccessible(EVENT_OBJECT_STATECHANGE, maskLabels[number - 1].Handle());
  OkRule();
}

void TMaskDialog::btnOkClick() {
  TMaskChoice& masks = preferences_.Masks;
  if (StandardPageSelected()) {
    masks.Mode = TSearchMode::Standard;
    masks.CustomExtension.clear();
    masks.Selection = dialogSelection_;
  } else {
    masks.Mode = TSearchMode::Customer;
    // The edit holds no full stop, so one is added: "TMP" is stored as ".TMP".
    masks.CustomExtension = L"." + edMask.Text();
  }
  preferences_.AgeFilterOn = chkAgeFilter.Checked();
  // An unchecked filter keeps the stored days, so the field shows the old number when the dialog
  // is opened again.
  if (preferences_.AgeFilterOn) preferences_.AgeFilterDays = DialogAgeDays();
  // Ends ShowModal with mrOk.
  SetModalResult(mrOk);
}

void TMaskDialog::CloseClick() { Close(); }

void TMaskDialog::btnFirstAidClick() { ShowMessageWindow(preferences_, Tr(msgMaskHelp), mkInformation); }

void TMaskDialog::PageControlChange() {
  const bool standard = StandardPageSelected();
  // The help button is shown only on the Standard page; on the Customer page the edit takes the
  // focus.
  pnlFirstAid.SetVisible(standard);
  if (!standard) SetFocus(edMask.Handle());
  OkRule();
}

void TMaskDialog::PageControlDrawTab(HDC dc, const RECT& rect, int index, bool selected) {
  // A copy of the control's font is recoloured per tab: fuchsia and bold for the selected tab,
  // navy and not bold for the rest.
  TFont font = PageControl.Font();
  font.SetColor(selected ? clFuchsia : clNavy);
  font.SetStyle(selected ? (font.Style() | fsBold) : (font.Style() & ~fsBold));
  UniqueBrush background(CreateSolidBrush(PageControl.Color()));
  FillRect(dc, &rect, background.Get());
  const std::wstring caption = PageControl.TabCaption(index);
  SelectGuard select(dc, font.Handle());
  SetTextColor(dc, font.Color());
  SetBkMode(dc, TRANSPARENT);
  TextOutW(dc, rect.left + TabCaptionOffset.x, rect.top + TabCaptionOffset.y, caption.c_str(),
           static_cast<int>(caption.size()));
  if (selected && GetFocus() == PageControl.Handle()) {
    RECT focus = rect;
    InflateRect(&focus, -2, -2);
    // DrawFocusRect draws by XOR, so the caption's colours are replaced with black on white before
    // it; the rectangle appears only while the tabs have the focus.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &focus);
  }
}

// Enter is swallowed in the edit, so it is not inserted, and moves the focus with
// SelectNextControl(false) instead of pressing OK.
void TMaskDialog::ComponentKeyPress(wchar_t& key) {
  if (key != L'\r') return;
  key = 0;
  SelectNextControl(false);
}

bool TMaskDialog::EnterPressed() {
  // Returning false while OK is disabled leaves Enter unhandled.
  if (!btnOk.Enabled()) return false;
  btnOk.Click();
  return true;
}

void TMaskDialog::ComponentChange() { OkRule(); }

// The hint is set on every mouse move over the edit, so it always matches the current text.
void TMaskDialog::EditMouseMove() {
  const std::wstring text = edMask.Text();
  // The tooltip shows the whole text only when the field cannot.
  if (measure_.Width(text, edMask.Font().Handle()) + 7 > edMask.Width())
    edMask.SetHint(L" " + text + L" |");
  else
    edMask.SetHint(std::wstring());
}

// The dialog lives only for this call; the preferences change only if OK was pressed before the
// modal loop ended.
void ShowMaskDialog(TPreferences& preferences) {
  auto form = std::make_unique<TMaskDialog>(preferences);
  form->CreateMask();
  form->ResetActivation();
  form->ShowModal();
}
